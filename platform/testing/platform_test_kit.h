#pragma once
/// Test kit of the platform services: a signal source standing in for the
/// start-up chain and the other features that push signals, and a packaged
/// asset loader whose loads complete at the next dispatch of a frame loop
/// (as the engine's do), held back or failed on demand. The loader's bodies are
/// in platform_test_kit.cpp (the test-support library), compiled once.

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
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
  explicit FrameAssetLoader(engine::core::FrameLoop& loop);
  ~FrameAssetLoader() override;

  void Put(std::string key, std::string text, engine::io::AssetKind kind = engine::io::AssetKind::Text);
  void PutJson(std::string key, const nlohmann::json& document);
  void FailWith(std::string key, std::string error);
  void Hold(std::string key);
  /// Completes the held loads of the key (at once, on the caller's stack).
  void Complete(const std::string& key);

  std::shared_ptr<engine::io::AssetHandle> LoadAsync(std::string_view key) override;
  bool Has(std::string_view key) const override;

  /// Every key loaded, in order.
  const std::vector<std::string>& Loads() const { return loads_; }
  /// Whether every completed handle given out was released.
  bool AllReleased() const;

 private:
  struct Asset {
    std::string text;
    engine::io::AssetKind kind;
    std::string error;
  };
  class Handle;

  engine::core::FrameLoop* loop_;
  std::map<std::string, Asset> assets_;
  std::map<std::string, std::vector<std::shared_ptr<Handle>>> held_;
  std::vector<std::shared_ptr<Handle>> handles_;
  std::vector<std::string> loads_;
};

}  // namespace PlatformTestKit
