/*
 * Loads whole actor descriptors from fixture property lists and checks what comes of them:
 * actions, frames, links, inheritance, experience, upgrades and stats. The fixture installs
 * RecordingServices as the shared KovoDescServices before a test loads anything, since setups,
 * enemy progress, sound preloading and level-up notices go through it. Collected experience is
 * banked, buying an RPG point spends the price of the current level, and the points then scale the
 * stats read from stats.csv. Points and experience are saved in the settings store under keys that
 * start with the descriptor's type.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "DataTestSupport.h"
#include "data/CharacterSetups.h"
#include "data/KovoActionDesc.h"
#include "data/KovoActorDesc.h"
#include "data/KovoDescServices.h"
#include "data/KovoRPGStats.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"

namespace {

// Both sides read stats.csv; the enemy progress and what the descriptors
// report are the test's.
class RecordingServices : public KovoDescServices {
public:
  RecordingServices() : setups(CharacterSetups::create("stats.csv")) {}

  const CharacterSetups* getPlayerSetups() const override { return setups.get(); }
  const CharacterSetups* getEnemySetups() const override { return setups.get(); }
  float getEnemyRPGProgress() const override { return enemyProgress; }
  void preloadSoundEffect(const std::string& fileName) override { preloaded.push_back(fileName); }
  void onCharacterLevelledUp(KovoActorDesc* desc, tRPGElementType element) override {
    levelUps.emplace_back(desc, element);
  }

  eng::RefPtr<CharacterSetups> setups;
  // Halfway by default, so enemy stats come out in the middle of their range; a test may change it
  // between calls.
  float enemyProgress = 0.5f;
  std::vector<std::string> preloaded;
  std::vector<std::pair<KovoActorDesc*, tRPGElementType>> levelUps;
};

class KovoActorDescTest : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    services_ = std::make_unique<RecordingServices>();
    KovoDescServices::setShared(services_.get());
  }
  void TearDown() override {
    // setShared is given a raw pointer, so it is cleared before the object behind it is destroyed.
    KovoDescServices::setShared(nullptr);
    services_.reset();
    DataTest::TearDown();
  }

  eng::RefPtr<KovoActorDesc> load(const std::string& file) {
    auto desc = eng::makeRef<KovoActorDesc>();
    EXPECT_TRUE(desc->initWithFile(file)) << file;
    return desc;
  }

  std::unique_ptr<RecordingServices> services_;
};

TEST_F(KovoActorDescTest, ADescriptorReadsItsKeysAndActions) {
  auto desc = load("fixture-base.plist");
  EXPECT_EQ(desc->getType(), "fixture-base");
  EXPECT_EQ(desc->getFilename(), "fixture-base.plist");
  EXPECT_EQ(desc->getDisplayName(), "Base");
  EXPECT_FLOAT_EQ(desc->getMass(), 2);
  EXPECT_FLOAT_EQ(desc->getGravity(), -9);
  EXPECT_TRUE(desc->getCanFallOver());
  EXPECT_NE(desc->getScriptEngine(), nullptr);
  EXPECT_EQ(desc->getActions()->count(), 8u);

  KovoActionDesc* idle = desc->getActionDesc("Idle");
  ASSERT_NE(idle, nullptr);
  EXPECT_EQ(idle->getActorDesc(), desc.get());
  EXPECT_EQ(idle->getAnchorPoint(), (eng::Point{0.5f, 0.1f}));
  EXPECT_EQ(idle->getBoundsSize(), (eng::Size{16, 34}));
  EXPECT_EQ(idle->getFrames().size(), 2u);
  // The default frame is Idle's first, and the cache lookup by name gives the same object, so
  // frames are shared rather than copied.
  EXPECT_EQ(desc->getDefaultSpriteFrame(), idle->getFrames()[0].get());
  EXPECT_EQ(idle->getFrames()[0].get(), eng::SpriteFrameCache::getInstance().spriteFrameByName("hero_idle_00.png"));
  EXPECT_TRUE(idle->getFrames()[0]->getTexture()->isAliased());

  KovoActionDesc* heavy = desc->getActionDesc("HeavyAttack");
  EXPECT_EQ(heavy->getAnchorPoint(), (eng::Point{0.25f, 0}));
  EXPECT_EQ(heavy->getBoundsSize(), (eng::Size{20, 30}));
  EXPECT_EQ(desc->getActionDesc("Nothing"), nullptr);
}

TEST_F(KovoActorDescTest, LoopEndStaysWithinTheFrames) {
  auto desc = load("fixture-base.plist");
  // An end that is missing or past the last frame becomes the frame count; the 1 below is within
  // range and is kept.
  EXPECT_EQ(desc->getActionDesc("LightAttack")->getLoopEnd(), 2);   // none given
  EXPECT_EQ(desc->getActionDesc("LightAttack2")->getLoopEnd(), 2);  // 7 given
  EXPECT_EQ(desc->getActionDesc("HeavyAttack")->getLoopEnd(), 1);
}

TEST_F(KovoActorDescTest, LinksResolveAfterLoading) {
  auto desc = load("fixture-base.plist");
  KovoActionDesc* jab = desc->getActionDesc("LightAttack");
  EXPECT_EQ(jab->getNextInCombo(kKAT_LightAttack), desc->getActionDesc("LightAttack2"));
  EXPECT_EQ(jab->getNextInCombo(kKAT_HeavyAttack), nullptr);
  EXPECT_EQ(jab->getNextAction(), nullptr);  // names a missing action
  EXPECT_EQ(desc->getActionDesc("LightAttack2")->getNextAction(), desc->getActionDesc("Idle"));
  ASSERT_EQ(jab->getEvents().size(), 1u);
  EXPECT_EQ(jab->getEvents()[0]->getName(), "LightAttack.hit");
}

TEST_F(KovoActorDescTest, StartActionsByTypeName) {
  auto desc = load("fixture-base.plist");
  EXPECT_EQ(desc->getStartAction(kKAT_Idle), desc->getActionDesc("Idle"));
  EXPECT_EQ(desc->getStartAction(kKAT_Walk), desc->getActionDesc("Walk"));
  EXPECT_EQ(desc->getStartAction(kKAT_Jump), nullptr);
  // Named after no type: an action of type Default is not a Default start action.
  EXPECT_EQ(desc->getStartAction(kKAT_ForwardAttack), nullptr);
}

TEST_F(KovoActorDescTest, AnInheritingDescriptorOverridesItsBase) {
  auto desc = load("fixture-child.plist");
  EXPECT_EQ(desc->getType(), "fixture-child");
  EXPECT_EQ(desc->getDisplayName(), "Child");
  EXPECT_FLOAT_EQ(desc->getMass(), 2);  // from the base

  // The child changes the base's action rather than replacing it: the duration becomes 3 while the
  // two frames and the type stay.
  KovoActionDesc* idle = desc->getActionDesc("Idle");
  EXPECT_FLOAT_EQ(idle->getDuration(), 3);
  EXPECT_EQ(idle->getFrames().size(), 2u);
  EXPECT_EQ(idle->getType(), kKAT_Idle);

  EXPECT_EQ(desc->getStartAction(kKAT_Walk), desc->getActionDesc("Strut"));
  EXPECT_EQ(desc->getStartActions(kKAT_LightAttack).size(), 2u);
  std::set<KovoActionDesc*> picked;
  eng::random::seed(7);
  // A type with two start actions gets a random one. With even picks, 64 draws would miss one of
  // them about once in 2^63 runs, and the fixed seed makes the draws repeat.
  for (int i = 0; i < 64; ++i) picked.insert(desc->getStartAction(kKAT_LightAttack));
  EXPECT_EQ(picked, (std::set<KovoActionDesc*>{desc->getActionDesc("LightAttack"), desc->getActionDesc("LightAttack2")}));

  // Links are resolved again for every file of the chain and are not cleared.
  EXPECT_EQ(desc->getActionDesc("LightAttack")->getComboActions(kKAT_LightAttack).size(), 2u);
}

TEST_F(KovoActorDescTest, TheTypeKeepsTheFolder) {
  auto desc = load("sub/nested.plist");
  EXPECT_EQ(desc->getType(), "sub/nested");
  // New points are held apart until updateRunningXPPointsTotal banks them, after which the
  // settings hold the 40.
  desc->increaseXPPoints(40);
  desc->updateRunningXPPointsTotal();
  EXPECT_EQ(eng::Settings::getInstance().getIntegerForKey("sub/nested_XPPoints", -1), 40);
  EXPECT_EQ(eng::Settings::getInstance().getIntegerForKey("sub/nested_RPG_0", -1), 0);
}

TEST_F(KovoActorDescTest, BadDescriptorsFailWithTheirMessage) {
  eng::LogCapture log;
  auto desc = eng::makeRef<KovoActorDesc>();
  EXPECT_FALSE(desc->initWithFile("fixture-nonames.plist"));
  EXPECT_TRUE(log.contains("KovoActorDesc::initWithDictionary - Unable to get 'Names' values"));
  EXPECT_FALSE(desc->initWithFile("no-such-descriptor.plist"));
  EXPECT_TRUE(log.contains("Unable to read 'no-such-descriptor.plist'"));
  EXPECT_FALSE(desc->initWithFile("fixture-bad-sheet.plist"));
  EXPECT_TRUE(log.contains("KovoActionDesc::initWithDictionary - Error loading spritesheet 'sheet-missing-texture'"));
}

TEST_F(KovoActorDescTest, ABaseChainThatLoopsStops) {
  eng::LogCapture log;
  auto desc = load("fixture-self-base.plist");
  // The descriptor names itself as its base; the load must still end, succeed and keep the file's
  // own values.
  EXPECT_EQ(desc->getDisplayName(), "Loop");
  EXPECT_TRUE(log.contains("fixture-self-base.plist: \"BaseDesc\" 'fixture-self-base' leads back"));
}

TEST_F(KovoActorDescTest, SoundsArePreloaded) {
  load("hero.plist");
  EXPECT_EQ(services_->preloaded, (std::vector<std::string>{"sfx/whoosh.wav", "sfx/punch-hit.wav", "sfx/ko.wav"}));
}

TEST_F(KovoActorDescTest, ExperienceTableAndLevels) {
  auto desc = load("fixture-base.plist");  // XP level base 100, bump 20
  // Each level costs 30 more than the one before: 100, 130, 160. Past the end of the table the
  // cost is 0, not an error.
  EXPECT_EQ(desc->getMaxXPPoints(0), 100);
  EXPECT_EQ(desc->getMaxXPPoints(1), 130);
  EXPECT_EQ(desc->getMaxXPPoints(2), 160);
  EXPECT_EQ(desc->getMaxXPPoints(44), 0);
  EXPECT_EQ(desc->getMaxXPLevel(), 40);

  struct Case {
    int banked;
    int sinceUpgrade;
    int levels;
  };
  // Both counts are added, and the price must be exceeded, not just met: 100 gives no level, 101
  // and 60 + 41 give one, and 231, one above 100 + 130, gives two. The last sum is 4000000000,
  // past the int range, and must still stop at level 40.
  const Case cases[] = {{100, 0, 0}, {101, 0, 1}, {60, 41, 1}, {231, 0, 2}, {2000000000, 2000000000, 40}};
  for (const Case& c : cases) {
    desc->setNumXPPoints(c.banked);
    desc->setNumXPPointsSinceUpgrade(c.sinceUpgrade);
    EXPECT_EQ(desc->getNumXPLevelsSinceUpgrade(), c.levels) << c.banked << "+" << c.sinceUpgrade;
  }
}

TEST_F(KovoActorDescTest, ExperienceBeyondTheLastLevelIsNotCollected) {
  auto desc = load("fixture-base.plist");
  desc->increaseXPPoints(50);
  EXPECT_EQ(desc->getNumXPPointsSinceUpgrade(), 50);
  desc->setNumXPPoints(1000000);
  desc->increaseXPPoints(50);
  EXPECT_EQ(desc->getNumXPPointsSinceUpgrade(), 50);
}

TEST_F(KovoActorDescTest, BuyingPointsSpendsTheLevelsExperience) {
  auto desc = load("fixture-base.plist");
  // The price follows the total level, whichever element is bought: the first point costs 100 and
  // leaves 150, the second costs 130 and leaves 20.
  desc->setNumXPPoints(250);
  EXPECT_TRUE(desc->increaseRPGPoints(kRPG_Power));
  EXPECT_EQ(desc->getNumRPGPoints(kRPG_Power), 1);
  EXPECT_EQ(desc->getNumXPPoints(), 150);
  EXPECT_TRUE(desc->increaseRPGPoints(kRPG_Health));
  EXPECT_EQ(desc->getNumXPPoints(), 20);
  EXPECT_EQ(desc->getXPLevel(), 2);
  ASSERT_EQ(services_->levelUps.size(), 2u);
  EXPECT_EQ(services_->levelUps[0], std::make_pair(desc.get(), kRPG_Power));
  EXPECT_EQ(eng::Settings::getInstance().getIntegerForKey("fixture-base_RPG_1", -1), 1);

  // Starts at 1 because one power point is already there, so nine more reach the maximum of 10.
  // They succeed with only 20 experience left, so increaseRPGPoints does not refuse for lack of
  // it.
  for (int i = 1; i < 10; ++i) EXPECT_TRUE(desc->increaseRPGPoints(kRPG_Power));
  const int before = desc->getNumXPPoints();
  EXPECT_FALSE(desc->increaseRPGPoints(kRPG_Power));
  EXPECT_EQ(desc->getNumRPGPoints(kRPG_Power), 10);
  EXPECT_EQ(desc->getNumXPPoints(), before);

  desc->resetProgression();
  EXPECT_EQ(desc->getXPLevel(), 0);
  EXPECT_EQ(desc->getNumXPPoints(), 0);
  // The reset must reach the settings too, or the next load would bring the old points back.
  EXPECT_EQ(eng::Settings::getInstance().getIntegerForKey("fixture-base_RPG_1", -1), 0);
}

TEST_F(KovoActorDescTest, LoadingKeepsTheHigherPointsWithinTheRange) {
  auto& settings = eng::Settings::getInstance();
  // Written before the load, because initWithFile reads the saved progress. The 99 is cut to the
  // maximum of 10.
  settings.setIntegerForKey("fixture-base_RPG_0", 3);
  settings.setIntegerForKey("fixture-base_RPG_1", 99);
  settings.setIntegerForKey("fixture-base_XPPoints", 12);
  auto desc = load("fixture-base.plist");
  EXPECT_EQ(desc->getNumRPGPoints(kRPG_Health), 3);
  EXPECT_EQ(desc->getNumRPGPoints(kRPG_Power), 10);
  EXPECT_EQ(desc->getNumXPPoints(), 12);
  for (int i = 0; i < 2; ++i) desc->increaseRPGPoints(kRPG_Health);
  // Buying two points has raised the saved value to 5. Putting 3 back makes the store lower than
  // the object, and loading must keep the higher 5.
  settings.setIntegerForKey("fixture-base_RPG_0", 3);
  desc->loadRPGPoints();
  EXPECT_EQ(desc->getNumRPGPoints(kRPG_Health), 5);
}

TEST_F(KovoActorDescTest, StatsFollowThePointsOrTheEnemyProgress) {
  auto desc = load("fixture-base.plist");  // health 100..190, power 10..20
  struct Case {
    int points;
    float health;
  };
  // Points 1 to 10 span the range, so progress is (points - 1) / 9. No points gives -1/9, which is
  // not clamped: 100 - 90 / 9 = 90.
  for (const Case& c : {Case{1, 100}, Case{10, 190}, Case{0, 90}}) {
    desc->resetProgression();
    for (int i = 0; i < c.points; ++i) desc->increaseRPGPoints(kRPG_Health);
    EXPECT_FLOAT_EQ(desc->getHealth(kCharacter_Player), c.health) << c.points;
  }
  // Enemies ignore the points and use the services' progress: 100 + 0.5 * 90 = 145.
  EXPECT_FLOAT_EQ(desc->getHealth(kCharacter_Enemy), 145);
  services_->enemyProgress = 1;
  EXPECT_FLOAT_EQ(desc->getSpeed(kCharacter_Enemy), 20);
  // Throws double the power: 20 at full progress becomes 40.
  EXPECT_FLOAT_EQ(desc->getPower(kCharacter_Enemy, kKAT_GrabThrowForward), 40);
  EXPECT_FLOAT_EQ(desc->getHealth(kCharacter_MAX), 0);
  EXPECT_EQ(desc->getCharacterRPGStats(kCharacter_MAX), nullptr);
}

class KovoRPGStatsTest : public DataTest {};

TEST_F(KovoRPGStatsTest, PowerByActionType) {
  CharacterSetups* setups = CharacterSetups::create("stats.csv");  // power 10..20, no special columns
  auto stats = eng::makeRef<KovoRPGStats>();
  ASSERT_TRUE(stats->init("fixture-base", setups));
  // At 0.5 the base power is 15: a ground attack takes half of it, 7.5, and a throw twice, 30. At
  // 0 the base is 10 and a jump attack takes 1.25 times that, 12.5.
  EXPECT_FLOAT_EQ(stats->getPower(0.5f, kKAT_GroundAttack), 7.5f);
  EXPECT_FLOAT_EQ(stats->getPower(0.5f, kKAT_GrabThrowBack), 30);
  EXPECT_FLOAT_EQ(stats->getPower(0, kKAT_JumpAttack), 12.5f);
  EXPECT_FLOAT_EQ(stats->getPower(1, kKAT_LightAttack), 20);
  // These draw on the special columns, which stats.csv lacks, so their power is 0 even at full
  // progress.
  for (tKovoActionType special : {kKAT_HeavyAttack, kKAT_RushAttack, kKAT_GrabHeavyAttack}) {
    EXPECT_EQ(stats->actionTypeToRPGType(special), kRPG_Special);
    EXPECT_FLOAT_EQ(stats->getPower(1, special), 0);
  }
  EXPECT_EQ(stats->actionTypeToRPGType(kKAT_Walk), kRPG_Power);
  EXPECT_FLOAT_EQ(stats->getKillPoints(0), 30);
  EXPECT_FLOAT_EQ(stats->getKillPoints(1), 30);
}

TEST_F(KovoRPGStatsTest, AnUnknownRowKeepsTheDefaults) {
  auto stats = eng::makeRef<KovoRPGStats>();
  // init succeeds for an unknown row as well, so a return of true does not mean that stats were
  // found.
  ASSERT_TRUE(stats->init("nobody", CharacterSetups::create("stats.csv")));
  EXPECT_FLOAT_EQ(stats->getHealth(1), 0);
  EXPECT_FLOAT_EQ(stats->getXPLevelBase(), 1);
  EXPECT_FLOAT_EQ(stats->getXPLevelBump(), 1);
}

using KovoActorDescDeathTest = KovoActorDescTest;

TEST_F(KovoActorDescDeathTest, BrokenContentInvariantsStopTheProgram) {
  EXPECT_DEATH(eng::makeRef<KovoActorDesc>()->initWithFile("fixture-missing-frame.plist"),
               "names the frame 'no_such_frame.png', which no loaded sprite sheet has");
  EXPECT_DEATH(KovoActionDesc::initSpriteSheet("no-such-sheet"), "Unable to read the sprite sheet 'no-such-sheet.plist'");
  EXPECT_DEATH(KovoActionDesc::initSpriteSheet("fixture-nonames"), "fixture-nonames.plist has no \"metadata\"");
  // A follow-up attack that names a missing action stops the program, unlike a next action, which
  // just stays null. Links are resolved in initPostLoad, because during loading the target may not
  // have been read yet, so the block has to call both steps.
  EXPECT_DEATH(
      {
        auto desc = eng::makeRef<KovoActorDesc>();
        auto action = eng::makeRef<KovoActionDesc>();
        action->initWithDictionary(makeDictionary({{"Duration", "1"}, {"NextHeavyAttack", "Ghost"}}), "Jab", desc);
        action->initPostLoad();
      },
      "action 'Jab' links to the missing action 'Ghost'");
}

}  // namespace
