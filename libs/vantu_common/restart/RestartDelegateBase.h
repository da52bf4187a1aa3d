#pragma once

#include <string>

#include "engine/core/Ref.h"

// One named checkpoint value: read from its owner into an in-memory
// snapshot and written back, or kept in the persistent settings under keys
// derived from the id.
class RestartDelegateBase : public eng::Ref {
public:
  // Snapshot from the owner, and back to it.
  virtual void saveValue() = 0;
  virtual void loadValue() = 0;
  // Snapshot from the owner and into the settings; from the settings and
  // back to the owner.
  virtual void saveValueToUserDefault() = 0;
  virtual void loadValueFromUserDefault() = 0;

  virtual const std::string& getID() const { return id_; }
  virtual void setID(const std::string& id) { id_ = id; }

protected:
  explicit RestartDelegateBase(std::string id) : id_(std::move(id)) {}

private:
  std::string id_;
};
