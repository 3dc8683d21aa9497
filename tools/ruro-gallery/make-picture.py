#!/usr/bin/env python3
"""Writes reel.bmp: an 8-bit 32 x 24 picture (a blue reel with a red fibre) whose last colour,
magenta, is the background a program recolours to its own."""
import math
import struct

WIDTH, HEIGHT = 32, 24
palette = [(0, 0, 0)] * 256
palette[1] = (0, 0, 200)
palette[2] = (220, 0, 0)
palette[255] = (255, 0, 255)

rows = []
for y in range(HEIGHT - 1, -1, -1):
    row = bytearray()
    for x in range(WIDTH):
        d = math.hypot(x - 12, y - 12)
        index = 255
        if 5 <= d <= 10:
            index = 1
        if 10 <= y <= 13 and x >= 12:
            index = 2
        row.append(index)
    rows.append(bytes(row))
pixels = b"".join(rows)
header = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 8, 0, len(pixels), 2835, 2835, 256, 0)
table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
offset = 14 + len(header) + len(table)
with open("reel.bmp", "wb") as out:
    out.write(b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset))
    out.write(header + table + pixels)
