#include "app/desktop/ScenarioDigest.h"

#include <gtest/gtest.h>

#include <functional>

#include "actors/KovoActor.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

namespace kovo {
namespace {

// A root with a plain child and an actor: every change a frame can make to
// what is on screen or to a fighter changes the hash.
struct Tree {
  eng::RefPtr<eng::Node> root = eng::RefPtr<eng::Node>::adopt(new eng::Node());
  eng::Node* child = eng::Node::create();
  eng::RefPtr<KovoActor> actor = eng::RefPtr<KovoActor>::adopt(new KovoActor());

  Tree() {
    root->addChild(child);
    actor->initWithDesc(nullptr);
    child->addChild(actor.get());
  }
};

TEST(ScenarioDigest, EveryChangeOfTheTreeChangesTheHash) {
  struct Case {
    const char* name;
    std::function<void(Tree&)> change;
  };
  const Case cases[] = {
      {"a child moves", [](Tree& t) { t.child->setPosition({1, 0}); }},
      {"the root moves", [](Tree& t) { t.root->setPosition({0, 0.5f}); }},
      {"a child scales", [](Tree& t) { t.child->setScaleY(2); }},
      {"a child turns", [](Tree& t) { t.child->setRotation(90); }},
      {"a child hides", [](Tree& t) { t.child->setVisible(false); }},
      {"a node is added", [](Tree& t) { t.child->addChild(eng::Node::create()); }},
      {"an actor loses health", [](Tree& t) { t.actor->setHealth(t.actor->getHealth() - 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tree tree;
    const uint64_t before = ScenarioDigest::hashTree(tree.root.get());
    EXPECT_EQ(ScenarioDigest::hashTree(Tree().root.get()), before) << "equal trees hash alike";
    c.change(tree);
    EXPECT_NE(ScenarioDigest::hashTree(tree.root.get()), before);
  }
  // What the frames would have released.
  eng::AutoreleasePool::getInstance().drain();
}

TEST(ScenarioDigest, NoSceneHashesToZero) { EXPECT_EQ(ScenarioDigest::hashTree(nullptr), 0u); }

}  // namespace
}  // namespace kovo
