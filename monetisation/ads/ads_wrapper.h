#pragma once
/// The game's side of the ad network: it starts the network once the player
/// has answered the consent question (no ad loads before), keeps a rewarded
/// ad and, while the pacing lets it, an interstitial loaded, and gives every
/// show request exactly one result, on the main thread, never inside the
/// request.
///
/// Rewarded result of one request (a newer request abandons an older one):
/// | the ad network reports                    | result                          |
/// |-------------------------------------------|---------------------------------|
/// | the reward earned                         | Completed (once)                |
/// | the ad closed, no reward within 2 s       | Skipped                         |
/// | a failed display or a failed load         | Error, the error's code name    |
/// | nothing on screen 8 s after the request   | Error "TimeoutBeforeLostFocus"  |
///
/// A failed rewarded load is retried after 2^min(6, n) s (n failures in a row
/// before it); a load sets n back to 0; a closing or a failed display loads at
/// once. An interstitial ends Completed when it closes, Error when it failed
/// to display or load, or when nothing was on screen 8 s after the request.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/di/inject.h"
#include "engine/rx/disposable.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/replay_subject.h"
#include "engine/rx/subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "monetisation/ads/interstitial_pacing.h"
#include "platform/device_services/neighbour_contracts.h"
#include "shared/account/user_account_contracts.h"
#include "shared/ads/ad_contracts.h"
#include "shared/ads/ad_rules_contracts.h"
#include "shared/startup/startup_signals.h"

namespace engine::rx {
class MainThreadScheduler;
}
namespace engine::sdk {
class IAdMediation;
struct AdError;
}

