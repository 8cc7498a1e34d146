# SPDX-License-Identifier: MIT
"""Reads the two Debian data packages that Pelvoro's data files are built from, and writes the
files so that nothing half-done is left.

- libcangjie2-data: /usr/share/libcangjie/cangjie.db, an SQLite database (tables chars, codes).
- unicode-data: /usr/share/unicode/Unihan_*.txt.bz2, the Unihan database.

Used by gen_cj3_table.py and gen_characters.py.
"""

import bz2
import os
import sqlite3
import tempfile

DEFAULT_DB = "/usr/share/libcangjie/cangjie.db"
DEFAULT_UNIHAN = "/usr/share/unicode"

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


def _connect(db_path):
    if not os.path.exists(db_path):
        raise SourceError(f"{db_path} not found (Debian package libcangjie2-data)")
    return sqlite3.connect(f"file:{db_path}?mode=ro", uri=True)


def read_codes(db_path, version):
    """{character: [code, ...]} of one Cangjie version, lower case, in the database's order."""
    con = _connect(db_path)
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


def read_hkscs_only(db_path):
    """The characters that the database marks as HKSCS and not Big5, in code-point order."""
    con = _connect(db_path)
    try:
        chars = [c for (c,) in con.execute("SELECT chchar FROM chars WHERE hkscs = 1 AND big5 = 0")]
    finally:
        con.close()
    for c in chars:
        if len(c) != 1:
            raise SourceError(f"{db_path}: HKSCS entry {c!r} is not one character")
    return sorted(chars)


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
