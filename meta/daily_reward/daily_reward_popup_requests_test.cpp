/*
 * Drives the daily wheel's request streams with hand-made presses, popup states and menu states,
 * and checks which popups they ask for and how often. The test keeps a shared pointer to each
 * source it hands over, so it can go on pushing after it has subscribed. In the table-driven tests
 * a row carries the expected count, and the loop builds new sources for each row. The order of
 * calls is part of what is tested: subscribe first, then set the state, then send the signal that
 * should meet it.
 */
#include "meta/daily_reward/daily_reward_popup_requests.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/test_bed.h"
#include "meta/daily_reward/daily_reward_model.h"
#include "meta/daily_reward/daily_reward_presentation.h"
#include "meta/daily_reward/daily_reward_test_kit.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/testing/platform_test_kit.h"
#include "shared/config_values/default_config_keys.h"

namespace Lettora::Scripts::Runtime::DailyReward {
namespace daily_reward_popup_requests_test {

using ::Popups::PopupState;
using ::Popups::PopupTransitionState;
using Popups::PopupType;

using testkit::QueueState;

// The callback holds this, so a bed has to stay where it was built: a copy's subscription would
// still write into the first bed's list.
struct RequestsBed {
  RequestsBed() {
    // A lazy edge hands back its object as the contract's pointer, as the container does.
    std::shared_ptr<DailyRewardPopupRequests::FromHome> homeSource = home;
    std::shared_ptr<DailyRewardPopupRequests::PopupController> queueSource = queue;
    // This object is a local and ends with the constructor, while the subscription runs on until
    // the destructor. Whatever the stream needs later must be held by the subscription, not by
    // this object.
    DailyRewardPopupRequests requests(engine::di::LazyRef<DailyRewardPopupRequests::FromHome>([homeSource] { return homeSource; }),
                                      engine::di::LazyRef<DailyRewardPopupRequests::PopupController>([queueSource] { return queueSource; }));
    subscription = requests.Subscribe([this](const ::Popups::WantToShowPopup<PopupType>& shown) { kinds.push_back(shown.CustomInfo); });
  }
  // Stops the callback before the list it writes to is destroyed.
  ~RequestsBed() { subscription.Dispose(); }
  std::shared_ptr<PlatformTestKit::SignalSource<WantToShowDailyRewardPopupFromHome>> home =
      std::make_shared<PlatformTestKit::SignalSource<WantToShowDailyRewardPopupFromHome>>(false);
  std::shared_ptr<QueueState> queue = std::make_shared<QueueState>();
  std::vector<PopupType> kinds;
  engine::rx::Disposable subscription;
};

// The transition counts as much as the kind: the wheel holds back a press only once Opened, not
// while Opening, and the ad error asks as it is Closing, and only the wheel's own.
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
    // Set before the press, so the press meets it as the current state. In rows without a press,
    // this change alone must cause the request.
    r.queue->Set(c.current, c.transition);
    if (c.fromHome) r.home->Push();
    // The count becomes a list: 1 gives one DailyReward, 0 an empty list, so an extra request
    // fails just as a missing one does.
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
    // Written after the visit has ended but before the wheel closes. In the row with 2, a count
    // read any earlier would be missing, pass for a first visit and ask, so this order pins the
    // read to the close.
    if (c.count >= 0) bed.Preferences()->SetInt(DailyRewardPlayerPrefKeys::ConsumedCount, c.count);
    queue->Set(PopupType::DailyReward, PopupTransitionState::Closing);
    // Checks two things: the earlier close without an ended visit asked for nothing, and Closing
    // is not enough, as the request waits for Closed.
    EXPECT_TRUE(kinds.empty());
    queue->Set(PopupType::DailyReward, PopupTransitionState::Closed);
    queue->Set(PopupType::DailyReward, PopupTransitionState::Opened);
    queue->Set(PopupType::DailyReward, PopupTransitionState::Closed);  // once per visit
    EXPECT_EQ(kinds, std::vector<PopupType>(c.asked, PopupType::DailyRewardAskNotifications));
    subscription.Dispose();
  }
}

/// The menu machine's states as the tests set them.
class MenuStates final : public ::Transitions::ICurrentMenuStateStream, public PlatformTestKit::SignalSource<::Transitions::MenuState> {
 public:
  // One object is both the menu stream handed to the code under test and the source the test
  // pushes to.
  MenuStates() : SignalSource(false) {}
};

