/*
 * Creates scenes whose size is taken in init from the director's window size and which rotate and
 * scale about their centre.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace eng {

Scene* Scene::create() {
  Scene* scene = new Scene();
  return autoreleasedIfInitialised(scene, scene->init());
}

Scene::Scene() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Point{0.5f, 0.5f});
}

bool Scene::init() {
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

}  // namespace eng
