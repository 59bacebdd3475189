// Stand-in: no advert SDK, no readiness refresh every 2 s, no focus time-outs, no rewarded ads, banners or consent.
#pragma once
/// The advert layer at the level of its contracts, for the desktop build and
/// tests: readiness is what SetInterstitialReady says (false at first) and
/// turns false at each request, as the real layer's does; every request gets
/// one result on a later frame, Completed when an interstitial was ready and
/// Error when none was; no advert ever plays (IsPlayingAd stays false).
///
/// | frame | Answers mode                         | Never mode        |
/// |-------|--------------------------------------|-------------------|
/// | N     | request: readiness read, then false  | same              |
/// | N+1   | dispatch: the result                 | nothing, ever     |

#include <cstdint>
#include <memory>

#include "engine/di/inject.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "shared/ads/ad_contracts.h"
#include "ui/flow/transitions/menu_streams.h"

namespace engine::rx {
class MainThreadScheduler;
}

namespace AdsPackageToTemplateWrapper {

enum class InterstitialStandInMode {
  Answers,  ///< one result per request, on the next frame
  Never,    ///< requests are counted and never answered
};

class InterstitialStandInController final : public Common::AbstractController,
                                            public IAdIsInterstitialReadyController,
                                            public IAdInterstitialResultStream,
                                            public IRunningAdController {
 public:
  using Inject = engine::di::Deps<IWantToShowInterstitialStream, engine::rx::MainThreadScheduler>;
  using Interfaces = engine::di::Interfaces<IAdIsInterstitialReadyController, IAdInterstitialResultStream,
                                            IRunningAdController>;

  InterstitialStandInController(std::shared_ptr<IWantToShowInterstitialStream> wantToShowInterstitial,
                                std::shared_ptr<engine::rx::MainThreadScheduler> scheduler);
  ~InterstitialStandInController() override;

  const engine::rx::IReadOnlyReactiveProperty<bool>& IsInterstitialReady() const override { return ready_; }
  const engine::rx::IReadOnlyReactiveProperty<bool>& IsPlayingAd() const override { return playing_; }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<AdInterstitialResultType> observer) override;

  void SetInterstitialReady(bool ready) { ready_.SetValue(ready); }
  void SetMode(InterstitialStandInMode mode) { mode_ = mode; }
  /// Requests heard so far.
  int32_t Requests() const { return requests_; }

 protected:
  void InitializeController() override;

 private:
  struct Results;
  void OnWantToShow();

  std::shared_ptr<IWantToShowInterstitialStream> wantToShowInterstitial_;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler_;
  engine::rx::ReactiveProperty<bool> ready_{false};
  engine::rx::ReactiveProperty<bool> playing_{false};
  std::shared_ptr<Results> results_;
  InterstitialStandInMode mode_ = InterstitialStandInMode::Answers;
  int32_t requests_ = 0;
};

/// Stand-in: leaves out the game's advert rules; never asks for an interstitial outside a menu change.
class NoExtraInterstitialStream final : public Transitions::IWantToShowExtraInterstitialStream {
 public:
  using Interfaces = engine::di::Interfaces<Transitions::IWantToShowExtraInterstitialStream>;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<engine::rx::Unit> observer) override;
};

}  // namespace AdsPackageToTemplateWrapper
