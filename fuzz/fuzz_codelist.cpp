// SPDX-License-Identifier: MIT
// Arbitrary bytes as a details file: the code list fails exactly where the plain reading of
// tests/support does, with the full parse's error, and otherwise gives that reading's list and
// the full parse's; a pattern and a code from the same bytes list only characters whose listed
// code fits them.
#include "core/details/details.h"
#include "core/search/codesearch.h"
#include "core/search/wildcard.h"
#include "core/table/codetable.h"
#include "fuzzcheck.h"
#include "support/detailsreference.h"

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

    const reference::Details want = reference::ReadDetails(text);
    std::optional<DetailsTable> full;
    std::optional<LoadError> fullError;
    try {
        full = ParseDetails(text);
    } catch (const LoadError& e) {
        fullError = e;
    }
    for (const CodeVersion version : {CodeVersion::Cangjie3, CodeVersion::Cangjie5}) {
        for (const CharacterSet set : {CharacterSet::Big5, CharacterSet::Hkscs}) {
            std::optional<CodeList> lean;
            try {
                lean = ParseCodeList(text, version, set);
            } catch (const LoadError& e) {
                FUZZ_CHECK(fullError && want.failingLine == e.Line());
                FUZZ_CHECK(e.Line() == fullError->Line() &&
                           std::string_view(e.what()) == fullError->what());
                continue;
            }
            FUZZ_CHECK(full && want.failingLine == 0);
            FUZZ_CHECK(SameList(*lean, MakeCodeList(*full, version, set)));
            FUZZ_CHECK(reference::CodeRows(lean->Chars()) ==
                       reference::CodeRows(want, version, set));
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
