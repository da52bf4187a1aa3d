/*
 * Reports broken conditions in two ways: assertionFailed logs and ends the program, while
 * showAssertError shows a message box and returns.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/MessageBox.h"

namespace eng {

void assertionFailed(const char* condition, const char* file, const char* function, int line) {
  Log::write("Assertion failed: (%s), file %s, function %s, line %d", condition, file, function, line);
  // abort() need not flush open streams, so this comes first.
  std::fflush(stderr);
  std::abort();
}

void showAssertError(const char* file, const char* function, int line) {
  char text[512];
  // Longer text is cut to 511 characters.
  std::snprintf(text, sizeof text, "%s function:%s line:%d", file, function, line);
  MessageBox::show("Assert error", text);
}

}  // namespace eng
