#pragma once
/// The game's notifications: when they are allowed (a first daily reward
/// collected and the player's switch on), the seven reminders scheduled each
/// time the player leaves and cancelled when the player comes back (or turns
/// the switch off), the switch shown only once the feature is available, and
/// the moments to ask for the permission.
///
///   focus lost, status {true, true} -> ids 1..6 and 8 at 12 h, 1, 2, 3, 7, 10, 14 days,
///                                      seven different text pairs in a shuffled order
///   loading completed / focus back  -> ids 1..6 and 8 cancelled (7, 9, 10 left alone)
///   switch turned off               -> ids 1..6 and 8 cancelled

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string_view>

#include "engine/di/installer.h"
#include "engine/di/inject.h"
#include "engine/rx/reactive_property.h"
#include "engine/sdk/application_focus.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/hot_streams.h"
#include "shared/popups/popup_type.h"
#include "telemetry/notifications/local_notifications.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/widgets/buttons/button.h"

namespace engine::io {
class IPreferences;
}
namespace engine::scene {
class GameObject;
}
namespace DefaultConfig::Runtime {
class IConfigValuesService;
}
namespace Localization {
class ILocalizationManager;
}
namespace User {
class IUserAccountAndPreferencesController;
}
namespace Lettora::Scripts::Runtime::DailyReward {
class IDailyRewardCountController;
class IDailyRewardStatusController;
}  // namespace Lettora::Scripts::Runtime::DailyReward

namespace Lettora::Scripts::Runtime::Notifications {

using ::Common::Notifications::ILocalNotificationsService;
using ::Common::Notifications::INotificationsController;
using ::Common::Notifications::NotificationsStatus;

/// One reminder: its id and the configuration key of its delay in minutes.
struct Reminder {
  NotificationType id;
  std::string_view delayKey;
};
inline constexpr std::array<Reminder, 7> kReminders{{
    {NotificationType::ReminderLevel1, "notification_reminder_delay_minutes_1"},
    {NotificationType::ReminderLevel2, "notification_reminder_delay_minutes_2"},
    {NotificationType::ReminderLevel3, "notification_reminder_delay_minutes_3"},
    {NotificationType::ReminderLevel4, "notification_reminder_delay_minutes_4"},
    {NotificationType::ReminderLevel5, "notification_reminder_delay_minutes_5"},
    {NotificationType::ReminderLevel6, "notification_reminder_delay_minutes_6"},
    {NotificationType::ReminderLevel7, "notification_reminder_delay_minutes_7"},
}};

class NotificationsController final : public ::Common::AbstractController, public INotificationsController {
 public:
  using Inject = engine::di::Deps<ILocalNotificationsService, ::Loading::ILoadingCompletedStream,
                                  ::User::IUserAccountAndPreferencesController, DailyReward::IDailyRewardCountController,
                                  DailyReward::IDailyRewardStatusController>;
  using Interfaces = engine::di::Interfaces<INotificationsController>;
  NotificationsController(std::shared_ptr<ILocalNotificationsService> service,
                          std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted,
                          std::shared_ptr<::User::IUserAccountAndPreferencesController> account,
                          std::shared_ptr<DailyReward::IDailyRewardCountController> dailyRewardCount,
                          std::shared_ptr<DailyReward::IDailyRewardStatusController> dailyRewardStatus)
      : service(std::move(service)),
        loadingCompleted(std::move(loadingCompleted)),
        account(std::move(account)),
        dailyRewardCount(std::move(dailyRewardCount)),
        dailyRewardStatus(std::move(dailyRewardStatus)) {}

  const engine::rx::IReadOnlyReactiveProperty<::Common::Notifications::NotificationsStatus>& NotificationsStatus()
      const override {
    return notificationsStatus;
  }

 protected:
  void InitializeController() override;

 private:
  void UpdateAvailable();

  std::shared_ptr<ILocalNotificationsService> service;
  std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted;
  std::shared_ptr<::User::IUserAccountAndPreferencesController> account;
  std::shared_ptr<DailyReward::IDailyRewardCountController> dailyRewardCount;
  std::shared_ptr<DailyReward::IDailyRewardStatusController> dailyRewardStatus;
  engine::rx::ReactiveProperty<::Common::Notifications::NotificationsStatus> notificationsStatus{{false, false}};
};

/// Logs every published status.
class NotificationsDebugController final : public ::Common::AbstractController {
 public:
  using Inject = engine::di::Deps<INotificationsController>;
  explicit NotificationsDebugController(std::shared_ptr<INotificationsController> notificationsController)
      : notificationsController(std::move(notificationsController)) {}

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<INotificationsController> notificationsController;
};

/// The switch's row shows only while the feature is available.
class NotificationToggleController final : public ::Common::AbstractController {
 public:
  using Inject = engine::di::Deps<INotificationsController,
                                  engine::di::Id<"PauseMenu/ToggleDailyRewardNotificationsButtonRoot",
                                                 engine::scene::GameObject>>;
  NotificationToggleController(std::shared_ptr<INotificationsController> notificationsController,
                               std::shared_ptr<engine::scene::GameObject> toggleRoot)
      : notificationsController(std::move(notificationsController)), toggleRoot(std::move(toggleRoot)) {}

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<INotificationsController> notificationsController;
  std::shared_ptr<engine::scene::GameObject> toggleRoot;
};

class ReminderNotificationsToCancelController final : public ::Common::AbstractController {
 public:
  using Inject = engine::di::Deps<ILocalNotificationsService, INotificationsController,
                                  ::Loading::ILoadingCompletedStream, engine::sdk::ApplicationFocusEvents>;
  ReminderNotificationsToCancelController(std::shared_ptr<ILocalNotificationsService> service,
                                          std::shared_ptr<INotificationsController> notificationsController,
                                          std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted,
                                          std::shared_ptr<engine::sdk::ApplicationFocusEvents> focus)
      : service(std::move(service)),
        notificationsController(std::move(notificationsController)),
        loadingCompleted(std::move(loadingCompleted)),
        focus(std::move(focus)) {}

