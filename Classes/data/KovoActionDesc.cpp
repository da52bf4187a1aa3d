/*
 * Builds an action from its dictionary entry and answers questions about its follow-ups and hits.
 * Loading runs in two phases: initWithDictionary reads type, events, frames, loop and link names,
 * then initPostLoad turns the names into pointers once the descriptor holds all its actions. The
 * sprite sheets must be in the frame cache before an action loads, because frames are looked up
 * there by name. Two tables drive the rest: one maps the action type to its stack behaviour, the
 * other maps an event type to the class created for it. Some content errors make loading return
 * false, others are logged and stop the program.
 */
#include "data/KovoActionDesc.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "data/KovoActorDesc.h"
#include "data/KovoDictionary.h"
#include "data/KovoEventDesc_Attack.h"
#include "data/KovoEventDesc_Delay.h"
#include "data/KovoEventDesc_GrabTarget.h"
#include "data/KovoEventDesc_Jump.h"
#include "data/KovoEventDesc_Throw.h"
#include "engine/core/Array.h"
#include "engine/core/Assert.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/String.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace {

// How an action of a type competes on the stack; the type decides, whatever
// the file says. Unset optionals leave the loaded value.
struct StackProperties {
  tActionPlaybackMode playback;
  tActionInterruptBehavior interrupt;
  bool restartable;
  int priority;
  bool loopsForever = false;
  // When unset, the action keeps the value it already holds, which is true for a newly made
  // action.
  std::optional<bool> canTakeDamage = std::nullopt;
  bool allPowerful = false;  // true sets it; false leaves it
};

// The digits are the enumerators' own values, which keeps the table rows below short.
constexpr auto P0 = kActionPlayback_Normal;
constexpr auto P1 = kActionPlayback_MovementScaled;
constexpr auto P2 = kActionPlayback_UntilLanded;
constexpr auto I0 = kActionInterrupt_Replace;
constexpr auto I1 = kActionInterrupt_Resume;
constexpr auto I2 = kActionInterrupt_KeepRunning;
constexpr auto I3 = kActionInterrupt_Restart;

// Shared by both falls and both thrown types. Priority 6 is the highest in the table; these
// actions run until landing, keep ticking while covered and take no damage.
const StackProperties kFall{P2, I2, false, 6, false, false, true};
const StackProperties kAttack{P0, I0, false, 2};
// Shared by Grabbed and Grab, the two sides of a hold; unlike the attacks, they keep running under
// another action.
const StackProperties kHeld{P0, I2, false, 2, false, true, true};
const StackProperties kGrabAttack{P0, I0, false, 3};
const StackProperties kThrow{P0, I0, false, 3, false, false};
// ForwardAttack, Default and no type.
const StackProperties kOther{P0, I0, true, 0, false, false};

// The rows are indexed by the type's value, so they must stay in the order of tKovoActionType. The
// extra last row serves kKAT_MAX, so an action whose type was not recognised still gets defined
// behaviour.
const StackProperties& stackPropertiesFor(tKovoActionType type) {
  static const StackProperties kByType[kKAT_MAX + 1] = {
      /* Idle */ {P0, I3, false, 0, true},
      /* Walk */ {P1, I3, false, 1, true},
      /* FallForward */ kFall,
      /* FallBack */ kFall,
      /* Floored */ {P0, I1, false, 3},
      /* FlooredTakeDamage */ {P0, I0, true, 4},
      /* StandUp */ {P0, I0, false, 2, false, false},
      /* Jump */ {P2, I2, false, 2},
      /* JumpAttack */ {P2, I0, false, 3},
      /* LightAttack */ kAttack,
      /* HeavyAttack */ kAttack,
      /* ForwardAttack */ kOther,
      /* BackAttack */ kAttack,
      /* RushAttackIntro */ kAttack,
      /* RushAttack */ {P1, I0, false, 2},
      /* GroundAttack */ kAttack,
      /* TakeDamage */ {P2, I0, true, 4, false, std::nullopt, true},
      /* Stunned */ {P0, I0, true, 4, false, true, true},
      /* Grabbed */ kHeld,
      /* GrabbedImpact */ {P0, I0, true, 3},
      /* Grab */ kHeld,
      /* GrabLightAttack */ kGrabAttack,
      /* GrabHeavyAttack */ kGrabAttack,
      /* GrabThrowBack */ kThrow,
      /* GrabThrowForward */ kThrow,
      /* Thrown */ kFall,
      /* ThrownBack */ kFall,
      /* Default */ kOther,
      /* no type */ kOther,
  };
  return kByType[type];
}

