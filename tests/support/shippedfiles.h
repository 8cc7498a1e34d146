// SPDX-License-Identifier: MIT
#pragma once

#include "core/details/details.h"
#include "core/lookup/characterdata.h"
#include "core/lookup/lookup.h"
#include "core/session/searchsession.h"
#include "core/table/codetable.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace pelvoro::test
{

// The shipped code table and details file, read once for a test program.
struct ShippedFiles {
    std::unique_ptr<TCodeTable> table = std::make_unique<TCodeTable>();
    DetailsTable details = LoadDetails(PELVORO_DETAILS);
    ShippedFiles() { LoadCodeTable(*table, PELVORO_TABLE); }
};

inline const ShippedFiles& Shipped()
{
    static const ShippedFiles files;
    return files;
}

// The shipped files as a process's data, read as it is asked, and a lookup over it.
struct ShippedLookup {
    std::unique_ptr<CharacterData> data =
        std::make_unique<CharacterData>(DataFiles{PELVORO_TABLE, PELVORO_DETAILS});
    std::unique_ptr<Lookup> lookup = std::make_unique<Lookup>(*data);
};

// The same with a search session, as the window's, over data whose table is read, or over
// other files.
struct ShippedSession {
    std::unique_ptr<CharacterData> data;
    std::unique_ptr<SearchSession> session;
    explicit ShippedSession(DataFiles files = {PELVORO_TABLE, PELVORO_DETAILS})
        : data(std::make_unique<CharacterData>(std::move(files)))
    {
        data->LoadTable();
        session = std::make_unique<SearchSession>(*data);
    }
};

// Every one- and two-letter input, and `longer` inputs of three to five letters made from the
// letters of shipped codes, so that they list something; seed picks them.
inline std::vector<std::string> CodeInputs(int longer, std::uint32_t seed)
{
    std::vector<std::string> inputs;
    for (char a = 'A'; a <= 'Y'; ++a) {
        inputs.emplace_back(1, a);
        for (char b = 'A'; b <= 'Y'; ++b)
            inputs.push_back(std::string{a, b});
    }
    std::mt19937 rng(seed);
    const auto records = Shipped().details.Records();
    for (int i = 0; i < longer; ++i) {
        const CharDetails& d = records[rng() % records.size()];
        std::string code(d.Cangjie5.front().View());
        code += d.Cangjie3.front().View();
        std::shuffle(code.begin(), code.end(), rng);
        inputs.push_back(code.substr(0, 3 + rng() % 3));
    }
    return inputs;
}

} // namespace pelvoro::test
