#pragma once
/// Whether the end of level's ad can be shown now, as the ad layer knows it.

#include <memory>
#include <utility>

#include "engine/di/inject.h"
#include "game/levels/end/star_multiplier_neighbours.h"
#include "shared/ads/ad_contracts.h"

namespace Lettora::Scripts::Runtime::EndGame {

class AdLayerRewardedVideoReadiness final : public IRewardedVideoReadiness {
 public:
  using Ads = ::AdsPackageToTemplateWrapper::IAdIsRewardedVideoReadyController;
  using Inject = engine::di::Deps<Ads>;
  using Interfaces = engine::di::Interfaces<IRewardedVideoReadiness>;
  explicit AdLayerRewardedVideoReadiness(std::shared_ptr<Ads> ads) : ads(std::move(ads)) {}
  const engine::rx::IReadOnlyReactiveProperty<bool>& IsRewardedVideoReady() const override { return ads->IsRewardedVideoReady(); }

 private:
  std::shared_ptr<Ads> ads;
};

}  // namespace Lettora::Scripts::Runtime::EndGame
