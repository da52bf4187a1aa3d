#include "data/CharacterSetups.h"

#include <cstdlib>
#include <vector>

#include "data/HandyFunctions.h"
#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Log.h"
#include "engine/core/String.h"

namespace {

// The cast is unchecked, so the array must hold eng::String objects.
const std::string& fieldText(const eng::Array* fields, size_t index) {
  return static_cast<const eng::String*>(fields->objectAtIndex(index))->getText();
}

// The fields of line `lineIndex`, logging when one was longer than a field
// may be.
eng::Array* readFields(const std::string& line, const std::string& fileName, size_t lineIndex) {
  bool truncated = false;
  eng::Array* fields = HandyFunctions::cvsLineToArray(line, true, &truncated);
  if (truncated) {
    KOVO_LOG("%s line %zu: a field is longer than %zu bytes and was cut", fileName.c_str(), lineIndex + 1,
             HandyFunctions::kMaxCsvFieldLength);
  }
  return fields;
}

}  // namespace

CharacterSetups* CharacterSetups::create(const std::string& fileName) {
  auto* setups = new CharacterSetups();
  // Autoreleasing before init means the failure path can return null without deleting the object.
  setups->autorelease();
  if (!setups->init(fileName)) {
    KOVO_LOG("Error: Unable to initialise CharacterSetups");
    return nullptr;
  }
  return setups;
}

CharacterSetups::~CharacterSetups() {
  if (setups_) setups_->release();
}

bool CharacterSetups::init(const std::string& fileName) {
  eng::Dictionary* table = createCharacterSetupsFromCSV(fileName);
  // An unreadable file is no failure here: it gives an empty table, in which every lookup returns
  // false.
  if (!table) return false;
  // Without this reference the autoreleased table would go when its pool drains. Calling init
  // again swaps tables and releases the earlier one.
  table->retain();
  if (setups_) setups_->release();
  setups_ = table;
  return true;
}

eng::Dictionary* CharacterSetups::createCharacterSetupsFromCSV(const std::string& fileName) {
  return createCharacterSetupsFromText(HandyFunctions::loadTextFile(fileName), fileName);
}

eng::Dictionary* CharacterSetups::createCharacterSetupsFromText(const std::string& text, const std::string& fileName) {
  auto* table = eng::Dictionary::create();
  eng::Array* lines = HandyFunctions::stringToArray(text, '\n');
  if (lines->empty()) return table;

  eng::Array* header = readFields(fieldText(lines, 0), fileName, 0);
  std::vector<std::string> columns;
  columns.reserve(header->count());
  for (size_t i = 0; i < header->count(); ++i) {
    KOVO_LOG("Category: %s", fieldText(header, i).c_str());
    // The key column's name is stored too, though never used for a cell, so that field and column
    // indexes match.
    columns.push_back(fieldText(header, i));
  }

  for (size_t lineIndex = 1; lineIndex < lines->count(); ++lineIndex) {
    eng::Array* fields = readFields(fieldText(lines, lineIndex), fileName, lineIndex);
    eng::Dictionary* row = nullptr;
    for (size_t column = 0; column < fields->count(); ++column) {
      const std::string& text = fieldText(fields, column);
      // Stops rather than skips: under the header "Key,A,B,C," the line "x,5,,7," stores only A =
      // 5, and C is missing, not 0. A line with an empty key stops before a row is created.
      if (text.empty()) break;
      if (column == 0) {
        row = eng::Dictionary::create();
        table->setObject(row, text);
        continue;
      }
      if (column >= columns.size()) {
        KOVO_LOG("%s line %zu: more cells than the header has columns; the rest of the line is ignored",
                 fileName.c_str(), lineIndex + 1);
        break;
      }
      // The row exists by now, because column 0 either created it or ended the line. Text that is
      // not a number becomes 0, and "12abc" becomes 12.
      row->setObject(eng::Float::create(static_cast<float>(std::strtod(text.c_str(), nullptr))), columns[column]);
    }
  }
  return table;
}

// A missing table, row or column all end in a null cell and return false. A null value pointer
// just tests whether the cell exists.
bool CharacterSetups::getValue(const std::string& rowKey, const std::string& columnName, float* value) const {
  auto* row = setups_ ? setups_->get<eng::Dictionary>(rowKey) : nullptr;
  auto* cell = row ? row->get<eng::Float>(columnName) : nullptr;
  if (!cell) return false;
  if (value) *value = cell->getValue();
  return true;
}

bool CharacterSetups::getValue(const std::string& rowKey, const std::string& columnName, int* value) const {
  float cell = 0;
  if (!getValue(rowKey, columnName, &cell)) return false;
  // A cell of 2.9 gives 2 and one of -2.9 gives -2.
  if (value) *value = HandyFunctions::truncateToInt(cell);
  return true;
}
