#!/usr/bin/env python3
"""Compares the PNG frames of two folders (e.g. TRIVEXA_BENCH_SHOTS before and after a change):
per file, how many pixels differ and by how much at most.  bench/compare_shots.py BEFORE AFTER"""
import os
import struct
import sys
import zlib


def decode(path):
    """8-bit RGB or RGBA, not interlaced: what the game's screenshots are."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, color = struct.unpack(">IIBB", body[:10])
            if depth != 8 or color not in (2, 6):
                raise ValueError(f"{path}: only 8-bit RGB or RGBA")
            channels = 3 if color == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride = zlib.decompress(idat), width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, b"".join(rows)


def main(before, after):
    for name in sorted(os.listdir(before)):
        if not name.endswith(".png") or not os.path.exists(os.path.join(after, name)):
            continue
        w1, h1, c1, a = decode(os.path.join(before, name))
        w2, h2, c2, b = decode(os.path.join(after, name))
        if (w1, h1, c1) != (w2, h2, c2):
            print(f"{name}: sizes differ")
            continue
        differing, largest = 0, 0
        for i in range(0, len(a), c1):
            delta = max(abs(a[i + k] - b[i + k]) for k in range(c1))
            if delta:
                differing += 1
                largest = max(largest, delta)
        print(f"{name}: {w1}x{h1}, {differing} pixels differ, by at most {largest}")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
