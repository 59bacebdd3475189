#pragma once
/// The platform's errors of keyed tables: a key that a table lacks, a key
/// added twice, an empty sequence. Configuration reads and model lookups raise them to their callers.

#include <stdexcept>
#include <string>
#include <string_view>

namespace Common {

/// A read of a key that the table does not hold.
class KeyNotFoundException : public std::out_of_range {
 public:
  explicit KeyNotFoundException(const std::string& message) : std::out_of_range(message) {}
  /// The platform's text for a missing key, naming it.
  static KeyNotFoundException ForKey(std::string_view key) {
    return KeyNotFoundException("The given key '" + std::string(key) + "' was not present in the dictionary.");
  }
};

/// An add of a key that the table already holds.
class DuplicateKeyException : public std::invalid_argument {
 public:
  explicit DuplicateKeyException(std::string_view key)
      : std::invalid_argument("An item with the same key has already been added. Key: " + std::string(key)),
        key_(key) {}
  const std::string& Key() const noexcept { return key_; }

 private:
  std::string key_;
};

/// An operation that the object's state does not allow (the first element of an empty sequence).
class InvalidOperationException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace Common
