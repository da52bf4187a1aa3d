/*
 * Loads a layout document into a layer and runs its timelines as show and hide. Member and handler
 * names are registered first, because the reader is given the screen itself to look them up. show
 * and hide set a flag, start a timeline and announce the start; the timeline's completed callback
 * clears the flag, switches touch and announces the end. The timeline player is reached through
 * the reader, so once cleanup has dropped it, playAnimation returns false.
 */
#include "screens/KovoScreen.h"

#include "vantu_common/core/GameManager.h"
#include "engine/actions/EaseInOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Log.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/layout/TimelinePlayer.h"

namespace {

constexpr float kSlideEaseRate = 2.0f;
constexpr uint8_t kEnabledOpacity = 255;
constexpr uint8_t kDisabledOpacity = 128;

}  // namespace

KovoScreen* KovoScreen::createWithLayoutFile(const std::string& name) {
  auto* screen = new KovoScreen();
  return autoreleasedIfInitialised(screen, screen->initWithLayoutFile(name));
}

eng::Node* KovoScreen::createLayout(const std::string& name) {
  // No owner is passed, so what the document names is not bound to any screen.
  eng::LayoutReader* reader = eng::LayoutReader::create(createNodeLoaderLibrary());
  reader->setResolutionScale(designScale());
  return reader->readNodeGraph(name);
}

KovoScreen::KovoScreen() = default;

KovoScreen::~KovoScreen() {
  // A player kept alive elsewhere would otherwise call back into a destroyed screen.
  if (eng::TimelinePlayer* player = getTimelinePlayer()) player->clearCompletedCallback();
}

bool KovoScreen::initWithLayoutFile(const std::string& name) {
  if (!Layer::init()) return false;
  layoutName_ = name;
  // The binders hold references to the members, so they must be listed before the read that fills
  // them and must not outlive the screen.
  addMemberVariable("defaultMenuItem", defaultMenuItem_);
  addMemberVariable("defaultMenu", defaultMenu_);
  reader_ = eng::LayoutReader::create(createNodeLoaderLibrary(), this, this);
  reader_->setResolutionScale(designScale());
  root_ = reader_->readNodeGraph(name, this);
  // Without a root the screen is an empty layer, and initialisation still succeeds.
  if (root_) addChild(root_);
  return true;
}

void KovoScreen::show() {
  if (isVisible()) return;
  isShowing_ = true;
  if (!playAnimation("open", &KovoScreen::onShowComplete, true)) return;
  setVisible(true);
  announce(showStartedSignal_);
}

void KovoScreen::hide() {
  if (!isVisible()) return;
  isHiding_ = true;
  if (!playAnimation("close", &KovoScreen::onHideComplete, false)) return;
  // Touch goes off as soon as closing starts, whereas opening turns it on only at the end.
  setTouchEnabled(false);
  announce(hideStartedSignal_);
}

void KovoScreen::announce(eng::Signal<>& signal) {
  eng::RefPtr<KovoScreen> keepAlive(this);
  signal.emit();
}

bool KovoScreen::isFullyShown() const { return isVisible() && !isHiding_ && !isShowing_; }

void KovoScreen::hideImmediately() {
  stopAllActions();
  // Runs the same virtual completion as a finished "close", so overrides and listeners are still
  // reached.
  onHideComplete();
}

bool KovoScreen::isAnimationPlaying() const {
  eng::TimelinePlayer* player = getTimelinePlayer();
  return player && player->isRunning();
}

void KovoScreen::onShowComplete() {
  isShowing_ = false;
  setTouchEnabled(true);
  announce(showCompleteSignal_);
}

void KovoScreen::onHideComplete() {
  isHiding_ = false;
  stopAllActions();
  setVisible(false);
  setTouchEnabled(false);
  // Announced last, so listeners find the screen already invisible and no longer hiding.
  announce(hideCompleteSignal_);
}

eng::MenuHandler KovoScreen::resolveMenuSelector(eng::Ref*, const std::string& callbackName) {
  // The first entry with the name wins; a second one registered under the same name is not
  // reached.
  for (const MenuHandlerEntry& entry : namesToMenuHandlers_)
    if (entry.first == callbackName) return entry.second;
  return nullptr;
}

eng::ControlHandler KovoScreen::resolveControlSelector(eng::Ref*, const std::string&) { return nullptr; }

