/*
 * Makes a timed rectangle and draws it through DebugDraw::outlineRect, in the node's own colour at
 * the opacity it is displayed with. The lifetime is set first, and the rectangle is stored only if
 * that succeeds.
 */
#include "vantu_common/debug/DebugRect.h"

#include "engine/render/Renderer.h"
#include "vantu_common/debug/DebugDraw.h"

DebugRect* DebugRect::create(const eng::Rect& rect, float seconds) {
  auto* debugRect = new DebugRect();
  return autoreleasedIfInitialised(debugRect, debugRect->initWithRect(rect, seconds));
}

bool DebugRect::initWithRect(const eng::Rect& rect, float seconds) {
  if (!initWithDuration(seconds)) return false;
  rect_ = rect;
  return true;
}

void DebugRect::draw(eng::Renderer* renderer, const eng::AffineTransform& nodeToWorld, float displayedOpacity) {
  DebugDraw::outlineRect(renderer, rect_, nodeToWorld, eng::displayedColor(getColor(), displayedOpacity));
}
