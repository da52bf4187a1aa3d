#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/KovoActionTypes.h"
#include "data/KovoEventDesc.h"
#include "data/KovoEventTypes.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/render/SpriteFrame.h"

class KovoActor;
class KovoActorDesc;
class KovoDictionary;

// One action of one kind of character: its frames and duration, how it
// loops, how it competes on the actor's action stack (set by its type), its
// timed events, its sound, the action that follows it and its combo links.
// Shared by every actor of the descriptor; running state lives in the stack.
//
// The actor descriptor owns every action, so the links between actions and
// the link back to the descriptor do not retain: actions linking each other
// (Floored -> StandUp -> ...) must not keep each other alive.
class KovoActionDesc : public eng::Ref {
public:
  using EventList = std::vector<eng::RefPtr<KovoEventDesc>>;
  using FrameList = std::vector<eng::RefPtr<eng::SpriteFrame>>;
  using ComboList = std::vector<KovoActionDesc*>;

  KovoActionDesc();
  ~KovoActionDesc() override;

  // Loads the action from its entry of "Actions", or loads over an action a
  // base descriptor already loaded (keys the entry lacks keep their values).
  bool initWithDictionary(KovoDictionary* dictionary, const std::string& name, KovoActorDesc* actorDesc);
  // Resolves the combo links and the next action once every action of the
  // descriptor is loaded. A combo link to a missing action stops the program.
  void initPostLoad();
  // Loads `sheetName`.plist and its texture (aliased) into the frame cache.
  // An unreadable sheet or one without "metadata" stops the program; false
  // when its texture or frames cannot be used.
  static bool initSpriteSheet(const std::string& sheetName);

  // "Attack" 1, "Sound" 2, "Jump" 4, "Delay" 5, "GrabTarget" 6, "Throw" 7;
  // any other text stops the program.
  static tKovoEventType stringToKovoEventType(const std::string& text);

  // A random follow-up for input of `type`; null without links. `type` must
  // be below kKAT_MAX.
  KovoActionDesc* getNextInCombo(tKovoActionType type) const;
  const ComboList& getComboActions(tKovoActionType type) const;
  // Whether any attack event of the action would hit `target` if
  // `attacker` performed it now; false without events.
  bool willAttackHitActor(KovoActor* attacker, KovoActor* target) const;

  virtual const std::string& getName() const { return name_; }
  virtual void setName(const std::string& name) { name_ = name; }
  virtual tKovoActionType getType() const { return type_; }
  virtual void setType(tKovoActionType type) { type_ = type; }
  virtual KovoActorDesc* getActorDesc() const { return actorDesc_; }
  virtual void setActorDesc(KovoActorDesc* actorDesc) { actorDesc_ = actorDesc; }
  virtual const EventList& getEvents() const { return events_; }
  virtual void setEvents(EventList events) { events_ = std::move(events); }
  virtual float getDuration() const { return duration_; }
  virtual void setDuration(float duration) { duration_ = duration; }
  virtual const eng::Point& getAnchorPoint() const { return anchorPoint_; }
  virtual void setAnchorPoint(const eng::Point& anchorPoint) { anchorPoint_ = anchorPoint; }
  virtual int getLoopCount() const { return loopCount_; }
  virtual void setLoopCount(int loopCount) { loopCount_ = loopCount; }
  virtual int getLoopStart() const { return loopStart_; }
  virtual void setLoopStart(int loopStart) { loopStart_ = loopStart; }
  virtual int getLoopEnd() const { return loopEnd_; }
  virtual void setLoopEnd(int loopEnd) { loopEnd_ = loopEnd; }
  virtual int getPriority() const { return priority_; }
  virtual void setPriority(int priority) { priority_ = priority; }
  virtual const FrameList& getFrames() const { return frames_; }
  virtual void setFrames(FrameList frames) { frames_ = std::move(frames); }
  virtual float getShadowScale() const { return shadowScale_; }
  virtual void setShadowScale(float shadowScale) { shadowScale_ = shadowScale; }
  virtual const std::string& getNextActionName() const { return nextActionName_; }
  virtual void setNextActionName(const std::string& name) { nextActionName_ = name; }
  virtual const std::string& getSfxName() const { return sfxName_; }
  virtual void setSfxName(const std::string& sfxName) { sfxName_ = sfxName; }
  virtual KovoActionDesc* getNextAction() const { return nextAction_; }
  virtual void setNextAction(KovoActionDesc* nextAction) { nextAction_ = nextAction; }
  virtual tActionInterruptBehavior getInterruptBehaviour() const { return interruptBehaviour_; }
  virtual void setInterruptBehaviour(tActionInterruptBehavior behaviour) { interruptBehaviour_ = behaviour; }
  virtual tActionPlaybackMode getPlaybackMode() const { return playbackMode_; }
  virtual void setPlaybackMode(tActionPlaybackMode playbackMode) { playbackMode_ = playbackMode; }
  virtual bool getIsRestartable() const { return isRestartable_; }
  virtual void setIsRestartable(bool isRestartable) { isRestartable_ = isRestartable; }
  virtual bool getCanTakeDamage() const { return canTakeDamage_; }
  virtual void setCanTakeDamage(bool canTakeDamage) { canTakeDamage_ = canTakeDamage; }
  virtual bool getIsAllPowerful() const { return isAllPowerful_; }
  virtual void setIsAllPowerful(bool isAllPowerful) { isAllPowerful_ = isAllPowerful; }
  virtual bool getIsUnstoppable() const { return isUnstoppable_; }
  virtual void setIsUnstoppable(bool isUnstoppable) { isUnstoppable_ = isUnstoppable; }
  // In pixels.
  virtual const eng::Size& getBoundsSize() const { return boundsSize_; }
  virtual void setBoundsSize(const eng::Size& boundsSize) { boundsSize_ = boundsSize; }

private:
  void readType(const KovoDictionary* dictionary);
  bool initEvents(const KovoDictionary* events);
  bool initFrames(const KovoDictionary* dictionary);
  void readLoop(const KovoDictionary* dictionary);
  void applyStackProperties();
  std::string actorFileName() const;

  std::string name_;
  tKovoActionType type_ = kKAT_MAX;
  KovoActorDesc* actorDesc_ = nullptr;
  EventList events_;
  float duration_ = 0;
  eng::Point anchorPoint_{0.5f, 0.0f};
  int loopCount_ = 0;
  int loopStart_ = 0;
  int loopEnd_ = 0;
  int priority_ = 0;
  FrameList frames_;
  float shadowScale_ = 1;
  std::string nextActionName_;
  std::string sfxName_;
  KovoActionDesc* nextAction_ = nullptr;
  tActionInterruptBehavior interruptBehaviour_ = kActionInterrupt_Replace;
  tActionPlaybackMode playbackMode_ = kActionPlayback_Normal;
  bool isRestartable_ = false;
  bool canTakeDamage_ = true;
  bool isAllPowerful_ = false;
  bool isUnstoppable_ = false;
  eng::Size boundsSize_;

  std::array<std::string, kKAT_MAX> comboNames_;
  std::array<ComboList, kKAT_MAX> comboActions_;
};
