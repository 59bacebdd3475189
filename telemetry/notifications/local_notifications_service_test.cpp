/*
 * Checks the sending service against a recording platform, then the desktop schedule against a
 * recording poster. Both halves run on a test bed whose clock the tests set, so fire times are
 * compared exactly and hours pass without waiting. The service half looks at what reaches the
 * platform: time, channel, permission and clamping. The desktop half moves the clock, runs a frame
 * and looks at what the poster was given. The last test changes the process environment and puts
 * it back.
 */
#include "telemetry/notifications/local_notifications_service.h"

#include <gtest/gtest.h>

#include "engine/core/clocks.h"
#include "engine/core/date_time.h"
#include "engine/sdk/local_notifications.h"
#include "engine/testing/test_bed.h"
#include "telemetry/notifications/desktop_notifications.h"

namespace Common::Notifications {
namespace {

using engine::core::DateTime;
using engine::sdk::NotificationPermission;
constexpr int64_t kMinute = 60 * 1000;
constexpr int64_t kHour = 60 * kMinute;

// 2026-01-01 at the given local time, in a zone two hours ahead of UTC so a
// fault that mixes UTC and local time shows.
struct ServiceBed {
  // The base instant is midnight UTC, and taking off two hours makes the local clock read
  // midnight. ServiceBed(15) is therefore 15:00 local and 13:00 UTC.
  explicit ServiceBed(int hour, int minute = 0)
      : bed(engine::testing::TestBedOptions{.utcNowMs = 1767225600000 - 2 * kHour + hour * kHour + minute * kMinute,
                                            .timeZone = std::make_shared<engine::core::FixedTimeZone>(2 * kHour)}) {
    // Without this every send would return early and schedule nothing; tests about permission set
    // their own state afterwards.
    platform->SetPermission(NotificationPermission::Allowed);
  }
  DateTime LocalAt(int dayOffset, int hour, int minute = 0) const {
    return DateTime(2026, 1, 1 + dayOffset, hour, minute, 0, 0, engine::core::DateTimeKind::Local);
  }

