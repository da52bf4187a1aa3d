#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/core/SignalListener.h"

namespace eng {

class Action;
class Node;

// Runs actions per target node. Actions are retained while they run;
// targets are not (a node drops its actions when destroyed). Actions and
// their callbacks may add or remove any action, their own included.
class ActionManager final : public SignalListener {
public:
  ActionManager() = default;
  ~ActionManager() override;
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsFromTarget(Node* target);
  void removeAllActions();
  Action* getActionByTag(int tag, const Node* target) const;
  size_t numberOfRunningActionsInTarget(const Node* target) const;
  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  bool isTargetPaused(const Node* target) const;

  void update(float dt);

private:
  struct Element {
    Node* target;  // null once the element is removed
    std::vector<Action*> actions;  // retained; null once removed
    bool paused;
  };

  Element* find(const Node* target) const;
  void removeAt(Element& element, size_t index);
  void removeElement(size_t elementIndex);
  void stepElement(size_t elementIndex, float dt);
  void compact();

  std::vector<Element> elements_;
  std::unordered_map<const Node*, size_t> indexOf_;
  int updateDepth_ = 0;  // walks under way; the lists are compacted when the last ends
  bool hasRemovals_ = false;
};

}  // namespace eng
