#pragma once
/// The player's local account id, switches, consent, rating answer and
/// counters, each a reactive property backed by one preference key, and the
/// three small controllers that keep the games, end-of-level streak and
/// rating answer up to date.
///
/// | key                                        | stored as  | default  |
/// |--------------------------------------------|------------|----------|
/// | "daily_reward_notifications_enabled"       | int 1 / 0  | 0        |
/// | "uid"                                      | string     | new GUID |
/// | "music_enabled", "sfx_enabled", "vibrations_enabled" | int 1 / 0 | 1 |
/// | "retention_consecutive_endgame_days"       | int        | 0        |
/// | "gdpr_consent_type"                        | int        | 0 (None) |
/// | "total_sessions_completed"                 | int        | 0        |
/// | "rate_application_clicked"                 | int 1 / 0  | 0        |
/// | "rate_application_last_submitted_session", "total_loading_completed",
/// | "consecutive_days_connected", "total_days_connected" | int | 0     |
/// | "last_connected_day", "consecutive_end_game_last_end_game_key" | decimal ticks of a local midnight | — |
///
/// Every key is read in the constructor; a missing one is created with its
/// default and saved at once. A property set to a different value writes its
/// key and saves at once. A day is a local calendar day: spans are taken on
/// the local wall clock, so a daylight-saving change neither adds nor loses
/// a day, and a clock set back changes nothing until it passes the stored
/// midnight by a full day again. A stored day that does not read as a
/// decimal tick count counts as missing and is overwritten at the next day
/// update. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "shared/account/user_account_contracts.h"
#include "engine/core/clocks.h"
#include "engine/di/inject.h"
#include "engine/io/preferences.h"
#include "engine/rx/types.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "shared/levels/level_flow_models.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"

