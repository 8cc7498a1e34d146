#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Builds characters.tsv, the details of every character Pelvoro knows, from Debian's data packages.

The characters of SupportFile_CJ3.txt in the table's order (built as gen_cj3_table.py builds
the table), then the characters that libcangjie marks as HKSCS and not Big5, in code-point
order. For each: code point, Big5 code, every Cangjie 3 and Cangjie 5 code of libcangjie
(libcangjie2-data), stroke count, Jyutping, Mandarin, definition and grade of Unihan
(unicode-data). See data/README.md for the columns and the choices made.

    gen_characters.py --output data/characters.tsv
    gen_characters.py --output data/characters.tsv --check
"""

import argparse
import sys

import gen_cj3_table
from cangjie_sources import (SourceError, add_source_arguments, read_codes, read_hkscs_only,
                             read_unihan, write_or_check)

COLUMNS = ("character", "codepoint", "big5", "hkscs", "cangjie3", "cangjie5", "strokes",
           "jyutping", "mandarin", "definition", "grade")
# Inside a column that holds a list (codes, readings), its items are separated by one blank.
LIST_SEPARATOR = " "
UNIHAN_FIELDS = gen_cj3_table.UNIHAN_FIELDS + ("kCantonese", "kMandarin", "kDefinition",
                                               "kGradeLevel")
EXPECTED_HKSCS_ONLY = 4548
MAX_STROKES = gen_cj3_table.MAX_STROKES


def code_list(char, codes, version, last="Y"):
    """The codes in upper case, each once, in order; each must be 1 to 5 letters A to last."""
    out = []
    for code in codes:
        code = code.upper()
        if not (1 <= len(code) <= 5 and all("A" <= c <= last for c in code)):
            raise SourceError(f"{char}: Cangjie {version} code {code!r} is not 1 to 5 letters"
                              f" A to {last}")
        if code not in out:
            out.append(code)
    return out


def unihan_list(cp, field, value):
    # Unihan separates the items of a list by single blanks; kept as they are.
    if value != value.strip() or "  " in value:
        raise SourceError(f"U+{cp:04X}: {field} {value!r} is not single-blank separated")
    return value


def check_field(char, name, value):
    if any(c in value for c in "\t\n\r"):
        raise SourceError(f"{char}: {name} {value!r} holds a tab or a line end")
    return value


def build_rows(db_path, unihan_dir):
    return rows_from(read_unihan(unihan_dir, UNIHAN_FIELDS), read_codes(db_path, 3),
                     read_codes(db_path, 5), db_path)


def rows_from(unihan, cj3, cj5, db_path):
    """The file's rows (lists of its columns' values), from read_unihan's UNIHAN_FIELDS and the
    database's codes of both versions (read_codes)."""
    entries = gen_cj3_table.build_entries(unihan, cj3, db_path)

    table_chars = {e.char for e in entries}
    hkscs = read_hkscs_only(db_path)
    if len(hkscs) != EXPECTED_HKSCS_ONLY:
        raise SourceError(f"{len(hkscs)} HKSCS characters without Big5, expected {EXPECTED_HKSCS_ONLY}")
    for c in hkscs:
        if c in table_chars:
            raise SourceError(f"{c} (U+{ord(c):04X}) is in the table and marked as not Big5")
        if ord(c) in unihan["kBigFive"]:
            raise SourceError(f"{c} (U+{ord(c):04X}) is marked as not Big5 but has kBigFive")

    def row(char, big5, strokes, table_code):
        cp = ord(char)
        codes3 = code_list(char, ([table_code] if table_code else []) + cj3.get(char, []), 3)
        codes5 = code_list(char, cj5.get(char, []), 5)
        if not codes3:
            raise SourceError(f"{char} (U+{cp:04X}) has no Cangjie 3 code in {db_path}")
        fields = [
            char,
            f"U+{cp:04X}",
            f"{big5:04X}" if big5 is not None else "",
            "0" if big5 is not None else "1",
            LIST_SEPARATOR.join(codes3),
            LIST_SEPARATOR.join(codes5),
            str(strokes) if strokes is not None else "",
            unihan_list(cp, "kCantonese", unihan["kCantonese"].get(cp, "")),
            unihan_list(cp, "kMandarin", unihan["kMandarin"].get(cp, "")),
            unihan["kDefinition"].get(cp, ""),
            unihan["kGradeLevel"].get(cp, ""),
        ]
        return [check_field(char, name, value) for name, value in zip(COLUMNS, fields)]

    rows = [row(e.char, e.big5, e.strokes, e.code) for e in entries]
    for c in hkscs:
        value = unihan["kTotalStrokes"].get(ord(c))
        strokes = gen_cj3_table.stroke_count(ord(c), value) if value is not None else None
        rows.append(row(c, None, strokes, None))

    if len({r[1] for r in rows}) != len(rows):
        raise SourceError("a character is listed twice")
    for r in rows:
        if r[10] and r[10] not in "123456":
            raise SourceError(f"{r[0]}: kGradeLevel {r[10]!r} is not 1 to 6")
    return rows


def file_bytes(rows, columns=COLUMNS):
    """The file: a header naming the columns, then the rows, tab-separated, LF-ended."""
    lines = ["\t".join(columns)] + ["\t".join(r) for r in rows]
    return ("\n".join(lines) + "\n").encode("utf-8")


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    add_source_arguments(parser)
    parser.add_argument("--output", required=True, help="the file to write (or check)")
    args = parser.parse_args(argv)
    try:
        rows = build_rows(args.cangjie_db, args.unihan)
    except SourceError as e:
        print(f"gen_characters: {e}", file=sys.stderr)
        return 2
    return write_or_check("gen_characters", [(args.output, file_bytes(rows))], args.check,
                          sys.stderr)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
