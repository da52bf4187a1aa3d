#!/usr/bin/env python3
"""Writes the layout tests' fixture art: a 16x8 sheet "layout-sheet.png" with
two 8x8 frames ("red.png" and "green.png", described by
"layout-sheet.plist") and a 4x4 blue image "layout-image.png". Run from
anywhere; the files land next to this script."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from png_writer import write_png  # noqa: E402

RED, GREEN, BLUE = (220, 30, 30, 255), (30, 200, 60, 255), (40, 60, 230, 255)


def frame(x):
    return ("<dict><key>frame</key><string>{{%d,0},{8,8}}</string><key>offset</key><string>{0,0}</string>"
            "<key>rotated</key><false/><key>sourceColorRect</key><string>{{0,0},{8,8}}</string>"
            "<key>sourceSize</key><string>{8,8}</string></dict>" % x)


def write_sheet():
    with open(os.path.join(HERE, "layout-sheet.plist"), "w") as out:
        out.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                  '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
                  '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
                  '<plist version="1.0">\n<dict>\n'
                  "<key>frames</key><dict><key>red.png</key>" + frame(0) + "<key>green.png</key>" + frame(8) +
                  "</dict>\n<key>metadata</key><dict><key>format</key><integer>2</integer>"
                  "<key>textureFileName</key><string>layout-sheet.png</string>"
                  "<key>size</key><string>{16,8}</string></dict>\n</dict>\n</plist>\n")


if __name__ == "__main__":
    write_png(os.path.join(HERE, "layout-sheet.png"), 16, 8, lambda x, y: RED if x < 8 else GREEN)
    write_png(os.path.join(HERE, "layout-image.png"), 4, 4, lambda x, y: BLUE)
    write_sheet()
