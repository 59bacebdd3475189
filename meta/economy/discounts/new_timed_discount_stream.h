#pragma once
/// Every timed discount granted, from its sources merged in one order: the
/// daily wheel first, then a mission's or the quiz's reward, the
/// rewarded-video extension, the daily puzzle gift and the purchase. A source
/// the scene does not bind adds nothing.
///
///   daily wheel reward of type 4                       -> DailyReward
///   TimedDiscountGrants                                -> Mission, Quiz (as granted)
///   rewarded video, placement 7 to 10, Completed       -> RewardedVideoExtension, kind and minutes of the placement
///   daily puzzle gift of type 4                        -> DailyPuzzle
///   TimedDiscountPurchased                             -> Purchase

#include <memory>

#include "engine/di/inject.h"
#include "foundations/streams/hot_streams.h"
#include "meta/daily/daily_puzzle_reward.h"
#include "meta/economy/discounts/timed_discount_types.h"
#include "meta/economy/shop/shop_signals.h"
#include "meta/rewards/wheel_reward_streams.h"
#include "platform/config/config_values.h"
#include "platform/device_services/neighbour_contracts.h"
#include "shared/ads/ad_rules_contracts.h"

namespace Lettora::Scripts::Runtime::TimedDiscounts {

using RewardedResults = Common::Application::IAdRewardedResultStream<Ads::RewardedAdSourceType>;

/// The discount a completed rewarded video of `placement` extends: 7 star boost, 8 shuffle, 9 reveal letter,
/// 10 reveal word, each for its configuration value's minutes (15 built in). Another placement throws
/// std::out_of_range naming "SourceInfo".
TimedDiscount RewardedExtensionDiscount(Ads::RewardedAdSourceType placement,
                                        const ::DefaultConfig::Runtime::IConfigValuesService* config);
/// The configuration key of the minutes a rewarded video of `placement` adds; throws as above.
const char* RewardedExtensionKey(Ads::RewardedAdSourceType placement);
bool IsRewardedExtension(Ads::RewardedAdSourceType placement);

class NewTimedDiscountStream final : public Common::AbstractHotStream<NewTimedDiscount>,
                                     public INewTimedDiscountStream {
 public:
  using Inject = engine::di::Deps<engine::di::Optional<DailyReward::ISingleDailyRewardConsumedStream>,
                                  engine::di::Optional<TimedDiscountGrants>, engine::di::Optional<RewardedResults>,
                                  engine::di::Optional<Common::IObservable<DailyPuzzle::DailyPuzzleEndGameReward>>,
                                  engine::di::Optional<Common::IObservable<Shop::TimedDiscountPurchased>>,
                                  engine::di::Optional<::DefaultConfig::Runtime::IConfigValuesService>>;
  using Interfaces = engine::di::Interfaces<INewTimedDiscountStream, Common::IObservable<NewTimedDiscount>>;
  NewTimedDiscountStream(std::shared_ptr<DailyReward::ISingleDailyRewardConsumedStream> dailyWheel,
                         std::shared_ptr<TimedDiscountGrants> grants, std::shared_ptr<RewardedResults> rewardedResults,
                         std::shared_ptr<Common::IObservable<DailyPuzzle::DailyPuzzleEndGameReward>> dailyPuzzle,
                         std::shared_ptr<Common::IObservable<Shop::TimedDiscountPurchased>> purchases,
                         std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config)
      : dailyWheel(std::move(dailyWheel)),
        grants(std::move(grants)),
        rewardedResults(std::move(rewardedResults)),
        dailyPuzzle(std::move(dailyPuzzle)),
        purchases(std::move(purchases)),
        config(std::move(config)) {}

 protected:
  engine::rx::Observable<NewTimedDiscount> Describe() override;

 private:
  std::shared_ptr<DailyReward::ISingleDailyRewardConsumedStream> dailyWheel;
  std::shared_ptr<TimedDiscountGrants> grants;
  std::shared_ptr<RewardedResults> rewardedResults;
  std::shared_ptr<Common::IObservable<DailyPuzzle::DailyPuzzleEndGameReward>> dailyPuzzle;
  std::shared_ptr<Common::IObservable<Shop::TimedDiscountPurchased>> purchases;
  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config;
};

}  // namespace Lettora::Scripts::Runtime::TimedDiscounts
