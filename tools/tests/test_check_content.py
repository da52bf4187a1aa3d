import importlib.util
import os
import plistlib
import tempfile
import unittest

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location("check_content", os.path.join(HERE, "..", "check-content.py"))
check_content = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check_content)

SHEET_FRAME = {"frame": "{{0,0},{2,2}}", "offset": "{0,0}", "rotated": False,
               "sourceColorRect": "{{0,0},{2,2}}", "sourceSize": "{2,2}"}
HEADER = "Type,MinHealth,\n"


def sheet(frames):
    return {"frames": {name: SHEET_FRAME for name in frames},
            "metadata": {"format": 2, "textureFileName": "s.png", "size": "{4,4}"}}


def base_descriptor():
    return {"Names": ["Base"], "SpriteSheet": "s",
            "Actions": {"Idle": {"Duration": 1.0, "Frames": ["a.png"], "NextLightAttack": "Punch"},
                        "Punch": {"Type": "LightAttack", "Duration": 0.3, "Frames": ["a.png"],
                                  "Events": {"hit": {"Type": "Attack", "Time": 0.5, "Delay": 0.05,
                                                     "Bounds": "(1,2) (3,4)"}}}}}


class CheckContentTest(unittest.TestCase):
    def build(self, root, mutate):
        files = {
            "s.plist": sheet(["a.png"]),
            "red_s.plist": sheet(["red_a.png"]),
            "base.plist": base_descriptor(),
            "red.plist": {"Names": ["Red"], "BaseDesc": "base", "SpritePrefix": "red_"},
        }
        mutate(files)
        for name, root_object in files.items():
            with open(os.path.join(root, name), "wb") as out:
                plistlib.dump(root_object, out)
        Image.new("RGBA", (4, 4)).save(os.path.join(root, "s.png"))
        for table in check_content.TUNING_TABLES:
            with open(os.path.join(root, table), "w") as out:
                out.write(HEADER + "base,1,\nred,1,\n")

    def problems(self, mutate):
        with tempfile.TemporaryDirectory() as root:
            self.build(root, mutate)
            return check_content.Checker(root).run()

    def test_sound_content_has_no_problems(self):
        self.assertEqual(self.problems(lambda files: None), [])

    def test_faults_are_reported_against_their_file(self):
        def drop_prefixed_sheet(files):
            del files["red_s.plist"]

        def missing_frame(files):
            files["base.plist"]["Actions"]["Punch"]["Frames"] = ["b.png"]

        def broken_link(files):
            files["base.plist"]["Actions"]["Idle"]["NextLightAttack"] = "Kick"

        def sound_event(files):
            files["base.plist"]["Actions"]["Punch"]["Events"]["hit"]["Type"] = "Sound"

        def attack_without_delay(files):
            del files["base.plist"]["Actions"]["Punch"]["Events"]["hit"]["Delay"]

        def frame_outside_texture(files):
            files["s.plist"]["frames"]["a.png"] = {**SHEET_FRAME, "frame": "{{3,3},{2,2}}"}

        cases = [
            (drop_prefixed_sheet, "red.plist: cannot read red_s.plist"),
            (missing_frame, "base.plist: action Punch: frame b.png is in none of the sprite sheets"),
            (broken_link, "base.plist: action Idle: NextLightAttack names the missing action Kick"),
            (sound_event, "base.plist: action Punch, event hit has the event type Sound"),
            (attack_without_delay, "base.plist: action Punch, event hit has no Delay"),
            (frame_outside_texture, "s.plist: frame a.png lies outside the 4x4 texture"),
        ]
        for mutate, expected in cases:
            with self.subTest(mutate.__name__):
                problems = self.problems(mutate)
                self.assertTrue(any(p.startswith(expected) for p in problems), problems)


if __name__ == "__main__":
    unittest.main()
