"""The fixture scripts' PNG writer: RGBA, 8 bits a channel, standard library
only, so fixtures can be redrawn with any Python 3."""
import struct
import zlib


def write_png(path, width, height, pixel):
    """pixel(x, y) gives (r, g, b, a) for each pixel, top row first."""
    rows = b"".join(b"\0" + bytes(c for x in range(width) for c in pixel(x, y)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) +
                  chunk(b"IEND", b""))
