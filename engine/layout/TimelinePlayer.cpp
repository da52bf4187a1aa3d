/*
 * Plays one timeline at a time and carries overshoot from one into the next. The reader first adds
 * timelines, then notes which properties they animate, since notes refer to timelines by index.
 * Starting a timeline restores the base values it does not animate itself, shows its first state
 * and schedules tick, which feeds update until the chain ends or stopTimeline is called.
 */
#include "engine/layout/TimelinePlayer.h"

#include <algorithm>

#include "engine/scene/Director.h"

namespace eng {

namespace {

// Bounds the work of one update when short timelines chain into each other.
constexpr int kMaxCompletionsPerUpdate = 64;

Scheduler& scheduler() { return *Director::getInstance()->getScheduler(); }

// getRunningTimelineName returns a reference, so the empty name must outlive the call.
const std::string& noName() {
  static const std::string empty;
  return empty;
}

}  // namespace

TimelinePlayer* TimelinePlayer::create() {
  auto* player = new TimelinePlayer();
  player->autorelease();
  return player;
}

// The scheduler must not be left with a callback into a destroyed player.
TimelinePlayer::~TimelinePlayer() { scheduler().unschedule(this, &TimelinePlayer::tick); }

void TimelinePlayer::setRootNode(Node* root) {
  if (!root) stopTimeline();
  rootNode_ = root;
}

// Timelines are only appended, which keeps the indexes stored in the base values valid. Growth can
// move them, though, so a pointer from findTimeline does not survive a later call.
bool TimelinePlayer::addTimeline(Timeline timeline) {
  if (indexOf(timeline.getName()) >= 0) return false;
  timelines_.push_back(std::move(timeline));
  return true;
}

Timeline* TimelinePlayer::findTimeline(const std::string& name) {
  const int index = indexOf(name);
  return index < 0 ? nullptr : &timelines_[index];
}

bool TimelinePlayer::isAnimated(const Node* node, AnimatedProperty property) const {
  for (const Timeline& timeline : timelines_)
    if (timeline.animates(node, property)) return true;
  return false;
}

TimelinePlayer::BaseValue& TimelinePlayer::baseValueFor(Node* node, AnimatedProperty property, bool& created) {
  // The map stores a position in baseValues_, here the slot the push below fills. The returned
  // reference holds only until another base value is added.
  auto [it, inserted] = baseIndexes_.try_emplace(BaseKey{node, property}, baseValues_.size());
  created = inserted;
  if (inserted) baseValues_.push_back(BaseValue{node, property, TimelineValue{}, {}});
  return baseValues_[it->second];
}

void TimelinePlayer::setBaseValue(Node* node, AnimatedProperty property, TimelineValue value) {
  bool created = false;
  baseValueFor(node, property, created).value = std::move(value);
}

void TimelinePlayer::noteAnimatedProperty(Node* node, AnimatedProperty property, const std::string& timelineName) {
  const int index = indexOf(timelineName);
  // An unknown name records nothing, so the timeline has to be added before its properties are
  // noted.
  if (index < 0) return;
  bool created = false;
  BaseValue& base = baseValueFor(node, property, created);
  // Reading only on creation keeps a value given earlier through setBaseValue, and must happen
  // before a timeline changes the node.
  if (created) base.value = animated_property::read(*node, property);
  // Several tracks on the same property leave a single entry.
  if (std::find(base.timelines.begin(), base.timelines.end(), index) == base.timelines.end())
    base.timelines.push_back(index);
}

const TimelineValue* TimelinePlayer::getBaseValue(const Node* node, AnimatedProperty property) const {
  auto it = baseIndexes_.find(BaseKey{node, property});
  return it == baseIndexes_.end() ? nullptr : &baseValues_[it->second].value;
}

// Naming the timeline already running restarts it from zero.
bool TimelinePlayer::runTimeline(const std::string& name) {
  const int index = indexOf(name);
  if (index < 0) return false;
  start(index, 0);
  return true;
}

// Stopping this way tells neither the delegate nor the callback.
void TimelinePlayer::stopTimeline() {
  runningIndex_ = -1;
  elapsed_ = 0;
  scheduler().unschedule(this, &TimelinePlayer::tick);
}

const std::string& TimelinePlayer::getRunningTimelineName() const {
  return runningIndex_ < 0 ? noName() : timelines_[runningIndex_].getName();
}

void TimelinePlayer::update(float dt) {
  if (runningIndex_ < 0) return;
  // Completion callbacks may release the last owner; the loop below still runs.
  RefPtr<TimelinePlayer> keepAlive(this);
  elapsed_ += dt;
  // With a one-second timeline that follows itself, 0.9 elapsed plus a dt of 0.3 gives 1.2: it
  // completes once and continues at 0.2.
  for (int completions = 0; runningIndex_ >= 0 && elapsed_ >= timelines_[runningIndex_].getDuration();) {
    // Read beforehand, because completeRunning may switch to another timeline or stop.
    const bool hadLength = timelines_[runningIndex_].getDuration() > 0;
    completeRunning();
    // A timeline without length completes once per update, even in a loop.
    if (!hadLength || ++completions == kMaxCompletionsPerUpdate) break;
  }
  // If the completion limit ended the loop, the time left over stays in elapsed_ and is worked off
  // by the next update.
  if (runningIndex_ >= 0) timelines_[runningIndex_].applyAt(elapsed_);
}

void TimelinePlayer::tick(float dt) {
  // Only scheduled time respects the pause; a direct call to update advances regardless.
  if (!isRootPaused()) update(dt);
}

bool TimelinePlayer::isRootPaused() const { return rootNode_ && rootNode_->isSchedulerPaused(); }

void TimelinePlayer::start(int index, float elapsed) {
  const Timeline& timeline = timelines_[index];
  restoreBaseValuesNotAnimatedBy(index);
  runningIndex_ = index;
  elapsed_ = elapsed;
  timeline.applyAt(elapsed);
  // A chained or replaced timeline finds the player already scheduled and must not add a second
  // tick.
  if (!scheduler().isScheduled(this, &TimelinePlayer::tick))
    scheduler().schedule(this, &TimelinePlayer::tick, 0, false);
}

void TimelinePlayer::completeRunning() {
  const Timeline& done = timelines_[runningIndex_];
  // The end state is shown even if the frame jumped past it, so the last keyframes are not
  // skipped.
  done.applyAt(done.getDuration());
  // A follower whose name is not found ends playback just like an empty name.
  const int next = done.getNext().empty() ? -1 : indexOf(done.getNext());
  if (next >= 0)
    start(next, done.getDuration() > 0 ? elapsed_ - done.getDuration() : 0);
  else
    stopTimeline();
  // Listeners are told after the follower has started or playback has stopped, so a runTimeline or
  // stopTimeline call made from one has the last word.
  if (delegate_) delegate_->completedAnimationSequenceNamed(done.getName());
  completedCallback_.emit();
}

// If one timeline fades a node and another only moves it, starting the second puts the opacity
// back to its base.
void TimelinePlayer::restoreBaseValuesNotAnimatedBy(int timelineIndex) const {
  for (const BaseValue& base : baseValues_) {
    const bool animated =
        std::find(base.timelines.begin(), base.timelines.end(), timelineIndex) != base.timelines.end();
    // A base no timeline animates (set by a loader) has nothing to undo.
    if (!animated && !base.timelines.empty()) animated_property::apply(*base.node, base.property, base.value);
  }
}

int TimelinePlayer::indexOf(const std::string& name) const {
  for (size_t i = 0; i < timelines_.size(); ++i)
    if (timelines_[i].getName() == name) return static_cast<int>(i);
  return -1;
}

}  // namespace eng
