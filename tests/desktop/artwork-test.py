# SPDX-License-Identifier: MIT
"""The committed PNGs have the formats the window and the icon theme expect.

The logo is 580 x 689 and its small copy 111 x 132, both 24-bit RGB, with a
white bottom-left pixel (the colour the window leaves out); each hicolor icon is N x N with an alpha channel.
usage: artwork-test.py RES-FOLDER
"""
import struct
import sys
import zlib
from pathlib import Path


def read_png(path):
    data = path.read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{path}: not a PNG"
    pos, header, idat = 8, None, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    return header, idat


def rows(header, idat):
    """Unfiltered scanlines of an 8-bit, non-interlaced image."""
    width, height, _, colour, _, _, _ = header
    bpp = {2: 3, 6: 4}[colour]
    raw = zlib.decompress(idat)
    stride = width * bpp
    prev = bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else b if pb <= pc else c
                line[i] = (line[i] + pred) & 255
        yield line
        prev = line


def main():
    res = Path(sys.argv[1])
    failures = []

    for name, size in (("logo.png", (580, 689)), ("logo-132.png", (111, 132))):
        header, idat = read_png(res / name)
        width, height, depth, colour, _, _, interlace = header
        if (width, height, depth, colour, interlace) != (*size, 8, 2, 0):
            failures.append(f"{name}: {width}x{height}, depth {depth}, colour type {colour}, "
                            f"interlace {interlace}; want {size[0]}x{size[1]} 8-bit RGB, "
                            "not interlaced")
        else:
            last = list(rows(header, idat))[-1]
            if tuple(last[:3]) != (255, 255, 255):
                failures.append(f"{name}: bottom-left pixel is {tuple(last[:3])}, not white")

    for n in (16, 22, 24, 32, 48, 64, 128, 256, 512):
        icon = res / f"icons/hicolor/{n}x{n}/apps/pelvoro.png"
        if not icon.is_file():
            failures.append(f"{icon}: missing")
            continue
        width, height, depth, colour, *_ = read_png(icon)[0]
        if (width, height, depth, colour) != (n, n, 8, 6):
            failures.append(f"{icon}: {width}x{height}, depth {depth}, colour type {colour}; "
                            f"want {n}x{n} 8-bit RGBA")

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
