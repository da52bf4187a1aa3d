"""Draws one pixel-art fighter frame from a skeleton pose.

Model space is y-up with the hip at the origin and x pointing the way the
fighter faces (sprites face right). Every angle is in degrees:
  rot   whole-body tilt, positive forward (90 = face down, -90 = on the back)
  lean  torso tilt on top of rot, positive forward
  head  head tilt on top of the torso, positive forward (nodding)
  af/ab front/back arm: [shoulder, elbow]; the shoulder swings the upper arm
        forward from hanging straight down, the elbow bends the forearm further
  lf/lb front/back leg: [hip, knee]; the hip swings the thigh forward from
        straight down, the knee bends the shin (negative = backwards, as knees do)
  x     sideways shift of the hip, in pixels
  blink true draws the eyes shut
The figure is always stood on the bottom row of the frame (its lowest pixel is
the floor), centred on the frame's middle column, which is the anchor (0.5, 0).
"""
import math

from PIL import Image

REST_POSE = {"rot": 0, "lean": 0, "head": 0, "af": [10, 20], "ab": [-10, 20],
             "lf": [8, -6], "lb": [-8, -6], "x": 0, "blink": False}
LIGHT = (-0.55, 0.83)          # light from the upper back: the lower front half is shaded
SHADE_THRESHOLD = -0.2         # in radii: how far past the axis the shade starts
BACK_DIMMING = 0.78            # limbs on the far side are darker


def _vec(phi):
    r = math.radians(phi)
    return (math.sin(r), -math.cos(r))


def _add(p, v, s=1.0):
    return (p[0] + v[0] * s, p[1] + v[1] * s)


def _hex(colour):
    colour = colour.lstrip("#")
    return tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4)) + (255,)


def _dim(rgba, factor):
    return tuple(int(c * factor) for c in rgba[:3]) + (255,)


# how far down the head the hair comes, in head radii above the centre; a
# mohawk (above 0.5) is only a ridge along the top
HAIR_REACH = {"short": 0.15, "long": -0.35, "mohawk": 0.55}


UNSCALED = ("waist", "pelvis")   # proportions that are fractions, not pixels


class HeadDetails:
    def __init__(self, up, fwd, eye, hair, band, beard):
        self.up, self.fwd, self.eye = up, fwd, eye
        self.hair, self.band, self.beard = hair, band, beard


class Part:
    """A tapered capsule (a circle when both ends coincide) with a colour per axis band."""

    def __init__(self, a, b, ra, rb, bands, dim=1.0):
        self.a, self.b, self.ra, self.rb = a, b, ra, rb
        self.bands = [(t, [_dim(c, dim) for c in pair]) for t, pair in bands]
        self.head = None  # HeadDetails for the head part

    def lowest(self):
        return min(self.a[1] - self.ra, self.b[1] - self.rb)

    def extent(self):
        r = max(self.ra, self.rb) + 1
        return (min(self.a[0], self.b[0]) - r, min(self.a[1], self.b[1]) - r,
                max(self.a[0], self.b[0]) + r, max(self.a[1], self.b[1]) + r)

    def sample(self, p):
        """Returns (t along the axis, distance to the axis, radius there, offset vector)."""
        ax, ay = self.b[0] - self.a[0], self.b[1] - self.a[1]
        length2 = ax * ax + ay * ay
        t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((p[0] - self.a[0]) * ax + (p[1] - self.a[1]) * ay) / length2))
        cx, cy = self.a[0] + ax * t, self.a[1] + ay * t
        dx, dy = p[0] - cx, p[1] - cy
        return t, math.hypot(dx, dy), self.ra + (self.rb - self.ra) * t, (dx, dy)

    def colour(self, t, offset, radius):
        pair = self.bands[-1][1]
        for limit, colours in self.bands:
            if t <= limit:
                pair = colours
                break
        lit = (offset[0] * LIGHT[0] + offset[1] * LIGHT[1]) / max(radius, 0.5)
        return pair[0] if lit >= SHADE_THRESHOLD else pair[1]


