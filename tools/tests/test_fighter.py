import unittest

from kovo_content import fighter

BUILD = {
    "proportions": {"head": 4, "torso": 11, "torsoWidth": 4, "upperArm": 6, "lowerArm": 6, "armWidth": 2,
                    "fist": 2, "thigh": 8, "shin": 8, "legWidth": 2.5, "foot": 3},
    "palette": {"outline": "#000000", **{k: ["#ffffff", "#808080"] for k in
                ("skin", "hair", "shirt", "belt", "pants", "shoes", "gloves")}},
}


class FighterTest(unittest.TestCase):
    def test_every_pose_stands_on_the_bottom_row_of_the_frame(self):
        figure = fighter.Figure(BUILD)
        for pose in ({}, {"rot": -90}, {"rot": 180}, {"lf": [90, 0]}, {"lean": 40, "lb": [-60, -90]}):
            with self.subTest(pose=pose):
                image = fighter.render(figure, pose, (64, 56))
                left, top, right, bottom = image.getchannel("A").getbbox()
                self.assertEqual(bottom, 56)
                self.assertGreater(top, 0, "the figure is cut off at the top")
                self.assertTrue(left > 0 and right < 64, "the figure is cut off at a side")

    def test_the_outline_surrounds_the_figure(self):
        image = fighter.render(fighter.Figure(BUILD), {}, (64, 56))
        alpha = image.getchannel("A")
        left, top, right, bottom = alpha.getbbox()
        row = [image.getpixel((x, bottom - 1)) for x in range(left, right) if alpha.getpixel((x, bottom - 1))]
        self.assertEqual(row[0][:3], (0, 0, 0))
        self.assertEqual(row[-1][:3], (0, 0, 0))


if __name__ == "__main__":
    unittest.main()
