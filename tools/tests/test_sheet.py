import random
import re
import unittest

from PIL import Image

from kovo_content import sheet


def rect(text):
    return [int(v) for v in re.findall(r"-?\d+", text)]


def frame_with_box(size, box, colour):
    image = Image.new("RGBA", size, (0, 0, 0, 0))
    image.paste(Image.new("RGBA", (box[2] - box[0], box[3] - box[1]), colour), box[:2])
    return image


class SheetTest(unittest.TestCase):
    def test_trimmed_frames_keep_their_place_in_the_source(self):
        cases = [  # source size, opaque box (left, top, right, bottom), expected offset (x right, y up)
            ((20, 10), (2, 1, 6, 9), [-6, 0]),
            ((20, 10), (10, 0, 20, 4), [5, 3]),
            ((7, 7), (0, 0, 7, 7), [0, 0]),
        ]
        for size, box, offset in cases:
            with self.subTest(size=size, box=box):
                texture, frames = sheet.build([("f.png", frame_with_box(size, box, (200, 10, 10, 255)))])
                entry = frames["f.png"]
                w, h = box[2] - box[0], box[3] - box[1]
                self.assertEqual(rect(entry["sourceColorRect"]), [box[0], box[1], w, h])
                self.assertEqual(rect(entry["sourceSize"]), list(size))
                self.assertEqual(rect(entry["offset"]), offset)
                x, y, fw, fh = rect(entry["frame"])
                self.assertEqual((fw, fh), (w, h))
                self.assertEqual(texture.getpixel((x, y)), (200, 10, 10, 255))

    def test_packed_rectangles_never_overlap_and_identical_frames_share_one(self):
        rng = random.Random(3)
        frames = []
        for i in range(40):
            w, h = rng.randint(1, 30), rng.randint(1, 40)
            frames.append((f"f{i}.png", frame_with_box((32, 48), (0, 0, w, h), (i * 6, 0, 0, 255))))
        frames.append(("copy.png", frames[5][1]))
        texture, described = sheet.build(frames)
        self.assertEqual(described["copy.png"]["frame"], described["f5.png"]["frame"])
        boxes = {described[name]["frame"] for name, _ in frames[:-1]}
        self.assertEqual(len(boxes), 40)
        boxes = [rect(b) for b in boxes]
        for i, (ax, ay, aw, ah) in enumerate(boxes):
            self.assertLessEqual(ax + aw, texture.width)
            self.assertLessEqual(ay + ah, texture.height)
            for bx, by, bw, bh in boxes[i + 1:]:
                self.assertFalse(ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah)


if __name__ == "__main__":
    unittest.main()
