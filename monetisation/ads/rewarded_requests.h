#pragma once
/// The game's advert rule for a placement whose feature asks by a signal:
/// each signal becomes a request for a rewarded advert of that placement.
/// Its result comes back on the rewarded result stream.

#include <memory>
#include <utility>

#include "engine/di/inject.h"
#include "engine/di/lifecycle.h"
#include "engine/rx/disposable.h"
#include "foundations/streams/observable_contract.h"
#include "shared/ads/ad_contracts.h"

namespace Lettora::Scripts::Runtime::Ads {

template <class TSignal, auto Placement>
class RewardedRequestsOf final : public engine::di::IInitializable, public engine::di::IDisposable {
 public:
  using Source = decltype(Placement);
  using Inject = engine::di::Deps<Common::IObservable<TSignal>, AdsPackageToTemplateWrapper::IRewardedVideoPlayer<Source>>;

  RewardedRequestsOf(std::shared_ptr<Common::IObservable<TSignal>> requests,
                     std::shared_ptr<AdsPackageToTemplateWrapper::IRewardedVideoPlayer<Source>> player)
      : requests(std::move(requests)), player(std::move(player)) {}

  void Initialize() override {
    subscription = requests->AsObservable().Subscribe([player = player.get()](const TSignal&) { player->Play(Placement); });
  }
  void Dispose() override { subscription.Dispose(); }

 private:
  std::shared_ptr<Common::IObservable<TSignal>> requests;
  std::shared_ptr<AdsPackageToTemplateWrapper::IRewardedVideoPlayer<Source>> player;
  engine::rx::Disposable subscription;
};

}  // namespace Lettora::Scripts::Runtime::Ads
