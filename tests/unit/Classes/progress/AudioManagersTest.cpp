/*
 * Runs the music and effects managers on an audio engine whose backend records its calls, and
 * checks both the engine's state and the recorded calls. A master volume is read from the
 * settings, squared and passed to the engine; later changes reach the engine on a tick. Pausing,
 * background and foreground events arrive through the game manager's signals. The tests start the
 * managers themselves, since some of them must write settings or remove the track list first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameApplication.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/platform/TempFolder.h"
#include "engine/scene/Director.h"
#include "progress/MusicManager.h"
#include "progress/SFXManager.h"
#include "vantu_common/core/GameManager.h"

namespace {

using eng::AudioCall;
using Kind = eng::AudioCall::Kind;

// Two tracks have a usable intro. "silent" has an empty file name and "outroOnly" has no intro
// key, the two ways in which a listed track can have nothing to play.
constexpr const char* kTrackList = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>title</key><dict><key>Intro</key><string>title.ogg</string></dict>
  <key>level1</key><dict><key>Intro</key><string>level1.ogg</string></dict>
  <key>silent</key><dict><key>Intro</key><string></string></dict>
  <key>outroOnly</key><dict><key>Outro</key><string>outro.ogg</string></dict>
</dict>
</plist>
)";

// The audio managers on a recording audio engine, fresh settings and a
// fixture track list, with a bare game manager for the signals.
class AudioManagersTest : public testing::Test {
protected:
  void SetUp() override {
    assets.write("music/music.plist", kTrackList);
    eng::FileUtils::getInstance().addSearchRoot(assets.path().string());
    ASSERT_TRUE(settings.open(storePath()));
  }

  // The managers are released before the game manager whose signals they follow, and the drain
  // comes after all three so that pending references go too. The search roots belong to a
  // singleton and would otherwise carry over to the next test.
  void TearDown() override {
    music = nullptr;
    effects = nullptr;
    gameManager = nullptr;
    eng::AutoreleasePool::getInstance().drain();
    eng::FileUtils::getInstance().removeAllSearchRoots();
  }

  std::string storePath() const { return data / "settings.sqlite"; }

  // The quit signal is optional; with the default null the music just has no such signal to
  // follow.
  void startMusic(eng::Signal<>* quitToTitle = nullptr) {
    music = eng::RefPtr<MusicManager>::adopt(new MusicManager(audio, settings));
    ASSERT_TRUE(music->init(quitToTitle));
  }

  void startEffects() {
    effects = eng::RefPtr<SFXManager>::adopt(new SFXManager(audio, settings));
    ASSERT_TRUE(effects->init());
  }

  const std::vector<AudioCall>& calls() const { return audio.getRecorder()->getCalls(); }
  size_t count(Kind kind) const {
    return std::count_if(calls().begin(), calls().end(), [kind](const AudioCall& call) { return call.kind == kind; });
  }

  TempFolder assets;
  TempFolder data;
  // Settings, engine and game manager are declared before the two audio managers. Members are
  // destroyed in reverse order, so the managers go before the things they were built on.
  eng::Settings settings;
  eng::AudioEngine audio;
  eng::RefPtr<GameManager> gameManager = eng::RefPtr<GameManager>::adopt(new GameManager());
  eng::RefPtr<MusicManager> music;
  eng::RefPtr<SFXManager> effects;
};

TEST_F(AudioManagersTest, WithoutSettingsTheEnginePlaysTheSquaredDefaultsAndNothingIsWritten) {
  startMusic();
  startEffects();
  // The defaults are 0.3 for music and 0.5 for effects, squared to 0.09 and 0.25.
  EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.09f);
  EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.25f);

  // Setting a volume to the value it already has must not store it. The fallback of -1 comes back
  // below, which shows that the key is still absent.
  music->setMasterVolume(0.3f);
  effects->setMasterVolume(0.5f);
  EXPECT_EQ(settings.getFloatForKey("MusicMasterVolume", -1), -1);
  EXPECT_EQ(settings.getFloatForKey("SFXMasterVolume", -1), -1);
}

TEST_F(AudioManagersTest, StoredVolumesAreSquaredIntoTheEngine) {
  settings.setFloatForKey("MusicMasterVolume", 0.8f);
  settings.setFloatForKey("SFXMasterVolume", 0.1f);
  startMusic();
  startEffects();
  EXPECT_FLOAT_EQ(music->getMasterVolume(), 0.8f);
  EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.64f);
  EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.01f);
}

TEST_F(AudioManagersTest, AChangedVolumeIsSavedAndFollowedOnTheNextTick) {
  startMusic();
  startEffects();
  music->setMasterVolume(0.6f);
  effects->setMasterVolume(1.0f);
  // The setter alone leaves the engine at the old 0.3 * 0.3; the tick below carries the new volume
  // over.
  EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.09f);

  gameManager->tick(1.0f / 60);
  EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.36f);
  EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1.0f);

  // Closing the store and opening the file through a second object proves that the values were
  // written to disk and not just held in memory.
  settings.close();
  eng::Settings reopened;
  ASSERT_TRUE(reopened.open(storePath()));
  EXPECT_FLOAT_EQ(reopened.getFloatForKey("MusicMasterVolume"), 0.6f);
  EXPECT_FLOAT_EQ(reopened.getFloatForKey("SFXMasterVolume"), 1.0f);
}

// Small differences between the engine's volume and the squared master volume are left alone. From
// 0.09 the first change is about 0.00006 and causes no engine call, the second is about 0.0012 and
// causes one.
TEST_F(AudioManagersTest, TheEngineVolumeMovesOnlyByTheToleranceOrMore) {
  startMusic();
  const size_t before = count(Kind::MusicVolume);
  music->setMasterVolume(0.3001f);  // squared: 0.09006
  music->tick(0);
  EXPECT_EQ(count(Kind::MusicVolume), before);
  music->setMasterVolume(0.302f);  // squared: 0.091204
  music->tick(0);
  EXPECT_EQ(count(Kind::MusicVolume), before + 1);
}

// Values are limited to the range 0 to 1, so 4 becomes 1 and -1 becomes 0.
TEST_F(AudioManagersTest, VolumesOutsideTheRangeAreClamped) {
  startMusic();
  music->setMasterVolume(4);
  EXPECT_EQ(music->getMasterVolume(), 1.0f);
  music->setMasterVolume(-1);
  EXPECT_EQ(music->getMasterVolume(), 0.0f);
}

// Playing the track that is already on does not restart it, so two calls give one recorded start.
// The intro's file name is taken relative to the "music/" folder.
TEST_F(AudioManagersTest, PlayStartsTheTracksIntroLoopingOnce) {
  startMusic();
  music->play("title");
  music->play("title");
  EXPECT_EQ(music->getTrackName(), "title");
  ASSERT_EQ(count(Kind::PlayMusic), 1u);
  const AudioCall expected{.kind = Kind::PlayMusic, .file = "music/title.ogg", .loop = true};
  EXPECT_EQ(calls().back(), expected);
}

class MusicWithoutIntroTest : public AudioManagersTest, public testing::WithParamInterface<const char*> {};

// A track that is unlisted, has an empty or absent intro, or has an empty name is ignored: the
// earlier track keeps its name and no second start is recorded.
TEST_P(MusicWithoutIntroTest, KeepsTheCurrentTrack) {
  startMusic();
  music->play("level1");
  music->play(GetParam());
  EXPECT_EQ(music->getTrackName(), "level1");
  EXPECT_EQ(count(Kind::PlayMusic), 1u);
}

INSTANTIATE_TEST_SUITE_P(Tracks, MusicWithoutIntroTest, testing::Values("unknown", "silent", "outroOnly", ""));

// The search roots are removed before the music starts, so its list cannot be found. Starting
// still succeeds, and play then finds no track.
TEST_F(AudioManagersTest, AMissingTrackListPlaysNothing) {
  eng::FileUtils::getInstance().removeAllSearchRoots();
  startMusic();
  music->play("title");
  EXPECT_EQ(count(Kind::PlayMusic), 0u);
  EXPECT_EQ(music->getTrackName(), "");
}

TEST_F(AudioManagersTest, MusicFollowsTheGamesPause) {
  startMusic();
  music->play("level1");
  gameManager->setPaused(true);
  // Pausing twice must reach the engine once, as the count of pause calls below confirms.
  gameManager->setPaused(true);
  EXPECT_TRUE(music->getPaused());
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  gameManager->setPaused(false);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  EXPECT_EQ(count(Kind::PauseMusic), 1u);
  EXPECT_EQ(count(Kind::ResumeMusic), 1u);
}

TEST_F(AudioManagersTest, BackgroundPausesAndForegroundResumesPlayingMusic) {
  startMusic();
  music->play("level1");
  gameManager->applicationDidEnterBackground();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  gameManager->applicationWillEnterForeground();
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

// Returning to the foreground resumes music that the background had paused, but not music that the
// game's own pause holds. That has to wait for setPaused(false).
TEST_F(AudioManagersTest, APausedGameKeepsItsMusicPausedThroughTheBackground) {
  startMusic();
  music->play("level1");
  gameManager->setPaused(true);
  gameManager->applicationDidEnterBackground();
  gameManager->applicationWillEnterForeground();
  EXPECT_TRUE(music->getPaused());
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  gameManager->setPaused(false);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

// The same background and foreground steps, entered through the application object. The director
// has to stop and restart along with the music.
TEST_F(AudioManagersTest, TheApplicationHooksHoldTheFrameDriverAndTheMusic) {
  startMusic();
  music->play("level1");
  GameApplication application;
  application.applicationDidEnterBackground();
  EXPECT_TRUE(eng::Director::getInstance()->isPaused());
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  application.applicationWillEnterForeground();
  EXPECT_FALSE(eng::Director::getInstance()->isPaused());
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioManagersTest, QuittingToTheTitleResumesPausedMusic) {
  eng::Signal<> quitToTitle;
  startMusic(&quitToTitle);
  music->play("level1");
  gameManager->setPaused(true);
  // No setPaused(false) is called here, so the quit signal by itself has to bring the music back.
  quitToTitle.emit();
  EXPECT_FALSE(music->getPaused());
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

// An empty file name is not preloaded, so two preload calls leave one record. The id that playSFX
// returns is nonzero and is the one passed on when the effect is stopped.
TEST_F(AudioManagersTest, EffectsPlayOnceAndStopById) {
  startEffects();
  effects->preloadSFX("");
  effects->preloadSFX("sfx/punch.wav");
  const unsigned id = effects->playSFX("sfx/punch.wav");
  effects->stopSFX(id);
  EXPECT_NE(id, 0u);
  EXPECT_EQ(count(Kind::PreloadEffect), 1u);
  const AudioCall played{.kind = Kind::PlayEffect, .file = "sfx/punch.wav", .loop = false, .id = id};
  const AudioCall stopped{.kind = Kind::StopEffect, .id = id};
  EXPECT_EQ(calls()[calls().size() - 2], played);
  EXPECT_EQ(calls().back(), stopped);
}

TEST_F(AudioManagersTest, TheFirstEffectsManagerIsSharedUntilDestroyed) {
  startEffects();
  // A second manager does not take over the shared place. Once the first is destroyed the shared
  // pointer is null and does not fall back to the second, which is still alive.
  auto second = eng::RefPtr<SFXManager>::adopt(new SFXManager(audio, settings));
  EXPECT_EQ(SFXManager::sharedSFXManager(), effects.get());
  effects = nullptr;
  EXPECT_EQ(SFXManager::sharedSFXManager(), nullptr);
}

}  // namespace
