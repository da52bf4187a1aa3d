#include "data/KovoEventDesc_Delay.h"

#include "data/KovoDictionary.h"
#include "engine/core/Assert.h"

bool KovoEventDesc_Delay::initWithDictionary(KovoDictionary* dictionary, const std::string& name,
                                             const std::string& fileName) {
  if (!KovoEventDesc::initWithDictionary(dictionary, name, fileName)) return false;
  bool hasDelay = dictionary->getFloat("Delay", &delay_);
  KOVO_ASSERT(hasDelay);
  return true;
}
