#!/usr/bin/env python3
"""Writes the notepad's eight 16 x 16 row pictures (24-bit bitmaps on the dialog's grey): cable,
locations, subset, fibre, colour, file, maker and fibre type."""
import struct
import sys

GREY = (212, 208, 200)
DARK = (40, 40, 40)
BLUE = (30, 80, 180)
RED = (200, 40, 40)
GREEN = (40, 150, 60)
YELLOW = (230, 190, 30)
WHITE = (255, 255, 255)


def canvas():
    return [[GREY] * 16 for _ in range(16)]


def rect(img, x0, y0, x1, y1, colour):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            img[y][x] = colour


def cable():
    img = canvas()
    rect(img, 0, 5, 15, 10, DARK)
    for x, colour in ((3, BLUE), (7, RED), (11, GREEN)):
        rect(img, x, 7, x + 1, 8, colour)
    return img


def locations():
    img = canvas()
    for cx in (3, 12):
        rect(img, cx - 2, 2, cx + 2, 6, RED)
        rect(img, cx, 7, cx, 12, DARK)
    rect(img, 3, 13, 12, 13, DARK)
    return img


def subset():
    img = canvas()
    rect(img, 1, 3, 14, 12, DARK)
    for y in (5, 8, 10):
        rect(img, 3, y, 12, y, YELLOW)
    return img


def fiber():
    img = canvas()
    for x in range(16):
        y = 8 + (1 if (x // 4) % 2 else -1)
        rect(img, x, y - 1, x, y, BLUE)
    return img


def colour():
    img = canvas()
    for i, c in enumerate((RED, YELLOW, GREEN, BLUE)):
        x, y = 1 + 8 * (i % 2), 1 + 8 * (i // 2)
        rect(img, x, y, x + 5, y + 5, c)
    return img


def file():
    img = canvas()
    rect(img, 3, 1, 12, 14, DARK)
    rect(img, 4, 2, 11, 13, WHITE)
    for y in (4, 7, 10):
        rect(img, 5, y, 10, y, DARK)
    return img


def maker():
    img = canvas()
    rect(img, 1, 8, 14, 14, DARK)
    rect(img, 2, 3, 4, 8, DARK)
    rect(img, 9, 5, 10, 8, DARK)
    for x in (3, 7, 11):
        rect(img, x, 10, x + 1, 12, YELLOW)
    return img


def kind():
    img = canvas()
    rect(img, 2, 2, 13, 13, BLUE)
    rect(img, 5, 4, 10, 5, WHITE)
    rect(img, 7, 5, 8, 11, WHITE)
    return img


def write(path, img):
    rows = b""
    for row in reversed(img):
        rows += b"".join(bytes((b, g, r)) for r, g, b in row)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, 16, 16, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + rows)


PICTURES = {"cable": cable, "locations": locations, "subset": subset, "fiber": fiber, "color": colour,
            "file": file, "maker": maker, "type": kind}

if __name__ == "__main__":
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    for name, draw in PICTURES.items():
        write(f"{folder}/notepad-{name}.bmp", draw())
