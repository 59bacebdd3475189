/*
 * Turns player actions into rewarded ad requests and decides when interstitials may be shown or
 * loaded. A level click, a hint click or a played placement merges into one prepare stream, whose
 * values come out again a frame later as show requests. Finished ads feed back into the pacing:
 * they set the times and attempt count that the next question is judged by, together with
 * configuration values and the furthest level. The stored total of finished interstitials is also
 * published, and the ad removal offer is derived from it. The install functions at the end bind
 * the ad network and the rules into the container.
 */
#include "sample/features/ads/sample_ads.h"

#include <limits>
#include <utility>
#include <vector>

#include "engine/core/clocks.h"
#include "engine/io/data_paths.h"
#include "engine/io/preferences.h"
#include "engine/rx/delay_frame.h"
#include "engine/rx/merge.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/select.h"
#include "engine/rx/where.h"
#include "engine/scene/selectable.h"
#include "engine/sdk/ad_mediation.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/economy/shop/shop_controller.h"
#include "monetisation/ads/ad_ceiling_service.h"
#include "monetisation/ads/ad_click_interceptor.h"
#include "platform/config/config_values.h"
#include "shared/saves/config_paths.h"

namespace SampleGame::Scripts::Ads {

using AdsPackageToTemplateWrapper::AdInterstitialResultType;
using Common::Application::AdRewardedResultType;

// The switch has no default, so compilers that check enum switches can point out a source added
// without a tag; a value outside the enum gives "Unknown".
std::string_view GetRewardedVideoTagFromSourceType(Source source) {
  switch (source) {
    case Source::LevelUnlock: return "LevelUnlock";
    case Source::InGameHint: return "InGameHint";
    case Source::PostShop: return "PostShop";
    case Source::DailyReward: return "DailyReward";
  }
  return "Unknown";
}

SampleAdFacts::SampleAdFacts(std::shared_ptr<Lettora::Scripts::Runtime::Shop::IStopAdsPurchasedController> stopAds,
                             std::shared_ptr<LastLevel> lastLevel)
    : stopAds_(std::move(stopAds)), lastLevel_(std::move(lastLevel)) {}

// The controller is an optional dependency, and a null one reads as not removed. The value is read
// on each call, so a purchase counts from the next question on.
bool SampleAdFacts::AdsRemoved() const { return stopAds_ && stopAds_->StopAds().Value().IsPurchased; }

// The first value marks the facts as known, even when it holds no level. With nothing completed
// the two getters then differ on purpose: LastLevelIndex gives 1, FurthestCompleted gives 0.
void SampleAdFacts::InitializeController() {
  Disposable.Add(lastLevel_->Subscribe([this](const auto& level) {
    known_ = true;
    anyCompleted_ = level.HasValue();
    lastLevelIndex_ = anyCompleted_ ? level.Value()->LevelIndex() : 1;
  }));
}

engine::rx::Observable<Source> WantToPrepareForShowRewardedStream::Describe() {
  using Info = Lettora::Scripts::Runtime::Levels::LevelClickedInfo<Levels::LevelConfigData>;
  using Lettora::Scripts::Runtime::Levels::ClickedLevelIntent;
  // Readiness is resolved and read at each click, not when the stream is described. A null
  // controller counts as not ready, so the click is dropped.
  auto ready = [readiness = ready_] {
    auto controller = readiness.Get();
    return controller && controller->IsRewardedVideoReady().Value();
  };
  std::vector<engine::rx::Observable<Source>> sources;
  if (clicks_) {
    sources.push_back(clicks_->LastClickedLevel().AsObservable() | engine::rx::Where([ready](const Info& info) {
                        return info.ClickedLevelIntent == ClickedLevelIntent::DisplayRewardedAd && ready();
                      }) |
                      engine::rx::Select([](const Info&) { return Source::LevelUnlock; }));
  }
  sources.push_back(hintButton_->OnClick() | engine::rx::Where([ready](const engine::rx::Unit&) { return ready(); }) |
                    engine::rx::Select([](const engine::rx::Unit&) { return Source::InGameHint; }));
  // Played placements skip the readiness filter, so one played while no video is ready still
  // becomes a request.
  sources.push_back(player_->AsObservable());
  return engine::rx::Merge(std::move(sources));
}

engine::rx::Observable<Source> WantToShowRewardedWithoutAdvertisementMenuStream::Describe() {
  return prepared_->AsObservable() | engine::rx::DelayFrame(1, *scheduler_);
}

InterstitialAllowedController::InterstitialAllowedController(
    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config,
    std::shared_ptr<engine::io::IPreferences> preferences, std::shared_ptr<ISampleAdFacts> facts,
    std::shared_ptr<engine::core::Clocks> clocks,
    std::shared_ptr<AdsPackageToTemplateWrapper::IAdInterstitialResultStream> interstitials,
    std::shared_ptr<RewardedResults> rewarded, std::shared_ptr<engine::rx::MainThreadScheduler> scheduler)
    : config_(std::move(config)),
      preferences_(std::move(preferences)),
      facts_(std::move(facts)),
      clocks_(std::move(clocks)),
      interstitials_(std::move(interstitials)),
      rewarded_(std::move(rewarded)),
      scheduler_(std::move(scheduler)) {}

// Recorded times and the checks against them must come from this one clock, or their differences
// would mean nothing.
double InterstitialAllowedController::Now() const { return clocks_->UnscaledTime(); }

int32_t InterstitialAllowedController::DisplayCount() const { return preferences_->GetInt(kDisplayCountKey, 0); }

void InterstitialAllowedController::InitializeController() {
  Disposable.Add(interstitials_->Subscribe([this](AdInterstitialResultType result) {
    // Any other result leaves the attempts, the time and the stored count as they were, so an ad
    // that did not complete restarts no delay.
    if (result != AdInterstitialResultType::Completed) return;
    showAttempts_ = 0;
    lastShowTime_ = Now();
    // A count at its top stays there rather than wrap to a negative one.
    const int32_t count = DisplayCount();
    if (count < std::numeric_limits<int32_t>::max()) (void)preferences_->SetInt(kDisplayCountKey, count + 1);
    (void)preferences_->Save();
    // Published last, so a listener that asks the pacing from here already meets the reset
    // attempts and the new time. The total is read back from the preferences rather than passed on
    // from the sum above.
    counts_.OnNext(DisplayCount());
  }));
  using Result = Common::Application::AdRewardedResult<Source>;
  // The time is taken two frames after the result, so a question asked in between is still judged
  // by the earlier completion.
  Disposable.Add((rewarded_->AsObservable() | engine::rx::DelayFrame(2, *scheduler_)).Subscribe([this](const Result& result) {
    if (result.ResultType == AdRewardedResultType::Completed) lastRewardedCompletedTime_ = Now();
  }));
}

bool InterstitialAllowedController::CanShowInterstitialWithConfigKey(std::string_view key) {
  // The switch is read first: while it is off, no attempt is counted.
  return config_->GetBoolValue(key) && CanShowInterstitial();
}

// Asking changes state, so call it once per occasion to show an ad. Attempts refused by a delay
// count too, and only a completed interstitial resets them. With a maximum of 3 and no delay
// running, the first two calls are refused and the third passes this check; later calls keep
// passing it until an ad completes.
bool InterstitialAllowedController::CanShowInterstitial() {
  if (facts_->AdsRemoved()) return false;
  if (showAttempts_ < std::numeric_limits<int32_t>::max()) ++showAttempts_;
  const double now = Now();
  // Equal to the delay passes: only a shorter wait refuses.
  const auto tooSoon = [now](const std::optional<double>& since, int32_t delay) {
    // An empty time means no such ad has completed in this run, and holds nothing back. With a
    // delay of 30 and a completion at 100, a call at 129.5 is refused and one at 130 passes.
    return since && now - *since < static_cast<double>(delay);
  };
  if (tooSoon(lastRewardedCompletedTime_, config_->GetIntValue("ad_interstitial_min_delay_after_rewarded_result"))) {
    return false;
  }
  if (tooSoon(lastShowTime_, config_->GetIntValue("ad_interstitial_min_delay"))) return false;
  if (showAttempts_ < config_->GetIntValue("ad_interstitial_max_attempts_in_delay")) return false;
  // Widened before adding, so the largest index cannot overflow. With no level completed the index
  // is 1, so a minimum of 2 is already met.
  return static_cast<int64_t>(facts_->LastLevelIndex()) + 1 >= config_->GetIntValue("ad_interstitial_min_level_to_show");
}

bool InterstitialAllowedController::InterstitialFetchingIsAllowed() {
  constexpr std::string_view kFetchLevel = "ad_interstitial_min_level_completed_to_fetch";
  // Asked by the ads from their start, which may come before the configuration values are ready.
  if (facts_->AdsRemoved() || !config_->HasIntValue(kFetchLevel)) return false;
  // Once set, the flag outlasts a later rise of the minimum. The ad removal is tested above it, so
  // owning the removal still closes the gate.
  if (static_cast<int64_t>(facts_->LastLevelIndex()) + 1 >= config_->GetIntValue(kFetchLevel)) {
    interstitialFetchedThisSession_ = true;
  }
  return interstitialFetchedThisSession_;
}

// The ad removal is not consulted here, so rewarded ads stay loadable for a player who owns it.
bool InterstitialAllowedController::RewardedFetchingIsAllowed() {
  constexpr std::string_view kFetchLevel = "ad_video_service_in_game_min_level_completed_to_fetch";
  if (rewardedFetchedThisSession_) return true;
  const auto furthest = facts_->FurthestCompleted();
  // Refusing here sets no flag, so a later call can still open the gate once the save and the
  // value have arrived.
  if (!furthest || !config_->HasIntValue(kFetchLevel)) return false;
  // Compared without the added 1 of the interstitial rule: with a minimum of 3, level 2 opens
  // interstitial loading (2 + 1), while rewarded loading waits for level 3.
  rewardedFetchedThisSession_ = *furthest >= config_->GetIntValue(kFetchLevel);
  return rewardedFetchedThisSession_;
}

std::optional<std::string_view> SampleBannerSwitchOf(::Transitions::MenuType menu) {
  if (menu == ::Transitions::MenuType::LeaderboardMenu) return std::nullopt;
  return AdsPackageToTemplateWrapper::BannerSwitchOf(menu);
}

// With before 3 and frequency 2, the counts 3, 5 and 7 are due and 4 is not. Frequencies below -1
// are due at no count. Zero must be handled before the remainder, which would otherwise divide by
// it, and the wider type keeps the subtraction from overflowing when before is negative.
bool StopAdsPopupDisplayController::IsDue(int32_t count, int32_t before, int32_t frequency) {
  if (count < before) return false;
  if (frequency == -1) return true;
  if (frequency == 0) return count == before;
  if (frequency < 0) return false;
  return (static_cast<int64_t>(count) - before) % frequency == 0;
}

// Conditions are judged only when a new total arrives, and a missed offer is not made up. If the
// popup is disabled at count 3 in a 3, 5, 7 sequence, the next chance is 5; with frequency 0 there
// is none.
void StopAdsPopupDisplayController::InitializeController() {
  Disposable.Add(counts->Subscribe([this](int32_t count) {
    if (owned->StopAds().Value().IsPurchased || !config->GetBoolValue("stop_ads_popup_enabled")) return;
    if (!IsDue(count, config->GetIntValue("stop_ads_popup_interstitial_count_before_first_display"),
               config->GetIntValue("stop_ads_popup_interstitial_display_frequency"))) {
      return;
    }
    // Without a price text there is no offer, even at a due count.
    if (store->PriceText(store->GetStopAdProductId())) offers.OnNext({});
  }));
}

void InstallAdsPackage(engine::di::Container& c) {
  // The ads' files live in the player's data folder.
  c.Bind<engine::io::DataPaths>()
      .FromMethod([](const engine::di::InjectContext& context) {
        auto paths = std::make_shared<engine::io::DataPaths>();
        paths->persistentDataPath = context.Resolve<::User::ConfigPaths>()->PersistentDataPath();
        return paths;
      })
      .AsSingle()
      .IfNotBound();
  // The desktop build's ad network is the test one; a data file in the game's folder sets its modes.
  c.Bind<engine::sdk::IAdMediation>()
      .FromMethod([](const engine::di::InjectContext& context) -> std::shared_ptr<engine::sdk::IAdMediation> {
        auto& loop = context.Resolve<engine::rx::MainThreadScheduler>()->Loop();
        // Resolves the paths bound above, so an earlier DataPaths binding also decides where the
        // network's settings are read from.
        const auto paths = context.Resolve<engine::io::DataPaths>();
        return std::make_shared<engine::sdk::TestAdNetwork>(
            loop, engine::sdk::LoadTestAdSettings(paths->persistentDataPath / engine::sdk::kTestAdSettingsFile));
      })
      .AsSingle();
  Common::BindingExtensions::BindController<AdsPackageToTemplateWrapper::AdsWrapperOverShowStream<Source>>(c);
  Common::BindingExtensions::BindController<AdsPackageToTemplateWrapper::ApplovinCeilingOptimizationService>(c);
}

void InstallAdRules(engine::di::Container& c) {
  using B = Common::BindingExtensions;
  B::BindController<SampleAdFacts>(c);
  // Bound under its interface and its own type as one instance: callers play through the interface
  // while the prepare stream takes the class. With two instances, a played placement would go out
  // on a subject the stream does not hear.
  c.BindInterfacesAndSelfTo<RewardedVideoPlayer>().AsSingle();
  B::BindStream<WantToPrepareForShowRewardedStream>(c);
  B::BindStream<WantToShowRewardedWithoutAdvertisementMenuStream>(c);
  B::BindController<InterstitialAllowedController>(c);
  c.Bind<AdsPackageToTemplateWrapper::BannerSwitches>().FromInstance(
      std::make_shared<AdsPackageToTemplateWrapper::BannerSwitches>(AdsPackageToTemplateWrapper::BannerSwitches{&SampleBannerSwitchOf}));
  // Its banner stream is the safe area's (row 29): the menus keep the banner's room while it is on screen.
  B::BindController<AdsPackageToTemplateWrapper::BannerController>(c);
  B::BindController<AdsPackageToTemplateWrapper::AdClickInterceptorController>(c);
}

}  // namespace SampleGame::Scripts::Ads
