#!/usr/bin/env python3
"""Writes the status bar's 32 x 32 program icon (32-bit with its mask): a trace falling across a
dark screen, the launch peak at the left and a reflection further on. With --bidir, the
bidirectional frame's icon instead: the traces of both directions, one falling from each end."""
import struct
import sys

SIZE = 32
CLEAR = (0, 0, 0, 0)


def bgra(r, g, b):
    return (b, g, r, 255)


def trace_height(x):
    # Launch peak, then a slope with a step and a reflective spike.
    if x <= 5:
        return 5 + x
    level = 9 + (x - 5) // 3
    if x >= 18:
        level += 3
    if x == 22:
        level = 10
    return level


def status_icon(x, y):
    if not (1 <= x <= 30 and 3 <= y <= 28):
        return CLEAR
    if x in (1, 30) or y in (3, 28):
        return bgra(60, 60, 70)
    if 2 <= x <= 29 and abs(y - trace_height(x)) <= 0:
        return bgra(250, 220, 40)
    if x == 22 and 10 <= y <= trace_height(21):
        return bgra(250, 220, 40)
    return bgra(20, 40, 80)


def bidir_icon(x, y):
    if not (1 <= x <= 30 and 3 <= y <= 28):
        return CLEAR
    if x in (1, 30) or y in (3, 28):
        return bgra(60, 60, 70)
    # A->B falls from the left end, B->A from the right one.
    if 2 <= x <= 29 and y == 6 + (x - 2) * 2 // 3:
        return bgra(250, 220, 40)
    if 2 <= x <= 29 and y == 6 + (29 - x) * 2 // 3:
        return bgra(80, 200, 250)
    return bgra(20, 40, 80)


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
    bidir = "--bidir" in sys.argv[1:]
    names = [a for a in sys.argv[1:] if a != "--bidir"]
    data = image(bidir_icon if bidir else status_icon)
    out = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(data), 22)
    with open(names[0] if names else ("bidir.ico" if bidir else "status.ico"), "wb") as f:
        f.write(out + data)
