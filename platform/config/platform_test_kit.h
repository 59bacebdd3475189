#pragma once
/// Test kit of the platform services: a signal source standing in for the
/// start-up chain and the other features that push signals, and a packaged
/// asset loader whose loads complete at the next dispatch of a frame loop
/// (as the engine's do), held back or failed on demand. Header-only.

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/frame_loop.h"
#include "engine/io/assets.h"
#include "engine/rx/replay_subject.h"
#include "engine/rx/subject.h"
#include "foundations/streams/observable_contract.h"

namespace PlatformTestKit {

/// Pushed by the test; replays what it was pushed when `replay` (as the
/// start-up chain's requests do), else only later subscribers miss it.
template <class T>
class SignalSource : public virtual Common::IObservable<T> {
 public:
  explicit SignalSource(bool replay = true) : replay_(replay) {}
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<T> observer) override {
    return replay_ ? replaying_.SubscribeObserver(std::move(observer)) : plain_.SubscribeObserver(std::move(observer));
  }
  void Push(const T& value = T{}) {
    if (replay_) {
      replaying_.OnNext(value);
    } else {
      plain_.OnNext(value);
    }
  }
  void Fail(std::exception_ptr error) {
    if (replay_) {
      replaying_.OnError(error);
    } else {
      plain_.OnError(error);
    }
  }

 private:
  bool replay_;
  engine::rx::ReplaySubject<T> replaying_;
  engine::rx::Subject<T> plain_;
};

/// Serves texts by key. A load completes at the loop's next dispatch (or when
/// waited for), unless its key is held, in which case it completes when the
/// test calls Complete(key). Unknown keys fail with an error naming them.
class FrameAssetLoader final : public engine::io::IAssetLoader {
 public:
  explicit FrameAssetLoader(engine::core::FrameLoop& loop) : loop_(&loop) {}

  void Put(std::string key, std::string text, engine::io::AssetKind kind = engine::io::AssetKind::Text) {
    assets_[std::move(key)] = {std::move(text), kind, ""};
  }
  void PutJson(std::string key, const nlohmann::json& document) {
    Put(std::move(key), document.dump(), engine::io::AssetKind::Json);
  }
  void FailWith(std::string key, std::string error) {
    assets_[std::move(key)] = {"", engine::io::AssetKind::Text, std::move(error)};
  }
  void Hold(std::string key) { held_[std::move(key)]; }
  /// Completes the held loads of the key (at once, on the caller's stack).
  void Complete(const std::string& key) {
    auto handles = std::move(held_[key]);
    held_.erase(key);
    for (auto& handle : handles) handle->Finish();
  }

  std::shared_ptr<engine::io::AssetHandle> LoadAsync(std::string_view key) override {
    auto handle = std::make_shared<Handle>(std::string(key));
    const auto asset = assets_.find(std::string(key));
    if (asset == assets_.end()) {
      handle->error_ = "Unknown asset key " + std::string(key);
    } else {
      handle->text_ = asset->second.text;
      handle->kind_ = asset->second.kind;
      handle->error_ = asset->second.error;
    }
    handles_.push_back(handle);
    loads_.emplace_back(key);
    if (const auto held = held_.find(std::string(key)); held != held_.end()) {
      held->second.push_back(handle);
    } else {
      loop_->Post([handle] { handle->Finish(); });
    }
    return handle;
  }
  bool Has(std::string_view key) const override { return assets_.count(std::string(key)) != 0; }

  /// Every key loaded, in order.
  const std::vector<std::string>& Loads() const { return loads_; }
  /// Whether every completed handle given out was released.
  bool AllReleased() const {
    for (const auto& handle : handles_) {
      if (handle->IsDone() && !handle->Released()) return false;
    }
    return true;
  }

 private:
  struct Asset {
    std::string text;
    engine::io::AssetKind kind;
    std::string error;
  };

  class Handle final : public engine::io::AssetHandle {
   public:
    explicit Handle(std::string key) : key_(std::move(key)) {}
    const std::string& Key() const override { return key_; }
    engine::io::AssetKind Kind() const override { return kind_; }
    bool IsDone() const override { return done_; }
    bool Succeeded() const override { return done_ && error_.empty(); }
    bool Failed() const override { return done_ && !error_.empty(); }
    const std::string& Error() const override { return done_ ? error_ : none_; }
    const std::vector<uint8_t>& Bytes() const override {
      bytes_.assign(text_.begin(), text_.end());
      return bytes_;
    }
    std::string_view Text() const override { return Succeeded() && !released_ ? std::string_view(text_) : ""; }
    const nlohmann::json& Json() const override {
      if (kind_ != engine::io::AssetKind::Json) throw std::logic_error("not a Json asset: " + key_);
      if (!parsed_) parsed_ = nlohmann::json::parse(text_);
      return *parsed_;
    }
    void OnCompleted(std::function<void(engine::io::AssetHandle&)> callback) override {
      if (done_) {
        callback(*this);
      } else {
        callbacks_.push_back(std::move(callback));
      }
    }
    void WaitForCompletion() override { Finish(); }
    void Release() override {
      released_ = true;
      text_.clear();
    }
    bool Released() const override { return released_; }

    void Finish() {
      if (done_) return;
      done_ = true;
      auto callbacks = std::move(callbacks_);
      for (auto& callback : callbacks) callback(*this);
    }

   private:
    friend class FrameAssetLoader;
    std::string key_;
    std::string text_;
    std::string error_;
    const std::string none_;
    engine::io::AssetKind kind_ = engine::io::AssetKind::Text;
    bool done_ = false;
    bool released_ = false;
    mutable std::vector<uint8_t> bytes_;
    mutable std::optional<nlohmann::json> parsed_;
    std::vector<std::function<void(engine::io::AssetHandle&)>> callbacks_;
  };

  engine::core::FrameLoop* loop_;
  std::map<std::string, Asset> assets_;
  std::map<std::string, std::vector<std::shared_ptr<Handle>>> held_;
  std::vector<std::shared_ptr<Handle>> handles_;
  std::vector<std::string> loads_;
};

}  // namespace PlatformTestKit
