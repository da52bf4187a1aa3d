// Linked into every unit-test program: objects a test autoreleased are
// released when the test ends, as the frame driver does at the end of a
// frame, so no test leaks them into the next or past the program's end.
#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"

namespace {

class DrainAutoreleasePool : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override { eng::AutoreleasePool::getInstance().drain(); }
};

const bool registered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new DrainAutoreleasePool);
  return true;
}();

}  // namespace
