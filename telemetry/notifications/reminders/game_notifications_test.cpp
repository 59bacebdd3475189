/*
 * Drives the installed notifications end to end: each test builds a container over recording or
 * hand-driven doubles, pushes focus, switch, reward count, popup or click events into them, and
 * reads what reached the platform. NotificationsBed owns the doubles and starts the container in
 * its constructor; its Start method then supplies the count and the switch and completes loading,
 * which the reminders need before they act. Expectations read straight after an event rely on
 * synchronous delivery; frames are run only where the answer to a permission request is awaited.
 */
#include "telemetry/notifications/reminders/game_notifications.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/clocks.h"
#include "engine/core/date_time.h"
#include "engine/di/container.h"
#include "engine/rx/replay_subject.h"
#include "engine/rx/subject.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_builder.h"
#include "engine/sdk/local_notifications.h"
#include "engine/testing/test_bed.h"
#include "meta/rewards/daily_reward_stand_in.h"
#include "platform/config/config_values.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/localisation/localization_manager.h"
#include "shared/config_values/built_in_values.h"
#include "shared/startup/startup_test_kit.h"
#include "telemetry/notifications/local_notifications_service.h"
#include "telemetry/notifications/notifications_installer.h"

namespace Lettora::Scripts::Runtime::Notifications {
namespace game_notifications_test {

using engine::core::DateTime;
using engine::rx::Unit;
using engine::sdk::NotificationPermission;
constexpr int64_t kHour = 3600 * 1000;
// Ascending order matters: one test compares the recorded cancel calls with this list as a
// sequence, and another pairs entry k with the k-th text of the shuffled order.
constexpr int kReminderIds[] = {1, 2, 3, 4, 5, 6, 8};

// Replays its last completion, so a controller that subscribes after Complete() still receives it.
class ReplayedLoading final : public Loading::ILoadingCompletedStream {
 public:
  void Complete() { done.OnNext({}); }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Unit> observer) override {
    return done.SubscribeObserver(std::move(observer));
  }
  engine::rx::ReplaySubject<Unit> done{1};
};

class StoredCount final : public DailyReward::IDailyRewardCountController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<int32_t>& Count() const override { return count; }
  engine::rx::ReactiveProperty<int32_t> count{0};
};

// Serves the game's built-in integers, so the delays under test are the shipped defaults. Rows of
// other types are skipped and the other getters return empty or zero values; GetIntValue throws
// std::out_of_range for a key that has no integer row.
class BuiltInValues final : public ::DefaultConfig::Runtime::IConfigValuesService {
 public:
  BuiltInValues() {
    for (const auto& row : DefaultConfig::BuiltInConfigValues())
      if (auto* i = std::get_if<int32_t>(&row.value)) ints[std::string(row.key)] = *i;
  }
  std::string GetStringValue(std::string_view) const override { return {}; }
  int64_t GetLongValue(std::string_view) const override { return 0; }
  bool HasStringValue(std::string_view) const override { return false; }
  bool HasIntValue(std::string_view key) const override { return ints.contains(std::string(key)); }
  int32_t GetIntValue(std::string_view key) const override { return ints.at(std::string(key)); }
  double GetDoubleValue(std::string_view) const override { return 0; }
  double GetFloatValue(std::string_view) const override { return 0; }
  bool GetBoolValue(std::string_view) const override { return false; }
  std::map<std::string, int32_t> ints;
};

// Both observables share one subject, so a single Click() reaches subscribers of either.
// SetInteractable is ignored, and a click goes through whatever was set.
class ClickableButton final : public Common::Component::Runtime::IButton {
 public:
  void Click() { clicks.OnNext({}); }
  engine::rx::Observable<Unit> OnClickAsObservable() override { return clicks.AsObservable(); }
  engine::rx::Observable<Unit> OnClickStartedAsObservable() override { return clicks.AsObservable(); }
  void SetInteractable(bool) override {}
  engine::tasks::Task<> OnClickAsync(engine::tasks::CancellationToken) override { co_return; }
  engine::rx::Subject<Unit> clicks;
};

