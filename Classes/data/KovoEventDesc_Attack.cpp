#include "data/KovoEventDesc_Attack.h"

#include "data/KovoDictionary.h"
#include "engine/core/Assert.h"

bool KovoEventDesc_Attack::initWithDictionary(KovoDictionary* dictionary, const std::string& name,
                                              const std::string& fileName) {
  if (!KovoEventDesc_Delay::initWithDictionary(dictionary, name, fileName)) return false;
  if (!readBounds(dictionary, fileName, &bounds_)) return false;
  if (!readAttackType(dictionary)) KOVO_ASSERT_BOX();
  dictionary->getFloat("DamageMod", &damageMod_);
  bool knockOut = false;
  if (dictionary->getBool("KO", &knockOut) && knockOut) attackType_ = kAttackType_KO;
  return true;
}

bool KovoEventDesc_Attack::readAttackType(const KovoDictionary* dictionary) {
  std::string text;
  if (!dictionary->getString("AttackType", &text)) return true;
  if (text == "Normal") {
    attackType_ = kAttackType_Normal;
  } else if (text == "KO") {
    attackType_ = kAttackType_KO;
  } else if (text == "Stun") {
    attackType_ = kAttackType_Stun;
  } else {
    return false;
  }
  return true;
}
