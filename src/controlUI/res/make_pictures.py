#!/usr/bin/env python3
"""Writes the raster pictures of the control family (run from this folder)."""
import struct
import zlib


def write_png(name, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(bytes(pixel(x, y)))

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(name, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                  + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(len(a)))


def rounded_inside(x, y, w, h, r):
    cx = min(max(x, r), w - 1 - r)
    cy = min(max(y, r), h - 1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


# Checked tab: a blue rounded pill, drawn at twice the 108 x 40 size.
write_png("bk_tab_switch_btn_108x40@2x.png", 216, 80,
          lambda x, y: mix((0x52, 0xA1, 0xFB), (0x12, 0x77, 0xFF), x / 215) + (255,)
          if rounded_inside(x, y, 216, 80, 16) else (0, 0, 0, 0))

# Built-in banner: a blue-to-violet card with a light band, at twice 168 x 200.
def banner(x, y):
    base = mix((0x34, 0x7B, 0xF6), (0x7A, 0x4D, 0xF0), (x + y) / (336 + 400))
    if 150 < y < 250 and 40 < x < 296:
        base = mix(base, (255, 255, 255), 0.35)
    return base + ((255,) if rounded_inside(x, y, 336, 400, 16) else (0,))
write_png("image_banner_168x200@2x.png", 336, 400, banner)

# One spectrum bar, 12 x 108: bright at the top, fading to the accent colour below.
write_png("spectrum_bar.png", 12, 108,
          lambda x, y: mix((0x9C, 0xC8, 0xFF), (0x12, 0x77, 0xFF), y / 107) + (255,)
          if 1 <= x <= 10 else (0, 0, 0, 0))

# Default cover art, 600 x 600: a dark tile with a lighter disc.
def cover(x, y):
    d = ((x - 300) ** 2 + (y - 300) ** 2) ** 0.5
    if d < 60:
        return (0x21, 0x24, 0x29, 255)
    if d < 200:
        return mix((0x5A, 0x62, 0x78), (0x3A, 0x40, 0x50), d / 200) + (255,)
    return (0x2E, 0x32, 0x3D, 255)
write_png("default_audio.png", 600, 600, cover)

# Busy bar highlight, 160 x 16: white fading in and out across its width.
write_png("gradient.png", 160, 16,
          lambda x, y: (255, 255, 255, round(200 * (1 - abs(x - 79.5) / 80))))
