#pragma once

#include <string>

#include "engine/text/LabelBMFont.h"
#include "engine/ui/MenuItemLabel.h"
#include "screens/KovoScreen.h"

// A yes/no box ("message-box") that a screen opens over itself. Each answer
// plays "close", then calls the parent screen's callback for it and removes
// the box.
class MessageBoxScreen : public KovoScreen {
public:
  // A member function of the parent screen; null for none.
  using Callback = KovoScreen::AnimationCallback;

  // The box added to `parent` and showing, or null after logging why. Empty
  // yes and no texts keep the document's.
  static MessageBoxScreen* createAndShow(KovoScreen* parent, const std::string& message, const std::string& yesText,
                                         const std::string& noText, Callback onYes, Callback onNo, Callback onBack);

  // Loads the document with the message and the callbacks; starts invisible.
  bool initWithMessage(const std::string& message, Callback onYes, Callback onNo, Callback onBack);

  void onYes(eng::Ref* sender);
  void onNo(eng::Ref* sender);
  void onBack(eng::Ref* sender);

private:
  void setItemText(eng::MenuItemLabel* item, const std::string& text);
  void onYesClosed() { closeWith(yesCallback_); }
  void onNoClosed() { closeWith(noCallback_); }
  void onBackClosed() { closeWith(backCallback_); }
  // Hiding is complete: the parent hears the answer and the box goes away.
  void closeWith(Callback callback);

  eng::RefPtr<eng::LabelBMFont> messageLabel_;
  eng::RefPtr<eng::MenuItemLabel> noLabel_;
  eng::RefPtr<eng::MenuItemLabel> yesLabel_;
  Callback yesCallback_ = nullptr;
  Callback noCallback_ = nullptr;
  Callback backCallback_ = nullptr;
};
