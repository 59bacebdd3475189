#pragma once
/// Packaged assets for a feature: each key loaded at most once while the
/// loader holds it, every caller answered with a Result, pending waits ended
/// by the owner, everything let go of in one Release.
///
/// | frame | what happens                                                     |
/// |-------|------------------------------------------------------------------|
/// | N     | LoadAddressable(key): the engine load starts (first caller only)  |
/// | N+k   | the handle is done; each waiting caller resumes at the Update     |
/// |       | after it with Ok(asset) or Err(the load's exception)              |
///
/// A failed load is kept like a successful one until Release. Cancellation,
/// by the caller's token or by Release, ends that caller's await with
/// OperationCanceledException; a caller's own cancellation leaves the handle
/// for the others.
#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/assets.h"
#include "engine/scene/prefab.h"
#include "engine/scene/sprite.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "engine/tasks/waits.h"
#include "foundations/result/result.h"

namespace Brovik::Common::Addressables {

/// One engine load of an asset of type T.
template <class T>
class IAddressableHandle {
 public:
  virtual ~IAddressableHandle() = default;
  virtual bool IsDone() const = 0;
  virtual bool Succeeded() const = 0;
  virtual T Asset() const = 0;
  /// Why the load failed (null unless it did).
  virtual std::exception_ptr OperationException() const = 0;
  virtual void Release() = 0;
};

/// The engine's loads of assets of type T by key.
template <class T>
class IAddressables {
 public:
  virtual ~IAddressables() = default;
  virtual std::shared_ptr<IAddressableHandle<T>> LoadAssetAsync(const std::string& key) = 0;
};

/// A packaged asset that failed to load, with the load's own reason.
class AddressableLoadException : public std::runtime_error {
 public:
  AddressableLoadException(std::string key, const std::string& reason)
      : std::runtime_error(reason.empty() ? "asset failed to load: " + key : reason), key_(std::move(key)) {}
  const std::string& Key() const { return key_; }

 private:
  std::string key_;
};

template <class TAddressableType>
class AddressableLoader {
 public:
  using LoadResult = Result<TAddressableType, std::exception_ptr>;

  explicit AddressableLoader(std::shared_ptr<IAddressables<TAddressableType>> engine) : engine_(std::move(engine)) {}
  ~AddressableLoader() { Dispose(); }
  AddressableLoader(const AddressableLoader&) = delete;
  AddressableLoader& operator=(const AddressableLoader&) = delete;

  engine::tasks::Task<LoadResult> LoadAddressable(std::string address,
                                                  engine::tasks::CancellationToken token = engine::tasks::CancellationToken::None()) {
    if (disposed_) throw engine::tasks::ObjectDisposedException("AddressableLoader used after Dispose");
    auto linked = engine::tasks::CancellationTokenSource::CreateLinkedTokenSource({token, source_.Token()});
    std::shared_ptr<IAddressableHandle<TAddressableType>> handle;
    const auto found = std::find_if(loaded_.begin(), loaded_.end(), [&address](const auto& entry) { return entry.first == address; });
    if (found != loaded_.end()) {
      handle = found->second;
    } else {
      handle = engine_->LoadAssetAsync(address);
      loaded_.emplace_back(address, handle);
    }
    co_return co_await Await(std::move(handle), linked.Token());
  }

  /// Ends pending awaits, lets go of every load in the order the keys were
  /// first asked for, and starts afresh.
  void Release() {
    source_.Cancel();
    auto loaded = std::move(loaded_);
    loaded_.clear();
    for (auto& [key, handle] : loaded) handle->Release();
    source_ = engine::tasks::CancellationTokenSource();
  }

  void Dispose() {
    if (disposed_) return;
    Release();
    source_.Dispose();
    disposed_ = true;
  }

  /// How many keys the loader holds (loaded or loading).
  size_t LoadedCount() const { return loaded_.size(); }

 private:
  static engine::tasks::Task<LoadResult> Await(std::shared_ptr<IAddressableHandle<TAddressableType>> handle,
                                               engine::tasks::CancellationToken token) {
    bool cancelled = false;
    try {
      co_await engine::tasks::WaitUntil([&handle] { return handle->IsDone(); }, token);
    } catch (const engine::tasks::OperationCanceledException&) {
      cancelled = true;
    } catch (...) {
      co_return LoadResult::Err(std::current_exception());
    }
    if (cancelled || token.IsCancellationRequested()) throw engine::tasks::OperationCanceledException(token);
    if (handle->Succeeded()) co_return LoadResult::Ok(handle->Asset());
    co_return LoadResult::Err(handle->OperationException());
  }

  std::shared_ptr<IAddressables<TAddressableType>> engine_;
  // In the order of the first requests, which is the order of the releases; a feature holds few keys.
  std::vector<std::pair<std::string, std::shared_ptr<IAddressableHandle<TAddressableType>>>> loaded_;
  bool disposed_ = false;
  engine::tasks::CancellationTokenSource source_;  // last: cancelled first when the loader goes
};

/// Text and binary assets through the asset manifest (the handle itself is the asset).
class PackagedAssets final : public IAddressables<std::shared_ptr<engine::io::AssetHandle>> {
 public:
  explicit PackagedAssets(engine::io::IAssetLoader& loader) : loader_(&loader) {}
  std::shared_ptr<IAddressableHandle<std::shared_ptr<engine::io::AssetHandle>>> LoadAssetAsync(const std::string& key) override;

 private:
  engine::io::IAssetLoader* loader_;
};

/// Sprites through the scene's sprite catalog (which keeps the sprite; Release lets go of the handle).
class PackagedSprites final : public IAddressables<engine::scene::SpriteRef> {
 public:
  PackagedSprites(engine::io::IAssetLoader& loader, engine::scene::SpriteCatalog& catalog)
      : loader_(&loader), catalog_(&catalog) {}
  std::shared_ptr<IAddressableHandle<engine::scene::SpriteRef>> LoadAssetAsync(const std::string& key) override;

 private:
  engine::io::IAssetLoader* loader_;
  engine::scene::SpriteCatalog* catalog_;
};

/// Scene objects by key, for features that place a copy of what they load: a
/// packaged object is a picture (a sprite of the scene's catalog), copied as
/// one image of the picture's size.
class PackagedPictureObjects final : public IAddressables<std::shared_ptr<const engine::scene::Prefab>> {
 public:
  PackagedPictureObjects(engine::io::IAssetLoader& loader, engine::scene::SpriteCatalog& catalog)
      : sprites_(loader, catalog) {}
  std::shared_ptr<IAddressableHandle<std::shared_ptr<const engine::scene::Prefab>>> LoadAssetAsync(
      const std::string& key) override;

 private:
  PackagedSprites sprites_;
};

/// Keys of collection pictures: "<category>_<item + 1, two digits at least>".
struct CollectionAddressableHelper {
  static std::string GetAddressableKey(const std::string& categoryIdentifier, int itemIndex);
  /// Splits at the last "_"; a key without one gives ("", 0). A part after it
  /// that is not a number raises FormatException.
  static std::pair<std::string, int> GetCollectionItem(const std::string& addressableKey);
};

}  // namespace Brovik::Common::Addressables
