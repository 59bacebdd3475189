/*
 * Decides whether an interstitial may be shown and whether ads may be loaded, from the player's
 * progress, two stored counters and the time since the last completed ads. The ad results feed
 * that state, and the queries read it. The counters live in the preferences and outlast a run,
 * while the times and the two gate flags start afresh with the object. The queries are not free of
 * effects: asking to show stores an attempt, and a gate that has opened is remembered, so an extra
 * call can change later answers.
 */
#include "monetisation/ads/interstitial_pacing.h"

#include <utility>

#include "engine/core/clocks.h"
#include "engine/io/preferences.h"
#include "platform/config/config_values.h"

namespace Lettora::Scripts::Runtime::Ads {

using AdsPackageToTemplateWrapper::AdInterstitialResultType;
using Common::Application::AdRewardedResultType;

InterstitialAllowedController::InterstitialAllowedController(
    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config,
    std::shared_ptr<engine::io::IPreferences> preferences, std::shared_ptr<IInterstitialPacingFacts> facts,
    std::shared_ptr<engine::core::Clocks> clocks,
    std::shared_ptr<AdsPackageToTemplateWrapper::IAdInterstitialResultStream> interstitials,
    std::shared_ptr<RewardedResults> rewarded)
    : config_(std::move(config)),
      preferences_(std::move(preferences)),
      facts_(std::move(facts)),
      clocks_(std::move(clocks)),
      interstitials_(std::move(interstitials)),
      rewarded_(std::move(rewarded)) {}

// Unscaled time, so a changed game speed neither stretches nor shortens the delays.
double InterstitialAllowedController::Now() const { return clocks_->UnscaledTime(); }

void InterstitialAllowedController::InitializeController() {
  Disposable.Add(interstitials_->Subscribe([this](AdInterstitialResultType result) {
    // A failed or otherwise unfinished interstitial keeps its attempts, so the next opportunity
    // may answer true at once.
    if (result != AdInterstitialResultType::Completed) return;
    (void)preferences_->SetInt(kAttemptKey, 0);
    // A count at its top stays there rather than wrap to a negative one.
    const int32_t count = DisplayCount();
    if (count < INT32_MAX) (void)preferences_->SetInt(kDisplayCountKey, count + 1);
    (void)preferences_->Save();
    lastShowTime_ = Now();
  }));
  Disposable.Add(rewarded_->Subscribe([this](const Common::Application::AdRewardedResult<RewardedAdSourceType>& result) {
    // A completed rewarded ad moves only this time; the attempts keep their count.
    if (result.ResultType == AdRewardedResultType::Completed) lastRewardedCompletedTime_ = Now();
  }));
}

int32_t InterstitialAllowedController::DisplayCount() const { return preferences_->GetInt(kDisplayCountKey, 0); }

// The bounds are exclusive and tested in order: with a first bound of 10, index 9 takes the first
// value and index 10 goes on to the second test.
int32_t InterstitialAllowedController::Step(int32_t lastLevelIndex) const {
  if (lastLevelIndex < config_->GetIntValue("ad_interstitial_first_step_level")) {
    return config_->GetIntValue("ad_interstitial_first_step_value");
  }
  if (lastLevelIndex < config_->GetIntValue("ad_interstitial_second_step_level")) {
    return config_->GetIntValue("ad_interstitial_second_step_value");
  }
  return config_->GetIntValue("ad_interstitial_third_step_value");
}

bool InterstitialAllowedController::InterstitialFetchingIsAllowed() {
  constexpr std::string_view kFetchLevel = "ad_interstitial_new_step_min_level_completed_to_fetch";
  // Asked by the ads from their start, which may come before the configuration values are ready.
  if (facts_->AdsRemoved() || !config_->HasIntValue(kFetchLevel)) return false;
  // The index counts from 0, so index 6 means 7 levels completed. The sum is widened first, as
  // adding 1 to the highest int32_t would overflow.
  const int64_t completed = static_cast<int64_t>(facts_->LastLevelIndex()) + 1;
  if (completed >= config_->GetIntValue(kFetchLevel)) {
    fetchedThisSession_ = true;
  }
  return fetchedThisSession_;
}

// Only an open gate is remembered. A missing value or too low a level answers false for now, and a
// later call looks again.
bool InterstitialAllowedController::RewardedFetchingIsAllowed() {
  constexpr std::string_view kFetchLevel = "ad_video_service_in_game_min_level_completed_to_fetch";
  if (rewardedFetchedThisSession_) return true;
  if (!config_->HasIntValue(kFetchLevel)) return false;
  rewardedFetchedThisSession_ = facts_->LastLevelIndex() >= config_->GetIntValue(kFetchLevel);
  return rewardedFetchedThisSession_;
}

// The switch is tested first, so a transition that is off never reaches the counter.
bool InterstitialAllowedController::CanShowInterstitialWithConfigKey(std::string_view key) {
  return config_->GetBoolValue(key) && CanShowInterstitial();
}

bool InterstitialAllowedController::CanShowInterstitial() {
  if (facts_->AdsRemoved()) return false;
  const int32_t attempts = preferences_->GetInt(kAttemptKey, 0);
  // The counter stops at its top: an installation that refuses for ever must not wrap to a negative count.
  const int64_t opportunities = static_cast<int64_t>(attempts) + 1;
  // Stored before the remaining checks, so opportunities refused by the gate or a delay still
  // bring the next interstitial closer.
  if (attempts < INT32_MAX) (void)preferences_->SetInt(kAttemptKey, attempts + 1);
  (void)preferences_->Save();
  if (!InterstitialFetchingIsAllowed()) return false;
  // An empty time means that no such ad has completed in this run, and its delay is then skipped.
  const double now = Now();
  // Only a gap shorter than the delay refuses: one equal to it passes.
  if (lastRewardedCompletedTime_ &&
      now - *lastRewardedCompletedTime_ < config_->GetIntValue("ad_interstitial_min_delay_after_rewarded_result")) {
    return false;
  }
  if (lastShowTime_ && now - *lastShowTime_ < config_->GetIntValue("ad_interstitial_min_delay")) return false;
  // With a step of 10, nine stored attempts make this the tenth opportunity and the answer true.
  // That answer resets nothing: later ones stay true until an interstitial completes or another
  // check refuses.
  return opportunities >= Step(facts_->LastLevelIndex());
}

}  // namespace Lettora::Scripts::Runtime::Ads
