#pragma once

#include "data/KovoEventDesc_Delay.h"

// A blow: hurts the actors whose collision boxes its box overlaps, then
// holds the attacker for the hit-stop of its delay part.
class KovoEventDesc_Attack : public KovoEventDesc_Delay {
public:
  KovoEventDesc_Attack() : KovoEventDesc_Delay(kKET_Attack) {}

  // "Bounds" is required; "AttackType" ("Normal", "KO", "Stun"), "DamageMod"
  // and "KO" (true makes it a knock-out, whatever "AttackType" says) are not.
  bool initWithDictionary(KovoDictionary* dictionary, const std::string& name, const std::string& fileName) override;
  // Hurts every reachable actor in the box; a hit plays the hit sound and
  // the hit-stop once, a miss tells the attacker.
  void activate(KovoActionDesc* action, KovoActor* attacker) override;
  // Whether the blow would hit `target` now; changes nothing.
  bool checkHitActor(KovoActionDesc* action, KovoActor* attacker, KovoActor* target) const;

  // In points, relative to the actor's anchor point (stored in pixels).
  virtual eng::Rect getBounds() const { return pixelsToPoints(bounds_); }
  virtual void setBounds(const eng::Rect& bounds) { bounds_ = bounds; }
  virtual tKovoAttackType getAttackType() const { return attackType_; }
  virtual void setAttackType(tKovoAttackType attackType) { attackType_ = attackType; }
  virtual float getDamageMod() const { return damageMod_; }
  virtual void setDamageMod(float damageMod) { damageMod_ = damageMod; }
  virtual bool getFriendlyFire() const { return friendlyFire_; }
  virtual void setFriendlyFire(bool friendlyFire) { friendlyFire_ = friendlyFire; }

private:
  // False for a text that names no attack type (the type stays as it was).
  bool readAttackType(const KovoDictionary* dictionary);
  // Tries one candidate; true when the box reached it.
  bool hitCandidate(KovoActionDesc* action, KovoActor* attacker, KovoActor* target, const eng::Rect& box);
  bool hitList(KovoActionDesc* action, KovoActor* attacker, CollisionList* list, const eng::Rect& box);

  eng::Rect bounds_;
  tKovoAttackType attackType_ = kAttackType_Normal;
  float damageMod_ = 1;
  bool friendlyFire_ = true;
};
