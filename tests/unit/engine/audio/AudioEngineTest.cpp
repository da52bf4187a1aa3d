/*
 * Sends requests to an audio engine whose backend writes down the calls it gets, then compares
 * that record with what the requests should have caused. The fixture builds a new engine for each
 * test, with a recorder already in place, so no calls carry over between its tests. Volumes and
 * the music state are read back through the engine's getters, while the record shows which
 * requests got past the engine's guards. The last test looks at the shared instance instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"

namespace {

using eng::AudioCall;
using Kind = eng::AudioCall::Kind;

class AudioEngineTest : public ::testing::Test {
protected:
  // Looks the recorder up on each use, so after setBackend the list is that of the new backend.
  // The result is dereferenced unchecked, so a recording backend must be installed.
  const std::vector<AudioCall>& calls() { return audio.getRecorder()->getCalls(); }
  void forgetCalls() { audio.getRecorder()->clearCalls(); }

  eng::AudioEngine audio;
};

TEST_F(AudioEngineTest, StartsSilentAtFullVolume) {
  ASSERT_NE(audio.getRecorder(), nullptr);
  EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
  EXPECT_EQ(audio.getEffectsVolume(), 1.0f);
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, RecordsMusicAndEffectCallsInOrder) {
  audio.playBackgroundMusic("music/title.ogg");
  audio.pauseBackgroundMusic();
  audio.resumeBackgroundMusic();
  audio.preloadEffect("sfx/punch.wav");
  const unsigned id = audio.playEffect("sfx/punch.wav");
  audio.stopEffect(id);
  audio.stopBackgroundMusic();

  // Music loops here because no second argument was given, while an effect runs once by default.
  // The backend must see the same id that playEffect returned to the caller.
  const std::vector<AudioCall> expected = {
      {.kind = Kind::PlayMusic, .file = "music/title.ogg", .loop = true},
      {.kind = Kind::PauseMusic},
      {.kind = Kind::ResumeMusic},
      {.kind = Kind::PreloadEffect, .file = "sfx/punch.wav"},
      {.kind = Kind::PlayEffect, .file = "sfx/punch.wav", .loop = false, .id = id},
      {.kind = Kind::StopEffect, .id = id},
      {.kind = Kind::StopMusic},
  };
  EXPECT_EQ(calls(), expected);
}

TEST_F(AudioEngineTest, MusicStateGuardsPauseAndResume) {
  audio.pauseBackgroundMusic();   // nothing plays
  audio.resumeBackgroundMusic();  // nothing paused
  audio.stopBackgroundMusic();
  EXPECT_TRUE(calls().empty());

  audio.playBackgroundMusic("music/level.ogg", false);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.resumeBackgroundMusic();  // playing, not paused
  audio.pauseBackgroundMusic();
  audio.pauseBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  // Of the four requests since the last check, only the play and the first pause are passed on.
  ASSERT_EQ(calls().size(), 2u);
  EXPECT_EQ(calls()[0], (AudioCall{.kind = Kind::PlayMusic, .file = "music/level.ogg", .loop = false}));
  EXPECT_EQ(calls()[1].kind, Kind::PauseMusic);
}

TEST_F(AudioEngineTest, VolumesAreClampedToUnitRange) {
  struct Case {
    float given;
    float kept;
  };
  // NAN compares false with everything, so a clamp built from plain less-than tests could let it
  // through; it has to come out as 0.
  const Case cases[] = {{0.09f, 0.09f}, {-0.5f, 0}, {1.5f, 1}, {NAN, 0}, {0, 0}, {1, 1}};
  for (const Case& c : cases) {
    forgetCalls();
    audio.setBackgroundMusicVolume(c.given);
    audio.setEffectsVolume(c.given);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), c.kept) << c.given;
    EXPECT_EQ(audio.getEffectsVolume(), c.kept) << c.given;
    // The backend gets the clamped value, and gets it even when nothing changes: the case 0
    // follows NAN, which already left 0, and is still recorded.
    EXPECT_EQ(calls(), (std::vector<AudioCall>{{.kind = Kind::MusicVolume, .volume = c.kept},
                                               {.kind = Kind::EffectsVolume, .volume = c.kept}}))
        << c.given;
  }
}

TEST_F(AudioEngineTest, EveryPlayGetsAFreshNonZeroId) {
  std::set<unsigned> ids;
  for (int i = 0; i < 100; ++i) ids.insert(audio.playEffect("sfx/hit.wav"));
  // Duplicates collapse in a set, so 100 entries prove 100 different ids.
  EXPECT_EQ(ids.size(), 100u);
  EXPECT_EQ(ids.count(0), 0u);
}

TEST_F(AudioEngineTest, StoppingIdZeroNeverReachesTheBackend) {
  audio.stopEffect(0);
  EXPECT_TRUE(calls().empty());
}

TEST_F(AudioEngineTest, NewBackendReceivesTheCurrentVolumesAndStartsWithoutMusic) {
  audio.setBackgroundMusicVolume(0.25f);
  audio.setEffectsVolume(0.5f);
  audio.playBackgroundMusic("music/title.ogg");

  audio.setBackend(std::make_unique<eng::RecordingAudioBackend>());
  // The earlier calls went to the previous recorder. The new one holds just the two volumes handed
  // over by setBackend, and the title track is not started again.
  EXPECT_EQ(calls(), (std::vector<AudioCall>{{.kind = Kind::MusicVolume, .volume = 0.25f},
                                             {.kind = Kind::EffectsVolume, .volume = 0.5f}}));
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, NullBackendFallsBackToSilence) {
  audio.setBackend(nullptr);
  ASSERT_NE(audio.getRecorder(), nullptr);
  EXPECT_NE(audio.playEffect("sfx/hit.wav"), 0u);
}

TEST(AudioEngineInstance, IsOneSharedEngine) {
  EXPECT_EQ(eng::AudioEngine::getInstance(), eng::AudioEngine::getInstance());
  EXPECT_NE(eng::AudioEngine::getInstance()->getBackend(), nullptr);
}

}  // namespace
