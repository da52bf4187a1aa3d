/*
 * Checks which sound effects fighters start and stop, by counting the calls that reach a recording
 * audio backend. SetUp brings the fighters up first, then empties the recorder and starts the
 * sound-effect manager, so the counts cover only what the test itself causes. The expected file
 * names are read from the descriptors, and each is first asserted to be non-empty, since count()
 * takes an empty name to mean no filter.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "FightTestSupport.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "progress/SFXManager.h"

namespace {

using Kind = eng::AudioCall::Kind;

// The sounds fighters make, through the game's sound-effect manager.
class ActorSoundTest : public FightTest {
protected:
  void SetUp() override {
    FightTest::SetUp();
    recorder()->clearCalls();
    sfx_ = eng::makeRef<SFXManager>();
    sfx_->init();
  }
  void TearDown() override {
    sfx_ = nullptr;
    FightTest::TearDown();
  }
  static eng::RecordingAudioBackend* recorder() { return eng::AudioEngine::getInstance()->getRecorder(); }
  // Without a file name, all calls of the kind are counted, which is how the tests look for stops
  // of whatever sound.
  static long count(Kind kind, const std::string& file = "") {
    const auto& calls = recorder()->getCalls();
    return std::count_if(calls.begin(), calls.end(), [&](const eng::AudioCall& call) {
      return call.kind == kind && (file.empty() || call.file == file);
    });
  }

  eng::RefPtr<SFXManager> sfx_;
};

TEST_F(ActorSoundTest, AnActionsSoundReplacesThePreviousOne) {
  const std::string stun = thugDesc_->getActionDesc("Stunned")->getSfxName();
  const std::string grab = thugDesc_->getActionDesc("Grabbed")->getSfxName();
  ASSERT_FALSE(stun.empty());
  ASSERT_TRUE(thug_->doAction(kKAT_Stunned, false));
  EXPECT_EQ(count(Kind::PlayEffect, stun), 1);
  EXPECT_NE(thug_->getSfxID(), 0u);
  ASSERT_TRUE(thug_->doAction(kKAT_Grabbed, false));
  EXPECT_EQ(count(Kind::PlayEffect, grab), 1);
  // Starting Grabbed has to cut off the Stunned sound, and nothing else is stopped.
  EXPECT_EQ(count(Kind::StopEffect), 1);
}

TEST_F(ActorSoundTest, TheActionThatFollowsIsHeardOnce) {
  const std::string fall = thugDesc_->getActionDesc("Floored")->getSfxName();
  ASSERT_FALSE(fall.empty());
  // FallBack runs into Floored by itself; across both actions the sound is played once and never
  // cut off.
  ASSERT_TRUE(thug_->doAction(kKAT_FallBack, false));
  ASSERT_TRUE(framesUntil([&] { return thug_->isActionTypeOf(kKAT_Floored, false); }));
  EXPECT_EQ(count(Kind::PlayEffect, fall), 1);
  EXPECT_EQ(count(Kind::StopEffect), 0);
}

TEST_F(ActorSoundTest, HitsAndDeathsAreHeard) {
  ASSERT_FALSE(heroDesc_->getDefaultAttackHitSFX().empty());
  ASSERT_FALSE(thugDesc_->getDieSFX().empty());
  KovoActionDesc* punch = heroDesc_->getActionDesc("LightAttack");
  ASSERT_TRUE(hero_->doActionByName("LightAttack"));
  // The events are fired by hand, so the hit needs no frames to pass.
  for (const auto& event : punch->getEvents()) event->activate(punch, hero_.get());
  EXPECT_EQ(count(Kind::PlayEffect, heroDesc_->getDefaultAttackHitSFX()), 1);
  thug_->doTakeDamage(1000, {}, {1, 0}, kAttackType_Normal, false);
  EXPECT_EQ(count(Kind::PlayEffect, thugDesc_->getDieSFX()), 1);
}

}  // namespace
