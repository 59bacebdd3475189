#pragma once
/// The persistent cache: a bounded set of keyed items, each dropped once it is
/// older than the configured lifetime (device UTC wall clock), optionally kept
/// in a JSON file across launches (cache_item.h gives the format). The
/// game-service clients hold their fetched profiles, team records and scores
/// waiting to be resent in one each.
///
/// Life (main thread only, no locks):
/// - construction: empty, no file access;
/// - Initialize() (the container): loads the file once, whatever the settings
///   say, then emits the one CacheInitializedSignal (replayed to late
///   subscribers); with persistence on, Save() runs at every frame tick sampled
///   each SaveInterval of unscaled time (at most one save per interval, and
///   only when a frame ran since the last sample);
/// - Dispose() (the container): Save() once more, then the ticks end.
///
/// Eviction follows the last insertion: a replaced item gets a new, greater id;
/// reading an item does not refresh it. A save writes only after a change; a
/// failed save keeps the change pending so the next interval tries again, and
/// is logged once until a save succeeds or the content changes (a save that
/// can never succeed does not fill the log). A missing file starts an empty
/// cache quietly; an unreadable one (repeated ids included) is logged once
/// with its path and kept aside as "<file>.bak" (replacing an older one), so
/// what it held can still be looked at while the cache starts clean.
///
/// | frame | what happens                                                    |
/// |-------|-----------------------------------------------------------------|
/// | N     | Initialize(): load, the initialised signal, the ticks begin     |
/// | N+k   | Update of the first frame whose unscaled clock passed the next  |
/// |       | SaveInterval: Save() (writes when something changed)            |

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/di/inject.h"
#include "engine/di/lifecycle.h"
#include "engine/io/files.h"
#include "engine/rx/every_update.h"
#include "engine/rx/replay_subject.h"
#include "engine/rx/sample.h"
#include "engine/rx/scheduler.h"
#include "foundations/optional/optional.h"
#include "foundations/result/result_exception_extensions.h"
#include "foundations/streams/observable_contract.h"
#include "platform/io/cache_item.h"
#include "platform/io/cache_json.h"
#include "platform/io/io_service.h"

namespace Brovik::Common::Cache::LocalCache {

template <class T>
class ICache;

/// The lazy sequence of GetRange: each walk runs Get on every key in order and
/// yields the values found. Warning: it refers to the cache, which must outlive it.
template <class T>
class CacheRange {
 public:
  class Iterator {
   public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    Iterator() = default;
    Iterator(ICache<T>* cache, const std::vector<std::string>* keys) : cache_(cache), keys_(keys) { Advance(); }
    const T& operator*() const { return *current_; }
    const T* operator->() const { return &*current_; }
    Iterator& operator++() {
      Advance();
      return *this;
    }
    void operator++(int) { Advance(); }
    bool operator==(std::default_sentinel_t) const { return !current_; }

   private:
    void Advance();
    ICache<T>* cache_ = nullptr;
    const std::vector<std::string>* keys_ = nullptr;
    size_t next_ = 0;
    std::optional<T> current_;
  };

  CacheRange(ICache<T>* cache, std::vector<std::string> keys) : cache_(cache), keys_(std::move(keys)) {}
  Iterator begin() const { return Iterator(cache_, &keys_); }
  std::default_sentinel_t end() const { return {}; }

 private:
  ICache<T>* cache_;
  std::vector<std::string> keys_;
};

/// A bounded, expiring, optionally saved set of items by key.
template <class T>
class ICache : public engine::di::IInitializable, public engine::di::IDisposable {
 public:
  /// The item when held and not expired; an expired item is removed.
  virtual ::Common::Optional<T> Get(const std::string& key) = 0;
  /// Lazy: nothing runs until the sequence is walked.
  CacheRange<T> GetRange(std::vector<std::string> keys) { return CacheRange<T>(this, std::move(keys)); }
  /// Inserts or replaces the item under its key, with a new id and the current time.
  virtual void Set(const T& value) = 0;
  virtual void SetRange(const std::vector<T>& values) {
    for (const T& value : values) Set(value);
  }
  virtual void Remove(const std::string& key) = 0;
  /// Every held value, expired ones included, in the map's order.
  virtual std::vector<T> GetRawItemsDeepCopy() const = 0;
  /// Writes the file when saving is on and the content changed.
  virtual void Save() = 0;
};

/// The stream of a cache's one initialised signal (replayed to late subscribers).
template <class T>
class ICacheInitializedStream : public virtual ::Common::IObservable<CacheInitializedSignal<T>> {};

namespace Internal {
/// "[COMMON_CACHE]  [<item type without namespace>] <message>" as an error.
void LogCacheError(const std::type_info& itemType, const std::string& message);
/// The warning for an unreadable cache file kept aside (path, not content).
void LogUnreadableCacheFile(const std::type_info& itemType, const std::filesystem::path& path,
                            const std::exception_ptr& error);
/// The error for a cache file whose items failed while loading, kept aside.
void LogFailedCacheFile(const std::type_info& itemType, const std::filesystem::path& path,
                        const std::exception_ptr& error);
/// Moves the file to "<file>.bak" (or removes it when it cannot be moved).
void KeepCacheFileAside(const std::filesystem::path& path);
std::string ExceptionText(const std::exception_ptr& error);
}  // namespace Internal

template <Cacheable T>
class Cache final : public ICache<T>, public ICacheInitializedStream<T> {
 public:
  using Inject = engine::di::Deps<ICacheConfig<T>, ::Common::IO::IIoService, engine::rx::MainThreadScheduler>;
  using Interfaces = engine::di::Interfaces<ICache<T>, ICacheInitializedStream<T>>;
  using Item = Internal::CacheItem<T>;

