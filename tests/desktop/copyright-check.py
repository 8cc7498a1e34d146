# SPDX-License-Identifier: MIT
"""Checks an installed Debian copyright file: machine-readable (DEP-5), every
Files paragraph with a copyright and a licence whose text is in the file, the
program, the artwork and the table named, and the licence texts and notices
word for word those of LICENSE and data/README.md.

usage: copyright-check.py COPYRIGHT LICENSE DATA-README
"""
import re
import sys

DEP5 = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"


def paragraphs(text):
    """Each paragraph as a dict of field name to value; continuation lines are
    joined with newlines, their leading space removed."""
    out = []
    for block in re.split(r"\n\s*\n", text.strip("\n")):
        fields, key = {}, None
        for line in block.split("\n"):
            if line[:1] in (" ", "\t"):
                if key is None:
                    raise ValueError(f"continuation line without a field: {line!r}")
                fields[key] += "\n" + line[1:]
            else:
                key, sep, value = line.partition(":")
                if not sep:
                    raise ValueError(f"line is not a field: {line!r}")
                fields[key] = value.strip()
        out.append(fields)
    return out


def words(text):
    """The words alone: DEP-5 marks empty lines with '.', and wraps freely."""
    return " ".join(w for w in text.split() if w != ".")


def main(copyright_path, license_path, readme_path):
    text = open(copyright_path, encoding="utf-8").read()
    errors = []
    try:
        paras = paragraphs(text)
    except ValueError as e:
        print(f"copyright: {e}")
        return 1
    if paras[0].get("Format") != DEP5:
        errors.append("the first paragraph has no DEP-5 Format field")

    texts = {}
    for p in paras[1:]:
        if "License" in p and "Files" not in p:
            name, _, body = p["License"].partition("\n")
            texts[name.strip()] = body
    covered = {}
    for p in paras[1:]:
        if "Files" not in p:
            continue
        if not p.get("Copyright") or not p.get("License"):
            errors.append(f"Files: {p['Files']} lacks Copyright or License")
            continue
        name, _, body = p["License"].partition("\n")
        for part in re.split(r"\s+(?:and|or)\s+", name.strip()):
            if not body.strip() and not texts.get(part, "").strip():
                errors.append(f"licence {part} of Files: {p['Files']} has no text")
        for pattern in p["Files"].split():
            covered[pattern] = name.strip()
    for pattern in ("*", "res/*", "data/SupportFile_CJ3.txt", "data/characters.tsv",
                    "data/allcharacters.tsv"):
        if pattern not in covered:
            errors.append(f"no Files paragraph for {pattern}")

    mit = open(license_path, encoding="utf-8").read()
    terms = mit[mit.index("Permission is hereby granted"):]
    if words(terms) not in words(text):
        errors.append("the licence text of LICENSE is not in it")
    holder = next(l for l in mit.splitlines() if l.startswith("Copyright"))
    holder = holder.removeprefix("Copyright (c) ")
    if holder not in covered_copyright(paras, "*"):
        errors.append(f"Files: * does not name the holder of LICENSE, {holder}")

    readme = open(readme_path, encoding="utf-8").read()
    unicode_terms = readme[readme.index("UNICODE, INC. LICENSE AGREEMENT"):readme.index("## Sources")]
    if words(unicode_terms) not in words(text):
        errors.append("the Unicode licence of data/README.md is not in it word for word")
    notice = readme[readme.index("© 2022 Unicode"):readme.index("and are distributed")]
    if words(notice) not in words(text):
        errors.append("the Unicode copyright notice of data/README.md is not in it")
    if "modification notice" not in text.lower():
        errors.append("the table, derived from Unicode data, carries no modification notice")
    table = covered.get("data/SupportFile_CJ3.txt", "")
    if "public-domain" not in table or "Unicode" not in table:
        errors.append(f"the table's licence '{table}' is not libcangjie's and Unicode's")

    for e in errors:
        print(f"copyright: {e}")
    return 1 if errors else 0


def covered_copyright(paras, pattern):
    for p in paras[1:]:
        if pattern in p.get("Files", "").split():
            return p.get("Copyright", "")
    return ""


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
