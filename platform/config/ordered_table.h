#pragma once
/// Internal: a table by text key that remembers insertion order, as the
/// platform's dictionaries enumerate. Replacing a key's value keeps its place.

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/config/key_errors.h"

namespace Common::LevelConfig::detail {

template <class V>
class OrderedTable {
 public:
  /// Adds a key; a key already held raises DuplicateKeyException.
  void Add(const std::string& key, V value) {
    if (index_.contains(key)) throw DuplicateKeyException(key);
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
  }
  /// Adds or replaces (in place).
  void Set(const std::string& key, V value) {
    if (const auto it = index_.find(key); it != index_.end()) {
      entries_[it->second].second = std::move(value);
      return;
    }
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
  }
  bool Contains(const std::string& key) const { return index_.contains(key); }
  /// KeyNotFoundException for a key the table lacks.
  const V& At(const std::string& key) const {
    const auto it = index_.find(key);
    if (it == index_.end()) throw KeyNotFoundException::ForKey(key);
    return entries_[it->second].second;
  }
  const std::vector<std::pair<std::string, V>>& Entries() const { return entries_; }
  size_t Size() const { return entries_.size(); }
  void Reserve(size_t count) {
    entries_.reserve(count);
    index_.reserve(count);
  }

 private:
  std::vector<std::pair<std::string, V>> entries_;
  std::unordered_map<std::string, size_t> index_;
};

}  // namespace Common::LevelConfig::detail