  // Declared first because the platform and the service are built from it, and members are
  // initialised in the order of declaration.
  engine::testing::TestBed bed;
  std::shared_ptr<engine::sdk::RecordingLocalNotifications> platform =
      std::make_shared<engine::sdk::RecordingLocalNotifications>(bed.Loop());
  LocalNotificationsAndroidService service{platform, bed.SharedClocks()};
};

TEST(LocalNotificationsServiceTest, QuietPeriodMovesWhatFallsInsideItToItsEnd) {
  struct Case {
    const char* name;
    int nowHour, nowMinute, offStart, offDuration;
    int64_t delayMs;
    // The day is an offset from 1 January, so 0 is the day of sending and 1 the next morning.
    int fireDay, fireHour, fireMinute;
  };
  // The two {22, 10} rows show the anchoring. From 11:30, 12 hours lead to 23:30, inside the
  // period that opened at 22:00 that day, so it moves to 08:00. From 15:00 they lead to 03:00, and
  // the period of that date opens only at 22:00, so nothing moves. In the row with duration 0 the
  // fire time is exactly the start of the period, yet it stays because the end is the same
  // instant.
  const Case cases[] = {
      {"due at 03:00 goes to 08:00", 15, 0, 0, 8, 12 * kHour, 1, 8, 0},
      {"due at 08:00 exactly stays", 20, 0, 0, 8, 12 * kHour, 1, 8, 0},
      {"due at 23:59 stays", 11, 59, 0, 8, 12 * kHour, 0, 23, 59},
      {"due at 00:00 exactly goes to 08:00", 12, 0, 0, 8, 12 * kHour, 1, 8, 0},
      {"no delay outside the period fires now", 15, 0, 0, 8, 0, 0, 15, 0},
      {"anchored on the fire date: 23:30 goes to 08:00 next day", 11, 30, 22, 10, 12 * kHour, 1, 8, 0},
      {"anchored on the fire date: 03:00 is not moved", 15, 0, 22, 10, 12 * kHour, 1, 3, 0},
      {"a duration of 0 moves nothing", 15, 0, 0, 0, 9 * kHour, 1, 0, 0},
      {"no period (-1)", 15, 0, -1, 8, 12 * kHour, 1, 3, 0},
      {"two weeks later on the hour", 15, 0, 0, 8, 14 * 24 * kHour, 14, 15, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new bed for each row resets the clock, the period and the schedule.
    ServiceBed s(c.nowHour, c.nowMinute);
    s.service.SetNotificationsOffTimeSlot(c.offStart, c.offDuration);
    EXPECT_EQ(s.service.SendNotification({4, std::chrono::milliseconds(c.delayMs), "t", "m"}), 4);
    // Stops here if nothing was scheduled, since at() below would throw.
    ASSERT_EQ(s.platform->Scheduled().count(4), 1u);
    EXPECT_EQ(s.platform->Scheduled().at(4).fireTime, s.LocalAt(c.fireDay, c.fireHour, c.fireMinute));
  }
}

TEST(LocalNotificationsServiceTest, PostsOnlyIdTitleAndBodyOnTheDeviceChannel) {
  ServiceBed s(15);
  LocalNotification plain{3, std::chrono::minutes(5), "Title", "Body"};
  // Differs from the plain one only in fields that should not reach the platform, so both sends
  // must schedule equal notifications. The channel "loud" is among them and must be ignored.
  LocalNotification dressed = plain;
  dressed.BgColor = {1, 2, 3, 4};
  dressed.Sound = true;
  dressed.Channel = "loud";
  dressed.BigIcon = "icon";
  s.service.SendNotification(plain);
  // A copy, because the second send uses the same id and replaces the entry.
  const auto first = s.platform->Scheduled().at(3);
  s.service.SendNotification(dressed);
  EXPECT_EQ(s.platform->Scheduled().at(3), first);
  EXPECT_EQ(first.channelId, "channel_id");
  EXPECT_EQ(first.smallIcon, "pushiconcard_prod");
  EXPECT_EQ((std::pair{first.title, first.text}), (std::pair<std::string, std::string>{"Title", "Body"}));
  // No "default" channel: the fallback is registered at every send.
  EXPECT_EQ(s.platform->RegisterCalls().size(), 2u);

  ServiceBed withDefault(15);
  withDefault.platform->RegisterChannel({"default", "Device", "", engine::sdk::NotificationImportance::High});
  withDefault.service.SendNotification(plain);
  EXPECT_EQ(withDefault.platform->Scheduled().at(3).channelId, "default");
  // The one call is the test's own registration; the send found "default" and added none.
  EXPECT_EQ(withDefault.platform->RegisterCalls().size(), 1u);
}

TEST(LocalNotificationsServiceTest, WithoutPermissionNothingIsScheduledAndTheIdComesBack) {
  for (NotificationPermission permission : {NotificationPermission::NotRequested, NotificationPermission::Denied,
                                            NotificationPermission::RequestPending}) {
    ServiceBed s(15);
    s.platform->SetPermission(permission);
    EXPECT_EQ(s.service.SendNotification2(9, kHour, "t", "m"), 9);
    // Looks at the calls and not only at the resulting schedule, so a notification scheduled and
    // then removed would also fail.
    EXPECT_TRUE(s.platform->ScheduleCalls().empty());
    EXPECT_EQ(s.service.MustAskNotification(), permission == NotificationPermission::NotRequested);
  }
}

TEST(LocalNotificationsServiceTest, ExtremeDelaysAreClampedInsteadOfThrowing) {
  ServiceBed s(15);
  // The clamp leaves about 100 years, which lands near the end of 2125. The check below asks only
  // for a date after 2076, so it does not depend on the exact limit.
  EXPECT_EQ(s.service.SendNotification2(1, std::numeric_limits<int64_t>::max(), "t", "m"), 1);
  EXPECT_EQ(s.service.SendNotification2(2, -5 * kHour, "t", "m"), 2);
  // Five hours in the past becomes a delay of 0, so it fires at the current 15:00.
  EXPECT_EQ(s.platform->Scheduled().at(2).fireTime, s.LocalAt(0, 15));
  EXPECT_GT(s.platform->Scheduled().at(1).fireTime, DateTime(2076, 1, 1, 0, 0, 0, 0, engine::core::DateTimeKind::Local));
}

TEST(LocalNotificationsServiceTest, PermissionRequestPollsUntilAnsweredAndIsNotAskedTwice) {
  ServiceBed s(15);
  s.platform->SetPermission(NotificationPermission::NotRequested);
  s.platform->SetRequestAnswer(NotificationPermission::Allowed);
  ASSERT_TRUE(s.service.MustAskNotification());
  s.service.AskForNotification(engine::tasks::CancellationToken::None());
  // No frame has run yet: the request reaches the platform within the call itself, and only the
  // wait for the answer is spread over frames.
  EXPECT_FALSE(s.service.MustAskNotification());  // pending
  EXPECT_TRUE(s.bed.RunUntil([&] { return s.platform->Permission() == NotificationPermission::Allowed; }, 5));
  // Goes through without telling the service about the answer, because each send reads the
  // permission afresh.
  s.service.SendNotification2(1, kHour, "t", "m");
  EXPECT_EQ(s.platform->Scheduled().size(), 1u);
}

TEST(LocalNotificationsServiceTest, CancelAndClearReachThePlatform) {
  ServiceBed s(15);
  s.service.SendNotification2(1, kHour, "t", "m");
  s.service.SendNotification2(2, kHour, "t", "m");
  s.service.CancelNotification(1);
  s.service.ClearNotifications();
  s.service.CleariOSBadge();
  EXPECT_EQ(s.platform->Scheduled().count(1), 0u);
  // Clearing concerns what is already shown, so the notification still waiting under id 2 survives
  // it.
  EXPECT_EQ(s.platform->Scheduled().count(2), 1u);
  EXPECT_EQ(s.platform->ClearCalls(), 1u);
}

// The desktop form: the schedule is kept in the game and shown at its time.
struct DesktopBed {
  // The loop and the clocks come from the bed, so it has to be built before the schedule that uses
  // them.
  engine::testing::TestBed bed;
  std::shared_ptr<RecordingNotificationPoster> poster = std::make_shared<RecordingNotificationPoster>();
  DesktopLocalNotifications desktop{bed.Loop(), bed.Clocks(), poster};

  engine::sdk::ScheduledNotification At(int id, int64_t inMs, std::string title = "t") {
    return {id, "channel_id", std::move(title), "body", "icon",
            DateTime::FromUnixMs(bed.Clocks().LocalNowMs() + inMs, engine::core::DateTimeKind::Local)};
  }
  // The clock moves before the frame runs, because due notifications are looked for only during a
  // frame and are compared with the time read then.
  void Pass(int64_t ms) {
    bed.SystemClock().SetUtcNowMs(bed.SystemClock().UtcNowMs() + ms);
    bed.RunFrames(1);
  }
};

TEST(DesktopLocalNotificationsTest, ShowsEachAtItsTimeOnceUnlessCancelled) {
  DesktopBed d;
  d.desktop.Schedule(d.At(1, kHour, "first"));
  d.desktop.Schedule(d.At(2, 2 * kHour, "second"));
  d.desktop.Schedule(d.At(3, 2 * kHour, "third"));
  // Id 1 moves from the first hour to the third, which is why nothing is shown after one hour. Id
  // 2 follows at two hours and the new id 1 at three; the fourth hour adds nothing, so the count
  // ends at 2.
  d.desktop.Schedule(d.At(1, 3 * kHour, "first again"));  // replaces the pending one
  d.desktop.Cancel(3);
  d.Pass(kHour);
  EXPECT_TRUE(d.poster->ShownNow().empty());
  d.Pass(kHour);
  ASSERT_EQ(d.poster->ShownNow().size(), 1u);
  EXPECT_EQ(d.poster->ShownNow()[0], (RecordingNotificationPoster::Shown{2, "second", "body"}));
  d.Pass(kHour);
  d.Pass(kHour);
  EXPECT_EQ(d.poster->ShowCount(), 2u);
  EXPECT_EQ(d.poster->ShownNow().back().title, "first again");
  EXPECT_TRUE(d.desktop.Pending().empty());
  // Id 2 has left the pending map by now, so only the call to the poster has an effect.
  d.desktop.Cancel(2);  // a shown one is taken down
  d.desktop.ClearShown();
  EXPECT_TRUE(d.poster->ShownNow().empty());
}

TEST(DesktopLocalNotificationsTest, PendingAndShownAreBounded) {
  DesktopBed d;
  d.bed.Log();
  // Offers 266 ids for 256 places, so ids 256 to 265 are refused.
  for (int id = 0; id < static_cast<int>(DesktopLocalNotifications::kMaxScheduled) + 10; ++id)
    d.desktop.Schedule(d.At(id, kMinute));
  EXPECT_EQ(d.desktop.Pending().size(), DesktopLocalNotifications::kMaxScheduled);
  EXPECT_TRUE(d.bed.Log().Contains("too many pending local notifications"));
  d.desktop.Schedule(d.At(0, 2 * kMinute, "replaced"));  // an id already pending is still replaced
  EXPECT_EQ(d.desktop.Pending().at(0).title, "replaced");
  // Three minutes cover both the one-minute entries and the replaced one at two minutes, so a
  // single frame shows all 256. The recorder counts each of them but keeps only the last 64.
  d.Pass(3 * kMinute);
  EXPECT_EQ(d.poster->ShowCount(), DesktopLocalNotifications::kMaxScheduled);
  EXPECT_EQ(d.poster->ShownNow().size(), RecordingNotificationPoster::kKept);
}

TEST(DesktopLocalNotificationsTest, GrantsThePermissionAndKeepsChannels) {
  DesktopBed d;
  EXPECT_EQ(d.desktop.Permission(), NotificationPermission::Allowed);
  EXPECT_FALSE(d.desktop.Channel("default"));
  d.desktop.RegisterChannel({"channel_id", "A", "", engine::sdk::NotificationImportance::Default});
  d.desktop.RegisterChannel({"channel_id", "B", "", engine::sdk::NotificationImportance::High});
  // The second registration under the same id changes nothing, so the first name stays.
  EXPECT_EQ(d.desktop.Channel("channel_id")->name, "A");
}

TEST(DesktopLocalNotificationsTest, WithoutASessionBusTheRecorderStandsInAndSaysSo) {
  engine::testing::TestBed bed;
  bed.Log();
  const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // Copied into a string because the pointer from getenv may no longer be valid once the
  // environment is changed.
  const std::string keep = saved ? saved : "";
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string keepRuntime = runtime ? runtime : "";
  // Both ways of finding a bus have to be closed: the address is unset, and the runtime folder
  // points to one of the test's own without a "bus" entry.
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  setenv("XDG_RUNTIME_DIR", bed.DataFolder().c_str(), 1);
  EXPECT_EQ(MakeLibnotifyPoster("Velmora"), nullptr);
  auto poster = MakeDesktopPoster("Velmora");
  EXPECT_NE(dynamic_cast<RecordingNotificationPoster*>(poster.get()), nullptr);
  EXPECT_TRUE(bed.Log().Contains("local notifications are recorded, not shown"));
  // Restored so that later tests in the same process see the environment they started with. A
  // variable that was not set before is left unset.
  if (saved) setenv("DBUS_SESSION_BUS_ADDRESS", keep.c_str(), 1);
  if (runtime) setenv("XDG_RUNTIME_DIR", keepRuntime.c_str(), 1);
  else unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
}  // namespace Common::Notifications
