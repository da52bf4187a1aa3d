/*
 * Covers how an action entry becomes a KovoActionDesc, without an actor descriptor or content
 * files. The type, taken from the entry's Type key or else from the action's name, decides
 * playback, interruption, priority and damage rules, and other keys fill in the rest. A second
 * entry can be loaded into the same action and keeps the duration already read. Broken events stop
 * the program, so they are checked as death tests.
 */
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/KovoActionDesc.h"
#include "data/KovoEventDesc_Attack.h"
#include "engine/core/Log.h"

namespace {

TEST(KovoActionTypesTest, NamesMapToTypes) {
  EXPECT_EQ(stringToKovoActionType("Idle"), kKAT_Idle);
  EXPECT_EQ(stringToKovoActionType("GrabThrowForward"), kKAT_GrabThrowForward);
  EXPECT_EQ(stringToKovoActionType("Default"), 27);
  EXPECT_EQ(stringToKovoActionType("Punch"), kKAT_MAX);
  // Round trip through the name table: each name must map back to its own index, so a name out of
  // step with the enum order, or one used twice, shows here.
  for (int type = kKAT_MIN; type < kKAT_MAX; ++type) {
    EXPECT_EQ(stringToKovoActionType(gKovoActionNames[type]), type) << gKovoActionNames[type];
  }
}

TEST(KovoActionTypesTest, AttackActionsAreTheBlowsThatHurt) {
  int attacks = 0;
  // The bool adds as 0 or 1, so this counts the types; a new attack type means changing the 9
  // below.
  for (int type = kKAT_MIN; type < kKAT_MAX; ++type) attacks += isAttackAction(static_cast<tKovoActionType>(type));
  EXPECT_EQ(attacks, 9);
  EXPECT_TRUE(isAttackAction(kKAT_JumpAttack));
  EXPECT_TRUE(isAttackAction(kKAT_GrabHeavyAttack));
  EXPECT_FALSE(isAttackAction(kKAT_RushAttackIntro));
  EXPECT_FALSE(isAttackAction(kKAT_GrabThrowBack));
  // The end marker is what an unknown name maps to, so it must be accepted here and give false.
  EXPECT_FALSE(isAttackAction(kKAT_MAX));
}

// An action loaded without a descriptor from a bare entry.
eng::RefPtr<KovoActionDesc> loadAction(KovoDictionary* entry, const std::string& name) {
  auto action = eng::makeRef<KovoActionDesc>();
  // EXPECT and not ASSERT, because ASSERT needs a function that returns void. A failed load is
  // reported under its name and the test goes on with the action as it is.
  EXPECT_TRUE(action->initWithDictionary(entry, name, nullptr)) << name;
  return action;
}

TEST(KovoActionDescTest, TheTypeSetsTheStackProperties) {
  struct Case {
    const char* typeName;
    tActionPlaybackMode playback;
    tActionInterruptBehavior interrupt;
    bool restartable;
    int priority;
    bool canTakeDamage;
    bool allPowerful;
  };
  // The last three rows are the fallback: restartable, priority 0, no damage taken. ForwardAttack
  // and Default get it just like Punch, which is no type at all.
  const Case cases[] = {
      {"Idle", kActionPlayback_Normal, kActionInterrupt_Restart, false, 0, true, false},
      {"Walk", kActionPlayback_MovementScaled, kActionInterrupt_Restart, false, 1, true, false},
      {"FallBack", kActionPlayback_UntilLanded, kActionInterrupt_KeepRunning, false, 6, false, true},
      {"ThrownBack", kActionPlayback_UntilLanded, kActionInterrupt_KeepRunning, false, 6, false, true},
      {"Floored", kActionPlayback_Normal, kActionInterrupt_Resume, false, 3, true, false},
      {"FlooredTakeDamage", kActionPlayback_Normal, kActionInterrupt_Replace, true, 4, true, false},
      {"StandUp", kActionPlayback_Normal, kActionInterrupt_Replace, false, 2, false, false},
      {"Jump", kActionPlayback_UntilLanded, kActionInterrupt_KeepRunning, false, 2, true, false},
      {"JumpAttack", kActionPlayback_UntilLanded, kActionInterrupt_Replace, false, 3, true, false},
      {"HeavyAttack", kActionPlayback_Normal, kActionInterrupt_Replace, false, 2, true, false},
      {"RushAttack", kActionPlayback_MovementScaled, kActionInterrupt_Replace, false, 2, true, false},
      {"TakeDamage", kActionPlayback_UntilLanded, kActionInterrupt_Replace, true, 4, true, true},
      {"Stunned", kActionPlayback_Normal, kActionInterrupt_Replace, true, 4, true, true},
      {"Grab", kActionPlayback_Normal, kActionInterrupt_KeepRunning, false, 2, true, true},
      {"GrabbedImpact", kActionPlayback_Normal, kActionInterrupt_Replace, true, 3, true, false},
      {"GrabLightAttack", kActionPlayback_Normal, kActionInterrupt_Replace, false, 3, true, false},
      {"GrabThrowBack", kActionPlayback_Normal, kActionInterrupt_Replace, false, 3, false, false},
      {"ForwardAttack", kActionPlayback_Normal, kActionInterrupt_Replace, true, 0, false, false},
      {"Default", kActionPlayback_Normal, kActionInterrupt_Replace, true, 0, false, false},
      {"Punch", kActionPlayback_Normal, kActionInterrupt_Replace, true, 0, false, false},
  };
  // The action is called Named, which is no type name, so the Type key alone decides.
  for (const Case& c : cases) {
    // A priority in the file has no effect.
    auto action = loadAction(makeDictionary({{"Duration", "1"}, {"Type", c.typeName}, {"Priority", "9"}}), "Named");
    // For Punch both sides are kKAT_MAX.
    EXPECT_EQ(action->getType(), stringToKovoActionType(c.typeName)) << c.typeName;
    EXPECT_EQ(action->getPlaybackMode(), c.playback) << c.typeName;
    EXPECT_EQ(action->getInterruptBehaviour(), c.interrupt) << c.typeName;
    EXPECT_EQ(action->getIsRestartable(), c.restartable) << c.typeName;
    EXPECT_EQ(action->getPriority(), c.priority) << c.typeName;
    EXPECT_EQ(action->getCanTakeDamage(), c.canTakeDamage) << c.typeName;
    EXPECT_EQ(action->getIsAllPowerful(), c.allPowerful) << c.typeName;
  }
}

TEST(KovoActionDescTest, ANameThatIsATypeNeedsNoTypeKey) {
  auto action = loadAction(makeDictionary({{"Duration", "1"}}), "HeavyAttack");
  EXPECT_EQ(action->getType(), kKAT_HeavyAttack);
  EXPECT_EQ(action->getPriority(), 2);
  // Uppercut is no type name and the entry has no Type key, so the action loads without a type
  // instead of failing.
  auto other = loadAction(makeDictionary({{"Duration", "1"}}), "Uppercut");
  EXPECT_EQ(other->getType(), kKAT_MAX);
}

TEST(KovoActionDescTest, IdleAndWalkLoopForever) {
  // For a walk the type wins over the file: the LoopCount of 1 gives way to -1, while the attack
  // below keeps its 2.
  auto walk = loadAction(makeDictionary({{"Duration", "1"}, {"LoopCount", "1"}}), "Walk");
  EXPECT_EQ(walk->getLoopCount(), -1);
  auto jab = loadAction(makeDictionary({{"Duration", "1"}, {"LoopCount", "2"}}), "LightAttack");
  EXPECT_EQ(jab->getLoopCount(), 2);
}

TEST(KovoActionDescTest, DurationIsRequiredOnlyTheFirstTime) {
  auto action = eng::makeRef<KovoActionDesc>();
  // One object goes through all three loads: the first fails for want of a duration, the second
  // sets 0.5, and the third may leave the key out and keeps the 0.5 while its SFX is taken.
  EXPECT_FALSE(action->initWithDictionary(makeDictionary({{"SFX", "a.wav"}}), "Idle", nullptr));
  EXPECT_TRUE(action->initWithDictionary(makeDictionary({{"Duration", "0.5"}}), "Idle", nullptr));
  EXPECT_TRUE(action->initWithDictionary(makeDictionary({{"SFX", "b.wav"}}), "Idle", nullptr));
  EXPECT_FLOAT_EQ(action->getDuration(), 0.5f);
  EXPECT_EQ(action->getSfxName(), "b.wav");
}

TEST(KovoActionDescTest, DefaultsBeforeAndAfterLoading) {
  // Only the duration is a required key, so the other fields need values of their own before any
  // load.
  KovoActionDesc fresh;
  EXPECT_EQ(fresh.getType(), kKAT_MAX);
  EXPECT_EQ(fresh.getAnchorPoint(), (eng::Point{0.5f, 0}));
  EXPECT_FLOAT_EQ(fresh.getShadowScale(), 1);
  auto action = loadAction(makeDictionary({{"Duration", "1"}, {"AnchorPoint", "(0.2,0.3)"}, {"Bounds", "(8,9)"},
                                           {"ShadowScale", "1.4"}, {"IsUnstoppable", "1"}}),
                           "LightAttack");
  EXPECT_EQ(action->getAnchorPoint(), (eng::Point{0.2f, 0.3f}));
  EXPECT_EQ(action->getBoundsSize(), (eng::Size{8, 9}));
  EXPECT_FLOAT_EQ(action->getShadowScale(), 1.4f);
  EXPECT_TRUE(action->getIsUnstoppable());
  // Without a link in the entry the query answers null, even though initPostLoad has not run.
  EXPECT_EQ(action->getNextInCombo(kKAT_LightAttack), nullptr);
}

TEST(KovoActionDescTest, EventTypeNames) {
  const std::pair<const char*, tKovoEventType> cases[] = {
      {"Attack", kKET_Attack}, {"Sound", kKET_Sound},           {"Delay", kKET_Delay},
      {"Jump", kKET_Jump},     {"GrabTarget", kKET_GrabTarget}, {"Throw", kKET_Throw},
  };
  for (const auto& [text, type] : cases) EXPECT_EQ(KovoActionDesc::stringToKovoEventType(text), type) << text;
}

using KovoActionDescDeathTest = ::testing::Test;

TEST(KovoActionDescDeathTest, BrokenEventsStopTheProgram) {
  struct Case {
    const char* type;
    const char* message;
  };
  // The messages are regular expressions, hence the escaped brackets. Sound is a known type name
  // but has no class behind it, Fall is not known at all, and Delay and Jump lack the value they
  // need.
  const Case cases[] = {
      {"Sound", "has no event class"},
      {"Fall", "Unknown event type 'Fall'"},
      {"Delay", "Assertion failed: \\(hasDelay\\)"},
      {"Jump", "Assertion failed: \\(hasForce\\)"},
  };
  // EXPECT_DEATH runs its statement in a child process, so the loop goes on after each stop.
  for (const Case& c : cases) {
    auto* events = eng::Dictionary::create();
    events->setObject(makeDictionary({{"Type", c.type}, {"Time", "0.5"}}), "e");
    // Events are a dictionary of dictionaries keyed by event name, so they are added by hand:
    // makeDictionary holds only strings.
    KovoDictionary* entry = makeDictionary({{"Duration", "1"}});
    entry->setObject(events, "Events");
    EXPECT_DEATH(eng::makeRef<KovoActionDesc>()->initWithDictionary(entry, "Idle", nullptr), c.message) << c.type;
  }
}

}  // namespace
