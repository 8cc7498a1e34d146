// SPDX-License-Identifier: MIT
// The lookup's three lists, for every version and character set, are what the plain rules give:
// the table search's reference for the table's own codes, the code search's reference otherwise.
#include "core/details/details.h"
#include "core/lookup/lookup.h"
#include "core/table/codepage.h"
#include "core/table/codetable.h"
#include "support/codereference.h"
#include "support/detailsfixture.h"
#include "support/sanitizers.h"
#include "support/searchreference.h"
#include "support/shippedfiles.h"
#include "support/tablefixture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace pelvoro
{
namespace
{

std::vector<reference::PlainHit> Plain(const HitList& hits)
{
    std::vector<reference::PlainHit> plain;
    for (std::int32_t i = 0; i < hits.Size(); ++i) {
        const CodeHit h = hits[i];
        plain.push_back(
            {h.Index, std::string(h.Code.View()), std::string(h.Character.View()), h.Strokes});
    }
    return plain;
}

// Every one- and two-letter input and 300 longer ones; under the sanitizers the four cases of
// one version and set each check a different fourth of them.
std::vector<std::string> Inputs(const SearchSettings& settings)
{
    return test::SampledInputs(test::CodeInputs(300, 19),
                               (settings.HeadOrder ? 1 : 0) + (settings.Lo != MinStrokes ? 2 : 0));
}

// The table reference's lists as hits of the table.
reference::PlainLists FromTable(const TCodeTable& table, const reference::Lists& lists,
                                std::size_t L)
{
    const auto hit = [&](std::int32_t idx) {
        const TCodeEntry& e = table.Raw[idx];
        return reference::PlainHit{idx, std::string(e.Code.View()), ToUtf8(e.Character), e.Strokes};
    };
    reference::PlainLists r;
    for (const std::int32_t idx : lists.same)
        r.same.push_back(hit(idx));
    for (const std::int32_t idx : lists.exact)
        r.ordered.push_back(hit(idx));
    for (const reference::Candidate& c : lists.level[L])
        r.near.push_back(hit(c.idx));
    return r;
}

std::string Where(const std::string& input, const char* list)
{
    return "input " + input + ", " + list + " list";
}

// The lists the lookup gives code s under settings.
CodeLists Ask(Lookup& lookup, const std::string& s, const SearchSettings& settings)
{
    return lookup.Ask(Query::OfCode(CodeText(s)), settings).Lists;
}

void ExpectLists(const CodeLists& got, const reference::PlainLists& want, const std::string& s)
{
    ASSERT_EQ(Plain(got.Same), want.same) << Where(s, "same");
    ASSERT_EQ(Plain(got.Ordered), want.ordered) << Where(s, "ordered");
    ASSERT_EQ(Plain(got.Near), want.near) << Where(s, "near");
}

// The plain rules' lists of one input under one settings.
class PlainAnswer
{
public:
    explicit PlainAnswer(const SearchSettings& settings)
        : settings_(settings), codes_(test::Shipped().details, settings.Version, settings.Set)
    {
    }
    reference::PlainLists Lists(const std::string& s)
    {
        if (!settings_.TableCodes())
            return codes_.Search(s, settings_);
        const TCodeTable& table = *test::Shipped().table;
        reference::ReplayInput(table, tableLists_, s, settings_);
        return FromTable(table, tableLists_, s.size());
    }

private:
    SearchSettings settings_;
    reference::CodeReference codes_;
    reference::Lists tableLists_;
};

// A lookup that expects many queries, under the case's settings, and the plain rules' answer.
class ManyQueries : public testing::TestWithParam<SearchSettings>
{
protected:
    const SearchSettings& settings = GetParam();
    const test::ShippedFiles& files = test::Shipped();
    test::ShippedLookup shipped;
    Lookup& many = *shipped.lookup;
    PlainAnswer plain{settings};
    const std::vector<std::string> inputs = Inputs(settings);

    void SetUp() override { many.ExpectMany(); }
};

class LookupLists : public ManyQueries
{
};

TEST_P(LookupLists, AreWhatThePlainRulesGive)
{
    for (std::size_t n = 0; n < inputs.size(); ++n) {
        const std::string& s = inputs[n];
        const reference::PlainLists want = plain.Lists(s);
        ExpectLists(Ask(many, s, settings), want, s);
        // As the window asks: typed letter by letter.
        if (n % 10 == 0) {
            for (std::size_t k = 1; k < s.size(); ++k)
                Ask(many, s.substr(0, k), settings);
            ExpectLists(Ask(many, s, settings), want, s + " typed");
        }
        // One query alone scans the file once; a few of them are enough to hold that path.
        if (n % 97 == 0) {
            test::ShippedLookup once;
            ExpectLists(Ask(*once.lookup, s, settings), want, s + " alone");
        }
    }
}

// One lookup asked many times while the settings change between its queries, as the window's
// boxes and sliders change them: after queries under every other settings, asked for the code
// at once or typed letter by letter, the lists are still those of the plain rules.
class LookupAfterOtherSettings : public ManyQueries
{
};

std::vector<SearchSettings> AllSettings();

TEST_P(LookupAfterOtherSettings, AreWhatThePlainRulesGive)
{
    std::size_t n = 0;
    for (const SearchSettings& before : AllSettings()) {
        if (before == settings)
            continue;
        for (std::size_t k = 0; k < 4; ++k, n = (n + 41) % inputs.size()) {
            const std::string& s = inputs[n];
            if (k % 2 == 0)
                Ask(many, s, before);
            else
                for (std::size_t length = 1; length <= s.size(); ++length)
                    Ask(many, s.substr(0, length), before);
            const std::string where = s + " after " + reference::NameOf(before);
            ExpectLists(Ask(many, s, settings), plain.Lists(s), where);
        }
    }
}

std::vector<SearchSettings> AllSettings()
{
    std::vector<SearchSettings> all;
    for (const CodeVersion version : {CodeVersion::Cangjie3, CodeVersion::Cangjie5})
        for (const CharacterSet set : {CharacterSet::Big5, CharacterSet::Hkscs})
            for (const bool headOrder : {false, true})
                for (const auto& [lo, hi] : {std::pair{MinStrokes, MaxStrokes}, std::pair{5, 12}})
                    all.push_back({version, set, headOrder, lo, hi});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Shipped, LookupLists, testing::ValuesIn(AllSettings()),
                         [](const auto& info) { return reference::NameOf(info.param); });
INSTANTIATE_TEST_SUITE_P(Shipped, LookupAfterOtherSettings, testing::ValuesIn(AllSettings()),
                         [](const auto& info) { return reference::NameOf(info.param); });

// What a typist does between two looks at the lists.
enum class Step { Letter, Backspace, HeadOrder, Strokes, Version, Set };

std::string NameOf(Step step)
{
    static const char* const names[] = {"letter",  "backspace", "head order",
                                        "strokes", "version",   "set"};
    return names[static_cast<int>(step)];
}

// Random routes, one from each setting (fixed seeds): letters typed, mostly along a code of
// the shipped file, backspaces, and switches of head order, stroke range, code version and
// character set in any order. After every step the lookup's lists are those of the same input
// asked afresh under the same settings: the plain rules' answer, and now and then a lookup of
// its own that never saw the route.
class LookupRoutes : public testing::TestWithParam<SearchSettings>
{
};

TEST_P(LookupRoutes, EveryStepGivesWhatAFreshQueryGives)
{
    SearchSettings settings = GetParam();
    test::ShippedLookup walked;
    walked.lookup->ExpectMany();
    std::map<std::string, std::unique_ptr<PlainAnswer>> plain;
    const auto plainLists = [&](const std::string& s) {
        std::unique_ptr<PlainAnswer>& answer = plain[reference::NameOf(settings)];
        if (!answer)
            answer = std::make_unique<PlainAnswer>(settings);
        return answer->Lists(s);
    };
    const auto records = test::Shipped().details.Records();
    std::mt19937 random(
        static_cast<std::uint32_t>(std::hash<std::string>()(reference::NameOf(settings))));
    const auto below = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    const std::pair<std::int32_t, std::int32_t> ranges[] = {
        {MinStrokes, MaxStrokes}, {5, 12}, {13, 13}, {20, MaxStrokes}, {1, 9}};
    std::string input;
    std::string along; // the code being typed
    std::vector<std::string> route;
    const int steps = test::UnderSanitizers ? 60 : 240;
    for (int n = 0; n < steps; ++n) {
        const auto step = static_cast<Step>(std::min<std::size_t>(below(10), 5));
        switch (step) {
        case Step::Letter:
            if (input.size() >= static_cast<std::size_t>(MaxCodeLength))
                input.clear();
            if (input.empty() || below(6) == 0) {
                const CharDetails& d = records[below(records.size())];
                along = std::string((below(2) ? d.Cangjie5 : d.Cangjie3).front().View());
            }
            input += input.size() < along.size() && below(5) != 0
                         ? along[input.size()]
                         : static_cast<char>('A' + below(25));
            break;
        case Step::Backspace:
            if (!input.empty())
                input.pop_back();
            break;
        case Step::HeadOrder:
            settings.HeadOrder = !settings.HeadOrder;
            break;
        case Step::Strokes:
            std::tie(settings.Lo, settings.Hi) = ranges[below(std::size(ranges))];
            break;
        case Step::Version:
            settings.Version = settings.Version == CodeVersion::Cangjie3 ? CodeVersion::Cangjie5
                                                                         : CodeVersion::Cangjie3;
            break;
        case Step::Set:
            settings.Set =
                settings.Set == CharacterSet::Big5 ? CharacterSet::Hkscs : CharacterSet::Big5;
            break;
        }
        route.push_back(NameOf(step) + " " + input);
        if (route.size() > 8)
            route.erase(route.begin());
        std::string where = "step " + std::to_string(n) + " under " + reference::NameOf(settings) +
                            ", the route before:";
        for (const std::string& before : route)
            where += " / " + before;
        // No letter asks for nothing, whatever the settings.
        const reference::PlainLists want =
            input.empty() ? reference::PlainLists{} : plainLists(input);
        ExpectLists(Ask(*walked.lookup, input, settings), want, where);
        if (n % 40 == 0) {
            test::ShippedLookup fresh;
            ExpectLists(Ask(*fresh.lookup, input, settings), want, where + " (fresh)");
        }
        if (HasFatalFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LookupRoutes, testing::ValuesIn(AllSettings()),
                         [](const auto& info) { return reference::NameOf(info.param); });

// Prepare reads the code list that codes asked under the same settings read, and keeps it: they
// need the file no more. The table's own codes need none. The file is read once for every
// setting: another setting's list comes from the same bytes, even once the file is gone.
TEST(LookupPrepare, KeepsTheListThatInputReads)
{
    test::TempDir folder;
    const std::string path =
        folder.Write(DefaultDetailsName, test::Header + test::Cang + "\n" + test::Ge + "\n");
    const std::string table = folder.Write(DefaultTableName, test::Line("\xAD\xDC", 10, "OIAR"));
    const auto data = std::make_unique<CharacterData>(DataFiles{table, path});
    const auto lookup = std::make_unique<Lookup>(*data);
    lookup->ExpectMany();
    const SearchSettings both{.Version = CodeVersion::Cangjie5, .Set = CharacterSet::Hkscs};
    const SearchSettings cangjie5{.Version = CodeVersion::Cangjie5};
    EXPECT_FALSE(lookup->Prepared(both));
    lookup->Prepare(QueryKind::Code, SearchSettings{});
    EXPECT_FALSE(lookup->Prepared(both));
    EXPECT_EQ(data->Table().CJcount, 1) << "the table is read for the table's codes";
    EXPECT_FALSE(data->Kept(CodeVersion::Cangjie3, CharacterSet::Big5)) << "and nothing else";
    lookup->Prepare(QueryKind::Code, both);
    EXPECT_TRUE(lookup->Prepared(both));
    EXPECT_FALSE(lookup->Prepared(cangjie5));

    std::filesystem::remove(path);
    const CodeLists found = Ask(*lookup, "RAIU", both);
    ASSERT_EQ(found.Same.Size(), 1);
    EXPECT_EQ(found.Same[0].Character.View(), "嘅");
    lookup->Prepare(QueryKind::Code, cangjie5);
    EXPECT_TRUE(lookup->Prepared(cangjie5));
    const CodeLists big5 = Ask(*lookup, "RAIU", cangjie5);
    EXPECT_EQ(big5.Same.Size(), 0) << "嘅 is no Big5 character";
    EXPECT_EQ(data->DetailsFailure(), nullptr);
}

// A damaged file is one failure, kept: every later question that needs the file meets it, and
// nothing reads the file again.
TEST(LookupPrepare, ThrowsOnADamagedFileAsInputDoes)
{
    test::TempDir folder;
    const std::string path = folder.Write(DefaultDetailsName, test::Header + "倉\tU+5009\n");
    int reports = 0;
    const auto data = std::make_unique<CharacterData>(
        DataFiles{{}, path}, [&](DataFile file, const std::string& at, const LoadError&) {
            EXPECT_EQ(file, DataFile::Details);
            EXPECT_EQ(at, path);
            ++reports;
        });
    const auto lookup = std::make_unique<Lookup>(*data);
    lookup->ExpectMany();
    const SearchSettings hkscs{.Set = CharacterSet::Hkscs};
    EXPECT_THROW(lookup->Prepare(QueryKind::Code, hkscs), LoadError);
    EXPECT_FALSE(lookup->Prepared(hkscs));
    folder.Write(DefaultDetailsName, test::Header + test::Cang + "\n");
    EXPECT_THROW(Ask(*lookup, "A", hkscs), LoadError);
    EXPECT_EQ(data->Details(), nullptr);
    ASSERT_NE(data->DetailsFailure(), nullptr);
    EXPECT_EQ(data->DetailsFailure()->Line(), 2);
    EXPECT_EQ(reports, 1);
}

} // namespace
} // namespace pelvoro