/// Both installers over the recording platform, on 2026-01-01 at 15:00 local
/// time (two hours ahead of UTC), the game's table in `language`.
struct NotificationsBed {
  explicit NotificationsBed(const std::string& language = "en_US")
      : bed(engine::testing::TestBedOptions{.utcNowMs = 1767225600000 + 13 * kHour,
                                            .timeZone = std::make_shared<engine::core::FixedTimeZone>(2 * kHour)}) {
    // Must run before the bindings below, because the callback fills toggleRoot, which is then
    // bound as a scene object.
    bed.Load([this](engine::scene::SceneBuilder& b) { toggleRoot = &b.Object("ToggleRow"); });
    // With the permission already allowed, no test asks for it by accident; the permission test
    // sets it back to NotRequested after construction.
    platform->SetPermission(NotificationPermission::Allowed);
    localization->LoadFromString(language, ::Localization::test_kit::ReadGameTable());
    auto& c = *container;
    c.Bind<engine::core::Clocks>().FromInstance(bed.SharedClocks());
    // An aliasing pointer with an empty owner: the container sees the loop without owning it, and
    // the bed stays responsible for its lifetime. The toggle row below is bound in the same way.
    c.Bind<engine::core::FrameLoop>().FromInstance(std::shared_ptr<engine::core::FrameLoop>(std::shared_ptr<void>(), &bed.Loop()));
    c.Bind<engine::sdk::ILocalNotifications>().FromInstance(platform);
    c.Bind<engine::sdk::ApplicationFocusEvents>().FromInstance(focus);
    c.Bind<Loading::ILoadingCompletedStream>().FromInstance(loading);
    c.Bind<User::IUserAccountAndPreferencesController>().FromInstance(user);
    c.Bind<DailyReward::IDailyRewardCountController>().FromInstance(count);
    c.Bind<DailyReward::IDailyRewardStatusController>().FromInstance(daily);
    c.Bind<::DefaultConfig::Runtime::IConfigValuesService>().FromInstance(config);
    c.Bind<::Localization::ILocalizationManager>().FromInstance(localization);
    c.Bind<GamePopupController>().FromInstance(popups);
    c.Bind<engine::io::IPreferences>().FromInstance(bed.Preferences());
    c.BindSceneObject<Common::Component::Runtime::IButton>("OptionsMenu/ToggleDailyRewardNotificationsButton", button);
    c.BindSceneObject<engine::scene::GameObject>("PauseMenu/ToggleDailyRewardNotificationsButtonRoot",
                                                 std::shared_ptr<engine::scene::GameObject>(std::shared_ptr<void>(), toggleRoot));
    c.Install<::Common::Notifications::NotificationsInstaller<AskForNotificationsReasons>>();
    c.Install<GameNotificationsInstaller>();
    // Starting comes last, once every double is bound and the texts are loaded, since the
    // controllers resolve and subscribe to them from here on.
    c.Start();
  }
  // Runs before any member is destroyed, so the controllers let go of their subscriptions while
  // the bed, its loop and the doubles still exist.
  ~NotificationsBed() { container->Dispose(); }

  /// A first daily reward collected, the switch as given, loading done.
  void Start(bool switchOn, int rewards = 1) {
    // The count and the switch are set before loading completes, so whatever reacts to the
    // completion already sees their final values.
    count->count.SetValue(rewards);
    user->dailyNotifications.SetValue({switchOn});
    loading->Complete();
  }
  std::set<int> Scheduled() const {
    std::set<int> ids;
    for (const auto& [id, notification] : platform->Scheduled()) ids.insert(id);
    return ids;
  }
  // Builds a local time in January 2026, matching the bed's clock, which reads 15:00 on day 1.
  DateTime LocalAt(int day, int hour) const {
    return DateTime(2026, 1, day, hour, 0, 0, 0, engine::core::DateTimeKind::Local);
  }