namespace User {

namespace detail {
/// The stored tick count under `key`; nothing when missing, not decimal, or outside the dates.
std::optional<int64_t> ReadStoredDay(const engine::io::IPreferences& preferences, std::string_view key);
/// Local now in ticks, and its midnight (the clock's sub-millisecond remainder kept).
int64_t LocalNowTicks(const engine::core::Clocks& clocks);
int64_t MidnightTicks(int64_t ticks);
/// Days from the stored day (the earliest date when missing) to `nowTicks`.
double DaysSinceStoredDay(const engine::io::IPreferences& preferences, std::string_view key, int64_t nowTicks);
}  // namespace detail

class UserAccountAndPreferencesController final
    : public Common::AbstractController,
      public IUserAccountAndPreferencesController,
      public virtual Common::IObservable<User::UserAccount>,
      public virtual Common::IObservable<User::MusicToggled>,
      public virtual Common::IObservable<User::SoundEffectsToggled>,
      public virtual Common::IObservable<User::VibrationsToggled>,
      public virtual Common::IObservable<User::ConsecutiveEndGameDays>,
      public virtual Common::IObservable<User::GdprConsentType>,
      public virtual Common::IObservable<User::TotalSessionsCompleted>,
      public virtual Common::IObservable<User::RateApplicationClicked>,
      public virtual Common::IObservable<User::RateApplicationLastSubmittedSession>,
      public virtual Common::IObservable<User::DailyRewardNotificationsToggled>,
      public virtual Common::IObservable<User::TotalLoadingCompleted>,
      public virtual Common::IObservable<User::TotalDaysConnected>,
      public virtual Common::IObservable<User::ConsecutiveDaysConnected> {
 public:
  static constexpr std::string_view DAILY_REWARD_NOTIFICATIONS_ENABLED_KEY = "daily_reward_notifications_enabled";
  static constexpr std::string_view UID_KEY = "uid";
  static constexpr std::string_view MUSIC_ENABLED_KEY = "music_enabled";
  static constexpr std::string_view SFX_ENABLED_KEY = "sfx_enabled";
  static constexpr std::string_view VIBRATION_ENABLED_KEY = "vibrations_enabled";
  static constexpr std::string_view CONSECUTIVE_ENDGAME_DAYS = "retention_consecutive_endgame_days";
  static constexpr std::string_view GDPR_CONSENT_KEY = "gdpr_consent_type";
  static constexpr std::string_view TOTAL_SESSIONS_COMPLETED = "total_sessions_completed";
  static constexpr std::string_view RATE_APPLICATION_CLICKED_KEY = "rate_application_clicked";
  static constexpr std::string_view RATE_APPLICATION_LAST_SUBMITTED_SESSION_KEY =
      "rate_application_last_submitted_session";
  static constexpr std::string_view TOTAL_LOADING_COMPLETED = "total_loading_completed";
  static constexpr std::string_view CONSECUTIVE_DAYS_CONNECTED = "consecutive_days_connected";
  static constexpr std::string_view TOTAL_DAYS_CONNECTED = "total_days_connected";
  static constexpr std::string_view playerPrefsLastDayConnected = "last_connected_day";

  /// Also given: the preferences and the clocks (the local day).
  using Inject = engine::di::Deps<Common::IObservable<WantToToggleMusic>, Common::IObservable<WantToToggleSoundEffects>,
                                  Common::IObservable<WantToToggleVibrations>,
                                  Common::IObservable<WantToToggleDailyRewardNotifications>,
                                  Loading::ILoadingCompletedStream, engine::io::IPreferences, engine::core::Clocks>;
  using Interfaces = engine::di::Interfaces<
      IUserAccountAndPreferencesController, Common::IObservable<User::UserAccount>,
      Common::IObservable<User::MusicToggled>, Common::IObservable<User::SoundEffectsToggled>,
      Common::IObservable<User::VibrationsToggled>, Common::IObservable<User::ConsecutiveEndGameDays>,
      Common::IObservable<User::GdprConsentType>, Common::IObservable<User::TotalSessionsCompleted>,
      Common::IObservable<User::RateApplicationClicked>, Common::IObservable<User::RateApplicationLastSubmittedSession>,
      Common::IObservable<User::DailyRewardNotificationsToggled>, Common::IObservable<User::TotalLoadingCompleted>,
      Common::IObservable<User::TotalDaysConnected>, Common::IObservable<User::ConsecutiveDaysConnected>>;

  /// Reads (and creates when missing) every key.
  UserAccountAndPreferencesController(
      std::shared_ptr<Common::IObservable<WantToToggleMusic>> wantToToggleMusic,
      std::shared_ptr<Common::IObservable<WantToToggleSoundEffects>> wantToToggleSoundEffects,
      std::shared_ptr<Common::IObservable<WantToToggleVibrations>> wantToToggleVibrations,
      std::shared_ptr<Common::IObservable<WantToToggleDailyRewardNotifications>> wantToToggleDailyRewardNotifications,
      std::shared_ptr<Loading::ILoadingCompletedStream> loadingCompletedStream,
      std::shared_ptr<engine::io::IPreferences> preferences, std::shared_ptr<engine::core::Clocks> clocks);

  engine::rx::ReactiveProperty<User::UserAccount>& UserAccount() override { return userAccount; }
  engine::rx::ReactiveProperty<User::MusicToggled>& MusicToggled() override { return musicToggled; }
  engine::rx::ReactiveProperty<User::SoundEffectsToggled>& SoundEffectsToggled() override {
    return soundEffectsToggled;
  }
  engine::rx::ReactiveProperty<User::VibrationsToggled>& VibrationsToggled() override { return vibrationsToggled; }
  engine::rx::ReactiveProperty<User::ConsecutiveEndGameDays>& ConsecutiveEndGameDays() override {
    return consecutiveEndGameDays;
  }
  engine::rx::ReactiveProperty<User::GdprConsentType>& GdprConsentType() override { return gdprConsentType; }
  engine::rx::ReactiveProperty<User::TotalSessionsCompleted>& TotalSessionsCompleted() override {
    return totalSessionsCompleted;
  }
  engine::rx::ReactiveProperty<User::RateApplicationClicked>& RateApplicationClicked() override {
    return rateApplicationClicked;
  }
  engine::rx::ReactiveProperty<User::RateApplicationLastSubmittedSession>& RateApplicationLastSubmittedSession()
      override {
    return rateApplicationLastSubmittedSession;
  }
  engine::rx::ReactiveProperty<User::DailyRewardNotificationsToggled>& DailyRewardNotificationsToggled() override {
    return dailyRewardNotificationsToggled;
  }
  engine::rx::ReactiveProperty<User::TotalLoadingCompleted>& TotalLoadingCompleted() override {
    return totalLoadingCompleted;
  }
  engine::rx::ReactiveProperty<User::TotalDaysConnected>& TotalDaysConnected() override { return totalDaysConnected; }
  engine::rx::ReactiveProperty<User::ConsecutiveDaysConnected>& ConsecutiveDaysConnected() override {
    return consecutiveDaysConnected;
  }

  // Each observable is its property: the current value at once, then every change.
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<User::UserAccount> o) override {
    return userAccount.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<User::MusicToggled> o) override {
    return musicToggled.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<User::SoundEffectsToggled> o) override {
    return soundEffectsToggled.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<User::VibrationsToggled> o) override {
    return vibrationsToggled.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<User::ConsecutiveEndGameDays> o) override {
    return consecutiveEndGameDays.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<User::GdprConsentType> o) override {
    return gdprConsentType.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<User::TotalSessionsCompleted> o) override {
    return totalSessionsCompleted.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<User::RateApplicationClicked> o) override {
    return rateApplicationClicked.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(
      engine::rx::ObserverPtr<User::RateApplicationLastSubmittedSession> o) override {
    return rateApplicationLastSubmittedSession.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<User::DailyRewardNotificationsToggled> o) override {
    return dailyRewardNotificationsToggled.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<User::TotalLoadingCompleted> o) override {
    return totalLoadingCompleted.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<User::TotalDaysConnected> o) override {
    return totalDaysConnected.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<User::ConsecutiveDaysConnected> o) override {
    return consecutiveDaysConnected.SubscribeObserver(std::move(o));
  }

 protected:
  /// The toggles, the write of every later value, and the day update at the first loading completed.
  void InitializeController() override;

 private:
  bool GetOrCreateToggledProperty(std::string_view key, bool defaultValue);
  int32_t GetOrCreateIntProperty(std::string_view key, int32_t defaultValue);
  User::UserAccount GetOrCreateUserAccount();
  void UpdateDaysConnected();
  void Write(std::string_view key, int32_t value);

  std::shared_ptr<Common::IObservable<WantToToggleMusic>> wantToToggleMusic;
  std::shared_ptr<Common::IObservable<WantToToggleSoundEffects>> wantToToggleSoundEffects;
  std::shared_ptr<Common::IObservable<WantToToggleVibrations>> wantToToggleVibrations;
  std::shared_ptr<Common::IObservable<WantToToggleDailyRewardNotifications>> wantToToggleDailyRewardNotifications;
  std::shared_ptr<Loading::ILoadingCompletedStream> loadingCompletedStream;
  std::shared_ptr<engine::io::IPreferences> preferences;
  std::shared_ptr<engine::core::Clocks> clocks;

  // In the order the keys are read.
  engine::rx::ReactiveProperty<User::DailyRewardNotificationsToggled> dailyRewardNotificationsToggled;
  engine::rx::ReactiveProperty<User::UserAccount> userAccount;
  engine::rx::ReactiveProperty<User::MusicToggled> musicToggled;
  engine::rx::ReactiveProperty<User::SoundEffectsToggled> soundEffectsToggled;
  engine::rx::ReactiveProperty<User::VibrationsToggled> vibrationsToggled;
  engine::rx::ReactiveProperty<User::ConsecutiveEndGameDays> consecutiveEndGameDays;
  engine::rx::ReactiveProperty<User::GdprConsentType> gdprConsentType;
  engine::rx::ReactiveProperty<User::TotalSessionsCompleted> totalSessionsCompleted;
  engine::rx::ReactiveProperty<User::RateApplicationClicked> rateApplicationClicked;
  engine::rx::ReactiveProperty<User::RateApplicationLastSubmittedSession> rateApplicationLastSubmittedSession;
  engine::rx::ReactiveProperty<User::TotalLoadingCompleted> totalLoadingCompleted;
  engine::rx::ReactiveProperty<User::ConsecutiveDaysConnected> consecutiveDaysConnected;
  engine::rx::ReactiveProperty<User::TotalDaysConnected> totalDaysConnected;
};

/// Every end of a level, any level and any outcome, adds one finished game.
template <class TLevelConfigData>
class TotalGamesCompletedController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<IUserAccountAndPreferencesController, Transitions::IEndGameTriggerStream<TLevelConfigData>>;

