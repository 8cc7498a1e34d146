#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Builds SupportFile_CJ3.txt, the standard Cangjie 3 code table, from Debian's data packages.

Characters and their order come from Unihan's kBigFive, stroke counts from kTotalStrokes
(unicode-data), codes from libcangjie's database (libcangjie2-data), with Unihan's kCangjie
as a second opinion. See data/README.md for the format and the choices made.

    gen_cj3_table.py --table data/SupportFile_CJ3.txt --readme data/README.md
    gen_cj3_table.py --table data/SupportFile_CJ3.txt --readme data/README.md --check
"""

import argparse
import sys
from dataclasses import dataclass

from cangjie_sources import (DEFAULT_DB, SourceError, add_source_arguments, read_codes,
                             read_unihan, readme_output, write_or_check)

# The standard ideographs of Big5: level 1, then level 2.
BIG5_RANGES = ((0xA440, 0xC67E), (0xC940, 0xF9D5))
# Compatibility ideographs that Big5 holds twice (C94A = A461 兀, DDFC = DCD1 嗀); the table
# keeps only the unified character.
DUPLICATES = (0xFA0C, 0xFA0D)
EXPECTED_COUNT = 13051
MAX_STROKES = 48

README_BEGIN = "<!-- disagreements: begin (written by tools/gen_cj3_table.py) -->"
README_END = "<!-- disagreements: end -->"
# The Unihan fields the table is built from.
UNIHAN_FIELDS = ("kBigFive", "kTotalStrokes", "kCangjie")


@dataclass
class Entry:
    big5: int
    char: str
    strokes: int
    code: str  # upper case
    db_codes: list  # every Cangjie 3 code of the database, lower case, in its order
    unihan_code: str  # kCangjie, upper case, or "" when Unihan has none


def in_standard_range(big5):
    return any(lo <= big5 <= hi for lo, hi in BIG5_RANGES)


def stroke_count(cp, value):
    # Two values are the simplified and the traditional count; the table is traditional.
    fields = value.split()
    strokes = int(fields[-1])
    if not 1 <= strokes <= MAX_STROKES:
        raise SourceError(f"U+{cp:04X}: stroke count {value!r} outside 1 to {MAX_STROKES}")
    return strokes


def choose_code(char, db_codes, unihan_code):
    agreeing = [c for c in db_codes if c.upper() == unihan_code]
    code = (agreeing or db_codes)[0].upper()
    if not (1 <= len(code) <= 5 and all("A" <= c <= "Y" for c in code)):
        raise SourceError(f"{char}: code {code!r} is not 1 to 5 letters A to Y")
    return code


def build_entries(unihan, db, db_path=DEFAULT_DB):
    """The table's entries in its order, from read_unihan's UNIHAN_FIELDS (or more) and the
    database's Cangjie 3 codes (read_codes(db_path, 3))."""
    big5 = unihan["kBigFive"]
    strokes = unihan["kTotalStrokes"]
    cangjie = unihan["kCangjie"]

    entries = []
    seen = {}
    for cp, value in big5.items():
        code_point = int(value, 16)
        if not in_standard_range(code_point) or cp in DUPLICATES:
            continue
        if code_point in seen:
            raise SourceError(f"Big5 {value} given to U+{seen[code_point]:04X} and U+{cp:04X}")
        seen[code_point] = cp
        char = chr(cp)
        if char not in db:
            raise SourceError(f"{char} (U+{cp:04X}) has no Cangjie 3 code in {db_path}")
        if cp not in strokes:
            raise SourceError(f"{char} (U+{cp:04X}) has no kTotalStrokes")
        unihan_code = cangjie.get(cp, "")
        entries.append(
            Entry(
                big5=code_point,
                char=char,
                strokes=stroke_count(cp, strokes[cp]),
                code=choose_code(char, db[char], unihan_code),
                db_codes=db[char],
                unihan_code=unihan_code,
            )
        )
    entries.sort(key=lambda e: e.big5)

    if len(entries) != EXPECTED_COUNT:
        raise SourceError(f"{len(entries)} characters selected, expected {EXPECTED_COUNT}")
    for e in entries:
        # The program shows the bytes through code page 950; they must give back the character.
        raw = e.big5.to_bytes(2, "big")
        if raw.decode("cp950") != e.char:
            raise SourceError(f"Big5 {e.big5:04X} decodes to {raw.decode('cp950')}, not {e.char}")
    return entries


def table_bytes(entries):
    lines = []
    for e in entries:
        lines.append(e.big5.to_bytes(2, "big") + f"{e.strokes:<2}{e.code}\r\n".encode("ascii"))
    return b"".join(lines)


def disagreement_section(entries):
    rows = [e for e in entries if e.unihan_code.lower() not in e.db_codes]
    several = [e for e in entries if len(e.db_codes) > 1]
    not_first = [e for e in several if e.code != e.db_codes[0].upper()]
    out = [
        README_BEGIN,
        "",
        f"{len(several)} characters have more than one Cangjie 3 code in libcangjie;"
        f" {len(not_first)} of them take a later one, the one that Unihan also gives.",
        "",
        f"{len(rows)} characters have no libcangjie code that Unihan gives; the table takes"
        " the first libcangjie code. In table order:",
        "",
        "| Character | Big5 | libcangjie (Cangjie 3) | Unihan kCangjie |",
        "|---|---|---|---|",
    ]
    for e in rows:
        db_codes = ", ".join(c.upper() for c in e.db_codes)
        out.append(f"| {e.char} U+{ord(e.char):04X} | {e.big5:04X} | {db_codes} | "
                   f"{e.unihan_code or '(none)'} |")
    out += ["", README_END]
    return "\n".join(out)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    add_source_arguments(parser)
    parser.add_argument("--table", help="the table file to write (or check)")
    parser.add_argument("--readme", help="the README whose list of disagreements to rewrite")
    args = parser.parse_args(argv)
    if not args.table and not args.readme:
        parser.error("give --table, --readme or both")

    try:
        unihan = read_unihan(args.unihan, UNIHAN_FIELDS)
        entries = build_entries(unihan, read_codes(args.cangjie_db, 3), args.cangjie_db)
    except SourceError as e:
        print(f"gen_cj3_table: {e}", file=sys.stderr)
        return 2

    outputs = []
    if args.table:
        outputs.append((args.table, table_bytes(entries)))
    if args.readme:
        try:
            outputs.append(readme_output(args.readme, disagreement_section(entries), README_BEGIN,
                                         README_END))
        except SourceError as e:
            print(f"gen_cj3_table: {e}", file=sys.stderr)
            return 2

    return write_or_check("gen_cj3_table", outputs, args.check, sys.stderr)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
