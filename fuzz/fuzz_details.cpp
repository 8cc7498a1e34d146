// SPDX-License-Identifier: MIT
// Arbitrary bytes as a details file. A load that succeeds holds every line after the header as
// one record, in order, with exactly the values the plain reading of tests/support gives, and
// finds each record by its code point; a load that fails says BadLine on the line that reading
// names.
#include "core/details/details.h"
#include "core/files/loaderror.h"
#include "fuzzcheck.h"
#include "support/detailsreference.h"

#include <cstdint>
#include <functional>
#include <set>
#include <span>
#include <string_view>
#include <utility>

namespace
{

using namespace pelvoro;

bool Within(std::string_view view, std::string_view buffer)
{
    return std::less_equal<>()(buffer.data(), view.data()) &&
           std::less_equal<>()(view.data() + view.size(), buffer.data() + buffer.size());
}

void CheckTable(const DetailsTable& table, std::string_view bytes, const reference::Details& want)
{
    const std::span<const CharDetails> records = table.Records();
    FUZZ_CHECK(records.size() == want.records.size());
    std::set<char32_t> codePoints;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const CharDetails& d = records[i];
        FUZZ_CHECK(reference::SameRecord(d, want.records[i]));
        // The table holds its own copy: nothing points into the caller's bytes.
        for (const std::string_view text : {d.Character, d.Jyutping, d.Mandarin, d.Definition})
            FUZZ_CHECK(text.empty() || !Within(text, bytes));
        FUZZ_CHECK(table.Find(d.CodePoint) == &d);
        FUZZ_CHECK(codePoints.insert(d.CodePoint).second);
    }
    // The neighbours of every code point, and values no scalar has, are found only when listed.
    for (const char32_t c : codePoints)
        for (const char32_t near : {c - 1, c + 1})
            FUZZ_CHECK((table.Find(near) != nullptr) == codePoints.contains(near));
    for (const char32_t c : {char32_t{0x110000}, char32_t{0xFFFFFFFF}})
        FUZZ_CHECK(table.Find(c) == nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const reference::Details want = reference::ReadDetails(bytes);
    try {
        DetailsTable table = ParseDetails(bytes);
        FUZZ_CHECK(want.failingLine == 0);
        CheckTable(table, bytes, want);
        // A move keeps the records where they are.
        const CharDetails* const first = table.Records().data();
        const DetailsTable moved = std::move(table);
        FUZZ_CHECK(moved.Records().data() == first);
        CheckTable(moved, bytes, want);
    } catch (const LoadError& e) {
        FUZZ_CHECK(e.Kind() == LoadErrorKind::BadLine);
        FUZZ_CHECK(e.Line() >= 1 && e.Line() == want.failingLine);
        // The message shows the file's bytes only as printable text.
        const std::string_view message = e.what();
        FUZZ_CHECK(!message.empty());
        for (const char c : message)
            FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
    }
    return 0;
}
