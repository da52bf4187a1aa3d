// CSV tuning tables from outside: any bytes become a table, whose cells are
// then read back by every row key and column name the header names.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/CharacterSetups.h"
#include "data/HandyFunctions.h"
#include "engine/core/Array.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Log.h"
#include "engine/core/String.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool muted = (eng::Log::setEchoToStderr(false), true);
  (void)muted;
  const std::string text(reinterpret_cast<const char*>(data), size);
  HandyFunctions::cvsLineToArray(text, false);
  auto setups = eng::RefPtr<CharacterSetups>::adopt(new CharacterSetups());
  setups->setSetups(CharacterSetups::createCharacterSetupsFromText(text, "fuzz.csv"));
  eng::Array* header = HandyFunctions::cvsLineToArray(text.substr(0, text.find('\n')), true);
  for (const auto& [rowKey, row] : *setups->getSetups()) {
    for (const auto& column : *header) {
      int value = 0;
      setups->getValue(rowKey, static_cast<const eng::String*>(column.get())->getText(), &value);
    }
  }
  setups->setSetups(nullptr);
  eng::AutoreleasePool::getInstance().drain();
  return 0;
}
