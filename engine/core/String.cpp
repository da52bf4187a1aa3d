/*
 * Creates boxed values that start with one reference and hand it to the autorelease pool, so a
 * caller that wants to keep one must retain it. Text is converted to numbers afresh on each call.
 */
#include "engine/core/String.h"

#include <cstdlib>

namespace eng {

String* String::create(std::string text) {
  auto* s = new String(std::move(text));
  s->autorelease();
  return s;
}

// Like the C conversions: leading numeric text counts, anything else is 0.
int String::intValue() const { return std::atoi(text_.c_str()); }
float String::floatValue() const { return static_cast<float>(std::atof(text_.c_str())); }
double String::doubleValue() const { return std::atof(text_.c_str()); }
// Goes through intValue: "2" is true, while "0.5" and "true" both convert to 0 and give false.
bool String::boolValue() const { return intValue() != 0; }

Float* Float::create(float value) {
  auto* f = new Float(value);
  f->autorelease();
  return f;
}

Integer* Integer::create(int value) {
  auto* i = new Integer(value);
  i->autorelease();
  return i;
}

Bool* Bool::create(bool value) {
  auto* b = new Bool(value);
  b->autorelease();
  return b;
}

}  // namespace eng
