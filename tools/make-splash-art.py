#!/usr/bin/python3
"""Writes the splash screen's art: a glow behind the title, the studio's quill
mark and the brush stroke under the tagline. The splash draws them with smooth
filtering, so they are soft shapes rather than pixel art."""
import math
import os

from PIL import Image, ImageDraw

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "splash")


def glow(width, height, rgb):
    """An ellipse of colour fading out towards its rim."""
    image = Image.new("RGBA", (width, height))
    for y in range(height):
        for x in range(width):
            d = math.hypot((x - width / 2) / (width / 2), (y - height / 2) / (height / 2))
            alpha = max(0.0, 1.0 - d) ** 2
            image.putpixel((x, y), rgb + (int(alpha * 255),))
    return image


def quill(size):
    """A feather leaning right inside a ring."""
    image = Image.new("RGBA", (size, size))
    draw = ImageDraw.Draw(image)
    draw.ellipse([2, 2, size - 3, size - 3], outline=(255, 214, 170, 255), width=3)
    points = [(size * 0.30, size * 0.80), (size * 0.42, size * 0.42), (size * 0.70, size * 0.18),
              (size * 0.58, size * 0.50)]
    draw.polygon(points, fill=(255, 150, 60, 255))
    draw.line([(size * 0.30, size * 0.80), (size * 0.62, size * 0.32)], fill=(60, 30, 20, 255), width=2)
    return image


def stroke(width, height):
    """A brush stroke thinning towards both ends."""
    image = Image.new("RGBA", (width, height))
    for x in range(width):
        t = x / (width - 1)
        half = (height / 2) * math.sin(math.pi * t) ** 0.6
        for y in range(height):
            if abs(y - height / 2) <= half:
                image.putpixel((x, y), (230, 70, 40, 230))
    return image


def main():
    os.makedirs(OUT, exist_ok=True)
    glow(128, 64, (255, 120, 40)).save(os.path.join(OUT, "splash-glow.png"))
    quill(48).save(os.path.join(OUT, "splash-quill.png"))
    stroke(256, 12).save(os.path.join(OUT, "splash-stroke.png"))


if __name__ == "__main__":
    main()
