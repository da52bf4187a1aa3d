/*
 * Reduces the running scene to one number per frame and writes it as a line of text. The hash is
 * threaded by reference through a depth-first walk, parents before children, so changing the
 * fields mixed or their order changes the hashes written.
 */
#include "app/desktop/ScenarioDigest.h"

#include <bit>

#include "actors/KovoActor.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace kovo {

namespace {

constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

// Takes the low byte first by shifting, so the result does not depend on the machine's byte order.
void mix(uint64_t& hash, uint32_t value) {
  for (int byte = 0; byte < 4; ++byte) {
    hash ^= (value >> (byte * 8)) & 0xff;
    hash *= kFnvPrime;
  }
}

// Hashes the exact bits, so even 0.0 and -0.0 differ.
void mix(uint64_t& hash, float value) { mix(hash, std::bit_cast<uint32_t>(value)); }

void mixTree(uint64_t& hash, eng::Node& node) {
  mix(hash, node.getPosition().x);
  mix(hash, node.getPosition().y);
  mix(hash, node.getScaleX());
  mix(hash, node.getScaleY());
  mix(hash, node.getRotation());
  mix(hash, static_cast<uint32_t>(node.isVisible()));
  // The count records the tree's shape: a root with two leaves mixes 2, 0, 0, while a chain of
  // three mixes 1, 1, 0.
  mix(hash, static_cast<uint32_t>(node.getChildrenCount()));
  if (KovoActor* actor = KovoActor::toKovoActor(&node)) mix(hash, actor->getHealth());
  for (eng::Node* child : node.getChildren()) mixTree(hash, *child);
}

}  // namespace

std::unique_ptr<ScenarioDigest> ScenarioDigest::open(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) {
    KOVO_LOG("Cannot write the digest file '%s'", path.c_str());
    return nullptr;
  }
  return std::unique_ptr<ScenarioDigest>(new ScenarioDigest(file));
}

ScenarioDigest::~ScenarioDigest() { std::fclose(file_); }

void ScenarioDigest::record(uint64_t frame) {
  const uint64_t hash = hashTree(eng::Director::getInstance()->getRunningScene());
  std::fprintf(file_, "%llu %016llx\n", static_cast<unsigned long long>(frame), static_cast<unsigned long long>(hash));
}

uint64_t ScenarioDigest::hashTree(eng::Node* root) {
  if (!root) return 0;
  uint64_t hash = kFnvOffset;
  mixTree(hash, *root);
  return hash;
}

}  // namespace kovo
