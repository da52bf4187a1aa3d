/*
 * Binds the splash document's three sprites and switches their textures to smooth filtering once
 * the document is loaded.
 */
#include "screens/SplashScreen.h"

#include "engine/render/Texture2D.h"

namespace {

void useSmoothFiltering(eng::Sprite* sprite) {
  // A sprite the document lacks is skipped. The setting belongs to the texture, so other sprites
  // sharing it are affected too.
  if (sprite && sprite->getTexture()) sprite->getTexture()->setAntiAliasTexParameters();
}

}  // namespace

SplashScreen* SplashScreen::create() {
  auto* screen = new SplashScreen();
  return autoreleasedIfInitialised(screen, screen->init());
}

bool SplashScreen::init() {
  addMemberVariable("logoSprite", logoSprite_);
  addMemberVariable("quillornSprite", quillornSprite_);
  addMemberVariable("taglineSprite", taglineSprite_);
  if (!initWithLayoutFile("splash-screen-nudity")) return false;
  useSmoothFiltering(logoSprite_);
  useSmoothFiltering(quillornSprite_);
  useSmoothFiltering(taglineSprite_);
  setVisible(false);
  return true;
}
