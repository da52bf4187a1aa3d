#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/CharacterTypes.h"
#include "data/KovoActionTypes.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"

namespace eng {
class Array;
class SpriteFrame;
class Texture2D;
}  // namespace eng
class KovoActionDesc;
class KovoDictionary;
class KovoRPGStats;
class KovoScriptEngine;

// One kind of character: its actions, physical constants, sounds, names,
// shadow, stat ranges on both sides, bot script and its persistent
// progression (stat points and experience, saved under its `type`). A file
// may inherit another ("BaseDesc"): the base loads into the same descriptor
// first and this file's keys override it.
class KovoActorDesc : public eng::Ref {
public:
  static constexpr int kNumXPLevels = 44;
  static constexpr int kDefaultMaxRPGPoints = 10;

  KovoActorDesc();
  ~KovoActorDesc() override;

  // False when the property list cannot be read or does not load.
  bool initWithFile(const std::string& fileName);
  bool initWithDictionary(KovoDictionary* dictionary, const std::string& fileName);

  KovoActionDesc* getActionDesc(const std::string& name) const;
  // A random member of the start actions of `type` (below kKAT_MAX); null
  // when there are none.
  KovoActionDesc* getStartAction(tKovoActionType type) const;
  const std::vector<eng::RefPtr<KovoActionDesc>>& getStartActions(tKovoActionType type) const;
  // The first frame of an idle start action.
  eng::SpriteFrame* getDefaultSpriteFrame() const;
  // The first of "Names"; empty without names.
  std::string getDisplayName() const;

  // Player stats for kCharacter_Player, enemy stats for kCharacter_Enemy,
  // null otherwise.
  KovoRPGStats* getCharacterRPGStats(tCharacterType characterType) const;
  // The enemies' progress for kCharacter_Enemy; (points - 1) / 9 otherwise.
  float getRPGPointsProgress(tCharacterType characterType, tRPGElementType element) const;
  float getHealth(tCharacterType characterType) const;
  float getSpeed(tCharacterType characterType) const;
  float getPower(tCharacterType characterType, tKovoActionType actionType) const;

  int getMinRPGPoints(tRPGElementType element) const;
  int getMaxRPGPoints(tRPGElementType element) const;
  int getNumRPGPoints(tRPGElementType element) const;
  // Buys a point with the experience of the current level; false at the top.
  bool increaseRPGPoints(tRPGElementType element);

  // Points bought above the minimum, over all elements.
  int getXPLevel() const;
  int getMaxXPLevel() const;
  bool hasMaxXPLevel() const;
  // The experience that passes `level`; 0 outside 0..kNumXPLevels-1.
  int getMaxXPPoints(int level) const;
  // How many levels the banked and the new experience pass together.
  int getNumXPLevelsSinceUpgrade() const;
  // Collects experience unless the levels it already passes reach the top.
  void increaseXPPoints(int points);
  // Banks the experience since the last upgrade and saves.
  void updateRunningXPPointsTotal();

  // Writes "<type>_RPG_<element>", "<type>_XPPoints" and
  // "<type>_XPPointsSinceUpgrade", then flushes.
  void saveRPGPoints();
  // Keeps the larger of the held and the stored points (within the range);
  // takes the stored experience.
  void loadRPGPoints();
  // Points back to their minimum, experience to 0, saved.
  void resetProgression();

