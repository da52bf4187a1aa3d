/*
 * Builds one action named "Kick" from in-memory dictionaries and checks the event objects that
 * loading leaves in it. Entries go into an "Events" dictionary, initWithDictionary turns them into
 * typed events, and each test reads the result through getEvents(), the returned load flag or the
 * captured log. The cases cover the keys of the event kinds, defaults, the allowed time range,
 * refused entries, entry order and the scaling of boxes by the director's content scale factor.
 */
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/KovoActionDesc.h"
#include "data/KovoEventDesc_Attack.h"
#include "data/KovoEventDesc_GrabTarget.h"
#include "data/KovoEventDesc_Jump.h"
#include "data/KovoEventDesc_Throw.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"

namespace {

// The events an action builds from one "Events" entry each.
eng::RefPtr<KovoActionDesc> actionWithEvents(std::initializer_list<KovoDictionary*> entries, bool* loaded) {
  auto* events = eng::Dictionary::create();
  int key = 0;
  // Keys count up from "e0" in argument order. They end up in the event names, so the first entry
  // gives "Kick.e0", which the name check and the error messages below rely on.
  for (KovoDictionary* entry : entries) events->setObject(entry, "e" + std::to_string(key++));
  KovoDictionary* dictionary = makeDictionary({{"Duration", "1"}});
  dictionary->setObject(events, "Events");
  auto action = eng::makeRef<KovoActionDesc>();
  *loaded = action->initWithDictionary(dictionary, "Kick", nullptr);
  return action;
}

// Loads an action with a single entry and returns its event as the asked-for kind. The result is
// null when loading fails, when the number of events is not one, or when the dynamic_cast finds
// another kind, so callers test for null before using it.
template <typename Event>
Event* onlyEvent(std::initializer_list<std::pair<const char*, const char*>> keys) {
  bool loaded = false;
  // The returned pointer is owned by this action, so the action has to outlive the call. Each
  // Event type has its own static, and the next call for the same type replaces it, which makes
  // the earlier pointer invalid.
  static eng::RefPtr<KovoActionDesc> action;
  action = actionWithEvents({makeDictionary(keys)}, &loaded);
  EXPECT_TRUE(loaded);
  if (!loaded || action->getEvents().size() != 1) return nullptr;
  return dynamic_cast<Event*>(action->getEvents()[0].get());
}

TEST(KovoEventDescTest, EachKindReadsItsKeys) {
  auto* attack = onlyEvent<KovoEventDesc_Attack>({{"Type", "Attack"}, {"Time", "0.4"}, {"Delay", "0.05"},
                                                   {"Bounds", "(6,20) (14,8)"}, {"DamageMod", "0.8"}});
  ASSERT_NE(attack, nullptr);
  EXPECT_EQ(attack->getName(), "Kick.e0");
  EXPECT_EQ(attack->getType(), kKET_Attack);
  EXPECT_FLOAT_EQ(attack->getTime(), 0.4f);
  EXPECT_FLOAT_EQ(attack->getDelay(), 0.05f);
  // The first pair is the origin and the second the size: "(6,20) (14,8)" becomes x 6, y 20, width
  // 14, height 8.
  EXPECT_EQ(attack->getBounds(), (eng::Rect{6, 20, 14, 8}));
  EXPECT_FLOAT_EQ(attack->getDamageMod(), 0.8f);
  // Neither "AttackType" nor a friendly fire key was given, so these two are the defaults.
  EXPECT_EQ(attack->getAttackType(), kAttackType_Normal);
  EXPECT_TRUE(attack->getFriendlyFire());

  // A time of -1 still loads, while -1.01 is refused further down. The Throw entry below does the
  // same for the upper end with 1, against 1.5.
  auto* grab = onlyEvent<KovoEventDesc_GrabTarget>({{"Type", "GrabTarget"}, {"Time", "-1"}, {"Bounds", "(2,0) (16,30)"}});
  ASSERT_NE(grab, nullptr);
  EXPECT_EQ(grab->getBounds(), (eng::Rect{2, 0, 16, 30}));

  auto* jump = onlyEvent<KovoEventDesc_Jump>({{"Type", "Jump"}, {"Time", "0"}, {"Force", "(60,130)"}});
  ASSERT_NE(jump, nullptr);
  EXPECT_EQ(jump->getForce(), (eng::Point{60, 130}));

  auto* toss = onlyEvent<KovoEventDesc_Throw>({{"Type", "Throw"}, {"Time", "1"}, {"ThrowBack", "1"}, {"Damage", "70"}});
  ASSERT_NE(toss, nullptr);
  EXPECT_TRUE(toss->getThrowBack());
  EXPECT_FLOAT_EQ(toss->getDamage(), 70);

  auto* delay = onlyEvent<KovoEventDesc_Delay>({{"Type", "Delay"}, {"Time", "0.5"}, {"Delay", "0.1"}});
  ASSERT_NE(delay, nullptr);
  EXPECT_EQ(delay->getType(), kKET_Delay);
}

// "KO" set to 1 turns a Stun into a KO attack. An unknown name such as "Uppercut" falls back to
// Normal and logs an assert error, yet the action still loads.
TEST(KovoEventDescTest, AttackTypes) {
  struct Case {
    const char* attackType;
    const char* ko;
    tKovoAttackType expected;
  };
  const Case cases[] = {
      {"Normal", "0", kAttackType_Normal}, {"KO", "0", kAttackType_KO},  {"Stun", "0", kAttackType_Stun},
      {"Stun", "1", kAttackType_KO},       {"Uppercut", "0", kAttackType_Normal},
  };
  for (const Case& c : cases) {
    eng::LogCapture log;
    auto* attack = onlyEvent<KovoEventDesc_Attack>({{"Type", "Attack"}, {"Time", "0.5"}, {"Delay", "0"},
                                                     {"Bounds", "(0,0) (1,1)"}, {"AttackType", c.attackType},
                                                     {"KO", c.ko}});
    ASSERT_NE(attack, nullptr) << c.attackType;
    EXPECT_EQ(attack->getAttackType(), c.expected) << c.attackType;
    const bool unknown = std::string(c.attackType) == "Uppercut";
    EXPECT_EQ(log.contains("Assert error: "), unknown) << c.attackType;
    EXPECT_EQ(log.contains("KovoEventDesc_Attack.cpp function:initWithDictionary line:"), unknown) << c.attackType;
  }
}

// One bad entry makes the whole action fail, and the log has to name the cause. "(1,2)" is
// malformed as bounds because the second pair, the size, is absent.
TEST(KovoEventDescTest, BadEventsFailTheAction) {
  struct Case {
    std::initializer_list<std::pair<const char*, const char*>> keys;
    const char* message;
  };
  const Case cases[] = {
      {{{"Type", "Throw"}}, "event 'Kick.e0' has no \"Time\""},
      {{{"Type", "Throw"}, {"Time", "1.5"}}, "KovoEventDesc::initWithTime - Invalid time 1.50"},
      {{{"Type", "Throw"}, {"Time", "-1.01"}}, "KovoEventDesc::initWithTime - Invalid time -1.01"},
      {{{"Type", "GrabTarget"}, {"Time", "0"}}, "event 'Kick.e0' has no \"Bounds\""},
      {{{"Type", "Attack"}, {"Time", "0"}, {"Delay", "0"}, {"Bounds", "(1,2)"}}, "malformed \"Bounds\" '(1,2)'"},
  };
  for (const Case& c : cases) {
    eng::LogCapture log;
    // Starts as true so that the false expected below must come from the load itself.
    bool loaded = true;
    actionWithEvents({makeDictionary(c.keys)}, &loaded);
    EXPECT_FALSE(loaded) << c.message;
    EXPECT_TRUE(log.contains(c.message)) << c.message;
  }
}

// The middle entry has no "Type" and is dropped without failing the load, so three entries leave
// two events. Throw stays ahead of Jump although its time, 0.2, is later than 0.1: events are not
// sorted by time.
TEST(KovoEventDescTest, EntriesWithoutTypeAreSkippedAndOrderIsKept) {
  bool loaded = false;
  auto action = actionWithEvents({makeDictionary({{"Type", "Throw"}, {"Time", "0.2"}}),
                                  makeDictionary({{"Time", "0.3"}}),
                                  makeDictionary({{"Type", "Jump"}, {"Time", "0.1"}, {"Force", "(0,1)"}})},
                                 &loaded);
  ASSERT_TRUE(loaded);
  ASSERT_EQ(action->getEvents().size(), 2u);
  EXPECT_EQ(action->getEvents()[0]->getType(), kKET_Throw);
  EXPECT_EQ(action->getEvents()[1]->getType(), kKET_Jump);
}

TEST(KovoEventDescTest, BoxesAreConvertedFromPixelsToPoints) {
  auto* director = eng::Director::getInstance();
  // With a factor of 2 both origin and size are halved, so (6,20) (14,8) is read back as (3,10)
  // (7,4).
  director->setContentScaleFactor(2);
  auto* attack = onlyEvent<KovoEventDesc_Attack>({{"Type", "Attack"}, {"Time", "0.5"}, {"Delay", "0"},
                                                   {"Bounds", "(6,20) (14,8)"}});
  ASSERT_NE(attack, nullptr);
  EXPECT_EQ(attack->getBounds(), (eng::Rect{3, 10, 7, 4}));
  director->setContentScaleFactor(1);
}

}  // namespace
