#!/usr/bin/python3
"""Draws the fighters from their pose data and writes their sprite sheets,
shadows, actor descriptors and contact sheets.

Inputs (tools/fighters/):
  poses.json         the shared pose sequences, drawn over a guard pose
  fighter-base.json  the base actor descriptor: actions every fighter shares
  <name>.json        one character: build, palette, its own poses and actions,
                     or a variant of one ("variant_of", "prefix"): a new palette
Outputs:
  assets/fighter-base.plist, assets/<name>.plist       actor descriptors
  assets/sprites/<name>.png + .plist, <name>-shadow.png sheet and shadow
  assets/<prefix>sprites/<original>.png + .plist        a variant's sheet
  assets/sprites/character-icons.png + .plist           close-ups "icon_<type>_<nn>.png"
  docs/images/<name>-frames.png                         contact sheet
"""
import json
import os
import plistlib
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kovo_content import fighter, sheet  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "tools", "fighters")
ASSETS = os.path.join(ROOT, "assets")
IMAGES = os.path.join(ROOT, "docs", "images")
BASE = "fighter-base"
ICON_SIZE = (32, 32)     # close-ups for the HUD: head and shoulders at twice the size
ICON_SCALE = 2
ICON_FRAMES = [{}, {}, {}, {"blink": True}]   # a blink every fourth frame
TOOL_KEYS = ("pose", "frames")   # action keys that drive this tool, not the game


def load(name):
    with open(os.path.join(DATA, name + ".json"), encoding="utf-8") as f:
        return json.load(f)


def character_names():
    names = []
    for file in sorted(os.listdir(DATA)):
        stem, ext = os.path.splitext(file)
        if ext == ".json" and stem not in ("poses", BASE):
            names.append(stem)
    return names


def frame_name(character, sequence, index):
    return f"{character}_{sequence}_{index:02d}.png"


def action_frames(character, name, actions, base_actions, sequences):
    """The frame names of one action: its pose sequence, optionally re-ordered by "frames"."""
    own, inherited = actions.get(name, {}), base_actions.get(name, {})
    sequence = own.get("pose", inherited.get("pose"))
    if sequence not in sequences:
        raise SystemExit(f"{character}.json: action {name} uses the unknown pose sequence '{sequence}'")
    order = own.get("frames", inherited.get("frames", range(len(sequences[sequence]))))
    return sequence, [frame_name(character, sequence, i) for i in order]


def game_keys(action):
    return {k: v for k, v in action.items() if k not in TOOL_KEYS}


def write_plist(path, root):
    with open(path, "wb") as out:
        plistlib.dump(root, out, sort_keys=False)


def render_sequences(character, build, sequences, used, guard):
    figure = fighter.Figure(build)
    rendered = {}
    for sequence in used:
        for index, pose in enumerate(sequences[sequence]):
            if fighter.unknown_keys(pose):
                raise SystemExit(f"{character}: pose sequence '{sequence}' frame {index} has the unknown "
                                 f"key(s) {', '.join(fighter.unknown_keys(pose))}")
            rendered[frame_name(character, sequence, index)] = fighter.render(
                figure, {**guard, **pose}, tuple(build["canvas"]))
    return rendered


def render_icons(type_name, build, guard):
    """The character's close-up frames, named so that the type name picks them out."""
    figure = fighter.Figure(build, ICON_SCALE)
    width, height = (build["canvas"][0] * ICON_SCALE, build["canvas"][1] * ICON_SCALE)
    icons = []
    for index, extra in enumerate(ICON_FRAMES):
        pose = {**guard, "lean": 0, **extra}
        image = fighter.render(figure, pose, (width, height))
        x, above_floor = fighter.head_centre(figure, pose)
        column, row = width / 2 + x, height - above_floor
        left, top = int(column - ICON_SIZE[0] / 2), int(row - ICON_SIZE[1] * 0.45)
        icons.append((f"icon_{type_name}_{index:02d}.png",
                      image.crop((left, top, left + ICON_SIZE[0], top + ICON_SIZE[1]))))
    return icons


def write_icon_strip(path, icons, scale=4):
    image = Image.new("RGBA", (len(icons) * ICON_SIZE[0] * scale, ICON_SIZE[1] * scale), (58, 64, 78, 255))
    for index, (_, icon) in enumerate(icons):
        big = icon.resize((ICON_SIZE[0] * scale, ICON_SIZE[1] * scale), Image.NEAREST)
        image.alpha_composite(big, (index * ICON_SIZE[0] * scale, 0))
    image.save(path, optimize=True)


