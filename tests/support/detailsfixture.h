// SPDX-License-Identifier: MIT
// Small details files for the parser's tests: three good lines, and the damages of a line's
// columns and of a file as a whole, each with the error that --char and every mode must give.
#pragma once

#include "core/details/details.h"
#include "core/files/loaderror.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace pelvoro::test
{

// Builds whole details files as strings and checks how ParseDetails refuses them. LineWith splits
// a good line at its tabs and swaps one column, and CangWith wraps the result into a full file.
// FieldDamages and FileDamages pair such texts with the expected kind, message and line, and
// ExpectParseFailure compares these with the LoadError thrown. The sample lines carry no line end,
// so whoever joins them must add one; Header already has its own.
inline const std::string Header = std::string(DetailsHeader) + "\n";
// 倉, a table character with one code; 嘅, HKSCS only with two; 𪚩 beyond the BMP.
inline const std::string Cang =
    "倉\tU+5009\tADDC\t0\tOIAR\tOIAR\t10\tcong1\tcāng\tgranary; berth; sea\t4";
// The closing tab belongs to the line: it opens the empty eleventh column, the grade. Cutting the
// text at that tab leaves ten columns, which a case in FileDamages relies on.
inline const std::string Ge =
    "嘅\tU+5605\t\t1\tRAIU RHPU\tRAIU RHPU\t12\tge3\tkǎi\tsound of sighing\t";
// Its two code columns differ, RNXU against RHXU RNXU, so reading one in place of the other shows.
// The last three columns are empty.
inline const std::string Gwi = "𪚩\tU+2A6A9\t\t1\tRNXU\tRHXU RNXU\t19\tgwi1\t\t\t";

inline std::vector<std::string> Codes(std::span<const CodeText> codes)
{
    // Owning strings let a test compare the codes with a plain vector of strings.
    std::vector<std::string> out;
    for (const CodeText& c : codes)
        out.emplace_back(c.View());
    return out;
}

struct BadCase {
    const char* name;
    std::string text; // the whole file
    LoadErrorKind kind;
    std::string message;
    std::int32_t line;
};

inline std::ostream& operator<<(std::ostream& os, const BadCase& c)
{
    // GoogleTest prints a parameter through this operator; the name alone keeps the raw control
    // bytes of some texts out of the test output.
    return os << c.name;
}

// The tab-separated line with column k (0-based) replaced.
inline std::string LineWith(const std::string& line, std::size_t k, const std::string& value)
{
    std::vector<std::string> columns;
    // Empty columns are kept, so a line with ten tabs gives eleven columns. For example "a\tb\t"
    // with column 1 set to "x" becomes "a\tx\t".
    for (std::size_t at = 0;;) {
        const std::size_t tab = line.find('\t', at);
        // For the last column, npos serves as the length and takes the rest of the line.
        columns.push_back(line.substr(at, tab == std::string::npos ? tab : tab - at));
        if (tab == std::string::npos)
            break;
        at = tab + 1;
    }
    // at throws for a column the line does not have, so a wrong k cannot pass off an undamaged
    // line as a damaged one.
    columns.at(k) = value;
    std::string changed = columns[0];
    for (std::size_t i = 1; i < columns.size(); ++i)
        changed += "\t" + columns[i];
    return changed;
}

// Cang with column k (0-based) replaced.
inline std::string CangWith(std::size_t k, const std::string& value)
{
    return Header + Ge + "\n" + LineWith(Cang, k, value) + "\n";
}

// ParseDetails of text fails as c says, on line.
inline void ExpectParseFailure(const std::string& text, const BadCase& c, std::int32_t line)
{
    try {
        // Only the exception matters, so the result is dropped. An exception of another type is
        // not caught here and leaves the function.
        ParseDetails(text);
        ADD_FAILURE() << "loaded";
    } catch (const LoadError& e) {
        EXPECT_EQ(e.Kind(), c.kind);
        EXPECT_EQ(e.what(), c.message);
        // The expected line comes from the parameter, not from c.line, so a caller can pass a text
        // in which the damage sits on another line.
        EXPECT_EQ(e.Line(), line);
    }
}

// A damaged value of one column, on line 3.
inline const std::vector<BadCase>& FieldDamages()
{
    // Each text differs from a good file in one column. "OIAR  OIA" splits at its blanks into
    // "OIAR", "" and "OIA", hence the empty quotes in that message. The bytes E0 80 AF form no
    // character and show as three replacement marks, while C2 9B is one well-formed control
    // character and shows as one.
    static const std::vector<BadCase> cases = {
        {"empty_character", CangWith(0, ""), LoadErrorKind::BadLine, "'' is not a valid character",
         3},
        {"code_point_without_prefix", CangWith(1, "5009"), LoadErrorKind::BadLine,
         "'5009' is not a valid code point", 3},
        {"code_point_lower_case", CangWith(1, "U+500a"), LoadErrorKind::BadLine,
         "'U+500a' is not a valid code point", 3},
        {"code_point_beyond_unicode", CangWith(1, "U+110000"), LoadErrorKind::BadLine,
         "'U+110000' is not a valid code point", 3},
        {"code_point_a_surrogate", CangWith(1, "U+D800"), LoadErrorKind::BadLine,
         "'U+D800' is not a valid code point", 3},
        {"big5_of_three_digits", CangWith(2, "DDC"), LoadErrorKind::BadLine,
         "'DDC' is not a valid Big5 code", 3},
        {"hkscs_flag_beside_big5", CangWith(3, "1"), LoadErrorKind::BadLine,
         "'1' is not a valid HKSCS flag beside a Big5 code", 3},
        {"code_with_z", CangWith(4, "OIAZ"), LoadErrorKind::BadLine,
         "'OIAZ' is not a valid Cangjie code", 3},
        {"code_of_six_letters", CangWith(5, "OIAR ABCDEF"), LoadErrorKind::BadLine,
         "'ABCDEF' is not a valid Cangjie code", 3},
        {"code_lower_case", CangWith(4, "oiar"), LoadErrorKind::BadLine,
         "'oiar' is not a valid Cangjie code", 3},
        {"two_blanks_between_codes", CangWith(4, "OIAR  OIA"), LoadErrorKind::BadLine,
         "'' is not a valid Cangjie code", 3},
        {"blank_after_the_last_code", CangWith(5, "OIAR "), LoadErrorKind::BadLine,
         "'' is not a valid Cangjie code", 3},
        {"strokes_not_a_number", CangWith(6, "1O"), LoadErrorKind::BadLine,
         "'1O' is not a valid stroke count", 3},
        {"strokes_zero", CangWith(6, "0"), LoadErrorKind::BadLine,
         "'0' is not a valid stroke count", 3},
        {"strokes_beyond_48", CangWith(6, "49"), LoadErrorKind::BadLine,
         "'49' is not a valid stroke count", 3},
        {"grade_of_two_digits", CangWith(10, "10"), LoadErrorKind::BadLine,
         "'10' is not a valid grade", 3},
        {"grade_beyond_6", CangWith(10, "7"), LoadErrorKind::BadLine, "'7' is not a valid grade",
         3},
        // A damaged value is shown with its control bytes replaced.
        {"control_bytes_not_shown", CangWith(6, std::string("1\x1b", 2)), LoadErrorKind::BadLine,
         "'1\xEF\xBF\xBD' is not a valid stroke count", 3},
        {"character_not_utf8", CangWith(0, "\xE0\x80\xAF"), LoadErrorKind::BadLine,
         "'\uFFFD\uFFFD\uFFFD' is not a valid character", 3},
        {"two_characters", CangWith(0, "倉倉"), LoadErrorKind::BadLine,
         "'倉倉' is not a valid character", 3},
        {"character_not_its_code_point", CangWith(0, "一"), LoadErrorKind::BadLine,
         "'一' is not a valid character for its code point", 3},
        {"jyutping_not_utf8", CangWith(7, "cong\xC1"), LoadErrorKind::BadLine,
         "'cong\uFFFD' is not a valid Jyutping reading", 3},
        {"mandarin_with_a_c1_control", CangWith(8, "c\xC2\x9Bng"), LoadErrorKind::BadLine,
         "'c\uFFFDng' is not a valid Mandarin reading", 3},
        {"definition_with_a_terminal_control", CangWith(9, "granary\x1b[2J"),
         LoadErrorKind::BadLine, "'granary\uFFFD[2J' is not a valid definition", 3},
    };
    return cases;
}

// A damaged file: its header, a line's column count, no records, a character twice.
inline const std::vector<BadCase>& FileDamages()
{
    static const std::vector<BadCase> cases = {
        {"empty_file", "", LoadErrorKind::BadLine,
         "The first line does not name the columns of a details file", 1},
        {"wrong_header", "character\tcodepoint\n" + Cang + "\n", LoadErrorKind::BadLine,
         "The first line does not name the columns of a details file", 1},
        {"too_few_columns", Header + Ge + "\n倉\tU+5009\tADDC\n", LoadErrorKind::BadLine,
         "The line has 3 columns, not 11", 3},
        {"too_many_columns", Header + Cang + "\textra\n", LoadErrorKind::BadLine,
         "The line has 12 columns, not 11", 2},
        {"blank_line", Header + Cang + "\n\n" + Ge + "\n", LoadErrorKind::BadLine,
         "The line has 1 columns, not 11", 3},
        {"damaged_last_line_without_line_end", Header + Cang + "\n" + Ge.substr(0, Ge.rfind('\t')),
         LoadErrorKind::BadLine, "The line has 10 columns, not 11", 3},
        {"character_twice", Header + Cang + "\n" + Ge + "\n" + Cang + "\n", LoadErrorKind::BadLine,
         "'U+5009' is listed twice, first on line 2", 4},

        {"header_only", Header, LoadErrorKind::BadLine, "The file lists no characters", 2},
        {"header_only_with_cr_lf", std::string(DetailsHeader) + "\r\n", LoadErrorKind::BadLine,
         "The file lists no characters", 2},
    };
    return cases;
}

// A good line of 40 + n bytes, for a character no case uses.
inline std::string Filler(std::size_t n)
{
    // The n letters go into the definition, so the length changes while the other columns stay
    // valid. Unlike the sample lines it brings its own line end. The code point is fixed, so a
    // file can hold it once before it counts as listed twice.
    return "一\tU+4E00\tA440\t0\tM\tM\t1\tjat1\tyī\t" + std::string(n, 'x') + "\t1\n";
}

} // namespace pelvoro::test
