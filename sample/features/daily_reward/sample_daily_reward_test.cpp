// The sample's daily reward without a scene: the order of a day's rewards by
// weight, the stored date's text, and the availability over a day with the
// count of visits.

#include "sample/features/daily_reward/sample_daily_reward.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/test_bed.h"
#include "foundations/streams/subject_stream.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/localisation/localization_manager.h"

namespace SampleGame::Scripts::DailyReward {
namespace {

using engine::core::DateTime;

/// Draws the numbers it is given, in turn.
class ScriptedRandom final : public engine::core::IRandom {
 public:
  // Each call takes the next number whatever range is asked for, so a script has to hold numbers
  // that fit the caller's range itself.
  explicit ScriptedRandom(std::vector<int32_t> draws) : draws(std::move(draws)) {}
  int32_t Next() override { return Take(); }
  int32_t Next(int32_t) override { return Take(); }
  int32_t Next(int32_t, int32_t) override { return Take(); }
  double NextDouble() override { return 0; }
  void NextBytes(std::span<uint8_t>) override {}

 private:
  // Past the end of the script the answer is 0 rather than an error. A script of one number
  // therefore fixes the first draw alone, and an empty one makes each draw 0.
  int32_t Take() { return at < draws.size() ? draws[at++] : 0; }
  std::vector<int32_t> draws;
  size_t at = 0;
};

/// The default table's seven weights, each reward an amount of Diamonds naming its row.
std::vector<RewardAndWeight> DefaultWeights() {
  std::vector<RewardAndWeight> table;
  int32_t row = 1;
  // The weights add up to 100, with running sums 30, 40, 45, 60, 70, 85 and 100. The amount is the
  // row's number counted from 1, so a reward still tells its row after the draw has reordered the
  // table.
  for (const int32_t weight : {30, 10, 5, 15, 10, 15, 15})
    table.push_back({weight, std::make_shared<Currencies::Currency>(Currencies::CurrencyType::Diamonds, row++)});
  return table;
}
// The cast is to a reference, so a reward that is not a Currency throws std::bad_cast instead of
// giving a wrong row.
int32_t Row(const Reward& reward) { return dynamic_cast<const Currencies::Currency&>(*reward).Amount(); }

TEST(SampleDailyRewardDraw, TheFirstDrawPicksTheRowWhoseRunningSumFirstReachesIt) {
  struct Case {
    int32_t r;
    int32_t first;
  };
  // Most draws sit on the two sides of a running sum: 30 still belongs to row 1 and 31 starts row
  // 2, 85 ends row 6 and 86 starts row 7. A comparison that is off by one in DrawOrder fails at
  // these pairs.
  for (const Case& c : {Case{0, 1}, Case{30, 1}, Case{31, 2}, Case{40, 2}, Case{41, 3}, Case{46, 4}, Case{61, 5}, Case{71, 6},
                        Case{85, 6}, Case{86, 7}, Case{99, 7}}) {
    SCOPED_TRACE(c.r);
    ScriptedRandom random({c.r});
    const auto order = DrawOrder(DefaultWeights(), random);
    // An assertion that stops the test, because front() on an empty order would be undefined.
    ASSERT_EQ(order.size(), 7u) << "every reward once";
    EXPECT_EQ(Row(order.front()), c.first);
    std::vector<int32_t> rows;
    for (const auto& reward : order) rows.push_back(Row(reward));
    // Sorting drops the drawn order, so the comparison checks only that no row is lost or repeated
    // once it has been taken.
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
  }
}

TEST(SampleDailyRewardDate, IsWrittenMonthFirstAndAnUnreadableTextIsTheFirstDay) {
  // Day 31 cannot pass for a month and hour 23 needs the 24-hour clock, so swapped fields or a
  // 12-hour text would show.
  const DateTime date(2026, 12, 31, 23, 59, 58);
  EXPECT_EQ(FormatInvariant(date), "12/31/2026 23:59:58");
  EXPECT_EQ(ParseInvariant(FormatInvariant(date)), date);
  EXPECT_EQ(FormatInvariant(DateTime::MinValue()), "01/01/0001 00:00:00");
  EXPECT_EQ(ParseInvariant("01/01/0001 00:00:00"), DateTime::MinValue());
  const DateTime last(9999, 12, 31, 23, 59, 59);
  EXPECT_EQ(ParseInvariant(FormatInvariant(last)), last);
  // The third text has the right shape but month 13 and day 40, and the last is a good date with
  // words after it: the parser has to check ranges and use up the whole text, not just a valid
  // beginning.
  for (const char* damaged : {"", "yesterday", "13/40/2026 10:00:00", "12/31/2026 23:59:58 and more"}) {
    SCOPED_TRACE(damaged);
    EXPECT_EQ(ParseInvariant(damaged), DateTime::MinValue());
  }
}

class Values final : public ::DefaultConfig::Runtime::IConfigValuesService {
 public:
  // at() throws std::out_of_range for a key that is not in the map, so a newly read whole number
  // needs an entry in ints or a check through HasIntValue first.
  int32_t GetIntValue(std::string_view key) const override { return ints.at(std::string(key)); }
  // The key is ignored, so every string value asked for is this table. It has three entries, of
  // which the availability test expects two to be built; adding an entry changes the sizes checked
  // there.
  std::string GetStringValue(std::string_view) const override {
    return R"({"rws":[{"rw":{"rt":1,"rc":{"ct":1,"ca":250}},"pc":30},{"rw":{"rt":2,"rc":{"bdd":1,"bda":50}},"pc":15},)"
           R"({"rw":{"rt":1,"rc":{"ct":2,"ca":3}},"pc":10}]})";
  }
  int64_t GetLongValue(std::string_view) const override { return 0; }
  bool HasStringValue(std::string_view) const override { return true; }
  bool HasIntValue(std::string_view key) const override { return ints.contains(std::string(key)); }
  double GetDoubleValue(std::string_view) const override { return 0; }
  double GetFloatValue(std::string_view) const override { return 0; }
  // True for every key, which also turns on any switch the configuration reads as a bool.
  bool GetBoolValue(std::string_view) const override { return true; }
  std::map<std::string, int32_t> ints{{"daily_bonus_display_interval_hours", 24}, {"daily_bonus_min_level_to_show", -1}};  // the bed has no save: no level reached is enough
};

class Requests final : public Common::SubjectStream<::Startup::WantToInitializeDailyRewardInfo> {};

// The controllers wired together over one set of preferences and clocks. Members are built in the
// order of declaration, so requests must stay above configuration, and configuration above status,
// as each is handed to the next.
struct Bed {
  engine::testing::TestBed bed;
  std::shared_ptr<Requests> requests = std::make_shared<Requests>();
  std::shared_ptr<DailyRewardConsumption> consumption = std::make_shared<DailyRewardConsumption>();
  std::shared_ptr<DailyRewardConfigurationController> configuration = std::make_shared<DailyRewardConfigurationController>(
      DailyRewardConfigurationController::Dependencies{std::make_shared<Values>(), requests, nullptr, nullptr});
  std::shared_ptr<DailyRewardStatusController> status = std::make_shared<DailyRewardStatusController>(configuration, nullptr, nullptr);
  std::shared_ptr<DailyRewardAvailableController> available;
  std::shared_ptr<SaveDailyRewardCountController> count;
  Bed() {
    // The empty script answers 0 to each draw, which keeps the day's order the same from run to
    // run.
    available = std::make_shared<DailyRewardAvailableController>(DailyRewardAvailableController::Dependencies{
        bed.Preferences(), bed.SharedClocks(), bed.SharedRx(), configuration, status, consumption, std::make_shared<ScriptedRandom>(std::vector<int32_t>{})});
    count = std::make_shared<SaveDailyRewardCountController>(bed.Preferences(), consumption);
    // Each controller is initialised after the ones it reads: status needs the configuration, and
    // availability needs both. The raw pointers only serve the loop; the members keep ownership.
    for (Common::AbstractController* controller : std::initializer_list<Common::AbstractController*>{
             configuration.get(), status.get(), available.get(), count.get()})
      controller->Initialize();
  }
  // Disposal goes in the reverse order, and it happens in the destructor's body, while the test
  // bed and the shared streams are still alive.
  ~Bed() {
    for (Common::AbstractController* controller : std::initializer_list<Common::AbstractController*>{
             count.get(), available.get(), status.get(), configuration.get()})
      controller->Dispose();
  }
  const RewardAvailabilityUpdate& Update() { return available->AvailabilityUpdate().Value(); }
};

TEST(SampleDailyRewardAvailability, AFirstLaunchHasItAtOnceAndACollectionWaitsTheDayWithTheCount) {
  Bed b;
  // The configuration is null until this request is answered, so it has to come before the table
  // is read below.
  b.requests->OnNext({});
  const auto& table = b.configuration->Configuration().Value()->RewardsAndWeights;
  EXPECT_EQ(table.size(), 2u) << "the bonus discount cannot be built here and is left out";
  ASSERT_TRUE(b.status->Available().Value());
  EXPECT_TRUE(b.Update().Available);
  ASSERT_TRUE(b.Update().Rewards.has_value());
  EXPECT_EQ(b.Update().Rewards->size(), 2u);
  // The first check also writes the date: a missing entry becomes the earliest date's text.
  EXPECT_EQ(b.bed.Preferences()->GetString("DailyReward_LastConsumedDateTime"), "01/01/0001 00:00:00");

  // Taken before the grant, so the time measured at the end starts no later than the stored
  // collection.
  const int64_t collected = b.bed.SystemClock().UtcNowMs();
  // The grant alone makes the box unavailable and stores the date; the visit has not ended yet.
  b.consumption->Granted(b.Update().Rewards->front());
  EXPECT_FALSE(b.Update().Available);
  // The stored text holds whole seconds, and the next date has to equal that text read back plus
  // 24 hours, so the same moment results after a restart.
  EXPECT_EQ(ParseInvariant(b.bed.Preferences()->GetString("DailyReward_LastConsumedDateTime")).AddHours(24),
            b.Update().NextDateRewardAvailable);
  // The count follows the visit's end, not the grant, in memory and in the preferences alike.
  b.consumption->Ended();
  EXPECT_EQ(b.count->Count().Value(), 1);
  EXPECT_EQ(b.bed.Preferences()->GetInt("DailyReward_ConsumedCount"), 1);

  // 86400 - 5 = 86395 seconds after the collection. The next tick of 7 brings it to 86402, one
  // second beyond the timer's moment at 86401.
  b.bed.Tick(24 * 3600 - 5);
  EXPECT_FALSE(b.Update().Available) << "not a day yet";
  b.bed.Tick(7);
  b.bed.RunFrames(2);
  // Checks the test's own arithmetic: at least 86,401,000 ms must have passed, or the expectation
  // after it would prove nothing about the timer.
  EXPECT_GE(b.bed.SystemClock().UtcNowMs() - collected, 24 * 3600 * 1000LL + 1000);
  EXPECT_TRUE(b.Update().Available) << "the timer checks again a second after the day";
}

TEST(SampleDailyRewardButton, TheCountdownNamesHoursAndMinutesThenMinutesAndSecondsThenSeconds) {
  engine::testing::TestBed bed;
  auto texts = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(), std::make_shared<::Localization::test_kit::GameLanguages>(),
      std::make_shared<engine::core::Clocks>(std::make_shared<engine::core::FakeSystemClock>()));
  // 3900 is 3600 + 300 seconds, and 125 is 2 * 60 + 5. A negative rest, as when the countdown
  // overruns its date, is held at 0 seconds.
  EXPECT_EQ(DailyRewardSplashButtonController::RemainingText(*texts, 3900), "1h 5m");
  EXPECT_EQ(DailyRewardSplashButtonController::RemainingText(*texts, 125), "2m 5s");
  EXPECT_EQ(DailyRewardSplashButtonController::RemainingText(*texts, 30), "30s");
  EXPECT_EQ(DailyRewardSplashButtonController::RemainingText(*texts, -4), "0s");
}

/// Records what the reminder asks of the notifications.
class RecordingNotifications final : public ::Common::Notifications::ILocalNotificationsService {
 public:
  void SetNotificationsOffTimeSlot(int, int) override {}
  int SendNotification(const ::Common::Notifications::LocalNotification& notification) override {
    sent.push_back(notification);
    return notification.Id;
  }
  // Not recorded: a reminder sent through this call would look to the test as if nothing had been
  // sent.
  int SendNotification2(int id, int64_t, const std::string&, const std::string&) override { return id; }
  void AskForNotification(engine::tasks::CancellationToken) override {}
  void CancelNotification(int id) override { cancelled.push_back(id); }
  void ClearNotifications() override {}
  void CleariOSBadge() override {}
  bool MustAskNotification() override { return false; }
  std::vector<::Common::Notifications::LocalNotification> sent;
  std::vector<int> cancelled;
};

class FixedStatus final : public ::Common::Notifications::INotificationsController {
 public:
  explicit FixedStatus(::Common::Notifications::NotificationsStatus value) : status(value) {}
  const engine::rx::IReadOnlyReactiveProperty<::Common::Notifications::NotificationsStatus>& NotificationsStatus() const override { return status; }
  engine::rx::ReactiveProperty<::Common::Notifications::NotificationsStatus> status;
};

class Loaded final : public ::Loading::ILoadingCompletedStream {
 public:
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<engine::rx::Unit> observer) override {
    return subject.SubscribeObserver(std::move(observer));
  }
  // A plain subject keeps nothing for late subscribers, so the reminder must be initialised before
  // loading is reported as ended.
  engine::rx::Subject<engine::rx::Unit> subject;
};

