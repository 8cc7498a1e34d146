// SPDX-License-Identifier: MIT
// The shipped table, loaded by the core as the window loads it, and the search over it.
#include "core/base/codeletters.h"
#include "core/search/search.h"
#include "core/table/codepage.h"
#include "core/table/codetable.h"
#include "support/casename.h"

#include "support/searchreference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace pelvoro
{
namespace
{

constexpr std::int32_t StandardCount = 13051;
constexpr std::int32_t LevelOneCount = 5401; // Big5 A440 to C67E
// The capacities the lists were first given; they now hold as many entries as the table.
constexpr std::int32_t OriginalLevelCapacity = 4000;
constexpr std::int32_t OriginalExactCapacity = 2000;
// The input bar shows this many same-code characters.
constexpr std::int32_t SameCodeLabels = 5;

class RealTable : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        table_ = std::make_unique<TCodeTable>();
        try {
            LoadCodeTable(*table_, PELVORO_TABLE);
        } catch (const LoadError& e) {
            loadError_ = e.what();
        }
    }
    static void TearDownTestSuite() { table_.reset(); }

    void SetUp() override { ASSERT_EQ(loadError_, "") << "loading " << PELVORO_TABLE; }

    static const TCodeTable& Table() { return *table_; }

private:
    static inline std::unique_ptr<TCodeTable> table_;
    static inline std::string loadError_;
};

unsigned Byte(const CharText& c, std::int32_t k)
{
    return static_cast<unsigned char>(c.At(k));
}

unsigned Big5Code(const CharText& c)
{
    return Byte(c, 1) << 8 | Byte(c, 2);
}

// The code point of a UTF-8 text that holds exactly one character, else 0.
char32_t SingleCodePoint(const std::string& utf8)
{
    if (utf8.size() != 3)
        return 0; // every standard Big5 ideograph lies in the BMP's three-byte range
    const auto b = [&](std::size_t i) { return static_cast<char32_t>(utf8[i] & 0x3f); };
    return static_cast<char32_t>(utf8[0] & 0x0f) << 12 | b(1) << 6 | b(2);
}

TEST_F(RealTable, HoldsEveryStandardCharacterOnceInBig5Order)
{
    ASSERT_EQ(Table().CJcount, StandardCount);
    std::int32_t levelOne = 0;
    std::set<char32_t> seen;
    for (std::int32_t i = 1; i <= Table().CJcount; ++i) {
        const CharText& c = Table().Raw[i].Character;
        ASSERT_EQ(c.Length(), 2) << "entry " << i;
        const unsigned code = Big5Code(c);
        const bool inLevelOne = code >= 0xA440 && code <= 0xC67E;
        EXPECT_TRUE(inLevelOne || (code >= 0xC940 && code <= 0xF9D5))
            << "entry " << i << " Big5 " << std::hex << code;
        levelOne += inLevelOne;
        if (i > 1) {
            EXPECT_LT(Big5Code(Table().Raw[i - 1].Character), code) << "entry " << i;
        }

        const char32_t cp = SingleCodePoint(ToUtf8(c));
        EXPECT_TRUE(cp >= 0x4E00 && cp <= 0x9FFF)
            << "entry " << i << " is not a unified ideograph: " << ToUtf8(c);
        EXPECT_TRUE(seen.insert(cp).second) << "entry " << i << " repeats " << ToUtf8(c);
    }
    EXPECT_EQ(levelOne, LevelOneCount);
}

TEST_F(RealTable, EveryCodeIsOneToFiveLettersAndEveryCountInRange)
{
    for (std::int32_t i = 1; i <= Table().CJcount; ++i) {
        const TCodeEntry& e = Table().Raw[i];
        const std::string_view code = e.Code.View();
        EXPECT_TRUE(!code.empty() && std::all_of(code.begin(), code.end(), IsCodeLetter))
            << "entry " << i << " " << ToUtf8(e.Character) << " code '" << code << "'";
        EXPECT_GE(e.Strokes, MinStrokes) << "entry " << i << " " << ToUtf8(e.Character);
        EXPECT_LE(e.Strokes, MaxStrokes) << "entry " << i << " " << ToUtf8(e.Character);
    }
}

struct KnownEntry {
    const char* name; // the case's name, saying why it is here
    std::int32_t index;
    const char* character; // UTF-8
    int strokes;
    const char* code;
};

