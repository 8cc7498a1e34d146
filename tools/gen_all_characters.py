#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Builds allcharacters.tsv, the details of every character of libcangjie's database.

The rows of characters.tsv first, as gen_characters.py builds them and in its order, then every
other character of the database (libcangjie2-data) in code-point order, each with libcangjie's
Cangjie 3 and Cangjie 5 codes and flags and Unihan's strokes, readings, definition and grade
(unicode-data); every row also with libcangjie's flags, its Unicode block and libcangjie's
short code. See data/README.md for the columns and the choices made.

    gen_all_characters.py --output data/allcharacters.tsv --readme data/README.md
    gen_all_characters.py --output data/allcharacters.tsv --readme data/README.md --check
"""

import argparse
import bisect
import sys
from collections import Counter

import gen_characters
from cangjie_sources import (FLAGS, SHORTCODE_VERSION, SourceError, add_source_arguments,
                             read_blocks, read_codes, read_flags, read_unihan, readme_output,
                             write_or_check)

COLUMNS = gen_characters.COLUMNS + ("flags", "block", "shortcode")
LIST_SEPARATOR = gen_characters.LIST_SEPARATOR
# A sanity bound: the largest count Unihan gives a character of the database is 64.
MAX_STROKES = 99
FLAG_NAMES = tuple(name for name, _ in FLAGS)

README_BEGIN = "<!-- all characters: begin (written by tools/gen_all_characters.py) -->"
README_END = "<!-- all characters: end -->"

# Column places, counted from 0.
CHAR, CODEPOINT, BIG5, HKSCS, CJ3, CJ5, STROKES, JYUTPING, MANDARIN, DEFINITION, GRADE, \
    FLAGS_COLUMN, BLOCK, SHORTCODE = range(len(COLUMNS))


class Sources:
    """Everything the file is built from, each source read once."""

    def __init__(self, db_path, unihan_dir):
        self.db_path = db_path
        self.unihan = read_unihan(unihan_dir, gen_characters.UNIHAN_FIELDS)
        self.cj3 = read_codes(db_path, 3)
        self.cj5 = read_codes(db_path, 5)
        self.shortcodes = read_codes(db_path, SHORTCODE_VERSION)
        self.flags = read_flags(db_path)
        self.blocks = read_blocks(unihan_dir)
        self.block_starts = [b[0] for b in self.blocks]

    def block(self, cp):
        """(short name, name) of the block holding cp."""
        i = bisect.bisect_right(self.block_starts, cp) - 1
        if i >= 0 and self.blocks[i][0] <= cp <= self.blocks[i][1]:
            return self.blocks[i][2], self.blocks[i][3]
        return "NB", "No_Block"


def shortcode(sources, char):
    keys = sources.shortcodes.get(char, [])
    if len(keys) > 1:
        raise SourceError(f"{char} (U+{ord(char):04X}) has {len(keys)} short codes")
    for key in keys:
        if len(key) != 1 or not (" " <= key <= "~") or key.isalpha():
            raise SourceError(f"{char}: short code {key!r} is not one printable ASCII key other"
                              " than a letter")
    return "".join(f"U+{ord(k):04X}" for k in keys)


def extended(sources, row):
    """A row of characters.tsv, or one built here, with the columns that follow its eleven."""
    char = row[CHAR]
    return row + [LIST_SEPARATOR.join(sources.flags[char]), sources.block(ord(char))[0],
                  shortcode(sources, char)]


def check_known_flags(row, flags):
    # characters.tsv says which characters are Big5 and which HKSCS only; libcangjie must agree.
    char = row[CHAR]
    if row[BIG5]:
        wanted, refused = ("big5", "chinese"), ("hkscs",)
    else:
        wanted, refused = ("hkscs", "chinese"), ("big5",)
    if any(f not in flags for f in wanted) or any(f in flags for f in refused):
        raise SourceError(f"{char} ({row[CODEPOINT]}): libcangjie's flags {' '.join(flags)}"
                          f" disagree with characters.tsv (big5 {row[BIG5] or 'none'},"
                          f" hkscs {row[HKSCS]})")


def new_row(sources, char):
    cp = ord(char)
    unihan = sources.unihan
    value = unihan["kTotalStrokes"].get(cp)
    strokes = ""
    if value is not None:
        strokes = str(int(value.split()[-1]))
        if not 1 <= int(strokes) <= MAX_STROKES:
            raise SourceError(f"U+{cp:04X}: stroke count {value!r} outside 1 to {MAX_STROKES}")
    fields = [
        char,
        f"U+{cp:04X}",
        "",
        "0",
        LIST_SEPARATOR.join(gen_characters.code_list(char, sources.cj3.get(char, []), 3, "Z")),
        LIST_SEPARATOR.join(gen_characters.code_list(char, sources.cj5.get(char, []), 5, "Z")),
        strokes,
        gen_characters.unihan_list(cp, "kCantonese", unihan["kCantonese"].get(cp, "")),
        gen_characters.unihan_list(cp, "kMandarin", unihan["kMandarin"].get(cp, "")),
        unihan["kDefinition"].get(cp, ""),
        unihan["kGradeLevel"].get(cp, ""),
    ]
    return [gen_characters.check_field(char, name, v) for name, v in zip(COLUMNS, fields)]


def build_rows(sources):
    """(rows, known): every row, and how many come from characters.tsv."""
    known = gen_characters.rows_from(sources.unihan, sources.cj3, sources.cj5, sources.db_path)
    rows = []
    for row in known:
        if row[CHAR] not in sources.flags:
            raise SourceError(f"{row[CHAR]} ({row[CODEPOINT]}) is not in {sources.db_path}")
        check_known_flags(row, sources.flags[row[CHAR]])
        rows.append(extended(sources, row))
    listed = {row[CHAR] for row in known}
    for char in sorted(c for c in sources.flags if c not in listed):
        if not sources.flags[char]:
            raise SourceError(f"{char} (U+{ord(char):04X}) has no flag in {sources.db_path}")
        rows.append(extended(sources, new_row(sources, char)))

    if len({r[CODEPOINT] for r in rows}) != len(rows):
        raise SourceError("a character is listed twice")
    for r in rows:
        if r[GRADE] and r[GRADE] not in "123456":
            raise SourceError(f"{r[CHAR]}: kGradeLevel {r[GRADE]!r} is not 1 to 6")
        if not (r[CJ3] or r[CJ5] or r[SHORTCODE]):
            raise SourceError(f"{r[CHAR]} ({r[CODEPOINT]}) has no code in {sources.db_path}")
    return rows, len(known)


def has(flag, row):
    return flag in row[FLAGS_COLUMN].split(LIST_SEPARATOR)


def figures(rows, known):
    """The README's tables of counts."""
    beyond = rows[known:]
    out = [
        f"{len(rows)} characters: the {known} of characters.tsv, then {len(beyond)} more.",
        "",
        "| Flag | Characters | Of them beyond characters.tsv |",
        "|---|---|---|",
    ]
    for flag in FLAG_NAMES:
        out.append(f"| `{flag}` | {sum(has(flag, r) for r in rows)} |"
                   f" {sum(has(flag, r) for r in beyond)} |")
    chinese = [r for r in rows if has("chinese", r)]
    others = [r for r in rows if not has("chinese", r)]
    out += [
        "",
        "| Column | Chinese characters that have it | Other characters that have it |",
        "|---|---|---|",
    ]
    for name, place in (("cangjie3", CJ3), ("cangjie5", CJ5), ("strokes", STROKES),
                        ("jyutping", JYUTPING), ("mandarin", MANDARIN),
                        ("definition", DEFINITION), ("grade", GRADE), ("shortcode", SHORTCODE)):
        out.append(f"| `{name}` | {sum(bool(r[place]) for r in chinese)} of {len(chinese)} |"
                   f" {sum(bool(r[place]) for r in others)} of {len(others)} |")
    several3 = sum(LIST_SEPARATOR in r[CJ3] for r in rows)
    several5 = sum(LIST_SEPARATOR in r[CJ5] for r in rows)
    neither = sum(not r[CJ3] and not r[CJ5] for r in rows)
    out += [
        "",
        f"{several3} characters have several Cangjie 3 codes and {several5} several Cangjie 5"
        f" codes; {neither} have neither, only a short code.",
    ]
    return out


