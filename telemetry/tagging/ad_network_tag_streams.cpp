/*
 * Turns ad network callbacks into the two streams the tags read, copying the fields of each ad
 * into the tags' own types. Each subscription builds its own chain on the network, and the binding
 * function installs a stream only where none exists.
 */
#include "telemetry/tagging/ad_network_tag_streams.h"

#include <string>
#include <vector>

#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "foundations/controllers/binding_extensions.h"

namespace Common::FirebaseTag {

namespace {

AdInfo TagInfoOf(const engine::sdk::AdInfo& ad) {
  return {ad.networkName, ad.networkPlacement, ad.placement, ad.creativeIdentifier};
}

std::string FormatName(engine::sdk::AdFormat format) {
  switch (format) {
    case engine::sdk::AdFormat::Banner: return "banner";
    case engine::sdk::AdFormat::Interstitial: return "interstitial";
    case engine::sdk::AdFormat::Rewarded: return "rewarded";
    case engine::sdk::AdFormat::MRec: return "mrec";
  }
  // Reached only by a value outside the enumerators, which is then reported as a banner.
  return "banner";
}

}  // namespace

engine::rx::Disposable BannersLoadedForTags::SubscribeObserver(engine::rx::ObserverPtr<AdBannerInfo> observer) {
  return (network->Loaded(engine::sdk::AdFormat::Banner) | engine::rx::Select([](const engine::sdk::AdInfo& ad) {
            return AdBannerInfo{ad.adUnit, TagInfoOf(ad)};
          }))
      .SubscribeObserver(std::move(observer));
}

engine::rx::Disposable PaidImpressionsForTags::SubscribeObserver(engine::rx::ObserverPtr<AppLovinRevenueInfo> observer) {
  using engine::sdk::AdFormat;
  std::vector<engine::rx::Observable<engine::sdk::AdInfo>> paid;
  // A format missing from this list would have its revenue dropped without notice; the merged
  // stream tells formats apart by `ad.format`.
  for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::MRec}) {
    paid.push_back(network->RevenuePaid(format));
  }
  return (engine::rx::Merge(std::move(paid)) | engine::rx::Select([](const engine::sdk::AdInfo& ad) {
            return AppLovinRevenueInfo{ad.adUnit,      FormatName(ad.format), ad.networkName, ad.networkPlacement,
                                       ad.placement,   ad.creativeIdentifier, ad.revenue,     ad.revenuePrecision};
          }))
      .SubscribeObserver(std::move(observer));
}

void BindAdNetworkTagStreams(engine::di::Container& container) {
  using B = Common::BindingExtensions;
  // Each stream is checked separately, so a game may supply just one. Its own binding has to come
  // before this call, or the check does not see it.
  if (!container.HasBinding<IAdBannerLoadedStream>()) B::BindStream<BannersLoadedForTags>(container);
  if (!container.HasBinding<IAppLovinAdImpressionStream>()) B::BindStream<PaidImpressionsForTags>(container);
}

}  // namespace Common::FirebaseTag
