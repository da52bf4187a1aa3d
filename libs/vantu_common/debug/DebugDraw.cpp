/*
 * Keeps timed debug drawings both as children of this node and in a list that the scheduled tick
 * walks to age them and drop the finished ones. outlineRect is the shared line drawing that
 * DebugRect calls from its own draw.
 */
#include "vantu_common/debug/DebugDraw.h"

#include "engine/render/Renderer.h"
#include "vantu_common/debug/DebugRect.h"

DebugDraw* DebugDraw::create() {
  auto* debugDraw = new DebugDraw();
  return autoreleasedIfInitialised(debugDraw, debugDraw->init());
}

bool DebugDraw::init() {
  schedule(&DebugDraw::tick);
  return true;
}

void DebugDraw::drawRect(const eng::Rect& rect, float seconds) { addDebugObject(DebugRect::create(rect, seconds)); }

void DebugDraw::addDebugObject(DebugObject* object) {
  if (!object) return;
  addChild(object);
  debugObjects_.emplace_back(object);
}

void DebugDraw::tick(float dt) {
  for (size_t i = 0; i < debugObjects_.size();) {
    // This reference keeps the object valid after the erase below drops the list's one, until
    // removeChild has run.
    eng::RefPtr<DebugObject> object = debugObjects_[i];
    object->tick(dt);
    if (!object->isDone()) {
      ++i;
      continue;
    }
    // The index is not advanced here, because the next object has just moved into this slot.
    debugObjects_.erase(debugObjects_.begin() + static_cast<long>(i));
    removeChild(object.get(), true);
  }
}

void DebugDraw::outlineRect(eng::Renderer* renderer, const eng::Rect& rect, const eng::AffineTransform& nodeToWorld,
                            const eng::Color4B& color) {
  if (!renderer) return;
  const eng::Point corners[] = {
      nodeToWorld.apply(rect.origin),
      nodeToWorld.apply(eng::Point{rect.getMinX(), rect.getMaxY()}),
      nodeToWorld.apply(eng::Point{rect.getMaxX(), rect.getMaxY()}),
      nodeToWorld.apply(eng::Point{rect.getMaxX(), rect.getMinY()}),
  };
  renderer->drawLines(corners, 4, color, true);
}
