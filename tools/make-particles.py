#!/usr/bin/python3
"""Writes the particle effects (the common property-list particle format) and their textures.

"impact.plist" is shown where a hit lands; the impact scales its particle system
by 0.1 and itself by 2, so its sizes and speeds are five times what is seen.
The others are for levels: dust puffs, falling sparks and rising smoke.
"""
import math
import os
import plistlib

from PIL import Image

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")
ADDITIVE, BLENDED = 1, 771   # destination factors; the source factor is always 770


def soft_dot(size):
    """A white disc whose alpha falls off smoothly towards the rim."""
    image = Image.new("RGBA", (size, size))
    centre = (size - 1) / 2
    for y in range(size):
        for x in range(size):
            d = math.hypot(x - centre, y - centre) / (size / 2)
            alpha = max(0.0, 1.0 - d) ** 1.5
            image.putpixel((x, y), (255, 255, 255, int(alpha * 255)))
    return image


def hard_spark():
    """A 4 x 4 pixel diamond: crisp under nearest-neighbour scaling."""
    image = Image.new("RGBA", (4, 4))
    for x, y in [(1, 0), (2, 0), (0, 1), (1, 1), (2, 1), (3, 1), (0, 2), (1, 2), (2, 2), (3, 2), (1, 3), (2, 3)]:
        image.putpixel((x, y), (255, 255, 255, 255))
    return image


def colour(prefix, rgba, variance=(0, 0, 0, 0)):
    keys = {}
    for channel, value, spread in zip(("Red", "Green", "Blue", "Alpha"), rgba, variance):
        keys[f"{prefix}Color{channel}"] = float(value)
        keys[f"{prefix}ColorVariance{channel}"] = float(spread)
    return keys


def effect(texture, *, particles, duration, lifespan, lifespan_var, angle, angle_var, speed, speed_var,
           gravity, start, finish, size, size_var, end_size, spread, blend):
    root = {
        "configName": "",
        "emitterType": 0,
        "maxParticles": particles,
        "duration": float(duration),
        "particleLifespan": float(lifespan),
        "particleLifespanVariance": float(lifespan_var),
        "angle": float(angle),
        "angleVariance": float(angle_var),
        "speed": float(speed),
        "speedVariance": float(speed_var),
        "gravityx": float(gravity[0]),
        "gravityy": float(gravity[1]),
        "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
        "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
        "sourcePositionx": 0.0, "sourcePositiony": 0.0,
        "sourcePositionVariancex": float(spread[0]),
        "sourcePositionVariancey": float(spread[1]),
        "startParticleSize": float(size),
        "startParticleSizeVariance": float(size_var),
        "finishParticleSize": float(end_size),
        "finishParticleSizeVariance": 0.0,
        "rotationStart": 0.0, "rotationStartVariance": 0.0,
        "rotationEnd": 0.0, "rotationEndVariance": 0.0,
        "maxRadius": 0.0, "maxRadiusVariance": 0.0, "minRadius": 0.0, "minRadiusVariance": 0.0,
        "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
        "blendFuncSource": 770,
        "blendFuncDestination": blend,
        "textureFileName": texture,
    }
    root.update(colour("start", start[0], start[1]))
    root.update(colour("finish", finish[0], finish[1]))
    return root


EFFECTS = {
    "impact": effect("particle.png", particles=14, duration=0.08, lifespan=0.28, lifespan_var=0.08,
                     angle=90, angle_var=35, speed=420, speed_var=140, gravity=(0, 0),
                     start=((1, 0.95, 0.65, 1), (0, 0.05, 0.2, 0)), finish=((1, 0.35, 0.1, 0), (0, 0.1, 0, 0)),
                     size=34, size_var=12, end_size=6, spread=(10, 10), blend=ADDITIVE),
    "dust": effect("particle.png", particles=10, duration=0.12, lifespan=0.5, lifespan_var=0.15,
                   angle=90, angle_var=70, speed=22, speed_var=10, gravity=(0, 8),
                   start=((0.78, 0.7, 0.58, 0.7), (0.05, 0.05, 0.05, 0.1)), finish=((0.72, 0.66, 0.56, 0), (0, 0, 0, 0)),
                   size=5, size_var=2, end_size=12, spread=(6, 1), blend=BLENDED),
    "sparks": effect("spark.png", particles=30, duration=-1, lifespan=0.7, lifespan_var=0.2,
                     angle=90, angle_var=50, speed=55, speed_var=25, gravity=(0, -160),
                     start=((1, 0.85, 0.35, 1), (0, 0.1, 0.1, 0)), finish=((1, 0.3, 0, 0), (0, 0.1, 0, 0)),
                     size=3, size_var=1, end_size=1, spread=(2, 1), blend=ADDITIVE),
    "smoke": effect("particle.png", particles=24, duration=-1, lifespan=2.4, lifespan_var=0.6,
                    angle=90, angle_var=12, speed=10, speed_var=4, gravity=(3, 2),
                    start=((0.45, 0.45, 0.5, 0.5), (0.05, 0.05, 0.05, 0.1)), finish=((0.6, 0.6, 0.65, 0), (0, 0, 0, 0)),
                    size=6, size_var=2, end_size=18, spread=(3, 1), blend=BLENDED),
}


def main():
    soft_dot(16).save(os.path.join(ASSETS, "particle.png"), optimize=True)
    hard_spark().save(os.path.join(ASSETS, "spark.png"), optimize=True)
    for name, root in EFFECTS.items():
        with open(os.path.join(ASSETS, name + ".plist"), "wb") as out:
            plistlib.dump(root, out, sort_keys=False)
        print(f"{name}.plist: {root['maxParticles']} particles, texture {root['textureFileName']}")


if __name__ == "__main__":
    main()