  TotalGamesCompletedController(std::shared_ptr<IUserAccountAndPreferencesController> userAccount,
                                std::shared_ptr<Transitions::IEndGameTriggerStream<TLevelConfigData>> endGameTrigger)
      : userAccount(std::move(userAccount)), endGameTrigger(std::move(endGameTrigger)) {}

 protected:
  void InitializeController() override {
    endGameTrigger
        ->Subscribe([this](const Transitions::LevelConfigurationPtr<TLevelConfigData>&) {
          auto& games = userAccount->TotalSessionsCompleted();
          games.SetValue({games.Value().GamesCount + 1});
        })
        .AddTo(Disposable);
  }

 private:
  std::shared_ptr<IUserAccountAndPreferencesController> userAccount;
  std::shared_ptr<Transitions::IEndGameTriggerStream<TLevelConfigData>> endGameTrigger;
};

/// The streak of calendar days with a finished level: 0 after the first one
/// ever, one more for a finished level on the next calendar day, back to 0
/// after a day without one.
template <class TLevelConfigData>
class ConsecutiveEndGameDaysController final : public Common::AbstractController {
 public:
  static constexpr std::string_view playerPrefsLastEndGameDay = "consecutive_end_game_last_end_game_key";
  /// Also given: the preferences and the clocks.
  using Inject = engine::di::Deps<Transitions::IEndGameTriggerStream<TLevelConfigData>,
                                  IUserAccountAndPreferencesController, engine::io::IPreferences, engine::core::Clocks>;

