#!/usr/bin/env python3
"""Draws the program's picture (a little hand-held calculator with a seven-segment "4") and writes
it as the hicolor theme icons: a scalable SVG and PNGs at 32, 48, 128 and 256 pixels.

Only the standard library is used, so the icons can be remade anywhere:
    scripts/make_app_icons.py [OUTPUT_FOLDER]     (default: packaging/icons)
The picture is a list of filled shapes on a 256 x 256 board; the SVG writes them as they are and
the PNGs are rendered from the same list with 4 x 4 samples a pixel.
"""

import os
import struct
import sys
import zlib

SIZES = (32, 48, 128, 256)
BOARD = 256.0
NAME = "quorvance4"

# Colours of the main window: grey body, dark display with green segments, navy keys.
BODY_EDGE = "#505050"
BODY = "#C0C0C0"
BODY_LIGHT = "#E0E0E0"
DISPLAY = "#404040"
SEGMENT = "#80FF80"
KEY = "#000040"
KEY_LIGHT = "#4848A0"
CLEAR_KEY = "#C00000"
ENTER_KEY = "#008080"
OFF_SWITCH = "#FF0000"
MINIMIZE = "#0000FF"


def rrect(x0, y0, x1, y1, r, colour):
    return ("rrect", (x0, y0, x1, y1, r), colour)


def poly(points, colour):
    return ("poly", tuple(points), colour)


def segment_polygons(x, y, w, h, t):
    """The seven segments of a digit cell (top-left x, y; width w, height h; thickness t) as
    hexagons, keyed a..g in the usual order (a top, then clockwise, g the middle)."""
    half = t / 2.0
    gap = t * 0.4
    mid = y + h / 2.0

    def horizontal(cy):
        x0, x1 = x + gap, x + w - gap
        return [(x0, cy), (x0 + half, cy - half), (x1 - half, cy - half), (x1, cy),
                (x1 - half, cy + half), (x0 + half, cy + half)]

    def vertical(cx, y0, y1):
        y0, y1 = y0 + gap, y1 - gap
        return [(cx, y0), (cx + half, y0 + half), (cx + half, y1 - half), (cx, y1),
                (cx - half, y1 - half), (cx - half, y0 + half)]

    return {
        "a": horizontal(y + half),
        "b": vertical(x + w - half, y + half, mid),
        "c": vertical(x + w - half, mid, y + h - half),
        "d": horizontal(y + h - half),
        "e": vertical(x + half, mid, y + h - half),
        "f": vertical(x + half, y + half, mid),
        "g": horizontal(mid),
    }


def picture():
    shapes = [
        rrect(20, 6, 236, 250, 30, BODY_EDGE),
        rrect(28, 14, 228, 242, 23, BODY),
        # a light upper edge gives the body its bevel
        rrect(34, 18, 222, 24, 3, BODY_LIGHT),
        # the off switch and the minimize switch on either side of the display
        rrect(36, 30, 48, 84, 3, OFF_SWITCH),
        rrect(208, 30, 220, 84, 3, MINIMIZE),
        rrect(54, 28, 202, 86, 6, DISPLAY),
    ]
    # "4." on the readout: segments b, c, f, g and the point.
    cells = segment_polygons(148, 34, 30, 46, 7)
    for name in "bcfg":
        shapes.append(poly(cells[name], SEGMENT))
    shapes.append(rrect(183, 73, 190, 80, 2, SEGMENT))

    # The keypad: four columns, four rows; the red clear key top right, a tall enter key below.
    left, top = 40.0, 102.0
    kw, kh, gx, gy = 38.0, 27.0, 8.0, 9.0
    for row in range(4):
        for col in range(4):
            x0 = left + col * (kw + gx)
            y0 = top + row * (kh + gy)
            if col == 3 and row == 0:
                colour = CLEAR_KEY
            elif col == 3 and row == 2:
                # the enter key covers rows 2 and 3
                y1 = y0 + 2 * kh + gy
                shapes.append(rrect(x0, y0, x0 + kw, y1, 5, ENTER_KEY))
                shapes.append(rrect(x0 + 4, y0 + 3, x0 + kw - 4, y0 + 7, 2, "#40B0B0"))
                continue
            elif col == 3 and row == 3:
                continue
            else:
                colour = KEY
            shapes.append(rrect(x0, y0, x0 + kw, y0 + kh, 5, colour))
            light = KEY_LIGHT if colour == KEY else "#FF6060"
            shapes.append(rrect(x0 + 4, y0 + 3, x0 + kw - 4, y0 + 7, 2, light))
    return shapes


