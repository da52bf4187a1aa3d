/*
 * Loads a character descriptor and keeps its progress in experience and stat points. A base file,
 * when named, is loaded into this same object first, and the file's own keys then go over its
 * values. The order of steps matters: the type name selects stats and saved progress, stats feed
 * the experience table, physics and sprite sheets must precede actions, and start actions need the
 * loaded actions. Health, speed and power come from the player or enemy stats, scaled by a
 * progress value. The level is not stored; it is worked out from the stat points, while new
 * experience waits in a separate counter until it is merged.
 */
#include "data/KovoActorDesc.h"

#include <algorithm>

#include "data/HandyFunctions.h"
#include "data/KovoActionDesc.h"
#include "data/KovoDescServices.h"
#include "data/KovoDictionary.h"
#include "data/KovoRPGStats.h"
#include "engine/core/Array.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/String.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "engine/platform/Settings.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "scripting/KovoScriptEngine.h"

namespace {

const std::string kPlistSuffix = ".plist";

// Keeps kRPG_MAX and values outside the range from indexing the point arrays.
bool isElement(tRPGElementType element) { return element >= kRPG_Health && element < kRPG_MAX; }

}  // namespace

// Starts with an empty dictionary so that lookups and the first loadActions have one to work on.
KovoActorDesc::KovoActorDesc() : actions_(eng::RefPtr<KovoDictionary>::adopt(new KovoDictionary())) {
  maxRPGPoints_.fill(kDefaultMaxRPGPoints);
}

KovoActorDesc::~KovoActorDesc() = default;

bool KovoActorDesc::initWithFile(const std::string& fileName) {
  const std::string fullPath = eng::FileUtils::getInstance().fullPathForFilename(fileName);
  eng::Dictionary* dictionary = fullPath.empty() ? nullptr : eng::PropertyList::dictionaryFromFile(fullPath);
  if (!dictionary) {
    KOVO_LOG("KovoActorDesc::initWithFile - Unable to read '%s'", fileName.c_str());
    return false;
  }
  return initWithDictionary(KovoDictionary::dictionaryWithDictionary(dictionary), fileName);
}

bool KovoActorDesc::initWithDictionary(KovoDictionary* dictionary, const std::string& fileName) {
  // The name is on the list only while its base loads, so filesLoading_ holds exactly the current
  // chain of files.
  filesLoading_.push_back(fileName);
  // The base runs through this whole function on the same object, so the file name, type, stats
  // and script engine it sets are replaced by the lines below.
  loadBase(dictionary);
  filesLoading_.pop_back();

  scriptEngine_ = eng::RefPtr<KovoScriptEngine>::adopt(new KovoScriptEngine());
  filename_ = fileName;
  const size_t suffix = fileName.rfind(kPlistSuffix);
  // "Hero.plist" gives "Hero". This name selects the stats and forms the settings keys, so it must
  // be set before loadStats and loadRPGPoints.
  type_ = suffix == std::string::npos ? fileName : fileName.substr(0, suffix);
  loadStats();
  loadRPGPoints();
  buildXPTable();

  eng::RefPtr<eng::Array> names;
  // Each file needs its own "Names"; those of a base do not stand in, and without them loading
  // ends here.
  if (!dictionary->getStringArray("Names", &names)) {
    KOVO_LOG("KovoActorDesc::initWithDictionary - Unable to get 'Names' values\n");
    return false;
  }
  names_ = names;
  loadSounds(dictionary);
  // Actions without their own anchor or bounds copy the descriptor's, and their frames must
  // already be in the cache, so physics and sheets come before the actions.
  loadPhysics(dictionary);
  if (!loadSpriteSheets(dictionary)) return false;
  if (KovoDictionary* actions = nullptr; dictionary->getDictionary("Actions", &actions) && !loadActions(actions)) {
    return false;
  }
  loadStartActions(dictionary);
  loadShadow(dictionary);
  loadBotScript(dictionary);
  return true;
}