def write_shadow(path, bounds_width):
    width, height = int(bounds_width * 1.5) | 1, 5
    image = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.ellipse((0, 0, width - 1, height - 1), fill=(0, 0, 0, 90))
    draw.ellipse((width // 4, 1, width - 1 - width // 4, height - 2), fill=(0, 0, 0, 140))
    image.save(path, optimize=True)


def write_contact_sheet(path, character, rendered, sequences, used, scale=2, max_width=1400):
    """Every pose sequence as a labelled strip of frames, strips flowing in rows."""
    canvas_w, canvas_h = next(iter(rendered.values())).size
    cell_w, cell_h, label_h = canvas_w * scale, canvas_h * scale, 12
    placements, x, y = [], 0, 0
    for sequence in used:
        width = len(sequences[sequence]) * cell_w
        if x and x + width > max_width:
            x, y = 0, y + label_h + cell_h
        placements.append((sequence, x, y))
        x += width + cell_w // 3
    width = max(px + len(sequences[s]) * cell_w for s, px, _ in placements)
    image = Image.new("RGBA", (width, y + label_h + cell_h), (58, 64, 78, 255))
    draw = ImageDraw.Draw(image)
    for sequence, x, y in placements:
        draw.rectangle((x, y, x + len(sequences[sequence]) * cell_w - 1, y + label_h + cell_h - 1),
                       fill=(70, 78, 96, 255))
        draw.text((x + 2, y), sequence, fill=(230, 230, 240, 255))
        for column in range(len(sequences[sequence])):
            frame = rendered[frame_name(character, sequence, column)]
            image.alpha_composite(frame.resize((cell_w, cell_h), Image.NEAREST),
                                  (x + column * cell_w, y + label_h))
    image.save(path, optimize=True)


def plan_character(character, library, base):
    """The character's data, pose sequences, the sequences its actions use, and its action entries."""
    data = load(character)
    sequences = {**library["sequences"], **data.get("poses", {})}
    actions, base_actions = data["actions"], base["actions"]
    described, used = {}, []
    for name in list(base_actions) + [a for a in actions if a not in base_actions]:
        sequence, frames = action_frames(character, name, actions, base_actions, sequences)
        if sequence not in used:
            used.append(sequence)
        # inherited actions carry only what this character changes, plus its frames
        described[name] = {**game_keys(actions.get(name, {})), "Frames": frames}
    return data, sequences, used, described


def build_character(character, library, base):
    data, sequences, used, described = plan_character(character, library, base)
    rendered = render_sequences(character, data, sequences, used, library["guard"])
    size = sheet.write(os.path.join(ASSETS, "sprites", character), list(rendered.items()))
    bounds = data["descriptor"].get("Bounds", base["descriptor"]["Bounds"])
    write_shadow(os.path.join(ASSETS, "sprites", character + "-shadow.png"),
                 float(bounds.strip("()").split(",")[0]))
    descriptor = {**data["descriptor"], "SpriteSheet": "sprites/" + character,
                  "Shadow": "sprites/" + character + "-shadow", "Actions": described}
    write_plist(os.path.join(ASSETS, character + ".plist"), descriptor)
    write_contact_sheet(os.path.join(IMAGES, character + "-frames.png"), character, rendered, sequences, used)
    print(f"{character}: {len(rendered)} frames, {len(described)} actions, sheet {size[0]}x{size[1]}")
    return render_icons(character, data, library["guard"])


def build_variant(variant, library, base):
    """A new look for an existing character: same poses and actions, its own palette.

    The variant's descriptor inherits the character and sets "SpritePrefix"; the
    game then looks every frame up as prefix + name and loads the character's
    sheet also as prefix + sheet, so the prefix reads like a folder: "punk/"
    gives the sheet assets/punk/sprites/thug.plist with frames "punk/thug_idle_00.png"."""
    data = load(variant)
    original = data["variant_of"]
    prefix = data["prefix"]
    source, sequences, used, _ = plan_character(original, library, base)
    look = {**source, "palette": {**source["palette"], **data.get("palette", {})},
            "style": {**source.get("style", {}), **data.get("style", {})}}
    rendered = render_sequences(original, look, sequences, used, library["guard"])
    folder = os.path.join(ASSETS, prefix + "sprites")
    os.makedirs(folder, exist_ok=True)
    size = sheet.write(os.path.join(folder, original), [(prefix + name, image) for name, image in rendered.items()])
    write_plist(os.path.join(ASSETS, variant + ".plist"),
                {**data["descriptor"], "BaseDesc": original, "SpritePrefix": prefix})
    write_contact_sheet(os.path.join(IMAGES, variant + "-frames.png"), original, rendered, sequences, used)
    print(f"{variant}: {original} drawn as {prefix}, {len(rendered)} frames, sheet {size[0]}x{size[1]}")
    return render_icons(variant, look, library["guard"])


def main():
    library, base = load("poses"), load(BASE)
    os.makedirs(os.path.join(ASSETS, "sprites"), exist_ok=True)
    os.makedirs(IMAGES, exist_ok=True)
    write_plist(os.path.join(ASSETS, BASE + ".plist"),
                {**base["descriptor"],
                 "Actions": {name: game_keys(action) for name, action in base["actions"].items()}})
    names = character_names()
    variants = [name for name in names if "variant_of" in load(name)]
    icons = []
    for character in names:
        if character not in variants:
            icons += build_character(character, library, base)
    for variant in variants:
        icons += build_variant(variant, library, base)
    size = sheet.write(os.path.join(ASSETS, "sprites", "character-icons"), icons)
    write_icon_strip(os.path.join(IMAGES, "character-icons.png"), icons)
    print(f"character-icons: {len(icons)} frames, sheet {size[0]}x{size[1]}")


if __name__ == "__main__":
    main()
