#pragma once
/// Which level was loaded last, for features outside the board that must know
/// what is being played without keeping their own copy. Generic over the level
/// payload and the level result; the game uses LevelConfigData and float.

#include <memory>
#include <utility>

#include "engine/di/inject.h"
#include "engine/rx/reactive_property.h"
#include "foundations/controllers/abstract_controller.h"
#include "shared/levels/level_flow_models.h"

namespace Lettora::Scripts::Runtime::Proto {

/// The last level loaded, or no level (a null `Level`) before the first load.
/// Two values are equal when they hold the very same configuration object.
template <class TLevelConfigData>
struct LastPlayedLevel {
  ::Transitions::LevelConfigurationPtr<TLevelConfigData> Level;
  bool HasLevel() const { return Level != nullptr; }
  bool operator==(const LastPlayedLevel&) const = default;
};

template <class TLevelConfigData, class TLevelResultData>
class ILastPlayedLevelController {
 public:
  virtual ~ILastPlayedLevelController() = default;
  virtual const engine::rx::IReadOnlyReactiveProperty<LastPlayedLevel<TLevelConfigData>>& LastLevelPlayed() const = 0;
};

template <class TLevelConfigData, class TLevelResultData>
class LastPlayedLevelController final : public Common::AbstractController,
                                        public ILastPlayedLevelController<TLevelConfigData, TLevelResultData> {
 public:
  using LoadStream = ::Transitions::ILoadGameLevelStream<TLevelConfigData, TLevelResultData>;
  using Inject = engine::di::Deps<LoadStream>;
  using Interfaces = engine::di::Interfaces<ILastPlayedLevelController<TLevelConfigData, TLevelResultData>>;

  explicit LastPlayedLevelController(std::shared_ptr<LoadStream> loadGameLevelStream)
      : loadGameLevelStream(std::move(loadGameLevelStream)) {}

  const engine::rx::IReadOnlyReactiveProperty<LastPlayedLevel<TLevelConfigData>>& LastLevelPlayed() const override {
    return lastLevelPlayed;
  }

 protected:
  void InitializeController() override {
    Disposable.Add(loadGameLevelStream->AsObservable().Subscribe(
        [this](const ::Transitions::LoadedLevelData<TLevelConfigData, TLevelResultData>& loaded) {
          // SetValue notifies only on a change: the same configuration object again is silent.
          lastLevelPlayed.SetValue(LastPlayedLevel<TLevelConfigData>{loaded.LevelConfiguration});
        }));
  }

 private:
  std::shared_ptr<LoadStream> loadGameLevelStream;
  engine::rx::ReactiveProperty<LastPlayedLevel<TLevelConfigData>> lastLevelPlayed;
};

}  // namespace Lettora::Scripts::Runtime::Proto
