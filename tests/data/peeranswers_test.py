#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""libcangjie's own answers, written at build time by tools/gen_peer_answers.py, against the
shipped allcharacters.tsv and against libcangjie's command-line tool.

    peeranswers_test.py --answers BUILD/peeranswers.tsv --all data/allcharacters.tsv [TEST...]
"""

import re
import shutil
import subprocess
import unittest

import filetest

HEADER = "mode\tfilter\tversion\tcode\tcharacters"
# allcharacters.tsv's columns, counted from 0.
CHAR, CJ3, CJ5, FLAGS, SHORTCODE = 0, 4, 5, 11, 13
# Filters small enough for the command-line tool to answer every one of their codes; of the
# others, every SAMPLE_STEP-th row is asked.
SMALL_FILTERS = {"punctuation", "symbols", "zhuyin", "katakana", "hiragana",
                 "punctuation,symbols"}
SAMPLE_STEP = 199

ARGS = None


class Files:
    cache = None

    @classmethod
    def get(cls):
        if cls.cache is None:
            with open(ARGS.answers, encoding="utf-8") as f:
                answers = f.read().split("\n")
            with open(ARGS.all, encoding="utf-8") as f:
                rows = [line.split("\t") for line in f.read().split("\n")[1:-1]]
            cls.cache = (answers, [line.split("\t") for line in answers[1:-1]], rows)
        return cls.cache


def pairs_of_answers(answers, mode, filter_name, version):
    out = set()
    for a in answers:
        if a[0] == mode and a[1] == filter_name and a[2] == version:
            out.update((a[3], c) for c in a[4].split(" "))
    return out


def pairs_of_data(rows, names, place):
    out = set()
    for r in rows:
        if any(f in names for f in r[FLAGS].split(" ")):
            out.update((code, r[CHAR]) for code in r[place].split(" ") if code)
    return out


class PeerAnswersMatchTheData(unittest.TestCase):
    """The answers list, for each filter and version, exactly the codes and characters that
    allcharacters.tsv gives the characters of those flags."""

    def test_the_answers_file_is_written_with_its_header(self):
        answers, lines, _ = Files.get()
        self.assertEqual(answers[0], HEADER)
        self.assertEqual(answers[-1], "", "the last line ends with LF")
        self.assertGreater(len(lines), 1000)
        self.assertEqual([a for a in lines if len(a) != 5 or not a[4]], [])

    def test_each_filter_and_version(self):
        _, answers, rows = Files.get()
        filters = sorted({(a[1], a[2]) for a in answers if a[0] == "code"})
        self.assertEqual(len(filters), 22)
        for filter_name, version in filters:
            with self.subTest(f"{filter_name} Cangjie {version}"):
                mine = pairs_of_answers(answers, "code", filter_name, version)
                data = pairs_of_data(rows, filter_name.split(","), CJ3 if version == "3" else CJ5)
                self.assertGreater(len(data), 0)
                self.assertEqual(len(mine), len(data))
                self.assertEqual(mine, data)
                codes = [a[3] for a in answers if a[:3] == ["code", filter_name, version]]
                self.assertEqual(len(codes), len(set(codes)), "each code answered once")

    def test_short_codes(self):
        _, answers, rows = Files.get()
        mine = pairs_of_answers(answers, "shortcode", "", "")
        data = {(r[SHORTCODE], r[CHAR]) for r in rows if r[SHORTCODE]}
        self.assertGreater(len(data), 0)
        self.assertEqual(mine, data)

    def test_no_character_is_listed_twice_for_one_code(self):
        _, answers, _ = Files.get()
        twice = [a[:4] for a in answers if len(set(a[4].split(" "))) != len(a[4].split(" "))]
        self.assertEqual(twice, [])


def cli_answer(row):
    mode, filter_name, version, code, _ = row
    if mode == "shortcode":
        args = ["-m", "shortcode", chr(int(code[2:], 16))]
    else:
        args = ["-f", filter_name, "-C", version, code.lower()]
    run = subprocess.run(["libcangjie_cli"] + args, capture_output=True, text=True, timeout=60,
                         stdin=subprocess.DEVNULL)
    return re.findall(r"^Char: (.*), code: '", run.stdout, re.M), run.returncode


class PeerAnswersAreLibcangjieCli(unittest.TestCase):
    """The answers are what libcangjie's own tool prints, characters in its order."""

    def test_answers_in_the_tools_order(self):
        self.assertIsNotNone(shutil.which("libcangjie_cli"),
                             "libcangjie_cli not found (Debian package libcangjie2-dev-tools,"
                             " which scripts/install-deps.sh installs)")
        _, answers, _ = Files.get()
        asked = 0
        for n, row in enumerate(answers):
            if row[0] == "code" and row[1] not in SMALL_FILTERS and n % SAMPLE_STEP:
                continue
            with self.subTest(" ".join(row[:4])):
                chars, status = cli_answer(row)
                self.assertEqual(status, 0)
                self.assertEqual(" ".join(chars), row[4])
            asked += 1
        self.assertGreater(asked, 1000)


if __name__ == "__main__":
    ARGS, tests = filetest.parse("--answers", "--all")
    filetest.run(tests)
