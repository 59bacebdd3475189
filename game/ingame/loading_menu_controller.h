#pragma once
/// The loading menu's progress bar and percentage, driven by the start-up
/// chain: each of 15 counted answers moves the bar's target by duration / 19,
/// a per-frame loop moves the bar towards it at game speed (never past it),
/// and the chain's end fills the bar, shows "100%" and publishes the one
/// replayed signal the game treats as the end of loading.
///
/// | frame | what happens                                                         |
/// |-------|----------------------------------------------------------------------|
/// | N     | a counted answer: count c, target = duration x (c / 19), new loop     |
/// | N+1.. | Update: t = min(target, time + scaled delta); bar at t; "{0}%"        |
/// | M     | PluginInitializationComplete: loop ends, bar full, "100%", signal     |
///
/// A timeline of duration 0 shows "0%" until the end, then "100%". Answers
/// after the end change nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "shared/startup/startup_signals.h"
#include "shared/user/user_contracts.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/rx/disposable.h"
#include "engine/rx/replay_subject.h"
#include "engine/rx/types.h"
#include "foundations/controllers/abstract_controller.h"
#include "platform/config/config_values.h"
#include "platform/config/game_configuration_streams.h"
#include "platform/localisation/localization_startup.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"

namespace engine::core {
class Clocks;
}
namespace engine::rx {
class MainThreadScheduler;
}
namespace engine::scene {
class PlayableDirector;
class Text;
}

namespace Lettora::Scripts::Runtime::InGame {

template <class... T>
struct CountedList {};
using LoadingCountedSignals = CountedList<
    Startup::FirebaseCrashlyticsInitializedInfo,
    Startup::AdjustInitializedInfo,
    ::Localization::LocalizationInitializedInfo,
    Startup::GdprInitializedInfo,
    Startup::FirebaseTagInitializedInfo,
    ::DefaultConfig::Runtime::ConfigValuesInitializedInfo,
    Startup::CurrenciesInitializedInfo,
    Common::LevelConfig::GameConfigurationInitializedInfo,
    ::User::UserSaveDataInitializedInfo,
    Startup::EndGameRewardsNoThemeInitializedInfo,
    Startup::EndGameRewardsThemesInitializedInfo,
    Startup::ShopRemoteInitializedInfo,
    Startup::DailyRewardInitializedInfo,
    Startup::MissionsInitializedInfo,
    Startup::QuizInitializedInfo>;

class LoadingMenuController final : public Common::AbstractController, public Loading::ILoadingCompletedStream {
 public:
  static constexpr int32_t NbToLoad = 19;

  template <class L>
  struct InjectOf;
  template <class... T>
  struct InjectOf<CountedList<T...>> {
    using Type = engine::di::Deps<engine::di::Id<"LoadingMenu/ProgressBarTimeline", engine::scene::PlayableDirector>,
                                  engine::di::Id<"LoadingMenu/ProgressBar/Text", engine::scene::Text>,
                                  Common::IObservable<T>..., Common::IObservable<Startup::PluginInitializationComplete>,
                                  engine::rx::MainThreadScheduler, engine::core::Clocks>;
    using Tuple = std::tuple<std::shared_ptr<Common::IObservable<T>>...>;
  };
  /// Also given: the main-thread scheduler and the clocks of the frame.
  using Inject = InjectOf<LoadingCountedSignals>::Type;
  using Interfaces = engine::di::Interfaces<Loading::ILoadingCompletedStream>;
  using Counted = InjectOf<LoadingCountedSignals>::Tuple;

  LoadingMenuController(
      std::shared_ptr<engine::scene::PlayableDirector> loadingTimeline,
      std::shared_ptr<engine::scene::Text> loadingMenuText,
      std::shared_ptr<Common::IObservable<Startup::FirebaseCrashlyticsInitializedInfo>> counted1,
      std::shared_ptr<Common::IObservable<Startup::AdjustInitializedInfo>> counted2,
      std::shared_ptr<Common::IObservable<::Localization::LocalizationInitializedInfo>> counted3,
      std::shared_ptr<Common::IObservable<Startup::GdprInitializedInfo>> counted4,
      std::shared_ptr<Common::IObservable<Startup::FirebaseTagInitializedInfo>> counted5,
      std::shared_ptr<Common::IObservable<::DefaultConfig::Runtime::ConfigValuesInitializedInfo>> counted6,
      std::shared_ptr<Common::IObservable<Startup::CurrenciesInitializedInfo>> counted7,
      std::shared_ptr<Common::IObservable<Common::LevelConfig::GameConfigurationInitializedInfo>> counted8,
      std::shared_ptr<Common::IObservable<::User::UserSaveDataInitializedInfo>> counted9,
      std::shared_ptr<Common::IObservable<Startup::EndGameRewardsNoThemeInitializedInfo>> counted10,
      std::shared_ptr<Common::IObservable<Startup::EndGameRewardsThemesInitializedInfo>> counted11,
      std::shared_ptr<Common::IObservable<Startup::ShopRemoteInitializedInfo>> counted12,
      std::shared_ptr<Common::IObservable<Startup::DailyRewardInitializedInfo>> counted13,
      std::shared_ptr<Common::IObservable<Startup::MissionsInitializedInfo>> counted14,
      std::shared_ptr<Common::IObservable<Startup::QuizInitializedInfo>> counted15,
      std::shared_ptr<Common::IObservable<Startup::PluginInitializationComplete>> pluginInitializationCompleteStream,
      std::shared_ptr<engine::rx::MainThreadScheduler> scheduler, std::shared_ptr<engine::core::Clocks> clocks)
      : LoadingMenuController(std::move(loadingTimeline), std::move(loadingMenuText),
                              Counted(std::move(counted1), std::move(counted2), std::move(counted3), std::move(counted4), std::move(counted5), std::move(counted6), std::move(counted7), std::move(counted8), std::move(counted9), std::move(counted10), std::move(counted11), std::move(counted12), std::move(counted13), std::move(counted14), std::move(counted15)),
                              std::move(pluginInitializationCompleteStream), std::move(scheduler), std::move(clocks)) {}

  LoadingMenuController(
      std::shared_ptr<engine::scene::PlayableDirector> loadingTimeline,
      std::shared_ptr<engine::scene::Text> loadingMenuText, Counted counted,
      std::shared_ptr<Common::IObservable<Startup::PluginInitializationComplete>> pluginInitializationCompleteStream,
      std::shared_ptr<engine::rx::MainThreadScheduler> scheduler, std::shared_ptr<engine::core::Clocks> clocks);

  /// Once loading is complete, at once for a late subscriber.
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<engine::rx::Unit> observer) override;

  /// The counted answers so far.
  int32_t Count() const { return count_; }
  double TargetTime() const { return target_; }

 protected:
  void InitializeController() override;

 private:
  void OnCounted();
  void Step();
  void Complete();
  void ShowText(double t);

  std::shared_ptr<engine::scene::PlayableDirector> loadingTimeline;
  std::shared_ptr<engine::scene::Text> loadingMenuText;
  Counted counted_;
  std::shared_ptr<Common::IObservable<Startup::PluginInitializationComplete>> pluginInitializationCompleteStream;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler_;
  std::shared_ptr<engine::core::Clocks> clocks_;
  engine::rx::ReplaySubject<engine::rx::Unit> loadingComplete;
  engine::rx::SerialDisposable loop_;
  int32_t count_ = 0;
  double target_ = 0;
  bool complete_ = false;
};

/// Binds only LoadingMenuController.
class LoadingMenuInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::InGame
