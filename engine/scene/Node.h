#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Scheduler.h"

namespace eng {

class Action;
class Renderer;

// A node of the scene graph: a transform, a visibility and opacity, and
// retained children kept sorted by z-order, equal z in order of arrival.
// Nodes not in a running scene keep their schedules and actions paused.
// A subclass overriding one overload of setPosition or addChild adds
// `using Node::setPosition;` (or addChild) to keep the others visible.
class Node : public Ref {
public:
  static constexpr int kInvalidTag = -1;

  static Node* create();
  Node();
  ~Node() override;
  virtual bool init() { return true; }

  // --- transform ---
  const Point& getPosition() const { return position_; }
  virtual void setPosition(const Point& position);
  void setPosition(float x, float y) { setPosition(Point{x, y}); }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setPositionX(float x) { setPosition(Point{x, position_.y}); }
  void setPositionY(float y) { setPosition(Point{position_.x, y}); }

  // Normalised: (0, 0) bottom-left of the content, (1, 1) top-right.
  const Point& getAnchorPoint() const { return anchorPoint_; }
  virtual void setAnchorPoint(const Point& anchor);
  Point getAnchorPointInPoints() const;
  // When set, the position places the content's bottom-left corner and the
  // anchor is only the centre of rotation and scale.
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }
  void setIgnoreAnchorPointForPosition(bool ignore);

  const Size& getContentSize() const { return contentSize_; }
  virtual void setContentSize(const Size& size);

  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  // The common scale; meaningful when x and y agree.
  float getScale() const { return scaleX_; }
  virtual void setScaleX(float scale);
  virtual void setScaleY(float scale);
  void setScale(float scale);
  void setScale(float scaleX, float scaleY);

  // Degrees, clockwise positive.
  float getRotation() const { return rotation_; }
  virtual void setRotation(float degrees);

  const AffineTransform& nodeToParentTransform() const;
  AffineTransform parentToNodeTransform() const;
  AffineTransform nodeToWorldTransform() const;
  AffineTransform worldToNodeTransform() const;
  Point convertToNodeSpace(const Point& worldPoint) const;
  Point convertToWorldSpace(const Point& nodePoint) const;
  // The same, with node points measured from the anchor point.
  Point convertToNodeSpaceAR(const Point& worldPoint) const;
  Point convertToWorldSpaceAR(const Point& nodePoint) const;
  // The content rectangle in the parent's space.
  Rect boundingBox() const;

  // --- appearance ---
  bool isVisible() const { return visible_; }
  virtual void setVisible(bool visible) { visible_ = visible; }
  // Multiplies into every descendant's displayed opacity.
  uint8_t getOpacity() const { return opacity_; }
  virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
  // Not cascaded; what it tints is up to the node's own drawing.
  const Color3B& getColor() const { return color_; }
  virtual void setColor(const Color3B& color) { color_ = color; }

  // --- identity and user slots ---
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  void* getUserData() const { return userData_; }
  void setUserData(void* data) { userData_ = data; }
  // Retained while set.
  Ref* getUserObject() const { return userObject_.get(); }
  void setUserObject(Ref* object) { userObject_ = object; }

  // --- hierarchy ---
  // Null children, children that have a parent and ancestors are refused with a log line.
  void addChild(Node* child);
  void addChild(Node* child, int zOrder);
  virtual void addChild(Node* child, int zOrder, int tag);
  // cleanup stops the child's actions and schedules, recursively.
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  virtual void removeAllChildren(bool cleanup = true);
  void removeFromParent(bool cleanup = true);
  // Moves the child to the end of its new z group (drawn after its equals), as if it had just arrived.
  virtual void reorderChild(Node* child, int zOrder);
  Node* getChildByTag(int tag) const;
  const std::vector<Node*>& getChildren() const { return children_; }
  size_t getChildrenCount() const { return children_.size(); }
  Node* getParent() const { return parent_; }
  int getZOrder() const { return zOrder_; }
  // Reorders within the parent when there is one.
  void setZOrder(int zOrder);

  // --- life cycle ---
  bool isRunning() const { return running_; }
  // Called when the node joins (leaves) a running scene; resumes (pauses)
  // its schedules and actions and passes on to the children.
  virtual void onEnter();
  virtual void onExit();
  // Stops actions and schedules of this node and all its descendants.
  virtual void cleanup();

  // --- drawing ---
  // Walks the visible tree: children with z < 0, then draw, then the rest.
  // renderer may be null to walk without drawing.
  virtual void visit(Renderer* renderer, const AffineTransform& parentToWorld, float parentOpacity);
  virtual void draw(Renderer* renderer, const AffineTransform& nodeToWorld, float displayedOpacity) {}

  // --- actions ---
  // Retains the action until it is done or removed; returns it (null refused).
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t numberOfRunningActions() const;

  // --- scheduling ---
  // Calls method every interval seconds (0: every frame) with the time since
  // its last call. Scheduling the same method again changes its interval.
  template <typename T>
  void schedule(void (T::*method)(float), float interval = 0) {
    hasScheduled_ = true;
    scheduler().schedule(static_cast<T*>(this), method, interval, schedulerPaused_);
  }
  template <typename T>
  void unschedule(void (T::*method)(float)) {
    if (hasScheduled_) scheduler().unschedule(static_cast<T*>(this), method);
  }
  template <typename T>
  bool isScheduled(void (T::*method)(float)) const {
    return hasScheduled_ && scheduler().isScheduled(static_cast<const T*>(this), method);
  }
  // Calls update(dt) every frame.
  void scheduleUpdate() { schedule(&Node::update); }
  void unscheduleUpdate() { unschedule(&Node::update); }
  void unscheduleAllSelectors();
  virtual void update(float dt) {}
  void pauseSchedulerAndActions();
  void resumeSchedulerAndActions();
  // True while the node's callbacks and actions are held (also before it enters a running scene).
  bool isSchedulerPaused() const { return schedulerPaused_; }

protected:
  void markTransformDirty() { transformDirty_ = true; }
  // For create() functions: the new node autoreleased, or destroyed and null
  // when its initialisation failed.
  template <typename T>
  static T* autoreleasedIfInitialised(T* node, bool initialised) {
    if (!initialised) {
      node->release();
      return nullptr;
    }
    node->autorelease();
    return node;
  }

private:
  static Scheduler& scheduler();
  bool canAdopt(const Node* child) const;
  void insertChild(Node* child, int zOrder);
  void detachChild(Node* child, bool cleanup);

  Point position_;
  Point anchorPoint_;
  Size contentSize_;
  float scaleX_ = 1;
  float scaleY_ = 1;
  float rotation_ = 0;
  bool ignoreAnchorPointForPosition_ = false;
  mutable AffineTransform nodeToParent_;
  mutable bool transformDirty_ = true;

  bool visible_ = true;
  uint8_t opacity_ = 255;
  Color3B color_;

  int tag_ = kInvalidTag;
  void* userData_ = nullptr;
  RefPtr<Ref> userObject_;

  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  int zOrder_ = 0;
  bool running_ = false;
  // Paused until the node enters a running scene.
  bool schedulerPaused_ = true;
  // Spare the scheduler and action manager the lookups for nodes that never used them.
  bool hasScheduled_ = false;
  bool hasRunActions_ = false;
};

}  // namespace eng