// The first row meets every condition: configuration read, switch on, free spin waiting, home
// fully open. The rows expecting 0 each take one away, and the row with the period over shows that
// a taken spin comes back.
TEST(DailyRewardPopupAutomatically, AsksEachTimeTheHomeScreenIsOpenWhileSwitchedOnAndTheFreeSpinWaits) {
  using ::Transitions::MenuType;
  using ::Transitions::TransitionState;
  // The second menu is the one on show: SplashMenu is the home screen here, InGameMenu a level.
  const ::Transitions::MenuState homeOpen{MenuType::LoadingMenu, MenuType::SplashMenu, TransitionState::Done};
  const ::Transitions::MenuState homeOpening{MenuType::LoadingMenu, MenuType::SplashMenu, TransitionState::Closing | TransitionState::Opening};
  const ::Transitions::MenuState levelOpen{MenuType::SplashMenu, MenuType::InGameMenu, TransitionState::Done};
  enum class Spin { Waits, Taken, TakenAndPeriodOver };
  struct Case {
    const char* name;
    bool started;  // the configuration's start-up step has answered
    bool switchedOn;
    Spin spin;
    ::Transitions::MenuState state;
    size_t asked;
  };
  const Case cases[] = {
      {"home open, the free spin waits", true, true, Spin::Waits, homeOpen, 1},
      {"switched off, as built in", true, false, Spin::Waits, homeOpen, 0},
      {"the free spin taken", true, true, Spin::Taken, homeOpen, 0},
      {"the free spin taken, its period over", true, true, Spin::TakenAndPeriodOver, homeOpen, 1},
      {"home still opening", true, true, Spin::Waits, homeOpening, 0},
      {"a level open", true, true, Spin::Waits, levelOpen, 0},
      {"before the configuration is read", false, true, Spin::Waits, homeOpen, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testkit::DailyModelBed m(engine::core::DateTime(2026, 5, 1, 9, 0, 0, 0, engine::core::DateTimeKind::Utc).ToUnixMs());
    // Set before Start, so the value is in place when the start-up step is answered.
    m.config->bools[std::string(DefaultConfig::DefaultConfigKeys::DailyRewardDisplayAutomatically)] = c.switchedOn;
    auto menus = std::make_shared<MenuStates>();
    WantToShowDailyRewardPopupAutomaticallyStream stream(m.configuration, menus, m.configuration, m.available);
    stream.Initialize();
    size_t asked = 0;
    auto subscription = stream.Subscribe([&](const engine::rx::Unit&) { ++asked; });
    // Without Start the save and the loading signal are left out too, not only the start-up step.
    if (c.started) m.Start();
    if (c.spin != Spin::Waits) {
      // No draw is set, so the random source answers 0 and the reward is the same on each run.
      m.signals->BoxOpened({0, m.available->GetRandomAvailableReward()});
      m.signals->FreeSpinConsumed();
    }
    if (c.spin == Spin::TakenAndPeriodOver) {
      // Eight hours after the 09:00 start. This moves the clock only, so CheckAvailability follows
      // to make the model look at the time again before the menu state arrives.
      m.SetUtc(engine::core::DateTime(2026, 5, 1, 17, 0, 0, 0, engine::core::DateTimeKind::Utc));
      m.available->CheckAvailability();
    }
    menus->Push(c.state);
    m.bed.RunFrames(1);
    EXPECT_EQ(asked, c.asked);
    // The same state again, with no frame run in between: it must be answered at once and not
    // dropped as a duplicate. A row with 1 comes to 2, a row with 0 stays at 0.
    menus->Push(c.state);
    EXPECT_EQ(asked, 2 * c.asked) << "every time the state comes";
    subscription.Dispose();
    stream.Dispose();
  }
}

TEST(DailyRewardPresentation, TheHomeScreensRequestShowsItsPopupWhoseLineNamesTheUnlockLevel) {
  auto home = std::make_shared<PlatformTestKit::SignalSource<WantToShowDailyRewardPresentationFromHome>>(false);
  std::shared_ptr<DailyRewardPresentationPopupRequests::FromHome> homeSource = home;
  DailyRewardPresentationPopupRequests requests(engine::di::LazyRef<DailyRewardPresentationPopupRequests::FromHome>([homeSource] { return homeSource; }));
  std::vector<PopupType> kinds;
  auto subscription = requests.Subscribe([&](const ::Popups::WantToShowPopup<PopupType>& shown) { kinds.push_back(shown.CustomInfo); });
  home->Push();
  EXPECT_EQ(kinds, std::vector<PopupType>{PopupType::DailyRewardPresentation});
  subscription.Dispose();

  engine::testing::TestBed bed;
  ::Localization::LocalizationManager texts(std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
                                            std::make_shared<::Localization::test_kit::GameLanguages>(), bed.SharedClocks());
  // The expected English comes from this table, not from the text written in the UnlockLine call.
  texts.LoadFromString("en_US", ::Localization::test_kit::ReadGameTable());
  testkit::DailyWheelConfig config;
  EXPECT_EQ(DailyRewardPresentationPopupController::UnlockLine(texts, config), "Pass level 4 to unlock");
  // A number above 999 shows that the level goes through the language's number format: 1200 reads
  // "1,200" in en_US.
  config.ints[std::string(DefaultConfig::DefaultConfigKeys::DailyRewardMinLevelToShow)] = 1200;
  EXPECT_EQ(DailyRewardPresentationPopupController::UnlockLine(texts, config), "Pass level 1,200 to unlock");
}

}  // namespace daily_reward_popup_requests_test
}  // namespace Lettora::Scripts::Runtime::DailyReward