  virtual const std::string& getType() const { return type_; }
  virtual void setType(const std::string& type) { type_ = type; }
  virtual const std::string& getFilename() const { return filename_; }
  virtual void setFilename(const std::string& filename) { filename_ = filename; }
  virtual const std::string& getSpritePrefix() const { return spritePrefix_; }
  virtual void setSpritePrefix(const std::string& prefix) { spritePrefix_ = prefix; }
  virtual const std::string& getDefaultAttackSFX() const { return defaultAttackSFX_; }
  virtual void setDefaultAttackSFX(const std::string& sfx) { defaultAttackSFX_ = sfx; }
  virtual const std::string& getDefaultAttackHitSFX() const { return defaultAttackHitSFX_; }
  virtual void setDefaultAttackHitSFX(const std::string& sfx) { defaultAttackHitSFX_ = sfx; }
  virtual const std::string& getDieSFX() const { return dieSFX_; }
  virtual void setDieSFX(const std::string& sfx) { dieSFX_ = sfx; }
  virtual bool getCanFallOver() const { return canFallOver_; }
  virtual void setCanFallOver(bool canFallOver) { canFallOver_ = canFallOver; }
  virtual KovoDictionary* getActions() const { return actions_.get(); }
  virtual void setActions(KovoDictionary* actions);
  virtual int getNumXPPoints() const { return numXPPoints_; }
  virtual void setNumXPPoints(int points) { numXPPoints_ = points; }
  virtual int getNumXPPointsSinceUpgrade() const { return numXPPointsSinceUpgrade_; }
  virtual void setNumXPPointsSinceUpgrade(int points) { numXPPointsSinceUpgrade_ = points; }
  virtual float getHealthRegen() const { return healthRegen_; }
  virtual void setHealthRegen(float regen) { healthRegen_ = regen; }
  virtual float getMass() const { return mass_; }
  virtual void setMass(float mass) { mass_ = mass; }
  virtual float getGravity() const { return gravity_; }
  virtual void setGravity(float gravity) { gravity_ = gravity; }
  // In pixels.
  virtual const eng::Size& getBoundsSize() const { return boundsSize_; }
  virtual void setBoundsSize(const eng::Size& size) { boundsSize_ = size; }
  virtual const eng::Point& getAnchorPoint() const { return anchorPoint_; }
  virtual void setAnchorPoint(const eng::Point& anchorPoint) { anchorPoint_ = anchorPoint; }
  virtual eng::Texture2D* getShadowTex() const;
  virtual void setShadowTex(eng::Texture2D* texture);
  virtual int getRandomColourMod() const { return randomColourMod_; }
  virtual void setRandomColourMod(int mod) { randomColourMod_ = mod; }
  virtual bool getUseMonoRandomColour() const { return useMonoRandomColour_; }
  virtual void setUseMonoRandomColour(bool mono) { useMonoRandomColour_ = mono; }
  virtual KovoScriptEngine* getScriptEngine() const;
  virtual void setScriptEngine(KovoScriptEngine* engine);
  virtual KovoRPGStats* getPlayerStats() const;
  virtual void setPlayerStats(KovoRPGStats* stats);
  virtual KovoRPGStats* getEnemyStats() const;
  virtual void setEnemyStats(KovoRPGStats* stats);

private:
  using ActionList = std::vector<eng::RefPtr<KovoActionDesc>>;

  void loadBase(const KovoDictionary* dictionary);
  void loadStats();
  void buildXPTable();
  void loadSounds(const KovoDictionary* dictionary);
  void loadPhysics(const KovoDictionary* dictionary);
  bool loadSpriteSheets(const KovoDictionary* dictionary);
  bool loadActions(const KovoDictionary* actions);
  void loadStartActions(const KovoDictionary* dictionary);
  void loadShadow(const KovoDictionary* dictionary);
  void loadBotScript(const KovoDictionary* dictionary);
  std::string settingsKey(const char* suffix) const;

  std::string type_;
  std::string filename_;
  std::string spritePrefix_;
  std::string defaultAttackSFX_;
  std::string defaultAttackHitSFX_;
  std::string dieSFX_;
  bool canFallOver_ = true;
  eng::RefPtr<KovoDictionary> actions_;
  std::array<int, kRPG_MAX> minRPGPoints_{};
  std::array<int, kRPG_MAX> maxRPGPoints_{};
  std::array<int, kRPG_MAX> numRPGPoints_{};
  int numXPPoints_ = 0;
  int numXPPointsSinceUpgrade_ = 0;
  std::array<int, kNumXPLevels> maxXPPoints_{};
  float healthRegen_ = 0;
  float mass_ = 1;
  float gravity_ = -9;
  eng::Size boundsSize_;
  std::array<ActionList, kKAT_MAX> startActions_;
  eng::Point anchorPoint_;
  eng::RefPtr<eng::Texture2D> shadowTex_;
  int randomColourMod_ = 0;
  bool useMonoRandomColour_ = true;
  eng::RefPtr<KovoScriptEngine> scriptEngine_;
  eng::RefPtr<eng::Array> names_;
  eng::RefPtr<KovoRPGStats> playerStats_;
  eng::RefPtr<KovoRPGStats> enemyStats_;
  // Files whose loading is under way, so a "BaseDesc" chain that leads back
  // to one of them stops instead of recursing for ever.
  std::vector<std::string> filesLoading_;
};
