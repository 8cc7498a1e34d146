// SPDX-License-Identifier: MIT
// Pelvoro's same-code answers in its largest set against libcangjie's own answers for the same
// database, which the build writes into peeranswers.tsv: for every code of the data and each
// Cangjie version, the same characters (compared as sets, since libcangjie lists them in the
// reverse order of its rows).
#include "core/lookup/characterdata.h"
#include "core/lookup/lookup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace pelvoro
{
namespace
{

using CharSet = std::set<std::string>;

// By code, the characters libcangjie answers for it under any of filters, in version.
std::map<std::string, CharSet> PeerAnswers(const std::set<std::string>& filters,
                                           const std::string& version)
{
    std::ifstream in(PELVORO_PEER_ANSWERS);
    std::map<std::string, CharSet> answers;
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> column;
        std::istringstream fields(line);
        for (std::string field; std::getline(fields, field, '\t');)
            column.push_back(field);
        if (column.size() != 5 || column[0] != "code" || !filters.contains(column[1]) ||
            column[2] != version)
            continue;
        std::istringstream chars(column[4]);
        for (std::string c; chars >> c;)
            answers[column[3]].insert(c);
    }
    return answers;
}

struct PeerCase {
    const char* name;
    CodeVersion version;
};

std::ostream& operator<<(std::ostream& os, const PeerCase& c)
{
    return os << c.name;
}

class PeerLookup : public testing::TestWithParam<PeerCase>
{
};

// Every Chinese character, punctuation mark and symbol: Pelvoro's largest set.
TEST_P(PeerLookup, SameCodeAnswersAreLibcangjies)
{
    const PeerCase& c = GetParam();
    const std::map<std::string, CharSet> peer = PeerAnswers(
        {"chinese", "punctuation,symbols"}, c.version == CodeVersion::Cangjie3 ? "3" : "5");
    ASSERT_GT(peer.size(), 50000u);
    CharacterData data(DataFiles{PELVORO_TABLE, PELVORO_DETAILS, FileKinds::Any, PELVORO_ALL});
    Lookup lookup(data);
    lookup.ExpectMany();
    const SearchSettings largest{
        .Version = c.version, .Set = CharacterSet::All, .Punctuation = true};
    std::size_t differ = 0;
    // In code order, so that each code keeps the levels of the one before.
    for (const auto& [code, chars] : peer) {
        const std::optional<Query> q = ParseCodeQuery(code, largest.WithZ());
        ASSERT_TRUE(q) << code;
        const Answer a = lookup.Ask(*q, largest);
        CharSet same;
        for (std::int32_t i = 0; i < a.Lists.Same.Size(); ++i)
            same.insert(std::string(a.Lists.Same[i].Character.View()));
        if (same != chars && ++differ <= 10)
            ADD_FAILURE() << code << ": " << same.size() << " characters, libcangjie "
                          << chars.size();
    }
    EXPECT_EQ(differ, 0u);
}

const PeerCase peerCases[] = {
    {"cangjie_3", CodeVersion::Cangjie3},
    {"cangjie_5", CodeVersion::Cangjie5},
};

INSTANTIATE_TEST_SUITE_P(Versions, PeerLookup, testing::ValuesIn(peerCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pelvoro
