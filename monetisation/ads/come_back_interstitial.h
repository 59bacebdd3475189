#pragma once
/// The interstitial asked for outside a change of menu when the player comes
/// back to the game: with "ad_interstitial_when_come_back_on_application" on,
/// a return after strictly more than
/// "ad_interstitial_min_delay_for_come_back_on_application" seconds away asks
/// for one when the pacing allows it (asked last, so only then is an
/// opportunity counted). The idle interstitial's requests, when it is bound,
/// come on the same stream. The menu flow shows each unit without asking again.
///
/// | frame | what                                                         |
/// |-------|--------------------------------------------------------------|
/// | L     | a loading completes: the focus watch starts (again)          |
/// | N     | the focus comes back after D ms away                         |
/// | N+1   | the rules above are read; a unit on the stream if they allow |

#include <memory>

#include "engine/di/inject.h"
#include "engine/rx/disposable.h"
#include "engine/rx/merge.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "monetisation/ads/idle_interstitial.h"
#include "platform/device_services/application_focus.h"
#include "shared/ads/ad_rules_contracts.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"
#include "ui/flow/transitions/menu_streams.h"

namespace DefaultConfig::Runtime {
class IConfigValuesService;
}

namespace Lettora::Scripts::Runtime::Ads {

class ComeBackInterstitialController final : public Common::AbstractController,
                                             public Transitions::IWantToShowExtraInterstitialStream {
 public:
  using Focus = Common::IObservable<Common::Application::ApplicationFocus>;
  using Inject = engine::di::Deps<::DefaultConfig::Runtime::IConfigValuesService, IInterstitialAllowedService, Focus,
                                  ::Loading::ILoadingCompletedStream, engine::rx::MainThreadScheduler,
                                  engine::di::Optional<IdleInterstitialController>>;
  using Interfaces = engine::di::Interfaces<Transitions::IWantToShowExtraInterstitialStream>;

  ComeBackInterstitialController(std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config,
                                 std::shared_ptr<IInterstitialAllowedService> pacing, std::shared_ptr<Focus> focus,
                                 std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted,
                                 std::shared_ptr<engine::rx::MainThreadScheduler> scheduler,
                                 std::shared_ptr<IdleInterstitialController> idle = nullptr)
      : config_(std::move(config)),
        pacing_(std::move(pacing)),
        focus_(std::move(focus)),
        loadingCompleted_(std::move(loadingCompleted)),
        scheduler_(std::move(scheduler)),
        idle_(std::move(idle)) {}

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<engine::rx::Unit> observer) override {
    if (!idle_) return wanted_.SubscribeObserver(std::move(observer));
    return engine::rx::Merge(wanted_.AsObservable(), idle_->Requests()).SubscribeObserver(std::move(observer));
  }

 protected:
  void InitializeController() override;

 private:
  void OnFocus(const Common::Application::ApplicationFocus& focus);

  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config_;
  std::shared_ptr<IInterstitialAllowedService> pacing_;
  std::shared_ptr<Focus> focus_;
  std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted_;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler_;
  std::shared_ptr<IdleInterstitialController> idle_;
  engine::rx::Subject<engine::rx::Unit> wanted_;
};

}  // namespace Lettora::Scripts::Runtime::Ads
