/*
 * Checks the default platform type and how the device model adds console codes to it. Type and
 * model are process-wide, so the second test sets them to Android and "Desktop" when it ends.
 */
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

namespace {

using eng::Platform;

TEST(Platform, DesktopPlaysTheAndroidPath) {
  EXPECT_EQ(Platform::getPlatformType(), Platform::kAndroid);
  EXPECT_TRUE(Platform::isPlatformType(3));
}

TEST(Platform, ConsoleCodesFollowTheDeviceModel) {
  struct Case {
    int type;
    const char* model;
    int asked;
    bool expected;
  };
  // Code 7 needs exactly "OUYA Console", while 8 needs "GameStick" somewhere in the model, with
  // matching case. A console still answers to its own type, 3.
  const Case cases[] = {
      {Platform::kAndroid, "OUYA Console", 7, true},
      {Platform::kAndroid, "OUYA Console 2", 7, false},
      {Platform::kAndroid, "ouya console", 7, false},
      {Platform::kAndroid, "PlayJam GameStick v1", 8, true},
      {Platform::kAndroid, "Gamestick", 8, false},
      {Platform::kAndroid, "OUYA Console", 3, true},
      {Platform::kIPad, "iPad", 5, true},
      {Platform::kIPad, "iPad", 4, false},
      {Platform::kIPhone, "GameStick", 8, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " asked " + std::to_string(c.asked));
    Platform::setPlatformType(c.type);
    Platform::setDeviceModel(c.model);
    EXPECT_EQ(Platform::getDeviceModel(), c.model);
    EXPECT_EQ(Platform::isPlatformType(c.asked), c.expected);
  }
  Platform::setPlatformType(Platform::kAndroid);
  Platform::setDeviceModel("Desktop");
}

}  // namespace
