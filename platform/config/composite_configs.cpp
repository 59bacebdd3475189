/*
 * Answers configuration calls by handing them to other configurations. The switch picks one
 * sub-configuration by the current bundle id, through a map that OnEnable builds; the union goes
 * through its list in order and lets the first holder of the key answer. Value reads and writes
 * pass through Forward, which opens a cycle guard before it chooses the target, so composites that
 * contain themselves end in an error. Neither OnEnable enables the sub-configurations.
 */
#include "platform/config/composite_configs.h"

#include <set>

#include "engine/core/log.h"
#include "platform/config/config_cycle_guard.h"
#include "platform/config/key_errors.h"

namespace Brovik::Config {

// ---- Switch ----

void SwitchBetweenConfigScriptableObject::OnEnable() {
  // The map is replaced once the whole list has passed, so a throw leaves the earlier one in
  // force. Current reads the map alone, so a list given to Subconfigs takes effect with the next
  // OnEnable.
  std::map<std::string, std::shared_ptr<AbstractConfigScriptableObject>, std::less<>> dico;
  for (const auto& entry : subconfigs) {
    if (!entry.config) {
      throw ConfigAssetException("Configuration '" + Name() + "' bundle id '" + entry.bundleID +
                                 "' has no configuration");
    }
    if (!dico.emplace(entry.bundleID, entry.config).second) {
      throw ConfigAssetException("Configuration '" + Name() + "' holds the bundle id '" + entry.bundleID + "' twice");
    }
  }
  subconfigDico = std::move(dico);
}

// The id is looked up on each call, so a changed current bundle id counts at once. The dereference
// relies on the null check in OnEnable.
AbstractConfigScriptableObject& SwitchBetweenConfigScriptableObject::Current() const {
  const auto it = subconfigDico.find(currentbundleId);
  if (it == subconfigDico.end()) throw Common::KeyNotFoundException::ForKey(currentbundleId);
  return *it->second;
}

bool SwitchBetweenConfigScriptableObject::HasKey(std::string_view key) const {
  // With no entry for the current bundle id this throws instead of returning false, because
  // Current fails before the key is looked at.
  return Forward(key, [&](AbstractConfigScriptableObject& c) { return c.HasKey(key); });
}
std::string SwitchBetweenConfigScriptableObject::GetString(std::string_view key) const {
  return Forward(key, [&](AbstractConfigScriptableObject& c) { return c.GetString(key); });
}
int32_t SwitchBetweenConfigScriptableObject::GetInt(std::string_view key) const {
  return Forward(key, [&](AbstractConfigScriptableObject& c) { return c.GetInt(key); });
}
float SwitchBetweenConfigScriptableObject::GetFloat(std::string_view key) const {
  return Forward(key, [&](AbstractConfigScriptableObject& c) { return c.GetFloat(key); });
}
bool SwitchBetweenConfigScriptableObject::GetBoolean(std::string_view key) const {
  return Forward(key, [&](AbstractConfigScriptableObject& c) { return c.GetBoolean(key); });
}
std::shared_ptr<AssetObject> SwitchBetweenConfigScriptableObject::GetObject(std::string_view key) const {
  return Forward(key, [&](AbstractConfigScriptableObject& c) { return c.GetObject(key); });
}
void SwitchBetweenConfigScriptableObject::SetString(std::string_view key, std::string_view val) {
  return Forward(key, [&](AbstractConfigScriptableObject& c) { return c.SetString(key, val); });
}
void SwitchBetweenConfigScriptableObject::SetInt(std::string_view key, int32_t val) {
  return Forward(key, [&](AbstractConfigScriptableObject& c) { return c.SetInt(key, val); });
}
void SwitchBetweenConfigScriptableObject::SetFloat(std::string_view key, float val) {
  return Forward(key, [&](AbstractConfigScriptableObject& c) { return c.SetFloat(key, val); });
}
void SwitchBetweenConfigScriptableObject::SetBool(std::string_view key, bool val) {
  return Forward(key, [&](AbstractConfigScriptableObject& c) { return c.SetBool(key, val); });
}
void SwitchBetweenConfigScriptableObject::SetObject(std::string_view key, std::shared_ptr<AssetObject> val) {
  // `val` can be moved out because Forward runs the lambda once.
  return Forward(key, [&](AbstractConfigScriptableObject& c) { return c.SetObject(key, std::move(val)); });
}
void SwitchBetweenConfigScriptableObject::ResetString(std::string_view key) {
  return Forward(key, [&](AbstractConfigScriptableObject& c) { return c.ResetString(key); });
}
void SwitchBetweenConfigScriptableObject::ResetInt(std::string_view key) {
  return Forward(key, [&](AbstractConfigScriptableObject& c) { return c.ResetInt(key); });
}
void SwitchBetweenConfigScriptableObject::ResetFloat(std::string_view key) {
  return Forward(key, [&](AbstractConfigScriptableObject& c) { return c.ResetFloat(key); });
}
void SwitchBetweenConfigScriptableObject::ResetBool(std::string_view key) {
  return Forward(key, [&](AbstractConfigScriptableObject& c) { return c.ResetBool(key); });
}
void SwitchBetweenConfigScriptableObject::ResetObject(std::string_view key) {
  return Forward(key, [&](AbstractConfigScriptableObject& c) { return c.ResetObject(key); });
}

void SwitchBetweenConfigScriptableObject::ResetAll() {
  // No single key is involved, so a made-up name in angle brackets marks the call for the cycle
  // guard.
  Forward("<ResetAll>", [](AbstractConfigScriptableObject& c) { c.ResetAll(); });
}

void SwitchBetweenConfigScriptableObject::ClearUnused() {
  const detail::CycleGuard guard(*this, "<ClearUnused>");
  for (const auto& entry : subconfigs) {
    // Searches the list, not the map, so it does not depend on OnEnable. A missing id is logged,
    // where the forwarded calls throw.
    if (entry.bundleID == currentbundleId) {
      // The copy has to come first: `entry` refers into the vector that the next line overwrites,
      // and the copy keeps the sub-configuration alive for the call after that.
      BundleIdToAbstractConfig kept = entry;
      subconfigs = {kept};
      kept.config->ClearUnused();
      // The loop cannot go on once its vector has been replaced.
      return;
    }
  }
  engine::core::Log::Error("No Bundle Id Matches currentbundleId !", Name());
}

// ---- Union ----

void UnionConfigScriptableObject::OnEnable() {
  // The methods below dereference each pointer unchecked, so null is refused here. A key held by
  // several sub-configurations is accepted, since list order decides between them.
  for (const auto& config : subconfigs) {
    if (!config) throw ConfigAssetException("Configuration '" + Name() + "' holds an empty sub-configuration");
  }
}

bool UnionConfigScriptableObject::HasKey(std::string_view key) const {
  // A union that contains itself comes back here with the same key, and the guard turns that into
  // a cycle error.
  const detail::CycleGuard guard(*this, key);
  for (const auto& config : subconfigs) {
    if (config->HasKey(key)) return true;
  }
  return false;
}

// Asks the sub-configurations directly instead of calling this union's HasKey, whose guard would
// meet the frame Forward has already opened for the same key.
AbstractConfigScriptableObject& UnionConfigScriptableObject::Owner(std::string_view key) const {
  for (const auto& config : subconfigs) {
    if (config->HasKey(key)) return *config;
  }
  throw Common::KeyNotFoundException("Key : " + std::string(key) + " not found");
}

// The owner resolves the braces, not the union: if the first of two common configurations holds a
// = "{b}" and only the second holds b, reading a throws.
std::string UnionConfigScriptableObject::GetString(std::string_view key) const {
  return Forward(key, [&](AbstractConfigScriptableObject& c) { return c.GetString(key); });
}
int32_t UnionConfigScriptableObject::GetInt(std::string_view key) const {
  return Forward(key, [&](AbstractConfigScriptableObject& c) { return c.GetInt(key); });
}
float UnionConfigScriptableObject::GetFloat(std::string_view key) const {
  return Forward(key, [&](AbstractConfigScriptableObject& c) { return c.GetFloat(key); });
}
bool UnionConfigScriptableObject::GetBoolean(std::string_view key) const {
  return Forward(key, [&](AbstractConfigScriptableObject& c) { return c.GetBoolean(key); });
}
std::shared_ptr<AssetObject> UnionConfigScriptableObject::GetObject(std::string_view key) const {
  return Forward(key, [&](AbstractConfigScriptableObject& c) { return c.GetObject(key); });
}
// A write goes to the first holder alone and does not add a key: one that no sub-configuration has
// ends in the exception from Owner.
void UnionConfigScriptableObject::SetString(std::string_view key, std::string_view val) {
  return Forward(key, [&](AbstractConfigScriptableObject& c) { return c.SetString(key, val); });
}
void UnionConfigScriptableObject::SetInt(std::string_view key, int32_t val) {
  return Forward(key, [&](AbstractConfigScriptableObject& c) { return c.SetInt(key, val); });
}
void UnionConfigScriptableObject::SetFloat(std::string_view key, float val) {
  return Forward(key, [&](AbstractConfigScriptableObject& c) { return c.SetFloat(key, val); });
}
void UnionConfigScriptableObject::SetBool(std::string_view key, bool val) {
  return Forward(key, [&](AbstractConfigScriptableObject& c) { return c.SetBool(key, val); });
}
void UnionConfigScriptableObject::SetObject(std::string_view key, std::shared_ptr<AssetObject> val) {
  return Forward(key, [&](AbstractConfigScriptableObject& c) { return c.SetObject(key, std::move(val)); });
}

// Resets reach further than writes: when A and B both hold k, SetInt changes the first, while
// ResetInt resets both. The HasKey test skips sub-configurations without the key, which matters
// because a common configuration logs an error when asked to reset a key it does not know.
template <class F>
void UnionConfigScriptableObject::ForEachHolder(std::string_view key, F action) {
  const detail::CycleGuard guard(*this, key);
  for (const auto& config : subconfigs) {
    if (config->HasKey(key)) action(*config);
  }
}

void UnionConfigScriptableObject::ResetString(std::string_view key) {
  ForEachHolder(key, [key](AbstractConfigScriptableObject& c) { c.ResetString(key); });
}
void UnionConfigScriptableObject::ResetInt(std::string_view key) {
  ForEachHolder(key, [key](AbstractConfigScriptableObject& c) { c.ResetInt(key); });
}
void UnionConfigScriptableObject::ResetFloat(std::string_view key) {
  ForEachHolder(key, [key](AbstractConfigScriptableObject& c) { c.ResetFloat(key); });
}
void UnionConfigScriptableObject::ResetBool(std::string_view key) {
  ForEachHolder(key, [key](AbstractConfigScriptableObject& c) { c.ResetBool(key); });
}
void UnionConfigScriptableObject::ResetObject(std::string_view key) {
  ForEachHolder(key, [key](AbstractConfigScriptableObject& c) { c.ResetObject(key); });
}

void UnionConfigScriptableObject::ResetAll() {
  const detail::CycleGuard guard(*this, "<ResetAll>");
  // Sub-configurations whose values are hidden by an earlier one are reset as well.
  for (const auto& config : subconfigs) config->ResetAll();
}

void UnionConfigScriptableObject::ClearUnused() {
  const detail::CycleGuard guard(*this, "<ClearUnused>");
  // Unlike the switch, the union drops no sub-configuration. They are held shared, so clearing one
  // shows in the other composites that hold it.
  for (const auto& config : subconfigs) config->ClearUnused();
}

}  // namespace Brovik::Config
