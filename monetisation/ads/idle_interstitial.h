#pragma once
/// The interstitial asked for after a long idle time: with
/// "ad_interstitial_idle_mode_enabled" on and the ad removal not owned at a
/// loading's end, the screen is kept from sleeping and, once
/// "ad_interstitial_idle_mode_delay_in_minutes" minutes of real time pass
/// with no touch, no Escape or back key, no interstitial result and no change
/// of focus while the game has the focus, one interstitial is asked for. It
/// asks no pacing rule; its own request starts the wait again, so it comes at
/// most once per idle period. Owning the ad removal ends the watch for good.
///
/// | frame | what                                                          |
/// |-------|---------------------------------------------------------------|
/// | L     | a loading completes: the watch starts (again), its wait too   |
/// | N     | a touch, a key, a result or a focus change: the wait restarts |
/// | N + D | D without any: a unit on Requests() when the game has focus   |

#include <memory>

#include "engine/di/inject.h"
#include "engine/rx/disposable.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/subject.h"
// Complete types: the container names its optional dependencies by type.
#include "engine/scene/scene_manager.h"
#include "engine/sdk/screen_sleep.h"
#include "foundations/controllers/abstract_controller.h"
#include "monetisation/ads/interstitial_pacing.h"
#include "platform/device_services/application_focus.h"
#include "shared/ads/ad_contracts.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"

namespace DefaultConfig::Runtime {
class IConfigValuesService;
}

namespace Lettora::Scripts::Runtime::Ads {

class IdleInterstitialController final : public Common::AbstractController {
 public:
  using Focus = Common::IObservable<Common::Application::ApplicationFocus>;
  using Results = AdsPackageToTemplateWrapper::IAdInterstitialResultStream;
  // Lazy: the results come from the ads, which hear the menu flow, which hears these requests.
  using Inject = engine::di::Deps<::DefaultConfig::Runtime::IConfigValuesService, IInterstitialPacingFacts, Focus,
                                  ::Loading::ILoadingCompletedStream, engine::rx::MainThreadScheduler,
                                  engine::di::Lazy<Results>, engine::di::Optional<engine::scene::SceneManager>,
                                  engine::di::Optional<engine::sdk::ScreenSleepSetting>>;

  IdleInterstitialController(std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config,
                             std::shared_ptr<IInterstitialPacingFacts> facts, std::shared_ptr<Focus> focus,
                             std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted,
                             std::shared_ptr<engine::rx::MainThreadScheduler> scheduler, engine::di::Lazy<Results> results,
                             std::shared_ptr<engine::scene::SceneManager> scenes,
                             std::shared_ptr<engine::sdk::ScreenSleepSetting> screenSleep);
  ~IdleInterstitialController() override;

  /// One unit per idle period that asks for an interstitial.
  engine::rx::Observable<engine::rx::Unit> Requests() const { return requests_.AsObservable(); }

 protected:
  void InitializeController() override;

 private:
  void Watch();

  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config_;
  std::shared_ptr<IInterstitialPacingFacts> facts_;
  std::shared_ptr<Focus> focus_;
  std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted_;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler_;
  engine::di::LazyRef<Results> results_;
  std::shared_ptr<engine::scene::SceneManager> scenes_;
  std::shared_ptr<engine::sdk::ScreenSleepSetting> screenSleep_;
  engine::rx::Subject<engine::rx::Unit> requests_;
  engine::rx::SerialDisposable watch_;
  bool hasFocus_ = true;
};

}  // namespace Lettora::Scripts::Runtime::Ads
