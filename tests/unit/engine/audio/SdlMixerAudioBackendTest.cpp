/*
 * Plays generated WAV files through the SDL_mixer backend and checks ids, log lines and the music
 * state as seen from the engine. Each test gets its own folder of files and a newly opened
 * backend, both removed afterwards. Nothing is listened to: several calls only have to return
 * without harm. The volume mapping needs no device and is tested on its own.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

namespace fs = std::filesystem;

// A short mono 16-bit WAV of silence.
void writeWav(const fs::path& path, uint32_t samples) {
  // Copies the bytes in host order, which gives the little-endian fields of a WAV on a
  // little-endian machine.
  auto put32 = [](std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto put16 = [](std::ofstream& out, uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  std::ofstream out(path, std::ios::binary);
  // Each sample takes two bytes, so 22050 samples make 44100 bytes, one second at the rate written
  // below.
  const uint32_t dataBytes = samples * 2;
  out.write("RIFF", 4);
  // The RIFF size leaves out its own 8-byte header: 4 bytes for "WAVE", 24 for the format chunk
  // and 8 for the data chunk's header make 36.
  put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  // Length of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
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

// Drives the real SDL_mixer backend on SDL's dummy sound driver, with a
// scratch folder as the only asset root.
class SdlMixerAudioBackendTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Has to happen before the backend opens, since SDL picks its driver when audio is
    // initialised. The 1 replaces a value already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The process id keeps test processes running side by side out of each other's folders.
    folder = fs::temp_directory_path() / ("kovo-audio-" + std::to_string(::getpid()));
    fs::create_directories(folder / "sfx");
    writeWav(folder / "sfx/hit.wav", 22050);
    writeWav(folder / "music.wav", 22050);
    fs::create_directories(folder / "broken");
    // This file can be found but not decoded, which is a different failure from a missing one. The
    // temporary stream closes it at the end of the statement.
    std::ofstream(folder / "broken/noise.wav") << "not a sound";
    eng::FileUtils::getInstance().removeAllSearchRoots();
    eng::FileUtils::getInstance().addSearchRoot(folder.string());
    auto backend = eng::SdlMixerAudioBackend::open();
    // A fatal failure here skips the test body, but TearDown still runs and removes the folder.
    ASSERT_NE(backend, nullptr) << SDL_GetError();
    audio.setBackend(std::move(backend));
  }
  void TearDown() override {
    // The SDL backend is replaced before the folder its sounds came from is deleted.
    audio.setBackend(nullptr);
    eng::FileUtils::getInstance().removeAllSearchRoots();
    fs::remove_all(folder);
  }

  fs::path folder;
  eng::AudioEngine audio;
};

TEST_F(SdlMixerAudioBackendTest, PlaysAndStopsEffectsById) {
  // Looping keeps the first effect from ending by itself before it is stopped.
  const unsigned first = audio.playEffect("sfx/hit.wav", true);
  const unsigned second = audio.playEffect("sfx/hit.wav");
  EXPECT_NE(first, 0u);
  EXPECT_NE(second, 0u);
  EXPECT_NE(first, second);
  audio.stopEffect(first);
  audio.stopEffect(first);       // already stopped
  audio.stopEffect(second + 7);  // never played
}

TEST_F(SdlMixerAudioBackendTest, UnreadableFilesLogTheirNameAndPlayNothing) {
  eng::LogCapture log;
  EXPECT_EQ(audio.playEffect("sfx/none.wav"), 0u);
  EXPECT_EQ(audio.playEffect("broken/noise.wav"), 0u);
  audio.preloadEffect("sfx/also-none.ogg");
  audio.playBackgroundMusic("music/none.ogg");
  audio.playBackgroundMusic("broken/noise.wav");
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  const std::vector<std::string> lines = log.lines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "sfx/none.wav: cannot load sound effect (no such file)");
  // Searching backwards from position 0 makes this a prefix test; the reason in the brackets is
  // left open.
  EXPECT_EQ(lines[1].rfind("broken/noise.wav: cannot load sound effect (", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2], "sfx/also-none.ogg: cannot load sound effect (no such file)");
  EXPECT_EQ(lines[3], "music/none.ogg: cannot load music (no such file)");
  EXPECT_EQ(lines[4].rfind("broken/noise.wav: cannot load music (", 0), 0u) << lines[4];
}

TEST_F(SdlMixerAudioBackendTest, AFailedTrackLeavesTheCurrentOnePlaying) {
  audio.playBackgroundMusic("music.wav");
  ASSERT_TRUE(audio.isBackgroundMusicPlaying());
  // The track that cannot be loaded must not stop the one already playing, so loading has to
  // succeed before the switch.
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
  // 0.09 * 128 is 11.52, so the expected 12 shows rounding to the nearest step, not truncation.
  for (const Case& c : {Case{0, 0}, Case{0.09f, 12}, Case{0.5f, 64}, Case{1, 128}})
    EXPECT_EQ(eng::SdlMixerAudioBackend::toMixerVolume(c.volume), c.mixer) << c.volume;
}

}  // namespace
