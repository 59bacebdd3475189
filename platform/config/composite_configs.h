#pragma once
/// Configuration assets made of other configuration assets: a switch that
/// answers from the sub-configuration of the current application bundle id,
/// and a union whose first sub-configuration that has a key answers for it.
/// They hold their sub-configurations shared, since one sub-configuration can
/// serve several composites.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/config/config_asset.h"
#include "platform/config/config_cycle_guard.h"

namespace Brovik::Config {

struct BundleIdToAbstractConfig {
  std::string bundleID;
  std::shared_ptr<AbstractConfigScriptableObject> config;
};

class SwitchBetweenConfigScriptableObject final : public AbstractConfigScriptableObject {
 public:
  using AbstractConfigScriptableObject::AbstractConfigScriptableObject;

  const std::string& CurrentbundleId() const { return currentbundleId; }
  void CurrentbundleId(std::string bundleId) { currentbundleId = std::move(bundleId); }
  const std::vector<BundleIdToAbstractConfig>& Subconfigs() const { return subconfigs; }
  void Subconfigs(std::vector<BundleIdToAbstractConfig> configs) { subconfigs = std::move(configs); }

  bool HasKey(std::string_view key) const override;
  std::string GetString(std::string_view key) const override;
  int32_t GetInt(std::string_view key) const override;
  float GetFloat(std::string_view key) const override;
  bool GetBoolean(std::string_view key) const override;
  std::shared_ptr<AssetObject> GetObject(std::string_view key) const override;
  using AbstractConfigScriptableObject::GetObject;
  void SetString(std::string_view key, std::string_view val) override;
  void SetInt(std::string_view key, int32_t val) override;
  void SetFloat(std::string_view key, float val) override;
  void SetBool(std::string_view key, bool val) override;
  void SetObject(std::string_view key, std::shared_ptr<AssetObject> val) override;
  void SetBoolToTrue(std::string_view key) { SetBool(key, true); }
  void SetBoolToFalse(std::string_view key) { SetBool(key, false); }
  void ResetString(std::string_view key) override;
  void ResetInt(std::string_view key) override;
  void ResetFloat(std::string_view key) override;
  void ResetBool(std::string_view key) override;
  void ResetObject(std::string_view key) override;
  void ResetAll() override;
  /// Keeps only the entry of the current bundle id and clears it; logs an error when there is none.
  void ClearUnused() override;
  void OnEnable() override;

 private:
  /// The sub-configuration of the current bundle id; KeyNotFoundException for the id otherwise.
  AbstractConfigScriptableObject& Current() const;
  /// Runs `f` on the current sub-configuration inside a cycle frame, so a switch that contains itself ends in
  /// a cycle error.
  template <class F>
  decltype(auto) Forward(std::string_view key, F&& f) const {
    const detail::CycleGuard guard(*this, key);
    return f(Current());
  }

  std::string currentbundleId;
  std::vector<BundleIdToAbstractConfig> subconfigs;
  std::map<std::string, std::shared_ptr<AbstractConfigScriptableObject>, std::less<>> subconfigDico;
};

class UnionConfigScriptableObject final : public AbstractConfigScriptableObject {
 public:
  using AbstractConfigScriptableObject::AbstractConfigScriptableObject;

  /// In priority order.
  std::vector<std::shared_ptr<AbstractConfigScriptableObject>>& Subconfigs() { return subconfigs; }
  const std::vector<std::shared_ptr<AbstractConfigScriptableObject>>& Subconfigs() const { return subconfigs; }

  bool HasKey(std::string_view key) const override;
  std::string GetString(std::string_view key) const override;
  int32_t GetInt(std::string_view key) const override;
  float GetFloat(std::string_view key) const override;
  bool GetBoolean(std::string_view key) const override;
  std::shared_ptr<AssetObject> GetObject(std::string_view key) const override;
  using AbstractConfigScriptableObject::GetObject;
  void SetString(std::string_view key, std::string_view val) override;
  void SetInt(std::string_view key, int32_t val) override;
  void SetFloat(std::string_view key, float val) override;
  void SetBool(std::string_view key, bool val) override;
  void SetObject(std::string_view key, std::shared_ptr<AssetObject> val) override;
  /// Every sub-configuration that has the key resets it; none: nothing happens.
  void ResetString(std::string_view key) override;
  void ResetInt(std::string_view key) override;
  void ResetFloat(std::string_view key) override;
  void ResetBool(std::string_view key) override;
  void ResetObject(std::string_view key) override;
  void ResetAll() override;
  void ClearUnused() override;
  void OnEnable() override;

 private:
  /// The first sub-configuration that has the key; KeyNotFoundException "Key : k not found" otherwise.
  AbstractConfigScriptableObject& Owner(std::string_view key) const;
  template <class F>
  decltype(auto) Forward(std::string_view key, F&& f) const {
    const detail::CycleGuard guard(*this, key);
    return f(Owner(key));
  }
  template <class F>
  void ForEachHolder(std::string_view key, F action);

  std::vector<std::shared_ptr<AbstractConfigScriptableObject>> subconfigs;
};

}  // namespace Brovik::Config
