/*
 * Runs the account controller and the three smaller controllers around it through starts, clock
 * changes and signals, and compares the values they expose with the keys that reach the
 * preferences. In the fixture the signal sources, the clock and the preference store last for a
 * whole test, while the controllers are rebuilt at each start, so a value found after a restart
 * has come from the store. The last test repeats the restart through the container and an SQLite
 * file.
 */
#include "shared/account/user_account_and_preferences.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shared/account/rating_answers_test_kit.h"
#include "shared/account/toggle_intents_stand_in.h"
#include "engine/core/date_time.h"
#include "engine/core/time_zone.h"
#include "engine/di/container.h"
#include "engine/io/sqlite_preferences.h"
#include "engine/testing/test_bed.h"
#include "foundations/controllers/binding_extensions.h"
#include "platform/testing/platform_test_kit.h"

namespace {

using namespace User;
using engine::io::PreferenceValue;
using PlatformTestKit::SignalSource;
using Level = Transitions::LevelConfigurationPtr<int>;

class LoadingCompleted final : public SignalSource<engine::rx::Unit>, public Loading::ILoadingCompletedStream {
 public:
  LoadingCompleted() : SignalSource<engine::rx::Unit>(false) {}
};
class EndGameTrigger final : public SignalSource<Level>, public Transitions::IEndGameTriggerStream<int> {
 public:
  EndGameTrigger() : SignalSource<Level>(false) {}
};

// One hour ahead of UTC in winter (POSIX writes that as -1), two from the last Sunday of March to
// the last Sunday of October. In 2026 these are 29 March and 25 October, the dates of the
// clock-change cases below.
std::shared_ptr<engine::core::ITimeZone> CentralEurope() {
  return std::make_shared<engine::core::PosixTimeZone>(
      *engine::core::PosixTimeZone::Parse("CET-1CEST,M3.5.0,M10.5.0/3", "Europe/Paris"));
}

engine::testing::TestBedOptions InCentralEurope() {
  engine::testing::TestBedOptions options;
  options.timeZone = CentralEurope();
  return options;
}

int64_t LocalTicks(int y, int mo, int d, int h, int mi) { return engine::core::DateTime(y, mo, d, h, mi).Ticks(); }

/// The account controller and the three small ones on in-memory preferences;
/// Start() is one start of the main scene, Stop() its end.
class UserAccountTest : public ::testing::Test {
 protected:
  // The controllers are disposed here, before the members they were built on are destroyed.
  ~UserAccountTest() override { Stop(); }

  // The account comes first, in construction and in Initialize(), because the other three are
  // given it. Calling this while controllers are running would replace them without Dispose(), so
  // Stop() goes before it.
  void Start() {
    account = std::make_shared<UserAccountAndPreferencesController>(music, sfx, vibrations, reminders, loading,
                                                                    bed.Preferences(), clocks);
    games = std::make_shared<TotalGamesCompletedController<int>>(account, endGame);
    streak = std::make_shared<ConsecutiveEndGameDaysController<int>>(endGame, account, bed.Preferences(), clocks);
    rating = std::make_shared<RateApplicationSavedInfoController>(account, accepted, refused);
    account->Initialize();
    games->Initialize();
    streak->Initialize();
    rating->Initialize();
  }
  // Disposes in the reverse of the start order. Null pointers are skipped and the pointers are
  // cleared afterwards, so it can run before the first Start() and twice in a row.
  void Stop() {
    for (Common::AbstractController* controller : std::vector<Common::AbstractController*>{
             rating.get(), streak.get(), games.get(), account.get()}) {
      if (controller) controller->Dispose();
    }
    rating.reset();
    streak.reset();
    games.reset();
    account.reset();
  }
  /// A start of the game at that local time, up to the end of its loading.
  void StartAt(int64_t localTicks) {
    SetLocalNow(localTicks);
    Stop();
    // Only what was saved survives a restart.
    bed.Preferences()->SimulateRestart();
    Start();
    // The day is counted on this signal and not by Start(): a new store still holds 0 for both
    // counts until it is pushed.
    loading->Push();
  }
  // Goes from local ticks to local milliseconds and then takes off the zone's offset for that
  // moment: 23:59 on 10 February becomes 22:59 UTC, while 00:01 on 30 March becomes 22:01 UTC on
  // 29 March.
  void SetLocalNow(int64_t localTicks) {
    const int64_t localMs = engine::core::UnixMsFromTicks(localTicks);
    bed.SystemClock().SetUtcNowMs(engine::core::UtcMsFromLocalMs(bed.Clocks().TimeZone(), localMs));
  }
  PreferenceValue Saved(const std::string& key) { return bed.Preferences()->SavedValues().at(key); }
  std::pair<int, int> Days() const {
    return {account->ConsecutiveDaysConnected().Value().Days, account->TotalDaysConnected().Value().Days};
  }

