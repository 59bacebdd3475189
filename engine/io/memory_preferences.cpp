/*
 * Keeps two maps: reads, sets and deletes work on the live one, a save copies it over the saved
 * one, and a simulated restart copies the saved one back. One mutex guards both maps, the failure
 * switches and the save counter.
 */
#include "engine/io/memory_preferences.h"

namespace engine::io {

// live_ must copy `saved` before saved_ moves from it; this holds because members are initialised
// in declaration order, live_ first.
MemoryPreferences::MemoryPreferences(Values saved) : live_(saved), saved_(std::move(saved)) {}

void MemoryPreferences::SetFailSets(bool fail) {
  std::lock_guard lock(mutex_);
  failSets_ = fail;
}

void MemoryPreferences::SetFailSaves(bool fail) {
  std::lock_guard lock(mutex_);
  failSaves_ = fail;
}

MemoryPreferences::Values MemoryPreferences::SavedValues() const {
  std::lock_guard lock(mutex_);
  return saved_;
}

MemoryPreferences::Values MemoryPreferences::LiveValues() const {
  std::lock_guard lock(mutex_);
  return live_;
}

int MemoryPreferences::SaveCount() const {
  std::lock_guard lock(mutex_);
  return saveCount_;
}

void MemoryPreferences::SimulateRestart() {
  std::lock_guard lock(mutex_);
  live_ = saved_;
}

std::optional<PreferenceValue> MemoryPreferences::DoFind(std::string_view key) const {
  std::lock_guard lock(mutex_);
  auto it = live_.find(key);
  if (it == live_.end()) return std::nullopt;
  return it->second;
}

IoStatus MemoryPreferences::DoSet(std::string_view key, PreferenceValue value) {
  std::lock_guard lock(mutex_);
  if (failSets_) return IoError{IoErrorKind::NoSpace, "the preferences store is full (injected failure)", 0};
  // Replaces the whole variant, so the key takes the new value's type too.
  live_.insert_or_assign(std::string(key), std::move(value));
  return {};
}

void MemoryPreferences::DoDelete(std::string_view key) {
  std::lock_guard lock(mutex_);
  if (auto it = live_.find(key); it != live_.end()) live_.erase(it);
}

void MemoryPreferences::DoDeleteAll() {
  std::lock_guard lock(mutex_);
  // saved_ stays, so a restart before the next save brings the values back.
  live_.clear();
}

IoStatus MemoryPreferences::DoSave() {
  std::lock_guard lock(mutex_);
  if (failSaves_) return IoError{IoErrorKind::Failed, "the preferences could not be written (injected failure)", 0};
  // A refused save returns above, leaving the live changes for the next one.
  saved_ = live_;
  ++saveCount_;
  return {};
}

}  // namespace engine::io
