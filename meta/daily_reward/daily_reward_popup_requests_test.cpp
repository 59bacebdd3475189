#include "meta/daily_reward/daily_reward_popup_requests.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/test_bed.h"
#include "meta/daily_reward/daily_reward_model.h"
#include "meta/daily_reward/daily_reward_test_kit.h"
#include "platform/testing/platform_test_kit.h"

namespace Lettora::Scripts::Runtime::DailyReward {
namespace daily_reward_popup_requests_test {

using ::Popups::PopupState;
using ::Popups::PopupTransitionState;
using Popups::PopupType;

using testkit::QueueState;

struct RequestsBed {
  RequestsBed() {
    // A lazy edge hands back its object as the contract's pointer, as the container does.
    std::shared_ptr<DailyRewardPopupRequests::FromHome> homeSource = home;
    std::shared_ptr<DailyRewardPopupRequests::PopupController> queueSource = queue;
    DailyRewardPopupRequests requests(engine::di::LazyRef<DailyRewardPopupRequests::FromHome>([homeSource] { return homeSource; }),
                                      engine::di::LazyRef<DailyRewardPopupRequests::PopupController>([queueSource] { return queueSource; }));
    subscription = requests.Subscribe([this](const ::Popups::WantToShowPopup<PopupType>& shown) { kinds.push_back(shown.CustomInfo); });
  }
  ~RequestsBed() { subscription.Dispose(); }
  std::shared_ptr<PlatformTestKit::SignalSource<WantToShowDailyRewardPopupFromHome>> home =
      std::make_shared<PlatformTestKit::SignalSource<WantToShowDailyRewardPopupFromHome>>(false);
  std::shared_ptr<QueueState> queue = std::make_shared<QueueState>();
  std::vector<PopupType> kinds;
  engine::rx::Disposable subscription;
};

TEST(DailyRewardPopupRequests, TheHomeScreenAndTheEndOfTheWheelsAdErrorAskForTheWheelUnlessItIsOpen) {
  struct Case {
    const char* name;
    PopupType current;
    PopupTransitionState transition;
    bool fromHome;
    size_t asked;
  };
  const Case cases[] = {
      {"home, nothing open", PopupType::GDPR, PopupTransitionState::Closed, true, 1},
      {"home, the wheel opening", PopupType::DailyReward, PopupTransitionState::Opening, true, 1},
      {"home, the wheel open", PopupType::DailyReward, PopupTransitionState::Opened, true, 0},
      {"the wheel's ad error closing", PopupType::RewardedAdErrorDailyReward, PopupTransitionState::Closing, false, 1},
      {"the wheel's ad error opened", PopupType::RewardedAdErrorDailyReward, PopupTransitionState::Opened, false, 0},
      {"another ad error closing", PopupType::RewardedAdErrorDefault, PopupTransitionState::Closing, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RequestsBed r;
    r.queue->Set(c.current, c.transition);
    if (c.fromHome) r.home->Push();
    EXPECT_EQ(r.kinds, std::vector<PopupType>(c.asked, PopupType::DailyReward));
  }
}

TEST(DailyRewardAskNotificationsRequests, TheFirstVisitAsksOnceItsWheelHasClosedAndLaterVisitsDoNot) {
  struct Case {
    const char* name;
    int count;  // "DailyReward_ConsumedCount" as the wheel closes; -1 for none
    size_t asked;
  };
  const Case cases[] = {{"no counter", -1, 1}, {"the first visit", 1, 1}, {"the second visit", 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::TestBed bed;
    auto visits = std::make_shared<DailyRewardSignals>();
    auto queue = std::make_shared<QueueState>();
    std::shared_ptr<DailyRewardAskNotificationsRequests::PopupController> queueSource = queue;
    DailyRewardAskNotificationsRequests requests(
        visits, engine::di::LazyRef<DailyRewardAskNotificationsRequests::PopupController>([queueSource] { return queueSource; }),
        bed.Preferences());
    std::vector<PopupType> kinds;
    auto subscription = requests.Subscribe([&](const ::Popups::WantToShowPopup<PopupType>& shown) { kinds.push_back(shown.CustomInfo); });
    queue->Set(PopupType::DailyReward, PopupTransitionState::Opened);
    queue->Set(PopupType::DailyReward, PopupTransitionState::Closed);  // a close before the visit ends is no visit
    queue->Set(PopupType::DailyReward, PopupTransitionState::Opened);
    visits->VisitEnded();
    if (c.count >= 0) bed.Preferences()->SetInt(DailyRewardPlayerPrefKeys::ConsumedCount, c.count);
    queue->Set(PopupType::DailyReward, PopupTransitionState::Closing);
    EXPECT_TRUE(kinds.empty());
    queue->Set(PopupType::DailyReward, PopupTransitionState::Closed);
    queue->Set(PopupType::DailyReward, PopupTransitionState::Opened);
    queue->Set(PopupType::DailyReward, PopupTransitionState::Closed);  // once per visit
    EXPECT_EQ(kinds, std::vector<PopupType>(c.asked, PopupType::DailyRewardAskNotifications));
    subscription.Dispose();
  }
}

}  // namespace daily_reward_popup_requests_test
}  // namespace Lettora::Scripts::Runtime::DailyReward
