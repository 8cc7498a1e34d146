// SPDX-License-Identifier: MIT
// Arbitrary bytes as a details file: the code list's lean parse never fails where the full
// parse reads the file, and then gives the full parse's list; a pattern and a code from the same
// bytes list only characters whose listed code fits them.
#include "fuzzcheck.h"
#include "lookup/codesearch.h"
#include "lookup/codetable.h"
#include "lookup/details.h"
#include "lookup/wildcard.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace
{

using namespace pelvoro;

bool SameList(const CodeList& a, const CodeList& b)
{
    return std::equal(
        a.Chars().begin(), a.Chars().end(), b.Chars().begin(), b.Chars().end(),
        [](const CodedChar& x, const CodedChar& y) {
            return x.Index == y.Index && x.Character == y.Character && x.Strokes == y.Strokes &&
                   std::equal(x.Codes.begin(), x.Codes.end(), y.Codes.begin(), y.Codes.end());
        });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The first line of the input, if short, is also a query; the file is the header and the
    // rest, so that most inputs get past the header.
    const std::size_t lf = std::min(bytes.find('\n'), bytes.size());
    const std::string query(bytes.substr(0, std::min<std::size_t>(lf, 12)));
    const std::string text = std::string(DetailsHeader) + "\n" +
                             std::string(bytes.substr(std::min(lf + 1, bytes.size())));

    std::optional<DetailsTable> full;
    try {
        full = ParseDetails(text);
    } catch (const LoadError&) {
    }
    for (const CodeVersion version : {CodeVersion::Cangjie3, CodeVersion::Cangjie5}) {
        for (const CharacterSet set : {CharacterSet::Big5, CharacterSet::Hkscs}) {
            std::optional<CodeList> lean;
            try {
                lean = ParseCodeList(text, version, set);
            } catch (const LoadError&) {
                FUZZ_CHECK(!full);
                continue;
            }
            if (full)
                FUZZ_CHECK(SameList(*lean, MakeCodeList(*full, version, set)));
            if (const std::optional<std::string> pattern = ParsePattern(query)) {
                for (const CodeHit& hit : SearchPattern(lean->Chars(), *pattern, SearchSettings{}))
                    FUZZ_CHECK(MatchesPattern(*pattern, hit.Code.View()));
            }
            const CodeText code(query);
            const CodeSearchResult r = SearchCodes(lean->Chars(), code, SearchSettings{});
            for (const CodeHit& hit : r.Same)
                FUZZ_CHECK(hit.Code == code);
            for (const CodeHit& hit : r.Ordered)
                FUZZ_CHECK(hit.Code.View().find(code.View()) != std::string_view::npos);
            FUZZ_CHECK(r.Same.size() <= r.Near.size() && r.Ordered.size() <= r.Near.size());
        }
    }
    return 0;
}