namespace AdsPackageToTemplateWrapper {

/// The ad units the game asks the network for.
struct AdUnitIds {
  std::string interstitial = "test-interstitial";
  std::string rewarded = "test-rewarded";
  std::string banner = "test-banner";
  bool operator==(const AdUnitIds&) const = default;
};

/// The seconds of the waits of the table above.
struct AdWaits {
  static constexpr double kSkippedAfterClose = 2;
  static constexpr double kNothingOnScreen = 8;
  static constexpr int kMaxRetryExponent = 6;
};

/// Each placement whose rewarded ad is to be shown now.
template <class T>
class IWantToShowRewardedStream : public virtual Common::IObservable<T> {};

/// The wrapper without its placement type: everything but the rewarded
/// results and how a placement asks. `AdsWrapperOf` and
/// `AdsWrapperOverShowStream` give it a game's placements.
class AdsWrapperCore
    : public Common::AbstractController,
      public IAdIsInterstitialReadyController,
      public IAdInterstitialResultStream,
      public IRunningAdController,
      public IAdIsRewardedVideoReadyController,
      public Common::Application::IAdInterstitialShownStream,
      public virtual Common::IObservable<Startup::AdInitializedInfo> {
 public:
  using ResultType = Common::Application::AdRewardedResultType;
  using FetchGate = Lettora::Scripts::Runtime::Ads::IInterstitialFetchGate;
  // Lazy: the account reaches the ads through the loading screen, the pacing reads the ads' results, and the menu
  // flow (the interstitial requests) reads the ads' readiness.
  using Inject = engine::di::Deps<engine::sdk::IAdMediation, Common::IObservable<Startup::WantToInitializeAdInfo>,
                                  engine::di::Lazy<User::IUserAccountAndPreferencesController>,
                                  engine::di::Lazy<IWantToShowInterstitialStream>, engine::di::Lazy<FetchGate>,
                                  engine::rx::MainThreadScheduler>;
  using CoreInterfaces = engine::di::Interfaces<IAdIsInterstitialReadyController, IAdInterstitialResultStream,
                                                IRunningAdController, IAdIsRewardedVideoReadyController,
                                                Common::Application::IAdInterstitialShownStream,
                                                Common::IObservable<Startup::AdInitializedInfo>>;

  AdsWrapperCore(std::shared_ptr<engine::sdk::IAdMediation> network,
                 std::shared_ptr<Common::IObservable<Startup::WantToInitializeAdInfo>> startRequests,
                 engine::di::LazyRef<User::IUserAccountAndPreferencesController> user,
                 engine::di::Lazy<IWantToShowInterstitialStream> wantToShowInterstitial,
                 engine::di::LazyRef<FetchGate> fetchGate, std::shared_ptr<engine::rx::MainThreadScheduler> scheduler,
                 AdUnitIds units = {});
  ~AdsWrapperCore() override;

  const engine::rx::IReadOnlyReactiveProperty<bool>& IsInterstitialReady() const override { return interstitialReady_; }
  const engine::rx::IReadOnlyReactiveProperty<bool>& IsPlayingAd() const override { return playing_; }
  const engine::rx::IReadOnlyReactiveProperty<bool>& IsRewardedVideoReady() const override { return rewardedReady_; }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<AdInterstitialResultType> observer) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Startup::AdInitializedInfo> observer) override;
  /// One per interstitial on screen.
  engine::rx::Disposable SubscribeObserver(
      engine::rx::ObserverPtr<Common::Application::AdInterstitialInfo> observer) override;

  /// The network has been started (consent answered).
  bool Started() const { return started_; }
  /// Failed rewarded loads in a row.
  int32_t RewardedRetries() const { return rewardedRetries_; }

 protected:
  void InitializeController() override;
  /// Shows a rewarded ad for a placement, given as its number.
  void PlayPlacement(int32_t origin);
  /// The one result of the placement's request.
  virtual void PublishRewarded(int32_t origin, ResultType type, std::string error) = 0;

 private:
  struct Pending {
    int32_t origin = 0;
    bool onScreen = false;
    bool closed = false;
  };
  void OnConsent(const User::GdprConsentType& consent);
  void OnStarted();
  void FetchRewarded();
  void FetchInterstitialIfAllowed();
  void RefreshReadiness();
  void EndRewarded(ResultType type, std::string error);
  void EndInterstitial(AdInterstitialResultType type);
  void WatchRewarded();
  void WatchInterstitial();

  std::shared_ptr<engine::sdk::IAdMediation> network_;
  std::shared_ptr<Common::IObservable<Startup::WantToInitializeAdInfo>> startRequests_;
  engine::di::LazyRef<User::IUserAccountAndPreferencesController> user_;
  engine::di::LazyRef<IWantToShowInterstitialStream> wantToShowInterstitial_;
  engine::di::LazyRef<FetchGate> fetchGate_;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler_;
  AdUnitIds units_;

  engine::rx::ReactiveProperty<bool> interstitialReady_{false};
  engine::rx::ReactiveProperty<bool> rewardedReady_{false};
  engine::rx::ReactiveProperty<bool> playing_{false};
  engine::rx::Subject<AdInterstitialResultType> interstitialResults_;
  engine::rx::Subject<Common::Application::AdInterstitialInfo> interstitialsShown_;
  engine::rx::ReplaySubject<Startup::AdInitializedInfo> startAnswer_{1};

  bool startAsked_ = false;
  bool started_ = false;
  bool stepAnswered_ = false;
  bool rewardedLoading_ = false;
  bool rewardedGateClosed_ = false;
  bool interstitialLoading_ = false;
  int32_t rewardedRetries_ = 0;
  std::optional<Pending> rewarded_;
  std::optional<Pending> interstitial_;
  engine::rx::SerialDisposable retryTimer_;
  engine::rx::SerialDisposable rewardedTimer_;
  engine::rx::SerialDisposable interstitialTimer_;
  engine::rx::SerialDisposable stepTimer_;
};

