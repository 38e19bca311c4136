#!/usr/bin/env python3
"""How far two screenshots of the game are apart: pixels that differ, by more than a small
threshold, and the largest difference in any channel. Reads 8-bit RGB or RGBA PNG files with
the standard library only.

    bench/pixel_diff.py before.png after.png [--threshold 8] [--region X,Y,W,H]

--region compares only that rectangle (say, sky that no animated piece crosses).

Exits 1 when the sizes differ or any pixel is further apart than the threshold."""
import argparse
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG file")
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                sys.exit(f"{path}: only 8-bit RGB or RGBA")
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(row)
        previous = row
    return width, height, channels, rows


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--threshold", type=int, default=8)
    parser.add_argument("--region", help="X,Y,W,H: compare only this rectangle")
    args = parser.parse_args()
    w1, h1, c1, a = read_png(args.before)
    w2, h2, c2, b = read_png(args.after)
    if (w1, h1) != (w2, h2):
        print(f"sizes differ: {w1}x{h1} against {w2}x{h2}")
        return 1
    x0, y0, w, h = map(int, args.region.split(",")) if args.region else (0, 0, w1, h1)
    x0, y0 = max(0, x0), max(0, y0)
    w, h = min(w, w1 - x0), min(h, h1 - y0)
    differing = beyond = largest = 0
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            d = max(abs(a[y][x * c1 + k] - b[y][x * c2 + k]) for k in range(3))
            differing += d > 0
            beyond += d > args.threshold
            largest = max(largest, d)
    total = w * h
    print(f"{differing} of {total} pixels differ ({100.0 * differing / total:.2f} %), "
          f"{beyond} by more than {args.threshold}; the largest difference is {largest}")
    return 1 if beyond else 0


if __name__ == "__main__":
    sys.exit(main())
