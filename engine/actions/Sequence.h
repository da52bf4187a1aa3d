#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/core/RefPtr.h"

namespace eng {

// Runs actions one after another; its duration is theirs summed. Each one
// is started when the one before has finished, so later ones see the
// target as the earlier ones left it.
class Sequence : public ActionInterval {
public:
  template <typename... Actions>
  static Sequence* create(Actions*... actions) {
    return createWithList({static_cast<ActionInterval*>(actions)...});
  }
  // Null entries are skipped.
  static Sequence* createWithList(const std::vector<ActionInterval*>& actions);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;

protected:
  explicit Sequence(std::vector<RefPtr<ActionInterval>> actions);

private:
  std::vector<RefPtr<ActionInterval>> actions_;
  size_t current_ = 0;
  bool currentStarted_ = false;
  float currentStart_ = 0;
};

}  // namespace eng