  engine::testing::TestBed bed{InCentralEurope()};
  // An aliasing pointer with an empty owner: it refers to the bed's clocks without owning them.
  // The bed is declared before it and so outlives it.
  std::shared_ptr<engine::core::Clocks> clocks{std::shared_ptr<void>(), &bed.Clocks()};
  std::shared_ptr<SignalSource<WantToToggleMusic>> music = std::make_shared<SignalSource<WantToToggleMusic>>(false);
  std::shared_ptr<SignalSource<WantToToggleSoundEffects>> sfx =
      std::make_shared<SignalSource<WantToToggleSoundEffects>>(false);
  std::shared_ptr<SignalSource<WantToToggleVibrations>> vibrations =
      std::make_shared<SignalSource<WantToToggleVibrations>>(false);
  std::shared_ptr<SignalSource<WantToToggleDailyRewardNotifications>> reminders =
      std::make_shared<SignalSource<WantToToggleDailyRewardNotifications>>(false);
  std::shared_ptr<SignalSource<RateApplicationAccepted>> accepted =
      std::make_shared<SignalSource<RateApplicationAccepted>>(false);
  std::shared_ptr<SignalSource<RateApplicationRefused>> refused =
      std::make_shared<SignalSource<RateApplicationRefused>>(false);
  std::shared_ptr<LoadingCompleted> loading = std::make_shared<LoadingCompleted>();
  std::shared_ptr<EndGameTrigger> endGame = std::make_shared<EndGameTrigger>();
  std::shared_ptr<UserAccountAndPreferencesController> account;
  std::shared_ptr<TotalGamesCompletedController<int>> games;
  std::shared_ptr<ConsecutiveEndGameDaysController<int>> streak;
  std::shared_ptr<RateApplicationSavedInfoController> rating;
};

TEST_F(UserAccountTest, FirstStartSavesEveryKeyWithItsDefault) {
  SetLocalNow(LocalTicks(2026, 5, 4, 15, 30));
  Start();
  const auto saved = bed.Preferences()->SavedValues();
  const std::vector<std::pair<std::string, int>> ints = {
      {"daily_reward_notifications_enabled", 0}, {"music_enabled", 1},
      {"sfx_enabled", 1},                        {"vibrations_enabled", 1},
      {"retention_consecutive_endgame_days", 0}, {"gdpr_consent_type", 0},
      {"total_sessions_completed", 0},           {"rate_application_clicked", 0},
      {"rate_application_last_submitted_session", 0}, {"total_loading_completed", 0},
      {"consecutive_days_connected", 0},         {"total_days_connected", 0},
  };
  for (const auto& [key, value] : ints) EXPECT_EQ(saved.at(key), PreferenceValue(value)) << key;
  const std::string uid = std::get<std::string>(saved.at("uid"));
  ASSERT_EQ(uid.size(), 36u);
  for (size_t i = 0; i < uid.size(); ++i) {
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      EXPECT_EQ(uid[i], '-');
    } else {
      EXPECT_NE(std::string("0123456789abcdef").find(uid[i]), std::string::npos) << uid;
    }
  }
  EXPECT_EQ(account->UserAccount().Value().UserId, uid);
  EXPECT_EQ(account->GdprConsentType().Value().ConsentType, ConsentType::None);

