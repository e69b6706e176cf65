#!/usr/bin/env python3
"""Writes small pictures as seeds for picture_load_fuzz: Windows bitmaps of every bit depth
(1, 4, 8, 16, 24 and 32 bits, run-length coded ones, the old 12-byte header, top-down rows,
the larger 108- and 124-byte headers with bit masks) and PNG pictures of several colour
types.  The files are built from the published layouts, independently of any decoder.
Run from the repository root: fuzz/make_picture_seeds.py
"""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "corpus", "picture_load_fuzz")
WIDTH, HEIGHT = 16, 8


def ink(x, y):
    """A diagonal line and a frame: 1 where the pixel is black."""
    return 1 if x == 2 * y or x in (0, WIDTH - 1) or y in (0, HEIGHT - 1) else 0


def bitmap(bpp, rows_bytes, palette=b"", compression=0, info_size=40, top_down=False,
           masks=b""):
    """A BITMAPFILEHEADER and an info header of info_size bytes before the pixel rows."""
    height = -HEIGHT if top_down else HEIGHT
    if info_size == 12:
        info = struct.pack("<IHHHH", 12, WIDTH, HEIGHT, 1, bpp)
    else:
        info = struct.pack("<IiiHHIIiiII", info_size, WIDTH, height, 1, bpp, compression,
                           len(rows_bytes), 2835, 2835, len(palette) // 4, 0)
        extra = masks.ljust(16, b"\0") if info_size > 40 else b""
        info = (info + extra).ljust(info_size, b"\0")
    offset = 14 + len(info) + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(rows_bytes), 0, 0, offset)
    return header + info + palette + rows_bytes


def rows(pack, top_down=False):
    """Pixel rows, each padded to four bytes, bottom row first unless top_down."""
    order = range(HEIGHT) if top_down else range(HEIGHT - 1, -1, -1)
    out = b""
    for y in order:
        row = pack(y)
        out += row + b"\0" * (-len(row) % 4)
    return out


def packed_bits(y, bits):
    values = [ink(x, y) for x in range(WIDTH)]
    out, byte, used = bytearray(), 0, 0
    for v in values:
        byte = (byte << bits) | v
        used += bits
        if used == 8:
            out.append(byte)
            byte, used = 0, 0
    if used:
        out.append(byte << (8 - used))
    return bytes(out)


def grey_palette(entries):
    # Entry 0 white, entry 1 black, the others shades of grey (blue, green, red, 0).
    palette = b"\xff\xff\xff\0" + b"\0\0\0\0"
    for i in range(2, entries):
        shade = (i * 255) // entries
        palette += bytes([shade, shade, shade, 0])
    return palette


def rle8():
    out = b""
    for y in range(HEIGHT - 1, -1, -1):
        for x in range(WIDTH):
            out += bytes([1, ink(x, y)])
        out += b"\0\0"  # end of line
    return out + b"\0\1"  # end of bitmap


def rle4():
    out = b""
    for y in range(HEIGHT - 1, -1, -1):
        for x in range(0, WIDTH, 2):
            out += bytes([2, (ink(x, y) << 4) | ink(x + 1, y)])
        out += b"\0\0"
    return out + b"\0\1"


def colour(y, x, black, white):
    return black if ink(x, y) else white


def png(colour_type, depth, pixel_rows, palette=b""):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    raw = b"".join(b"\0" + row for row in pixel_rows)
    out = b"\x89PNG\r\n\x1a\n"
    out += chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, depth, colour_type, 0, 0, 0))
    if palette:
        out += chunk(b"PLTE", palette)
    out += chunk(b"IDAT", zlib.compress(raw, 9))
    return out + chunk(b"IEND", b"")


def main():
    os.makedirs(OUT, exist_ok=True)
    seeds = {
        "bmp-1bit.bmp": bitmap(1, rows(lambda y: packed_bits(y, 1)), grey_palette(2)),
        "bmp-4bit.bmp": bitmap(4, rows(lambda y: packed_bits(y, 4)), grey_palette(16)),
        "bmp-8bit.bmp": bitmap(8, rows(lambda y: packed_bits(y, 8)), grey_palette(256)),
        "bmp-8bit-rle.bmp": bitmap(8, rle8(), grey_palette(256), compression=1),
        "bmp-4bit-rle.bmp": bitmap(4, rle4(), grey_palette(16), compression=2),
        "bmp-16bit.bmp": bitmap(16, rows(lambda y: b"".join(
            struct.pack("<H", colour(y, x, 0, 0x7FFF)) for x in range(WIDTH)))),
        "bmp-24bit.bmp": bitmap(24, rows(lambda y: b"".join(
            colour(y, x, b"\0\0\0", b"\xff\xff\xff") for x in range(WIDTH)))),
        "bmp-24bit-top-down.bmp": bitmap(24, rows(lambda y: b"".join(
            colour(y, x, b"\0\0\0", b"\xff\xff\xff") for x in range(WIDTH)), True),
            top_down=True),
        "bmp-24bit-os2.bmp": bitmap(24, rows(lambda y: b"".join(
            colour(y, x, b"\0\0\0", b"\xff\xff\xff") for x in range(WIDTH))), info_size=12),
        "bmp-32bit.bmp": bitmap(32, rows(lambda y: b"".join(
            colour(y, x, b"\0\0\0\0", b"\xff\xff\xff\0") for x in range(WIDTH)))),
        "bmp-32bit-masks-v4.bmp": bitmap(32, rows(lambda y: b"".join(
            colour(y, x, b"\0\0\0\xff", b"\xff\xff\xff\xff") for x in range(WIDTH))),
            compression=3, info_size=108,
            masks=struct.pack("<IIII", 0xFF0000, 0xFF00, 0xFF, 0xFF000000)),
        "bmp-16bit-masks-v5.bmp": bitmap(16, rows(lambda y: b"".join(
            struct.pack("<H", colour(y, x, 0, 0xFFFF)) for x in range(WIDTH))),
            compression=3, info_size=124, masks=struct.pack("<III", 0xF800, 0x07E0, 0x001F)),
        "png-grey-1bit.png": png(0, 1, [bytes(b ^ 0xFF for b in packed_bits(y, 1))
                                        for y in range(HEIGHT)]),
        "png-grey-16bit.png": png(0, 16, [b"".join(colour(y, x, b"\0\0", b"\xff\xff")
                                                   for x in range(WIDTH)) for y in range(HEIGHT)]),
        "png-palette-8bit.png": png(3, 8, [bytes(ink(x, y) for x in range(WIDTH))
                                           for y in range(HEIGHT)], b"\xff\xff\xff\0\0\0"),
        "png-rgb-8bit.png": png(2, 8, [b"".join(colour(y, x, b"\0\0\0", b"\xff\xff\xff")
                                                for x in range(WIDTH)) for y in range(HEIGHT)]),
        "png-rgba-8bit.png": png(6, 8, [b"".join(colour(y, x, b"\0\0\0\xff", b"\xff\xff\xff\x80")
                                                 for x in range(WIDTH)) for y in range(HEIGHT)]),
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
