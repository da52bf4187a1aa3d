#!/usr/bin/python3
"""Checks the shipped content for the faults that would stop the game or
silently lose content: frame names missing from the sheets, broken sheets,
events without their required keys, links to missing actions, missing sounds,
textures, tuning rows and music files.

usage: check-content.py [ASSETS_DIR]     (default: the repository's assets/)
Prints one line per problem ("file: what is wrong") and exits 1 if there is any.
"""
import csv
import os
import plistlib
import re
import sys

ACTION_TYPES = ["Idle", "Walk", "FallForward", "FallBack", "Floored", "FlooredTakeDamage", "StandUp",
                "Jump", "JumpAttack", "LightAttack", "HeavyAttack", "ForwardAttack", "BackAttack",
                "RushAttackIntro", "RushAttack", "GroundAttack", "TakeDamage", "Stunned", "Grabbed",
                "GrabbedImpact", "Grab", "GrabLightAttack", "GrabHeavyAttack", "GrabThrowBack",
                "GrabThrowForward", "Thrown", "ThrownBack", "Default"]
EVENT_TYPES = {"Attack", "Delay", "Jump", "GrabTarget", "Throw"}   # "Sound" has no event class
ATTACK_TYPES = {"Normal", "KO", "Stun"}
POINT = re.compile(r"^\(\s*-?[\d.]+\s*,\s*-?[\d.]+\s*\)$")
BOX = re.compile(r"^\(\s*-?[\d.]+\s*,\s*-?[\d.]+\s*\)\s*\(\s*-?[\d.]+\s*,\s*-?[\d.]+\s*\)$")
SHEET_RECT = re.compile(r"^\{\{(-?[\d.]+),(-?[\d.]+)\},\{(-?[\d.]+),(-?[\d.]+)\}\}$")
SHEET_SIZE = re.compile(r"^\{(-?[\d.]+),(-?[\d.]+)\}$")
SOUND_KEYS = ("DefaultAttackSFX", "DefaultAttackHitSFX", "DieSFX")
TUNING_TABLES = ("character-setup-player.csv", "character-setup-enemy.csv")


