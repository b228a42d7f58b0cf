#!/usr/bin/env python3
"""Draws Quelmaro's icon (a page holding a gold star) into resources/quelmaro.ico, at every size
the shell asks for from 100 % to 400 % scale: 16, 20, 24, 32, 40, 48, 64 and 256 pixels, the
last PNG-compressed as Windows Vista and later read it."""
import math
import struct
import sys
import zlib


def star_contains(x, y, cx, cy, r_out, r_in):
    angle = math.atan2(x - cx, cy - y) % (2 * math.pi / 5)
    half = math.pi / 5
    t = abs(angle - half) / half  # 0 between the points, 1 at a point
    radius = r_in + (r_out - r_in) * t
    return math.hypot(x - cx, y - cy) <= radius


def pixel(u, v, small):
    """Colour (r, g, b, a) at unit coordinates u, v in [0, 1). The small picture has a thicker
    frame, no folded corner and a fuller star, so that it stays readable at 16 and 20 pixels."""
    left, right, top, bottom = (0.125, 0.875, 0.0, 1.0) if small else (0.16, 0.84, 0.06, 0.94)
    fold = 0.0 if small else 0.22
    edge = 0.0625 if small else 0.06
    inside = left <= u <= right and top <= v <= bottom and not (u > right - fold and v < top + fold and (u - (right - fold)) > (v - top))
    if not inside:
        return (0, 0, 0, 0)
    if u < left + edge or u > right - edge or v < top + edge or v > bottom - edge or (fold and abs((u - (right - fold)) - (v - top)) < edge):
        return (24, 72, 160, 255)
    if star_contains(u, v, 0.5, 0.52 if small else 0.56, 0.36 if small else 0.29, 0.17 if small else 0.12):
        return (232, 170, 20, 255)
    return (250, 250, 245, 255)


def pixels(size, samples=4):
    """Rows of (b, g, r, a) bytes, top row first."""
    small = size <= 20
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    r, g, b, a = pixel((x + (sx + 0.5) / samples) / size, (y + (sy + 0.5) / samples) / size, small)
                    acc[0] += r * a; acc[1] += g * a; acc[2] += b * a; acc[3] += a
            alpha = acc[3] // (samples * samples)
            if acc[3]:
                row += bytes((acc[2] // acc[3], acc[1] // acc[3], acc[0] // acc[3], alpha))
            else:
                row += b"\0\0\0\0"
        rows.append(bytes(row))
    return rows


def dib(size):
    """The picture as an icon's DIB: bottom-up, 32 bits, with an all-clear AND mask."""
    rows = pixels(size)
    mask_row = b"\0" * (((size + 31) // 32) * 4)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    return header + b"".join(reversed(rows)) + mask_row * size


def png(size):
    """The picture as a PNG file, RGBA."""
    raw = b"".join(b"\0" + bytes(v for i in range(0, len(r), 4) for v in (r[i + 2], r[i + 1], r[i], r[i + 3]))
                   for r in pixels(size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main(path):
    sizes = [16, 20, 24, 32, 40, 48, 64, 256]
    images = [png(s) if s >= 256 else dib(s) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for s, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s % 256, s % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(path, "wb") as f:
        f.write(out + b"".join(images))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "resources/quelmaro.ico")
