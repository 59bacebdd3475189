/*
 * Drives the reminder's controller with a settable clock and pushed focus changes, and records its
 * calls as short strings. Comparing the whole list checks the order of the calls and that no extra
 * one was made.
 */
#include "meta/daily_reward/daily_reward_notifications.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/daily_reward/daily_reward_test_kit.h"
#include "platform/localisation/localisation_test_kit.h"

namespace Lettora::Scripts::Runtime::DailyReward {
namespace daily_reward_notifications_test {

using engine::core::DateTime;

class RecordedNotifications final : public IDailyRewardLocalNotifications {
 public:
  bool NotificationsEnabled() const override { return enabled; }
  void Schedule(int32_t id, double delaySeconds, const std::string&, const std::string&) override {
    // The cast drops any fraction of a second, so expected strings hold whole seconds.
    calls.push_back("schedule " + std::to_string(id) + " in " + std::to_string(static_cast<int64_t>(delaySeconds)) + " s");
  }
  void Cancel(int32_t id) override { calls.push_back("cancel " + std::to_string(id)); }
  bool enabled = true;
  std::vector<std::string> calls;
};

struct NotificationBed {
  // The clock starts at 09:00 UTC, the moment from which the expected delay below is worked out.
  NotificationBed() : model(DateTime(2026, 5, 1, 9, 0, 0, 0, engine::core::DateTimeKind::Utc).ToUnixMs()) {
    controller = std::make_shared<DailyRewardNotificationController>(
        notifications, model.available, focus, model.loading,
        std::make_shared<::Localization::LocalizationManager>(
            std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
            std::make_shared<::Localization::test_kit::GameLanguages>(), model.bed.SharedClocks()),
        model.bed.SharedClocks());
    controller->Initialize();
  }
  // Disposes the controller while the sources it listens to are still alive, since members are
  // destroyed only after this body.
  ~NotificationBed() { controller->Dispose(); }
  void Away() { focus->Push({false, -1}); }
  void Back() { focus->Push({true, 1000}); }

  testkit::DailyModelBed model;
  std::shared_ptr<RecordedNotifications> notifications = std::make_shared<RecordedNotifications>();
  std::shared_ptr<PlatformTestKit::SignalSource<Common::Application::ApplicationFocus>> focus =
      std::make_shared<PlatformTestKit::SignalSource<Common::Application::ApplicationFocus>>(false);
  std::shared_ptr<DailyRewardNotificationController> controller;
};

TEST(DailyRewardNotifications, OnlyAfterTheFreeSpinTheBackgroundSchedulesTheNextOneAndComingBackCancelsIt) {
  NotificationBed n;
  n.Away();
  EXPECT_TRUE(n.notifications->calls.empty());  // before the game has loaded
  n.model.Start();
  n.Away();
  n.Back();
  // The first cancel comes from the end of loading and the second from the return of focus. Going
  // away between them adds nothing, because the free spin has not been taken yet.
  EXPECT_EQ(n.notifications->calls, (std::vector<std::string>{"cancel 7", "cancel 7"}));

  n.notifications->calls.clear();
  // The visit is played by hand: a box is opened with an available reward, then the free spin is
  // reported as consumed, which makes the controller see it as taken.
  n.model.signals->BoxOpened({0, n.model.available->GetRandomAvailableReward()});
  n.model.signals->FreeSpinConsumed();
  n.model.SetUtc(DateTime(2026, 5, 1, 10, 0, 0, 0, engine::core::DateTimeKind::Utc));
  n.Away();
  n.Back();
  // The spin taken at 09:00 is followed by the next one 8 hours later, at 17:00. Leaving at 10:00
  // leaves 7 hours, and 7 times 3600 is 25200 seconds.
  EXPECT_EQ(n.notifications->calls, (std::vector<std::string>{"schedule 7 in 25200 s", "cancel 7"}));
}

TEST(DailyRewardNotifications, NothingIsScheduledWhileNotificationsAreOff) {
  NotificationBed n;
  n.model.Start();
  n.model.signals->BoxOpened({0, n.model.available->GetRandomAvailableReward()});
  n.model.signals->FreeSpinConsumed();
  n.notifications->enabled = false;
  n.Away();
  // The single cancel belongs to loading, which does not depend on the setting. The spin is taken
  // here, so only the disabled notifications hold the schedule back.
  EXPECT_EQ(n.notifications->calls, (std::vector<std::string>{"cancel 7"}));
}

}  // namespace daily_reward_notifications_test
}  // namespace Lettora::Scripts::Runtime::DailyReward
