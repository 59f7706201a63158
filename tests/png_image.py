"""The tests' own PNG reader, for the pictures that rsvg-convert and
Chromium write: 8-bit RGB or RGBA, not interlaced."""

import os
import struct
import subprocess
import tempfile
import zlib


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def added_bytewise(row, previous):
    """Each byte of row plus the one above it, modulo 256, for the "up"
    filter, all bytes at once: bit 7 of each byte is summed apart, so no
    carry crosses into the next byte."""
    size = len(row)
    low = int.from_bytes(b"\x7f" * size, "big")
    a, b = int.from_bytes(row, "big"), int.from_bytes(previous, "big")
    return bytearray((((a & low) + (b & low)) ^ ((a ^ b) & ~low)).to_bytes(size, "big"))


def decode_png(png):
    """The rows of the image, each as bytes of its pixels, and the bytes per
    pixel (3 or 4)."""
    width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", png[16:29])
    assert (depth, interlace) == (8, 0) and colour_type in (2, 6)
    size = 4 if colour_type == 6 else 3
    data, at = b"", 8
    while at < len(png):
        length, kind = struct.unpack(">I4s", png[at:at + 8])
        if kind == b"IDAT":
            data += png[at + 8:at + 8 + length]
        at += 12 + length
    raw, stride, rows = zlib.decompress(data), width * size, []
    previous = bytearray(stride)
    for y in range(height):
        kind, row = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if kind == 2:
            row = added_bytewise(row, previous)
        elif kind != 0:
            for x in range(stride):
                a = row[x - size] if x >= size else 0
                c = previous[x - size] if x >= size else 0
                b = previous[x]
                row[x] = (row[x] + [0, a, b, (a + b) // 2, paeth(a, b, c)][kind]) & 0xFF
        rows.append(row)
        previous = row
    return rows, size


def render_svg(svg, timeout):
    """The picture as rsvg-convert draws it on white, decoded."""
    with tempfile.TemporaryDirectory() as folder:
        svg_path, png_path = os.path.join(folder, "p.svg"), os.path.join(folder, "p.png")
        with open(svg_path, "wb") as out:
            out.write(svg)
        subprocess.run(["rsvg-convert", "-b", "white", "-o", png_path, svg_path], check=True,
                       timeout=timeout)
        with open(png_path, "rb") as png:
            return decode_png(png.read())
