# SPDX-License-Identifier: MIT
"""Reads the two Debian data packages that Pelvoro's data files are built from, and writes the
files so that nothing half-done is left.

- libcangjie2-data: /usr/share/libcangjie/cangjie.db, an SQLite database (tables chars, codes).
- unicode-data: /usr/share/unicode/Unihan_*.txt.bz2, the Unihan database, and Blocks.txt and
  PropertyValueAliases.txt of the Unicode Character Database.

Used by gen_cj3_table.py, gen_characters.py, gen_all_characters.py and gen_peer_answers.py.
"""

import bz2
import os
import sqlite3
import tempfile

DEFAULT_DB = "/usr/share/libcangjie/cangjie.db"
DEFAULT_UNIHAN = "/usr/share/unicode"

# libcangjie's character flags: the names its command-line tool filters by, in the order it
# lists them, and the column of table chars that holds each.
FLAGS = (
    ("big5", "big5"),
    ("hkscs", "hkscs"),
    ("punctuation", "punct"),
    ("chinese", "zh"),
    ("zhuyin", "zhuyin"),
    ("kanji", "kanji"),
    ("katakana", "katakana"),
    ("hiragana", "hiragana"),
    ("symbols", "symbol"),
)
# The version of the codes table that holds libcangjie's short codes: one key that is not a
# letter (a punctuation key, a digit, the space bar) for a punctuation mark or symbol.
SHORTCODE_VERSION = 0

# The Unihan file that holds each field read here.
UNIHAN_FILES = {
    "kBigFive": "Unihan_OtherMappings.txt.bz2",
    "kTotalStrokes": "Unihan_IRGSources.txt.bz2",
    "kCangjie": "Unihan_DictionaryLikeData.txt.bz2",
    "kGradeLevel": "Unihan_DictionaryLikeData.txt.bz2",
    "kCantonese": "Unihan_Readings.txt.bz2",
    "kMandarin": "Unihan_Readings.txt.bz2",
    "kDefinition": "Unihan_Readings.txt.bz2",
}


class SourceError(Exception):
    pass


def read_unihan(unihan_dir, fields):
    """{field: {code point: value}} for the given fields, each file read once."""
    by_file = {}
    for field in fields:
        by_file.setdefault(UNIHAN_FILES[field], []).append(field)
    values = {field: {} for field in fields}
    for name, wanted in by_file.items():
        path = os.path.join(unihan_dir, name)
        if not os.path.exists(path):
            raise SourceError(f"{path} not found (Debian package unicode-data)")
        with bz2.open(path, "rt", encoding="utf-8") as f:
            for line in f:
                if line.startswith("#") or not line.strip():
                    continue
                cp, field, value = line.rstrip("\n").split("\t")
                if field in values and field in wanted:
                    values[field][int(cp[2:], 16)] = value
        for field in wanted:
            if not values[field]:
                raise SourceError(f"{path} has no {field} field")
    return values


def connect(db_path):
    if not os.path.exists(db_path):
        raise SourceError(f"{db_path} not found (Debian package libcangjie2-data)")
    return sqlite3.connect(f"file:{db_path}?mode=ro", uri=True)


def read_codes(db_path, version):
    """{character: [code, ...]} of one Cangjie version, lower case, in the database's order."""
    con = connect(db_path)
    try:
        rows = con.execute(
            "SELECT chars.chchar, codes.code FROM codes JOIN chars USING (char_index)"
            " WHERE codes.version = ? ORDER BY codes.rowid",
            (version,),
        )
        codes = {}
        for char, code in rows:
            codes.setdefault(char, []).append(code)
    finally:
        con.close()
    if not codes:
        raise SourceError(f"{db_path} has no Cangjie {version} codes")
    return codes


def read_flags(db_path):
    """{character: (flag name, ...)} of every character of the database, in its row order, each
    with the names of FLAGS that it has, in FLAGS's order."""
    con = connect(db_path)
    try:
        columns = ", ".join(column for _, column in FLAGS)
        rows = con.execute(f"SELECT chchar, {columns} FROM chars ORDER BY char_index").fetchall()
    finally:
        con.close()
    flags = {}
    for char, *values in rows:
        if len(char) != 1:
            raise SourceError(f"{db_path}: entry {char!r} is not one character")
        for (name, _), value in zip(FLAGS, values):
            if value not in (0, 1):
                raise SourceError(f"{db_path}: {char} has {name} = {value!r}, not 0 or 1")
        flags[char] = tuple(name for (name, _), value in zip(FLAGS, values) if value)
    if not flags:
        raise SourceError(f"{db_path} has no characters")
    return flags


