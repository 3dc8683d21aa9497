#!/usr/bin/env python3
"""Writes the gallery's pictures: gallery.ico (a fibre reel, 16 and 32 pixels, 32-bit with its
mask), acquire.bmp (the bitmap button's face, 24-bit), events.bmp (a strip of three 16 x 16
event marks on magenta, the colour the image list masks out) and busy.gif (eight frames of a
ring of dots, the animation control's clip)."""
import math
import struct
import sys


def bmp_rows(width, height, pixel, bits):
    """Bottom-up rows of BGR(A) pixels, each padded to four bytes."""
    step = bits // 8
    out = b""
    for y in reversed(range(height)):
        row = b"".join(bytes(pixel(x, y)[:step]) for x in range(width))
        out += row + b"\0" * ((4 - len(row) % 4) % 4)
    return out


def info_header(width, height, bits, size):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, size, 2835, 2835, 0, 0)


def write_bmp(path, width, height, pixel):
    rows = bmp_rows(width, height, pixel, 24)
    header = info_header(width, height, 24, len(rows))
    with open(path, "wb") as out:
        out.write(b"BM" + struct.pack("<IHHI", 14 + len(header) + len(rows), 0, 0, 14 + len(header)))
        out.write(header + rows)


def reel(size):
    """A blue reel with a white hub and a green fibre end, on a transparent ground (BGRA)."""
    centre = (size - 1) / 2
    def pixel(x, y):
        r = math.hypot(x - centre, y - centre) / (size / 2)
        if r > 0.95:
            return (0, 0, 0, 0)
        if r > 0.80:
            return (120, 60, 20, 255)
        if r > 0.34:
            ring = int((r * size * 0.6)) % 2
            return (200, 120, 40, 255) if ring else (230, 160, 70, 255)
        if r > 0.20:
            return (250, 250, 250, 255)
        return (60, 60, 60, 255)
    return pixel


def icon_image(size):
    pixel = reel(size)
    colour = bmp_rows(size, size, pixel, 32)
    mask = b""
    stride = ((size + 31) // 32) * 4
    for y in reversed(range(size)):
        row = bytearray(stride)
        for x in range(size):
            if pixel(x, y)[3] == 0:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(row)
    return info_header(size, size * 2, 32, len(colour) + len(mask)) + colour + mask


def write_ico(path, sizes):
    images = [icon_image(size) for size in sizes]
    offset = 6 + 16 * len(images)
    out = struct.pack("<HHH", 0, 1, len(images))
    for size, image in zip(sizes, images):
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    with open(path, "wb") as f:
        f.write(out + b"".join(images))


def acquire(x, y):
    """A green 'start' triangle and a red dot on light grey (BGR)."""
    if 4 <= x <= 18 and abs(y - 11) <= (18 - x) * 0.55:
        return (40, 160, 40)
    if math.hypot(x - 31, y - 11) <= 6:
        return (30, 30, 210)
    return (212, 208, 200)


def events(x, y):
    """Three marks on magenta: a red fault dot, a green pass square, a blue splice diamond."""
    mark, px = divmod(x, 16)
    cx, cy = px - 7.5, y - 7.5
    if mark == 0 and math.hypot(cx, cy) <= 6:
        return (0, 0, 220)
    if mark == 1 and abs(cx) <= 5 and abs(cy) <= 5:
        return (40, 170, 40)
    if mark == 2 and abs(cx) + abs(cy) <= 7:
        return (200, 80, 0)
    return (255, 0, 255)


def busy_frame(step, size=32):
    """Eight dots round a ring, the lit one at `step`: 0 transparent, 1 grey dot, 2 blue dot."""
    dots = [(size / 2 + 11 * math.cos(k * math.pi / 4 - math.pi / 2),
             size / 2 + 11 * math.sin(k * math.pi / 4 - math.pi / 2)) for k in range(8)]
    def index(x, y):
        for k, (cx, cy) in enumerate(dots):
            if math.hypot(x + 0.5 - cx, y + 0.5 - cy) <= (4 if k == step else 3):
                return 2 if k == step else 1
        return 0
    return [index(x, y) for y in range(size) for x in range(size)]


def lzw_uncompressed(indices):
    """GIF data at a minimum code size of 7: every code is one byte, and a clear code every 100
    symbols keeps the decoder's table from widening them."""
    codes = bytearray()
    for at in range(0, len(indices), 100):
        codes.append(128)
        codes.extend(indices[at:at + 100])
    codes.append(129)
    blocks = b"".join(bytes([len(codes[i:i + 255])]) + bytes(codes[i:i + 255]) for i in range(0, len(codes), 255))
    return bytes([7]) + blocks + b"\0"


def write_gif(path, size=32, frames=8):
    palette = [(0, 0, 0), (170, 170, 170), (0, 90, 200)] + [(0, 0, 0)] * 125
    out = b"GIF89a" + struct.pack("<HHBBB", size, size, 0xF6, 0, 0)
    out += b"".join(bytes(colour) for colour in palette)
    out += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\0\0\0"
    for step in range(frames):
        out += b"\x21\xF9\x04" + struct.pack("<BHBB", 0x09, 12, 0, 0)
        out += b"\x2C" + struct.pack("<HHHHB", 0, 0, size, size, 0)
        out += lzw_uncompressed(busy_frame(step, size))
    with open(path, "wb") as f:
        f.write(out + b"\x3B")


if __name__ == "__main__":
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    write_ico(f"{folder}/gallery.ico", [16, 32])
    write_bmp(f"{folder}/acquire.bmp", 40, 22, acquire)
    write_bmp(f"{folder}/events.bmp", 48, 16, events)
    write_gif(f"{folder}/busy.gif")