/// The wrapper as a game's rewarded player: each Play is first announced on
/// the prepare stream (for the features that get ready before an ad), then
/// shown at once.
template <class TSource>
class AdsWrapperOf final : public AdsWrapperCore,
                           public Common::Application::IAdRewardedResultStream<TSource>,
                           public IRewardedVideoPlayer<TSource>,
                           public IWantToPrepareForShowRewardedStream<TSource> {
 public:
  using Source = TSource;
  using Result = Common::Application::AdRewardedResult<TSource>;
  using Interfaces = engine::di::Interfaces<IAdIsInterstitialReadyController, IAdInterstitialResultStream,
                                            IRunningAdController, IAdIsRewardedVideoReadyController,
                                            Common::Application::IAdInterstitialShownStream,
                                            Common::IObservable<Startup::AdInitializedInfo>,
                                            Common::Application::IAdRewardedResultStream<TSource>,
                                            IRewardedVideoPlayer<TSource>, IWantToPrepareForShowRewardedStream<TSource>>;
  using AdsWrapperCore::AdsWrapperCore;
  using AdsWrapperCore::SubscribeObserver;

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Result> observer) override {
    return results_.SubscribeObserver(std::move(observer));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<TSource> observer) override {
    return prepared_.SubscribeObserver(std::move(observer));
  }
  void Play(TSource origin) override {
    prepared_.OnNext(origin);
    PlayPlacement(static_cast<int32_t>(origin));
  }

 protected:
  void PublishRewarded(int32_t origin, ResultType type, std::string error) override {
    results_.OnNext({static_cast<TSource>(origin), {}, std::move(error), type});
  }

 private:
  engine::rx::Subject<Result> results_;
  engine::rx::Subject<TSource> prepared_;
};

/// The wrapper for a game whose placements ask through a show stream (each
/// placement on it is shown); the game binds its own rewarded player.
template <class TSource>
class AdsWrapperOverShowStream final : public AdsWrapperCore,
                                       public Common::Application::IAdRewardedResultStream<TSource> {
 public:
  using Source = TSource;
  using Result = Common::Application::AdRewardedResult<TSource>;
  using Inject = engine::di::Deps<engine::sdk::IAdMediation, Common::IObservable<Startup::WantToInitializeAdInfo>,
                                  engine::di::Lazy<User::IUserAccountAndPreferencesController>,
                                  engine::di::Lazy<IWantToShowInterstitialStream>, engine::di::Lazy<FetchGate>,
                                  engine::rx::MainThreadScheduler,
                                  // Lazy: the show stream hears the level clicks, which reach the menu flow, which reads the ads.
                                  engine::di::Lazy<IWantToShowRewardedStream<TSource>>>;
  using Interfaces = engine::di::Interfaces<IAdIsInterstitialReadyController, IAdInterstitialResultStream,
                                            IRunningAdController, IAdIsRewardedVideoReadyController,
                                            Common::Application::IAdInterstitialShownStream,
                                            Common::IObservable<Startup::AdInitializedInfo>,
                                            Common::Application::IAdRewardedResultStream<TSource>>;
  AdsWrapperOverShowStream(std::shared_ptr<engine::sdk::IAdMediation> network,
                           std::shared_ptr<Common::IObservable<Startup::WantToInitializeAdInfo>> startRequests,
                           engine::di::LazyRef<User::IUserAccountAndPreferencesController> user,
                           engine::di::Lazy<IWantToShowInterstitialStream> wantToShowInterstitial,
                           engine::di::LazyRef<FetchGate> fetchGate,
                           std::shared_ptr<engine::rx::MainThreadScheduler> scheduler,
                           engine::di::LazyRef<IWantToShowRewardedStream<TSource>> shows)
      : AdsWrapperCore(std::move(network), std::move(startRequests), std::move(user), std::move(wantToShowInterstitial),
                       std::move(fetchGate), std::move(scheduler)),
        shows_(std::move(shows)) {}
  using AdsWrapperCore::SubscribeObserver;

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Result> observer) override {
    return results_.SubscribeObserver(std::move(observer));
  }

 protected:
  void InitializeController() override {
    AdsWrapperCore::InitializeController();
    Disposable.Add(shows_.Get()->Subscribe([this](const TSource& origin) { PlayPlacement(static_cast<int32_t>(origin)); }));
  }
  void PublishRewarded(int32_t origin, ResultType type, std::string error) override {
    results_.OnNext({static_cast<TSource>(origin), {}, std::move(error), type});
  }

 private:
  engine::di::LazyRef<IWantToShowRewardedStream<TSource>> shows_;
  engine::rx::Subject<Result> results_;
};

/// The shipped game's wrapper.
using AdsWrapper = AdsWrapperOf<Lettora::Scripts::Runtime::Ads::RewardedAdSourceType>;

/// The name of an ad network error code, as result texts carry it (its decimal text when it has none).
std::string AdErrorCodeName(int32_t code);

}  // namespace AdsPackageToTemplateWrapper