  // Declared first because later initializers call bed.Loop() and bed.SharedClocks(); it is
  // therefore also destroyed last.
  engine::testing::TestBed bed;
  engine::scene::GameObject* toggleRoot = nullptr;
  std::shared_ptr<engine::sdk::RecordingLocalNotifications> platform =
      std::make_shared<engine::sdk::RecordingLocalNotifications>(bed.Loop());
  std::shared_ptr<engine::sdk::ApplicationFocusEvents> focus = std::make_shared<engine::sdk::ApplicationFocusEvents>();
  std::shared_ptr<ReplayedLoading> loading = std::make_shared<ReplayedLoading>();
  std::shared_ptr<Startup::testkit::FakeUser> user = std::make_shared<Startup::testkit::FakeUser>();
  std::shared_ptr<StoredCount> count = std::make_shared<StoredCount>();
  std::shared_ptr<DailyReward::DailyRewardValuesStandIn> daily = std::make_shared<DailyReward::DailyRewardValuesStandIn>();
  std::shared_ptr<BuiltInValues> config = std::make_shared<BuiltInValues>();
  std::shared_ptr<::Localization::LocalizationManager> localization = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
      std::make_shared<::Localization::test_kit::GameLanguages>(), bed.SharedClocks());
  std::shared_ptr<Startup::testkit::PopupStates<Popups::PopupType>> popups =
      std::make_shared<Startup::testkit::PopupStates<Popups::PopupType>>();
  std::shared_ptr<ClickableButton> button = std::make_shared<ClickableButton>();
  std::shared_ptr<engine::di::Container> container = engine::di::Container::Create();
};

TEST(ReminderNotifications, LeavingSchedulesTheSevenAtTheirTimesOutOfTheQuietPeriod) {
  NotificationsBed n;
  n.Start(true);
  n.focus->SetFocus(false);
  // Asserted rather than expected: the loop below uses at(), which would throw if an id were
  // absent.
  ASSERT_EQ(n.Scheduled(), (std::set<int>(std::begin(kReminderIds), std::end(kReminderIds))));
  // From 15:00 on day 1, a delay of 1 day gives day 2 at 15:00, 7 days gives day 8 and 14 days
  // gives day 15. Only the 12 hour reminder falls in the quiet period and is moved.
  const std::pair<int, DateTime> expected[] = {
      {1, n.LocalAt(2, 8)},   // 03:00 the next day, moved to 08:00
      {2, n.LocalAt(2, 15)},  {3, n.LocalAt(3, 15)},  {4, n.LocalAt(4, 15)},
      {5, n.LocalAt(8, 15)},  {6, n.LocalAt(11, 15)}, {8, n.LocalAt(15, 15)},
  };
  for (const auto& [id, at] : expected) {
    SCOPED_TRACE(id);
    EXPECT_EQ(n.platform->Scheduled().at(id).fireTime, at);
  }
}

TEST(ReminderNotifications, TextsArePairsOfOneLanguageAndEveryPairIsUsedOnce) {
  struct Case {
    const char* language;
    const char* title1;
    const char* body1;
  };
  const Case cases[] = {
      {"en_US", "Your grid is waiting", "The letters are lined up. Come back and find the words!"},
      {"fr_FR", "Votre grille vous attend", "Les lettres sont alignées. Revenez trouver les mots !"},
      {"de_DE", "Dein Gitter wartet", "Die Buchstaben stehen bereit. Komm zurück und finde die Wörter!"},
      {"it_IT", "La tua griglia ti aspetta", "Le lettere sono in fila. Torna a trovare le parole!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    NotificationsBed n(c.language);
    n.Start(true);
    auto& sender = *n.container->Resolve<ReminderNotificationsToSendController>();
    // Several exits in one bed check that each new order still uses seven different pairs; no
    // particular order is expected, since it is shuffled.
    for (int exit = 0; exit < 3; ++exit) {
      n.focus->SetFocus(false);
      std::set<std::string> titles, bodies;
      const auto& order = sender.TextOrder();
      // Seven distinct entries in the set mean that no text index was repeated.
      EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 7u);
      for (size_t k = 0; k < 7; ++k) {
        const auto& sent = n.platform->Scheduled().at(kReminderIds[k]);
        // The order holds zero-based indexes while the text keys count from 1: an entry of 0
        // selects Notifications_Reminder_Title_1 and Notifications_Reminder_1.
        const std::string pair = std::to_string(order[k] + 1);
        EXPECT_EQ(sent.title, n.localization->Get("Notifications_Reminder_Title_" + pair));
        EXPECT_EQ(sent.text, n.localization->Get("Notifications_Reminder_" + pair));
        EXPECT_FALSE(sent.title.empty());
        titles.insert(sent.title);
        bodies.insert(sent.text);
        // The checks above compare against the same localization the sender uses; this one
        // compares the first pair with literal text, which also proves that the requested language
        // was loaded.
        if (order[k] == 0) {
          EXPECT_EQ((std::pair<std::string, std::string>{sent.title, sent.text}),
                    (std::pair<std::string, std::string>{c.title1, c.body1}));
        }
      }
      EXPECT_EQ(titles.size(), 7u);
      EXPECT_EQ(bodies.size(), 7u);
      // Coming back cancels the seven, so the next exit starts from an empty schedule and counts
      // as a new loss of focus.
      n.focus->SetFocus(true);
    }
  }
}

