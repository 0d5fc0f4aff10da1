#!/usr/bin/env python3
"""Draws the plotter's compass pictures, data/nc3.bmp, data/nc3lo.bmp and data/nc3hi.bmp.

A compass rose with degree marks: 0 degrees points right and angles grow counter-clockwise, as
the plotter counts them. The rose is centred where the plotter's compass has its centre (2000
twips into a 4092-twip box) and fills the usable disc (radius 2000 twips). The pictures are
24-bit Windows bitmaps written with the standard library only:

    python3 scripts/make_compass.py [output folder]
"""
import math
import os
import struct
import sys

BOX_TWIPS = 4092.0
CENTRE_TWIPS = 2000.0
RADIUS_TWIPS = 2000.0

BACKGROUND = (0, 0, 0)
FACE = (10, 18, 40)
RING = (40, 70, 120)
MINOR_MARK = (110, 120, 140)
MAJOR_MARK = (200, 205, 215)
LABEL = (230, 200, 90)
STAR_LIGHT = (70, 90, 150)
STAR_DARK = (30, 45, 90)
STAR_SMALL_LIGHT = (60, 70, 90)
STAR_SMALL_DARK = (35, 40, 55)

# A 5 x 7 font for the digits of the labels.
DIGITS = {
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
}


def star_radius(theta, points, outer, inner, turn):
    """Radius of a star's edge at angle theta: straight edges between tips and notches."""
    sector = 2 * math.pi / points
    local = (theta - turn) % sector
    half = sector / 2
    # Edge from the tip (angle 0, radius outer) to the notch (angle half, radius inner).
    u = local if local <= half else sector - local
    x1, y1 = outer, 0.0
    x2, y2 = inner * math.cos(half), inner * math.sin(half)
    # Intersect the ray at angle u with the edge.
    dx, dy = x2 - x1, y2 - y1
    c, s = math.cos(u), math.sin(u)
    denom = c * dy - s * dx
    if denom == 0:
        return outer
    t = (x1 * dy - y1 * dx) / denom
    return t


def sample(x, y, cx, cy, r, scale=1):
    dx, dy = x - cx, cy - y  # y up, so angles grow counter-clockwise on the screen
    d = math.hypot(dx, dy)
    if d > r:
        return BACKGROUND
    theta = math.atan2(dy, dx) % (2 * math.pi)
    deg = math.degrees(theta)
    q = d / r
    # Degree marks on the rim.
    if q >= 0.80:
        if q >= 0.985:
            return RING
        nearest5 = round(deg / 5) * 5
        off = abs(deg - nearest5) * math.pi / 180 * d  # distance from the mark in pixels
        width = 0.55 if nearest5 % 10 else 0.8
        if nearest5 % 30 == 0:
            length, colour = 0.80, MAJOR_MARK
            width = 1.0
        elif nearest5 % 10 == 0:
            length, colour = 0.88, MAJOR_MARK
        else:
            length, colour = 0.93, MINOR_MARK
        if q >= length and off <= width * scale:
            return colour
        if 0.80 <= q < 0.81:
            return RING
        return FACE
    # Eight-pointed rose: the long points at the quarter turns, short ones between.
    main = star_radius(theta, 4, 0.62, 0.12, 0.0)
    if q <= main:
        sector = (theta % (math.pi / 2)) / (math.pi / 2)
        return STAR_LIGHT if sector < 0.5 else STAR_DARK
    small = star_radius(theta, 4, 0.42, 0.12, math.pi / 4)
    if q <= small:
        sector = ((theta - math.pi / 4) % (math.pi / 2)) / (math.pi / 2)
        return STAR_SMALL_LIGHT if sector < 0.5 else STAR_SMALL_DARK
    if abs(q - 0.66) < 0.006:
        return RING
    return FACE


def draw_labels(pixels, size, cx, cy, r, scale):
    for deg in range(0, 360, 30):
        text = str(deg)
        w = len(text) * 6 * scale - scale
        h = 7 * scale
        theta = math.radians(deg)
        lx = cx + 0.71 * r * math.cos(theta) - w / 2
        ly = cy - 0.71 * r * math.sin(theta) - h / 2
        for i, ch in enumerate(text):
            glyph = DIGITS[ch]
            for row in range(7):
                for col in range(5):
                    if glyph[row][col] != "1":
                        continue
                    for sy in range(scale):
                        for sx in range(scale):
                            px = int(round(lx + (i * 6 + col) * scale + sx))
                            py = int(round(ly + row * scale + sy))
                            if 0 <= px < size and 0 <= py < size:
                                pixels[py][px] = LABEL


def render(size, supersample=3, scale=1):
    """The picture at size pixels; scale widens the marks and labels of a finer picture."""
    cx = cy = CENTRE_TWIPS / BOX_TWIPS * size
    r = RADIUS_TWIPS / BOX_TWIPS * size
    pixels = []
    n = supersample * supersample
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0, 0, 0]
            for j in range(supersample):
                for i in range(supersample):
                    c = sample(px + (i + 0.5) / supersample, py + (j + 0.5) / supersample, cx, cy, r,
                               scale)
                    acc[0] += c[0]
                    acc[1] += c[1]
                    acc[2] += c[2]
            row.append(tuple(int(round(v / n)) for v in acc))
        pixels.append(row)
    draw_labels(pixels, size, cx, cy, r, scale)
    return pixels


def write_bmp(path, pixels):
    height = len(pixels)
    width = len(pixels[0])
    stride = (width * 3 + 3) & ~3
    image = bytearray()
    for row in reversed(pixels):  # bottom-up rows
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += bytes(stride - len(line))
        image += line
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(image), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(image), 3780, 3780, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + image)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
    os.makedirs(out, exist_ok=True)
    # 339 pixels span the compass box at 12 twips a pixel; the smaller picture fits it at 15, the
    # larger one at 15 and a zoom of 2.5 (or 12 and 2), with its marks and labels twice as wide.
    for name, size, scale in (("nc3.bmp", 339, 1), ("nc3lo.bmp", 273, 1), ("nc3hi.bmp", 682, 2)):
        write_bmp(os.path.join(out, name), render(size, scale=scale))


if __name__ == "__main__":
    main()