 protected:
  void InitializeController() override;

 private:
  void CancelReminders();

  std::shared_ptr<ILocalNotificationsService> service;
  std::shared_ptr<INotificationsController> notificationsController;
  std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted;
  std::shared_ptr<engine::sdk::ApplicationFocusEvents> focus;
};

class ReminderNotificationsToSendController final : public ::Common::AbstractController {
 public:
  static constexpr std::array<std::string_view, 7> keyNotificationReminders{
      "Notifications_Reminder_1", "Notifications_Reminder_2", "Notifications_Reminder_3", "Notifications_Reminder_4",
      "Notifications_Reminder_5", "Notifications_Reminder_6", "Notifications_Reminder_7"};
  static constexpr std::array<std::string_view, 7> keyNotificationRemindersTitles{
      "Notifications_Reminder_Title_1", "Notifications_Reminder_Title_2", "Notifications_Reminder_Title_3",
      "Notifications_Reminder_Title_4", "Notifications_Reminder_Title_5", "Notifications_Reminder_Title_6",
      "Notifications_Reminder_Title_7"};

  using Inject = engine::di::Deps<ILocalNotificationsService, INotificationsController,
                                  ::Loading::ILoadingCompletedStream, engine::sdk::ApplicationFocusEvents,
                                  ::DefaultConfig::Runtime::IConfigValuesService, ::Localization::ILocalizationManager>;
  ReminderNotificationsToSendController(std::shared_ptr<ILocalNotificationsService> service,
                                        std::shared_ptr<INotificationsController> notificationsController,
                                        std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted,
                                        std::shared_ptr<engine::sdk::ApplicationFocusEvents> focus,
                                        std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValues,
                                        std::shared_ptr<::Localization::ILocalizationManager> localization);

  /// The text pair of each reminder, in the order they are sent.
  const std::array<int, 7>& TextOrder() const { return notificationIds; }

 protected:
  void InitializeController() override;

 private:
  void SendReminders();
  void Shuffle();

  std::shared_ptr<ILocalNotificationsService> service;
  std::shared_ptr<INotificationsController> notificationsController;
  std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted;
  std::shared_ptr<engine::sdk::ApplicationFocusEvents> focus;
  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValues;
  std::shared_ptr<::Localization::ILocalizationManager> localization;
  std::mt19937 notificationRandom;
  std::array<int, 7> notificationIds{0, 1, 2, 3, 4, 5, 6};
};

using GamePopupController = ::Popups::IPopupController<Popups::PopupType>;

/// AfterFirstDailyReward when the ask popup closes with Accept at the first
/// daily reward; NotificationButtonClick for a click on the switch while the
/// permission was never asked for.
class AskForNotificationIfNeededStream final
    : public ::Common::AbstractHotStream<AskForNotificationsReasons>,
      public ::Common::Notifications::IAskForNotificationIfNeededStream<AskForNotificationsReasons> {
 public:
  using IButton = ::Common::Component::Runtime::IButton;
  using Inject = engine::di::Deps<GamePopupController, engine::di::Id<"OptionsMenu/ToggleDailyRewardNotificationsButton", IButton>,
                                  ILocalNotificationsService, engine::io::IPreferences>;
  using Interfaces =
      engine::di::Interfaces<::Common::Notifications::IAskForNotificationIfNeededStream<AskForNotificationsReasons>>;
  AskForNotificationIfNeededStream(std::shared_ptr<GamePopupController> popupController,
                                   std::shared_ptr<IButton> toggleButton,
                                   std::shared_ptr<ILocalNotificationsService> service,
                                   std::shared_ptr<engine::io::IPreferences> preferences)
      : popupController(std::move(popupController)),
        toggleButton(std::move(toggleButton)),
        service(std::move(service)),
        preferences(std::move(preferences)) {}

 protected:
  engine::rx::Observable<AskForNotificationsReasons> Describe() override;

 private:
  std::shared_ptr<GamePopupController> popupController;
  std::shared_ptr<IButton> toggleButton;
  std::shared_ptr<ILocalNotificationsService> service;
  std::shared_ptr<engine::io::IPreferences> preferences;
};

/// Never asks: the desktop has no settings page for the permission.
class WantToShowIOSApplicationSettingNotificationsAreDisabledPopupStream final
    : public ::Common::AbstractHotStream<engine::rx::Unit>,
      public ::Common::Notifications::IWantToShowIOSApplicationSettingNotificationsAreDisabledPopupStream {
 public:
  using IButton = ::Common::Component::Runtime::IButton;
  using Inject = engine::di::Deps<engine::di::Id<"OptionsMenu/ToggleDailyRewardNotificationsButton", IButton>>;
  using Interfaces = engine::di::Interfaces<
      ::Common::Notifications::IWantToShowIOSApplicationSettingNotificationsAreDisabledPopupStream>;
  explicit WantToShowIOSApplicationSettingNotificationsAreDisabledPopupStream(std::shared_ptr<IButton>) {}

 protected:
  engine::rx::Observable<engine::rx::Unit> Describe() override;
};

class GameNotificationsInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::Notifications