void KovoActorDesc::loadBase(const KovoDictionary* dictionary) {
  std::string baseName;
  if (!dictionary->getString("BaseDesc", &baseName)) return;
  // Read before the base loads, because the base's sheets and frames are then looked up with this
  // prefix too. It is read only when there is a base.
  dictionary->getString("SpritePrefix", &spritePrefix_);
  const std::string baseFile = baseName + kPlistSuffix;
  // If A names B as its base and B names A, "A.plist" is still on the list when B asks for it, and
  // the recursion ends here.
  if (std::find(filesLoading_.begin(), filesLoading_.end(), baseFile) != filesLoading_.end()) {
    KOVO_LOG("%s: \"BaseDesc\" '%s' leads back to a descriptor being loaded; the base is not loaded again",
             filesLoading_.back().c_str(), baseName.c_str());
    return;
  }
  initWithFile(baseFile);  // a base that does not load leaves this file's own keys to stand alone
}

void KovoActorDesc::loadStats() {
  const KovoDescServices& services = KovoDescServices::getShared();
  playerStats_ = eng::RefPtr<KovoRPGStats>::adopt(new KovoRPGStats());
  playerStats_->init(type_, services.getPlayerSetups());
  enemyStats_ = eng::RefPtr<KovoRPGStats>::adopt(new KovoRPGStats());
  enemyStats_->init(type_, services.getEnemySetups());
}

void KovoActorDesc::buildXPTable() {
  // Level 0 costs the base amount, and each later level adds one and a half times the bump. Every
  // step is truncated before the next: base 100 and bump 5 give 100, 107 and 114. Costs too large
  // for an int stay at its maximum.
  maxXPPoints_[0] = HandyFunctions::truncateToInt(playerStats_->getXPLevelBase());
  const float bump = playerStats_->getXPLevelBump() * 1.5f;
  for (int level = 1; level < kNumXPLevels; ++level) {
    maxXPPoints_[level] = HandyFunctions::truncateToInt(static_cast<float>(maxXPPoints_[level - 1]) + bump);
  }
}

void KovoActorDesc::loadSounds(const KovoDictionary* dictionary) {
  dictionary->getString("DefaultAttackSFX", &defaultAttackSFX_);
  dictionary->getString("DefaultAttackHitSFX", &defaultAttackHitSFX_);
  dictionary->getString("DieSFX", &dieSFX_);
  KovoDescServices& services = KovoDescServices::getShared();
  for (const std::string* sound : {&defaultAttackSFX_, &defaultAttackHitSFX_, &dieSFX_}) {
    // A sound this file does not name may still hold the base's value, and is preloaded here as
    // well.
    if (!sound->empty()) services.preloadSoundEffect(*sound);
  }
}

// Keys the file lacks leave the base's values, or the defaults, in place.
void KovoActorDesc::loadPhysics(const KovoDictionary* dictionary) {
  dictionary->getBool("CanFallOver", &canFallOver_);
  dictionary->getFloat("HealthRegen", &healthRegen_);
  dictionary->getPoint("AnchorPoint", &anchorPoint_);
  dictionary->getFloat("Mass", &mass_);
  dictionary->getFloat("Gravity", &gravity_);
  dictionary->getSize("Bounds", &boundsSize_);
  dictionary->getInt("RandomColourMod", &randomColourMod_);
  dictionary->getBool("UseMonoRandomColour", &useMonoRandomColour_);
}

bool KovoActorDesc::loadSpriteSheets(const KovoDictionary* dictionary) {
  std::string sheet;
  // No sheet of its own is not an error: the frames can come from sheets already in the cache,
  // such as those of the base.
  if (!dictionary->getString("SpriteSheet", &sheet)) return true;
  // Without a prefix both names are the same sheet.
  const bool loaded = KovoActionDesc::initSpriteSheet(sheet) &&
                      (spritePrefix_.empty() || KovoActionDesc::initSpriteSheet(spritePrefix_ + sheet));
  if (!loaded) KOVO_LOG("KovoActionDesc::initWithDictionary - Error loading spritesheet '%s'\n", sheet.c_str());
  return loaded;
}