class Figure:
    def __init__(self, build, scale=1.0):
        self.p = {name: value if name in UNSCALED else value * scale for name, value in build["proportions"].items()}
        self.style = build.get("style", {})
        self.palette = {k: [_hex(c) for c in v] if isinstance(v, list) else _hex(v)
                        for k, v in build["palette"].items()}
        self.outline = self.palette["outline"]

    def _pair(self, name):
        return self.palette[name]

    def parts(self, pose):
        p, pose = self.p, {**REST_POSE, **pose}
        rot, lean = pose["rot"], pose["lean"]
        hip = (pose["x"], 0.0)
        torso_phi = 180 - lean - rot
        neck = _add(hip, _vec(torso_phi), p["torso"])
        shoulder = _add(hip, _vec(torso_phi), p["torso"] - p["torsoWidth"] * 0.6)
        head_phi = -(lean + rot + pose["head"])
        head_up, head_fwd = _vec(180 + head_phi), _vec(90 + head_phi)
        head_c = _add(neck, head_up, p["head"] * 0.8 + p.get("neck", 1))

        def arm(angles, dim):
            a1 = angles[0] - lean - rot
            elbow = _add(shoulder, _vec(a1), p["upperArm"])
            hand = _add(elbow, _vec(a1 + angles[1]), p["lowerArm"])
            sleeve = self.style.get("sleeves", 0.5)
            upper = Part(shoulder, elbow, p["armWidth"] * 1.1, p["armWidth"],
                         [(sleeve, self._pair("shirt")), (1, self._pair("skin"))], dim)
            lower = Part(elbow, hand, p["armWidth"], p["armWidth"] * 0.9, [(1, self._pair("skin"))], dim)
            fist = Part(hand, hand, p["fist"], p["fist"], [(1, self._pair("gloves"))], dim)
            return [upper, lower, fist]

        def leg(angles, dim):
            a1 = angles[0] - rot
            knee = _add(hip, _vec(a1), p["thigh"])
            ankle = _add(knee, _vec(a1 + angles[1]), p["shin"])
            toe = _add(ankle, _vec(a1 + angles[1] + 90), p["foot"])
            thigh = Part(hip, knee, p["legWidth"] * 1.15, p["legWidth"], [(1, self._pair("pants"))], dim)
            shin = Part(knee, ankle, p["legWidth"], p["legWidth"] * 0.85, [(1, self._pair("pants"))], dim)
            foot = Part(ankle, toe, p["legWidth"] * 0.8, p["legWidth"] * 0.7, [(1, self._pair("shoes"))], dim)
            return [thigh, shin, foot]

        pelvis = p.get("pelvis", 0.22)
        torso = Part(hip, neck, p["torsoWidth"] * p.get("waist", 0.85), p["torsoWidth"],
                     [(pelvis, self._pair("pants")), (pelvis + 0.1, self._pair("belt")),
                      (1, self._pair("shirt"))])
        head = Part(head_c, head_c, p["head"], p["head"], [(1, self._pair("skin"))])
        self._decorate_head(head, head_c, head_up, head_fwd, pose["blink"])
        return (arm(pose["ab"], BACK_DIMMING) + leg(pose["lb"], BACK_DIMMING) + [torso]
                + leg(pose["lf"], 1.0) + [head] + arm(pose["af"], 1.0))

    def _decorate_head(self, head, centre, up, fwd, blink):
        style = self.style.get("hair", "short")
        head.head = HeadDetails(
            up, fwd, None if blink else _add(_add(centre, fwd, self.p["head"] * 0.45), up, self.p["head"] * 0.1),
            None if style == "bald" else (HAIR_REACH[style], self._pair("hair")),
            self._pair("band") if self.style.get("band") else None,
            self._pair("hair") if self.style.get("beard") else None)


def unknown_keys(pose):
    """The keys of a pose frame that the skeleton does not have (typing mistakes in pose data)."""
    return sorted(set(pose) - set(REST_POSE))


def _floor(parts):
    return min(part.lowest() for part in parts) - 1  # the outline rests on the floor


def head_centre(figure, pose):
    """Where the head's centre lands in a rendered frame of that pose: (column, rows above the floor)."""
    parts = figure.parts(pose)
    floor = _floor(parts)
    head = next(part for part in parts if part.head)
    return head.a[0], head.a[1] - floor


def render(figure, pose, canvas):
    width, height = canvas
    parts = figure.parts(pose)
    floor = _floor(parts)
    pixels = [(0, 0, 0, 0)] * (width * height)
    for part in parts:
        _draw(part, pixels, width, height, floor, figure.outline)
    image = Image.new("RGBA", canvas)
    image.putdata(pixels)
    return image


def _to_pixel_bounds(extent, width, height, floor):
    x0, y0, x1, y1 = extent
    i0, i1 = int(math.floor(x0 + width / 2)), int(math.ceil(x1 + width / 2))
    j0 = int(math.floor(height - (y1 - floor)))
    j1 = int(math.ceil(height - (y0 - floor)))
    return max(i0, 0), min(i1, width), max(j0, 0), min(j1, height)


def _draw(part, pixels, width, height, floor, outline):
    i0, i1, j0, j1 = _to_pixel_bounds(part.extent(), width, height, floor)
    head = part.head
    for j in range(j0, j1):
        y = floor + (height - j - 0.5)
        row = j * width
        for i in range(i0, i1):
            p = (i + 0.5 - width / 2, y)
            t, distance, radius, offset = part.sample(p)
            if distance > radius + 1:
                continue
            if distance > radius:
                pixels[row + i] = outline
                continue
            colour = part.colour(t, offset, radius)
            if head:
                colour = _head_detail(head, offset, radius) or colour
            pixels[row + i] = colour
    if head and head.eye:
        ex, ey = head.eye
        size = max(1, int(part.ra / 4))   # one pixel on a fighter, more on a close-up
        i0, j0 = int(math.floor(ex + width / 2)), int(math.floor(height - (ey - floor)))
        for j in range(j0, min(j0 + size, height)):
            for i in range(i0, min(i0 + size, width)):
                if 0 <= i and 0 <= j:
                    pixels[j * width + i] = outline


def _head_detail(head, offset, radius):
    def along(v):
        return (offset[0] * v[0] + offset[1] * v[1]) / radius
    u, f = along(head.up), along(head.fwd)
    if head.band and 0.3 < u < 0.62:
        return head.band[0] if f > -0.3 else head.band[1]
    if head.hair:
        reach, pair = head.hair
        if reach > 0.5:
            if u > 0.45 and abs(f) < 0.45:
                return pair[0]
        elif u > reach or (f < -0.35 and u > -0.5):
            return pair[0] if u > 0.5 else pair[1]
    if head.beard and u < -0.45 and f > -0.1:
        return head.beard[1]
    return None
