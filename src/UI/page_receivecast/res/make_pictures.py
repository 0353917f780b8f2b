#!/usr/bin/env python3
"""Writes the pictures of the receive page (run from this folder)."""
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


def card(top, bottom, radius):
    """A rounded card with a vertical gradient and a thin border."""
    def paint(w, h):
        def pixel(x, y):
            cx = min(max(x, radius), w - 1 - radius)
            cy = min(max(y, radius), h - 1 - radius)
            d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
            if d > radius:
                return (0, 0, 0, 0)
            colour = mix(top, bottom, y / (h - 1))
            if d > radius - 2 or x < 2 or y < 2 or x > w - 3 or y > h - 3:
                return (0xEA, 0xEC, 0xF5, 255)
            return colour + (255,)
        return pixel
    return paint


for name, tint in (("app", (0xF2, 0xF7, 0xFF)), ("net", (0xF4, 0xF2, 0xFF)),
                   ("usb", (0xF0, 0xFA, 0xF6)), ("dlna", (0xFF, 0xF7, 0xEF))):
    write_png(f"bk_cast_receive_{name}_504x108_2x.png", 1008, 216,
              card(tint, (0xFF, 0xFF, 0xFF), 16)(1008, 216))
write_png("bk_ios_cast_introduce_504x320_2x.png", 1008, 640,
          card((0xEE, 0xF4, 0xFF), (0xFF, 0xFF, 0xFF), 16)(1008, 640))
write_png("bk_tab_switch_btn_100x40@2x.png", 200, 80,
          card((0x12, 0x77, 0xFF), (0x12, 0x77, 0xFF), 16)(200, 80))
write_png("bk_cast_receive_camera_504x540_2x.png", 1008, 1080,
          card((0xEE, 0xF4, 0xFF), (0xFF, 0xFF, 0xFF), 16)(1008, 1080))
