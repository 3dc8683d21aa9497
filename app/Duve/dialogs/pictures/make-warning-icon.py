#!/usr/bin/env python3
"""Writes the low-injection warning's 100 x 100 icon (32-bit with its mask): a yellow triangle
with a dark rim and an exclamation mark, anti-aliased at its edges."""
import struct
import sys

SIZE = 100
CLEAR = (0, 0, 0, 0)


def inside_triangle(x, y, inset):
    # Apex at the top centre, base along the bottom; inset shrinks it evenly.
    top, bottom = 8 + inset * 2.2, 92 - inset
    if y < top or y > bottom:
        return False
    half = (y - 8) * 0.53 - inset * 1.2
    return abs(x - 49.5) <= half


def coverage(px, py, inset):
    hits = 0
    for sx in range(4):
        for sy in range(4):
            if inside_triangle(px + (sx + 0.5) / 4, py + (sy + 0.5) / 4, inset):
                hits += 1
    return hits / 16


def mark(x, y):
    # The exclamation mark: a bar narrowing downwards and a dot.
    cx = 49.5
    if 32 <= y <= 66:
        return abs(x + 0.5 - cx) <= 5.5 - (y - 32) * 0.06
    return (x + 0.5 - cx) ** 2 + (y + 0.5 - 77) ** 2 <= 30


def warning_icon(x, y):
    outer = coverage(x, y, 0)
    if outer == 0:
        return CLEAR
    if mark(x, y):
        return (20, 20, 20, 255)
    inner = coverage(x, y, 5)
    r = round(40 + (250 - 40) * inner)
    g = round(30 + (200 - 30) * inner)
    b = round(10 + (20 - 10) * inner)
    return (b, g, r, round(255 * outer))


def image(pixel):
    colour = b""
    mask = b""
    stride = ((SIZE + 31) // 32) * 4
    for y in reversed(range(SIZE)):
        colour += b"".join(bytes(pixel(x, y)) for x in range(SIZE))
        row = bytearray(stride)
        for x in range(SIZE):
            if pixel(x, y)[3] == 0:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(row)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
    return header + colour + mask


if __name__ == "__main__":
    data = image(warning_icon)
    out = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(data), 22)
    with open(sys.argv[1] if len(sys.argv) > 1 else "warning.ico", "wb") as f:
        f.write(out + data)
