#!/usr/bin/env python3
"""Draws the message dialog's icon, a small pocket calculator, and writes it as
data/qrvance4.ico (32 x 32, 32-bit colour with an AND mask).

Uses only the Python standard library; run it from anywhere:
    python3 scripts/make_icon.py [OUTPUT]
"""
import os
import struct
import sys

BODY = (72, 76, 88)
EDGE = (30, 32, 40)
DISPLAY = (20, 44, 20)
SEGMENT = (64, 255, 64)
KEY = (200, 204, 214)
KEY_RED = (220, 60, 50)
KEY_BLUE = (70, 110, 220)


def calculator(size):
    """The picture as rows of (r, g, b, a) from the top, drawn on a 32-unit grid."""
    s = size / 32.0
    img = [[(0, 0, 0, 0)] * size for _ in range(size)]

    def rect(x0, y0, x1, y1, colour):
        top, left = int(round(y0 * s)), int(round(x0 * s))
        for y in range(top, max(top + 1, int(round(y1 * s)))):
            for x in range(left, max(left + 1, int(round(x1 * s)))):
                if 0 <= x < size and 0 <= y < size:
                    img[y][x] = colour + (255,)

    rect(4, 1, 28, 31, EDGE)            # outline
    rect(5, 2, 27, 30, BODY)            # body
    rect(7, 3, 25, 11, DISPLAY)         # display showing "73"
    rect(11, 5, 15, 6, SEGMENT)
    rect(14, 5, 15, 10, SEGMENT)
    for y in (5, 7, 9):
        rect(17, y, 23, y + 1, SEGMENT)
    rect(22, 5, 23, 10, SEGMENT)
    for row in range(4):                # a 4 x 4 keypad, the last column blue, "=" red
        for col in range(4):
            x = 7 + col * 5
            y = 13 + row * 4
            colour = KEY
            if col == 3:
                colour = KEY_BLUE
            if row == 3 and col == 3:
                colour = KEY_RED
            rect(x, y, x + 4, y + 3, colour)
    return img


def icon_image(size):
    img = calculator(size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = bytearray()
    for row in reversed(img):           # bitmaps run from the bottom row up
        for r, g, b, a in row:
            xor += bytes((b, g, r, a))
    mask = bytearray()
    row_bytes = ((size + 31) // 32) * 4
    for row in reversed(img):
        bits = bytearray(row_bytes)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + bytes(xor) + bytes(mask)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "qrvance4.ico")
    sizes = (32,)
    images = [icon_image(n) for n in sizes]
    data = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for n, image in zip(sizes, images):
        data += struct.pack("<BBBBHHII", n, n, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    for image in images:
        data += image
    with open(out, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
