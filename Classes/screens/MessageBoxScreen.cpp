/*
 * Opens a question over a parent screen and reports which button closed it. createAndShow builds
 * the box, sets its texts, adds it to the parent and shows it. Each button starts the "close"
 * timeline with its own completion method, and that method passes the matching callback to
 * closeWith.
 */
#include "screens/MessageBoxScreen.h"

#include "engine/core/Log.h"

MessageBoxScreen* MessageBoxScreen::createAndShow(KovoScreen* parent, const std::string& message,
                                                  const std::string& yesText, const std::string& noText,
                                                  Callback onYes, Callback onNo, Callback onBack) {
  auto* box = new MessageBoxScreen();
  if (!parent || !box->initWithMessage(message, onYes, onNo, onBack)) {
    KOVO_LOG("Error: Unable to open message box '%s'", message.c_str());
    // The box is not autoreleased yet, so the reference from new is given back by hand.
    box->release();
    return nullptr;
  }
  box->autorelease();
  box->setItemText(box->yesLabel_, yesText);
  box->setItemText(box->noLabel_, noText);
  parent->addChild(box);
  box->show();
  return box;
}

bool MessageBoxScreen::initWithMessage(const std::string& message, Callback onYes, Callback onNo, Callback onBack) {
  addMemberVariable("messageLabel", messageLabel_);
  addMemberVariable("noLabel", noLabel_);
  addMemberVariable("yesLabel", yesLabel_);
  addMenuHandler("onYes", &MessageBoxScreen::onYes);
  addMenuHandler("onNo", &MessageBoxScreen::onNo);
  addMenuHandler("onBack", &MessageBoxScreen::onBack);
  if (!initWithLayoutFile("message-box")) return false;
  if (messageLabel_) messageLabel_->setString(message);
  yesCallback_ = onYes;
  noCallback_ = onNo;
  backCallback_ = onBack;
  // show returns at once for a visible screen, so the box must start hidden for "open" to run.
  setVisible(false);
  return true;
}

// Without force, a press is ignored while a timeline runs, so the first answer stands.
void MessageBoxScreen::onYes(eng::Ref*) { playAnimation("close", &MessageBoxScreen::onYesClosed, false); }

void MessageBoxScreen::onNo(eng::Ref*) { playAnimation("close", &MessageBoxScreen::onNoClosed, false); }

void MessageBoxScreen::onBack(eng::Ref*) { playAnimation("close", &MessageBoxScreen::onBackClosed, false); }

void MessageBoxScreen::setItemText(eng::MenuItemLabel* item, const std::string& text) {
  if (item && !text.empty()) item->setString(text);
}

void MessageBoxScreen::closeWith(Callback callback) {
  // The timeline that called us finishes after this returns, and the answer
  // may take the parent, and with it this box, away: the box lives until the
  // end of the frame.
  retain();
  autorelease();
  KovoScreen::onHideComplete();
  // Looked up after hiding is announced: a listener may have removed the box, and then there is no
  // parent to call.
  auto* parent = dynamic_cast<KovoScreen*>(getParent());
  if (parent && callback) (parent->*callback)();
  removeFromParent(true);
}
