#include "data/KovoEventDesc_Throw.h"

#include "data/KovoDictionary.h"

bool KovoEventDesc_Throw::initWithDictionary(KovoDictionary* dictionary, const std::string& name,
                                             const std::string& fileName) {
  if (!KovoEventDesc::initWithDictionary(dictionary, name, fileName)) return false;
  dictionary->getBool("ThrowBack", &throwBack_);
  dictionary->getFloat("Damage", &damage_);
  return true;
}
