#pragma once

#include "data/KovoEventDesc.h"

// An impulse on the actor (mirrored when it faces right).
class KovoEventDesc_Jump : public KovoEventDesc {
public:
  KovoEventDesc_Jump() : KovoEventDesc(kKET_Jump) {}

  // "Force" ("(%f,%f)") is required: an event without it stops the program.
  bool initWithDictionary(KovoDictionary* dictionary, const std::string& name, const std::string& fileName) override;
  void activate(KovoActionDesc* action, KovoActor* actor) override;

  virtual eng::Point getForce() const { return force_; }
  virtual void setForce(const eng::Point& force) { force_ = force; }

private:
  eng::Point force_;
};
