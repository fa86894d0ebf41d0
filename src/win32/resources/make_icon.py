#!/usr/bin/env python3
"""Draws Pelmora's window icon and writes it as pelmora.ico.

One image, 32 x 32 pixels, 32 bits per pixel with alpha: two matching
tiles joined by a two-corner path, the move the tool makes. Run it again
after changing the drawing and commit the .ico; the build only reads it.
"""
import struct
import sys

SIZE = 32
TRANSPARENT = (0, 0, 0, 0)
BOARD = (46, 64, 92, 255)
BOARD_EDGE = (28, 40, 60, 255)
TILE = (250, 236, 200, 255)
TILE_SHADE = (196, 170, 120, 255)
MARK = (214, 64, 64, 255)
PATH = (255, 210, 60, 255)


def rounded_rect(pixels, x0, y0, x1, y1, radius, colour):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            dx = max(x0 + radius - x, 0, x - (x1 - radius))
            dy = max(y0 + radius - y, 0, y - (y1 - radius))
            if dx * dx + dy * dy <= radius * radius:
                pixels[y][x] = colour


def rect(pixels, x0, y0, x1, y1, colour):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            pixels[y][x] = colour


def tile(pixels, x, y):
    """A 9 x 11 tile with a shaded lower edge and a diamond mark."""
    rect(pixels, x, y, x + 8, y + 10, TILE_SHADE)
    rect(pixels, x, y, x + 7, y + 9, TILE)
    cx, cy = x + 4, y + 5
    for d in range(3):
        rect(pixels, cx - 2 + d, cy - d, cx + 2 - d, cy + d, MARK)


def draw():
    pixels = [[TRANSPARENT] * SIZE for _ in range(SIZE)]
    rounded_rect(pixels, 0, 0, 31, 31, 6, BOARD_EDGE)
    rounded_rect(pixels, 1, 1, 30, 30, 5, BOARD)
    # The path: down from the first tile, across, and up into the second.
    rect(pixels, 7, 15, 8, 26, PATH)
    rect(pixels, 7, 25, 24, 26, PATH)
    rect(pixels, 23, 15, 24, 26, PATH)
    tile(pixels, 3, 4)
    tile(pixels, 19, 4)
    return pixels


def ico_bytes(pixels):
    # BMP rows run bottom-up in BGRA; the AND mask follows, one bit per pixel,
    # rows padded to 4 bytes, set where the pixel is fully transparent.
    xor = b"".join(bytes((b, g, r, a)) for row in reversed(pixels) for (r, g, b, a) in row)
    mask = bytearray()
    for row in reversed(pixels):
        bits = 0
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits |= 1 << (31 - x)
        mask += struct.pack(">I", bits)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = header + xor + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + entry + image


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "pelmora.ico"
    with open(out, "wb") as f:
        f.write(ico_bytes(draw()))