class Checker:
    def __init__(self, root):
        self.root = root
        self.problems = []
        self.frames = {}     # sheet name -> its frame names

    def problem(self, file, text):
        self.problems.append(f"{file}: {text}")

    def exists(self, name):
        return os.path.isfile(os.path.join(self.root, name))

    def read_plist(self, name, reporter):
        try:
            with open(os.path.join(self.root, name), "rb") as f:
                return plistlib.load(f)
        except (OSError, plistlib.InvalidFileException, ValueError) as error:
            self.problem(reporter, f"cannot read {name} ({error})")
            return None

    # sprite sheets ---------------------------------------------------------
    def sheet_frames(self, sheet, reporter):
        if sheet in self.frames:
            if self.frames[sheet] is None:
                self.problem(reporter, f"cannot read {sheet}.plist")
            return self.frames[sheet] or set()
        root = self.read_plist(sheet + ".plist", reporter)
        self.frames[sheet] = None if root is None else set()
        if root is None:
            return set()
        names = self.frames[sheet]
        file = sheet + ".plist"
        metadata, frames = root.get("metadata"), root.get("frames")
        if not isinstance(metadata, dict) or not isinstance(frames, dict):
            self.problem(file, 'needs a "metadata" and a "frames" dictionary')
            return names
        texture = os.path.join(os.path.dirname(sheet), metadata.get("textureFileName", ""))
        size = SHEET_SIZE.match(str(metadata.get("size", "")))
        if not self.exists(texture):
            self.problem(file, f"texture {texture} is missing")
        for name, frame in frames.items():
            rect = SHEET_RECT.match(str(frame.get("frame", "")))
            if not rect:
                self.problem(file, f"frame {name} has no readable \"frame\" rectangle")
                continue
            x, y, w, h = (float(v) for v in rect.groups())
            if frame.get("rotated"):
                w, h = h, w
            if size and (x < 0 or y < 0 or x + w > float(size.group(1)) or y + h > float(size.group(2))):
                self.problem(file, f"frame {name} lies outside the {size.group(1)}x{size.group(2)} texture")
        names.update(frames)
        return names

    # actor descriptors -----------------------------------------------------
    def descriptor_chain(self, name):
        """The descriptor dictionaries from the farthest base to this one."""
        chain, seen = [], set()
        while name and name not in seen:
            seen.add(name)
            root = self.read_plist(name + ".plist", name + ".plist")
            if root is None:
                break
            chain.insert(0, (name, root))
            name = root.get("BaseDesc")
        return chain

    def check_descriptor(self, name):
        """Returns False for a template: a descriptor without any sprite sheet, only inherited from."""
        chain = self.descriptor_chain(name)
        if not chain:
            return True
        template = not any(root.get("SpriteSheet") for _, root in chain)
        file = name + ".plist"
        prefix = chain[-1][1].get("SpritePrefix", "")
        known_frames, actions = set(), {}
        for part, root in chain:
            if "Names" not in root:
                self.problem(part + ".plist", 'has no "Names" (the descriptor fails to load)')
            sheet = root.get("SpriteSheet")
            if sheet:
                for candidate in dict.fromkeys([sheet, prefix + sheet]):
                    known_frames |= self.sheet_frames(candidate, file)
            for action, entry in root.get("Actions", {}).items():
                actions.setdefault(action, {}).update(entry)
        for action, entry in actions.items():
            self.check_action(file, action, entry, actions, prefix, None if template else known_frames)
        shadow = chain[-1][1].get("Shadow")
        for part, root in chain:
            shadow = root.get("Shadow", shadow)
            for key in SOUND_KEYS:
                self.check_sound(part + ".plist", root.get(key))
            if root.get("BotEngine") and not self.exists(root["BotEngine"]):
                self.problem(part + ".plist", f"bot script {root['BotEngine']} is missing")
        if shadow and not self.exists(shadow + ".png"):
            self.problem(file, f"shadow texture {shadow}.png is missing")
        return not template

    def check_action(self, file, action, entry, actions, prefix, known_frames):
        where = f"action {action}"
        if "Duration" not in entry:
            self.problem(file, f"{where} has no Duration")
        frames = entry.get("Frames")
        if known_frames is not None:
            if not frames:
                self.problem(file, f"{where} has no frames")
            for frame in frames or []:
                if prefix + frame not in known_frames and frame not in known_frames:
                    self.problem(file, f"{where}: frame {frame} is in none of the sprite sheets")
        action_type = entry.get("Type", action)
        if action_type not in ACTION_TYPES:
            self.problem(file, f"{where} has the unknown type {action_type}")
        for key, target in entry.items():
            if key.startswith("Next") and target not in actions:
                self.problem(file, f"{where}: {key} names the missing action {target}")
        self.check_sound(file, entry.get("SFX"))
        for event, data in entry.get("Events", {}).items():
            self.check_event(file, f"{where}, event {event}", data)

    def check_event(self, file, where, data):
        kind = data.get("Type")
        if kind is None:
            return   # skipped by the loader
        if kind not in EVENT_TYPES:
            self.problem(file, f"{where} has the event type {kind}, which has no event class")
            return
        time = data.get("Time")
        if not isinstance(time, (int, float)) or not -1 <= time <= 1:
            self.problem(file, f"{where} needs a Time between -1 and 1")
        required = {"Attack": ("Delay", "Bounds"), "Delay": ("Delay",), "Jump": ("Force",),
                    "GrabTarget": ("Bounds",)}.get(kind, ())
        for key in required:
            if key not in data:
                self.problem(file, f"{where} has no {key}")
        if "Bounds" in data and not BOX.match(str(data["Bounds"])):
            self.problem(file, f'{where}: Bounds "{data["Bounds"]}" is not "(x,y) (w,h)"')
        if "Force" in data and not POINT.match(str(data["Force"])):
            self.problem(file, f'{where}: Force "{data["Force"]}" is not "(x,y)"')
        if "AttackType" in data and data["AttackType"] not in ATTACK_TYPES:
            self.problem(file, f"{where} has the unknown attack type {data['AttackType']}")

    def check_sound(self, file, sound):
        if sound and not self.exists(sound):
            self.problem(file, f"sound {sound} is missing")

    # tables, music, fonts, particles ---------------------------------------
    def check_tuning_rows(self, types):
        for table in TUNING_TABLES:
            if not self.exists(table):
                self.problem(table, "is missing")
                continue
            with open(os.path.join(self.root, table), newline="", encoding="utf-8") as f:
                rows = [row for row in csv.reader(f) if row]
            header = rows[0] if rows else []
            if header and header[-1] != "":
                self.problem(table, "the header must end with a comma, or its last column is never read")
            keys = {row[0] for row in rows[1:]}
            for missing in sorted(set(types) - keys):
                self.problem(table, f"has no row for the descriptor {missing}")

    def check_music(self):
        tracks = self.read_plist("music/music.plist", "music/music.plist") if self.exists("music/music.plist") else None
        for track, entry in (tracks or {}).items():
            intro = entry.get("Intro", "") if isinstance(entry, dict) else ""
            if not intro or not self.exists("music/" + intro):
                self.problem("music/music.plist", f"track {track} has no playable \"Intro\" file")

    def check_fonts_and_particles(self, files):
        for name in files:
            if name.endswith(".fnt"):
                with open(os.path.join(self.root, name), encoding="utf-8") as f:
                    for page in re.findall(r'^page id=\d+ file="([^"]+)"', f.read(), re.M):
                        if not self.exists(os.path.join(os.path.dirname(name), page)):
                            self.problem(name, f"page {page} is missing")
            elif name.endswith(".plist"):
                root = self.read_plist(name, name)
                texture = root.get("textureFileName") if isinstance(root, dict) else None
                if texture and "maxParticles" in root and not self.exists(os.path.join(os.path.dirname(name), texture)):
                    self.problem(name, f"particle texture {texture} is missing")

    def run(self):
        top = sorted(os.listdir(self.root))
        descriptors = []
        for name in top:
            if name.endswith(".plist"):
                root = self.read_plist(name, name)
                if isinstance(root, dict) and ("Actions" in root or "BaseDesc" in root):
                    descriptors.append(name[:-len(".plist")])
        playable = [d for d in descriptors if self.check_descriptor(d)]
        self.check_tuning_rows(playable)
        self.check_music()
        self.check_fonts_and_particles([n for n in top if n.endswith((".fnt", ".plist"))])
        for sheet in self.all_sheets():
            self.sheet_frames(sheet, sheet + ".plist")
        return self.problems

    def all_sheets(self):
        """Every sprite sheet in the tree, also those no descriptor names (icons, scenery)."""
        for folder, _, files in os.walk(self.root):
            for file in sorted(files):
                if file.endswith(".plist"):
                    name = os.path.relpath(os.path.join(folder, file), self.root)[:-len(".plist")]
                    with open(os.path.join(folder, file), "rb") as f:
                        if b"<key>frames</key>" in f.read():
                            yield name


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "assets")
    problems = Checker(root).run()
    for line in problems:
        print(line)
    print(f"check-content: {len(problems)} problem(s) in {root}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
