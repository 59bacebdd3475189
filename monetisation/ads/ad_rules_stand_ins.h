// Stand-ins: leave out the interstitial pacing rules (they refuse unless a test allows them) and the preparation of rewarded adverts (no placement is prepared).
#pragma once

#include <memory>
#include <string_view>
#include <utility>

#include "engine/di/inject.h"
#include "foundations/streams/silent_stream.h"
#include "shared/ads/ad_rules_contracts.h"
#include "platform/config/config_values.h"
#include "platform/device_services/neighbour_contracts.h"

namespace Lettora::Scripts::Runtime::Ads {

/// Reads the switch as the real rules do; the pacing answer is `pacingAllows`.
class InterstitialAllowedStandIn final : public IInterstitialAllowedService {
 public:
  using Inject = engine::di::Deps<::DefaultConfig::Runtime::IConfigValuesService>;
  using Interfaces = engine::di::Interfaces<IInterstitialAllowedService>;

  explicit InterstitialAllowedStandIn(std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValues)
      : configValues_(std::move(configValues)) {}

  bool CanShowInterstitialWithConfigKey(std::string_view key) override {
    return configValues_->GetBoolValue(key) && CanShowInterstitial();
  }
  bool CanShowInterstitial() override { return pacingAllows; }

  bool pacingAllows = false;

 private:
  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValues_;
};

/// No placement prepares a rewarded advert.
class NoRewardedAds final
    : public AdsPackageToTemplateWrapper::IWantToPrepareForShowRewardedStream<RewardedAdSourceType>,
      public Common::SilentStream<RewardedAdSourceType> {
 public:
  using Interfaces =
      engine::di::Interfaces<AdsPackageToTemplateWrapper::IWantToPrepareForShowRewardedStream<RewardedAdSourceType>>;
};

}  // namespace Lettora::Scripts::Runtime::Ads
