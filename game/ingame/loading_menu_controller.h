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
#include <type_traits>

#include "shared/startup/plugin_initialization_order.h"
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

/// The answers the bar counts: the shipped chain's steps marked Bar::Counts (15 of 23).
using LoadingCountedSignals = Startup::CountedAnswers<Startup::ShippedStartup>;

class LoadingMenuController final : public Common::AbstractController, public Loading::ILoadingCompletedStream {
 public:
  static constexpr int32_t NbToLoad = 19;

  template <class L>
  struct InjectOf;
  template <class... T>
  struct InjectOf<Startup::TypeList<T...>> {
    using Type = engine::di::Deps<engine::di::Id<"LoadingMenu/ProgressBarTimeline", engine::scene::PlayableDirector>,
                                  engine::di::Id<"LoadingMenu/ProgressBar/Text", engine::scene::Text>,
                                  Common::IObservable<Startup::PluginInitializationComplete>,
                                  engine::rx::MainThreadScheduler, engine::core::Clocks, Common::IObservable<T>...>;
    using Tuple = std::tuple<std::shared_ptr<Common::IObservable<T>>...>;
  };
  /// Also given: the main-thread scheduler and the clocks of the frame.
  using Inject = InjectOf<LoadingCountedSignals>::Type;
  using Interfaces = engine::di::Interfaces<Loading::ILoadingCompletedStream>;
  using Counted = InjectOf<LoadingCountedSignals>::Tuple;

  /// The container's: the counted answers come last, in the chain's order.
  template <class... T>
    requires std::is_same_v<Counted, std::tuple<std::shared_ptr<Common::IObservable<T>>...>>
  LoadingMenuController(
      std::shared_ptr<engine::scene::PlayableDirector> loadingTimeline,
      std::shared_ptr<engine::scene::Text> loadingMenuText,
      std::shared_ptr<Common::IObservable<Startup::PluginInitializationComplete>> pluginInitializationCompleteStream,
      std::shared_ptr<engine::rx::MainThreadScheduler> scheduler, std::shared_ptr<engine::core::Clocks> clocks,
      std::shared_ptr<Common::IObservable<T>>... counted)
      : LoadingMenuController(std::move(loadingTimeline), std::move(loadingMenuText), Counted(std::move(counted)...),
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
