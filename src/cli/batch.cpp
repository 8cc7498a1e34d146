// SPDX-License-Identifier: MIT
#include "cli/batch.h"

#include "cli/json.h"

#include "core/base/shown.h"
#include "core/base/utf8.h"

#include <string>

namespace pelvoro::cli
{
namespace
{

// A line of standard input is cut after this many bytes and answered with an error.
constexpr std::size_t MaxLineBytes = std::size_t{1} << 20;

// The next line of in, without its line end (LF, or CR LF); false at the end of the input. A
// last line without a line end is a line. tooLong: the line had more than MaxLineBytes bytes,
// of which line holds the first MaxLineBytes.
bool ReadLine(std::istream& in, std::string& line, bool& tooLong)
{
    line.clear();
    tooLong = false;
    std::streambuf* buffer = in.rdbuf();
    if (buffer == nullptr)
        return false;
    bool any = false;
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof())
            break;
        any = true;
        if (c == '\n')
            break;
        if (line.size() < MaxLineBytes)
            line += static_cast<char>(c);
        else
            tooLong = true;
    }
    if (!line.empty() && line.back() == '\r' && !tooLong)
        line.pop_back();
    return any;
}

} // namespace

bool AnswerLines(std::istream& in, std::ostream& out, std::ostream& err, Lookup& lookup,
                 const Options& o)
{
    bool allGood = true;
    bool answered = false;
    std::string line;
    bool tooLong = false;
    for (std::int64_t number = 1; out && ReadLine(in, line, tooLong); ++number) {
        std::string error;
        Query q;
        try {
            if (tooLong)
                throw UsageError{"the line is longer than " + std::to_string(MaxLineBytes) +
                                 " bytes"};
            if (o.kind == QueryKind::Chars)
                q = ParseCharsQuery(line);
            else if (o.kind == QueryKind::Quick)
                q = QuickQuery(line, o.settings.WithZ());
            else
                q = CodeQuery(line, o.settings.WithZ());
        } catch (const Utf8Error& e) {
            error = std::string("TEXT is ") + e.what();
        } catch (const UsageError& e) {
            error = e.message;
        }
        if (error.empty()) {
            if (answered && !o.json)
                out << '\n';
            PrintAnswer(out, lookup, o, q);
            answered = true;
        } else {
            allGood = false;
            if (o.json)
                out << "{\"input\":" << JsonString(ShownQuote(line))
                    << ",\"error\":" << JsonString(error) << "}\n";
            else
                err << "pelvoro-lookup: line " << number << ": " << error << "\n";
        }
        out.flush();
    }
    return allGood;
}

} // namespace pelvoro::cli
