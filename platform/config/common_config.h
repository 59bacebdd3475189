#pragma once
/// The common configuration asset: authored key and value entries. Its texts
/// may name other keys of the same asset in braces ("x{b}y"), resolved when
/// read, so one value can be built from others.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/config/config_asset.h"

namespace Brovik::Config {

enum class ValueTypeEnum : int32_t { stringValue = 0, intValue = 1, floatValue = 2, boolValue = 3, objectValue = 4 };

/// Every entry carries all five value fields; `valueType` names the one the author meant.
struct ValueUnion {
  std::string stringValue;
  int32_t intValue = 0;
  float floatValue = 0;
  bool boolValue = false;
  std::shared_ptr<AssetObject> objectValue;
  ValueTypeEnum valueType = ValueTypeEnum::stringValue;
};

struct KeyValueValueUnion {
  std::string key;
  /// Shared with the lookup map after enable: ClearUnused changes both.
  std::shared_ptr<ValueUnion> value;
};

class CommonConfigScriptableObject final : public AbstractConfigScriptableObject {
 public:
  using AbstractConfigScriptableObject::AbstractConfigScriptableObject;

  /// The authored entries, in authoring order.
  std::vector<KeyValueValueUnion>& UnionParameters() { return unionParameters; }
  const std::vector<KeyValueValueUnion>& UnionParameters() const { return unionParameters; }

  bool HasKey(std::string_view key) const override;
  /// The stored text with every "{key}" replaced by that key's own resolved text.
  std::string GetString(std::string_view key) const override;
  int32_t GetInt(std::string_view key) const override { return Lookup(key).intValue; }
  float GetFloat(std::string_view key) const override { return Lookup(key).floatValue; }
  bool GetBoolean(std::string_view key) const override { return Lookup(key).boolValue; }
  std::shared_ptr<AssetObject> GetObject(std::string_view key) const override { return Lookup(key).objectValue; }
  using AbstractConfigScriptableObject::GetObject;

  void SetString(std::string_view key, std::string_view val) override;
  void SetInt(std::string_view key, int32_t val) override;
  void SetFloat(std::string_view key, float val) override;
  void SetBool(std::string_view key, bool val) override;
  void SetObject(std::string_view key, std::shared_ptr<AssetObject> val) override;

  /// Back to the authored value of that type; a key never authored logs an error and changes nothing.
  void ResetString(std::string_view key) override;
  void ResetInt(std::string_view key) override;
  void ResetFloat(std::string_view key) override;
  void ResetBool(std::string_view key) override;
  void ResetObject(std::string_view key) override;
  /// Every authored key back to its authored value object; keys only Set added stay.
  void ResetAll() override;
  void ClearUnused() override;

  void OnEnable() override;

 private:
  const ValueUnion& Lookup(std::string_view key) const;
  void Put(std::string_view key, ValueUnion value);
  /// Resets one field: `copy` moves that field from the authored value into a fresh one.
  template <class Copy>
  void Reset(std::string_view key, Copy copy);

  std::vector<KeyValueValueUnion> unionParameters;
  std::map<std::string, std::shared_ptr<ValueUnion>, std::less<>> unionDico;
};

}  // namespace Brovik::Config
