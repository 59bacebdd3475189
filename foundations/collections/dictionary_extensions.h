#pragma once
/// Optional and defaulted lookups in dictionaries (IDictionaryExtension): any
/// map with `find` (std::map, std::unordered_map, ...), one lookup per call.

#include "foundations/optional/optional.h"

namespace Common {

class IDictionaryExtension {
 public:
  IDictionaryExtension() = delete;

  /// Optionals::Of of the stored value (a stored null pointer raises
  /// ArgumentNullException("val"); a stored 0 or false is present), or the
  /// empty optional for a missing key.
  template <class Dictionary, class Key>
  static Optional<typename Dictionary::mapped_type> GetOptionalValue(const Dictionary& source, const Key& key) {
    const auto found = source.find(key);
    if (found == source.end()) return Optionals::Empty<typename Dictionary::mapped_type>();
    return Optionals::Of<typename Dictionary::mapped_type>(found->second);
  }

  /// The stored value (null included), or the value type's default.
  template <class Dictionary, class Key>
  static typename Dictionary::mapped_type GetValueOrDefault(const Dictionary& source, const Key& key) {
    const auto found = source.find(key);
    if (found == source.end()) return typename Dictionary::mapped_type{};
    return found->second;
  }
};

}  // namespace Common
