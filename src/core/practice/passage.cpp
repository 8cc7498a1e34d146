// SPDX-License-Identifier: MIT
#include "core/practice/passage.h"

#include "core/base/codeletters.h"
#include "core/base/han.h"
#include "core/base/utf8.h"
#include "core/practice/leitner.h"
#include "core/practice/practicedeck.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

namespace pelvoro
{

// Runs a typing exercise over a text. The constructor asks the source for the codes of each
// character and marks those without any Skipped; Type and Backspace then edit typed_ and fetch its
// candidates, and Commit compares the chosen one with the character at current_ and moves on.
// PassSkipped keeps current_ off skipped characters and sets done_ at the end. Figures works the
// results out afresh from the marks and times, and PassageSourceOf builds the lookups from a
// details table.
PassageSession::PassageSession(std::string_view text, PassageSource source, std::size_t maxChars)
    : source_(std::move(source))
{
    for (std::optional<char32_t> c; chars_.size() < maxChars && (c = TakeWellFormedChar(text));) {
        PassageChar pc;
        pc.CodePoint = *c;
        pc.Codes = source_.Codes ? source_.Codes(*c) : std::vector<CodeText>{};
        if (pc.Codes.empty()) {
            pc.Skip = source_.LeftOut && source_.LeftOut(*c) ? PassageSkip::NotInSet
                      : IsHanIdeograph(*c)                   ? PassageSkip::NoCode
                                                             : PassageSkip::NotChinese;
            pc.Mark = PassageMark::Skipped;
        } else {
            ++toType_;
        }
        chars_.push_back(std::move(pc));
    }
    PassSkipped();
}

void PassageSession::PassSkipped()
{
    while (current_ < chars_.size() && chars_[current_].Mark == PassageMark::Skipped)
        ++current_;
    // An empty text, or one with nothing to type, is done as soon as the session is built.
    if (current_ == chars_.size())
        done_ = true;
}

bool PassageSession::Type(char letter, std::int64_t now)
{
    const char code = ToCodeLetter(letter);
    if (done_ || code == '\0' || typed_.size() >= static_cast<std::size_t>(MaxCodeLength))
        return false;
    // The clock starts with the first letter accepted, and lastCommit_ with it, so the first
    // character's Ms runs from that key.
    if (!started_) {
        started_ = now;
        lastCommit_ = now;
    }
    typed_ += code;
    candidates_ =
        source_.Candidates ? source_.Candidates(CodeText(typed_)) : std::vector<char32_t>{};
    return true;
}

bool PassageSession::Backspace()
{
    if (typed_.empty())
        return false;
    typed_.pop_back();
    // With no letters left the source is not asked, and the list is empty.
    candidates_ = typed_.empty() || !source_.Candidates ? std::vector<char32_t>{}
                                                        : source_.Candidates(CodeText(typed_));
    return true;
}

CommitResult PassageSession::Commit(std::int32_t choice, std::int64_t now)
{
    // choice is tested against 1 before the cast, so 0 or a negative number never becomes an
    // index; on Nothing the typed letters stay.
    if (done_ || typed_.empty() || choice < 1 ||
        static_cast<std::size_t>(choice) > candidates_.size())
        return CommitResult::Nothing;
    // chars_ keeps its size after construction, so target stays valid when current_ has moved on.
    PassageChar& target = chars_[current_];
    target.Committed = candidates_[static_cast<std::size_t>(choice - 1)];
    target.TypedCode = typed_;
    // The character decides, not the code: another character sharing the right code is still
    // Wrong.
    target.Mark = target.Committed == target.CodePoint ? PassageMark::Right : PassageMark::Wrong;
    // A time that goes back is held: with lastCommit_ at 5000 and now at 4800, Ms is 0 and
    // lastCommit_ stays 5000.
    target.Ms = std::max<std::int64_t>(0, now - lastCommit_);
    lastCommit_ = std::max(lastCommit_, now);
    typed_.clear();
    candidates_.clear();
    ++current_;
    PassSkipped();
    return target.Mark == PassageMark::Right ? CommitResult::Right : CommitResult::Wrong;
}

void PassageSession::Finish()
{
    done_ = true;
    typed_.clear();
    candidates_.clear();
}

PassageFigures PassageSession::Figures() const
{
    PassageFigures f;
    std::vector<std::size_t> typed;
    for (std::size_t k = 0; k < chars_.size(); ++k) {
        const PassageChar& c = chars_[k];
        if (c.Mark == PassageMark::Skipped) {
            ++f.Skipped;
        } else if (c.Mark != PassageMark::Waiting) {
            ++f.Typed;
            typed.push_back(k);
            if (c.Mark == PassageMark::Right) {
                ++f.Right;
            } else {
                ++f.Wrong;
                f.Mistyped.push_back(k);
            }
        }
    }
    if (started_)
        f.DurationMs = lastCommit_ - *started_;
    if (f.Typed > 0) {
        f.Accuracy = static_cast<double>(f.Right) / f.Typed;
        // 30 characters in 45000 ms give 40 a minute; with no time passed the rate stays 0, which
        // avoids a division by zero.
        if (f.DurationMs > 0)
            f.CharsPerMinute = f.Typed * 60000.0 / static_cast<double>(f.DurationMs);
    }
    // The slowest first; among equal times the earlier one.
    std::stable_sort(typed.begin(), typed.end(),
                     [this](std::size_t a, std::size_t b) { return chars_[a].Ms > chars_[b].Ms; });
    typed.resize(std::min(typed.size(), SlowestShown));
    f.Slowest = std::move(typed);
    return f;
}

PassageSource PassageSourceOf(const DetailsTable& details, CodeVersion version, CharacterSet set)
{
    // Every code of the version to the characters that have it, in the details file's order
    // (the table's for its characters): the order the input method offers them.
    auto byCode = std::make_shared<std::unordered_map<std::string, std::vector<char32_t>>>();
    for (const CharDetails& record : details.Records()) {
        if (!InSet(record, set))
            continue;
        for (const CodeText& code : CodesOf(record, version)) {
            std::vector<char32_t>& chars = (*byCode)[std::string(code.View())];
            // A record's codes are handled one after another, so looking at the last entry is
            // enough to keep a repeated code from listing the character twice.
            if (chars.empty() || chars.back() != record.CodePoint)
                chars.push_back(record.CodePoint);
        }
    }
    // The source keeps a reference to details, which must outlive it; byCode is shared, so copies
    // of the source use one index.
    return {[&details, version, set](char32_t c) {
                const CharDetails* record = details.Find(c);
                if (!record || !InSet(*record, set))
                    return std::vector<CodeText>{};
                const std::span<const CodeText> codes = CodesOf(*record, version);
                return std::vector<CodeText>(codes.begin(), codes.end());
            },
            [byCode](const CodeText& code) {
                const auto found = byCode->find(std::string(code.View()));
                return found == byCode->end() ? std::vector<char32_t>{} : found->second;
            },
            [&details, set](char32_t c) {
                const CharDetails* record = details.Find(c);
                return record && !InSet(*record, set);
            }};
}

std::string ShuffledPassage(const std::vector<char32_t>& chars, std::uint32_t seed,
                            std::size_t count)
{
    std::vector<char32_t> order = chars;
    SeededShuffle(order, seed);
    // Cut after the whole is shuffled, so with one seed a smaller count gives the beginning of a
    // larger one.
    order.resize(std::min(order.size(), count));
    std::string text;
    for (const char32_t c : order)
        text += EncodeUtf8(c);
    return text;
}

} // namespace pelvoro
