#pragma once
/// Typed tuning values by key: the contract every feature reads, the six
/// tables behind it and the contract of the game's filler.
///
/// Each getter looks only in the table of its own type: no default, no
/// fallback to another table, no conversion (strings are never parsed). A
/// missing key raises Common::KeyNotFoundException to the caller. Only the
/// text and 32-bit tables have a presence test.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/config/key_errors.h"

namespace DefaultConfig::Runtime {

/// One typed table. Keys are exact, case-sensitive texts.
template <class V>
class ConfigValueTable {
 public:
  /// Adds a key; one already held raises Common::DuplicateKeyException.
  void Add(std::string key, V value) {
    if (values_.contains(key)) throw Common::DuplicateKeyException(key);
    values_.emplace(std::move(key), std::move(value));
  }
  bool ContainsKey(std::string_view key) const { return values_.find(key) != values_.end(); }
  /// Common::KeyNotFoundException for a key the table lacks.
  const V& At(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) throw Common::KeyNotFoundException::ForKey(key);
    return it->second;
  }
  size_t Count() const { return values_.size(); }

 private:
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, V, TextHash, std::equal_to<>> values_;
};

class IConfigValuesService {
 public:
  virtual ~IConfigValuesService() = default;
  virtual std::string GetStringValue(std::string_view key) const = 0;
  virtual int64_t GetLongValue(std::string_view key) const = 0;
  virtual bool HasStringValue(std::string_view key) const = 0;
  virtual bool HasIntValue(std::string_view key) const = 0;
  virtual int32_t GetIntValue(std::string_view key) const = 0;
  virtual double GetDoubleValue(std::string_view key) const = 0;
  /// The stored 32-bit float, widened exactly (0.1f reads 0.10000000149011612).
  virtual double GetFloatValue(std::string_view key) const = 0;
  virtual bool GetBoolValue(std::string_view key) const = 0;
};

/// The game's filler: adds its built-in table of values to the six tables,
/// given in this order (not the order of the service's fields). It keeps no
/// reference to them.
class IDefaultConfigValuesInitializationService {
 public:
  virtual ~IDefaultConfigValuesInitializationService() = default;
  virtual void Initialize(ConfigValueTable<std::string>& stringDic, ConfigValueTable<int32_t>& intDic,
                          ConfigValueTable<int64_t>& longDic, ConfigValueTable<double>& doubleDic,
                          ConfigValueTable<float>& floatDic, ConfigValueTable<bool>& boolDic) = 0;
};

/// The start-up chain's request to fill the values, and the answer that they are filled.
struct WantToInitializeConfigValuesInfo {
  bool operator==(const WantToInitializeConfigValuesInfo&) const = default;
};
struct ConfigValuesInitializedInfo {
  bool operator==(const ConfigValuesInitializedInfo&) const = default;
};

}  // namespace DefaultConfig::Runtime
