#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Signal.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutSelectorResolver.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Menu.h"

namespace eng {
class ActionInterval;
}  // namespace eng

// A panel that slides in from off screen and out again.
struct tNodeMoveInfo {
  eng::Point startPos;  // where it waits before sliding in
  eng::Point shownPos;  // where the layout puts it
  eng::Point endPos;    // where it goes when sliding out
  eng::Node* node = nullptr;  // not owned
};

// The base of every screen: a layer whose content is one layout document.
// Before loading, a screen lists the members the document may fill and the
// handlers its buttons may call; the document's "open" and "close"
// timelines drive show and hide, announced by four signals.
class KovoScreen : public eng::Layer, public eng::LayoutMemberAssigner, public eng::LayoutSelectorResolver {
public:
  // A member function of the screen called when a timeline ends.
  using AnimationCallback = void (KovoScreen::*)();
  // Stores a node the document names into a member; false when the node is
  // not of the member's kind.
  using MemberBinder = std::function<bool(eng::Node*)>;
  using MenuHandlerEntry = std::pair<std::string, eng::MenuHandler>;
  using VariableEntry = std::pair<std::string, MemberBinder>;

  // Autoreleased, or null when the layer cannot initialise.
  static KovoScreen* createWithLayoutFile(const std::string& name);
  // The root of a document read without an owner (autoreleased), or null.
  static eng::Node* createLayout(const std::string& name);

  KovoScreen();
  ~KovoScreen() override;

  // Loads and binds the document; false only when the layer cannot initialise.
  bool initWithLayoutFile(const std::string& name);

  virtual void show();
  virtual void hide();
  // Visible, neither showing nor hiding.
  virtual bool isFullyShown() const;
  // Skips "close": the screen's own actions stop and hiding completes now.
  virtual void hideImmediately();
  virtual bool isAnimationPlaying() const;
  virtual void onShowComplete();
  virtual void onHideComplete();

  eng::MenuHandler resolveMenuSelector(eng::Ref* owner, const std::string& callbackName) override;
  eng::ControlHandler resolveControlSelector(eng::Ref* owner, const std::string& callbackName) override;
  bool assignMember(eng::Ref* owner, const std::string& memberName, eng::Node* node) override;

  // Runs the timeline and calls `callback` (may be null) when it ends.
  // False when another timeline runs and `force` is not set, or when the
  // timeline does not start.
  bool playAnimation(const std::string& name, AnimationCallback callback, bool force);
  template <typename T>
  bool playAnimation(const std::string& name, void (T::*callback)(), bool force) {
    return playAnimation(name, static_cast<AnimationCallback>(callback), force);
  }
  // The same on the player of a sub-document embedded as `subLayoutNode`;
  // the callback is set only when one is given.
  bool playAnimation(eng::Node* subLayoutNode, const std::string& name, AnimationCallback callback, bool force);
  template <typename T>
  bool playAnimation(eng::Node* subLayoutNode, const std::string& name, void (T::*callback)(), bool force) {
    return playAnimation(subLayoutNode, name, static_cast<AnimationCallback>(callback), force);
  }

  void cleanup() override;

  // Label at full or half opacity, item enabled or not.
  void enableLabelledMenuItem(bool enabled, eng::Node* label, eng::MenuItem* item);
  // False when the menu has no item with the tag.
  bool setMenuItemTargetByTag(eng::Node* menu, int tag, eng::Ref* target, eng::MenuHandler handler);

  // The panel waits one width off its place on the `fromLeft` side and
  // leaves on the other side, or on the same one with `exitSameSide`.
  void setupMoveInfo(eng::Node* node, tNodeMoveInfo& info, bool fromLeft, bool exitSameSide);
  // Eases the node from `from` to `to` over transitionTime, then runs
  // `thenAction` when given.
  void moveNodeFromTo(eng::Node* node, const eng::Point& from, const eng::Point& to,
                      eng::ActionInterval* thenAction = nullptr);

  virtual eng::Node* getRoot() const { return root_.get(); }
  virtual void setRoot(eng::Node* root) { root_ = root; }
  virtual eng::Menu* getDefaultMenu() const { return defaultMenu_.get(); }
  virtual void setDefaultMenu(eng::Menu* menu) { defaultMenu_ = menu; }
  virtual eng::MenuItem* getDefaultMenuItem() const { return defaultMenuItem_.get(); }
  virtual void setDefaultMenuItem(eng::MenuItem* item) { defaultMenuItem_ = item; }
  virtual eng::Signal<>& getHideStartedSignal() { return hideStartedSignal_; }
  virtual eng::Signal<>& getHideCompleteSignal() { return hideCompleteSignal_; }
  virtual eng::Signal<>& getShowStartedSignal() { return showStartedSignal_; }
  virtual eng::Signal<>& getShowCompleteSignal() { return showCompleteSignal_; }
  virtual bool getIsShowing() const { return isShowing_; }
  virtual void setIsShowing(bool showing) { isShowing_ = showing; }
  virtual bool getIsHiding() const { return isHiding_; }
  virtual void setIsHiding(bool hiding) { isHiding_ = hiding; }
  virtual float getTransitionTime() const { return transitionTime_; }
  virtual void setTransitionTime(float seconds) { transitionTime_ = seconds; }
  virtual eng::LayoutReader* getReader() const { return reader_.get(); }
  virtual void setReader(eng::LayoutReader* reader) { reader_ = reader; }
  virtual const std::vector<MenuHandlerEntry>& getNamesToMenuHandlers() const { return namesToMenuHandlers_; }
  virtual void setNamesToMenuHandlers(std::vector<MenuHandlerEntry> entries) {
    namesToMenuHandlers_ = std::move(entries);
  }
  virtual const std::vector<VariableEntry>& getNamesToVariables() const { return namesToVariables_; }
  virtual void setNamesToVariables(std::vector<VariableEntry> entries) { namesToVariables_ = std::move(entries); }

protected:
  // For a subclass's init, before initWithLayoutFile: the document's member
  // `name` fills `member` (a node of kind T).
  template <typename T>
  void addMemberVariable(const std::string& name, eng::RefPtr<T>& member) {
    namesToVariables_.emplace_back(name, [&member](eng::Node* node) {
      T* typed = dynamic_cast<T*>(node);
      if (typed) member = typed;
      return typed != nullptr;
    });
  }
  template <typename T>
  void addMenuHandler(const std::string& name, void (T::*handler)(eng::Ref*)) {
    namesToMenuHandlers_.emplace_back(name, eng::menuHandler(handler));
  }

  // The timeline player of the screen's document.
  eng::TimelinePlayer* getTimelinePlayer() const;
  // The node kinds screen documents are read with.
  static eng::NodeLoaderLibrary* createNodeLoaderLibrary();
  // The design scale of the running game manager (1 without one).
  static float designScale();

private:
  // A listener may remove this screen from its parent; it lives through the call.
  void announce(eng::Signal<>& signal);

  eng::RefPtr<eng::Node> root_;
  eng::RefPtr<eng::Menu> defaultMenu_;
  eng::RefPtr<eng::MenuItem> defaultMenuItem_;
  eng::Signal<> hideStartedSignal_;
  eng::Signal<> hideCompleteSignal_;
  eng::Signal<> showStartedSignal_;
  eng::Signal<> showCompleteSignal_;
  bool isShowing_ = false;
  bool isHiding_ = false;
  float transitionTime_ = 0;
  eng::RefPtr<eng::LayoutReader> reader_;
  std::vector<MenuHandlerEntry> namesToMenuHandlers_;
  std::vector<VariableEntry> namesToVariables_;
  std::string layoutName_;
};
