#pragma once
/// The player's local account and preferences as the rest of the game sees
/// them: one read-write reactive property per value (each backed by one
/// preference key, see user_account_and_preferences.h), the signals of the
/// options menu and of the rating popup that change them, and the consent
/// kinds the consent flow stores.

#include <cstdint>
#include <string>

#include "engine/rx/reactive_property.h"

namespace User {

/// The GDPR consent the player gave.
enum class ConsentType : int32_t { None = 0, No = 1, Yes = 2, Close = 3 };

struct UserAccount {
  std::string UserId;
  bool operator==(const UserAccount&) const = default;
};
struct MusicToggled {
  bool Toggled = false;
  bool operator==(const MusicToggled&) const = default;
};
struct SoundEffectsToggled {
  bool Toggled = false;
  bool operator==(const SoundEffectsToggled&) const = default;
};
struct VibrationsToggled {
  bool Toggled = false;
  bool operator==(const VibrationsToggled&) const = default;
};
struct DailyRewardNotificationsToggled {
  bool Toggled = false;
  bool operator==(const DailyRewardNotificationsToggled&) const = default;
};
struct RateApplicationClicked {
  bool Toggled = false;
  bool operator==(const RateApplicationClicked&) const = default;
};
struct ConsecutiveEndGameDays {
  int32_t Days = 0;
  bool operator==(const ConsecutiveEndGameDays&) const = default;
};
struct ConsecutiveDaysConnected {
  int32_t Days = 0;
  bool operator==(const ConsecutiveDaysConnected&) const = default;
};
struct TotalDaysConnected {
  int32_t Days = 0;
  bool operator==(const TotalDaysConnected&) const = default;
};
struct TotalSessionsCompleted {
  int32_t GamesCount = 0;
  bool operator==(const TotalSessionsCompleted&) const = default;
};
struct TotalLoadingCompleted {
  int32_t Count = 0;
  bool operator==(const TotalLoadingCompleted&) const = default;
};
struct RateApplicationLastSubmittedSession {
  int32_t GamesCountIndex = 0;
  bool operator==(const RateApplicationLastSubmittedSession&) const = default;
};
struct GdprConsentType {
  User::ConsentType ConsentType = User::ConsentType::None;
  bool operator==(const GdprConsentType&) const = default;
};

/// Every feature that shows or changes one of these values goes through here.
/// Setting a property to a different value writes its key and saves the
/// preferences at once.
class IUserAccountAndPreferencesController {
 public:
  virtual ~IUserAccountAndPreferencesController() = default;
  virtual engine::rx::ReactiveProperty<User::UserAccount>& UserAccount() = 0;
  virtual engine::rx::ReactiveProperty<User::MusicToggled>& MusicToggled() = 0;
  virtual engine::rx::ReactiveProperty<User::SoundEffectsToggled>& SoundEffectsToggled() = 0;
  virtual engine::rx::ReactiveProperty<User::VibrationsToggled>& VibrationsToggled() = 0;
  virtual engine::rx::ReactiveProperty<User::ConsecutiveEndGameDays>& ConsecutiveEndGameDays() = 0;
  virtual engine::rx::ReactiveProperty<User::GdprConsentType>& GdprConsentType() = 0;
  virtual engine::rx::ReactiveProperty<User::TotalSessionsCompleted>& TotalSessionsCompleted() = 0;
  virtual engine::rx::ReactiveProperty<User::RateApplicationClicked>& RateApplicationClicked() = 0;
  virtual engine::rx::ReactiveProperty<User::RateApplicationLastSubmittedSession>&
  RateApplicationLastSubmittedSession() = 0;
  virtual engine::rx::ReactiveProperty<User::DailyRewardNotificationsToggled>& DailyRewardNotificationsToggled() = 0;
  virtual engine::rx::ReactiveProperty<User::TotalLoadingCompleted>& TotalLoadingCompleted() = 0;
  virtual engine::rx::ReactiveProperty<User::TotalDaysConnected>& TotalDaysConnected() = 0;
  virtual engine::rx::ReactiveProperty<User::ConsecutiveDaysConnected>& ConsecutiveDaysConnected() = 0;
};

/// The options menu's toggle buttons, one signal per click.
struct WantToToggleMusic {
  bool operator==(const WantToToggleMusic&) const = default;
};
struct WantToToggleSoundEffects {
  bool operator==(const WantToToggleSoundEffects&) const = default;
};
struct WantToToggleVibrations {
  bool operator==(const WantToToggleVibrations&) const = default;
};
struct WantToToggleDailyRewardNotifications {
  bool operator==(const WantToToggleDailyRewardNotifications&) const = default;
};

/// The rating popup's answer.
struct RateApplicationAccepted {
  bool operator==(const RateApplicationAccepted&) const = default;
};
struct RateApplicationRefused {
  bool operator==(const RateApplicationRefused&) const = default;
};

}  // namespace User
