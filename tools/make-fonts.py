#!/usr/bin/python3
"""Renders TrueType fonts from Debian's fonts-dejavu-core into bitmap fonts:
an AngelCode BMFont text descriptor (.fnt) and one PNG page of white glyphs
with alpha (labels tint them). Pixel fonts are rendered without anti-aliasing.
"""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")
DEJAVU = "/usr/share/fonts/truetype/dejavu/"

# file stem, TrueType file, pixel size, anti-aliased
FONTS = [
    ("unibody8bold", "DejaVuSans-Bold.ttf", 9, False),
    ("unibody8", "DejaVuSans.ttf", 9, False),
    ("sans-bold-12", "DejaVuSans-Bold.ttf", 12, True),
    ("sans-bold-16", "DejaVuSans-Bold.ttf", 16, True),
    ("sans-bold-24", "DejaVuSans-Bold.ttf", 24, True),
]
CHARACTERS = [chr(c) for c in range(32, 127)] + list("©°±×÷éèêëàâäôöüûçñßÉÄÖÜ€…")
PAGE_WIDTH = 256
SPACING = 1


def glyph_images(font, antialiased):
    glyphs = []
    for ch in CHARACTERS:
        left, top, right, bottom = font.getbbox(ch)
        width, height = max(right - left, 0), max(bottom - top, 0)
        image = Image.new("L", (max(width, 1), max(height, 1)), 0)
        draw = ImageDraw.Draw(image)
        draw.fontmode = "L" if antialiased else "1"
        draw.text((-left, -top), ch, font=font, fill=255)
        glyphs.append((ch, image if width and height else None, left, top, font.getlength(ch)))
    return glyphs


def pack(glyphs):
    """Shelf-packs the glyph images; returns positions and the page height."""
    x = y = shelf = 0
    positions = {}
    for ch, image, *_ in sorted(glyphs, key=lambda g: -(g[1].height if g[1] else 0)):
        if image is None:
            continue
        if x + image.width > PAGE_WIDTH:
            x, y, shelf = 0, y + shelf + SPACING, 0
        positions[ch] = (x, y)
        x += image.width + SPACING
        shelf = max(shelf, image.height)
    height = 1
    while height < y + shelf:
        height *= 2
    return positions, height


def kernings(font):
    letters = [c for c in CHARACTERS if c.isalnum() or c in ".,'"]
    pairs = []
    for first in letters:
        for second in letters:
            amount = round(font.getlength(first + second) - font.getlength(first) - font.getlength(second))
            if amount:
                pairs.append((ord(first), ord(second), amount))
    return pairs


def write_font(stem, ttf, size, antialiased):
    font = ImageFont.truetype(os.path.join(DEJAVU, ttf), size)
    ascent, descent = font.getmetrics()
    glyphs = glyph_images(font, antialiased)
    positions, page_height = pack(glyphs)
    page = Image.new("RGBA", (PAGE_WIDTH, page_height), (255, 255, 255, 0))
    lines = [
        f'info face="{font.getname()[0]} {font.getname()[1]}" size={size} bold={int("Bold" in ttf)} '
        f'italic=0 charset="" unicode=1 stretchH=100 smooth={int(antialiased)} aa={int(antialiased)} '
        f'padding=0,0,0,0 spacing={SPACING},{SPACING}',
        f"common lineHeight={ascent + descent} base={ascent} scaleW={PAGE_WIDTH} scaleH={page_height} "
        f"pages=1 packed=0",
        f'page id=0 file="{stem}.png"',
        f"chars count={len(glyphs)}",
    ]
    for ch, image, left, top, advance in glyphs:
        x, y = positions.get(ch, (0, 0))
        width, height = (image.width, image.height) if image else (0, 0)
        if image:
            white = Image.new("RGBA", image.size, (255, 255, 255, 255))
            white.putalpha(image)
            page.paste(white, (x, y))
        lines.append(f"char id={ord(ch)} x={x} y={y} width={width} height={height} xoffset={left} "
                     f"yoffset={top} xadvance={round(advance)} page=0 chnl=15")
    pairs = kernings(font)
    if pairs:
        lines.append(f"kernings count={len(pairs)}")
        lines += [f"kerning first={a} second={b} amount={n}" for a, b, n in pairs]
    with open(os.path.join(ASSETS, stem + ".fnt"), "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")
    page.save(os.path.join(ASSETS, stem + ".png"), optimize=True)
    print(f"{stem}.fnt: {len(glyphs)} glyphs, {len(pairs)} kerning pairs, page {PAGE_WIDTH}x{page_height}")


def main():
    if not os.path.isdir(DEJAVU):
        sys.exit(f"make-fonts: {DEJAVU} is missing (Debian package fonts-dejavu-core)")
    for font in FONTS:
        write_font(*font)


if __name__ == "__main__":
    main()
