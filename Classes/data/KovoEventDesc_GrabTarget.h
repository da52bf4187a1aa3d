#pragma once

#include "data/KovoEventDesc.h"

// Belongs to the actor that can be grabbed: an opposing actor walking into
// its box, facing it, grabs it.
class KovoEventDesc_GrabTarget : public KovoEventDesc {
public:
  KovoEventDesc_GrabTarget() : KovoEventDesc(kKET_GrabTarget) {}

  // "Bounds" is required.
  bool initWithDictionary(KovoDictionary* dictionary, const std::string& name, const std::string& fileName) override;
  void activate(KovoActionDesc* action, KovoActor* actor) override;

  // In points, relative to the actor's anchor point (stored in pixels).
  virtual eng::Rect getBounds() const { return pixelsToPoints(bounds_); }
  virtual void setBounds(const eng::Rect& bounds) { bounds_ = bounds; }

private:
  eng::Rect bounds_;
};