  // The start-up chain's count, then the end of the loading: the first day.
  auto& loadings = account->TotalLoadingCompleted();
  loadings.SetValue({loadings.Value().Count + 1});
  loading->Push();
  EXPECT_EQ(Saved("total_loading_completed"), PreferenceValue(1));
  EXPECT_EQ(Days(), std::make_pair(1, 1));
  EXPECT_EQ(Saved("consecutive_days_connected"), PreferenceValue(1));
  // The day is stored as the decimal ticks of its local midnight, so the 15:30 is gone.
  EXPECT_EQ(Saved("last_connected_day"), PreferenceValue(std::to_string(LocalTicks(2026, 5, 4, 0, 0))));

  // Left open over midnight: only the next start counts the new day.
  SetLocalNow(LocalTicks(2026, 5, 5, 0, 1));
  loading->Push();
  EXPECT_EQ(Days(), std::make_pair(1, 1));

  // The next start finds the same account.
  StartAt(LocalTicks(2026, 5, 5, 0, 2));
  EXPECT_EQ(account->UserAccount().Value().UserId, uid);
  // Also shows that the push after midnight did not store the new day: with 5 May already saved,
  // this start would be a second one on the same day and leave 1 and 1.
  EXPECT_EQ(Days(), std::make_pair(2, 2));
}

