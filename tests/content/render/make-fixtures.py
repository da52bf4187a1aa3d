#!/usr/bin/env python3
"""Writes the render tests' fixture sheet: one 12x8 picture stored three ways
(upright, turned 90 degrees clockwise, and trimmed out of a 16x14 image), with
a format-2 and a format-3 property list describing it. Run from anywhere;
the files land next to this script."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from png_writer import write_png  # noqa: E402

W, H = 12, 8            # the picture
SHEET_W, SHEET_H = 64, 32


def picture(x, y):
    # Every pixel differs, so a flipped or turned copy cannot pass for the original.
    return (40 + x * 16, 40 + y * 24, 220 if x < W // 2 else 60, 255)


def sheet_pixel(x, y):
    if 0 <= x < W and 0 <= y < H:                       # "plain" at (0, 0)
        return picture(x, y)
    if 16 <= x < 16 + H and 0 <= y < W:                 # "rotated" at (16, 0), stored H wide, W tall
        sx, sy = x - 16, y
        return picture(sy, H - 1 - sx)
    if 32 <= x < 32 + W and 0 <= y < H:                 # "trimmed" at (32, 0)
        return picture(x - 32, y)
    return (0, 0, 0, 0)


FRAMES_2 = {
    "plain.png": dict(frame="{{0,0},{12,8}}", offset="{0,0}", rotated=False,
                      sourceColorRect="{{0,0},{12,8}}", sourceSize="{12,8}"),
    "rotated.png": dict(frame="{{16,0},{12,8}}", offset="{0,0}", rotated=True,
                        sourceColorRect="{{0,0},{12,8}}", sourceSize="{12,8}"),
    # Cut from a 16x14 image with margins left 3, right 1, top 2, bottom 4.
    "trimmed.png": dict(frame="{{32,0},{12,8}}", offset="{1,1}", rotated=False,
                        sourceColorRect="{{3,2},{12,8}}", sourceSize="{16,14}"),
}


def value(v):
    if isinstance(v, bool):
        return "<true/>" if v else "<false/>"
    if isinstance(v, int):
        return "<integer>%d</integer>" % v
    if isinstance(v, list):
        return "<array>" + "".join(value(i) for i in v) + "</array>"
    return "<string>%s</string>" % v


def dictionary(d, indent):
    pad = "\t" * indent
    out = [pad[:-1] + "<dict>"]
    for k, v in d.items():
        out.append("%s<key>%s</key>" % (pad, k))
        out.append(dictionary(v, indent + 1) if isinstance(v, dict) else pad + value(v))
    out.append(pad[:-1] + "</dict>")
    return "\n".join(out)


def write_plist(name, frames, fmt):
    root = {"frames": frames, "metadata": {"format": fmt, "textureFileName": "sheet.png",
                                            "size": "{%d,%d}" % (SHEET_W, SHEET_H)}}
    with open(os.path.join(HERE, name), "w") as out:
        out.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                  '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
                  '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
                  '<plist version="1.0">\n' + dictionary(root, 1) + "\n</plist>\n")


def format3(frame):
    return dict(aliases=[], spriteOffset=frame["offset"], spriteSize="{12,8}",
                spriteSourceSize=frame["sourceSize"], textureRect=frame["frame"], textureRotated=frame["rotated"])


if __name__ == "__main__":
    write_png(os.path.join(HERE, "sheet.png"), SHEET_W, SHEET_H, sheet_pixel)
    write_plist("sheet-format2.plist", FRAMES_2, 2)
    frames3 = {"v3-" + name: format3(frame) for name, frame in FRAMES_2.items()}
    frames3["v3-plain.png"]["aliases"] = ["v3-alias.png"]
    write_plist("sheet-format3.plist", frames3, 3)
