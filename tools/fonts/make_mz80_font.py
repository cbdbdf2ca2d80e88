#!/usr/bin/env python3
"""Writes "Quenlo MZ80", a small font of the MZ80 characters that no
installed font draws: the circle pieces, fills and lines of the European
MZ-80K that Unicode 16 added (U+1CC30..U+1CC43, U+1FBD0..U+1FBD7). Each is
drawn as the machine draws it, on an 8 x 8 grid of square-cornered pixels.

Usage: make_mz80_font.py OUTPUT.ttf   (needs the fontforge module: python3-fontforge)
"""
import sys

import fontforge

GRID = 8
PIXEL_W = 80    # a cell is 640 units wide, as wide as a monospace letter
PIXEL_H = 128   # and 1024 tall, from the descender to the ascender
DESCENT = 192


def circle_cells(size, radius, cx, cy):
    """The ring of a circle on a size x size grid, one pixel thick."""
    on = set()
    for y in range(size):
        for x in range(size):
            d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
            if abs(d - radius) < 0.6:
                on.add((x, y))
    return on


def piece(ring, col, row):
    """The 8 x 8 cell (col, row) of a ring as rows of 0/1."""
    return [[1 if (col * GRID + x, row * GRID + y) in ring else 0 for x in range(GRID)]
            for y in range(GRID)]


def line(x0, y0, x1, y1):
    """A one-pixel line between two points given in pixels (corners at 0 and 8)."""
    cells = [[0] * GRID for _ in range(GRID)]
    steps = 64
    for i in range(steps + 1):
        t = i / steps
        x = min(GRID - 1, max(0, int(x0 + (x1 - x0) * t)))
        y = min(GRID - 1, max(0, int(y0 + (y1 - y0) * t)))
        cells[y][x] = 1
    return cells


def rows_of(predicate):
    return [[1 if predicate(x, y) else 0 for x in range(GRID)] for y in range(GRID)]


def glyphs():
    big = circle_cells(32, 15.0, 16, 16)    # a circle over 4 x 4 cells
    small = circle_cells(16, 7.0, 8, 8)     # a circle over 2 x 2 cells
    g = {}
    # U+1CC30..U+1CC3F: the 4 x 4 cells of the big circle, row by row; the
    # four middle cells hold the quarters of the small circle instead.
    for row in range(4):
        for col in range(4):
            cp = 0x1CC30 + row * 4 + col
            if 1 <= row <= 2 and 1 <= col <= 2:
                g[cp] = piece(small, col - 1, row - 1)
            else:
                g[cp] = piece(big, col, row)
    g[0x1CC40] = rows_of(lambda x, y: y in (0, 4))                 # sparse horizontal fill
    g[0x1CC41] = rows_of(lambda x, y: x in (0, 4))                 # sparse vertical fill
    g[0x1CC42] = rows_of(lambda x, y: y in (0, 4) or x in (0, 4))  # lattice
    g[0x1CC43] = rows_of(lambda x, y: (x + y) % 4 == 3 or (x - y) % 4 == 0)  # diagonal cross-hatch
    g[0x1FBD0] = line(7.5, 4, 0, 7.9)    # middle of the right edge to the lower-left corner
    g[0x1FBD1] = line(7.9, 0, 0, 4)      # upper-right corner to the middle of the left edge
    g[0x1FBD2] = line(0, 0, 7.9, 4)      # upper-left corner to the middle of the right edge
    g[0x1FBD3] = line(0, 4, 7.9, 7.9)    # middle of the left edge to the lower-right corner
    g[0x1FBD4] = line(0, 0, 4, 7.9)      # upper-left corner to the lower centre
    g[0x1FBD5] = line(4, 0, 7.9, 7.9)    # upper centre to the lower-right corner
    g[0x1FBD6] = line(7.9, 0, 4, 7.9)    # upper-right corner to the lower centre
    g[0x1FBD7] = line(4, 0, 0, 7.9)      # upper centre to the lower-left corner
    return g


def draw(glyph, rows):
    pen = glyph.glyphPen()
    top = GRID * PIXEL_H - DESCENT
    for y, row in enumerate(rows):
        for x, on in enumerate(row):
            if not on:
                continue
            x0, x1 = x * PIXEL_W, (x + 1) * PIXEL_W
            y1 = top - y * PIXEL_H
            y0 = y1 - PIXEL_H
            pen.moveTo((x0, y0))
            pen.lineTo((x0, y1))
            pen.lineTo((x1, y1))
            pen.lineTo((x1, y0))
            pen.closePath()
    pen = None
    glyph.width = GRID * PIXEL_W
    glyph.removeOverlap()


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: make_mz80_font.py OUTPUT.ttf\n")
        return 2
    font = fontforge.font()
    font.encoding = "UnicodeFull"
    font.fontname = "QuenloMZ80"
    font.familyname = "Quenlo MZ80"
    font.fullname = "Quenlo MZ80"
    font.copyright = "Part of Quenlo"
    font.em = GRID * PIXEL_H
    font.ascent = GRID * PIXEL_H - DESCENT
    font.descent = DESCENT
    space = font.createChar(0x20)
    space.width = GRID * PIXEL_W
    for cp, rows in sorted(glyphs().items()):
        draw(font.createChar(cp), rows)
    font.generate(argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
