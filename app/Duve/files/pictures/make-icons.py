#!/usr/bin/env python3
"""Writes the file browsers' 32 x 32 icons (32-bit with their masks): folders open and closed, a
file, the computer, one per drive type, the up arrow and the new folder."""
import struct
import sys

SIZE = 32
CLEAR = (0, 0, 0, 0)


def bgra(r, g, b):
    return (b, g, r, 255)


def folder(open_):
    def pixel(x, y):
        if 6 <= y <= 9 and 3 <= x <= 13:
            return bgra(200, 150, 30)
        if 9 <= y <= 26 and 3 <= x <= 28:
            if open_ and y >= 14 and x >= 3 + (y - 14) // 2:
                return bgra(250, 210, 90)
            edge = y in (9, 26) or x in (3, 28)
            return bgra(170, 120, 20) if edge else bgra(235, 185, 60)
        return CLEAR
    return pixel


def file_(x, y):
    if 4 <= x <= 25 and 2 <= y <= 29:
        if x in (4, 25) or y in (2, 29):
            return bgra(90, 90, 90)
        if 8 <= x <= 21 and y in (10, 14, 18, 22):
            return bgra(60, 110, 200)
        return bgra(255, 255, 255)
    return CLEAR


def computer(x, y):
    if 3 <= x <= 28 and 3 <= y <= 20:
        return bgra(40, 40, 40) if x in (3, 28) or y in (3, 20) else bgra(90, 160, 230)
    if 13 <= x <= 18 and 21 <= y <= 24:
        return bgra(80, 80, 80)
    if 7 <= x <= 24 and 25 <= y <= 27:
        return bgra(80, 80, 80)
    return CLEAR


def drive(colour, disc=False):
    def pixel(x, y):
        if disc:
            r2 = (x - 15.5) ** 2 + (y - 15.5) ** 2
            if r2 <= 16:
                return CLEAR if r2 <= 4 else bgra(120, 120, 120)
            return bgra(*colour) if r2 <= 196 else CLEAR
        if 2 <= x <= 29 and 10 <= y <= 22:
            if x in (2, 29) or y in (10, 22):
                return bgra(50, 50, 50)
            if 23 <= x <= 26 and 15 <= y <= 17:
                return bgra(40, 220, 40)
            return bgra(*colour)
        return CLEAR
    return pixel


def up(x, y):
    if 14 <= x <= 17 and 10 <= y <= 28:
        return bgra(30, 90, 30)
    if 3 <= y <= 13 and abs(x - 15.5) <= y - 2:
        return bgra(30, 140, 30)
    return CLEAR


def new_folder(x, y):
    if 20 <= x <= 30 and 0 <= y <= 10 and (x == 25 or y == 5 or abs(x - 25) == abs(y - 5)):
        return bgra(230, 200, 0)
    return folder(False)(x, y)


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
    "folder-open.ico": folder(True),
    "folder-closed.ico": folder(False),
    "file.ico": file_,
    "computer.ico": computer,
    "drive-removable.ico": drive((240, 200, 80)),
    "drive-fixed.ico": drive((180, 180, 190)),
    "drive-network.ico": drive((120, 200, 140)),
    "drive-cdrom.ico": drive((200, 200, 230), disc=True),
    "drive-ramdisk.ico": drive((220, 120, 220)),
    "up.ico": up,
    "new-folder.ico": new_folder,
}

if __name__ == "__main__":
    folder_out = sys.argv[1] if len(sys.argv) > 1 else "."
    for name, pixel in ICONS.items():
        write_ico(f"{folder_out}/{name}", pixel)
