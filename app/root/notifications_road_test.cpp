// The shipped game's reminders on the road: a player who has collected a
// daily reward and left the switch on gets the seven reminders scheduled when
// the game loses focus during a level, in the device's language, and they are
// withdrawn when it comes back; a player without a daily reward gets none and
// does not see the switch.
#include <gtest/gtest.h>

#include <set>

#include "app/root/start_bed.h"
#include "engine/io/memory_preferences.h"
#include "engine/sdk/application_focus.h"
#include "meta/preferences/user_preferences.h"
#include "telemetry/notifications/desktop_notifications.h"
#include "telemetry/notifications/local_notifications_service.h"

namespace Lettora::Scripts::Runtime::Root {
namespace notifications_road_test {

const Common::Notifications::DesktopLocalNotifications& DesktopNotifications(StartBed& s) {
  auto service = std::dynamic_pointer_cast<Common::Notifications::LocalNotificationsAndroidService>(
      s.Scene()->Resolve<Common::Notifications::ILocalNotificationsService>());
  EXPECT_NE(service, nullptr);
  auto* desktop = dynamic_cast<const Common::Notifications::DesktopLocalNotifications*>(service->Platform().get());
  EXPECT_NE(desktop, nullptr);
  return *desktop;
}

TEST(NotificationsRoad, LeavingDuringALevelSchedulesTheRemindersAndComingBackWithdrawsThem) {
  struct Case {
    const char* name;
    int dailyRewards;
    engine::sdk::SystemLanguage language;
    const char* someTitle;
    std::set<int> scheduled;
  };
  const Case cases[] = {
      {"after a daily reward", 1, engine::sdk::SystemLanguage::French, "Votre grille vous attend", {1, 2, 3, 4, 5, 6, 8}},
      {"before any daily reward", 0, engine::sdk::SystemLanguage::English, nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto preferences = std::make_shared<engine::io::MemoryPreferences>();
    preferences->SetInt("DailyReward_ConsumedCount", c.dailyRewards);
    preferences->SetInt("daily_reward_notifications_enabled", 1);
    StartBed s(c.language, {}, preferences);
    ASSERT_TRUE(s.FirstLevelReady()) << s.Report().menu;
    EXPECT_EQ(s.Scene()
                  ->Resolve<engine::scene::GameObject>(
                      engine::di::BindingId("PauseMenu/ToggleDailyRewardNotificationsButtonRoot"))
                  ->ActiveSelf(),
              c.dailyRewards > 0);
    auto focus = s.Scene()->Resolve<engine::sdk::ApplicationFocusEvents>();
    const auto& desktop = DesktopNotifications(s);
    focus->SetFocus(false);
    s.bed.RunFrames(2);
    std::set<int> ids;
    std::set<std::string> titles;
    for (const auto& [id, notification] : desktop.Pending()) {
      ids.insert(id);
      titles.insert(notification.title);
    }
    EXPECT_EQ(ids, c.scheduled);
    if (c.someTitle) {
      EXPECT_TRUE(titles.contains(c.someTitle));
    }
    focus->SetFocus(true);
    s.bed.RunFrames(2);
    EXPECT_TRUE(desktop.Pending().empty());
  }
}

TEST(NotificationsRoad, TheSwitchsStreamAndTheReasonsToAskEndWithTheirScene) {
  using Reasons = User::Preferences::WantToToggleDailyRewardNotificationsStream::Reasons;
  using Intents = Common::IObservable<::User::WantToToggleDailyRewardNotifications>;
  std::weak_ptr<Reasons> reasons;
  std::weak_ptr<Intents> intents;
  {
    StartBed s;
    ASSERT_TRUE(s.FirstLevelReady()) << s.Report().menu;
    reasons = s.Scene()->Resolve<Reasons>();
    intents = s.Scene()->Resolve<Intents>();
    ASSERT_FALSE(reasons.expired());
    ASSERT_FALSE(intents.expired());
  }
  // Each held the other (through the popup queue): the launch's whole scene outlived it.
  EXPECT_TRUE(reasons.expired());
  EXPECT_TRUE(intents.expired());
}

}  // namespace notifications_road_test
}  // namespace Lettora::Scripts::Runtime::Root
