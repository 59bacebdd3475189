// Stand-in: no advert SDK, no readiness refresh every 2 s, no focus time-outs, no rewarded ads, banners or consent.
#include "monetisation/ads/interstitial_stand_in.h"

#include <utility>

#include "engine/core/frame_loop.h"
#include "engine/rx/basic_sources.h"
#include "engine/rx/scheduler.h"

namespace AdsPackageToTemplateWrapper {

/// Outlives the controller in the answers still queued on the loop, which
/// then find it closed and deliver nothing.
struct InterstitialStandInController::Results {
  engine::rx::Subject<AdInterstitialResultType> subject;
  bool closed = false;
};

InterstitialStandInController::InterstitialStandInController(
    std::shared_ptr<IWantToShowInterstitialStream> wantToShowInterstitial,
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler)
    : wantToShowInterstitial_(std::move(wantToShowInterstitial)),
      scheduler_(std::move(scheduler)),
      results_(std::make_shared<Results>()) {}

InterstitialStandInController::~InterstitialStandInController() { results_->closed = true; }

engine::rx::Disposable InterstitialStandInController::SubscribeObserver(
    engine::rx::ObserverPtr<AdInterstitialResultType> observer) {
  return results_->subject.SubscribeObserver(std::move(observer));
}

void InterstitialStandInController::InitializeController() {
  Disposable.Add(wantToShowInterstitial_->Subscribe([this](engine::rx::Unit) { OnWantToShow(); }));
  Disposable.Add(engine::rx::Disposable::Create([results = results_] { results->closed = true; }));
}

void InterstitialStandInController::OnWantToShow() {
  ++requests_;
  const bool wasReady = ready_.Value();
  ready_.SetValue(false);
  if (mode_ == InterstitialStandInMode::Never) return;
  const auto result = wasReady ? AdInterstitialResultType::Completed : AdInterstitialResultType::Error;
  scheduler_->Loop().Post([results = results_, result] {
    if (!results->closed) results->subject.OnNext(result);
  });
}

engine::rx::Disposable NoExtraInterstitialStream::SubscribeObserver(engine::rx::ObserverPtr<engine::rx::Unit> observer) {
  return engine::rx::Never<engine::rx::Unit>().SubscribeObserver(std::move(observer));
}

}  // namespace AdsPackageToTemplateWrapper
