#pragma once
/// The records of the persistent cache: one held item with its insertion id
/// and time (CacheItem), the saved form (CacheSave), the settings of a cache
/// (ICacheConfig), what it can hold (Cacheable) and the expiry test.
///
/// Cache file, compact JSON, encrypted by the file service when the settings
/// say so: {"d":[{"v":<item>,"i":<insertion id>,"t":<insertion ms since 1970 UTC>},...]}.
/// "v" is the item type's own JSON (nlohmann to_json/from_json of the item).

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/date_time.h"
#include "foundations/optional/text_form.h"

namespace Brovik::Common::Cache::LocalCache {

/// What a cache can hold: anything with a text key.
template <class T>
concept Cacheable = std::copyable<T> && std::default_initializable<T> && requires(const T& item) {
  { item.GetCacheKey() } -> std::convertible_to<std::string>;
};

/// The interface form of Cacheable, for item classes that prefer a base.
class ICacheable {
 public:
  virtual ~ICacheable() = default;
  virtual std::string GetCacheKey() const = 0;
};

/// The settings of one cache, read each time they are needed.
template <class T>
class ICacheConfig {
 public:
  virtual ~ICacheConfig() = default;
  /// The most items kept; at least 1.
  virtual int32_t Size() const = 0;
  virtual engine::core::TimeSpan ItemLifetime() const = 0;
  virtual std::filesystem::path PersistentFilePath() const = 0;
  virtual bool PersistenceEnabled() const = 0;
  /// Real time between two save attempts.
  virtual engine::core::TimeSpan SaveInterval() const = 0;
  virtual bool EncryptionEnabled() const = 0;
};

/// The settings of a SingleItemCache.
template <class T>
class ISingleItemCacheConfig {
 public:
  virtual ~ISingleItemCacheConfig() = default;
  virtual engine::core::TimeSpan ItemLifetime() const = 0;
};

class CacheHelper {
 public:
  CacheHelper() = delete;
  /// True when `insertTimestamp` is strictly before `nowUtcMs` minus the
  /// lifetime, in whole milliseconds of the device's UTC wall clock.
  static bool HasTimestampExpired(engine::core::TimeSpan itemLifetime, int64_t insertTimestamp, int64_t nowUtcMs) {
    return insertTimestamp < nowUtcMs - itemLifetime.TotalMillisecondsWhole();
  }
};

/// Signals that a cache has finished its load (once per cache, success or not).
template <class T>
struct CacheInitializedSignal {
  bool operator==(const CacheInitializedSignal&) const = default;
};

namespace Internal {

template <class T>
class CacheItem {
 public:
  CacheItem() = default;
  CacheItem(T value, int32_t incrementalUniqueId, int64_t insertTimestamp)
      : v(std::move(value)), i(incrementalUniqueId), t(insertTimestamp) {}

  const T& Value() const { return v; }
  int32_t IncrementalUniqueId() const { return i; }
  int64_t InsertTimestamp() const { return t; }

  /// "IncrementalUniqueId: 3, InsertTimestamp: 1767225600000 (2026-01-01 00:00:00.000), Value: ..."
  std::string ToString() const;  // defined below FormatCacheItem

  bool operator==(const CacheItem&) const = default;

  T v{};
  int32_t i = 0;
  int64_t t = 0;
};

/// The saved form of a cache.
template <class T>
class CacheSave {
 public:
  CacheSave() = default;
  explicit CacheSave(std::vector<CacheItem<T>> data) : d(std::move(data)) {}
  const std::vector<CacheItem<T>>& Data() const { return d; }

  std::vector<CacheItem<T>> d;
};

std::string FormatCacheItem(int32_t id, int64_t insertTimestamp, const std::string& valueText);

template <class T>
std::string CacheItem<T>::ToString() const {
  return FormatCacheItem(i, t, ::Common::TextForm(v));
}

}  // namespace Internal

}  // namespace Brovik::Common::Cache::LocalCache
