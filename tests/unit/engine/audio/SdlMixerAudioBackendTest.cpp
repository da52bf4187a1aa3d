#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;

// A short mono 16-bit WAV of silence.
void writeWav(const fs::path& path, uint32_t samples) {
  auto put32 = [](std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto put16 = [](std::ofstream& out, uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  std::ofstream out(path, std::ios::binary);
  const uint32_t dataBytes = samples * 2;
  out.write("RIFF", 4);
  put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, 22050);
  put32(out, 22050 * 2);
  put16(out, 2);
  put16(out, 16);
  out.write("data", 4);
  put32(out, dataBytes);
  for (uint32_t i = 0; i < samples; ++i) put16(out, 0);
}

// Drives the real SDL_mixer backend on SDL's dummy sound driver, with files
// resolved into a scratch folder.
class SdlMixerAudioBackendTest : public ::testing::Test {
protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    folder = fs::temp_directory_path() / ("kovo-audio-" + std::to_string(::getpid()));
    fs::create_directories(folder / "sfx");
    writeWav(folder / "sfx/hit.wav", 22050);
    writeWav(folder / "music.wav", 22050);
    auto backend = eng::SdlMixerAudioBackend::open([this](const std::string& file) {
      return fs::exists(folder / file) ? (folder / file).string() : std::string();
    });
    ASSERT_NE(backend, nullptr) << SDL_GetError();
    audio.setBackend(std::move(backend));
  }
  void TearDown() override {
    audio.setBackend(nullptr);
    fs::remove_all(folder);
  }

  fs::path folder;
  eng::AudioEngine audio;
};

TEST_F(SdlMixerAudioBackendTest, PlaysAndStopsEffectsById) {
  const unsigned first = audio.playEffect("sfx/hit.wav", true);
  const unsigned second = audio.playEffect("sfx/hit.wav");
  EXPECT_NE(first, 0u);
  EXPECT_NE(second, 0u);
  EXPECT_NE(first, second);
  audio.stopEffect(first);
  audio.stopEffect(first);       // already stopped
  audio.stopEffect(second + 7);  // never played
}

TEST_F(SdlMixerAudioBackendTest, MissingFilesLogTheirNameAndPlayNothing) {
  eng::LogCapture log;
  EXPECT_EQ(audio.playEffect("sfx/none.wav"), 0u);
  audio.preloadEffect("sfx/also-none.ogg");
  audio.playBackgroundMusic("music/none.ogg");
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  EXPECT_TRUE(log.contains("sfx/none.wav: cannot load sound effect"));
  EXPECT_TRUE(log.contains("sfx/also-none.ogg: cannot load sound effect"));
  EXPECT_TRUE(log.contains("music/none.ogg: cannot load music"));
}

TEST_F(SdlMixerAudioBackendTest, AFailedTrackLeavesTheCurrentOnePlaying) {
  audio.playBackgroundMusic("music.wav");
  ASSERT_TRUE(audio.isBackgroundMusicPlaying());
  audio.playBackgroundMusic("music/none.ogg");
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.pauseBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  audio.resumeBackgroundMusic();
  audio.stopBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST(SdlMixerVolume, MapsUnitRangeToMixerRange) {
  struct Case {
    float volume;
    int mixer;
  };
  for (const Case& c : {Case{0, 0}, Case{0.09f, 12}, Case{0.5f, 64}, Case{1, 128}})
    EXPECT_EQ(eng::SdlMixerAudioBackend::toMixerVolume(c.volume), c.mixer) << c.volume;
}

}  // namespace
