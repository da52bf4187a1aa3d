/*
 * Tests the node tree: transforms between node, parent and world space, the order and ownership of
 * children, drawing, and entering or leaving a running scene. Transform tests compare points with
 * values worked out by hand. Visit tests use nodes that write each draw to a shared log, so the
 * order, position and opacity of a whole tree can be checked without a renderer. Life cycle tests
 * need a scene run by the shared director, which their fixture resets on both sides of each test.
 */
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

// Rotations go through floating point sines and cosines, so coordinates may differ slightly from
// the round numbers in the tests.
void expectNear(Point actual, Point expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

struct LocalTransformCase {
  const char* name;
  Point position;
  Point anchor;
  Size size;
  float scaleX, scaleY, rotation;
  bool ignoreAnchor;
  Point local;
  Point expectedInParent;
};

// The anchor in points is anchor times size. "Scale about anchor" has it at {5,5}, so {10,10} maps
// to {(10-5)*2, (10-5)*3} = {10,15}. When the anchor is ignored for the position, it still centres
// scale and rotation, and the position places the unscaled corner: (0-5)*2+5 = -5. Positive angles
// turn clockwise with y pointing up, so 90 degrees takes {1,0} to {0,-1}.
TEST(NodeTransform, MapsLocalPointsIntoTheParent) {
  const LocalTransformCase cases[] = {
      {"identity", {0, 0}, {0, 0}, {10, 10}, 1, 1, 0, false, {3, 4}, {3, 4}},
      {"anchor lands on position", {50, 50}, {0.5f, 0.5f}, {10, 20}, 1, 1, 0, false, {5, 10}, {50, 50}},
      {"anchored origin", {50, 50}, {0.5f, 0.5f}, {10, 20}, 1, 1, 0, false, {0, 0}, {45, 40}},
      {"scale about anchor", {0, 0}, {0.5f, 0.5f}, {10, 10}, 2, 3, 0, false, {10, 10}, {10, 15}},
      {"clockwise rotation", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, false, {1, 0}, {0, -1}},
      {"counter-clockwise rotation", {0, 0}, {0, 0}, {10, 10}, 1, 1, -90, false, {1, 0}, {0, 1}},
      {"ignored anchor: position is the corner", {7, 8}, {0.5f, 0.5f}, {10, 10}, 1, 1, 0, true, {0, 0}, {7, 8}},
      {"ignored anchor still centres scale", {0, 0}, {0.5f, 0.5f}, {10, 10}, 2, 2, 0, true, {0, 0}, {-5, -5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RefPtr<Node> node = makeRef<Node>();
    node->setPosition(c.position);
    node->setAnchorPoint(c.anchor);
    node->setContentSize(c.size);
    node->setScale(c.scaleX, c.scaleY);
    node->setRotation(c.rotation);
    node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
    expectNear(node->nodeToParentTransform().apply(c.local), c.expectedInParent);
    // The same row run backwards checks the inverse, which exists because no row has a scale of 0.
    expectNear(node->parentToNodeTransform().apply(c.expectedInParent), c.local);
  }
}

// The parent's anchor lies at {20,10} in its own space and lands on {100,50}. Everything else in
// it is doubled in distance from there and turned a quarter clockwise. The expected points in
// these tests follow from that.
class NestedNodes : public ::testing::Test {
protected:
  void SetUp() override {
    parent->setPosition(100, 50);
    parent->setAnchorPoint({0.5f, 0.5f});
    parent->setContentSize({40, 20});
    parent->setScale(2);
    parent->setRotation(90);
    child->setPosition(30, 10);
    parent->addChild(child);
  }
  RefPtr<Node> parent = makeRef<Node>();
  RefPtr<Node> child = makeRef<Node>();
};

TEST_F(NestedNodes, WorldTransformComposesParents) {
  expectNear(parent->convertToWorldSpace({20, 10}), {100, 50});
  // {40,10} is 20 to the right of the anchor; doubled and turned, that is 40 down, so y is 50-40 =
  // 10.
  expectNear(parent->convertToWorldSpace({40, 10}), {100, 10});
  // The child's origin sits at {30,10} in the parent, 10 right of the anchor, which becomes 20
  // down: y is 30. One unit along the child's x axis is 2 more down, hence 28.
  expectNear(child->convertToWorldSpace({0, 0}), {100, 30});
  expectNear(child->convertToWorldSpace({1, 0}), {100, 28});
}

TEST_F(NestedNodes, WorldAndNodeSpaceRoundTrip) {
  child->setRotation(-33);
  child->setScale(0.5f, 1.5f);
  child->setAnchorPoint({0.25f, 0.75f});
  child->setContentSize({8, 4});
  for (Point p : {Point{0, 0}, Point{3, -7}, Point{-12.5f, 40}}) {
    expectNear(child->convertToNodeSpace(child->convertToWorldSpace(p)), p);
    // The AR pair measures from the anchor point rather than the corner; with this anchor and size
    // the two differ by {2,3}, so the conversions must not be mixed.
    expectNear(child->convertToWorldSpaceAR(child->convertToNodeSpaceAR(p)), p);
  }
}

TEST_F(NestedNodes, TransformFollowsChangesAfterBeingRead) {
  // This first read is needed: if a node kept its computed matrix and failed to renew it, the
  // check after the changes would still see the old one.
  expectNear(child->convertToWorldSpace({0, 0}), {100, 30});
  parent->setRotation(0);
  child->setPosition(0, 0);
  // Without rotation, the parent's corner is 20 left of and 10 below the anchor, doubled to 40 and
  // 20, which gives {100-40, 50-20}.
  expectNear(child->convertToWorldSpace({0, 0}), {60, 30});
}

TEST_F(NestedNodes, BoundingBoxIsTheContentInParentSpace) {
  // The content is 80x40 after scaling and the quarter turn makes it 40x80. Centred on {100,50},
  // it starts at {80,10}.
  const Rect box = parent->boundingBox();
  EXPECT_NEAR(box.origin.x, 80, 1e-4f);
  EXPECT_NEAR(box.origin.y, 10, 1e-4f);
  EXPECT_NEAR(box.size.width, 40, 1e-4f);
  EXPECT_NEAR(box.size.height, 80, 1e-4f);
}

// Reads tags as characters, so the order of the children can be compared as a short word.
std::string tagsOf(const Node& parent) {
  std::string tags;
  for (const Node* child : parent.getChildren()) tags += static_cast<char>(child->getTag());
  return tags;
}

TEST(NodeChildren, SortByZThenArrival) {
  RefPtr<Node> parent = makeRef<Node>();
  std::vector<RefPtr<Node>> nodes;
  // Writing out the type of the first pair lets the compiler deduce the list, so the others can be
  // plain braces. The index in nodes follows this order, not the sorted one: nodes[3] is always
  // 'd'.
  for (auto [tag, z] : {std::pair{'a', 0}, {'b', 0}, {'c', -1}, {'d', 1}, {'e', 0}}) {
    nodes.push_back(makeRef<Node>());
    parent->addChild(nodes.back(), z, tag);
  }
  EXPECT_EQ(tagsOf(*parent), "cabed");
  parent->reorderChild(nodes[0], 0);  // same z: to the back of its group
  EXPECT_EQ(tagsOf(*parent), "cbead");
  // With its new z, 'd' joins the group of 'c' and goes behind it, as the later arrival.
  nodes[3]->setZOrder(-1);
  EXPECT_EQ(tagsOf(*parent), "cdbea");
  EXPECT_EQ(nodes[3]->getZOrder(), -1);
}

TEST(NodeChildren, FindAndRemove) {
  RefPtr<Node> parent = makeRef<Node>();
  RefPtr<Node> a = makeRef<Node>(), b = makeRef<Node>(), c = makeRef<Node>();
  parent->addChild(a, 0, 1);
  parent->addChild(b, 0, 2);
  parent->addChild(c, 0, 3);
  EXPECT_EQ(parent->getChildByTag(2), b.get());
  EXPECT_EQ(parent->getChildByTag(9), nullptr);
  // One reference is held by this test and one by the parent. Removal must give back exactly the
  // parent's, which the count of 1 below confirms for b.
  EXPECT_EQ(a->getReferenceCount(), 2u);

  parent->removeChildByTag(2);
  EXPECT_EQ(parent->getChildrenCount(), 2u);
  EXPECT_EQ(b->getParent(), nullptr);
  EXPECT_EQ(b->getReferenceCount(), 1u);

  a->removeFromParent();
  EXPECT_EQ(parent->getChildren(), std::vector<Node*>{c.get()});
  parent->removeChild(a);  // not a child any more: nothing happens
  parent->removeAllChildren();
  EXPECT_EQ(parent->getChildrenCount(), 0u);
  EXPECT_EQ(c->getParent(), nullptr);
}

TEST(NodeChildren, RefusesChildrenThatWouldBreakTheTree) {
  RefPtr<Node> root = makeRef<Node>(), branch = makeRef<Node>(), leaf = makeRef<Node>(), other = makeRef<Node>();
  root->addChild(branch);
  branch->addChild(leaf);
  struct Case {
    const char* name;
    Node* parent;
    Node* child;
  };
  // Each of these would leave a broken tree: a null entry, a cycle of one node, a longer cycle
  // through root, or a node with two parents. A node that has a parent must be removed from it
  // before it can be added elsewhere.
  const Case cases[] = {
      {"null", root, nullptr},
      {"itself", leaf, leaf},
      {"an ancestor", leaf, root},
      {"a child of another", other, leaf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    c.parent->addChild(c.child);
    EXPECT_EQ(log.lines().size(), 1u);
  }
  // The refusals must leave no trace, so the tree is still root, branch and leaf.
  EXPECT_EQ(root->getChildrenCount(), 1u);
  EXPECT_EQ(leaf->getParent(), branch.get());
  EXPECT_EQ(leaf->getChildrenCount(), 0u);
  EXPECT_EQ(other->getChildrenCount(), 0u);
}

TEST(NodeChildren, DestroyedParentReleasesChildren) {
  RefPtr<Node> child = makeRef<Node>();
  {
    // The inner block drops the last reference to the parent while the child lives on, so the
    // child's parent pointer has to be cleared or it would dangle.
    RefPtr<Node> parent = makeRef<Node>();
    parent->addChild(child);
  }
  EXPECT_EQ(child->getParent(), nullptr);
  EXPECT_EQ(child->getReferenceCount(), 1u);
}

TEST(NodeSlots, UserObjectIsRetainedWhileSet) {
  RefPtr<Node> node = makeRef<Node>();
  RefPtr<Node> object = makeRef<Node>();
  node->setUserObject(object);
  EXPECT_EQ(object->getReferenceCount(), 2u);
  node->setUserObject(nullptr);
  EXPECT_EQ(object->getReferenceCount(), 1u);
  int data = 0;
  // User data is a bare pointer the node just hands back. Unlike the user object it isn't counted,
  // so the caller must keep it alive for as long as it is used.
  node->setUserData(&data);
  EXPECT_EQ(node->getUserData(), &data);
}

// Records each draw: its name, world origin and displayed opacity.
struct DrawLog {
  // The three lists grow together, so the same index in each refers to the same draw.
  std::vector<std::string> names;
  std::vector<Point> origins;
  std::vector<float> opacities;
};

class RecordingNode : public Node {
public:
  RecordingNode(DrawLog& log, std::string name) : log_(log), name_(std::move(name)) {}
  void draw(Renderer*, const AffineTransform& nodeToWorld, float displayedOpacity) override {
    log_.names.push_back(name_);
    // An empty point is the node's own origin, so applying the matrix gives its place in the
    // world.
    log_.origins.push_back(nodeToWorld.apply(Point{}));
    log_.opacities.push_back(displayedOpacity);
  }

private:
  DrawLog& log_;
  std::string name_;
};

class NodeVisit : public ::testing::Test {
protected:
  RefPtr<RecordingNode> add(Node* parent, const char* name, int z) {
    auto node = makeRef<RecordingNode>(log, name);
    parent->addChild(node, z);
    return node;
  }
  // A null renderer will do here because the draw of RecordingNode never touches it.
  void visitRoot() { root->visit(nullptr, AffineTransform::identity(), 1.0f); }

  // Declared before root, and so destroyed after it: the nodes keep a reference to this log.
  DrawLog log;
  RefPtr<RecordingNode> root = makeRef<RecordingNode>(log, "root");
};

// A node's children with negative z are drawn before it and the others after it. The rule holds
// within each subtree, so "middle-back" with -5 comes right before "middle" and not before "back".
// The nodes are added out of order to show that z decides.
TEST_F(NodeVisit, NegativeZDrawsBeforeTheParent) {
  add(root, "front", 1);
  auto middle = add(root, "middle", 0);
  add(root, "back", -1);
  add(middle, "middle-back", -5);
  add(middle, "middle-front", 0);
  visitRoot();
  EXPECT_EQ(log.names,
            (std::vector<std::string>{"back", "root", "middle-back", "middle", "middle-front", "front"}));
}

TEST_F(NodeVisit, InvisibleNodesHideTheirSubtree) {
  auto hidden = add(root, "hidden", 0);
  add(hidden, "under-hidden", 0);
  add(root, "shown", 0);
  // Hiding skips the whole branch, though "under-hidden" is itself visible, and the sibling after
  // it is still drawn.
  hidden->setVisible(false);
  visitRoot();
  EXPECT_EQ(log.names, (std::vector<std::string>{"root", "shown"}));
}

TEST_F(NodeVisit, OpacityCascadesAndTransformsCompose) {
  root->setOpacity(128);
  root->setPosition(10, 20);
  auto child = add(root, "child", 0);
  child->setOpacity(51);
  child->setPosition(1, 2);
  child->setColor(Color3B{1, 2, 3});
  visitRoot();
  ASSERT_EQ(log.opacities.size(), 2u);
  EXPECT_NEAR(log.opacities[0], 128 / 255.0f, 1e-6f);
  // Opacities multiply on the way down: 51/255 is 0.2, times the root's 128/255. Positions add up
  // as well, {10,20} and {1,2} making {11,22}.
  EXPECT_NEAR(log.opacities[1], 128 / 255.0f * 0.2f, 1e-6f);
  expectNear(log.origins[1], {11, 22});
  expectNear(log.origins[1], child->convertToWorldSpace({}));
  // Setting the child's colour must not change that of its parent.
  EXPECT_EQ(root->getColor(), Color3B::white());
}

class NodeLifeCycle : public ::testing::Test {
protected:
  void SetUp() override {
    Director::getInstance()->end();
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
  }
  void TearDown() override { Director::getInstance()->end(); }
  Scene* scene = nullptr;
};

class Ticker : public Node {
public:
  void update(float dt) override { ++ticks; }
  int ticks = 0;
};

// The leaf joined its branch before the branch joined the scene, so it has to learn of the change
// through its parent, on the way in and on the way out.
TEST_F(NodeLifeCycle, RunningStatePropagatesThroughTheTree) {
  RefPtr<Node> branch = makeRef<Node>();
  RefPtr<Node> leaf = makeRef<Node>();
  branch->addChild(leaf);
  EXPECT_FALSE(leaf->isRunning());
  scene->addChild(branch);
  EXPECT_TRUE(leaf->isRunning());
  branch->removeFromParent();
  EXPECT_FALSE(leaf->isRunning());
  EXPECT_FALSE(branch->isRunning());
}

TEST_F(NodeLifeCycle, CallbacksRunOnlyInARunningScene) {
  RefPtr<Ticker> ticker = makeRef<Ticker>();
  // Scheduling outside a scene is allowed, but the callback stays paused until the node enters a
  // running one.
  ticker->scheduleUpdate();
  Director::getInstance()->drawFrame(1 / 60.0f);
  EXPECT_EQ(ticker->ticks, 0);

  scene->addChild(ticker);
  Director::getInstance()->drawFrame(1 / 60.0f);
  EXPECT_EQ(ticker->ticks, 1);

  ticker->removeFromParent(false);  // kept, paused
  Director::getInstance()->drawFrame(1 / 60.0f);
  EXPECT_EQ(ticker->ticks, 1);
  EXPECT_TRUE(ticker->isScheduled(&Node::update));

  scene->addChild(ticker);
  // Adding the node back has just resumed its callback, so this explicit pause is what keeps the
  // count at 1 for the next frame.
  ticker->pauseSchedulerAndActions();
  Director::getInstance()->drawFrame(1 / 60.0f);
  EXPECT_EQ(ticker->ticks, 1);
  ticker->resumeSchedulerAndActions();
  Director::getInstance()->drawFrame(1 / 60.0f);
  EXPECT_EQ(ticker->ticks, 2);
}

TEST_F(NodeLifeCycle, RemovalWithCleanupStopsTheWholeSubtree) {
  RefPtr<Node> branch = makeRef<Node>();
  RefPtr<Ticker> leaf = makeRef<Ticker>();
  branch->addChild(leaf);
  scene->addChild(branch);
  leaf->scheduleUpdate();
  // Cleanup goes down to the leaf and removes its callback for good. Adding the branch again makes
  // it run but schedules nothing, so the leaf has no ticks.
  scene->removeChild(branch, true);
  EXPECT_FALSE(leaf->isScheduled(&Node::update));
  scene->addChild(branch);
  Director::getInstance()->drawFrame(1 / 60.0f);
  EXPECT_EQ(leaf->ticks, 0);
}

}  // namespace
}  // namespace eng
