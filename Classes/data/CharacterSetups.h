#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace eng {
class Dictionary;
}

// A CSV tuning table: row key -> (column name -> boxed float). Line 0 is the
// header; its first field heads the key column. In every later line an empty
// field ends the row, and text after the last comma is not a field, so each
// line ends with a comma. Read once, read-only afterwards.
class CharacterSetups : public eng::Ref {
public:
  // Autoreleased; null (logged) when the table cannot be built.
  static CharacterSetups* create(const std::string& fileName);
  ~CharacterSetups() override;

  bool init(const std::string& fileName);

  // An autoreleased table read from `fileName`; empty when the file cannot
  // be read. Fields beyond the buffer and cells beyond the header are cut,
  // each with a log line naming the file and the line.
  static eng::Dictionary* createCharacterSetupsFromCSV(const std::string& fileName);
  // The same from CSV text; `fileName` names it in log lines.
  static eng::Dictionary* createCharacterSetupsFromText(const std::string& text, const std::string& fileName);

  // True, storing the cell, when both the row and the column exist;
  // otherwise the variable is untouched.
  bool getValue(const std::string& rowKey, const std::string& columnName, float* value) const;
  // The cell truncated toward zero (clamped to the int range).
  bool getValue(const std::string& rowKey, const std::string& columnName, int* value) const;

  virtual eng::Dictionary* getSetups() const { return setups_; }
  // Stores only: neither retains nor releases.
  virtual void setSetups(eng::Dictionary* setups) { setups_ = setups; }

private:
  eng::Dictionary* setups_ = nullptr;
};
