#!/usr/bin/env python3
"""Writes the world's small tiling pictures (grass, floor boards, kitchen tiles, asphalt).

They are light, nearly grey patterns: the material that shows one gives it its colour. Run from
this folder; the output is the same every time (a fixed seed), so the PNGs in git stay as made.
"""
import random
import struct
import zlib

SIZE = 64


def png(path, pixels):
    rows = b"".join(b"\0" + bytes(v for p in row for v in p) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def grey(value, tint=(1.0, 1.0, 1.0)):
    return tuple(max(0, min(255, int(value * t * 255))) for t in tint)


def grass(rng):
    pixels = [[grey(rng.uniform(0.78, 0.9)) for _ in range(SIZE)] for _ in range(SIZE)]
    for _ in range(140):  # blades: short light and dark strokes, wrapping round the edges
        x, y, length = rng.randrange(SIZE), rng.randrange(SIZE), rng.randint(3, 7)
        shade = rng.choice((0.62, 0.7, 1.0))
        lean = rng.choice((-1, 0, 1))
        for step in range(length):
            pixels[(y - step) % SIZE][(x + lean * step // 3) % SIZE] = grey(shade, (0.95, 1.0, 0.9))
    return pixels


def boards(rng):
    pixels = []
    plank = SIZE // 4
    shades = [rng.uniform(0.8, 0.95) for _ in range(4)]
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            band = y // plank
            seam = y % plank == 0 or (x + band * 23) % SIZE == 0
            grain = 0.04 * ((x * 7 + y * 3 + band * 11) % 9) / 9
            row.append(grey(0.55 if seam else shades[band] - grain + rng.uniform(-0.02, 0.02)))
        pixels.append(row)
    return pixels


def tiles(rng):
    tile = SIZE // 2
    pixels = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            grout = x % tile in (0, 1) or y % tile in (0, 1)
            light = (x // tile + y // tile) % 2 == 0
            row.append(grey(0.6 if grout else (0.98 if light else 0.86) + rng.uniform(-0.015, 0.015)))
        pixels.append(row)
    return pixels


def asphalt(rng):
    return [[grey(rng.choice((0.7, 0.8, 0.85, 0.85, 0.9, 1.0)) + rng.uniform(-0.03, 0.03)) for _ in range(SIZE)] for _ in range(SIZE)]


if __name__ == "__main__":
    rng = random.Random(17)
    for name, make in (("grass", grass), ("boards", boards), ("tiles", tiles), ("asphalt", asphalt)):
        png(name + ".png", make(rng))
