#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Signal.h"
#include "engine/layout/Timeline.h"
#include "engine/layout/TimelinePlayerDelegate.h"

namespace eng {

// Plays the named timelines of one document. A running timeline advances on
// the scheduler and stands still while its root node's schedule is paused
// (as it is outside a running scene). Starting a timeline first puts every
// property that another timeline animates, but this one does not, back to
// its base value: the value the document gave it.
class TimelinePlayer : public Ref {
public:
  static TimelinePlayer* create();
  ~TimelinePlayer() override;

  // The document's root; null detaches the player and stops it.
  Node* getRootNode() const { return rootNode_.get(); }
  void setRootNode(Node* root);

  // --- building (the reader) ---
  // False when the name is taken.
  bool addTimeline(Timeline timeline);
  Timeline* findTimeline(const std::string& name);
  const std::vector<Timeline>& getTimelines() const { return timelines_; }
  bool isAnimated(const Node* node, AnimatedProperty property) const;
  // A later call for the same node and property replaces the value.
  void setBaseValue(Node* node, AnimatedProperty property, TimelineValue value);
  // Notes that the timeline animates the node's property; unless a base
  // value was set, the first note records the node's value as the base.
  void noteAnimatedProperty(Node* node, AnimatedProperty property, const std::string& timelineName);
  const TimelineValue* getBaseValue(const Node* node, AnimatedProperty property) const;

  // --- playing ---
  // Replaces the running timeline and shows its start. False (and nothing
  // changes) when there is no timeline of that name.
  bool runTimeline(const std::string& name);
  // Leaves the animated properties as they are.
  void stopTimeline();
  // Empty when none runs.
  const std::string& getRunningTimelineName() const;
  bool isRunning() const { return runningIndex_ >= 0; }
  float getElapsedTime() const { return elapsed_; }
  // Advances the running timeline by dt seconds, completing and chaining
  // as often as the time covers. The scheduler calls it every frame.
  void update(float dt);

  TimelinePlayerDelegate* getDelegate() const { return delegate_; }
  void setDelegate(TimelinePlayerDelegate* delegate) { delegate_ = delegate; }

  // Called after the delegate each time a timeline completes, until
  // cleared; a null method clears it. It ends by itself if the target dies.
  template <typename T>
  void setCompletedCallback(T* target, void (T::*method)()) {
    completedCallback_.disconnectAll();
    if (target && method) completedCallback_.connect(target, method);
  }
  void clearCompletedCallback() { completedCallback_.disconnectAll(); }
  bool hasCompletedCallback() const { return completedCallback_.getConnectionCount() > 0; }

private:
  struct BaseValue {
    Node* node;  // kept alive by the tracks that animate it
    AnimatedProperty property;
    TimelineValue value;
    std::vector<int> timelines;  // indexes of the timelines animating it
  };
  using BaseKey = std::pair<const Node*, AnimatedProperty>;

  TimelinePlayer() = default;
  void tick(float dt);
  void start(int index, float elapsed);
  void completeRunning();
  void restoreBaseValuesNotAnimatedBy(int timelineIndex) const;
  BaseValue& baseValueFor(Node* node, AnimatedProperty property, bool& created);
  bool isRootPaused() const;
  int indexOf(const std::string& name) const;

  RefPtr<Node> rootNode_;
  std::vector<Timeline> timelines_;
  std::vector<BaseValue> baseValues_;
  std::map<BaseKey, size_t> baseIndexes_;
  int runningIndex_ = -1;
  float elapsed_ = 0;
  TimelinePlayerDelegate* delegate_ = nullptr;
  Signal<> completedCallback_;
};

}  // namespace eng
