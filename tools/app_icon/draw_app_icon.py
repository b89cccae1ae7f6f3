#!/usr/bin/env python3
"""Draws the program's icon (a week plan: a page with a blue head and coloured lessons on a
grid) as PNG files of the usual icon sizes, with the standard library alone.

    tools/app_icon/draw_app_icon.py <output folder>

writes vorn-scheduler-<size>.png for each size; the results are kept in data/icons."""
import struct
import sys
import zlib

SIZES = (16, 32, 48, 64, 128, 256)
SAMPLES = 4  # samples per pixel side, for smooth edges

PAGE = (250, 250, 247)
EDGE = (70, 80, 96)
HEAD = (43, 108, 176)
GRID = (190, 198, 210)
LESSONS = [  # column, first row, rows, colour
    (0, 0, 2, (232, 125, 40)),
    (1, 1, 1, (92, 170, 72)),
    (2, 0, 1, (120, 96, 190)),
    (2, 2, 1, (232, 125, 40)),
    (3, 1, 2, (92, 170, 72)),
]


def inside_rounded(x, y, left, top, right, bottom, radius):
    if x < left or x >= right or y < top or y >= bottom:
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def colour_at(x, y):
    """The colour at a point of the unit square, or None outside the icon."""
    if not inside_rounded(x, y, 0.06, 0.08, 0.94, 0.94, 0.1):
        return None
    if not inside_rounded(x, y, 0.1, 0.12, 0.9, 0.9, 0.07):
        return EDGE
    if y < 0.3:
        return HEAD
    columns, rows = 4, 3
    gx = (x - 0.1) / 0.8 * columns
    gy = (y - 0.3) / 0.6 * rows
    col, row = int(gx), int(gy)
    for c, first, count, colour in LESSONS:
        if col == c and first <= gy < first + count and 0.12 < gx - col < 0.88 and gy - first > 0.1 and first + count - gy > 0.1:
            return colour
    if min(gx - col, 1 - (gx - col)) < 0.04 or min(gy - row, 1 - (gy - row)) < 0.05:
        return GRID
    return PAGE


def draw(size):
    rows = []
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            r = g = b = a = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at((px + (sx + 0.5) / SAMPLES) / size, (py + (sy + 0.5) / SAMPLES) / size)
                    if c:
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            n = SAMPLES * SAMPLES
            row += bytes([r // a, g // a, b // a, 255 * a // n] if a else [0, 0, 0, 0])
        rows.append(bytes(row))
    return png(size, b"".join(rows))


def png(size, raw):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    for size in SIZES:
        with open(f"{folder}/vorn-scheduler-{size}.png", "wb") as out:
            out.write(draw(size))


if __name__ == "__main__":
    main()
