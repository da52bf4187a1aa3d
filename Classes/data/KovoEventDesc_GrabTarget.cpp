#include "data/KovoEventDesc_GrabTarget.h"

bool KovoEventDesc_GrabTarget::initWithDictionary(KovoDictionary* dictionary, const std::string& name,
                                                  const std::string& fileName) {
  return KovoEventDesc::initWithDictionary(dictionary, name, fileName) && readBounds(dictionary, fileName, &bounds_);
}
