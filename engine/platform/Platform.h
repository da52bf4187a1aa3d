#pragma once

#include <string>

namespace eng {

// What the game asks about the device it runs on. The desktop build plays
// the Android path; the Android front end reports the real device model.
class Platform {
public:
  enum Type {
    kAndroid = 3,
    kIPhone = 4,
    kIPad = 5,
    kOUYA = 7,
    kGameStick = 8,
  };

  static int getPlatformType();
  static void setPlatformType(int type);
  // The console codes are answered from the device model: OUYA when it is
  // exactly "OUYA Console", GameStick when it contains "GameStick".
  static bool isPlatformType(int type);

  static const std::string& getDeviceModel();
  static void setDeviceModel(std::string model);
};

}  // namespace eng