void PrintTo(const KnownEntry& k, std::ostream* os)
{
    *os << "entry " << k.index << " " << k.character;
}

class KnownEntries : public RealTable, public testing::WithParamInterface<KnownEntry>
{
};

TEST_P(KnownEntries, StandAtTheirPlaceWithCountAndCode)
{
    const KnownEntry& k = GetParam();
    ASSERT_LE(k.index, Table().CJcount);
    const TCodeEntry& e = Table().Raw[k.index];
    EXPECT_EQ(ToUtf8(e.Character), k.character);
    EXPECT_EQ(e.Strokes, k.strokes);
    EXPECT_EQ(e.Code.View(), k.code);
}

// Checked against Unihan 15.0 (kBigFive, kTotalStrokes) and libcangjie's Cangjie 3 codes.
const KnownEntry knownEntries[] = {
    {"the first entry A440", 1, "一", 1, "M"},
    {"A461 kept and its compatibility twin left out", 34, "兀", 3, "MU"},
    {"ri", 136, "日", 4, "A"},
    {"yue", 138, "月", 4, "B"},
    {"of two codes the one Unihan gives", 727, "乖", 8, "HJLP"}, // HJLMP or HJLP; Unihan HJLP
    {"ming", 938, "明", 8, "AB"},
    {"the traditional one of two stroke counts", 1956, "骨", 10, "BBB"}, // kTotalStrokes 9 10
    {"cang", 1536, "倉", 10, "OIAR"},
    {"jie", 4120, "頡", 15, "GRMBC"},
    {"libcangjie's code where Unihan disagrees", 4400, "錕", 16, "CAPP"}, // Unihan HRHPM
    {"the last of level one C67E", LevelOneCount, "籲", 32, "HOBC"},
    {"the first of level two C940", LevelOneCount + 1, "乂", 2, "K"},
    {"the last entry F9D5", StandardCount, "龘", 48, "YPYBP"},
};

INSTANTIATE_TEST_SUITE_P(Shipped, KnownEntries, testing::ValuesIn(knownEntries),
                         test::SentenceName<KnownEntry>);

// What a search over the real table yields, worked out from the table without the search.
struct Expected {
    std::int32_t level = 0;
    std::int32_t exact = 0;
    std::vector<std::int32_t> same;
};

bool InFullStrokeRange(const TCodeEntry& e)
{
    return reference::InStrokeRange(e, MinStrokes, MaxStrokes);
}

Expected Expect(const TCodeTable& table, std::string_view input, bool headOrder)
{
    const reference::Lists x =
        reference::AfterReplay(table, input, SearchSettings{.HeadOrder = headOrder});
    return {static_cast<std::int32_t>(x.level[input.size()].size()),
            static_cast<std::int32_t>(x.exact.size()), x.same};
}

std::vector<std::int32_t> SameList(const TSearchLists& lists)
{
    std::vector<std::int32_t> same;
    for (std::int32_t k = 1; k <= lists.SameLen; ++k)
        same.push_back(lists.Same[k]);
    return same;
}

struct Largest {
    std::int32_t length = 0;
    std::string input;
};

class ShortInputs : public RealTable, public testing::WithParamInterface<bool>
{
};

