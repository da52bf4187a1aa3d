#pragma once

namespace eng {

// Stops the program after logging the broken condition with its source file,
// function and line. Used for broken content invariants.
[[noreturn]] void assertionFailed(const char* condition, const char* file, const char* function, int line);

// The non-fatal content error: logs and shows the "Assert error" message box
// with the text "<file> function:<function> line:<line>", then returns.
void showAssertError(const char* file, const char* function, int line);

}  // namespace eng

#define KOVO_ASSERT(condition) \
  ((condition) ? static_cast<void>(0) : ::eng::assertionFailed(#condition, __FILE__, __func__, __LINE__))

#define KOVO_ASSERT_BOX() ::eng::showAssertError(__FILE__, __func__, __LINE__)
