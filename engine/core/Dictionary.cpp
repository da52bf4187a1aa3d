/*
 * Keeps the entries in a vector for their order, and a hash map from key to vector position for
 * fast lookup. Each change must keep both in step: index_ has one position for each entry, and it
 * is that entry's place in entries_.
 */
#include "engine/core/Dictionary.h"

#include "engine/core/String.h"

namespace eng {

Dictionary* Dictionary::create() {
  auto* d = new Dictionary();
  d->autorelease();
  return d;
}

Dictionary* Dictionary::createWithDictionary(const Dictionary* other) {
  Dictionary* d = create();
  d->copyEntriesFrom(other);
  return d;
}

void Dictionary::copyEntriesFrom(const Dictionary* other) {
  if (!other || other == this) return;
  entries_ = other->entries_;
  // The positions stay valid because the entries were copied in the same order.
  index_ = other->index_;
}

Ref* Dictionary::objectForKey(const std::string& key) const {
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : entries_[it->second].second.get();
}

const std::string& Dictionary::valueForKey(const std::string& key) const {
  // Static, so the returned reference stays valid after the call.
  static const std::string empty;
  auto* s = get<String>(key);
  return s ? s->getText() : empty;
}

void Dictionary::setObject(Ref* object, const std::string& key) {
  if (!object) {
    removeObjectForKey(key);
    return;
  }
  auto it = index_.find(key);
  if (it != index_.end()) {
    // An existing key keeps its place in the order; only its value changes.
    entries_[it->second].second = object;
    return;
  }
  // Must come before emplace_back: the size is still the position the new entry will take.
  index_.emplace(key, entries_.size());
  entries_.emplace_back(key, RefPtr<Ref>(object));
}

void Dictionary::removeObjectForKey(const std::string& key) {
  auto it = index_.find(key);
  if (it == index_.end()) return;
  entries_.erase(entries_.begin() + static_cast<long>(it->second));
  // Erasing moves later entries down by one. After removing a from a, b, c, the stored positions 1
  // and 2 must become 0 and 1.
  reindex();
}

void Dictionary::removeAllObjects() {
  entries_.clear();
  index_.clear();
}

std::vector<std::string> Dictionary::allKeys() const {
  std::vector<std::string> keys;
  keys.reserve(entries_.size());
  for (const Entry& e : entries_) keys.push_back(e.first);
  return keys;
}

void Dictionary::reindex() {
  index_.clear();
  for (size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
}

}  // namespace eng
