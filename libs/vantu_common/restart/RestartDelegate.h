#pragma once

#include <functional>
#include <string>

#include "engine/core/Geometry.h"
#include "vantu_common/restart/RestartDelegateBase.h"

namespace eng {
class Settings;
}

// A checkpoint value of type T (bool, int, float, std::string or
// eng::Point) with the owner's getter and setter. A missing settings key
// reads as the type's zero. Point values use the keys id + "_X" and id + "_Y".
template <typename T>
class RestartDelegate : public RestartDelegateBase {
public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  // Autoreleased.
  static RestartDelegate* create(const std::string& id, Getter getter, Setter setter, eng::Settings& settings);

  void saveValue() override;
  // Logs "Restart - load value for <id>".
  void loadValue() override;
  void saveValueToUserDefault() override;
  void loadValueFromUserDefault() override;

  virtual const Getter& getGetValueDelegate() const { return getter_; }
  virtual void setGetValueDelegate(Getter getter) { getter_ = std::move(getter); }
  virtual const Setter& getSetValueDelegate() const { return setter_; }
  virtual void setSetValueDelegate(Setter setter) { setter_ = std::move(setter); }
  const T& getValue() const { return value_; }
  void setValue(const T& value) { value_ = value; }

private:
  RestartDelegate(const std::string& id, Getter getter, Setter setter, eng::Settings& settings);

  Getter getter_;
  Setter setter_;
  T value_{};
  eng::Settings& settings_;
};

extern template class RestartDelegate<bool>;
extern template class RestartDelegate<int>;
extern template class RestartDelegate<float>;
extern template class RestartDelegate<std::string>;
extern template class RestartDelegate<eng::Point>;