  Cache(std::shared_ptr<ICacheConfig<T>> config, std::shared_ptr<::Common::IO::IIoService> ioService,
        std::shared_ptr<engine::rx::MainThreadScheduler> scheduler)
      : config(std::move(config)), ioService(std::move(ioService)), scheduler(std::move(scheduler)) {
    const int32_t size = this->config->Size();
    cache.reserve(size > 0 ? static_cast<size_t>(size) : 0);
  }

  ::Common::Optional<T> Get(const std::string& key) override {
    const auto found = cache.find(key);
    if (found == cache.end()) return ::Common::EmptyOptional<T>::Instance();
    if (Expired(found->second.t)) {
      RemoveInner(key, found->second.i);
      return ::Common::EmptyOptional<T>::Instance();
    }
    return ::Common::Optional<T>(found->second.v, true);
  }

  void Set(const T& value) override {
    // The greatest id is never handed out: past it the ids would wrap to the
    // smallest and the newest item would be evicted first.
    if (globalIncrementalUniqueId == std::numeric_limits<int32_t>::max()) Renumber();
    if (SetInner(value, globalIncrementalUniqueId, Now())) ++globalIncrementalUniqueId;
  }

  void Remove(const std::string& key) override {
    const auto found = cache.find(key);
    if (found != cache.end()) RemoveInner(key, found->second.i);
  }

  std::vector<T> GetRawItemsDeepCopy() const override {
    std::vector<T> values;
    values.reserve(cache.size());
    for (const auto& entry : cache) values.push_back(entry.second.v);
    return values;
  }

  void Save() override {
    if (!config->PersistenceEnabled() || !dirty) return;
    try {
      const std::filesystem::path path = config->PersistentFilePath();
      if (path.has_parent_path()) {
        const auto created = engine::io::CreateFolders(path.parent_path());
        if (!created) ::Common::IO::ThrowIoException(created.Error());
      }
      const auto written = ioService->SafeSerializeToStringAndWriteDataToFile(
          cache, [](const Map& items) { return Internal::CacheSaveToJson(Values(items)); }, path,
          config->EncryptionEnabled());
      // Kept set on failure, so the next interval tries again.
      dirty = written.IsErr();
      if (!dirty) {
        saveFailureLogged = false;
      } else if (!saveFailureLogged) {
        Brovik::Common::ResultExceptionExtensions::LogIfException(written);
        saveFailureLogged = true;
      }
    } catch (...) {
      if (!saveFailureLogged) Internal::LogCacheError(typeid(T), Internal::ExceptionText(std::current_exception()));
      saveFailureLogged = true;
    }
  }

  void Initialize() override {
    Load();
    if (config->PersistenceEnabled()) {
      const double seconds = config->SaveInterval().TotalSeconds();
      saveTicks = (engine::rx::EveryUpdate(*scheduler) |
                   engine::rx::Sample(engine::rx::Duration(seconds), scheduler->Unscaled()))
                      .Subscribe([this](int64_t) { Save(); });
    }
  }

  void Dispose() override {
    Save();
    saveTicks = engine::rx::Disposable();
  }

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<CacheInitializedSignal<T>> observer) override {
    return cacheInitializedSubject.AsObservable().SubscribeObserver(std::move(observer));
  }

 private:
  // Ordered from the greatest id to the smallest: the last entry is the oldest insertion.
  struct CacheComparer {
    bool operator()(int32_t x, int32_t y) const { return y < x; }
  };
  using Map = std::unordered_map<std::string, Item>;

  /// A view of the map's items in its own order, for the writer.
  struct Values {
    explicit Values(const Map& items) : items(&items) {}
    struct Iterator {
      typename Map::const_iterator it;
      const Item& operator*() const { return it->second; }
      Iterator& operator++() {
        ++it;
        return *this;
      }
      bool operator!=(const Iterator& other) const { return it != other.it; }
    };
    Iterator begin() const { return {items->begin()}; }
    Iterator end() const { return {items->end()}; }
    const Map* items;
  };

  int64_t Now() const { return scheduler->Loop().GetClocks().UtcNowMs(); }
  bool Expired(int64_t insertTimestamp) const {
    return CacheHelper::HasTimestampExpired(config->ItemLifetime(), insertTimestamp, Now());
  }