TEST(ReminderNotifications, ComingBackCancelsTheRemindersOnlyAndLeavesOtherFeaturesIds) {
  NotificationsBed n;
  n.Start(true);
  auto service = n.container->Resolve<ILocalNotificationsService>();
  // Ids 7 and 9 stand for other features' notifications. With the seven reminders they make the 9
  // scheduled below, and they must survive the return.
  service->SendNotification({7, std::chrono::hours(20), "daily", "reward"});
  service->SendNotification({9, std::chrono::hours(30), "board", "start"});
  n.focus->SetFocus(false);
  EXPECT_EQ(n.Scheduled().size(), 9u);
  // Start() has already caused clears and cancels through loading completion, so both counts are
  // taken here and only what the return adds is compared.
  const size_t clearsBefore = n.platform->ClearCalls();
  const size_t cancelsBefore = n.platform->CancelCalls().size();
  n.focus->SetFocus(true);
  EXPECT_EQ(n.Scheduled(), (std::set<int>{7, 9}));
  EXPECT_EQ(n.platform->ClearCalls(), clearsBefore + 1);
  // Compares just the calls added by the return, in order: 1 to 6, then 8. A cancel of 7 or 9
  // would show up here as an extra element.
  EXPECT_EQ(std::vector<int>(n.platform->CancelCalls().begin() + static_cast<long>(cancelsBefore),
                             n.platform->CancelCalls().end()),
            std::vector<int>(std::begin(kReminderIds), std::end(kReminderIds)));
}