bool KovoActorDesc::loadActions(const KovoDictionary* actions) {
  for (const auto& [name, value] : *actions) {
    KovoDictionary* entry = KovoDictionary::dictionaryWithDictionary(dynamic_cast<eng::Dictionary*>(value.get()));
    // An action the base already loaded is reused, so the entry changes only what it names and
    // pointers to the action stay valid.
    eng::RefPtr<KovoActionDesc> action = getActionDesc(name);
    if (!action) action = eng::RefPtr<KovoActionDesc>::adopt(new KovoActionDesc());
    if (!action->initWithDictionary(entry, name, this)) return false;
    actions_->setObject(action.get(), name);
  }
  // Links are resolved in a second pass, because an action may link to one that comes later in the
  // dictionary. Actions that came only from the base are visited too.
  for (const auto& [name, action] : *actions_) static_cast<KovoActionDesc*>(action.get())->initPostLoad();
  return true;
}

void KovoActorDesc::loadStartActions(const KovoDictionary* dictionary) {
  for (int type = kKAT_MIN; type < kKAT_MAX; ++type) {
    const std::string typeName = gKovoActionNames[type];
    // Without a key for the type, the action named like the type is tried, so an action called
    // "Idle" starts Idle with no further setup.
    std::string actionName = typeName;
    dictionary->getString(typeName, &actionName);
    ActionList& list = startActions_[type];
    // When no such action exists, the list keeps what a base file put there.
    if (KovoActionDesc* action = getActionDesc(actionName)) list.assign(1, eng::RefPtr<KovoActionDesc>(action));

    eng::RefPtr<eng::Array> choices;
    if (!dictionary->getStringArray(typeName + "_Array", &choices)) continue;
    // An array replaces the single action and gives getStartAction several to pick from. Names
    // without an action are skipped, so the list can end up empty.
    list.clear();
    for (const auto& item : *choices) {
      const auto* choice = dynamic_cast<const eng::String*>(item.get());
      if (KovoActionDesc* action = choice ? getActionDesc(choice->getText()) : nullptr) list.emplace_back(action);
    }
  }
}

void KovoActorDesc::loadShadow(const KovoDictionary* dictionary) {
  std::string shadow;
  if (!dictionary->getString("Shadow", &shadow)) return;
  shadowTex_ = eng::TextureCache::getInstance().addImage(shadow + ".png");
}

void KovoActorDesc::loadBotScript(const KovoDictionary* dictionary) {
  std::string script;
  if (!dictionary->getString("BotEngine", &script)) return;
  // Runs as the last loading step, when the stats, actions and start actions are in place. A
  // script that fails is logged and stops the program.
  const bool ran = scriptEngine_->loadAndExecuteScriptFile(script);
  if (!ran) KOVO_LOG("%s: the bot script '%s' does not run", filename_.c_str(), script.c_str());
  KOVO_ASSERT(ran);
}

KovoActionDesc* KovoActorDesc::getActionDesc(const std::string& name) const {
  return actions_->get<KovoActionDesc>(name);
}

const std::vector<eng::RefPtr<KovoActionDesc>>& KovoActorDesc::getStartActions(tKovoActionType type) const {
  KOVO_ASSERT(type >= kKAT_MIN && type < kKAT_MAX);
  return startActions_[type];
}

// Picks at random among the type's start actions, or returns null when there are none.
KovoActionDesc* KovoActorDesc::getStartAction(tKovoActionType type) const {
  const ActionList& list = getStartActions(type);
  if (list.empty()) return nullptr;
  return list[static_cast<size_t>(eng::random::next()) % list.size()].get();
}

eng::SpriteFrame* KovoActorDesc::getDefaultSpriteFrame() const {
  // With several Idle start actions the pick is random, so the frame can differ between calls.
  KovoActionDesc* idle = getStartAction(kKAT_Idle);
  if (!idle || idle->getFrames().empty()) return nullptr;
  return idle->getFrames().front().get();
}

std::string KovoActorDesc::getDisplayName() const {
  const auto* first = names_ ? names_->at<eng::String>(0) : nullptr;
  return first ? first->getText() : std::string();
}

KovoRPGStats* KovoActorDesc::getCharacterRPGStats(tCharacterType characterType) const {
  switch (characterType) {
    case kCharacter_Player:
      return playerStats_.get();
    case kCharacter_Enemy:
      return enemyStats_.get();
    default:
      // Any other side has no stats; getHealth, getSpeed and getPower then return 0.
      return nullptr;
  }
}

