#pragma once
/// The sample game's ad rules over the shared ads wrapper and its test
/// network: where a rewarded ad is asked for and under which placement, the
/// show request one frame after it, the interstitial pacing of menu changes,
/// the permissions to load each format, and what the banner reads of the
/// player.
///
/// Rewarded requests (prepared at once, shown one frame later):
/// | source                                                   | placement   |
/// |----------------------------------------------------------|-------------|
/// | a level click whose intent is DisplayRewardedAd           | LevelUnlock |
/// | a click of "Game/IncreaseScoreWithAdButton"               | InGameHint  |
/// | a placement played on the rewarded video player           | unchanged   |
///
/// The two clicks ask only while a video is ready: otherwise their popup
/// says none is, and a request would only add an error popup behind it.
///
/// Pacing, CanShowInterstitial, in order:
/// | check                                                         | answer |
/// |---------------------------------------------------------------|--------|
/// | the ad removal is owned (no attempt is counted)               | false  |
/// | (one more attempt)                                            |        |
/// | less than "ad_interstitial_min_delay_after_rewarded_result" s |        |
/// |   since the last completed rewarded ad                        | false  |
/// | less than "ad_interstitial_min_delay" s since the last        |        |
/// |   completed interstitial                                      | false  |
/// | attempts < "ad_interstitial_max_attempts_in_delay"            | false  |
/// | LastLevelIndex + 1 >= "ad_interstitial_min_level_to_show"     | answer |
///
/// Load permissions: interstitials once LastLevelIndex + 1 reaches
/// "ad_interstitial_min_level_completed_to_fetch", rewarded ads once the
/// furthest level completed reaches
/// "ad_video_service_in_game_min_level_completed_to_fetch"; once open in a
/// run, they stay open (only the ad removal closes the interstitials').

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/rx/subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/hot_streams.h"
#include "game/levels/level_menu.h"
#include "monetisation/ads/ads_wrapper.h"
#include "monetisation/ads/banner_controller.h"
#include "monetisation/ads/interstitial_pacing.h"
#include "platform/device_services/neighbour_contracts.h"
#include "sample/menus/popup_requests.h"
#include "sample/root/sample_level_data.h"
#include "shared/ads/ad_contracts.h"
#include "shared/ads/ad_rules_contracts.h"
#include "shared/user/user_contracts.h"

namespace engine::core {
class Clocks;
}
namespace engine::rx {
class MainThreadScheduler;
}
namespace engine::scene {
class Button;
}
namespace engine::io {
class IPreferences;
}
namespace DefaultConfig::Runtime {
class IConfigValuesService;
}
namespace Lettora::Scripts::Runtime::Shop {
class IStopAdsPurchasedController;
}

namespace SampleGame::Scripts::Ads {

using Source = Levels::RewardedAdSourceType;
using AdFacts = Lettora::Scripts::Runtime::Ads::IInterstitialPacingFacts;

/// The placement's name, as the analytics labels a rewarded ad.
std::string_view GetRewardedVideoTagFromSourceType(Source source);

/// What the sample's permissions read besides the pacing's facts.
class ISampleAdFacts : public AdFacts {
 public:
  /// The level index of the furthest level completed, 0 when none is; none
  /// until the player's save is loaded.
  virtual std::optional<int32_t> FurthestCompleted() const = 0;
};

/// What the sample's ad rules read of the player: the ad removal (never
/// owned while the sample has no store binding it) and the furthest level
/// completed (the first level's when none is).
class SampleAdFacts final : public Common::AbstractController, public ISampleAdFacts {
 public:
  using LastLevel = ::User::IUserLastCompletedLevelStream<Levels::LevelConfigData>;
  using Inject = engine::di::Deps<engine::di::Optional<Lettora::Scripts::Runtime::Shop::IStopAdsPurchasedController>, LastLevel>;
  using Interfaces = engine::di::Interfaces<AdFacts, ISampleAdFacts>;
  SampleAdFacts(std::shared_ptr<Lettora::Scripts::Runtime::Shop::IStopAdsPurchasedController> stopAds, std::shared_ptr<LastLevel> lastLevel);