bool KovoScreen::assignMember(eng::Ref*, const std::string& memberName, eng::Node* node) {
  for (const VariableEntry& entry : namesToVariables_) {
    if (entry.first != memberName) continue;
    if (entry.second(node)) return true;
    KOVO_LOG("Layout '%s': member '%s' is not of the kind the screen expects", layoutName_.c_str(),
             memberName.c_str());
    // A node of the wrong kind ends the search, so a later entry with the same name is not tried.
    return false;
  }
  return false;
}

bool KovoScreen::playAnimation(const std::string& name, AnimationCallback callback, bool force) {
  eng::TimelinePlayer* player = getTimelinePlayer();
  if (!player || (player->isRunning() && !force)) return false;
  player->runTimeline(name);
  // Set even when null, so that a callback left from an earlier timeline does not fire for this
  // one.
  player->setCompletedCallback(this, callback);
  // Success is judged by the name of the timeline now running, not by anything runTimeline
  // reports.
  return player->getRunningTimelineName() == name;
}

bool KovoScreen::playAnimation(eng::Node* subLayoutNode, const std::string& name, AnimationCallback callback,
                               bool force) {
  eng::TimelinePlayer* player = reader_ ? reader_->getAnimationManagerForFile(subLayoutNode) : nullptr;
  if (!player || (player->isRunning() && !force)) return false;
  player->runTimeline(name);
  // With no callback given, one set earlier on this player stays in place, unlike in the overload
  // above.
  if (callback) player->setCompletedCallback(this, callback);
  return player->getRunningTimelineName() == name;
}

void KovoScreen::cleanup() {
  // Must come before the reader is dropped, since the player is found through it.
  if (eng::TimelinePlayer* player = getTimelinePlayer()) {
    player->clearCompletedCallback();
    player->setRootNode(nullptr);
  }
  reader_ = nullptr;
  Layer::cleanup();
}

void KovoScreen::enableLabelledMenuItem(bool enabled, eng::Node* label, eng::MenuItem* item) {
  if (label) label->setOpacity(enabled ? kEnabledOpacity : kDisabledOpacity);
  if (item) item->setEnabled(enabled);
}

bool KovoScreen::setMenuItemTargetByTag(eng::Node* menu, int tag, eng::Ref* target, eng::MenuHandler handler) {
  // A null menu and a tagged child that is not a menu item both count as not found.
  auto* item = menu ? dynamic_cast<eng::MenuItem*>(menu->getChildByTag(tag)) : nullptr;
  if (!item) return false;
  item->setTarget(target, handler);
  return true;
}

void KovoScreen::setupMoveInfo(eng::Node* node, tNodeMoveInfo& info, bool fromLeft, bool exitSameSide) {
  const eng::Point shown = node->getPosition();
  // The sign carries the side. A node 200 wide at scale 0.5 with x 300 gives 100 from the left: it
  // starts at 200 and ends at 400, or at 200 with exitSameSide. From the right the offset is -100,
  // so it starts at 400 and ends at 200.
  const float offset = (fromLeft ? 1.0f : -1.0f) * node->getContentSize().width * node->getScaleX();
  info.node = node;
  info.shownPos = shown;
  info.startPos = eng::Point{shown.x - offset, shown.y};
  info.endPos = exitSameSide ? info.startPos : eng::Point{shown.x + offset, shown.y};
}

void KovoScreen::moveNodeFromTo(eng::Node* node, const eng::Point& from, const eng::Point& to,
                                eng::ActionInterval* thenAction) {
  if (!node) return;
  node->setPosition(from);
  // transitionTime_ is 0 until it is set, which leaves no time for a visible slide.
  eng::ActionInterval* move = eng::EaseInOut::create(eng::MoveTo::create(transitionTime_, to), kSlideEaseRate);
  node->runAction(thenAction ? eng::Sequence::create(move, thenAction) : move);
}

eng::TimelinePlayer* KovoScreen::getTimelinePlayer() const {
  return reader_ ? reader_->getAnimationManager() : nullptr;
}

eng::NodeLoaderLibrary* KovoScreen::createNodeLoaderLibrary() {
  return eng::NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
}

float KovoScreen::designScale() {
  GameManager* manager = GameManager::getInstance();
  return manager ? manager->getDesignScale() : 1.0f;
}