  bool SetInner(const T& value, int32_t incrementalUniqueId, int64_t insertTimestamp) {
    std::string key = value.GetCacheKey();
    if (Expired(insertTimestamp)) return false;
    const auto held = cache.find(key);
    if (held != cache.end()) {
      RemoveInner(key, held->second.i);
    } else if (static_cast<int64_t>(cache.size()) >= config->Size() && !sortedKeys.empty()) {
      const auto oldest = std::prev(sortedKeys.end());
      RemoveInner(std::string(oldest->second), oldest->first);
    }
    sortedKeys.emplace(incrementalUniqueId, key);
    cache.insert_or_assign(std::move(key), Item(value, incrementalUniqueId, insertTimestamp));
    dirty = true;
    saveFailureLogged = false;
    return true;
  }

  void RemoveInner(const std::string& key, int32_t incrementalUniqueId) {
    sortedKeys.erase(incrementalUniqueId);
    cache.erase(key);
    dirty = true;
    saveFailureLogged = false;
  }

  // Ids only order insertions, so the held items are numbered again from 0 in
  // their own order when the ids run out; the eviction order stays as it was.
  void Renumber() {
    std::map<int32_t, std::string, CacheComparer> renumbered;
    int32_t next = 0;
    for (auto it = sortedKeys.rbegin(); it != sortedKeys.rend(); ++it, ++next) {
      cache.at(it->second).i = next;
      renumbered.emplace(next, std::move(it->second));
    }
    sortedKeys = std::move(renumbered);
    globalIncrementalUniqueId = next;
    dirty = true;
  }

  void Load() {
    const std::filesystem::path path = config->PersistentFilePath();
    try {
      const auto read = ioService->SafeReadFileAndConvert(
          path, [](const std::string& text) { return Internal::CacheSaveFromJson<T>(text); },
          config->EncryptionEnabled());
      Internal::CacheSave<T> save;
      if (read.TryUnwrap(save)) {
        for (const Item& item : save.d) SetInner(item.v, item.i, item.t);
        if (!sortedKeys.empty()) {
          const int32_t greatest = sortedKeys.begin()->first;
          globalIncrementalUniqueId = greatest == std::numeric_limits<int32_t>::max() ? greatest : greatest + 1;
        }
      } else {
        std::exception_ptr error;
        read.TryGetErr(error);
        if (!::Common::IO::IsFileOrFolderMissing(error)) {
          Internal::LogUnreadableCacheFile(typeid(T), path, error);
          Internal::KeepCacheFileAside(path);
        }
      }
    } catch (...) {
      // Items already taken in came from a file that is not trusted as a whole.
      cache.clear();
      sortedKeys.clear();
      globalIncrementalUniqueId = 0;
      dirty = false;
      Internal::LogFailedCacheFile(typeid(T), path, std::current_exception());
      Internal::KeepCacheFileAside(path);
    }
    cacheInitializedSubject.OnNext(CacheInitializedSignal<T>{});
  }

  std::shared_ptr<ICacheConfig<T>> config;
  std::shared_ptr<::Common::IO::IIoService> ioService;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
  Map cache;
  std::map<int32_t, std::string, CacheComparer> sortedKeys;
  int32_t globalIncrementalUniqueId = 0;
  bool dirty = false;
  /// Whether the failure of the pending content was logged already.
  bool saveFailureLogged = false;
  engine::rx::ReplaySubject<CacheInitializedSignal<T>> cacheInitializedSubject;
  engine::rx::Disposable saveTicks;
};

/// One value with a lifetime, in memory only (the current leaderboard seasons).
template <class T>
class ISingleItemCache {
 public:
  virtual ~ISingleItemCache() = default;
  virtual ::Common::Optional<T> Get() = 0;
  virtual void Set(const T& value) = 0;
};

template <class T>
class SingleItemCache final : public ISingleItemCache<T> {
 public:
  using Inject = engine::di::Deps<ISingleItemCacheConfig<T>, engine::rx::MainThreadScheduler>;
  using Interfaces = engine::di::Interfaces<ISingleItemCache<T>>;

  SingleItemCache(std::shared_ptr<ISingleItemCacheConfig<T>> config,
                  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler)
      : config(std::move(config)), scheduler(std::move(scheduler)) {}

  /// The value while its lifetime lasts; once over, the item is cleared.
  ::Common::Optional<T> Get() override {
    if (!cache) return ::Common::EmptyOptional<T>::Instance();
    if (CacheHelper::HasTimestampExpired(config->ItemLifetime(), cache->t, Now())) {
      Clear();
      return ::Common::EmptyOptional<T>::Instance();
    }
    return ::Common::Optional<T>(cache->v, true);
  }
  void Set(const T& value) override { cache.emplace(value, 0, Now()); }
  void Clear() { cache.reset(); }

 private:
  int64_t Now() const { return scheduler->Loop().GetClocks().UtcNowMs(); }

  std::shared_ptr<ISingleItemCacheConfig<T>> config;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
  std::optional<Internal::CacheItem<T>> cache;
};

template <class T>
void CacheRange<T>::Iterator::Advance() {
  current_.reset();
  while (next_ < keys_->size()) {
    const auto value = cache_->Get((*keys_)[next_++]);
    if (value.HasValue()) {
      current_ = value.Value();
      return;
    }
  }
}

}  // namespace Brovik::Common::Cache::LocalCache