// The event class of each event type; null where a type has none.
using EventFactory = KovoEventDesc* (*)();
// Gives each event class a plain function of the same signature, so that the table can hold them.
// The caller takes ownership of the new object.
template <typename Event>
KovoEventDesc* makeEvent() {
  return new Event();
}
// Indexed by tKovoEventType, so the order must follow that enumeration. A null entry makes
// initEvents log the event and stop the program.
constexpr EventFactory kEventClasses[] = {
    nullptr,                               // kKET_None
    makeEvent<KovoEventDesc_Attack>,       // kKET_Attack
    nullptr,                               // kKET_Sound
    nullptr,                               // kKET_Fall
    makeEvent<KovoEventDesc_Jump>,         // kKET_Jump
    makeEvent<KovoEventDesc_Delay>,        // kKET_Delay
    makeEvent<KovoEventDesc_GrabTarget>,   // kKET_GrabTarget
    makeEvent<KovoEventDesc_Throw>,        // kKET_Throw
};

}  // namespace

KovoActionDesc::KovoActionDesc() = default;
KovoActionDesc::~KovoActionDesc() = default;

tKovoEventType KovoActionDesc::stringToKovoEventType(const std::string& text) {
  static const std::pair<const char*, tKovoEventType> kNames[] = {
      {"Attack", kKET_Attack}, {"Sound", kKET_Sound},           {"Delay", kKET_Delay},
      {"Jump", kKET_Jump},     {"GrabTarget", kKET_GrabTarget}, {"Throw", kKET_Throw},
  };
  const auto* known = std::find_if(std::begin(kNames), std::end(kNames),
                                   [&text](const auto& entry) { return text == entry.first; });
  // Logged before the assert so that the offending text is known when the program stops.
  if (known == std::end(kNames)) KOVO_LOG("Unknown event type '%s'", text.c_str());
  KOVO_ASSERT(known != std::end(kNames));
  return known->second;
}

bool KovoActionDesc::initWithDictionary(KovoDictionary* dictionary, const std::string& name,
                                        KovoActorDesc* actorDesc) {
  name_ = name;
  // A null descriptor keeps the one already set. The name and descriptor are set first because
  // readType and the log messages use them.
  if (actorDesc) actorDesc_ = actorDesc;
  readType(dictionary);

  // A missing "Duration" is an error only while the action has none yet; an entry that overrides a
  // base action may leave it out and keep the base's duration.
  if (!dictionary->getFloat("Duration", &duration_) && duration_ < 0.001f) {
    KOVO_LOG("%s: action '%s' has no \"Duration\"", actorFileName().c_str(), name.c_str());
    return false;
  }
  if (KovoDictionary* events = nullptr; dictionary->getDictionary("Events", &events) && !initEvents(events)) {
    return false;
  }
  if (!initFrames(dictionary)) {
    KOVO_LOG("KovoActionDesc::initWithDictionary - Error loading animation frames\n");
    return false;
  }
  // Without its own key the action takes the descriptor's anchor, even over one from a base file's
  // entry. "Bounds" below works the same way, so the descriptor's physics must be loaded before
  // its actions.
  if (!dictionary->getPoint("AnchorPoint", &anchorPoint_) && actorDesc_) anchorPoint_ = actorDesc_->getAnchorPoint();
  readLoop(dictionary);
  dictionary->getFloat("ShadowScale", &shadowScale_);
  dictionary->getString("NextAction", &nextActionName_);
  dictionary->getString("SFX", &sfxName_);
  if (!dictionary->getSize("Bounds", &boundsSize_) && actorDesc_) boundsSize_ = actorDesc_->getBoundsSize();
  // The key is "Next" plus the type name, such as "NextLightAttack". Only the target's name is
  // kept here, because that action may not be loaded yet.
  for (int type = kKAT_MIN; type < kKAT_MAX; ++type) {
    dictionary->getString(std::string("Next") + gKovoActionNames[type], &comboNames_[type]);
  }
  dictionary->getBool("IsUnstoppable", &isUnstoppable_);
  // Runs after readType, whose result selects the row, and after readLoop, whose loop count an
  // endlessly looping type overrides.
  applyStackProperties();
  return true;
}

