#pragma once
/// Key-value preferences: small typed values by key (balances, flags,
/// counters, dates as text) that outlive the program.
///
/// Semantics every store shares (they live here, not in the stores):
/// - a key holds one value of one type: int32, float or string; setting a key
///   to another type replaces the value and its type;
/// - a read of a missing key, or of a key that holds another type, gives the
///   default (GetInt on a string key gives the default);
/// - a Set, a DeleteKey or a DeleteAll is visible at once to every reader of
///   the store; Save makes every change so far durable, and a change survives
///   a crash once Save has returned success;
/// - failures are returned as IoStatus and also written to the engine log as
///   an error tagged "[PREFERENCES]  " with the key (never the value); a
///   failed Set leaves the old value; a failed Save keeps the changes pending
///   (still visible) and the next Save tries them again.
///
/// Stores are safe to use from any thread; the game uses them on the main thread.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/io/io_result.h"

namespace engine::io {

/// One stored value; the alternative is the key's type.
using PreferenceValue = std::variant<int32_t, float, std::string>;

class IPreferences {
 public:
  virtual ~IPreferences() = default;

  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  IoStatus SetInt(std::string_view key, int32_t value);
  IoStatus SetFloat(std::string_view key, float value);
  IoStatus SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  IoStatus Save();

  /// The stored value of any type, when the key exists.
  std::optional<PreferenceValue> Find(std::string_view key) const { return DoFind(key); }

 protected:
  virtual std::optional<PreferenceValue> DoFind(std::string_view key) const = 0;
  virtual IoStatus DoSet(std::string_view key, PreferenceValue value) = 0;
  virtual void DoDelete(std::string_view key) = 0;
  virtual void DoDeleteAll() = 0;
  virtual IoStatus DoSave() = 0;
};

}  // namespace engine::io