TEST(ReminderNotifications, NothingIsScheduledWithoutTheFeatureOrTheSwitchOrBeforeLoading) {
  struct Case {
    const char* name;
    bool switchOn;
    int rewards;
    bool loaded;
  };
  const Case cases[] = {
      {"switch off", false, 1, true},
      {"no daily reward collected", true, 0, true},
      {"loading not completed", true, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NotificationsBed n;
    // Start() is not used because it always completes loading, which the last case must leave
    // undone.
    n.count->count.SetValue(c.rewards);
    n.user->dailyNotifications.SetValue({c.switchOn});
    if (c.loaded) n.loading->Complete();
    n.focus->SetFocus(false);
    n.focus->SetFocus(true);
    EXPECT_TRUE(n.platform->ScheduleCalls().empty());
    EXPECT_TRUE(n.platform->CancelCalls().empty());
    // The clearing controller checks only the status when focus returns, so zero clears in the
    // last case means the status is not yet {true, true} before loading, despite the reward and
    // the switch.
    EXPECT_EQ(n.platform->ClearCalls(), 0u);
  }
}

TEST(ReminderNotifications, TurningTheSwitchOffCancelsAndLaterExitsScheduleNothing) {
  NotificationsBed n;
  n.Start(true);
  n.focus->SetFocus(false);  // a return that never reached the game
  // Focus is still lost here, so the cancellation has to come from the switch change itself and
  // not from a return.
  n.user->dailyNotifications.SetValue({false});
  EXPECT_TRUE(n.Scheduled().empty());
  n.focus->SetFocus(true);
  // Counts the schedule calls instead of the scheduled ids, so that even a reminder scheduled and
  // then cancelled at once would be noticed.
  const size_t calls = n.platform->ScheduleCalls().size();
  n.focus->SetFocus(false);
  EXPECT_EQ(n.platform->ScheduleCalls().size(), calls);
  n.user->dailyNotifications.SetValue({true});
  // The switch came back on while focus was lost, so a return is needed before the next
  // SetFocus(false) is a fresh exit that schedules all seven.
  n.focus->SetFocus(true);
  n.focus->SetFocus(false);
  EXPECT_EQ(n.Scheduled().size(), 7u);
}

TEST(ReminderNotifications, AStartWithTheFeatureOnCancelsWhatTheLastExitScheduled) {
  NotificationsBed n;
  // Put straight into the platform before loading completes, as a reminder left over from an
  // earlier run; no exit happens in this bed.
  n.platform->Schedule({1, "channel_id", "t", "m", "i", n.LocalAt(2, 8)});
  n.Start(true);
  EXPECT_TRUE(n.Scheduled().empty());
}

TEST(NotificationsStatus, TheSwitchRowShowsOnlyOnceADailyRewardWasCollected) {
  NotificationsBed n;
  // The switch is on but the count is 0, so the hidden row depends on the feature alone. Raising
  // the count to 1 must show it at once, without another loading completion.
  n.Start(true, 0);
  EXPECT_FALSE(n.toggleRoot->ActiveSelf());
  n.count->count.SetValue(1);
  EXPECT_TRUE(n.toggleRoot->ActiveSelf());
  EXPECT_EQ(n.container->Resolve<INotificationsController>()->NotificationsStatus().Value(),
            (NotificationsStatus{true, true}));
}

TEST(PermissionReasons, AskOnceAfterTheFirstDailyRewardOrASwitchClickWhileNeverAsked) {
  struct Case {
    const char* name;
    // An empty value leaves the preference key unset, which differs from storing 0 yet must also
    // count as the first reward.
    std::optional<int> storedCount;
    ::Popups::PopupClosingReason reason;
    bool asks;
  };
  const Case cases[] = {
      {"accepted, no count stored", std::nullopt, ::Popups::PopupClosingReason::Accept, true},
      {"accepted after the first reward", 1, ::Popups::PopupClosingReason::Accept, true},
      {"accepted after the second reward", 2, ::Popups::PopupClosingReason::Accept, false},
      {"declined", 1, ::Popups::PopupClosingReason::Decline, false},
      {"closed", 1, ::Popups::PopupClosingReason::Close, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NotificationsBed n;
    n.platform->SetPermission(NotificationPermission::NotRequested);
    if (c.storedCount) n.bed.Preferences()->SetInt("DailyReward_ConsumedCount", *c.storedCount);
    // The switch stays off in every case, so the request depends on the popup's answer and the
    // stored count, not on the switch.
    n.Start(false);
    // Reason, closed state and popup type arrive as one value, so a subscriber never sees the
    // popup closed with a stale reason.
    n.popups->state.SetValue({c.reason, ::Popups::PopupTransitionState::Closed, Transitions::MenuType::SplashMenu,
                              Popups::PopupType::DailyRewardAskNotifications});
    EXPECT_EQ(n.platform->PermissionRequests(), c.asks ? 1u : 0u);
  }

  // A fresh bed, so the request count starts at zero and the button is the only reason to ask.
  NotificationsBed n;
  n.platform->SetPermission(NotificationPermission::NotRequested);
  n.Start(false);
  n.button->Click();
  EXPECT_EQ(n.platform->PermissionRequests(), 1u);
  // The request is counted at once, but its answer needs frames of the loop; clicking again before
  // then would not test the answered state.
  n.bed.RunFrames(2);  // answered: later clicks only flip the switch
  ASSERT_EQ(n.platform->Permission(), NotificationPermission::Allowed);
  n.button->Click();
  EXPECT_EQ(n.platform->PermissionRequests(), 1u);
}

}  // namespace game_notifications_test
}  // namespace Lettora::Scripts::Runtime::Notifications