// An explicit "Type" wins, then a type already held from a base file, and last the action's own
// name. An action named "Walk" needs no "Type", while a name that matches no type leaves kKAT_MAX.
void KovoActionDesc::readType(const KovoDictionary* dictionary) {
  std::string typeName;
  if (dictionary->getString("Type", &typeName)) {
    type_ = stringToKovoActionType(typeName.c_str());
  } else if (type_ == kKAT_MAX) {
    type_ = stringToKovoActionType(name_.c_str());
  }
}

bool KovoActionDesc::initEvents(const KovoDictionary* events) {
  // An entry with "Events" replaces the whole list a base file gave, not single events.
  events_.clear();
  events_.reserve(events->count());
  const std::string fileName = actorFileName();
  for (const auto& [key, value] : *events) {
    KovoDictionary* entry = KovoDictionary::dictionaryWithDictionary(dynamic_cast<eng::Dictionary*>(value.get()));
    std::string typeName;
    // An event without a "Type" is skipped without a message.
    if (!entry->getString("Type", &typeName)) continue;
    EventFactory factory = kEventClasses[stringToKovoEventType(typeName)];
    if (!factory) KOVO_LOG("%s: event '%s.%s' of type '%s' has no event class", fileName.c_str(), name_.c_str(),
                           key.c_str(), typeName.c_str());
    KOVO_ASSERT(factory != nullptr);
    auto event = eng::RefPtr<KovoEventDesc>::adopt(factory());
    // The event is named after its action and key: key "Hit" in action "Punch" gives "Punch.Hit".
    if (!event->initWithDictionary(entry, name_ + "." + key, fileName)) return false;
    events_.push_back(std::move(event));
  }
  return true;
}

bool KovoActionDesc::initFrames(const KovoDictionary* dictionary) {
  const auto* names = dictionary->get<eng::Array>("Frames");
  // A missing "Frames" key is fine and keeps the frames already held; a value that is not an array
  // fails the load.
  if (!names) return dictionary->objectForKey("Frames") == nullptr;
  const std::string prefix = actorDesc_ ? actorDesc_->getSpritePrefix() : std::string();
  auto& cache = eng::SpriteFrameCache::getInstance();
  frames_.clear();
  frames_.reserve(names->count());
  for (const auto& item : *names) {
    const auto* frameName = dynamic_cast<const eng::String*>(item.get());
    if (!frameName) return false;
    // The prefixed name is tried first, then the plain one. With prefix "Red_", "walk_1" is sought
    // as "Red_walk_1" and then as "walk_1", so a variant needs sprites only for the frames that
    // differ.
    eng::SpriteFrame* frame = cache.spriteFrameByName(prefix + frameName->getText());
    if (!frame) frame = cache.spriteFrameByName(frameName->getText());
    if (!frame) KOVO_LOG("%s: action '%s' names the frame '%s', which no loaded sprite sheet has",
                         actorFileName().c_str(), name_.c_str(), frameName->c_str());
    KOVO_ASSERT(frame != nullptr);
    frames_.emplace_back(frame);
  }
  return true;
}

void KovoActionDesc::readLoop(const KovoDictionary* dictionary) {
  dictionary->getInt("LoopCount", &loopCount_);
  dictionary->getInt("LoopStart", &loopStart_);
  const int lastFrame = static_cast<int>(frames_.size()) - 1;
  // With 6 frames the last index is 5, so a missing "LoopEnd" or one of 9 both give 5. Without
  // frames it is -1. Frames must therefore be loaded first.
  if (!dictionary->getInt("LoopEnd", &loopEnd_) || loopEnd_ > lastFrame) loopEnd_ = lastFrame;
}