  ConsecutiveEndGameDaysController(std::shared_ptr<Transitions::IEndGameTriggerStream<TLevelConfigData>> endGameTrigger,
                                   std::shared_ptr<IUserAccountAndPreferencesController> userAccount,
                                   std::shared_ptr<engine::io::IPreferences> preferences,
                                   std::shared_ptr<engine::core::Clocks> clocks)
      : endGameTrigger(std::move(endGameTrigger)),
        userAccount(std::move(userAccount)),
        preferences(std::move(preferences)),
        clocks(std::move(clocks)) {}

 protected:
  void InitializeController() override {
    endGameTrigger->Subscribe([this](const Transitions::LevelConfigurationPtr<TLevelConfigData>&) { Update(); })
        .AddTo(Disposable);
  }

 private:
  void Update() {
    const int64_t now = detail::LocalNowTicks(*clocks);
    const double span = detail::DaysSinceStoredDay(*preferences, playerPrefsLastEndGameDay, now);
    if (span < 1.0) return;
    auto& days = userAccount->ConsecutiveEndGameDays();
    days.SetValue({span < 2.0 ? days.Value().Days + 1 : 0});
    preferences->SetString(playerPrefsLastEndGameDay, std::to_string(detail::MidnightTicks(now)));
    preferences->Save();
  }

  std::shared_ptr<Transitions::IEndGameTriggerStream<TLevelConfigData>> endGameTrigger;
  std::shared_ptr<IUserAccountAndPreferencesController> userAccount;
  std::shared_ptr<engine::io::IPreferences> preferences;
  std::shared_ptr<engine::core::Clocks> clocks;
};

/// Keeps the rating popup's answer and the finished games at that moment.
class RateApplicationSavedInfoController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<IUserAccountAndPreferencesController, Common::IObservable<RateApplicationAccepted>,
                                  Common::IObservable<RateApplicationRefused>>;

  RateApplicationSavedInfoController(std::shared_ptr<IUserAccountAndPreferencesController> userAccount,
                                     std::shared_ptr<Common::IObservable<RateApplicationAccepted>> accepted,
                                     std::shared_ptr<Common::IObservable<RateApplicationRefused>> refused);

  void UpdateAndSetRateApplicationClicked(bool accepted);

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<IUserAccountAndPreferencesController> userAccount;
  std::shared_ptr<Common::IObservable<RateApplicationAccepted>> accepted;
  std::shared_ptr<Common::IObservable<RateApplicationRefused>> refused;
};

}  // namespace User
