#pragma once
/// Configuration assets: authored assets that map string keys to typed values
/// (text, 32-bit integer, 32-bit float, flag, or a reference to another asset).
/// Three kinds share the abstract interface so they nest: a common asset (a
/// list of entries), a switch (one sub-configuration per application bundle
/// id) and a union (the first sub-configuration that has a key answers).
///
/// Lifecycle: whoever builds an asset calls OnEnable() once it is filled, as
/// the engine does when it loads one; that builds the lookup maps and refuses
/// a repeated key (or bundle id) with ConfigAssetException. Set and
/// Reset change the maps in memory only. Main thread only.
///
/// A chain of placeholders or sub-configurations that leads back to where it
/// started raises ConfigCycleException naming the chain, instead of
/// recursing without end.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Brovik::Config {

/// An engine asset that a configuration can refer to. Configuration assets are
/// assets themselves, so a sub-configuration is such a reference too.
class AssetObject {
 public:
  explicit AssetObject(std::string name = {}) : name_(std::move(name)) {}
  virtual ~AssetObject() = default;
  /// The asset's name (its key in the package); used in error texts.
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
};

/// A badly authored asset: a repeated key or bundle id, a bad stored form.
class ConfigAssetException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Placeholders or sub-configurations that refer back to themselves.
class ConfigCycleException : public ConfigAssetException {
 public:
  using ConfigAssetException::ConfigAssetException;
};

/// GetObject<T> of a referenced asset that is not a T.
class InvalidCastException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AbstractConfigScriptableObject : public AssetObject {
 public:
  using AssetObject::AssetObject;

  virtual bool HasKey(std::string_view key) const = 0;
  virtual std::string GetString(std::string_view key) const = 0;
  virtual int32_t GetInt(std::string_view key) const = 0;
  virtual float GetFloat(std::string_view key) const = 0;
  virtual bool GetBoolean(std::string_view key) const = 0;
  virtual std::shared_ptr<AssetObject> GetObject(std::string_view key) const = 0;
  /// GetObject cast to T; null stays null, an asset of another type raises InvalidCastException.
  template <class T>
  std::shared_ptr<T> GetObject(std::string_view key) const;

  virtual void SetString(std::string_view key, std::string_view val) = 0;
  virtual void SetInt(std::string_view key, int32_t val) = 0;
  virtual void SetFloat(std::string_view key, float val) = 0;
  virtual void SetBool(std::string_view key, bool val) = 0;
  virtual void SetObject(std::string_view key, std::shared_ptr<AssetObject> val) = 0;

  virtual void ResetString(std::string_view key) = 0;
  virtual void ResetInt(std::string_view key) = 0;
  virtual void ResetFloat(std::string_view key) = 0;
  virtual void ResetBool(std::string_view key) = 0;
  virtual void ResetObject(std::string_view key) = 0;
  virtual void ResetAll() = 0;
  /// Empties every authored value field but the one the author meant.
  virtual void ClearUnused() = 0;

  /// The engine's enable callback: builds the lookup maps from the authored fields.
  virtual void OnEnable() = 0;
};

template <class T>
std::shared_ptr<T> AbstractConfigScriptableObject::GetObject(std::string_view key) const {
  std::shared_ptr<AssetObject> object = GetObject(key);
  if (!object) return nullptr;
  auto cast = std::dynamic_pointer_cast<T>(object);
  if (!cast) {
    throw InvalidCastException("Unable to cast the asset '" + object->Name() + "' of key '" + std::string(key) +
                               "' to " + typeid(T).name());
  }
  return cast;
}

}  // namespace Brovik::Config
