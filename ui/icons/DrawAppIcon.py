#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the application icon (32x32 and 16x16, 16 colours) as 4-bit palette PNG files, and the
Windows icon file glintreel.ico with the same two images and a 48x48 one for larger screens.

A tiny output frame: two cyan range rings on black, grey map lines and yellow strike dots.
Run it from this folder; it needs nothing beyond the standard library.
"""
import math
import struct
import zlib

# The 16 standard VGA colours; the icon uses black, grey, cyan and yellow.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, GREY, LIGHT_GREY, YELLOW, CYAN = 0, 8, 7, 11, 14


def draw(size):
    pixels = [[BLACK] * size for _ in range(size)]
    scale = size / 32.0

    def put(x, y, colour):
        if 0 <= x < size and 0 <= y < size:
            pixels[y][x] = colour

    # Map lines: a winding coast and a straight border, as polylines in 32-pixel coordinates.
    coast = [(0, 9), (5, 8), (9, 11), (13, 9), (18, 12), (22, 10), (27, 13), (31, 12)]
    border = [(20, 31), (23, 22), (31, 19)]
    for line in (coast, border):
        for (x0, y0), (x1, y1) in zip(line, line[1:]):
            steps = max(abs(x1 - x0), abs(y1 - y0)) * 2
            for i in range(steps + 1):
                t = i / steps
                put(int((x0 + (x1 - x0) * t) * scale), int((y0 + (y1 - y0) * t) * scale),
                    GREY)

    # Two range rings around the centre.
    centre = (size - 1) / 2.0
    for radius in (7 * scale, 14 * scale):
        for i in range(720):
            angle = math.radians(i / 2.0)
            put(round(centre + radius * math.cos(angle)),
                round(centre + radius * math.sin(angle)), CYAN)
    put(int(centre), int(centre), LIGHT_GREY)

    # Strike dots: a small squall line north-east of the centre and a few strays.
    strikes = [(19, 6), (21, 8), (23, 7), (22, 11), (25, 10), (9, 21), (12, 25), (26, 24)]
    dot = 2 if size >= 32 else 1
    for x, y in strikes:
        for dx in range(dot):
            for dy in range(dot):
                put(int(x * scale) + dx, int(y * scale) + dy, YELLOW)
    return pixels


def write_png(path, pixels):
    size = len(pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b""
    for row in pixels:
        packed = bytes((row[x] << 4) | row[x + 1] for x in range(0, size, 2))
        raw += b"\x00" + packed
    header = struct.pack(">IIBBBBB", size, size, 4, 3, 0, 0, 0)  # 4-bit palette image
    palette = b"".join(bytes(colour) for colour in PALETTE)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", header))
        out.write(chunk(b"PLTE", palette))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def dib_entry(pixels):
    """One 4-bit icon image: BITMAPINFOHEADER (twice the height, for the mask), the palette,
    the colour rows bottom-up and an all-opaque AND mask, rows padded to four bytes."""
    size = len(pixels)
    colour_row = (size // 2 + 3) // 4 * 4
    mask_row = ((size + 7) // 8 + 3) // 4 * 4
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0,
                         (colour_row + mask_row) * size, 0, 0, 16, 0)
    palette = b"".join(bytes((b, g, r, 0)) for (r, g, b) in PALETTE)
    colours = b""
    for row in reversed(pixels):
        packed = bytes((row[x] << 4) | row[x + 1] for x in range(0, size, 2))
        colours += packed + b"\x00" * (colour_row - len(packed))
    mask = b"\x00" * (mask_row * size)
    return header + palette + colours + mask


def write_ico(path, sizes):
    images = [(size, dib_entry(draw(size))) for size in sizes]
    offset = 6 + 16 * len(images)
    directory = b""
    for size, data in images:
        # ICONDIRENTRY: width, height, colours, reserved, planes, bits, size, offset
        directory += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(data), offset)
        offset += len(data)
    with open(path, "wb") as out:
        out.write(struct.pack("<HHH", 0, 1, len(images)))  # ICONDIR: reserved, icon, count
        out.write(directory)
        for _, data in images:
            out.write(data)


if __name__ == "__main__":
    for size in (32, 16):
        write_png("glintreel-%d.png" % size, draw(size))
    write_ico("glintreel.ico", (16, 32, 48))
