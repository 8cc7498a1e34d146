// SPDX-License-Identifier: MIT
// The code search's rules written out plainly over the details file's records, the reading that
// the code search over several codes a character (src/lookup/codesearch.cpp) and the lookup
// (src/lookup/lookup.cpp) are held to. Speed is no concern here beyond sorting each code once.
#pragma once

#include "core/details/details.h"
#include "core/search/codesearch.h"
#include "core/search/settings.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace pelvoro::reference
{

// One hit: the record's place in the file (from 1), the code that put it there, its character
// and strokes.
struct PlainHit {
    std::int32_t index = 0;
    std::string code;
    std::string character;
    int strokes = 0;
    bool operator==(const PlainHit&) const = default;
};

// A hit as a test's output shows it: "#1536 倉 OIAR 10".
inline void PrintTo(const PlainHit& h, std::ostream* os)
{
    *os << "#" << h.index << " " << h.character << " " << h.code << " " << h.strokes;
}

struct PlainLists {
    std::vector<PlainHit> same, ordered, near;
};

class CodeReference
{
public:
    // The characters of set (HKSCS-only ones only for Hkscs) with their codes of version.
    CodeReference(const DetailsTable& details, CodeVersion version, CharacterSet set)
    {
        const auto records = details.Records();
        for (std::size_t i = 0; i < records.size(); ++i) {
            const CharDetails& d = records[i];
            if (d.Hkscs && set == CharacterSet::Big5)
                continue;
            Char c{static_cast<std::int32_t>(i + 1), std::string(d.Character), d.Strokes, {}, {}};
            for (const CodeText& code :
                 version == CodeVersion::Cangjie3 ? d.Cangjie3 : d.Cangjie5) {
                c.codes.emplace_back(code.View());
                std::string sorted(code.View());
                std::sort(sorted.begin(), sorted.end());
                c.sorted.push_back(sorted);
            }
            chars_.push_back(std::move(c));
        }
    }

    // Near: head order off, a code holding each input letter at least as often as the input
    // (the sorted input within the sorted code); on, a code beginning with the input. Ordered: a
    // near code holding the input as one run, from two letters. Same: a code equal to the input.
    // Only characters in the stroke range; each at the first of its codes that fits a list.
    PlainLists Search(const std::string& s, const SearchSettings& settings) const
    {
        std::string letters = s;
        std::sort(letters.begin(), letters.end());
        PlainLists r;
        for (const Char& c : chars_) {
            if (c.strokes < settings.Lo || c.strokes > settings.Hi)
                continue;
            const auto near = [&](std::size_t k) {
                return settings.HeadOrder ? c.codes[k].starts_with(s)
                                          : std::includes(c.sorted[k].begin(), c.sorted[k].end(),
                                                          letters.begin(), letters.end());
            };
            const auto first = [&](auto fits, std::vector<PlainHit>& hits) {
                for (std::size_t k = 0; k < c.codes.size(); ++k)
                    if (fits(k)) {
                        hits.push_back({c.index, c.codes[k], c.character, c.strokes});
                        return;
                    }
            };
            first(near, r.near);
            first(
                [&](std::size_t k) {
                    return s.size() >= 2 && near(k) && c.codes[k].find(s) != std::string::npos;
                },
                r.ordered);
            first([&](std::size_t k) { return c.codes[k] == s; }, r.same);
        }
        return r;
    }

private:
    struct Char {
        std::int32_t index;
        std::string character;
        int strokes;
        std::vector<std::string> codes;
        std::vector<std::string> sorted;
    };
    std::vector<Char> chars_;
};

} // namespace pelvoro::reference
