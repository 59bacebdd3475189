/*
 * Checks local notifications in two layers: contract tests through the interface, which allow for
 * devices that behave differently, and tests of the recording implementation, which pin down its
 * exact state. Permission answers need a frame to arrive, while channels, scheduling and
 * cancelling take effect within the call.
 */
#include "engine/sdk/local_notifications.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/sdk/contract_test_kit.h"

namespace engine::sdk {
namespace {

using testing::ContractTest;
using testing::Implementation;

ScheduledNotification Reminder(int id, const char* title) {
  return {id, "channel_id", title, "text", "pushiconcard_prod", core::DateTime(638000000000000000)};
}

class LocalNotificationsContract : public ContractTest<ILocalNotifications> {};

TEST_P(LocalNotificationsContract, APermissionRequestIsPendingUntilALaterFrame) {
  // Once the permission is decided or pending, a new request need not pass through the states
  // checked here.
  if (sdk->Permission() != NotificationPermission::NotRequested) GTEST_SKIP() << "the device answered before";
  sdk->RequestPermission();
  EXPECT_EQ(sdk->Permission(), NotificationPermission::RequestPending) << "never answered inside the call";
  bed.RunFrames(1);
  const auto answered = sdk->Permission();
  // Only NotRequested is ruled out, since after one frame a player may have allowed, denied or not
  // yet answered.
  EXPECT_NE(answered, NotificationPermission::NotRequested);
}

TEST_P(LocalNotificationsContract, FindsARegisteredChannelAndKeepsTheFirstRegistration) {
  EXPECT_FALSE(sdk->Channel("channel_id").has_value());
  sdk->RegisterChannel({"channel_id", "Default Channel", "Generic notifications", NotificationImportance::Default});
  sdk->RegisterChannel({"channel_id", "Renamed", "", NotificationImportance::High});
  const auto channel = sdk->Channel("channel_id");
  ASSERT_TRUE(channel.has_value());
  EXPECT_EQ(channel->name, "Default Channel");
}

TEST_P(LocalNotificationsContract, CancellingOrClearingWhatIsNotThereDoesNothing) {
  sdk->Cancel(42);
  sdk->ClearShown();
  // The permission may be missing here, so the notification may be dropped and both cancels may
  // find nothing. The test has no expectations and passes when the calls simply return.
  sdk->Schedule(Reminder(1, "t"));
  sdk->Cancel(1);
  sdk->Cancel(1);
}

INSTANTIATE_TEST_SUITE_P(Sdk, LocalNotificationsContract,
                         ::testing::Values(Implementation<ILocalNotifications>{
                             "Recording",
                             [](core::FrameLoop& frames) { return std::make_unique<RecordingLocalNotifications>(frames); }}),
                         testing::ImplementationName{});

TEST(RecordingLocalNotifications, KeepsOneNotificationPerIdAndDropsThemWithoutThePermission) {
  engine::testing::TestBed bed;
  RecordingLocalNotifications notifications(bed.Loop());
  notifications.Schedule(Reminder(1, "dropped"));  // not requested yet
  notifications.SetPermission(NotificationPermission::Allowed);
  notifications.Schedule(Reminder(1, "first"));
  notifications.Schedule(Reminder(8, "seventh"));
  notifications.Schedule(Reminder(1, "replaced"));
  notifications.Cancel(8);

  ASSERT_EQ(notifications.Scheduled().size(), 1u);
  EXPECT_EQ(notifications.Scheduled().at(1).title, "replaced");
  // Counts the dropped and the replaced calls too: four were made, yet one notification is left,
  // because id 1 was replaced and id 8 cancelled.
  EXPECT_EQ(notifications.ScheduleCalls().size(), 4u);
  EXPECT_EQ(notifications.CancelCalls(), (std::vector<int>{8}));
}

TEST(RecordingLocalNotifications, AnswersAPermissionRequestAsSetAndAsksOnlyOnce) {
  const struct {
    std::optional<NotificationPermission> answer;
    NotificationPermission after;
  } cases[] = {
      {NotificationPermission::Allowed, NotificationPermission::Allowed},
      {NotificationPermission::Denied, NotificationPermission::Denied},
      {std::nullopt, NotificationPermission::RequestPending},
  };
  for (const auto& c : cases) {
    engine::testing::TestBed bed;
    RecordingLocalNotifications notifications(bed.Loop());
    notifications.SetRequestAnswer(c.answer);
    notifications.RequestPermission();
    bed.RunFrames(3);
    EXPECT_EQ(notifications.Permission(), c.after);
    // A different answer is set before the second request, so one that was wrongly asked again
    // would show: the Denied row would turn to Allowed, and so would the row left pending.
    notifications.SetRequestAnswer(NotificationPermission::Allowed);
    notifications.RequestPermission();  // answered or pending: the platform does not ask again
    bed.RunFrames(3);
    EXPECT_EQ(notifications.Permission(), c.after);
    // Both calls count, although the second returns early, because the counter is raised before
    // the permission is looked at.
    EXPECT_EQ(notifications.PermissionRequests(), 2u);
  }
}

}  // namespace
}  // namespace engine::sdk
