/*
 * Loads the fighters' plist files from the assets and checks that the descriptors are complete.
 * The parameterised test walks all actions of one fighter, collects their types and then compares
 * that set with the full range of action types. A separate test looks at a variant whose sprite
 * prefix must lead it to its own frames in the shared sprite frame cache.
 */
#include <gtest/gtest.h>

#include <set>

#include "DataTestSupport.h"
#include "data/KovoActionDesc.h"
#include "data/KovoActorDesc.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteFrameCache.h"

namespace {

class ShippedDescriptorsTest : public DataTest, public ::testing::WithParamInterface<const char*> {};

// Every shipped fighter loads, every frame of every action resolves, its
// actions cover every action type and every link leads somewhere.
TEST_P(ShippedDescriptorsTest, LoadsCompletely) {
  // Opened before the load, so that an error logged while reading the file reaches the last check.
  eng::LogCapture log;
  auto desc = eng::makeRef<KovoActorDesc>();
  ASSERT_TRUE(desc->initWithFile(GetParam()));
  EXPECT_FALSE(desc->getDisplayName().empty());
  EXPECT_NE(desc->getShadowTex(), nullptr);

  std::set<int> types;
  for (const auto& [name, value] : *desc->getActions()) {
    const auto* action = static_cast<const KovoActionDesc*>(value.get());
    types.insert(action->getType());
    EXPECT_FALSE(action->getFrames().empty()) << name;
    EXPECT_GT(action->getDuration(), 0) << name;
    // A link is optional, but a named one must have been resolved to an action.
    if (!action->getNextActionName().empty()) EXPECT_NE(action->getNextAction(), nullptr) << name;
  }
  // kKAT_MAX is the exclusive end of the range: each type below it needs at least one action, and
  // no action may carry kKAT_MAX itself.
  for (int type = kKAT_MIN; type < kKAT_MAX; ++type) {
    EXPECT_TRUE(types.count(type)) << gKovoActionNames[type] << " in " << GetParam();
  }
  EXPECT_EQ(types.count(kKAT_MAX), 0u);
  EXPECT_NE(desc->getStartAction(kKAT_Idle), nullptr);
  EXPECT_NE(desc->getDefaultSpriteFrame(), nullptr);
  EXPECT_FALSE(log.contains("Error"));
}

INSTANTIATE_TEST_SUITE_P(Fighters, ShippedDescriptorsTest,
                         ::testing::Values("hero.plist", "thug.plist", "brute.plist", "punk.plist"));

}  // namespace

namespace {

using ShippedVariantTest = DataTest;

TEST_F(ShippedVariantTest, APrefixedVariantDrawsWithItsOwnFrames) {
  auto desc = eng::makeRef<KovoActorDesc>();
  ASSERT_TRUE(desc->initWithFile("punk.plist"));
  EXPECT_EQ(desc->getType(), "punk");
  EXPECT_EQ(desc->getSpritePrefix(), "punk/");
  EXPECT_EQ(desc->getRandomColourMod(), 40);
  const auto& frames = desc->getActionDesc("Idle")->getFrames();
  ASSERT_FALSE(frames.empty());
  // The prefix "punk/" is put before the frame name "thug_idle_00.png". The second comparison
  // makes sure that the variant did not get the unprefixed frame.
  EXPECT_EQ(frames[0].get(), eng::SpriteFrameCache::getInstance().spriteFrameByName("punk/thug_idle_00.png"));
  EXPECT_NE(frames[0].get(), eng::SpriteFrameCache::getInstance().spriteFrameByName("thug_idle_00.png"));
}

}  // namespace
