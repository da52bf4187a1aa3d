#pragma once

#include "data/KovoEventDesc.h"

// The hit-stop: freezes the actor's active action for `delay` seconds.
class KovoEventDesc_Delay : public KovoEventDesc {
public:
  KovoEventDesc_Delay() : KovoEventDesc(kKET_Delay) {}

  // "Delay" is required: an event without it stops the program.
  bool initWithDictionary(KovoDictionary* dictionary, const std::string& name, const std::string& fileName) override;
  void activate(KovoActionDesc* action, KovoActor* actor) override;

  virtual float getDelay() const { return delay_; }
  virtual void setDelay(float delay) { delay_ = delay; }

protected:
  explicit KovoEventDesc_Delay(tKovoEventType type) : KovoEventDesc(type) {}

private:
  float delay_ = 0;
};
