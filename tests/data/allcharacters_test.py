#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The shipped allcharacters.tsv against characters.tsv and against its documented format.

    allcharacters_test.py --all data/allcharacters.tsv --details data/characters.tsv [TEST...]
"""

import re
import unittest

import filetest

FLAGS = ("big5", "hkscs", "punctuation", "chinese", "zhuyin", "kanji", "katakana", "hiragana",
         "symbols")
HEADER = ("character", "codepoint", "big5", "hkscs", "cangjie3", "cangjie5", "strokes",
          "jyutping", "mandarin", "definition", "grade", "flags", "block", "shortcode")
DETAILS_COLUMNS = 11

ARGS = None


def read_lines(path):
    with open(path, "rb") as f:
        data = f.read()
    return data.decode("utf-8").split("\n")


class Files:
    cache = None

    @classmethod
    def get(cls):
        if cls.cache is None:
            everything = read_lines(ARGS.all)
            details = read_lines(ARGS.details)
            cls.cache = (everything, details, [line.split("\t") for line in everything[1:-1]])
        return cls.cache


def code_list(letters):
    return rf"(?:[{letters}]{{1,5}}(?: [{letters}]{{1,5}})*)?"


def blank_list(item):
    return rf"(?:{item}(?: {item})*)?"


# Each column's values, as data/README.md states them, on a whole value.
COLUMN_RULES = [
    ("codepoint", r"U\+(?:[1-9A-F][0-9A-F]{4,5}|[0-9A-F]{4})"),
    ("big5", r"(?:[A-F][0-9A-F]{3})?"),
    ("hkscs", r"[01]"),
    ("cangjie3", code_list("A-Z")),
    ("cangjie5", code_list("A-Z")),
    ("strokes", r"(?:[1-9][0-9]?)?"),
    ("jyutping", blank_list(r"[a-z]+[1-6]")),
    ("mandarin", blank_list(r"\S+")),
    ("definition", r"(?:[^\t\r\n ](?:[^\t\r\n]*[^\t\r\n ])?)?"),
    ("grade", r"[1-6]?"),
    ("flags", "(?:" + "|".join(FLAGS) + ")(?: (?:" + "|".join(FLAGS) + "))*"),
    ("block", r"[A-Za-z][A-Za-z0-9_]*"),
    ("shortcode", r"(?:U\+00[2-7][0-9A-F])?"),
]


class AllCharactersKeepTheDetailsFile(unittest.TestCase):
    """Every character of characters.tsv comes first, in its order, with the same details."""

    def test_header_extends_the_details_header(self):
        everything, details, _ = Files.get()
        self.assertEqual(everything[0].split("\t"), list(HEADER))
        self.assertEqual(everything[0].split("\t")[:DETAILS_COLUMNS], details[0].split("\t"))

    def test_details_rows_come_first_with_their_columns_unchanged(self):
        everything, details, _ = Files.get()
        self.assertGreater(len(details), 2)
        for n, (mine, theirs) in enumerate(zip(everything[1:], details[1:-1]), start=2):
            if "\t".join(mine.split("\t")[:DETAILS_COLUMNS]) != theirs:
                self.fail(f"line {n}: {mine!r} does not begin with characters.tsv's {theirs!r}")

    def test_flags_agree_with_the_details_file(self):
        everything, details, rows = Files.get()
        known = len(details) - 2
        cases = [
            ("a Big5 character has the big5 and chinese flags and not hkscs",
             lambda r: r[2] != "", {"big5", "chinese"}, {"hkscs"}),
            ("an HKSCS-only character has the hkscs and chinese flags and not big5",
             lambda r: r[3] == "1", {"hkscs", "chinese"}, {"big5"}),
        ]
        for name, applies, wanted, refused in cases:
            with self.subTest(name):
                checked = 0
                for r in rows[:known]:
                    if applies(r):
                        checked += 1
                        flags = set(r[11].split(" "))
                        self.assertTrue(wanted <= flags and not refused & flags, f"{r[0]}: {r[11]}")
                self.assertGreater(checked, 0)
        with self.subTest("no character beyond characters.tsv is HKSCS"):
            beyond = [r[0] for r in rows[known:] if "hkscs" in r[11].split(" ") or r[3] != "0"]
            self.assertEqual(beyond, [])


class AllCharactersFollowTheirFormat(unittest.TestCase):
    """Every line as data/README.md states its columns."""

    def test_the_file_is_lf_ended_lines_of_fourteen_columns(self):
        everything, _, rows = Files.get()
        self.assertEqual(everything[-1], "", "the last line ends with LF")
        self.assertFalse(any("\r" in line for line in everything))
        bad = [r[0] for r in rows if len(r) != len(HEADER)]
        self.assertEqual(bad, [])

    def test_each_column(self):
        _, _, rows = Files.get()
        for place, (name, rule) in enumerate(COLUMN_RULES, start=1):
            with self.subTest(name):
                pattern = re.compile(rule)
                bad = [(r[0], r[place]) for r in rows if not pattern.fullmatch(r[place])]
                self.assertEqual(bad[:10], [])

    def test_each_character_once_and_its_code_point_its_own(self):
        _, _, rows = Files.get()
        wrong = [r[0] for r in rows if len(r[0]) != 1 or f"U+{ord(r[0]):04X}" != r[1]]
        self.assertEqual(wrong, [])
        self.assertEqual(len({r[0] for r in rows}), len(rows))

    def test_lists_and_flags_hold_no_item_twice_and_flags_keep_their_order(self):
        _, _, rows = Files.get()
        for place, name in ((4, "cangjie3"), (5, "cangjie5"), (11, "flags")):
            with self.subTest(name):
                bad = [r[0] for r in rows if r[place] and len(set(r[place].split(" ")))
                       != len(r[place].split(" "))]
                self.assertEqual(bad, [])
        out_of_order = [r[0] for r in rows
                        if [FLAGS.index(f) for f in r[11].split(" ")]
                        != sorted(FLAGS.index(f) for f in r[11].split(" "))]
        self.assertEqual(out_of_order, [])

    def test_every_character_can_be_typed(self):
        _, _, rows = Files.get()
        untyped = [r[0] for r in rows if not (r[4] or r[5] or r[13])]
        self.assertEqual(untyped, [])

    def test_characters_beyond_the_details_file_come_in_code_point_order(self):
        _, details, rows = Files.get()
        beyond = [ord(r[0]) for r in rows[len(details) - 2:]]
        self.assertGreater(len(beyond), 0)
        self.assertEqual(beyond, sorted(beyond))

    def test_z_begins_only_codes_of_characters_that_are_not_chinese(self):
        _, _, rows = Files.get()
        bad = [r[0] for r in rows if "chinese" in r[11].split(" ")
               and any(c.startswith("Z") for c in (r[4] + " " + r[5]).split())]
        self.assertEqual(bad, [])


if __name__ == "__main__":
    ARGS, tests = filetest.parse("--all", "--details")
    filetest.run(tests)
