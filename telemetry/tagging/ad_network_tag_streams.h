#pragma once
/// The ad network's loaded banners and paid impressions as the analytics tags
/// read them, for a game whose ad layer does not publish them itself.

#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/sdk/ad_mediation.h"
#include "telemetry/tagging/firebase_tags.h"

namespace Common::FirebaseTag {

/// Each banner the ad network loads.
class BannersLoadedForTags final : public IAdBannerLoadedStream {
 public:
  using Inject = engine::di::Deps<engine::sdk::IAdMediation>;
  using Interfaces = engine::di::Interfaces<IAdBannerLoadedStream>;
  explicit BannersLoadedForTags(std::shared_ptr<engine::sdk::IAdMediation> network) : network(std::move(network)) {}
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<AdBannerInfo> observer) override;

 private:
  std::shared_ptr<engine::sdk::IAdMediation> network;
};

/// Each paid impression of every format, the medium rectangle's included.
class PaidImpressionsForTags final : public IAppLovinAdImpressionStream {
 public:
  using Inject = engine::di::Deps<engine::sdk::IAdMediation>;
  using Interfaces = engine::di::Interfaces<IAppLovinAdImpressionStream>;
  explicit PaidImpressionsForTags(std::shared_ptr<engine::sdk::IAdMediation> network) : network(std::move(network)) {}
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<AppLovinRevenueInfo> observer) override;

 private:
  std::shared_ptr<engine::sdk::IAdMediation> network;
};

/// Binds each of the two streams that nothing bound before.
void BindAdNetworkTagStreams(engine::di::Container& container);

}  // namespace Common::FirebaseTag
