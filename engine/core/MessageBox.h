#pragma once

#include <functional>
#include <string>

namespace eng {

// The platform message box. Every message is logged as "<title>: <text>";
// a front end with a window installs a presenter that shows it without
// blocking the frame.
class MessageBox {
public:
  using Presenter = std::function<void(const std::string& title, const std::string& text)>;

  static void show(const std::string& title, const std::string& text);
  static void setPresenter(Presenter presenter);
};

}  // namespace eng