def block_table(sources, rows):
    count = Counter(sources.block(int(r[CODEPOINT][2:], 16)) for r in rows)
    spans = {(b[2], b[3]): (b[0], b[1]) for b in sources.blocks}
    out = ["| Block | Short name | Code points | Characters |", "|---|---|---|---|"]
    for (short, name), n in sorted(count.items(), key=lambda kv: spans.get(kv[0], (0, 0))):
        first, last = spans.get((short, name), (0, 0))
        out.append(f"| {name} | `{short}` | U+{first:04X}–U+{last:04X} | {n} |")
    return out


def disagreements(sources, rows, known):
    out = []
    table = {r[CHAR] for r in rows[:known] if r[BIG5]}
    big5_only_flag = [r for r in rows if has("big5", r) and r[CHAR] not in table]
    out += [
        f"{len(big5_only_flag)} characters carry libcangjie's `big5` flag but are not in the"
        " table: the compatibility twins that the table lists once, characters whose Unihan"
        " `kBigFive` lies outside the table's two ranges (in Big5's symbol rows), and"
        " characters that Unihan gives no Big5 code:",
        "",
        "| Character | Unihan kBigFive | libcangjie (Cangjie 3) |",
        "|---|---|---|",
    ]
    for r in big5_only_flag:
        big5 = sources.unihan["kBigFive"].get(int(r[CODEPOINT][2:], 16), "(none)")
        out.append(f"| {r[CHAR]} {r[CODEPOINT]} | {big5} | {r[CJ3] or '(none)'} |")

    unknown = {}
    for r in rows:
        if has("chinese", r) and not r[STROKES]:
            unknown.setdefault(sources.block(int(r[CODEPOINT][2:], 16))[1], []).append(r)
    out += [
        "",
        f"{sum(len(v) for v in unknown.values())} characters carry the `chinese` flag but are"
        " not in Unihan (no stroke count, reading or definition): "
        + ", ".join(f"{len(v)} in the block {name} ({v[0][CODEPOINT]} to {v[-1][CODEPOINT]})"
                    for name, v in unknown.items()) + ".",
    ]

    ascii_rows = [r for r in rows if ord(r[CHAR]) < 0x80]
    out += [
        "",
        f"Characters in ASCII: {len(ascii_rows)}: "
        + ", ".join(f"`{r[CHAR]}` {r[CODEPOINT]} ({r[FLAGS_COLUMN]}; Cangjie 3"
                    f" {r[CJ3] or 'none'}, Cangjie 5 {r[CJ5] or 'none'})" for r in ascii_rows)
        + ".",
    ]

    agree3 = agree5 = 0
    neither = []
    for r in rows[known:]:
        unihan_code = sources.unihan["kCangjie"].get(int(r[CODEPOINT][2:], 16))
        if unihan_code is None:
            continue
        if unihan_code in r[CJ3].split(LIST_SEPARATOR):
            agree3 += 1
        elif unihan_code in r[CJ5].split(LIST_SEPARATOR):
            agree5 += 1
        else:
            neither.append((r, unihan_code))
    out += [
        "",
        f"Beyond characters.tsv, Unihan gives a `kCangjie` to {agree3 + agree5 + len(neither)}"
        f" characters: for {agree3} it is one of libcangjie's Cangjie 3 codes, for {agree5} one"
        f" of its Cangjie 5 codes only, and for {len(neither)} neither. The file takes"
        " libcangjie's codes for all of them. Those last, in file order:",
        "",
        "| Character | libcangjie (Cangjie 3) | libcangjie (Cangjie 5) | Unihan kCangjie |",
        "|---|---|---|---|",
    ]
    for r, unihan_code in neither:
        out.append(f"| {r[CHAR]} {r[CODEPOINT]} | {r[CJ3] or '(none)'} | {r[CJ5] or '(none)'} |"
                   f" {unihan_code} |")
    return out


def readme_section(sources, rows, known):
    out = [README_BEGIN, ""]
    out += figures(rows, known)
    out += ["", "By Unicode block:", ""]
    out += block_table(sources, rows)
    out += ["", "Disagreements between the sources:", ""]
    out += disagreements(sources, rows, known)
    out += ["", README_END]
    return "\n".join(out)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    add_source_arguments(parser)
    parser.add_argument("--output", help="the file to write (or check)")
    parser.add_argument("--readme", help="the README whose figures to rewrite")
    args = parser.parse_args(argv)
    if not args.output and not args.readme:
        parser.error("give --output, --readme or both")
    try:
        sources = Sources(args.cangjie_db, args.unihan)
        rows, known = build_rows(sources)
        outputs = []
        if args.output:
            outputs.append((args.output, gen_characters.file_bytes(rows, COLUMNS)))
        if args.readme:
            outputs.append(readme_output(args.readme, readme_section(sources, rows, known),
                                         README_BEGIN, README_END))
    except SourceError as e:
        print(f"gen_all_characters: {e}", file=sys.stderr)
        return 2
    return write_or_check("gen_all_characters", outputs, args.check, sys.stderr)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