def write_svg(path, shapes):
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">',
    ]
    for kind, geometry, colour in shapes:
        if kind == "rrect":
            x0, y0, x1, y1, r = geometry
            lines.append(
                f'  <rect x="{x0:g}" y="{y0:g}" width="{x1 - x0:g}" height="{y1 - y0:g}" '
                f'rx="{r:g}" fill="{colour}"/>')
        else:
            points = " ".join(f"{px:g},{py:g}" for px, py in geometry)
            lines.append(f'  <polygon points="{points}" fill="{colour}"/>')
    lines.append("</svg>")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def inside_rrect(px, py, g):
    x0, y0, x1, y1, r = g
    if px < x0 or px > x1 or py < y0 or py > y1:
        return False
    cx = min(max(px, x0 + r), x1 - r)
    cy = min(max(py, y0 + r), y1 - r)
    return (px - cx) ** 2 + (py - cy) ** 2 <= r * r


def inside_poly(px, py, points):
    hit = False
    n = len(points)
    for i in range(n):
        ax, ay = points[i]
        bx, by = points[(i + 1) % n]
        if (ay > py) != (by > py):
            if px < ax + (py - ay) * (bx - ax) / (by - ay):
                hit = not hit
    return hit


def bounds(kind, g):
    if kind == "rrect":
        return g[0], g[1], g[2], g[3]
    xs = [p[0] for p in g]
    ys = [p[1] for p in g]
    return min(xs), min(ys), max(xs), max(ys)


def rgb(colour):
    return tuple(int(colour[i:i + 2], 16) / 255.0 for i in (1, 3, 5))


def render(shapes, size, samples=4):
    # premultiplied RGBA per pixel
    pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]
    scale = BOARD / size
    offsets = [(i + 0.5) / samples for i in range(samples)]
    full = samples * samples
    for kind, g, colour in shapes:
        test = inside_rrect if kind == "rrect" else inside_poly
        r, gr, b = rgb(colour)
        bx0, by0, bx1, by1 = bounds(kind, g)
        px0 = max(0, int(bx0 / scale))
        py0 = max(0, int(by0 / scale))
        px1 = min(size - 1, int(bx1 / scale) + 1)
        py1 = min(size - 1, int(by1 / scale) + 1)
        for py in range(py0, py1 + 1):
            for px in range(px0, px1 + 1):
                hits = 0
                for oy in offsets:
                    sy = (py + oy) * scale
                    for ox in offsets:
                        if test((px + ox) * scale, sy, g):
                            hits += 1
                if hits == 0:
                    continue
                a = hits / full
                p = pixels[py * size + px]
                p[0] = r * a + p[0] * (1 - a)
                p[1] = gr * a + p[1] * (1 - a)
                p[2] = b * a + p[2] * (1 - a)
                p[3] = a + p[3] * (1 - a)
    return pixels


def write_png(path, pixels, size):
    raw = bytearray()
    for y in range(size):
        raw.append(0)  # no filter
        for x in range(size):
            r, g, b, a = pixels[y * size + x]
            if a > 0:
                r, g, b = r / a, g / a, b / a
            raw.extend(round(min(max(v, 0.0), 1.0) * 255) for v in (r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "packaging", "icons")
    shapes = picture()
    folder = os.path.join(out, "hicolor", "scalable", "apps")
    os.makedirs(folder, exist_ok=True)
    write_svg(os.path.join(folder, NAME + ".svg"), shapes)
    for size in SIZES:
        folder = os.path.join(out, "hicolor", f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        write_png(os.path.join(folder, NAME + ".png"), render(shapes, size), size)
    print(f"icons written under {out}/hicolor")


if __name__ == "__main__":
    main()
