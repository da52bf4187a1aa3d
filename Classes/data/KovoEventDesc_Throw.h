#pragma once

#include "data/KovoEventDesc.h"

// Throws the actor the thrower holds (the one its action is linked with).
class KovoEventDesc_Throw : public KovoEventDesc {
public:
  KovoEventDesc_Throw() : KovoEventDesc(kKET_Throw) {}

  // "ThrowBack" (behind the thrower) and "Damage" are optional.
  bool initWithDictionary(KovoDictionary* dictionary, const std::string& name, const std::string& fileName) override;
  void activate(KovoActionDesc* action, KovoActor* actor) override;

  virtual bool getThrowBack() const { return throwBack_; }
  virtual void setThrowBack(bool throwBack) { throwBack_ = throwBack; }
  virtual float getDamage() const { return damage_; }
  virtual void setDamage(float damage) { damage_ = damage; }

private:
  bool throwBack_ = false;
  float damage_ = 0;
};
