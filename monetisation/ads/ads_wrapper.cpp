/*
 * Runs the ad network for the game as a small state machine driven by network events, show
 * requests and timers. A start request and an answered consent lead to Initialize, and the
 * network's Initialized event then opens loading. A request is held in rewarded_ or interstitial_
 * until its End method clears it and publishes the result. Events and timers may both try to end
 * the same request: the first one wins, and the End method ignores the rest. playing_ is shared by
 * both formats and falls when neither has a request pending.
 */
#include "monetisation/ads/ads_wrapper.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/timer.h"
#include "engine/sdk/ad_mediation.h"
#include "monetisation/ads/ad_records.h"
#include "shared/account/user_account_contracts.h"

namespace AdsPackageToTemplateWrapper {

namespace {
constexpr std::string_view kAdsTag = "Ads";
using engine::sdk::AdFormat;
namespace records = Ad::Services::Common;

// The failure brings no served ad, so the text has the ad unit and the error's waterfall.
void LogLoadFailure(std::string_view format, const engine::sdk::AdLoadFailure& failure) {
  engine::core::Log::Info(std::string(format) + " load failed: " + records::ToString(records::CreateLoadError(failure.adUnit, failure.error)),
                          kAdsTag);
}
void LogDisplayFailure(std::string_view format, const engine::sdk::AdDisplayFailure& failure) {
  engine::core::Log::Info(
      std::string(format) + " display failed: " + records::ToString(records::CreateDisplayError(failure.ad, failure.error)), kAdsTag);
}
}  // namespace

std::string AdErrorCodeName(int32_t code) { return Ad::Services::Common::CodeStringOf(code); }

// Stores its dependencies and subscribes to nothing. The lazy ones are first resolved in
// InitializeController, which keeps the dependency cycles named in the header out of construction.
AdsWrapperCore::AdsWrapperCore(std::shared_ptr<engine::sdk::IAdMediation> network,
                               std::shared_ptr<Common::IObservable<Startup::WantToInitializeAdInfo>> startRequests,
                       engine::di::LazyRef<User::IUserAccountAndPreferencesController> user,
                       engine::di::Lazy<IWantToShowInterstitialStream> wantToShowInterstitial,
                       engine::di::LazyRef<FetchGate> fetchGate,
                       std::shared_ptr<engine::rx::MainThreadScheduler> scheduler, AdUnitIds units)
    : network_(std::move(network)),
      startRequests_(std::move(startRequests)),
      user_(std::move(user)),
      wantToShowInterstitial_(std::move(wantToShowInterstitial)),
      fetchGate_(std::move(fetchGate)),
      scheduler_(std::move(scheduler)),
      units_(std::move(units)) {}

AdsWrapperCore::~AdsWrapperCore() = default;

engine::rx::Disposable AdsWrapperCore::SubscribeObserver(engine::rx::ObserverPtr<AdInterstitialResultType> observer) {
  return interstitialResults_.SubscribeObserver(std::move(observer));
}
engine::rx::Disposable AdsWrapperCore::SubscribeObserver(engine::rx::ObserverPtr<Startup::AdInitializedInfo> observer) {
  // The subject replays its last value, so an observer that comes after the start was answered
  // still gets the answer.
  return startAnswer_.SubscribeObserver(std::move(observer));
}

engine::rx::Disposable AdsWrapperCore::SubscribeObserver(
    engine::rx::ObserverPtr<Common::Application::AdInterstitialInfo> observer) {
  return interstitialsShown_.SubscribeObserver(std::move(observer));
}

void AdsWrapperCore::InitializeController() {
  Disposable.Add(startRequests_->Subscribe([this](const Startup::WantToInitializeAdInfo&) {
    startAsked_ = true;
    if (user_.Get()->GdprConsentType().Value().ConsentType == User::ConsentType::None) {
      // The chain goes on; the ads start when the player answers.
      stepAnswered_ = true;
      // stepAnswered_ is already set, so OnStarted will not answer a second time when the network
      // starts later. The zero timer moves the answer out of the request's own call.
      stepTimer_.Set(engine::rx::Timer(engine::rx::Duration(0), scheduler_->Unscaled()).Subscribe([this](int64_t) {
        startAnswer_.OnNext({});
      }));
      return;
    }
    OnConsent(user_.Get()->GdprConsentType().Value());
  }));
  // Consent given before the start request is passed over here, as the request reads the current
  // value itself. Later changes still reach the network through OnConsent.
  Disposable.Add(user_.Get()->GdprConsentType().Subscribe([this](const User::GdprConsentType& consent) {
    if (startAsked_) OnConsent(consent);
  }));
  Disposable.Add(network_->Initialized().Subscribe([this](engine::rx::Unit) { OnStarted(); }));
  Disposable.Add(wantToShowInterstitial_.Get()->Subscribe([this](engine::rx::Unit) { WatchInterstitial(); }));
  Disposable.Add(engine::rx::Interval(engine::rx::Duration(2), scheduler_->Unscaled()).Subscribe([this](int64_t) {
    // The tick also picks up a change of the network's readiness that came without an event.
    RefreshReadiness();
    // Only a load the gate held back is asked again here: failures have their back-off.
    if (rewardedGateClosed_) FetchRewarded();
    // This is also what asks again after a failed interstitial load, as that handler sets no retry
    // timer.
    FetchInterstitialIfAllowed();
  }));

  Disposable.Add(network_->Loaded(AdFormat::Rewarded).Subscribe([this](const engine::sdk::AdInfo&) {
    rewardedLoading_ = false;
    rewardedRetries_ = 0;
    RefreshReadiness();
  }));
  Disposable.Add(network_->LoadFailed(AdFormat::Rewarded).Subscribe([this](const engine::sdk::AdLoadFailure& failure) {
    LogLoadFailure("Rewarded", failure);
    rewardedLoading_ = false;
    // A request still waiting for its ad ends now instead of running into the 8 s limit. With an
    // ad on screen, the failure concerns another load and leaves the request alone.
    if (rewarded_ && !rewarded_->onScreen) EndRewarded(ResultType::Error, AdErrorCodeName(failure.error.code));
    // The count is read before it is raised: the first failure waits 1 s, the third 4 s, and from
    // the seventh on 64 s.
    const int exponent = std::min<int32_t>(AdWaits::kMaxRetryExponent, rewardedRetries_);
    ++rewardedRetries_;
    retryTimer_.Set(engine::rx::Timer(engine::rx::Duration(static_cast<double>(1 << exponent)), scheduler_->Unscaled())
                        .Subscribe([this](int64_t) { FetchRewarded(); }));
  }));
  Disposable.Add(network_->Displayed(AdFormat::Rewarded).Subscribe([this](const engine::sdk::AdInfo&) {
    // From here on, a failed load no longer ends this request.
    if (rewarded_) rewarded_->onScreen = true;
    rewardedTimer_.Set({});  // cancels; Dispose would refuse later timers
  }));
  Disposable.Add(network_->RewardReceived().Subscribe([this](const engine::sdk::AdRewardReceived&) {
    // A reward after its request has ended belongs to no request.
    if (rewarded_) EndRewarded(ResultType::Completed, "");
  }));
  Disposable.Add(network_->Hidden(AdFormat::Rewarded).Subscribe([this](const engine::sdk::AdInfo&) {
    // Loads the next ad whether or not a request is pending. After a reward the request is already
    // gone, so the handler stops at the next line.
    FetchRewarded();
    if (!rewarded_ || rewarded_->closed) return;
    // A repeated Hidden must not restart the wait. A reward that arrives within the 2 s still ends
    // the request as Completed and cancels this timer.
    rewarded_->closed = true;
    rewardedTimer_.Set(engine::rx::Timer(engine::rx::Duration(AdWaits::kSkippedAfterClose), scheduler_->Unscaled())
                           .Subscribe([this](int64_t) { EndRewarded(ResultType::Skipped, ""); }));
  }));
  Disposable.Add(network_->DisplayFailed(AdFormat::Rewarded).Subscribe([this](const engine::sdk::AdDisplayFailure& f) {
    LogDisplayFailure("Rewarded", f);
    // The request is ended before the new load, so its result does not depend on how that load
    // goes.
    if (rewarded_) EndRewarded(ResultType::Error, AdErrorCodeName(f.error.code));
    FetchRewarded();
  }));

  Disposable.Add(network_->Loaded(AdFormat::Interstitial).Subscribe([this](const engine::sdk::AdInfo&) {
    interstitialLoading_ = false;
    RefreshReadiness();
  }));
  Disposable.Add(network_->LoadFailed(AdFormat::Interstitial).Subscribe([this](const engine::sdk::AdLoadFailure& failure) {
    LogLoadFailure("Interstitial", failure);
    interstitialLoading_ = false;
    if (interstitial_ && !interstitial_->onScreen) EndInterstitial(AdInterstitialResultType::Error);
  }));
  Disposable.Add(network_->Displayed(AdFormat::Interstitial).Subscribe([this](const engine::sdk::AdInfo& ad) {
    if (interstitial_) interstitial_->onScreen = true;
    interstitialTimer_.Set({});
    // Published for each Displayed event, with or without a pending request.
    interstitialsShown_.OnNext(
        {ad.adUnit, records::ToString(records::CreateWaterfallInfo(ad.waterfall)), records::ToString(records::CreateAdInfo(ad))});
    stepTimer_.Dispose();
  }));
  Disposable.Add(network_->Hidden(AdFormat::Interstitial).Subscribe([this](const engine::sdk::AdInfo&) {
    if (interstitial_) EndInterstitial(AdInterstitialResultType::Completed);
    // Comes after the result is published, because the pacing behind the gate reads the ads'
    // results. If the gate refuses, the tick tries again.
    FetchInterstitialIfAllowed();
  }));
  Disposable.Add(network_->DisplayFailed(AdFormat::Interstitial).Subscribe([this](const engine::sdk::AdDisplayFailure& f) {
    LogDisplayFailure("Interstitial", f);
    // Nothing was seen: the pacing must not count it as shown.
    if (interstitial_) EndInterstitial(AdInterstitialResultType::Error);
    FetchInterstitialIfAllowed();
  }));
  // The timers capture this and are not among the subscriptions above, so they need their own
  // disposal with the controller.
  Disposable.Add(engine::rx::Disposable::Create([this] {
    retryTimer_.Dispose();
    rewardedTimer_.Dispose();
    interstitialTimer_.Dispose();
    stepTimer_.Dispose();
  }));
}

void AdsWrapperCore::OnConsent(const User::GdprConsentType& consent) {
  if (consent.ConsentType == User::ConsentType::None) return;
  // Closing the question without a choice counts as accepting.
  network_->SetHasUserConsent(consent.ConsentType != User::ConsentType::No);
  // A consent changed after the start is still passed on above, but the network is not initialised
  // again.
  if (started_ || network_->IsInitialized()) return;
  network_->Initialize({units_.interstitial, units_.rewarded, units_.banner});
}

void AdsWrapperCore::OnStarted() {
  if (started_) return;
  // Set before the fetches below, which return at once while it is false.
  started_ = true;
  engine::core::Log::Info("Ads started", kAdsTag);
  if (!stepAnswered_) {
    stepAnswered_ = true;
    startAnswer_.OnNext({});
  }
  FetchRewarded();
  FetchInterstitialIfAllowed();
}

void AdsWrapperCore::FetchRewarded() {
  if (!started_ || rewardedLoading_ || network_->IsReady(AdFormat::Rewarded, units_.rewarded)) return;
  // Remembers a refusal for the tick. It is judged only when a load is really wanted, so the tick
  // does not get round the back-off after a failure.
  rewardedGateClosed_ = !fetchGate_.Get()->RewardedFetchingIsAllowed();
  if (rewardedGateClosed_) return;
  // Set before Load, so that a result delivered inside the call would still clear it. Until then
  // it keeps a second load from starting.
  rewardedLoading_ = true;
  network_->Load(AdFormat::Rewarded, units_.rewarded);
}

void AdsWrapperCore::FetchInterstitialIfAllowed() {
  if (!started_ || interstitialLoading_ || network_->IsReady(AdFormat::Interstitial, units_.interstitial)) return;
  if (!fetchGate_.Get()->InterstitialFetchingIsAllowed()) return;
  interstitialLoading_ = true;
  network_->Load(AdFormat::Interstitial, units_.interstitial);
}

// A pending request hides readiness even if the network has an ad loaded. Before the start, both
// values keep their initial false.
void AdsWrapperCore::RefreshReadiness() {
  if (!started_) return;
  rewardedReady_.SetValue(!rewarded_ && network_->IsReady(AdFormat::Rewarded, units_.rewarded));
  interstitialReady_.SetValue(!interstitial_ && network_->IsReady(AdFormat::Interstitial, units_.interstitial));
}

void AdsWrapperCore::PlayPlacement(int32_t origin) {
  if (rewarded_) {
    engine::core::Log::Warning("A rewarded ad was asked for while another was pending; the older one is dropped",
                               kAdsTag);
  }
  // Replaces an older request without publishing a result for it. Setting its timer further down
  // also cancels the older one's timer.
  rewarded_ = Pending{origin};
  rewardedReady_.SetValue(false);
  playing_.SetValue(true);
  // This only logs. Once started, Show is called even with no ad ready, and the request then ends
  // by a network event or the 8 s limit.
  if (!started_ || !network_->IsReady(AdFormat::Rewarded, units_.rewarded)) {
    engine::core::Log::Info("No rewarded advert ready for placement " + std::to_string(origin),
                            kAdsTag);
  }
  if (!started_) {
    // Ends with "NotStarted" from a timer rather than here, so the caller never gets the result
    // inside its own request.
    rewardedTimer_.Set(engine::rx::Timer(engine::rx::Duration(0), scheduler_->Unscaled()).Subscribe([this](int64_t) {
      EndRewarded(ResultType::Error, "NotStarted");
    }));
    return;
  }
  // Armed before Show: if Displayed came inside that call, a timer set afterwards would end a
  // request whose ad is on screen.
  WatchRewarded();
  network_->Show(AdFormat::Rewarded, units_.rewarded);
}

void AdsWrapperCore::WatchRewarded() {
  rewardedTimer_.Set(engine::rx::Timer(engine::rx::Duration(AdWaits::kNothingOnScreen), scheduler_->Unscaled())
                         .Subscribe([this](int64_t) { EndRewarded(ResultType::Error, "TimeoutBeforeLostFocus"); }));
}

// A newer request overwrites a pending one and takes over its timer, so the two share one result.
// As with rewarded ads, the state and the timer are in place before Show.
void AdsWrapperCore::WatchInterstitial() {
  interstitial_ = Pending{};
  interstitialReady_.SetValue(false);
  playing_.SetValue(true);
  // Without the network nothing shows: the answer comes at once, on a later frame.
  const double wait = started_ ? AdWaits::kNothingOnScreen : 0;
  interstitialTimer_.Set(engine::rx::Timer(engine::rx::Duration(wait), scheduler_->Unscaled())
                             .Subscribe([this](int64_t) { EndInterstitial(AdInterstitialResultType::Error); }));
  if (!started_) return;
  network_->Show(AdFormat::Interstitial, units_.interstitial);
}

// Ends the request at most once: after a reward, a later close or timer finds nothing pending and
// returns.
void AdsWrapperCore::EndRewarded(ResultType type, std::string error) {
  if (!rewarded_) return;
  const int32_t origin = rewarded_->origin;
  // Cleared before readiness is refreshed, which would otherwise stay false, and before
  // publishing, so that an observer may ask for a new ad from inside the result. The origin is
  // copied first because it goes with the request.
  rewarded_.reset();
  rewardedTimer_.Set({});
  // A pending interstitial keeps playing_ true, so whatever follows it stays in place until both
  // are done.
  if (!interstitial_) playing_.SetValue(false);
  RefreshReadiness();
  PublishRewarded(origin, type, std::move(error));
}

// Follows the order of EndRewarded: clear, cancel the timer, update the shared state, then
// publish. Observers therefore already see the new readiness when the result arrives.
void AdsWrapperCore::EndInterstitial(AdInterstitialResultType type) {
  if (!interstitial_) return;
  interstitial_.reset();
  interstitialTimer_.Set({});
  if (!rewarded_) playing_.SetValue(false);
  RefreshReadiness();
  interstitialResults_.OnNext(type);
}

}  // namespace AdsPackageToTemplateWrapper
