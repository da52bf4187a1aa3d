// Bitmap fonts from outside: any bytes go through the .fnt reader; a font
// that reads is laid out with its own text at a few width limits.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TextLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool muted = (eng::Log::setEchoToStderr(false), true);
  (void)muted;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (eng::BitmapFont* font = eng::BitmapFont::createWithText(text, "fuzz.fnt")) {
    eng::TextLayout layout;
    const std::string_view sample = text.substr(0, 256);
    for (float width : {0.0f, 1.0f, 37.5f})
      for (auto alignment : {eng::TextAlignment::Left, eng::TextAlignment::Center, eng::TextAlignment::Right})
        layout.layout(*font, sample, width, alignment);
  }
  eng::AutoreleasePool::getInstance().drain();
  return 0;
}
