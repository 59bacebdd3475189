#pragma once
/// Test kit of the level flow: streams a test pushes, a clickable button, small
/// level and game configurations and the game configuration property. For
/// tests only; header-only.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/rx/replay_subject.h"
#include "engine/rx/subject.h"
#include "platform/config/game_configuration.h"
#include "platform/config/game_configuration_streams.h"
#include "platform/config/test_payloads.h"
#include "ui/widgets/buttons/button.h"

namespace Transitions::testkit {

using Payload = Common::LevelConfig::test_kit::LevelPayload;
using CategoryPayload = Common::LevelConfig::test_kit::CategoryPayload;
using Level = std::shared_ptr<Common::LevelConfig::ILevelConfiguration<Payload>>;

/// A stream of contract I that the test pushes; with `replayLast` a new
/// subscriber first receives the last value pushed.
template <class I, class T = typename I::ValueType>
class PushStream final : public I {
 public:
  explicit PushStream(bool replayLast = false) : replayLast_(replayLast) {}
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<T> observer) override {
    return replayLast_ ? last_.SubscribeObserver(std::move(observer)) : plain_.SubscribeObserver(std::move(observer));
  }
  void Push(const T& value) {
    if (replayLast_) {
      last_.OnNext(value);
    } else {
      plain_.OnNext(value);
    }
  }

 private:
  bool replayLast_;
  engine::rx::Subject<T> plain_;
  engine::rx::ReplaySubject<T> last_{1};
};

/// A button clicked by the test, at once.
class FakeButton final : public Common::Component::Runtime::IButton {
 public:
  engine::rx::Observable<engine::rx::Unit> OnClickAsObservable() override { return clicks_.AsObservable(); }
  engine::rx::Observable<engine::rx::Unit> OnClickStartedAsObservable() override { return clicks_.AsObservable(); }
  void SetInteractable(bool) override {}
  engine::tasks::Task<> OnClickAsync(engine::tasks::CancellationToken) override { co_return; }
  void Click() { clicks_.OnNext(engine::rx::Unit{}); }

 private:
  engine::rx::Subject<engine::rx::Unit> clicks_;
};

inline Level MakeLevel(int32_t index, std::string id,
                       Common::LevelConfig::LevelType type = Common::LevelConfig::LevelType::Classic,
                       engine::core::DateTime date = engine::core::DateTime(2026, 1, 1)) {
  return std::make_shared<Common::LevelConfig::LevelConfiguration<Payload>>(
      index, std::move(id), type == Common::LevelConfig::LevelType::Classic ? "cat" : "", type, date, 0, false,
      std::make_shared<const Payload>(), false, 0, false);
}

using GameConfiguration = Common::LevelConfig::GameConfiguration<Payload, CategoryPayload>;

/// `count` classic levels "L1".."Ln" of the language; `virtualLevels` answers past the end.
inline std::shared_ptr<GameConfiguration> MakeGameConfiguration(
    int32_t count, std::string lang = "en_US",
    std::shared_ptr<Common::LevelConfig::test_kit::ScriptedVirtualLevels> virtualLevels = nullptr) {
  std::vector<Level> levels;
  for (int32_t i = 1; i <= count; ++i) levels.push_back(MakeLevel(i, "L" + std::to_string(i)));
  if (!virtualLevels) virtualLevels = std::make_shared<Common::LevelConfig::test_kit::ScriptedVirtualLevels>();
  return std::make_shared<GameConfiguration>("1", std::move(levels), GameConfiguration::CategoryTable{},
                                             std::move(virtualLevels), std::move(lang));
}

/// The game configuration property, set by the test.
class GameConfigurationProperty final
    : public Common::LevelConfig::IGameConfigurationReactiveProperty<Payload, CategoryPayload> {
 public:
  using Ptr = Common::LevelConfig::GameConfigurationPtr<Payload, CategoryPayload>;
  const Ptr& Value() const override { return value_; }
  bool HasValue() const override { return true; }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Ptr> observer) override {
    observer->OnNext(value_);
    return changes_.SubscribeObserver(std::move(observer));
  }
  void Set(Ptr value) {
    value_ = std::move(value);
    changes_.OnNext(value_);
  }

 private:
  Ptr value_;
  engine::rx::Subject<Ptr> changes_;
};

}  // namespace Transitions::testkit
