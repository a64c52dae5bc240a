"""Writes the game's pictures as PNG files that decode fast.

The game decodes every picture before its first frame, so decoding time is start-up time. libpng spends more
time undoing the usual per-row filters than inflating the data, so every row is stored unfiltered; zlib at its
highest level still keeps these files smaller than adaptive filtering at the default level did.
"""
import struct
import subprocess
import zlib


def _chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def describe(path):
    """(width, height, bit depth, colour type, interlaced, the set of row filters used) of a PNG file; the
    filters are read only from a file that is not interlaced."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    at, header, packed = 8, None, b""
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body[:13])
        elif kind == b"IDAT":
            packed += body
        at += 12 + length
    if header is None:
        raise ValueError(f"{path}: no header")
    width, height, depth, colour, _, _, interlace = header
    if interlace:
        return width, height, depth, colour, True, set()
    rows = zlib.decompress(packed)
    stride = len(rows) // height if height else 0
    return width, height, depth, colour, False, {rows[y * stride] for y in range(height)}


def write_rgba(path, rgba, width, height):
    """Writes 8-bit RGBA pixels, rows top to bottom, as a PNG with no filter on any row."""
    stride = width * 4
    if len(rgba) != stride * height:
        raise ValueError(f"{path}: {len(rgba)} bytes of pixels for {width}x{height}")
    rows = b"".join(b"\x00" + rgba[y * stride:(y + 1) * stride] for y in range(height))
    packer = zlib.compressobj(9, zlib.DEFLATED, 15, 9)
    data = packer.compress(rows) + packer.flush()
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8 bits, RGBA, no interlace
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) + _chunk(b"IDAT", data) + _chunk(b"IEND", b""))


def rewrite(path, width, height):
    """Writes the picture in path again, pixel for pixel, in the fast-decoding form."""
    rgba = subprocess.run(["/usr/bin/convert", path, "-depth", "8", "RGBA:-"], capture_output=True,
                          check=True).stdout
    write_rgba(path, rgba, width, height)
