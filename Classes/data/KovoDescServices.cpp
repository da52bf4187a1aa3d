/*
 * Keeps one program-wide pointer; a lookup returns it, or a default built on first need.
 */
#include "data/KovoDescServices.h"

namespace {
KovoDescServices* installed = nullptr;
}

KovoDescServices& KovoDescServices::getShared() {
  static KovoDescServices defaults;
  return installed ? *installed : defaults;
}

void KovoDescServices::setShared(KovoDescServices* services) { installed = services; }
