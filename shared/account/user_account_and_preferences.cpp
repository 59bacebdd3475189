/*
 * Loads the player's id, switches and counters from the preferences and carries later changes
 * back. The constructor fills the reactive properties, and InitializeController then connects both
 * directions: a toggle signal flips a property, and a subscription on that property writes its
 * key. The first completed loading triggers the day counters, whose last counted day is written
 * directly because it has no property. The rating controller touches no preferences; it sets two
 * properties of the account controller and relies on that one's subscriptions to save them.
 */
#include "shared/account/user_account_and_preferences.h"

#include <charconv>
#include <utility>

#include "engine/core/date_time.h"
#include "engine/core/guid.h"
#include "engine/rx/skip.h"
#include "engine/rx/take.h"

namespace User {

namespace detail {

// Nothing means "no usable day", which DaysSinceStoredDay turns into a very long gap.
std::optional<int64_t> ReadStoredDay(const engine::io::IPreferences& preferences, std::string_view key) {
  if (!preferences.HasKey(key)) return std::nullopt;
  const std::string text = preferences.GetString(key);
  int64_t ticks = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
  // The whole text has to be one number: "12x" stops before the end and is refused, and a number
  // too large for 64 bits gives an error.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // With both ends of a span between 0 and kMaxTicks, the later subtraction cannot overflow.
  if (ticks < 0 || ticks > engine::core::kMaxTicks) return std::nullopt;
  return ticks;
}

int64_t LocalNowTicks(const engine::core::Clocks& clocks) { return engine::core::DateTime::Now(clocks).Ticks(); }

// For 15:30 plus 42 ticks past a whole millisecond, the result is midnight plus 42 ticks.
int64_t MidnightTicks(int64_t ticks) {
  // The hours, minutes, seconds and milliseconds go; what lies below a millisecond stays.
  return ticks - ticks % engine::core::kTicksPerDay + ticks % engine::core::kTicksPerMillisecond;
}

// The result is negative when the clock stands before the stored day; callers treat anything below
// 1.0 as the same day.
double DaysSinceStoredDay(const engine::io::IPreferences& preferences, std::string_view key, int64_t nowTicks) {
  const int64_t last = ReadStoredDay(preferences, key).value_or(engine::core::DateTime::MinValue().Ticks());
  return engine::core::TimeSpan(nowTicks - last).TotalDays();
}

}  // namespace detail

// Members are initialised in the order the header declares them, not the order written here. The
// preferences must stay declared above the properties, because the GetOrCreate helpers already use
// that member while the properties are built.
UserAccountAndPreferencesController::UserAccountAndPreferencesController(
    std::shared_ptr<Common::IObservable<WantToToggleMusic>> wantToToggleMusic,
    std::shared_ptr<Common::IObservable<WantToToggleSoundEffects>> wantToToggleSoundEffects,
    std::shared_ptr<Common::IObservable<WantToToggleVibrations>> wantToToggleVibrations,
    std::shared_ptr<Common::IObservable<WantToToggleDailyRewardNotifications>> wantToToggleDailyRewardNotifications,
    std::shared_ptr<Loading::ILoadingCompletedStream> loadingCompletedStream,
    std::shared_ptr<engine::io::IPreferences> preferences, std::shared_ptr<engine::core::Clocks> clocks)
    : wantToToggleMusic(std::move(wantToToggleMusic)),
      wantToToggleSoundEffects(std::move(wantToToggleSoundEffects)),
      wantToToggleVibrations(std::move(wantToToggleVibrations)),
      wantToToggleDailyRewardNotifications(std::move(wantToToggleDailyRewardNotifications)),
      loadingCompletedStream(std::move(loadingCompletedStream)),
      preferences(std::move(preferences)),
      clocks(std::move(clocks)),
      dailyRewardNotificationsToggled({GetOrCreateToggledProperty(DAILY_REWARD_NOTIFICATIONS_ENABLED_KEY, false)}),
      userAccount(GetOrCreateUserAccount()),
      musicToggled({GetOrCreateToggledProperty(MUSIC_ENABLED_KEY, true)}),
      soundEffectsToggled({GetOrCreateToggledProperty(SFX_ENABLED_KEY, true)}),
      vibrationsToggled({GetOrCreateToggledProperty(VIBRATION_ENABLED_KEY, true)}),
      consecutiveEndGameDays({GetOrCreateIntProperty(CONSECUTIVE_ENDGAME_DAYS, 0)}),
      gdprConsentType({static_cast<ConsentType>(GetOrCreateIntProperty(GDPR_CONSENT_KEY, 0))}),
      totalSessionsCompleted({GetOrCreateIntProperty(TOTAL_SESSIONS_COMPLETED, 0)}),
      rateApplicationClicked({GetOrCreateToggledProperty(RATE_APPLICATION_CLICKED_KEY, false)}),
      rateApplicationLastSubmittedSession({GetOrCreateIntProperty(RATE_APPLICATION_LAST_SUBMITTED_SESSION_KEY, 0)}),
      totalLoadingCompleted({GetOrCreateIntProperty(TOTAL_LOADING_COMPLETED, 0)}),
      consecutiveDaysConnected({GetOrCreateIntProperty(CONSECUTIVE_DAYS_CONNECTED, 0)}),
      totalDaysConnected({GetOrCreateIntProperty(TOTAL_DAYS_CONNECTED, 0)}) {}

// Only a stored 1 reads as on; any other number is off. As the default is written at the first
// read, changing it later affects just the players who do not have the key yet.
bool UserAccountAndPreferencesController::GetOrCreateToggledProperty(std::string_view key, bool defaultValue) {
  if (!preferences->HasKey(key)) {
    preferences->SetInt(key, defaultValue ? 1 : 0);
    preferences->Save();
  }
  return preferences->GetInt(key) == 1;
}

int32_t UserAccountAndPreferencesController::GetOrCreateIntProperty(std::string_view key, int32_t defaultValue) {
  if (!preferences->HasKey(key)) {
    preferences->SetInt(key, defaultValue);
    preferences->Save();
  }
  return preferences->GetInt(key, defaultValue);
}

// The new id is saved before it is handed out, so the next start finds the same one instead of
// making another.
User::UserAccount UserAccountAndPreferencesController::GetOrCreateUserAccount() {
  if (!preferences->HasKey(UID_KEY)) {
    preferences->SetString(UID_KEY, engine::core::NewGuid());
    preferences->Save();
  }
  return {preferences->GetString(UID_KEY)};
}

void UserAccountAndPreferencesController::Write(std::string_view key, int32_t value) {
  preferences->SetInt(key, value);
  preferences->Save();
}

// Has to run before anyone changes a property: a value set earlier is the current one at
// subscription, so Skip(1) drops it and it is not saved. The loading subscription comes last, so
// the day counters already have their writers when it fires.
void UserAccountAndPreferencesController::InitializeController() {
  using engine::rx::Skip;
  // The signal carries no target state, so two in a row restore the old value. The handler only
  // sets the property; the subscription made further down does the saving.
  wantToToggleMusic->Subscribe([this](const WantToToggleMusic&) {
    musicToggled.SetValue({!musicToggled.Value().Toggled});
  }).AddTo(Disposable);
  wantToToggleSoundEffects->Subscribe([this](const WantToToggleSoundEffects&) {
    soundEffectsToggled.SetValue({!soundEffectsToggled.Value().Toggled});
  }).AddTo(Disposable);
  wantToToggleVibrations->Subscribe([this](const WantToToggleVibrations&) {
    vibrationsToggled.SetValue({!vibrationsToggled.Value().Toggled});
  }).AddTo(Disposable);
  wantToToggleDailyRewardNotifications->Subscribe([this](const WantToToggleDailyRewardNotifications&) {
    dailyRewardNotificationsToggled.SetValue({!dailyRewardNotificationsToggled.Value().Toggled});
  }).AddTo(Disposable);

  // Every value after the one each property started with.
  const auto persist = [this](auto& property, auto toStored) {
    (property.AsObservable() | Skip(1)).Subscribe(std::move(toStored)).AddTo(Disposable);
  };
  // A property sends its current value on subscription. Without the skip, each start would write
  // back every value just read.
  persist(dailyRewardNotificationsToggled, [this](const User::DailyRewardNotificationsToggled& v) {
    Write(DAILY_REWARD_NOTIFICATIONS_ENABLED_KEY, v.Toggled ? 1 : 0);
  });
  persist(userAccount, [this](const User::UserAccount& v) {
    preferences->SetString(UID_KEY, v.UserId);
    preferences->Save();
  });
  persist(musicToggled, [this](const User::MusicToggled& v) { Write(MUSIC_ENABLED_KEY, v.Toggled ? 1 : 0); });
  persist(soundEffectsToggled,
          [this](const User::SoundEffectsToggled& v) { Write(SFX_ENABLED_KEY, v.Toggled ? 1 : 0); });
  persist(vibrationsToggled,
          [this](const User::VibrationsToggled& v) { Write(VIBRATION_ENABLED_KEY, v.Toggled ? 1 : 0); });
  persist(consecutiveEndGameDays,
          [this](const User::ConsecutiveEndGameDays& v) { Write(CONSECUTIVE_ENDGAME_DAYS, v.Days); });
  // Consent is stored as the enum's number, so the existing ConsentType values must keep their
  // numbers.
  persist(gdprConsentType,
          [this](const User::GdprConsentType& v) { Write(GDPR_CONSENT_KEY, static_cast<int32_t>(v.ConsentType)); });
  persist(totalSessionsCompleted,
          [this](const User::TotalSessionsCompleted& v) { Write(TOTAL_SESSIONS_COMPLETED, v.GamesCount); });
  persist(rateApplicationClicked,
          [this](const User::RateApplicationClicked& v) { Write(RATE_APPLICATION_CLICKED_KEY, v.Toggled ? 1 : 0); });
  persist(rateApplicationLastSubmittedSession, [this](const User::RateApplicationLastSubmittedSession& v) {
    Write(RATE_APPLICATION_LAST_SUBMITTED_SESSION_KEY, v.GamesCountIndex);
  });
  persist(totalLoadingCompleted,
          [this](const User::TotalLoadingCompleted& v) { Write(TOTAL_LOADING_COMPLETED, v.Count); });
  persist(consecutiveDaysConnected,
          [this](const User::ConsecutiveDaysConnected& v) { Write(CONSECUTIVE_DAYS_CONNECTED, v.Days); });
  persist(totalDaysConnected, [this](const User::TotalDaysConnected& v) { Write(TOTAL_DAYS_CONNECTED, v.Days); });

  (loadingCompletedStream->AsObservable() | engine::rx::Take(1))
      .Subscribe([this](const engine::rx::Unit&) { UpdateDaysConnected(); })
      .AddTo(Disposable);
}

void UserAccountAndPreferencesController::UpdateDaysConnected() {
  // The clock is read once, so the day that is counted and the midnight that is stored belong to
  // the same moment, even around midnight.
  const int64_t now = detail::LocalNowTicks(*clocks);
  const double span = detail::DaysSinceStoredDay(*preferences, playerPrefsLastDayConnected, now);
  if (span < 1.0) return;
  // With Monday's midnight stored, Monday 18:00 gives 0.75 and returns above, Tuesday 12:00 gives
  // 1.5 and extends the streak, and Wednesday 12:00 gives 2.5 and restarts it at 1. The forced
  // notification tells observers of a new day even when the streak goes from 1 to 1.
  consecutiveDaysConnected.SetValueAndForceNotify({span < 2.0 ? consecutiveDaysConnected.Value().Days + 1 : 1});
  totalDaysConnected.SetValueAndForceNotify({totalDaysConnected.Value().Days + 1});
  preferences->SetString(playerPrefsLastDayConnected, std::to_string(detail::MidnightTicks(now)));
  preferences->Save();
}

RateApplicationSavedInfoController::RateApplicationSavedInfoController(
    std::shared_ptr<IUserAccountAndPreferencesController> userAccount,
    std::shared_ptr<Common::IObservable<RateApplicationAccepted>> accepted,
    std::shared_ptr<Common::IObservable<RateApplicationRefused>> refused)
    : userAccount(std::move(userAccount)), accepted(std::move(accepted)), refused(std::move(refused)) {}

void RateApplicationSavedInfoController::InitializeController() {
  accepted->Subscribe([this](const RateApplicationAccepted&) { UpdateAndSetRateApplicationClicked(true); })
      .AddTo(Disposable);
  refused->Subscribe([this](const RateApplicationRefused&) { UpdateAndSetRateApplicationClicked(false); })
      .AddTo(Disposable);
}

// The parameter hides the member stream of the same name. A refusal after 7 finished games leaves
// false and 7, an acceptance after 12 leaves true and 12. False alone is also the default, so the
// game count is what tells a refusal from no answer, unless it is 0.
void RateApplicationSavedInfoController::UpdateAndSetRateApplicationClicked(bool accepted) {
  userAccount->RateApplicationClicked().SetValue({accepted});
  userAccount->RateApplicationLastSubmittedSession().SetValue(
      {userAccount->TotalSessionsCompleted().Value().GamesCount});
}

}  // namespace User
