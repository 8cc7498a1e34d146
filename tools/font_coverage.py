#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Counts how many characters of allcharacters.tsv each installed Debian font package has a
glyph for, by group of the file (the Unicode blocks of its Chinese characters, punctuation and
symbols, zhuyin and kana), and prints a Markdown table. A package's faces count together, as
fontconfig falls back from one to the next.

    font_coverage.py data/allcharacters.tsv fonts-arphic-uming fonts-hanazono ...

Reads each face's character set with fc-query (fontconfig) and each package's files and size
with dpkg.
"""

import subprocess
import sys

FONT_SUFFIXES = (".ttf", ".otf", ".ttc", ".otc")


def groups_of(path):
    """{group: set of code points}, from the file's flags and block columns."""
    groups = {}
    with open(path, encoding="utf-8") as f:
        next(f)
        for line in f:
            column = line.rstrip("\n").split("\t")
            flags = column[11].split(" ")
            if "chinese" in flags:
                group = column[12]
            elif "punctuation" in flags or "symbols" in flags:
                group = "punctuation and symbols"
            else:
                group = "zhuyin and kana"
            cp = int(column[1][2:], 16)
            groups.setdefault(group, set()).add(cp)
            groups.setdefault("all", set()).add(cp)
    return groups


def charset(font):
    out = subprocess.run(["fc-query", "--format", "%{charset}\n", font], capture_output=True,
                         text=True, check=True).stdout
    points = set()
    for face in out.splitlines():
        for span in face.split():
            first, _, last = span.partition("-")
            points.update(range(int(first, 16), int(last or first, 16) + 1))
    return points


def package_fonts(package):
    files = subprocess.run(["dpkg", "-L", package], capture_output=True, text=True,
                           check=True).stdout.split()
    return [f for f in files if f.endswith(FONT_SUFFIXES)]


def installed_size(package):
    # dpkg's Installed-Size is in KiB.
    out = subprocess.run(["dpkg-query", "-W", "-f", "${Installed-Size}", package],
                         capture_output=True, text=True, check=True).stdout
    return int(out) / 1024


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    groups = groups_of(argv[0])
    order = ["all"] + sorted((g for g in groups if g != "all"), key=lambda g: -len(groups[g]))
    print("| Package | MiB installed | " + " | ".join(f"{g} ({len(groups[g])})" for g in order)
          + " |")
    print("|---|---|" + "---|" * len(order))
    for package in argv[1:]:
        covered = set()
        for font in package_fonts(package):
            covered |= charset(font)
        cells = [str(len(groups[g] & covered)) for g in order]
        print(f"| {package} | {installed_size(package):.0f} | " + " | ".join(cells) + " |")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
