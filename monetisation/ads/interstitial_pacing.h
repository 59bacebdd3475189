#pragma once
/// The game's interstitial pacing: whether a menu change may show an
/// interstitial now, and whether interstitials may be loaded at all.
///
/// CanShowInterstitial, in order:
/// | check                                                         | answer | counted |
/// |---------------------------------------------------------------|--------|---------|
/// | ads removed                                                   | false  | no      |
/// | (the opportunity is counted in "ShowInterstitialAttempt")     |        | yes     |
/// | loading closed (the fetch gate)                               | false  | yes     |
/// | less than "ad_interstitial_min_delay_after_rewarded_result" s |        |         |
/// |   of real time since the last completed rewarded ad           | false  | yes     |
/// | less than "ad_interstitial_min_delay" s since the last        |        |         |
/// |   completed interstitial                                      | false  | yes     |
/// | attempts + 1 >= the step of the player's last level index     | answer | yes     |
///
/// The step: below "ad_interstitial_first_step_level" the first step value,
/// below "ad_interstitial_second_step_level" the second, else the third. A
/// completed interstitial sets the attempts back to 0 and counts one more in
/// "ad_interstitial_display_count".

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/di/inject.h"
#include "engine/rx/subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "platform/device_services/neighbour_contracts.h"
#include "shared/ads/ad_contracts.h"
#include "shared/ads/ad_rules_contracts.h"

namespace engine::core {
class Clocks;
}
namespace engine::io {
class IPreferences;
}
namespace DefaultConfig::Runtime {
class IConfigValuesService;
}

namespace Lettora::Scripts::Runtime::Ads {

/// What the pacing reads of the game above it, asked at each opportunity.
class IInterstitialPacingFacts {
 public:
  virtual ~IInterstitialPacingFacts() = default;
  /// The player bought the ad removal.
  virtual bool AdsRemoved() const = 0;
  /// The level index of the furthest level completed (the first level's when none is).
  virtual int32_t LastLevelIndex() const = 0;
};

/// Whether interstitials, and rewarded ads, may be loaded now.
class IInterstitialFetchGate {
 public:
  virtual ~IInterstitialFetchGate() = default;
  virtual bool InterstitialFetchingIsAllowed() = 0;
  virtual bool RewardedFetchingIsAllowed() = 0;
};

class InterstitialAllowedController final : public Common::AbstractController,
                                            public IInterstitialAllowedService,
                                            public IInterstitialFetchGate {
 public:
  static constexpr std::string_view kAttemptKey = "ShowInterstitialAttempt";
  // A preference, not a configuration value, though named like one.
  static constexpr const char* kDisplayCountKey = "ad_interstitial_display_count";

  using RewardedResults = Common::Application::IAdRewardedResultStream<RewardedAdSourceType>;
  using Inject = engine::di::Deps<::DefaultConfig::Runtime::IConfigValuesService, engine::io::IPreferences,
                                  IInterstitialPacingFacts, engine::core::Clocks,
                                  AdsPackageToTemplateWrapper::IAdInterstitialResultStream, RewardedResults>;
  using Interfaces = engine::di::Interfaces<IInterstitialAllowedService, IInterstitialFetchGate>;

  InterstitialAllowedController(std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config,
                                std::shared_ptr<engine::io::IPreferences> preferences,
                                std::shared_ptr<IInterstitialPacingFacts> facts,
                                std::shared_ptr<engine::core::Clocks> clocks,
                                std::shared_ptr<AdsPackageToTemplateWrapper::IAdInterstitialResultStream> interstitials,
                                std::shared_ptr<RewardedResults> rewarded);

  bool CanShowInterstitialWithConfigKey(std::string_view key) override;
  bool CanShowInterstitial() override;
  /// Once open in a run, a lower progress does not close it again; only the ad removal does.
  bool InterstitialFetchingIsAllowed() override;
  /// Open once the furthest level completed reaches "ad_video_service_in_game_min_level_completed_to_fetch",
  /// then for the rest of the run; owning the ad removal does not close it.
  bool RewardedFetchingIsAllowed() override;
  /// Completed interstitials of the installation.
  int32_t DisplayCount() const;

 protected:
  void InitializeController() override;

 private:
  int32_t Step(int32_t lastLevelIndex) const;
  double Now() const;

  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config_;
  std::shared_ptr<engine::io::IPreferences> preferences_;
  std::shared_ptr<IInterstitialPacingFacts> facts_;
  std::shared_ptr<engine::core::Clocks> clocks_;
  std::shared_ptr<AdsPackageToTemplateWrapper::IAdInterstitialResultStream> interstitials_;
  std::shared_ptr<RewardedResults> rewarded_;
  /// Real seconds of the last completed interstitial and rewarded ad; none yet in this run.
  std::optional<double> lastShowTime_;
  std::optional<double> lastRewardedCompletedTime_;
  bool fetchedThisSession_ = false;
  bool rewardedFetchedThisSession_ = false;
};

}  // namespace Lettora::Scripts::Runtime::Ads
