#pragma once

#include <vector>

namespace eng {

class SignalBase;

// Base of every object whose member functions connect to signals. It knows
// the signals it is connected to so that destroying it disconnects it: a
// dead listener is never called.
class SignalListener {
public:
  SignalListener() = default;
  // A copy starts with no connections of its own.
  SignalListener(const SignalListener&) {}
  SignalListener& operator=(const SignalListener&) { return *this; }
  virtual ~SignalListener();

  void disconnectAllSignals();

private:
  friend class SignalBase;
  void attach(SignalBase* signal);
  void detach(SignalBase* signal);

  // One entry per connection, so a signal appears as often as it has
  // connections to this listener.
  std::vector<SignalBase*> signals_;
};

// The part of a signal that listeners see when they die.
class SignalBase {
public:
  SignalBase() = default;
  SignalBase(const SignalBase&) = delete;
  SignalBase& operator=(const SignalBase&) = delete;

protected:
  ~SignalBase() = default;
  static void attach(SignalListener* listener, SignalBase* signal) { listener->attach(signal); }
  static void detach(SignalListener* listener, SignalBase* signal) { listener->detach(signal); }

private:
  friend class SignalListener;
  // Drops every connection of the listener without touching its list.
  virtual void forgetListener(SignalListener* listener) = 0;
};

}  // namespace eng
