#pragma once

#include "engine/render/Sprite.h"
#include "screens/KovoScreen.h"

// The start-up splash ("splash-screen-nudity"). Its art is drawn with smooth
// filtering, unlike the game's sharp pixel art.
class SplashScreen : public KovoScreen {
public:
  // Autoreleased, or null when it cannot initialise.
  static SplashScreen* create();

  // Loads the document and starts invisible.
  bool init() override;

private:
  eng::RefPtr<eng::Sprite> logoSprite_;
  eng::RefPtr<eng::Sprite> quillornSprite_;
  eng::RefPtr<eng::Sprite> taglineSprite_;
};