float KovoActorDesc::getRPGPointsProgress(tCharacterType characterType, tRPGElementType element) const {
  // Enemies share one progress value from the services, whatever the element; the points kept here
  // count only for the player side.
  if (characterType == kCharacter_Enemy) return KovoDescServices::getShared().getEnemyRPGProgress();
  // Maps 1 to 10 points onto 0 to 1: 1 point gives 0, 4 give about 0.33 and 10 give 1.
  return static_cast<float>(getNumRPGPoints(element) - 1) / 9.0f;
}

float KovoActorDesc::getHealth(tCharacterType characterType) const {
  const KovoRPGStats* stats = getCharacterRPGStats(characterType);
  return stats ? stats->getHealth(getRPGPointsProgress(characterType, kRPG_Health)) : 0;
}

float KovoActorDesc::getSpeed(tCharacterType characterType) const {
  const KovoRPGStats* stats = getCharacterRPGStats(characterType);
  return stats ? stats->getSpeed(getRPGPointsProgress(characterType, kRPG_Speed)) : 0;
}

float KovoActorDesc::getPower(tCharacterType characterType, tKovoActionType actionType) const {
  const KovoRPGStats* stats = getCharacterRPGStats(characterType);
  if (!stats) return 0;
  // The kind of attack decides which element's points count, so the element has to be found before
  // the progress.
  const tRPGElementType element = stats->actionTypeToRPGType(actionType);
  return stats->getPower(getRPGPointsProgress(characterType, element), actionType);
}

int KovoActorDesc::getMinRPGPoints(tRPGElementType element) const {
  KOVO_ASSERT(isElement(element));
  return minRPGPoints_[element];
}

int KovoActorDesc::getMaxRPGPoints(tRPGElementType element) const {
  KOVO_ASSERT(isElement(element));
  return maxRPGPoints_[element];
}

int KovoActorDesc::getNumRPGPoints(tRPGElementType element) const {
  KOVO_ASSERT(isElement(element));
  return numRPGPoints_[element];
}

bool KovoActorDesc::increaseRPGPoints(tRPGElementType element) {
  if (getNumRPGPoints(element) >= getMaxRPGPoints(element)) return false;
  // The cost must be taken before the point is added, because getXPLevel counts the points and
  // would then name the next level. Only the element's maximum can refuse the step.
  numXPPoints_ -= getMaxXPPoints(getXPLevel());  // the cost of the level being left
  numRPGPoints_[element] += 1;
  // Saved before the services are told, so the new point is already stored when they react.
  saveRPGPoints();
  KovoDescServices::getShared().onCharacterLevelledUp(this, element);
  return true;
}

int KovoActorDesc::getXPLevel() const {
  int level = 0;
  // The level is the number of points gained over the minimums in all elements together: 3 and 2
  // points over minimums of 1 make level 3.
  for (int e = 0; e < kRPG_MAX; ++e) level += numRPGPoints_[e] - minRPGPoints_[e];
  return level;
}

int KovoActorDesc::getMaxXPLevel() const {
  int level = 0;
  for (int e = 0; e < kRPG_MAX; ++e) level += maxRPGPoints_[e] - minRPGPoints_[e];
  return level;
}

bool KovoActorDesc::hasMaxXPLevel() const { return getXPLevel() == getMaxXPLevel(); }

int KovoActorDesc::getMaxXPPoints(int level) const {
  // A level outside the table costs 0, which getNumXPLevelsSinceUpgrade takes as a reason to stop.
  if (level < 0 || level >= kNumXPLevels) return 0;
  return maxXPPoints_[level];
}

