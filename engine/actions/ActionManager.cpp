/*
 * Keeps one element per target, with its list of retained actions, and steps them each frame. A
 * hash map leads from a target to its element's index. Since actions may call back into the
 * manager, removal only nulls an entry and sets hasRemovals_; compact() erases the nulls and
 * rebuilds the indexes once no walk is under way. Code that may run callbacks therefore works by
 * index and does not keep element references across them.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <utility>

#include "engine/actions/Action.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

namespace eng {

ActionManager::~ActionManager() { removeAllActions(); }

// The returned pointer lasts only until elements_ grows or is compacted.
ActionManager::Element* ActionManager::find(const Node* target) const {
  auto found = indexOf_.find(target);
  return found == indexOf_.end() ? nullptr : const_cast<Element*>(&elements_[found->second]);
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  KOVO_ASSERT(action != nullptr && target != nullptr);
  // An action stores a single target, so one that still has a target is refused.
  if (action->getTarget()) {
    KOVO_LOG("ActionManager::addAction: the action is already running");
    return;
  }
  Element* element = find(target);
  if (!element) {
    indexOf_[target] = elements_.size();
    // The paused argument counts only for a new element; a known target keeps its current state.
    elements_.push_back(Element{target, {}, paused});
    element = &elements_.back();
  }
  action->retain();
  element->actions.push_back(action);
  // Comes last because starting may run code that changes elements_, which would leave element
  // dangling.
  action->startWithTarget(target);
}

// Empties the slot before stop() and release(), so code they run no longer finds the action. The
// slot itself stays, which keeps the indexes of a walk valid; callers compact afterwards.
void ActionManager::removeAt(Element& element, size_t index) {
  Action* action = std::exchange(element.actions[index], nullptr);
  hasRemovals_ = true;
  action->stop();
  action->release();
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  Element* element = find(action->getTarget());
  if (!element) return;
  // An action run inside a composite has a target but is not in this list, so it is left alone.
  auto found = std::find(element->actions.begin(), element->actions.end(), action);
  if (found != element->actions.end()) removeAt(*element, found - element->actions.begin());
  compact();
}

// Removes only the first match; further actions with the same tag keep running.
void ActionManager::removeActionByTag(int tag, Node* target) {
  Element* element = find(target);
  if (!element) return;
  for (size_t i = 0; i < element->actions.size(); ++i) {
    Action* action = element->actions[i];
    if (action && action->getTag() == tag) {
      removeAt(*element, i);
      break;
    }
  }
  compact();
}

void ActionManager::removeElement(size_t elementIndex) {
  Element& element = elements_[elementIndex];
  // Unlinked first, so an action added for this target meanwhile gets a fresh element instead of
  // joining the one being emptied.
  indexOf_.erase(element.target);
  element.target = nullptr;
  hasRemovals_ = true;
  // Stopping or releasing an action may run code that adds actions or
  // destroys other targets: go by index, and hold compaction off as an
  // update does, so this element stays where it is.
  ++updateDepth_;
  for (size_t i = 0; i < elements_[elementIndex].actions.size(); ++i)
    if (elements_[elementIndex].actions[i]) removeAt(elements_[elementIndex], i);
  --updateDepth_;
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  auto found = indexOf_.find(target);
  if (found != indexOf_.end()) removeElement(found->second);
  compact();
}

void ActionManager::removeAllActions() {
  for (size_t i = 0; i < elements_.size(); ++i)
    if (elements_[i].target) removeElement(i);
  compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  if (const Element* element = find(target))
    for (Action* action : element->actions)
      if (action && action->getTag() == tag) return action;
  return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
  const Element* element = find(target);
  if (!element) return 0;
  return std::count_if(element->actions.begin(), element->actions.end(), [](Action* a) { return a != nullptr; });
}

void ActionManager::pauseTarget(Node* target) {
  if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (Element* element = find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
  const Element* element = find(target);
  return element && element->paused;
}

// The depth counter keeps compact() from shifting elements during the walk, also when an action
// calls a remove method.
void ActionManager::update(float dt) {
  ++updateDepth_;
  const size_t count = elements_.size();  // targets added meanwhile start next frame
  for (size_t i = 0; i < count; ++i)
    if (elements_[i].target && !elements_[i].paused) stepElement(i, dt);
  --updateDepth_;
  compact();
}

void ActionManager::stepElement(size_t elementIndex, float dt) {
  // Actions may destroy their target or themselves; hold both for the step.
  RefPtr<Node> target(elements_[elementIndex].target);
  const size_t count = elements_[elementIndex].actions.size();
  for (size_t j = 0; j < count; ++j) {
    // Re-read each time: the vectors may have moved during the last step.
    Element& element = elements_[elementIndex];
    // An earlier action in this step may have removed or paused the target; the remaining actions
    // then wait or are gone.
    if (!element.target || element.paused) return;
    RefPtr<Action> action(element.actions[j]);
    if (!action) continue;
    action->step(dt);
    Element& after = elements_[elementIndex];
    // The step may have removed this very action, leaving null in its slot. The comparison
    // prevents a second stop and release.
    if (after.target && after.actions[j] == action.get() && action->isDone()) removeAt(after, j);
  }
}

void ActionManager::compact() {
  if (updateDepth_ > 0 || !hasRemovals_) return;
  hasRemovals_ = false;
  for (Element& element : elements_) {
    std::erase(element.actions, nullptr);
    // Targets whose last action is gone are dropped here, and their paused state with them.
    if (element.target && element.actions.empty()) {
      indexOf_.erase(element.target);
      element.target = nullptr;
    }
  }
  std::erase_if(elements_, [](const Element& element) { return !element.target; });
  // Erasing shifted the later elements down, so every stored index is written again.
  for (size_t i = 0; i < elements_.size(); ++i) indexOf_[elements_[i].target] = i;
}

}  // namespace eng
