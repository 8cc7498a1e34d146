// SPDX-License-Identifier: MIT
#include "core/practice/passage.h"

#include "core/base/utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace pelvoro
{
namespace
{

// 倉 OIAR and 頡 GRMBC alone on their codes; 甲 and 由 share a code (WL), 甲 first; 東 has no
// code in this source; everything else is no Chinese character.
PassageSource Source()
{
    // Static, so the two lambdas returned below can use the maps without capturing them, and a
    // session may call them long after this function has returned.
    static const std::map<char32_t, std::vector<CodeText>> codes = {
        {U'倉', {CodeText("OIAR")}},
        {U'頡', {CodeText("GRMBC")}},
        {U'甲', {CodeText("WL")}},
        {U'由', {CodeText("WL"), CodeText("LW")}},
    };
    // Kept apart from the codes above: O offers 人 although 人 has no code there. The order within a
    // list is the numbering that Commit uses, from 1.
    static const std::map<std::string, std::vector<char32_t>> candidates = {
        {"OIAR", {U'倉'}}, {"GRMBC", {U'頡'}}, {"WL", {U'甲', U'由'}},
        {"LW", {U'由'}},   {"O", {U'人'}},
    };
    return {[](char32_t c) {
                const auto found = codes.find(c);
                return found == codes.end() ? std::vector<CodeText>{} : found->second;
            },
            [](const CodeText& code) {
                const auto found = candidates.find(std::string(code.View()));
                return found == candidates.end() ? std::vector<char32_t>{} : found->second;
            }};
}

std::string Marks(const PassageSession& s)
{
    // The numeric value of the mark picks the letter, so the string must follow the order of the
    // enum. W is a character not typed yet, R a right one and S one passed over.
    std::string out;
    for (const PassageChar& c : s.Chars())
        out += "WRXS"[static_cast<int>(c.Mark)];
    return out;
}

// Types all letters at the same moment. A failed ASSERT in here leaves only this helper, and the
// calling test runs on.
void TypeCode(PassageSession& s, std::string_view code, std::int64_t now)
{
    for (const char letter : code)
        ASSERT_TRUE(s.Type(letter, now)) << code;
}

TEST(PassageSession, SpaceCommitsTheFirstCandidateAndADigitAnother)
{
    PassageSession s("倉由甲", Source());
    EXPECT_EQ(s.ToType(), 3u);
    // Small letters are accepted and find the same candidates as capitals.
    TypeCode(s, "oiar", 1000);
    EXPECT_EQ(s.Candidates(), std::vector<char32_t>{U'倉'});
    EXPECT_EQ(s.Commit(1, 2000), CommitResult::Right);
    TypeCode(s, "wl", 2500);
    EXPECT_EQ(s.Candidates(), (std::vector<char32_t>{U'甲', U'由'}));
    EXPECT_EQ(s.Commit(2, 3000), CommitResult::Right); // 由 by its number
    TypeCode(s, "WL", 3200);
    EXPECT_EQ(s.Commit(1, 4000), CommitResult::Right); // 甲 by Space
    EXPECT_TRUE(s.Done());
    EXPECT_EQ(Marks(s), "RRR");
    EXPECT_EQ(s.Current(), 3u);
}

TEST(PassageSession, AWrongCommitIsMarkedAndThePassageGoesOn)
{
    PassageSession s("由倉", Source());
    TypeCode(s, "WL", 0);
    // The code WL does belong to 由, but what counts is the character committed. Candidate 1 is 甲,
    // so this is wrong and the session still moves on to index 1.
    EXPECT_EQ(s.Commit(1, 1000), CommitResult::Wrong); // 甲 in 由's place
    EXPECT_EQ(s.Chars()[0].Committed, U'甲');
    EXPECT_EQ(s.Chars()[0].TypedCode, "WL");
    EXPECT_EQ(s.Current(), 1u);
    TypeCode(s, "OIAR", 1000);
    EXPECT_EQ(s.Commit(1, 2000), CommitResult::Right);
    const PassageFigures f = s.Figures();
    EXPECT_EQ(f.Typed, 2);
    EXPECT_EQ(f.Right, 1);
    EXPECT_EQ(f.Wrong, 1);
    EXPECT_EQ(f.Mistyped, std::vector<std::size_t>{0});
    // One right out of two typed. Characters not typed yet would not be part of this figure.
    EXPECT_DOUBLE_EQ(f.Accuracy, 0.5);
}

TEST(PassageSession, PunctuationAndCharactersWithoutACodeArePassedOver)
{
    PassageSession s("「倉」，東 頡。", Source());
    // By index: 0 「, 1 倉, 2 」, 3 the comma, 4 東, 5 the blank, 6 頡, 7 the full stop. Only 1 and 6
    // are to be typed, which leaves the 6 skipped ones checked at the end.
    EXPECT_EQ(Marks(s), "SWSSSSWS");
    EXPECT_EQ(s.Chars()[4].Skip, PassageSkip::NoCode);
    EXPECT_EQ(s.Chars()[3].Skip, PassageSkip::NotChinese);
    EXPECT_EQ(s.Current(), 1u);
    TypeCode(s, "OIAR", 0);
    EXPECT_EQ(s.Commit(1, 10), CommitResult::Right);
    EXPECT_EQ(s.Current(), 6u) << "past the punctuation, 東 and the blank";
    TypeCode(s, "GRMBC", 20);
    EXPECT_EQ(s.Commit(1, 30), CommitResult::Right);
    EXPECT_TRUE(s.Done()) << "the closing full stop is passed over too";
    EXPECT_EQ(s.Figures().Skipped, 6);
}

// One session runs through all the refused keys in turn, so each step relies on the letters left
// by the one before. A commit that returns Nothing keeps the typed letters: OIA survives it and
// grows to OIARR.
TEST(PassageSession, KeysThatCommitNothingChangeNothing)
{
    PassageSession s("倉", Source());
    EXPECT_EQ(s.Commit(1, 0), CommitResult::Nothing) << "nothing typed";
    EXPECT_FALSE(s.Type('z', 0)) << "no Z in Cangjie";
    EXPECT_FALSE(s.Type('1', 0));
    TypeCode(s, "OIA", 0);
    EXPECT_TRUE(s.Candidates().empty());
    EXPECT_EQ(s.Commit(1, 0), CommitResult::Nothing) << "a code without candidates";
    TypeCode(s, "RR", 0);
    EXPECT_FALSE(s.Type('A', 0)) << "five letters at most";
    EXPECT_TRUE(s.Backspace());
    EXPECT_EQ(s.Typed(), "OIAR");
    EXPECT_EQ(s.Commit(2, 0), CommitResult::Nothing) << "no second candidate";
    // Four, because the refused commit above left OIAR in place.
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(s.Backspace());
    EXPECT_FALSE(s.Backspace());
    EXPECT_TRUE(s.Candidates().empty());
    EXPECT_EQ(Marks(s), "W");
    TypeCode(s, "O", 0);
    EXPECT_EQ(s.Candidates(), std::vector<char32_t>{U'人'});
}

// A character's time runs from the previous commit, or from the first key for the first one. 頡
// thus takes 105000 - 101000 = 4000 ms, including the pause before its first letter.
TEST(PassageSession, FiguresTimeFromTheFirstKeyAndRankTheSlowest)
{
    PassageSession s("倉頡甲倉", Source());
    // Reading the passage before the first key does not count.
    TypeCode(s, "OIAR", 100000);
    s.Commit(1, 101000); // 倉: 1 s
    TypeCode(s, "GRMBC", 102000);
    s.Commit(1, 105000); // 頡: 4 s
    TypeCode(s, "WL", 105500);
    s.Commit(2, 107000); // 由 in 甲's place: 2 s
    TypeCode(s, "OIAR", 107500);
    s.Commit(1, 109000); // 倉: 2 s
    const PassageFigures f = s.Figures();
    EXPECT_EQ(f.DurationMs, 9000);
    // All four characters count towards the speed, the wrong one too: 240000 / 9000 is about 26.7
    // a minute.
    EXPECT_DOUBLE_EQ(f.CharsPerMinute, 4 * 60000.0 / 9000);
    // Indexes 2 and 3 both took 2 s and keep the order of the passage.
    EXPECT_EQ(f.Slowest, (std::vector<std::size_t>{1, 2, 3, 0}));
    EXPECT_EQ(f.Mistyped, std::vector<std::size_t>{2});
    EXPECT_EQ(s.Chars()[1].Ms, 4000);
}

TEST(PassageSession, EscapeEndsItWithTheRestNotTyped)
{
    PassageSession s("倉頡", Source());
    TypeCode(s, "OIAR", 0);
    s.Commit(1, 3000);
    TypeCode(s, "GR", 3500);
    // Drops the half-typed GR and leaves 頡 unmarked, so it counts neither as typed nor as wrong.
    s.Finish();
    EXPECT_TRUE(s.Done());
    EXPECT_FALSE(s.Type('A', 4000));
    EXPECT_EQ(s.Typed(), "");
    EXPECT_EQ(Marks(s), "RW");
    const PassageFigures f = s.Figures();
    EXPECT_EQ(f.Typed, 1);
    // The time ends at the last commit, 3000 ms, not at the later keys: 1 * 60000 / 3000 = 20.
    EXPECT_DOUBLE_EQ(f.CharsPerMinute, 20.0);
}

TEST(PassageSession, ATextWithNothingToTypeIsDoneAtOnce)
{
    // The last text is not valid UTF-8. For all of them the speed must be a plain 0 and not the
    // result of dividing by a duration of zero.
    for (const char* text : {"", "，。！", "hello 東", "\xff\xfe"}) {
        const PassageSession s(text, Source());
        EXPECT_TRUE(s.Done()) << text;
        EXPECT_EQ(s.ToType(), 0u) << text;
        EXPECT_EQ(s.Figures().Typed, 0) << text;
        EXPECT_EQ(s.Figures().CharsPerMinute, 0.0) << text;
    }
}

TEST(PassageSession, ALongTextIsCut)
{
    std::string text;
    for (int k = 0; k < 100; ++k)
        text += "倉";
    const PassageSession s(text, Source(), 30);
    // The limit counts characters, not bytes; 倉 takes three bytes in UTF-8.
    EXPECT_EQ(s.Chars().size(), 30u);
}

TEST(ShuffledPassage, IsTheSameForTheSameSeedAndHoldsEachCharacterOnce)
{
    const std::vector<char32_t> chars = {U'天', U'地', U'玄', U'黃', U'宇', U'宙', U'洪', U'荒'};
    // A limit of 100 is above the eight characters, so nothing is cut and the sorted comparison
    // below can expect all of them.
    const std::string a = ShuffledPassage(chars, 7, 100);
    EXPECT_EQ(a, ShuffledPassage(chars, 7, 100));
    EXPECT_NE(a, ShuffledPassage(chars, 8, 100));
    std::u32string decoded = DecodeUtf8(a);
    std::sort(decoded.begin(), decoded.end());
    std::u32string sorted(chars.begin(), chars.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(decoded, sorted);
    EXPECT_EQ(DecodeUtf8(ShuffledPassage(chars, 7, 3)).size(), 3u);
}

} // namespace
} // namespace pelvoro
