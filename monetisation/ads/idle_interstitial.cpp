/*
 * Turns a long stretch without activity into a request for an interstitial. Each completed loading
 * rebuilds one watch, which merges the activity streams, restarts a real-time wait at each of
 * their units and, when the wait runs out, emits on requests_. That subject is also one of the
 * merged streams, so a request restarts the wait that produced it. The ad removal is checked when
 * a watch starts and again when a wait ends, while the focus matters only at the end.
 */
#include "monetisation/ads/idle_interstitial.h"

#include <utility>
#include <vector>

#include "engine/rx/every_update.h"
#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/rx/start_with.h"
#include "engine/rx/throttle.h"
#include "engine/rx/where.h"
#include "engine/scene/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/sdk/screen_sleep.h"
#include "platform/config/config_values.h"

namespace Lettora::Scripts::Runtime::Ads {

namespace {
constexpr std::string_view kIdleSwitch = "ad_interstitial_idle_mode_enabled";
constexpr std::string_view kIdleMinutes = "ad_interstitial_idle_mode_delay_in_minutes";
using engine::rx::Unit;
}  // namespace

IdleInterstitialController::IdleInterstitialController(
    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config, std::shared_ptr<IInterstitialPacingFacts> facts,
    std::shared_ptr<Focus> focus, std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted,
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler, engine::di::Lazy<Results> results,
    std::shared_ptr<engine::scene::SceneManager> scenes, std::shared_ptr<engine::sdk::ScreenSleepSetting> screenSleep)
    : config_(std::move(config)),
      facts_(std::move(facts)),
      focus_(std::move(focus)),
      loadingCompleted_(std::move(loadingCompleted)),
      scheduler_(std::move(scheduler)),
      results_(std::move(results)),
      scenes_(std::move(scenes)),
      screenSleep_(std::move(screenSleep)) {}

IdleInterstitialController::~IdleInterstitialController() = default;

// hasFocus_ starts as true, so the game counts as focused until the first focus report says
// otherwise.
void IdleInterstitialController::InitializeController() {
  Disposable.Add(focus_->Subscribe(
      [this](const Common::Application::ApplicationFocus& focus) { hasFocus_ = focus.AppHasFocus; }));
  // Each loading's watch replaces the one before it (a reload loads again).
  Disposable.Add(loadingCompleted_->Subscribe([this](Unit) { Watch(); }));
  // watch_ is not itself in the controller's Disposable, so this entry ties the running wait to
  // the controller's disposal.
  Disposable.Add(engine::rx::Disposable::Create([this] { watch_.Dispose(); }));
}

void IdleInterstitialController::Watch() {
  // Dropped before the checks, so a reload that finds the switch off or the ads removed leaves no
  // earlier watch running.
  watch_.Set({});
  if (!config_->GetBoolValue(kIdleSwitch) || facts_->AdsRemoved()) return;
  if (screenSleep_) screenSleep_->SetSleepTimeout(engine::sdk::ScreenSleepSetting::kNeverSleep);
  std::vector<engine::rx::Observable<Unit>> activity{
      results_.Get()->AsObservable() | engine::rx::Select([](AdsPackageToTemplateWrapper::AdInterstitialResultType) { return Unit{}; }),
      requests_.AsObservable(),
      focus_->AsObservable() | engine::rx::Select([](const Common::Application::ApplicationFocus&) { return Unit{}; }),
  };
  // The scene manager is an optional dependency: without it the watch still runs, but touches and
  // keys no longer restart the wait.
  if (scenes_) {
    const engine::scene::Input* input = &scenes_->GetInput();
    activity.push_back(engine::rx::EveryUpdate(*scheduler_) | engine::rx::Where([input](int64_t) {
                         return input->GetMouseButtonDown(0) || input->GetKeyDown(engine::scene::KeyCode::Escape);
                       }) |
                       engine::rx::Select([](int64_t) { return Unit{}; }));
  }
  // Minutes become seconds, 5 giving 300.0. The value is read once per watch, so a changed setting
  // takes effect at the next loading.
  const double wait = 60.0 * config_->GetIntValue(kIdleMinutes);
  // Throttle lets a unit through only after the full wait has passed with no newer one. StartWith
  // supplies the first unit, without which a player who does nothing after the loading would start
  // no wait. With 300 s, a touch at 240 s moves the request to 540 s.
  watch_.Set((engine::rx::Merge(std::move(activity)) | engine::rx::StartWith(Unit{}) |
              engine::rx::Throttle(engine::rx::Duration(wait), scheduler_->Unscaled()))
                 .Subscribe([this](Unit) {
                   // The removal may be bought during the wait, so it is read again here. Clearing
                   // the watch stops further waits until a loading calls Watch.
                   if (facts_->AdsRemoved()) {
                     watch_.Set({});
                     return;
                   }
                   // Without the focus the unit is dropped and starts no new wait; the focus
                   // report on the player's return does that.
                   if (hasFocus_) requests_.OnNext({});
                 }));
}

}  // namespace Lettora::Scripts::Runtime::Ads
