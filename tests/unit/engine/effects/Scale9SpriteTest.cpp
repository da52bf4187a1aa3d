/*
 * Checks how a picture is cut into nine slices and laid out over a content size, and that a
 * missing sprite frame gives null and a log line. Slices are numbered row by row from the
 * picture's top, so 0, 2, 6 and 8 are the corners and 4 the centre. Source rectangles measure y
 * downwards from the picture's top, destinations upwards from the bottom.
 */
#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/effects/Scale9Sprite.h"

namespace {

using eng::Rect;
using eng::Size;

struct SliceCase {
  // Becomes the test's name suffix, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  Size content;
  Rect capInsets;
  // Destination rectangles of the bottom-left, centre and top-right slices.
  Rect bottomLeft, centre, topRight;
};

class Scale9Slices : public testing::TestWithParam<SliceCase> {};

// A 12 x 12 picture with 4-pixel borders.
TEST_P(Scale9Slices, CornersKeepTheirSizeAndTheCentreStretches) {
  const SliceCase& c = GetParam();
  auto slices = eng::Scale9Sprite::computeSlices({12, 12}, c.capInsets, c.content);
  EXPECT_EQ(slices[6].destination, c.bottomLeft);
  EXPECT_EQ(slices[4].destination, c.centre);
  EXPECT_EQ(slices[2].destination, c.topRight);
  EXPECT_EQ(slices[0].source, Rect(0, 0, 4, 4)) << "the first slice is the picture's top-left corner";
  EXPECT_EQ(slices[4].source, Rect(4, 4, 4, 4));
  EXPECT_EQ(slices[8].source, Rect(8, 8, 4, 4));
}

// For 30 x 20 the centre gets 30 - 4 - 4 = 22 by 20 - 4 - 4 = 12. Empty insets cut 12 / 3 = 4 and
// so give the same result. For 6 x 4 the borders need 8 each way, so they shrink to 4 * 6 / 8 = 3
// and 4 * 4 / 8 = 2, leaving no centre.
INSTANTIATE_TEST_SUITE_P(
    Cases, Scale9Slices,
    testing::Values(SliceCase{"Stretched", {30, 20}, {4, 4, 4, 4}, {0, 0, 4, 4}, {4, 4, 22, 12}, {26, 16, 4, 4}},
                    SliceCase{"NaturalSize", {12, 12}, {4, 4, 4, 4}, {0, 0, 4, 4}, {4, 4, 4, 4}, {8, 8, 4, 4}},
                    SliceCase{"EmptyInsetsCutInThirds", {30, 20}, {}, {0, 0, 4, 4}, {4, 4, 22, 12}, {26, 16, 4, 4}},
                    SliceCase{"SmallerThanTheCornersShrinksThem", {6, 4}, {4, 4, 4, 4}, {0, 0, 3, 2}, {3, 2, 0, 0},
                              {3, 2, 3, 2}}),
    [](const testing::TestParamInfo<SliceCase>& info) { return info.param.name; });

TEST(Scale9Slices, InsetsBeyondThePictureAreClamped) {
  // The insets reach to 18 in a picture of 12, so the centre is cut to 2 x 2 and the right and
  // bottom borders to nothing. The centre's destination is then 20 - 10 - 0 = 10 wide and starts
  // at y = 0.
  auto slices = eng::Scale9Sprite::computeSlices({12, 12}, {10, 10, 8, 8}, {20, 20});
  EXPECT_EQ(slices[4].source, Rect(10, 10, 2, 2));
  EXPECT_EQ(slices[8].source.size, Size(0, 0));
  EXPECT_EQ(slices[4].destination, Rect(10, 0, 10, 10));
}

TEST(Scale9Sprite, MissingPicturesYieldNullWithALogLine) {
  eng::LogCapture capture;
  EXPECT_EQ(eng::Scale9Sprite::createWithSpriteFrameName("no-such-frame.png"), nullptr);
  EXPECT_TRUE(capture.contains("Scale9Sprite: no sprite frame \"no-such-frame.png\""));
  eng::AutoreleasePool::getInstance().drain();
}

}  // namespace
