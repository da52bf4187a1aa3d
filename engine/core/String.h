#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace eng {

// A reference-counted text: the scalar value of property lists and the
// element of string arrays.
class String : public Ref {
public:
  static String* create(std::string text);
  explicit String(std::string text) : text_(std::move(text)) {}

  const std::string& getText() const { return text_; }
  const char* c_str() const { return text_.c_str(); }
  int intValue() const;
  float floatValue() const;
  double doubleValue() const;
  bool boolValue() const;

private:
  std::string text_;
};

// Boxed numbers for containers of Refs.
class Float : public Ref {
public:
  static Float* create(float value);
  explicit Float(float value) : value_(value) {}
  float getValue() const { return value_; }

private:
  float value_;
};

class Integer : public Ref {
public:
  static Integer* create(int value);
  explicit Integer(int value) : value_(value) {}
  int getValue() const { return value_; }

private:
  int value_;
};

class Bool : public Ref {
public:
  static Bool* create(bool value);
  explicit Bool(bool value) : value_(value) {}
  bool getValue() const { return value_; }

private:
  bool value_;
};

}  // namespace eng
