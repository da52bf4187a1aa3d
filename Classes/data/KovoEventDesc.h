#pragma once

#include <string>

#include "data/KovoEventTypes.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

class KovoActionDesc;
class KovoActor;
class KovoDictionary;
class CollisionList;

// A timed event of an action: it fires when the action's clock passes
// `time` (a fraction of the action's duration; negative fires on every
// tick). One subclass per kind; the action builds them from its "Events".
class KovoEventDesc : public eng::Ref {
public:
  // Reads "Time" (-1..1). `name` is the action's name + "." + the event's
  // key; `fileName` names the actor descriptor in log lines.
  virtual bool initWithDictionary(KovoDictionary* dictionary, const std::string& name, const std::string& fileName);
  // Performs the event for `actor`, which is performing `action`. Each kind
  // performs itself through the fighting actor, its action stack and the
  // collision lists, so each kind overrides this; a kind without its own
  // performance stops the program here.
  virtual void activate(KovoActionDesc* action, KovoActor* actor);

  virtual const std::string& getName() const { return name_; }
  virtual void setName(const std::string& name) { name_ = name; }
  virtual tKovoEventType getType() const { return type_; }
  virtual void setType(tKovoEventType type) { type_ = type; }
  virtual float getTime() const { return time_; }
  virtual void setTime(float time) { time_ = time; }

protected:
  explicit KovoEventDesc(tKovoEventType type) : type_(type) {}

  // "Bounds" as "(%f,%f) (%f,%f)": x, y, width, height in pixels. False,
  // logged, when the key is missing or does not hold four numbers.
  bool readBounds(const KovoDictionary* dictionary, const std::string& fileName, eng::Rect* bounds) const;
  // Content boxes are pixels; the game works in points.
  static eng::Rect pixelsToPoints(const eng::Rect& pixels);
  // A box relative to the actor's anchor point (points), in world space:
  // it mirrors with the actor's facing.
  static eng::Rect boxInWorld(const eng::Rect& box, const KovoActor* actor);
  // Blows and grabs only reach actors this close in floor depth.
  static bool withinFloorDepth(const KovoActor* a, const KovoActor* b);
  // The list of that collision type; null for type 0 or without lists.
  static CollisionList* collisionList(unsigned collisionType);
  // The list an actor of `collisionType` fights against.
  static unsigned opposingCollisionType(unsigned collisionType);

private:
  std::string name_;
  tKovoEventType type_;
  float time_ = 0;
};