// Counts the levels that the unspent experience would pay for, without spending it. With costs of
// 100, 130 and 160 and a pool of 250, the first two levels leave 20, so the answer is 2. A pool
// equal to the cost does not pay for the level.
int KovoActorDesc::getNumXPLevelsSinceUpgrade() const {
  // 64 bits: the two counters together may pass the int range.
  long long pool = static_cast<long long>(numXPPoints_) + numXPPointsSinceUpgrade_;
  const int firstLevel = getXPLevel();
  const int lastLevel = getMaxXPLevel();
  int level = firstLevel;
  // At the last level the pool could only shrink without the level rising;
  // a level that costs nothing (broken tuning) would never use it up.
  while (level < lastLevel && getMaxXPPoints(level) > 0 && getMaxXPPoints(level) < pool) {
    pool -= getMaxXPPoints(level);
    ++level;
  }
  return level - firstLevel;
}

void KovoActorDesc::increaseXPPoints(int points) {
  // Once the pool already reaches the last level, further experience is dropped.
  if (getXPLevel() + getNumXPLevelsSinceUpgrade() == getMaxXPLevel()) return;
  numXPPointsSinceUpgrade_ += points;
}

void KovoActorDesc::updateRunningXPPointsTotal() {
  // Moves the new points into the running total. The sum of both counters stays the same, and so
  // does the result of getNumXPLevelsSinceUpgrade.
  numXPPoints_ += numXPPointsSinceUpgrade_;
  numXPPointsSinceUpgrade_ = 0;
  saveRPGPoints();
}

// Keys start with the type, as in "Hero_XPPoints", so saved progress follows the descriptor's file
// name; renaming the file starts it afresh.
std::string KovoActorDesc::settingsKey(const char* suffix) const { return type_ + suffix; }

void KovoActorDesc::saveRPGPoints() {
  eng::Settings& settings = eng::Settings::getInstance();
  for (int e = 0; e < kRPG_MAX; ++e) {
    settings.setIntegerForKey(settingsKey(("_RPG_" + std::to_string(e)).c_str()), numRPGPoints_[e]);
  }
  settings.setIntegerForKey(settingsKey("_XPPoints"), numXPPoints_);
  settings.setIntegerForKey(settingsKey("_XPPointsSinceUpgrade"), numXPPointsSinceUpgrade_);
  // One flush after all the values, so the points and both experience counters go out together.
  settings.flush();
}

void KovoActorDesc::loadRPGPoints() {
  const eng::Settings& settings = eng::Settings::getInstance();
  for (int e = 0; e < kRPG_MAX; ++e) {
    // A key that was never stored reads 0, and taking the larger value below then keeps the points
    // already held.
    const int stored = settings.getIntegerForKey(settingsKey(("_RPG_" + std::to_string(e)).c_str()), 0);
    // A damaged store must not push the level past the experience table.
    numRPGPoints_[e] = std::clamp(std::max(numRPGPoints_[e], stored), minRPGPoints_[e], maxRPGPoints_[e]);
  }
  numXPPoints_ = settings.getIntegerForKey(settingsKey("_XPPoints"), 0);
  numXPPointsSinceUpgrade_ = settings.getIntegerForKey(settingsKey("_XPPointsSinceUpgrade"), 0);
}

void KovoActorDesc::resetProgression() {
  // Back to the minimums, which is level 0, and stored at once over the earlier progress.
  numRPGPoints_ = minRPGPoints_;
  numXPPoints_ = 0;
  numXPPointsSinceUpgrade_ = 0;
  saveRPGPoints();
}

// Swaps only the dictionary; the start action lists and the links between actions stay as they
// were.
void KovoActorDesc::setActions(KovoDictionary* actions) { actions_ = actions; }
eng::Texture2D* KovoActorDesc::getShadowTex() const { return shadowTex_.get(); }
void KovoActorDesc::setShadowTex(eng::Texture2D* texture) { shadowTex_ = texture; }
KovoScriptEngine* KovoActorDesc::getScriptEngine() const { return scriptEngine_.get(); }
void KovoActorDesc::setScriptEngine(KovoScriptEngine* engine) { scriptEngine_ = engine; }
KovoRPGStats* KovoActorDesc::getPlayerStats() const { return playerStats_.get(); }
void KovoActorDesc::setPlayerStats(KovoRPGStats* stats) { playerStats_ = stats; }
KovoRPGStats* KovoActorDesc::getEnemyStats() const { return enemyStats_.get(); }
void KovoActorDesc::setEnemyStats(KovoRPGStats* stats) { enemyStats_ = stats; }