// Every one- and two-letter input over the whole stroke range: the lists hold all that
// qualifies, and none comes near the capacities.
TEST_P(ShortInputs, ListEverythingAndStayWithinTheCapacities)
{
    const bool headOrder = GetParam();
    auto lists = std::make_unique<TSearchLists>();
    OneBasedArray<Largest, 2> level;
    Largest exact;
    for (char a = 'A'; a <= 'Y'; ++a) {
        const std::string one(1, a);
        SearchLevel(Table(), *lists, CodeText(one), SearchSettings{.HeadOrder = headOrder});
        const Expected x1 = Expect(Table(), one, headOrder);
        ASSERT_EQ(lists->ChoiceLen[1], x1.level) << "input=" << one;
        EXPECT_EQ(lists->ExactLen, 0) << "input=" << one;
        EXPECT_EQ(SameList(*lists), x1.same) << "input=" << one;
        if (lists->ChoiceLen[1] > level[1].length)
            level[1] = {lists->ChoiceLen[1], one};

        for (char b = 'A'; b <= 'Y'; ++b) {
            const std::string two = one + b;
            // Level 1 still holds the list for a, as typing b after a would find it.
            SearchLevel(Table(), *lists, CodeText(two), SearchSettings{.HeadOrder = headOrder});
            const Expected x2 = Expect(Table(), two, headOrder);
            EXPECT_EQ(lists->ChoiceLen[2], x2.level) << "input=" << two;
            EXPECT_EQ(lists->ExactLen, x2.exact) << "input=" << two;
            EXPECT_EQ(SameList(*lists), x2.same) << "input=" << two;
            if (lists->ChoiceLen[2] > level[2].length)
                level[2] = {lists->ChoiceLen[2], two};
            if (lists->ExactLen > exact.length)
                exact = {lists->ExactLen, two};
        }
    }

    for (std::int32_t L = 1; L <= 2; ++L) {
        RecordProperty("largest_level_" + std::to_string(L), level[L].length);
        RecordProperty("largest_level_" + std::to_string(L) + "_input", level[L].input);
        std::cout << "head order " << (headOrder ? "on" : "off") << ": largest level " << L
                  << " is " << level[L].length << " (input " << level[L].input << ")\n";
        EXPECT_LE(level[L].length, OriginalLevelCapacity) << "input=" << level[L].input;
        EXPECT_LE(level[L].length, TCandidateList::Capacity) << "input=" << level[L].input;
    }
    RecordProperty("largest_exact", exact.length);
    RecordProperty("largest_exact_input", exact.input);
    std::cout << "head order " << (headOrder ? "on" : "off") << ": largest Exact is "
              << exact.length << " (input " << exact.input << ")\n";
    EXPECT_LE(exact.length, OriginalExactCapacity) << "input=" << exact.input;
    EXPECT_LE(exact.length, TCandidateList::Capacity) << "input=" << exact.input;
}

INSTANTIATE_TEST_SUITE_P(RealTable, ShortInputs, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "head_order_on" : "head_order_off";
                         });

class SameCodes : public RealTable, public testing::WithParamInterface<bool>
{
};

// Typing each code of the table yields exactly the entries with that code, in table order.
TEST_P(SameCodes, EveryCodeYieldsAllItsCharactersAndFitsTheInputBar)
{
    const bool headOrder = GetParam();
    std::map<std::string, std::vector<std::int32_t>> byCode;
    for (std::int32_t i = 1; i <= Table().CJcount; ++i) {
        if (InFullStrokeRange(Table().Raw[i]))
            byCode[std::string(Table().Raw[i].Code.View())].push_back(i);
    }

    auto lists = std::make_unique<TSearchLists>();
    std::string previous;
    std::map<std::size_t, std::int32_t> codesBySize;
    for (const auto& [code, entries] : byCode) {
        // Codes come sorted and a prefix sorts first, so the levels of the prefix shared with
        // the previous code are in place, as after typing it; only the letters after it are
        // searched.
        std::size_t shared = 0;
        while (shared < code.size() && shared < previous.size() && code[shared] == previous[shared])
            ++shared;
        std::int32_t n = 0;
        for (std::size_t L = shared + 1; L <= code.size(); ++L)
            n = SearchLevel(Table(), *lists, CodeText(code.substr(0, L)),
                            SearchSettings{.HeadOrder = headOrder});
        previous = code;

        EXPECT_EQ(n, static_cast<std::int32_t>(entries.size())) << "input=" << code;
        EXPECT_EQ(SameList(*lists), entries) << "input=" << code;
        ++codesBySize[entries.size()];
    }

    std::int32_t shared = 0;
    std::int32_t overLabels = 0;
    for (const auto& [size, codes] : codesBySize) {
        std::cout << codes << " codes have " << size << " character(s)\n";
        RecordProperty("codes_of_" + std::to_string(size) + "_characters", codes);
        shared += size > 1 ? codes : 0;
        overLabels += size > static_cast<std::size_t>(SameCodeLabels) ? codes : 0;
    }
    std::cout << byCode.size() << " codes, " << shared << " shared, " << overLabels
              << " by more than " << SameCodeLabels << " characters\n";
    RecordProperty("codes", static_cast<int>(byCode.size()));
    RecordProperty("codes_over_labels", overLabels);
    // The five labels of the input bar show every same-code character of the standard table.
    EXPECT_EQ(overLabels, 0);
}

INSTANTIATE_TEST_SUITE_P(RealTable, SameCodes, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "head_order_on" : "head_order_off";
                         });

} // namespace
} // namespace pelvoro
