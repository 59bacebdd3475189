#pragma once
/// What the interstitial pacing reads of the game above it: the ad removal
/// bought in the store and the furthest level completed.

#include <cstdint>
#include <memory>

#include "engine/di/inject.h"
#include "foundations/controllers/abstract_controller.h"
#include "meta/economy/shop/shop_controller.h"
#include "monetisation/ads/interstitial_pacing.h"
#include "shared/levels/level_config_data.h"
#include "shared/user/user_contracts.h"

namespace Lettora::Scripts::Runtime::Root {

class AdPacingFacts final : public Common::AbstractController, public Ads::IInterstitialPacingFacts {
 public:
  using LastLevel = ::User::IUserLastCompletedLevelStream<Levels::LevelConfigData>;
  using Inject = engine::di::Deps<Shop::IStopAdsPurchasedController, LastLevel>;
  using Interfaces = engine::di::Interfaces<Ads::IInterstitialPacingFacts>;

  AdPacingFacts(std::shared_ptr<Shop::IStopAdsPurchasedController> stopAds, std::shared_ptr<LastLevel> lastLevel);

  bool AdsRemoved() const override { return stopAds_->StopAds().Value().IsPurchased; }
  int32_t LastLevelIndex() const override { return lastLevelIndex_; }

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<Shop::IStopAdsPurchasedController> stopAds_;
  std::shared_ptr<LastLevel> lastLevel_;
  /// The first level's until a level is completed.
  int32_t lastLevelIndex_ = 1;
};

}  // namespace Lettora::Scripts::Runtime::Root