void KovoActionDesc::applyStackProperties() {
  const StackProperties& properties = stackPropertiesFor(type_);
  playbackMode_ = properties.playback;
  interruptBehaviour_ = properties.interrupt;
  isRestartable_ = properties.restartable;
  priority_ = properties.priority;
  if (properties.loopsForever) loopCount_ = -1;
  if (properties.canTakeDamage) canTakeDamage_ = *properties.canTakeDamage;
  if (properties.allPowerful) isAllPowerful_ = true;
}

void KovoActionDesc::initPostLoad() {
  for (int type = kKAT_MIN; type < kKAT_MAX; ++type) {
    if (comboNames_[type].empty()) continue;
    KovoActionDesc* link = actorDesc_ ? actorDesc_->getActionDesc(comboNames_[type]) : nullptr;
    // Logged with the file, action and link names before the assert stops the program.
    if (!link) KOVO_LOG("%s: action '%s' links to the missing action '%s'", actorFileName().c_str(), name_.c_str(),
                        comboNames_[type].c_str());
    KOVO_ASSERT(link != nullptr);
    comboActions_[type].push_back(link);
  }
  // Unlike a combo link, an unknown next action is not an error; it leaves nextAction_ null.
  if (!nextActionName_.empty()) nextAction_ = actorDesc_ ? actorDesc_->getActionDesc(nextActionName_) : nullptr;
}

bool KovoActionDesc::initSpriteSheet(const std::string& sheetName) {
  const std::string plist = sheetName + ".plist";
  const std::string fullPath = eng::FileUtils::getInstance().fullPathForFilename(plist);
  eng::Dictionary* sheet = fullPath.empty() ? nullptr : eng::PropertyList::dictionaryFromFile(fullPath);
  if (!sheet) KOVO_LOG("Unable to read the sprite sheet '%s'", plist.c_str());
  KOVO_ASSERT(sheet != nullptr);
  const auto* metadata = sheet->get<eng::Dictionary>("metadata");
  if (!metadata) KOVO_LOG("%s has no \"metadata\"", plist.c_str());
  KOVO_ASSERT(metadata != nullptr);

  // The metadata's texture name is taken relative to the sheet's folder: "Sprites/Hero" gives
  // "Sprites/", and a name without a slash gives an empty folder.
  const size_t slash = sheetName.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : sheetName.substr(0, slash + 1);
  eng::Texture2D* texture = eng::TextureCache::getInstance().addImage(folder + metadata->valueForKey("textureFileName"));
  if (!texture) return false;
  texture->setAliasTexParameters();
  return eng::SpriteFrameCache::getInstance().addSpriteFramesWithDictionary(*sheet, texture, fullPath);
}

KovoActionDesc* KovoActionDesc::getNextInCombo(tKovoActionType type) const {
  const ComboList& links = getComboActions(type);
  if (links.empty()) return nullptr;
  // The unsigned remainder is below the list's size, so with three links the index is 0, 1 or 2.
  // The empty list was handled above, which also avoids a division by zero.
  return links[static_cast<size_t>(eng::random::next()) % links.size()];
}

const KovoActionDesc::ComboList& KovoActionDesc::getComboActions(tKovoActionType type) const {
  // kKAT_MAX means "no type" and would index one past the end of the array.
  KOVO_ASSERT(type >= kKAT_MIN && type < kKAT_MAX);
  return comboActions_[type];
}

std::string KovoActionDesc::actorFileName() const { return actorDesc_ ? actorDesc_->getFilename() : std::string(); }

bool KovoActionDesc::willAttackHitActor(KovoActor* attacker, KovoActor* target) const {
  for (const auto& event : events_) {
    // The type is checked before the static cast, which does no check of its own. The const_cast
    // below is needed because checkHitActor takes a non-const action.
    auto* attack = event->getType() == kKET_Attack ? static_cast<KovoEventDesc_Attack*>(event.get()) : nullptr;
    if (attack && attack->checkHitActor(const_cast<KovoActionDesc*>(this), attacker, target)) return true;
  }
  return false;
}
