/*
 * Drives a loading bar from two kinds of signal. Each counted stream's event moves a target along
 * the timeline, and a per-frame loop plays towards it and writes the percentage. Counting alone
 * never ends the loading: only the plugin initialization does, jumping to the end from wherever
 * the bar stands and notifying the subscribers once.
 */
#include "game/ingame/loading_menu_controller.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "engine/core/clocks.h"
#include "engine/di/container.h"
#include "engine/rx/every_update.h"
#include "engine/rx/scheduler.h"
#include "engine/scene/director.h"
#include "engine/scene/text.h"
#include "foundations/controllers/binding_extensions.h"

namespace Lettora::Scripts::Runtime::InGame {

LoadingMenuController::LoadingMenuController(
    std::shared_ptr<engine::scene::PlayableDirector> loadingTimeline, std::shared_ptr<engine::scene::Text> loadingMenuText,
    Counted counted,
    std::shared_ptr<Common::IObservable<Startup::PluginInitializationComplete>> pluginInitializationCompleteStream,
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler, std::shared_ptr<engine::core::Clocks> clocks)
    : loadingTimeline(std::move(loadingTimeline)),
      loadingMenuText(std::move(loadingMenuText)),
      counted_(std::move(counted)),
      pluginInitializationCompleteStream(std::move(pluginInitializationCompleteStream)),
      scheduler_(std::move(scheduler)),
      clocks_(std::move(clocks)) {}

engine::rx::Disposable LoadingMenuController::SubscribeObserver(engine::rx::ObserverPtr<engine::rx::Unit> observer) {
  return loadingComplete.SubscribeObserver(std::move(observer));
}

void LoadingMenuController::InitializeController() {
  // Subscribes to each stream in the tuple. Only the number of events matters, so a stream that
  // fires twice counts twice.
  std::apply(
      [this](auto&... streams) {
        (Disposable.Add(streams->Subscribe([this](const auto&) { OnCounted(); })), ...);
      },
      counted_);
  Disposable.Add(pluginInitializationCompleteStream->Subscribe(
      [this](const Startup::PluginInitializationComplete&) { Complete(); }));
  // The loop is replaced with every count, so this disposes the one that is current at the end.
  Disposable.Add(engine::rx::Disposable::Create([this] { loop_.Dispose(); }));
}

void LoadingMenuController::OnCounted() {
  if (complete_) return;
  ++count_;
  // The count is not capped, so the share can pass 1; ShowText limits the text to 100%.
  const float share = static_cast<float>(count_) / static_cast<float>(NbToLoad);
  target_ = loadingTimeline->Duration() * static_cast<double>(share);
  // One loop per count: the newest target replaces the previous loop.
  loop_.Set(engine::rx::EveryUpdate(*scheduler_).Subscribe([this](int64_t) { Step(); }));
}

void LoadingMenuController::Step() {
  // Advances in real time but stops at the target: with a target of 2, time 1 and a frame of 0.1
  // give 1.1, while 1.95 gives 2.
  const double t = std::min(target_, loadingTimeline->Time() + clocks_->DeltaTime());
  loadingTimeline->SetTime(t);
  loadingTimeline->Evaluate();
  ShowText(t);
}

void LoadingMenuController::ShowText(double t) {
  const double duration = loadingTimeline->Duration();
  int32_t percent = 0;
  // A timeline without length reads 0% instead of dividing by zero.
  if (duration > 0) {
    const float ratio = static_cast<float>(t) / static_cast<float>(duration);
    // Halves go to the even integer, as the default rounding mode does.
    percent = std::min(100, static_cast<int32_t>(std::nearbyint(ratio * 100.0f)));
  }
  loadingMenuText->SetText(std::to_string(percent) + "%");
}

void LoadingMenuController::Complete() {
  if (complete_) return;
  complete_ = true;
  // The loop must end before the jump, or its next step would pull the time back to the last
  // target.
  loop_.Set(engine::rx::Disposable{});
  loadingTimeline->SetTime(loadingTimeline->Duration());
  loadingTimeline->Evaluate();
  loadingMenuText->SetText("100%");
  // Comes last, so subscribers find the bar already full.
  loadingComplete.OnNext(engine::rx::Unit{});
}

void LoadingMenuInstaller::InstallBindings(engine::di::Container& container) {
  Common::BindingExtensions::BindController<LoadingMenuController>(container);
}

}  // namespace Lettora::Scripts::Runtime::InGame
