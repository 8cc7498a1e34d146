#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the answers that libcangjie itself gives for every code of its database.

For each filter of FILTERS and each Cangjie version, every code that a character passing the
filter has, with the characters libcangjie lists for that exact code, in its order; then every
short code with its characters. The queries are libcangjie's own (its library runs the same
SQL on the same database), so the lists are what `libcangjie_cli -f FILTER -C VERSION code`
and `libcangjie_cli -m shortcode KEY` print. The tests hold Pelvoro's answers to them.

    gen_peer_answers.py --output BUILD/peeranswers.tsv

Columns, tab-separated, after a header line naming them:
  mode        code or shortcode
  filter      libcangjie's filter names joined by commas, as its -f option takes them; empty
              for a short code, whose query applies no filter
  version     3 or 5; empty for a short code
  code        the code in upper case; for a short code, its key as U+ and four hex digits
  characters  the characters libcangjie lists, in its order, separated by one blank
"""

import argparse
import sqlite3
import sys

from cangjie_sources import (FLAGS, SHORTCODE_VERSION, SourceError, add_source_arguments,
                             connect, write_or_check)

COLUMNS = ("mode", "filter", "version", "code", "characters")
# Each flag alone, libcangjie_cli's default (big5,hkscs), and the punctuation with the symbols.
FILTERS = tuple((name,) for name, _ in FLAGS) + (("big5", "hkscs"), ("punctuation", "symbols"))
VERSIONS = (3, 5)
FLAG_COLUMN = dict(FLAGS)

# libcangjie's query, which has no ORDER BY: SQLite returns its rows in the order of the
# codes table's index on (version, code), which is row order, and libcangjie prepends each to
# its list, so that its answer is in descending row order.
ANSWER_QUERY = ("SELECT chchar FROM chars INNER JOIN codes ON"
                " chars.char_index = codes.char_index WHERE version = ? {filter}"
                "AND code = ? ORDER BY codes.rowid DESC")


def filter_clause(names):
    return "AND ( " + "OR ".join(f"{FLAG_COLUMN[n]} = 1 " for n in names) + ") "


def answer(con, version, names, code):
    clause = filter_clause(names) if names else ""
    rows = con.execute(ANSWER_QUERY.format(filter=clause), (version, code))
    return [char for (char,) in rows]


def codes_of(con, version, names):
    clause = filter_clause(names) if names else ""
    rows = con.execute("SELECT DISTINCT code FROM chars INNER JOIN codes ON"
                       " chars.char_index = codes.char_index WHERE version = ? "
                       + clause + "ORDER BY code", (version,))
    return [code for (code,) in rows]


def build_lines(db_path):
    con = connect(db_path)
    try:
        lines = ["\t".join(COLUMNS)]
        for names in FILTERS:
            for version in VERSIONS:
                codes = codes_of(con, version, names)
                if not codes:
                    raise SourceError(f"{db_path}: no Cangjie {version} code for"
                                      f" {','.join(names)}")
                for code in codes:
                    chars = answer(con, version, names, code)
                    lines.append("\t".join(("code", ",".join(names), str(version), code.upper(),
                                            " ".join(chars))))
        keys = codes_of(con, SHORTCODE_VERSION, ())
        for key in keys:
            chars = answer(con, SHORTCODE_VERSION, (), key)
            lines.append("\t".join(("shortcode", "", "", f"U+{ord(key):04X}", " ".join(chars))))
    except sqlite3.Error as e:
        raise SourceError(f"{db_path}: {e}") from None
    finally:
        con.close()
    for line in lines:
        if "\n" in line or "\r" in line or line.count("\t") != len(COLUMNS) - 1:
            raise SourceError(f"{db_path}: an answer holds a tab or a line end: {line!r}")
    return lines


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    add_source_arguments(parser, unihan=False)
    parser.add_argument("--output", required=True, help="the file to write (or check)")
    args = parser.parse_args(argv)
    try:
        lines = build_lines(args.cangjie_db)
    except SourceError as e:
        print(f"gen_peer_answers: {e}", file=sys.stderr)
        return 2
    data = ("\n".join(lines) + "\n").encode("utf-8")
    return write_or_check("gen_peer_answers", [(args.output, data)], args.check, sys.stderr)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