TEST(SampleDailyRewardReminder, IsSetAtEachLossOfFocusAfterLoadingWhileNotificationsAreOnAndWithdrawnAtEachReturn) {
  struct Case {
    const char* name;
    bool featureAvailable, enabled;
    size_t sent;
  };
  // Both flags must be true for a reminder to be sent; each of the other two cases turns off just
  // one of them.
  const Case cases[] = {{"notifications on", true, true, 1}, {"not enabled", true, false, 0}, {"feature off", false, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::TestBed bed;
    auto notifications = std::make_shared<RecordingNotifications>();
    auto loaded = std::make_shared<Loaded>();
    auto focus = std::make_shared<engine::sdk::ApplicationFocusEvents>();
    DailyRewardNotificationController::Dependencies deps;
    deps.loadingCompleted = loaded;
    deps.focus = focus;
    // Never initialised, so its configuration stays null. The 24 hours expected below therefore
    // come from a fallback, the same number as TimeInterval's default, and not from a table that
    // was read.
    deps.configuration = std::make_shared<DailyRewardConfigurationController>(DailyRewardConfigurationController::Dependencies{});
    deps.texts = std::make_shared<::Localization::LocalizationManager>(
        std::make_shared<::Localization::test_kit::RecordingLanguageService>(), std::make_shared<::Localization::test_kit::GameLanguages>(),
        std::make_shared<engine::core::Clocks>(std::make_shared<engine::core::FakeSystemClock>()));
    deps.notifications = notifications;
    deps.status = std::make_shared<FixedStatus>(::Common::Notifications::NotificationsStatus{c.featureAvailable, c.enabled});
    DailyRewardNotificationController reminder(deps);
    reminder.Initialize();

    focus->SetFocus(false);
    EXPECT_TRUE(notifications->sent.empty()) << "nothing before the end of loading";
    loaded->subject.OnNext({});
    EXPECT_EQ(notifications->cancelled, std::vector<int>{7}) << "withdrawn when loading ends";
    // The focus was already false, so this works only because a repeated loss is passed on as an
    // event of its own.
    focus->SetFocus(false);
    ASSERT_EQ(notifications->sent.size(), c.sent);
    if (c.sent) {
      EXPECT_EQ(notifications->sent[0].Id, 7);
      EXPECT_EQ(notifications->sent[0].Delay, std::chrono::hours(24)) << "the configured interval from the moment of leaving";
    }
    // The return withdraws id 7 even in the cases where nothing was sent, so cancelling does not
    // depend on the status or on a pending reminder.
    focus->SetFocus(true);
    EXPECT_EQ(notifications->cancelled, (std::vector<int>{7, 7}));
    reminder.Dispose();
  }
}

}  // namespace
}  // namespace SampleGame::Scripts::DailyReward
