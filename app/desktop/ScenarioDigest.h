#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace eng {
class Node;
}

namespace kovo {

// A per-frame fingerprint of the game for determinism checks: one line per
// frame, "<frame> <hash>", hashing the position, scale, rotation and
// visibility of every node of the running scene (game layer, actors and
// screens) in tree order, and the health of every actor. Two runs with the same seed and input must write
// the same file.
class ScenarioDigest {
public:
  // Null, with a log line naming the path, when the file cannot be written.
  static std::unique_ptr<ScenarioDigest> open(const std::string& path);
  ~ScenarioDigest();
  ScenarioDigest(const ScenarioDigest&) = delete;
  ScenarioDigest& operator=(const ScenarioDigest&) = delete;

  // Appends the line of the frame just run (0 without a running scene).
  void record(uint64_t frame);

  // FNV-1a over the tree below root (root included); 0 for null.
  static uint64_t hashTree(eng::Node* root);

private:
  explicit ScenarioDigest(std::FILE* file) : file_(file) {}

  std::FILE* file_;
};

}  // namespace kovo
