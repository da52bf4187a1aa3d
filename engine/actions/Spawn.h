#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/core/RefPtr.h"

namespace eng {

// Runs actions side by side; its duration is the longest of theirs.
class Spawn : public ActionInterval {
public:
  template <typename... Actions>
  static Spawn* create(Actions*... actions) {
    return createWithList({static_cast<ActionInterval*>(actions)...});
  }
  // Null entries are skipped.
  static Spawn* createWithList(const std::vector<ActionInterval*>& actions);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;

protected:
  explicit Spawn(std::vector<RefPtr<ActionInterval>> actions);

private:
  std::vector<RefPtr<ActionInterval>> actions_;
  std::vector<bool> finished_;
};

}  // namespace eng