// The same date as the stored one changes nothing, the next one adds 1 to both counts, and a later
// one sets the streak to 1 and adds 1 to the total. An earlier date changes nothing and is not
// stored: had 8 February replaced the 10th, coming back to the 10th would look like a gap and give
// 1 and 2.
TEST_F(UserAccountTest, DaysConnectedCountLocalCalendarDays) {
  struct Start {
    int64_t local;
    std::pair<int, int> days;  // consecutive, total after this start
  };
  struct Case {
    const char* what;
    std::vector<Start> starts;
  };
  // In real time the March starts are 14 hours and 1 minute apart (08:00 to 22:01 UTC) and count
  // as two days; the October ones are 24 hours apart (22:30 to 22:30 UTC) and count as one.
  const std::vector<Case> cases = {
      {"23:59 then 00:01", {{LocalTicks(2026, 2, 10, 23, 59), {1, 1}}, {LocalTicks(2026, 2, 11, 0, 1), {2, 2}}}},
      {"twice the same day", {{LocalTicks(2026, 2, 10, 0, 5), {1, 1}}, {LocalTicks(2026, 2, 10, 23, 55), {1, 1}}}},
      {"a day skipped",
       {{LocalTicks(2026, 2, 10, 9, 0), {1, 1}}, {LocalTicks(2026, 2, 11, 9, 0), {2, 2}},
        {LocalTicks(2026, 2, 13, 9, 0), {1, 3}}}},
      {"clock set back",
       {{LocalTicks(2026, 2, 10, 9, 0), {1, 1}}, {LocalTicks(2026, 2, 8, 9, 0), {1, 1}},
        {LocalTicks(2026, 2, 10, 23, 0), {1, 1}}, {LocalTicks(2026, 2, 11, 0, 1), {2, 2}}}},
      // A 23-hour day: less than a day of real time separates the two starts.
      {"clocks go forward", {{LocalTicks(2026, 3, 29, 10, 0), {1, 1}}, {LocalTicks(2026, 3, 30, 0, 1), {2, 2}}}},
      // A 25-hour day: more than a day of real time, the same calendar day.
      {"clocks go back", {{LocalTicks(2026, 10, 25, 0, 30), {1, 1}}, {LocalTicks(2026, 10, 25, 23, 30), {1, 1}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stop();
    bed.Preferences()->DeleteAll();
    // StartAt() simulates a restart that keeps only saved values, so the deletion has to be saved
    // as well.
    bed.Preferences()->Save();
    for (const Start& start : c.starts) {
      StartAt(start.local);
      EXPECT_EQ(Days(), start.days);
      EXPECT_EQ(Saved("consecutive_days_connected"), PreferenceValue(start.days.first));
      EXPECT_EQ(Saved("total_days_connected"), PreferenceValue(start.days.second));
    }
  }
}

// The twenty nines do not fit 64 bits; the last entry does and is still refused, so being a
// readable number is not enough for a stored day.
TEST_F(UserAccountTest, AStoredDayThatIsNotADecimalCountIsMissing) {
  for (const std::string stored : {"yesterday", "12ab", "", "-5", " 638000000000000000", "99999999999999999999",
                                   "3155378976000000000"}) {
    SCOPED_TRACE(stored);
    Stop();
    bed.Preferences()->DeleteAll();
    // Counts of 4 and 9 tell the outcomes apart: a day read as yesterday would give 5 and 10, one
    // read as today 4 and 9, and a missing one gives 1 and 10.
    bed.Preferences()->SetInt("consecutive_days_connected", 4);
    bed.Preferences()->SetInt("total_days_connected", 9);
    bed.Preferences()->SetString("last_connected_day", stored);
    bed.Preferences()->Save();
    ASSERT_NO_THROW(StartAt(LocalTicks(2026, 2, 10, 12, 0)));
    // As far back as a date goes: the streak starts again, the total goes on.
    EXPECT_EQ(Days(), std::make_pair(1, 10));
    EXPECT_EQ(Saved("last_connected_day"), PreferenceValue(std::to_string(LocalTicks(2026, 2, 10, 0, 0))));
  }
}

TEST_F(UserAccountTest, TogglesAndChangedValuesAreWrittenAtOnce) {
  Start();
  const int saves = bed.Preferences()->SaveCount();
  music->Push();
  EXPECT_EQ(Saved("music_enabled"), PreferenceValue(0));
  music->Push();
  EXPECT_EQ(Saved("music_enabled"), PreferenceValue(1));
  sfx->Push();
  vibrations->Push();
  reminders->Push();
  EXPECT_EQ(Saved("sfx_enabled"), PreferenceValue(0));
  EXPECT_EQ(Saved("vibrations_enabled"), PreferenceValue(0));
  EXPECT_EQ(Saved("daily_reward_notifications_enabled"), PreferenceValue(1));
  EXPECT_EQ(bed.Preferences()->SaveCount(), saves + 5);

  // An equal value writes nothing.
  account->GdprConsentType().SetValue({ConsentType::None});
  EXPECT_EQ(bed.Preferences()->SaveCount(), saves + 5);
  account->GdprConsentType().SetValue({ConsentType::Yes});
  // The consent is stored as the enum's number, so renumbering ConsentType would change what saved
  // answers mean.
  EXPECT_EQ(Saved("gdpr_consent_type"), PreferenceValue(2));

  // Observing the controller is observing the property.
  std::vector<bool> heard;
  // The cast picks the account's observable for this value type. Two earlier pushes have brought
  // music back to on, so subscribing delivers true and the push below adds false.
  auto subscription = static_cast<Common::IObservable<MusicToggled>&>(*account).Subscribe(
      [&](const MusicToggled& value) { heard.push_back(value.Toggled); });
  music->Push();
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

// This streak counts steps from one day to the next, so a first finish gives 0 where a first
// connected day gives 1. The second finish of 11 February leaves it at 1; the 12th is missing, so
// the 13th gives 0 and the 14th 1.
TEST_F(UserAccountTest, EndOfLevelStreakAndGamesCount) {
  struct Finish {
    int64_t local;
    int streak;
    int games;
  };
  const std::vector<Finish> finishes = {
      {LocalTicks(2026, 2, 10, 23, 59), 0, 1},  // the first one ever
      {LocalTicks(2026, 2, 11, 0, 1), 1, 2},    // the next calendar day
      {LocalTicks(2026, 2, 11, 18, 0), 1, 3},   // the same day
      {LocalTicks(2026, 2, 13, 8, 0), 0, 4},    // after a day without one
      {LocalTicks(2026, 2, 14, 8, 0), 1, 5},
  };
  // One start serves for every finish, so the streak has to follow the clock while the controllers
  // run; connected days move only with a new start.
  Start();
  for (const Finish& finish : finishes) {
    SetLocalNow(finish.local);
    endGame->Push(nullptr);
    EXPECT_EQ(account->ConsecutiveEndGameDays().Value().Days, finish.streak);
    EXPECT_EQ(Saved("retention_consecutive_endgame_days"), PreferenceValue(finish.streak));
    EXPECT_EQ(Saved("total_sessions_completed"), PreferenceValue(finish.games));
  }
  EXPECT_EQ(Saved("consecutive_end_game_last_end_game_key"),
            PreferenceValue(std::to_string(LocalTicks(2026, 2, 14, 0, 0))));
}

// The answer copies the games count into its own key: 12 finishes, then 12 for the acceptance. No
// game ends before the refusal, so the number stays 12 and only the clicked flag goes back to 0.
TEST_F(UserAccountTest, RatingAnswerKeepsTheGamesCountOfItsMoment) {
  Start();
  for (int i = 0; i < 12; ++i) endGame->Push(nullptr);
  accepted->Push();
  EXPECT_EQ(Saved("rate_application_clicked"), PreferenceValue(1));
  EXPECT_EQ(Saved("rate_application_last_submitted_session"), PreferenceValue(12));
  refused->Push();
  EXPECT_EQ(Saved("rate_application_clicked"), PreferenceValue(0));
  EXPECT_EQ(Saved("rate_application_last_submitted_session"), PreferenceValue(12));
}

// The file stays in the bed's data folder, while the store, the container and the controllers are
// made anew on each pass. The first pass writes, and the second has to find those values in the
// file.
TEST(UserAccountOnSqlite, TheValuesOutliveTheStore) {
  engine::testing::TestBed bed;
  const auto file = bed.DataFolder() / std::string(engine::io::SqlitePreferences::kFileName);
  std::string uid;
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    auto preferences = engine::io::SqlitePreferences::Open(file).Value();
    auto loading = std::make_shared<LoadingCompleted>();
    auto container = engine::di::Container::Create();
    container->Bind<engine::io::IPreferences>().FromInstance(preferences);
    container->Bind<engine::core::Clocks>().FromInstance(
        bed.SharedClocks());
    container->Bind<Loading::ILoadingCompletedStream>().FromInstance(loading);
    container->Bind<Transitions::IEndGameTriggerStream<int>>().FromInstance(std::make_shared<EndGameTrigger>());
    container->BindInterfacesTo<NoToggleIntents>().AsSingle();
    container->BindInterfacesTo<test_kit::RatingAnswers>().AsSingle();
    Common::BindingExtensions::BindController<UserAccountAndPreferencesController>(*container);
    Common::BindingExtensions::BindController<TotalGamesCompletedController<int>>(*container);
    Common::BindingExtensions::BindController<ConsecutiveEndGameDaysController<int>>(*container);
    Common::BindingExtensions::BindController<RateApplicationSavedInfoController>(*container);
    container->Start();
    auto account = container->Resolve<IUserAccountAndPreferencesController>();
    EXPECT_EQ(account->TotalLoadingCompleted().Value().Count, start - 1);
    if (start == 1) uid = account->UserAccount().Value().UserId;
    EXPECT_EQ(account->UserAccount().Value().UserId, uid);
    EXPECT_EQ(account->MusicToggled().Value().Toggled, start == 1);
    account->MusicToggled().SetValue({false});
    account->TotalLoadingCompleted().SetValue({start});
    loading->Push();
    container->Dispose();
    // 86,400,000 ms later the second pass falls on the next day, which is what takes the streak to
    // 2.
    bed.SystemClock().AdvanceMs(24 * 3600 * 1000);
  }
  auto preferences = engine::io::SqlitePreferences::Open(file).Value();
  EXPECT_EQ(preferences->GetInt("total_loading_completed"), 2);
  EXPECT_EQ(preferences->GetInt("consecutive_days_connected"), 2);
  EXPECT_EQ(preferences->GetString("uid"), uid);
}

}  // namespace
