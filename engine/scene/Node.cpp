/*
 * Implements the scene tree: transforms, ordered children, life cycle, drawing, and the links to
 * the shared scheduler and action manager. Setters only mark the cached transform dirty, and it is
 * rebuilt when next asked for. A parent holds one reference to each child and passes entering,
 * leaving, clean-up and drawing down the tree. The children_ list is kept sorted by z, which both
 * insertion and visit() rely on.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"

namespace eng {

namespace {

ActionManager& actionManager() { return *Director::getInstance()->getActionManager(); }

}  // namespace

Scheduler& Node::scheduler() { return *Director::getInstance()->getScheduler(); }

Node* Node::create() {
  Node* node = new Node();
  return autoreleasedIfInitialised(node, node->init());
}

Node::Node() = default;

Node::~Node() {
  // The action manager refers to nodes by pointer, so this node's entries must not outlive it. The
  // flag spares nodes that never ran an action the lookup.
  if (hasRunActions_) actionManager().removeAllActionsFromTarget(this);
  for (Node* child : children_) {
    // A child held elsewhere outlives this node, so its parent link is cleared before the
    // reference is given up.
    child->parent_ = nullptr;
    child->release();
  }
}

// --- transform ---

void Node::setPosition(const Point& position) {
  position_ = position;
  markTransformDirty();
}

void Node::setAnchorPoint(const Point& anchor) {
  anchorPoint_ = anchor;
  markTransformDirty();
}

Point Node::getAnchorPointInPoints() const {
  return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
  ignoreAnchorPointForPosition_ = ignore;
  markTransformDirty();
}

void Node::setContentSize(const Size& size) {
  contentSize_ = size;
  markTransformDirty();
}

void Node::setScaleX(float scale) {
  scaleX_ = scale;
  markTransformDirty();
}

void Node::setScaleY(float scale) {
  scaleY_ = scale;
  markTransformDirty();
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
  setScaleX(scaleX);
  setScaleY(scaleY);
}

void Node::setRotation(float degrees) {
  rotation_ = degrees;
  markTransformDirty();
}

const AffineTransform& Node::nodeToParentTransform() const {
  if (!transformDirty_) return nodeToParent_;
  // Scale, then rotate clockwise, about the anchor; the anchor lands on the position.
  float cosine = 1, sine = 0;
  if (rotation_ != 0) {
    const float radians = rotation_ * std::numbers::pi_v<float> / 180.0f;
    cosine = std::cos(radians);
    sine = std::sin(radians);
  }
  // With y up, a positive angle turns clockwise: at 90 degrees and scale 1 the point (1, 0) maps
  // to (0, -1).
  AffineTransform t{cosine * scaleX_, -sine * scaleX_, sine * scaleY_, cosine * scaleY_, 0, 0};
  const Point anchor = getAnchorPointInPoints();
  Point origin = position_;
  // Moves the origin so that the position places the bottom-left corner of the unrotated, unscaled
  // node, while the anchor stays the pivot.
  if (ignoreAnchorPointForPosition_) origin += anchor;
  // For a 100x50 node with anchor (0.5, 0.5) at position (200, 100), unscaled and unrotated, the
  // translation is (150, 75); with the anchor ignored it is (200, 100).
  t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
  t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
  nodeToParent_ = t;
  transformDirty_ = false;
  return nodeToParent_;
}

AffineTransform Node::parentToNodeTransform() const { return nodeToParentTransform().inverted(); }

AffineTransform Node::nodeToWorldTransform() const {
  AffineTransform t = nodeToParentTransform();
  // Applies the node's own transform first and then each ancestor's outwards, so the order of
  // concatenation matters.
  for (const Node* ancestor = parent_; ancestor; ancestor = ancestor->parent_)
    t = t.concat(ancestor->nodeToParentTransform());
  return t;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }

Point Node::convertToNodeSpace(const Point& worldPoint) const {
  return worldToNodeTransform().apply(worldPoint);
}

Point Node::convertToWorldSpace(const Point& nodePoint) const {
  return nodeToWorldTransform().apply(nodePoint);
}

Point Node::convertToNodeSpaceAR(const Point& worldPoint) const {
  // Measures from the anchor instead of the bottom-left corner: with the anchor at (50, 25), node
  // point (60, 25) becomes (10, 0).
  return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Point Node::convertToWorldSpaceAR(const Point& nodePoint) const {
  return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::boundingBox() const {
  // The result is in the parent's coordinates and comes from the content size alone; children do
  // not extend it.
  return nodeToParentTransform().apply(Rect{Point{}, contentSize_});
}

// --- hierarchy ---

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int zOrder, int tag) {
  if (!canAdopt(child)) return;
  // This reference is the parent's own; detachChild() or the destructor gives it back.
  child->retain();
  child->tag_ = tag;
  child->parent_ = this;
  insertChild(child, zOrder);
  // Comes last so that onEnter() finds the child linked, tagged and in its place among its
  // siblings.
  if (running_) child->onEnter();
}

// A node has one parent, and the tree has no cycles.
bool Node::canAdopt(const Node* child) const {
  if (!child) {
    KOVO_LOG("Node::addChild: the child is null");
    return false;
  }
  if (child->parent_) {
    KOVO_LOG("Node::addChild: the child already has a parent");
    return false;
  }
  // Starts at this node itself, so adding a node to itself is refused as well.
  for (const Node* ancestor = this; ancestor; ancestor = ancestor->parent_)
    if (ancestor == child) {
      KOVO_LOG("Node::addChild: a node cannot become its own descendant");
      return false;
    }
  return true;
}

// Children stay sorted by z; a newcomer goes behind every sibling of equal z.
void Node::insertChild(Node* child, int zOrder) {
  child->zOrder_ = zOrder;
  // Finds the first sibling with a greater z: adding z 0 to children at -1, 0, 0, 2 puts the
  // newcomer at index 3. Being later in the list, it is drawn over its equals.
  auto position = std::upper_bound(children_.begin(), children_.end(), zOrder,
                                   [](int z, const Node* sibling) { return z < sibling->zOrder_; });
  children_.insert(position, child);
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child || child->parent_ != this) return;
  detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
  // Keep the child alive through its exit and clean-up, which may run callbacks.
  RefPtr<Node> keep(child);
  if (running_) child->onExit();
  if (cleanup) child->cleanup();
  // Searched only now, because the callbacks above may have moved or removed entries.
  auto found = std::find(children_.begin(), children_.end(), child);
  if (found == children_.end()) return;  // removed meanwhile by its own exit
  children_.erase(found);
  child->parent_ = nullptr;
  child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

// Looks at the list afresh on each pass, so a callback that removes siblings leaves no stale
// position behind.
void Node::removeAllChildren(bool cleanup) {
  while (!children_.empty()) detachChild(children_.back(), cleanup);
}

void Node::removeFromParent(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
  if (!child || child->parent_ != this) return;
  // Taken out before z changes, since the search in insertChild() needs a sorted list. The
  // parent's reference carries over and no exit or enter runs. Even with an unchanged z, the child
  // moves after its equals.
  children_.erase(std::find(children_.begin(), children_.end(), child));
  insertChild(child, zOrder);
}

Node* Node::getChildByTag(int tag) const {
  for (Node* child : children_)
    if (child->tag_ == tag) return child;
  return nullptr;
}

void Node::setZOrder(int zOrder) {
  // A parented node must go through its parent, or the sibling list would no longer be sorted.
  if (parent_)
    parent_->reorderChild(this, zOrder);
  else
    zOrder_ = zOrder;
}

// --- life cycle ---

void Node::onEnter() {
  running_ = true;
  resumeSchedulerAndActions();
  // Index loop: a child's onEnter may add or remove siblings.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->onEnter();
}

void Node::onExit() {
  running_ = false;
  pauseSchedulerAndActions();
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->onExit();
}

void Node::cleanup() {
  // Stops the actions and scheduled callbacks of the whole subtree; the nodes themselves stay
  // attached.
  stopAllActions();
  unscheduleAllSelectors();
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->cleanup();
}

// --- drawing ---

void Node::visit(Renderer* renderer, const AffineTransform& parentToWorld, float parentOpacity) {
  // Hides the whole subtree, since the children are reached only from here.
  if (!visible_) return;
  const AffineTransform toWorld = nodeToParentTransform().concat(parentToWorld);
  // Opacity multiplies down the tree: 128 under a parent at 0.5 gives about 0.25.
  const float opacity = parentOpacity * (opacity_ / 255.0f);
  // One index serves both loops: children with negative z are drawn beneath this node, then the
  // second loop carries on with the rest above it.
  size_t i = 0;
  for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(renderer, toWorld, opacity);
  draw(renderer, toWorld, opacity);
  for (; i < children_.size(); ++i) children_[i]->visit(renderer, toWorld, opacity);
}

// --- actions ---

Action* Node::runAction(Action* action) {
  if (!action) {
    KOVO_LOG("Node::runAction: the action is null");
    return nullptr;
  }
  // Set before the action is added and not cleared in this code, so later stops, pauses and the
  // destructor know to ask the action manager.
  hasRunActions_ = true;
  // Passes on the node's pause state, so an action given to a paused node waits for
  // resumeSchedulerAndActions(), which onEnter() calls.
  actionManager().addAction(action, this, schedulerPaused_);
  return action;
}

void Node::stopAllActions() {
  if (hasRunActions_) actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
  if (hasRunActions_) actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
  if (hasRunActions_) actionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
  return hasRunActions_ ? actionManager().getActionByTag(tag, this) : nullptr;
}

size_t Node::numberOfRunningActions() const {
  return hasRunActions_ ? actionManager().numberOfRunningActionsInTarget(this) : 0;
}

// --- scheduling ---

void Node::unscheduleAllSelectors() {
  if (hasScheduled_) scheduler().unscheduleAllForTarget(this);
}

void Node::pauseSchedulerAndActions() {
  // Recorded even when nothing is scheduled or running yet, because runAction() reads it later.
  schedulerPaused_ = true;
  if (hasScheduled_) scheduler().pauseTarget(this);
  if (hasRunActions_) actionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
  schedulerPaused_ = false;
  if (hasScheduled_) scheduler().resumeTarget(this);
  if (hasRunActions_) actionManager().resumeTarget(this);
}

}  // namespace eng
