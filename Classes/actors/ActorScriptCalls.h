#pragma once

// Script entry points of the fighting actor that are not plain methods.

class KovoActor;

namespace kovo::script {

// A script's delete takes the actor out of the world (collision list and
// actor layer); it is destroyed once nothing else holds it.
void deleteKovoActor(KovoActor* self);

}  // namespace kovo::script