def _loose(name):
    # Unicode's loose matching of property values: case, blanks, hyphens and underscores ignored.
    return "".join(c for c in name.lower() if c not in " -_")


def read_blocks(unicode_dir):
    """[(first, last, short name, name)] of every block of Blocks.txt, in code-point order, with
    the short name PropertyValueAliases.txt gives it."""
    aliases = {}
    path = os.path.join(unicode_dir, "PropertyValueAliases.txt")
    try:
        with open(path, encoding="utf-8") as f:
            for line in f:
                fields = [x.strip() for x in line.split("#")[0].split(";")]
                if len(fields) >= 3 and fields[0] == "blk":
                    aliases[_loose(fields[2])] = fields[1]
    except OSError as e:
        raise SourceError(f"{e} (Debian package unicode-data)") from None
    blocks = []
    path = os.path.join(unicode_dir, "Blocks.txt")
    try:
        with open(path, encoding="utf-8") as f:
            for line in f:
                line = line.split("#")[0].strip()
                if not line:
                    continue
                span, name = (x.strip() for x in line.split(";"))
                first, last = (int(x, 16) for x in span.split(".."))
                if _loose(name) not in aliases:
                    raise SourceError(f"{path}: block {name!r} has no short name")
                blocks.append((first, last, aliases[_loose(name)], name))
    except OSError as e:
        raise SourceError(f"{e} (Debian package unicode-data)") from None
    if not blocks:
        raise SourceError(f"{path} lists no blocks")
    return sorted(blocks)


def read_hkscs_only(db_path):
    """The characters that the database marks as HKSCS and not Big5, in code-point order."""
    con = connect(db_path)
    try:
        chars = [c for (c,) in con.execute("SELECT chchar FROM chars WHERE hkscs = 1 AND big5 = 0")]
    finally:
        con.close()
    for c in chars:
        if len(c) != 1:
            raise SourceError(f"{db_path}: HKSCS entry {c!r} is not one character")
    return sorted(chars)


def add_source_arguments(parser, unihan=True):
    """The options every generator takes: where the two packages' files are, and --check."""
    parser.add_argument("--cangjie-db", default=DEFAULT_DB, help="libcangjie's cangjie.db")
    if unihan:
        parser.add_argument("--unihan", default=DEFAULT_UNIHAN,
                            help="unicode-data's folder (Unihan_*.txt.bz2, Blocks.txt, ...)")
    parser.add_argument("--check", action="store_true",
                        help="write nothing; fail when a file differs from what would be written")


def readme_output(path, section, begin_line, end_line):
    """(path, bytes) of the README at path with its part from begin_line to end_line replaced
    by section, which holds both lines."""
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except OSError as e:
        raise SourceError(str(e)) from None
    begin = text.find(begin_line)
    end = text.find(end_line)
    if begin < 0 or end < begin:
        raise SourceError(f"{path} lacks the lines {begin_line!r} and {end_line!r}")
    return path, (text[:begin] + section + text[end + len(end_line):]).encode("utf-8")


def first_different_line(a, b):
    for n, (x, y) in enumerate(zip(a.split(b"\n"), b.split(b"\n")), start=1):
        if x != y:
            return n
    return min(a.count(b"\n"), b.count(b"\n")) + 1


def write_or_check(prog, outputs, check, log):
    """Writes each (path, bytes) through a temporary file renamed into place, or with check
    compares instead. Returns the exit status: 0, 1 when a checked file differs, 2 on an
    error."""
    status = 0
    for path, data in outputs:
        if check:
            try:
                with open(path, "rb") as f:
                    current = f.read()
            except OSError as e:
                print(f"{prog}: {e}", file=log)
                return 2
            if current != data:
                line = first_different_line(current, data)
                print(f"{prog}: {path} differs from the sources, first at line {line};"
                      " regenerate it", file=log)
                status = 1
            continue
        folder = os.path.dirname(os.path.abspath(path))
        try:
            fd, temp = tempfile.mkstemp(dir=folder, prefix=".tmp-", suffix="-" + os.path.basename(path))
            try:
                with os.fdopen(fd, "wb") as f:
                    f.write(data)
                umask = os.umask(0)
                os.umask(umask)
                os.chmod(temp, 0o666 & ~umask)
                os.replace(temp, path)
            except BaseException:
                os.unlink(temp)
                raise
        except OSError as e:
            print(f"{prog}: {e}", file=log)
            return 2
    return status
