/*
 * Logs each message first, then passes it to the presenter if one is installed; with none, the log
 * line is the only output.
 */
#include "engine/core/MessageBox.h"

#include "engine/core/Log.h"

namespace eng {
namespace {
MessageBox::Presenter& presenter() {
  static MessageBox::Presenter p;
  return p;
}
}  // namespace

void MessageBox::show(const std::string& title, const std::string& text) {
  Log::write("%s: %s", title.c_str(), text.c_str());
  if (presenter()) presenter()(title, text);
}

void MessageBox::setPresenter(Presenter p) { presenter() = std::move(p); }

}  // namespace eng
