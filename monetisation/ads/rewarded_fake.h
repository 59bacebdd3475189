#pragma once
/// Tests only: rewarded adverts at the level of their contracts, with no
/// network and no loading; an advert is ready only when told so, and stays
/// ready after it is shown (none is ready at first, so a request is answered
/// Error). Each request gets one result of its placement on a later
/// main-thread dispatch: the chosen result (Completed at first) when an
/// advert was ready, Error when none was. The advert's own callback may come
/// more than once (SetDuplicateCallbacks); only the first one per request is
/// delivered.

#include <cstdint>
#include <memory>

#include "engine/di/inject.h"
#include "engine/rx/reactive_property.h"
#include "foundations/controllers/abstract_controller.h"
#include "shared/ads/ad_contracts.h"
#include "shared/ads/ad_rules_contracts.h"
#include "platform/device_services/neighbour_contracts.h"

namespace engine::rx {
class MainThreadScheduler;
}

namespace AdsPackageToTemplateWrapper {

class RewardedFakeController final
    : public Common::AbstractController,
      public IAdIsRewardedVideoReadyController,
      public Common::Application::IAdRewardedResultStream<Lettora::Scripts::Runtime::Ads::RewardedAdSourceType>,
      public IRewardedVideoPlayer<Lettora::Scripts::Runtime::Ads::RewardedAdSourceType> {
 public:
  using Source = Lettora::Scripts::Runtime::Ads::RewardedAdSourceType;
  using Result = Common::Application::AdRewardedResult<Source>;
  using ResultType = Common::Application::AdRewardedResultType;
  using Inject = engine::di::Deps<engine::rx::MainThreadScheduler>;
  using Interfaces = engine::di::Interfaces<IAdIsRewardedVideoReadyController,
                                            Common::Application::IAdRewardedResultStream<Source>,
                                            IRewardedVideoPlayer<Source>>;

  explicit RewardedFakeController(std::shared_ptr<engine::rx::MainThreadScheduler> scheduler);
  ~RewardedFakeController() override;

  const engine::rx::IReadOnlyReactiveProperty<bool>& IsRewardedVideoReady() const override { return ready_; }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Result> observer) override;
  void Play(Source origin) override;

  void SetRewardedReady(bool ready) { ready_.SetValue(ready); }
  /// How the next adverts shown end (an advert not ready always ends in Error).
  void SetNextResult(ResultType type) { next_ = type; }
  /// The advert calls back twice for each showing.
  void SetDuplicateCallbacks(bool duplicate) { duplicate_ = duplicate; }
  /// Requests heard so far.
  int32_t Requests() const { return requests_; }

 protected:
  void InitializeController() override;

 private:
  struct Results;

  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler_;
  engine::rx::ReactiveProperty<bool> ready_{false};
  std::shared_ptr<Results> results_;
  ResultType next_ = ResultType::Completed;
  bool duplicate_ = false;
  int32_t requests_ = 0;
};

}  // namespace AdsPackageToTemplateWrapper