  bool AdsRemoved() const override;
  int32_t LastLevelIndex() const override { return lastLevelIndex_; }
  std::optional<int32_t> FurthestCompleted() const override {
    if (!known_) return std::nullopt;
    return anyCompleted_ ? lastLevelIndex_ : 0;
  }

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<Lettora::Scripts::Runtime::Shop::IStopAdsPurchasedController> stopAds_;
  std::shared_ptr<LastLevel> lastLevel_;
  int32_t lastLevelIndex_ = 1;
  bool anyCompleted_ = false;
  bool known_ = false;
};

/// Every placement played is heard by the prepare stream.
class RewardedVideoPlayer final : public AdsPackageToTemplateWrapper::IRewardedVideoPlayer<Source>,
                                  public Common::IObservable<Source> {
 public:
  using Interfaces = engine::di::Interfaces<AdsPackageToTemplateWrapper::IRewardedVideoPlayer<Source>>;
  void Play(Source origin) override { played_.OnNext(origin); }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Source> observer) override {
    return played_.SubscribeObserver(std::move(observer));
  }

 private:
  engine::rx::Subject<Source> played_;
};

class WantToPrepareForShowRewardedStream final
    : public Common::AbstractHotStream<Source>,
      public AdsPackageToTemplateWrapper::IWantToPrepareForShowRewardedStream<Source> {
 public:
  using Clicks = Lettora::Scripts::Runtime::Levels::ILevelClickedController<Levels::LevelConfigData>;
  using Readiness = AdsPackageToTemplateWrapper::IAdIsRewardedVideoReadyController;
  using Inject = engine::di::Deps<engine::di::Optional<Clicks>,
                                  engine::di::Id<"Game/IncreaseScoreWithAdButton", engine::scene::Button>,
                                  RewardedVideoPlayer, engine::di::Lazy<Readiness>>;
  using Interfaces = engine::di::Interfaces<AdsPackageToTemplateWrapper::IWantToPrepareForShowRewardedStream<Source>>;
  WantToPrepareForShowRewardedStream(std::shared_ptr<Clicks> clicks, std::shared_ptr<engine::scene::Button> hintButton,
                                     std::shared_ptr<RewardedVideoPlayer> player, engine::di::LazyRef<Readiness> ready)
      : clicks_(std::move(clicks)),
        hintButton_(std::move(hintButton)),
        player_(std::move(player)),
        ready_(std::move(ready)) {}

 protected:
  engine::rx::Observable<Source> Describe() override;

 private:
  std::shared_ptr<Clicks> clicks_;
  std::shared_ptr<engine::scene::Button> hintButton_;
  std::shared_ptr<RewardedVideoPlayer> player_;
  engine::di::LazyRef<Readiness> ready_;
};

/// Each prepared placement, one frame later: the ads wrapper shows it.
class WantToShowRewardedWithoutAdvertisementMenuStream final
    : public Common::AbstractHotStream<Source>,
      public AdsPackageToTemplateWrapper::IWantToShowRewardedStream<Source> {
 public:
  using Prepared = AdsPackageToTemplateWrapper::IWantToPrepareForShowRewardedStream<Source>;
  using Inject = engine::di::Deps<Prepared, engine::rx::MainThreadScheduler>;
  using Interfaces = engine::di::Interfaces<AdsPackageToTemplateWrapper::IWantToShowRewardedStream<Source>>;
  WantToShowRewardedWithoutAdvertisementMenuStream(std::shared_ptr<Prepared> prepared,
                                                   std::shared_ptr<engine::rx::MainThreadScheduler> scheduler)
      : prepared_(std::move(prepared)), scheduler_(std::move(scheduler)) {}

 protected:
  engine::rx::Observable<Source> Describe() override;

 private:
  std::shared_ptr<Prepared> prepared_;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler_;
};

/// The sample's interstitial pacing and the load permissions of both
/// full-screen formats (see the header's tables). Its attempts and times live
/// for one run; the count of completed interstitials is kept in
/// "ad_interstitial_display_count".
/// Each new total of completed interstitials, no replay.
class IInterstitialDisplayCountStream : public virtual Common::IObservable<int32_t> {};

