"""Trims frames to their opaque pixels and packs them into one sprite-sheet texture.

The sheet is the common property-list format: a "frames" dictionary keyed by
frame name and a "metadata" dictionary naming the texture. Offsets follow the
usual convention: the trimmed rectangle's centre relative to the untrimmed
frame's centre, x right and y up.
"""
import os
import plistlib

from PIL import Image

PADDING = 1


def _num(value):
    return str(int(value)) if float(value).is_integer() else f"{value:g}"


def _point(x, y):
    return "{" + _num(x) + "," + _num(y) + "}"


def _rect(x, y, w, h):
    return "{" + _point(x, y) + "," + _point(w, h) + "}"


def _trim(image):
    box = image.getchannel("A").getbbox()
    if box is None:  # a fully transparent frame still needs one pixel of texture
        box = (0, 0, 1, 1)
    return box


def _shelf_pack(sizes, width):
    """Places rectangles (tallest first) on shelves; returns positions and the height used."""
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0]))
    positions = [None] * len(sizes)
    x = y = shelf = 0
    for i in order:
        w, h = sizes[i]
        if x + w > width:
            x, y, shelf = 0, y + shelf + PADDING, 0
        positions[i] = (x, y)
        x += w + PADDING
        shelf = max(shelf, h)
    return positions, y + shelf


def _pack(sizes):
    """Tries power-of-two widths and keeps the squarest, then smallest, texture."""
    best = None
    widest = max(w for w, _ in sizes)
    width = 32
    while width <= 4096:
        if width >= widest:
            positions, height = _shelf_pack(sizes, width)
            score = (max(width, height), width * height)
            if best is None or score < best[0]:
                best = (score, width, height, positions)
        width *= 2
    _, width, height, positions = best
    return width, height, positions


def build(frames):
    """frames: list of (name, RGBA image). Returns (texture image, frames dictionary)."""
    unique = {}   # identical trimmed pixels share one rectangle of the texture
    entries = []
    for name, image in frames:
        box = _trim(image)
        piece = image.crop(box)
        key = (piece.size, piece.tobytes())
        index = unique.setdefault(key, len(unique))
        entries.append((name, image.size, box, index))
    pieces = [None] * len(unique)
    for (size, data), index in unique.items():
        pieces[index] = Image.frombytes("RGBA", size, data)
    width, height, positions = _pack([p.size for p in pieces])
    texture = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    for piece, position in zip(pieces, positions):
        texture.paste(piece, position)
    described = {}
    for name, (src_w, src_h), (left, top, right, bottom), index in entries:
        w, h = right - left, bottom - top
        x, y = positions[index]
        described[name] = {
            "frame": _rect(x, y, w, h),
            "offset": _point(left + w / 2 - src_w / 2, src_h / 2 - (top + h / 2)),
            "rotated": False,
            "sourceColorRect": _rect(left, top, w, h),
            "sourceSize": _point(src_w, src_h),
        }
    return texture, described


def write(path_without_extension, frames):
    """Writes NAME.png and NAME.plist; returns the texture size."""
    texture, described = build(frames)
    texture_name = os.path.basename(path_without_extension) + ".png"
    texture.save(path_without_extension + ".png", optimize=True)
    root = {
        "frames": described,
        "metadata": {
            "format": 2,
            "textureFileName": texture_name,
            "realTextureFileName": texture_name,
            "size": _point(*texture.size),
        },
    }
    with open(path_without_extension + ".plist", "wb") as out:
        plistlib.dump(root, out, sort_keys=False)
    return texture.size
