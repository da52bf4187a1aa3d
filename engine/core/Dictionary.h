#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"

namespace eng {

class String;
class Array;

// String keys to retained Refs, iterated in insertion order (the order of
// the property-list file it was read from).
class Dictionary : public Ref {
public:
  using Entry = std::pair<std::string, RefPtr<Ref>>;

  static Dictionary* create();
  static Dictionary* createWithDictionary(const Dictionary* other);
  Dictionary() = default;

  size_t count() const { return entries_.size(); }
  Ref* objectForKey(const std::string& key) const;
  template <typename T>
  T* get(const std::string& key) const { return dynamic_cast<T*>(objectForKey(key)); }
  // The text of a String value; empty when absent or not a String.
  const std::string& valueForKey(const std::string& key) const;

  void setObject(Ref* object, const std::string& key);
  void removeObjectForKey(const std::string& key);
  void removeAllObjects();
  std::vector<std::string> allKeys() const;

  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

protected:
  void copyEntriesFrom(const Dictionary* other);

private:
  void reindex();

  std::vector<Entry> entries_;
  std::unordered_map<std::string, size_t> index_;
};

}  // namespace eng