class InterstitialAllowedController final : public Common::AbstractController,
                                            public Lettora::Scripts::Runtime::Ads::IInterstitialAllowedService,
                                            public Lettora::Scripts::Runtime::Ads::IInterstitialFetchGate,
                                            public IInterstitialDisplayCountStream {
 public:
  static constexpr const char* kDisplayCountKey = "ad_interstitial_display_count";
  using RewardedResults = Common::Application::IAdRewardedResultStream<Source>;
  using Inject = engine::di::Deps<::DefaultConfig::Runtime::IConfigValuesService, engine::io::IPreferences, ISampleAdFacts,
                                  engine::core::Clocks, AdsPackageToTemplateWrapper::IAdInterstitialResultStream,
                                  RewardedResults, engine::rx::MainThreadScheduler>;
  using Interfaces = engine::di::Interfaces<Lettora::Scripts::Runtime::Ads::IInterstitialAllowedService,
                                            Lettora::Scripts::Runtime::Ads::IInterstitialFetchGate, IInterstitialDisplayCountStream>;

  InterstitialAllowedController(std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config,
                                std::shared_ptr<engine::io::IPreferences> preferences,
                                std::shared_ptr<ISampleAdFacts> facts,
                                std::shared_ptr<engine::core::Clocks> clocks,
                                std::shared_ptr<AdsPackageToTemplateWrapper::IAdInterstitialResultStream> interstitials,
                                std::shared_ptr<RewardedResults> rewarded,
                                std::shared_ptr<engine::rx::MainThreadScheduler> scheduler);

  bool CanShowInterstitialWithConfigKey(std::string_view key) override;
  bool CanShowInterstitial() override;
  bool InterstitialFetchingIsAllowed() override;
  bool RewardedFetchingIsAllowed() override;
  /// Attempts since the last completed interstitial, in this run.
  int32_t ShowAttempts() const { return showAttempts_; }
  /// Completed interstitials of the installation.
  int32_t DisplayCount() const;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<int32_t> observer) override {
    return counts_.SubscribeObserver(std::move(observer));
  }

 protected:
  void InitializeController() override;

 private:
  double Now() const;

  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config_;
  std::shared_ptr<engine::io::IPreferences> preferences_;
  std::shared_ptr<ISampleAdFacts> facts_;
  std::shared_ptr<engine::core::Clocks> clocks_;
  std::shared_ptr<AdsPackageToTemplateWrapper::IAdInterstitialResultStream> interstitials_;
  std::shared_ptr<RewardedResults> rewarded_;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler_;
  int32_t showAttempts_ = 0;
  std::optional<double> lastShowTime_;
  std::optional<double> lastRewardedCompletedTime_;
  bool interstitialFetchedThisSession_ = false;
  bool rewardedFetchedThisSession_ = false;
  engine::rx::Subject<int32_t> counts_;
};

/// The ad-removal offer: due at the interstitial count "stop_ads_popup_interstitial_count_before_first_display"
/// and then every "stop_ads_popup_interstitial_display_frequency" (0: only then, -1: at every count), while
/// "stop_ads_popup_enabled", the ad removal is not owned and the store prices it.
class StopAdsPopupDisplayController final : public Common::AbstractController,
                                            public virtual Popups::Requests::IWantToShowStopAdsPopupStream {
 public:
  using Inject = engine::di::Deps<IInterstitialDisplayCountStream, ::DefaultConfig::Runtime::IConfigValuesService,
                                  Popups::Requests::IInAppPurchaseAnswers, Lettora::Scripts::Runtime::Shop::IStopAdsPurchasedController>;
  using Interfaces = engine::di::Interfaces<Popups::Requests::IWantToShowStopAdsPopupStream>;
  StopAdsPopupDisplayController(std::shared_ptr<IInterstitialDisplayCountStream> counts,
                                std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config,
                                std::shared_ptr<Popups::Requests::IInAppPurchaseAnswers> store,
                                std::shared_ptr<Lettora::Scripts::Runtime::Shop::IStopAdsPurchasedController> owned)
      : counts(std::move(counts)), config(std::move(config)), store(std::move(store)), owned(std::move(owned)) {}
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<engine::rx::Unit> observer) override {
    return offers.SubscribeObserver(std::move(observer));
  }
  /// The rule of the count alone: first display `before`, then every `frequency`.
  static bool IsDue(int32_t count, int32_t before, int32_t frequency);

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<IInterstitialDisplayCountStream> counts;
  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config;
  std::shared_ptr<Popups::Requests::IInAppPurchaseAnswers> store;
  std::shared_ptr<Lettora::Scripts::Runtime::Shop::IStopAdsPurchasedController> owned;
  engine::rx::Subject<engine::rx::Unit> offers;
};

/// The sample's banner switches: the shipped game's, less the leaderboard
/// menu, which has no switch in the sample's table and so no banner.
std::optional<std::string_view> SampleBannerSwitchOf(::Transitions::MenuType menu);

/// Binds the test-ad network, the wrapper over the sample's show stream and
/// the readiness, results and running-ad flag it gives.
void InstallAdsPackage(engine::di::Container& container);
/// Binds the sample's ad rules: the facts, the rewarded requests, the pacing
/// and load permissions, the banner and the click interceptor while an ad runs.
void InstallAdRules(engine::di::Container& container);

}  // namespace SampleGame::Scripts::Ads
