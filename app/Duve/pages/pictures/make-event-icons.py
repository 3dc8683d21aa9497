#!/usr/bin/env python3
"""Writes the 32 x 32 event-kind icons of the event dialogs (32-bit with their masks): a trace that
steps down (non-reflective), up (positive), peaks (reflective), and the echo and possible-echo peaks."""
import struct
import sys

SIZE = 32
CLEAR = (0, 0, 0, 0)


def bgra(r, g, b):
    return (b, g, r, 255)


def level(x, step, peak):
    """The trace's height (from the top) in column x: a slope, a step at 16, an optional peak."""
    y = 12 + x // 4
    if x >= 16:
        y += step
    if peak and 14 <= x <= 18:
        y = 4 + abs(x - 16) * 2
    return y


def trace(step, peak, colour, dashed=False):
    def pixel(x, y):
        if not 2 <= x <= 29:
            return CLEAR
        if dashed and peak and 14 <= x <= 18 and y % 3 == 0:
            return CLEAR
        here = level(x, step, peak)
        before = level(x - 1, step, peak) if x > 2 else here
        top, bottom = min(here, before), max(here, before)
        if top <= y <= bottom + 1:
            return bgra(*colour)
        return CLEAR
    return pixel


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


def write_ico(path, pixel):
    data = image(pixel)
    out = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(data), 22)
    with open(path, "wb") as f:
        f.write(out + data)


ICONS = {
    "event-non-reflective.ico": trace(6, False, (0, 0, 160)),
    "event-positive.ico": trace(-6, False, (0, 120, 0)),
    "event-reflective.ico": trace(4, True, (160, 0, 0)),
    "event-echo.ico": trace(0, True, (220, 120, 0)),
    "event-possible-echo.ico": trace(0, True, (120, 120, 120), dashed=True),
}

if __name__ == "__main__":
    folder_out = sys.argv[1] if len(sys.argv) > 1 else "."
    for name, pixel in ICONS.items():
        write_ico(f"{folder_out}/{name}", pixel)
