#pragma once
/// The sample's reminders: six local notifications, from 12 hours to 10 days
/// ahead, set each time the player leaves the game and withdrawn each time the
/// player comes back, only for a player who has collected a daily reward and
/// keeps the reminders switch on.
///
///   focus lost, status {true, true}    -> ids 1..6 at their six configured delays,
///                                         the six text pairs dealt in a shuffled order
///   loading completed, focus back      -> ids 1..6 cancelled (7, the daily reward's, left)
///   the first daily reward's popup closed, or the options switch while the permission
///   is not granted                     -> a reason to ask for the permission
///
/// The options' switch shows only once the feature is available.

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string_view>

#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/io/preferences.h"
#include "engine/rx/reactive_property.h"
#include "engine/scene/game_object.h"
#include "engine/sdk/application_focus.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/hot_streams.h"
#include "platform/config/config_values.h"
#include "platform/localisation/localization_manager.h"
#include "sample/features/daily_reward/sample_daily_reward.h"
#include "sample/menus/popup_type.h"
#include "shared/account/user_account_contracts.h"
#include "telemetry/notifications/local_notifications.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/widgets/buttons/button.h"

namespace SampleGame::Scripts::Notifications {

using ::Common::Notifications::ILocalNotificationsService;
using ::Common::Notifications::INotificationsController;
using ::Common::Notifications::NotificationsStatus;

enum class NotificationType : int32_t {
  None = 0,
  ReminderLevel1 = 1,
  ReminderLevel2 = 2,
  ReminderLevel3 = 3,
  ReminderLevel4 = 4,
  ReminderLevel5 = 5,
  ReminderLevel6 = 6,
  DailyRewardAvailable = 7
};
enum class AskForNotificationsReasons : int32_t { AfterFirstDailyReward = 1, NotificationButtonClick = 2 };

struct Reminder {
  NotificationType id;
  std::string_view delayKey;
};
inline constexpr std::array<Reminder, 6> kReminders{{
    {NotificationType::ReminderLevel1, "notification_reminder_delay_minutes_1"},
    {NotificationType::ReminderLevel2, "notification_reminder_delay_minutes_2"},
    {NotificationType::ReminderLevel3, "notification_reminder_delay_minutes_3"},
    {NotificationType::ReminderLevel4, "notification_reminder_delay_minutes_4"},
    {NotificationType::ReminderLevel5, "notification_reminder_delay_minutes_5"},
    {NotificationType::ReminderLevel6, "notification_reminder_delay_minutes_6"},
}};

class NotificationsController final : public ::Common::AbstractController, public INotificationsController {
 public:
  struct Dependencies {
    std::shared_ptr<ILocalNotificationsService> service;
    std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted;
    std::shared_ptr<::User::IUserAccountAndPreferencesController> account;
    std::shared_ptr<DailyReward::SaveDailyRewardCountController> dailyRewardCount;
    std::shared_ptr<DailyReward::DailyRewardStatusController> dailyRewardStatus;
  };
  using Interfaces = engine::di::Interfaces<INotificationsController>;
  explicit NotificationsController(Dependencies deps) : d(std::move(deps)) {}
  const engine::rx::IReadOnlyReactiveProperty<::Common::Notifications::NotificationsStatus>& NotificationsStatus() const override { return notificationsStatus; }

 protected:
  void InitializeController() override;

 private:
  void Update();
  Dependencies d;
  engine::rx::ReactiveProperty<::Common::Notifications::NotificationsStatus> notificationsStatus{{false, false}};
};

class NotificationsDebugController final : public ::Common::AbstractController {
 public:
  using Inject = engine::di::Deps<INotificationsController>;
  explicit NotificationsDebugController(std::shared_ptr<INotificationsController> notifications) : notifications(std::move(notifications)) {}

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<INotificationsController> notifications;
};

class NotificationToggleController final : public ::Common::AbstractController {
 public:
  using Inject = engine::di::Deps<engine::di::Id<"OptionsMenu/ToggleDailyRewardNotificationsButtonRoot", engine::scene::GameObject>,
                                  INotificationsController>;
  NotificationToggleController(std::shared_ptr<engine::scene::GameObject> root, std::shared_ptr<INotificationsController> notifications)
      : root(std::move(root)), notifications(std::move(notifications)) {}

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<engine::scene::GameObject> root;
  std::shared_ptr<INotificationsController> notifications;
};

class ReminderNotificationsToCancelController final : public ::Common::AbstractController {
 public:
  using Inject = engine::di::Deps<ILocalNotificationsService, INotificationsController, ::Loading::ILoadingCompletedStream,
                                  engine::sdk::ApplicationFocusEvents>;
  ReminderNotificationsToCancelController(std::shared_ptr<ILocalNotificationsService> service,
                                          std::shared_ptr<INotificationsController> notifications,
                                          std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted,
                                          std::shared_ptr<engine::sdk::ApplicationFocusEvents> focus)
      : service(std::move(service)), notifications(std::move(notifications)), loadingCompleted(std::move(loadingCompleted)), focus(std::move(focus)) {}

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<ILocalNotificationsService> service;
  std::shared_ptr<INotificationsController> notifications;
  std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted;
  std::shared_ptr<engine::sdk::ApplicationFocusEvents> focus;
};

class ReminderNotificationsToSendController final : public ::Common::AbstractController {
 public:
  struct Dependencies {
    std::shared_ptr<::Localization::ILocalizationManager> localization;
    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config;
    std::shared_ptr<ILocalNotificationsService> service;
    std::shared_ptr<INotificationsController> notifications;
    std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted;
    std::shared_ptr<engine::sdk::ApplicationFocusEvents> focus;
  };
  explicit ReminderNotificationsToSendController(Dependencies deps);
  void Shuffle();
  const std::array<int32_t, 6>& NotificationIds() const { return notificationIds; }

 protected:
  void InitializeController() override;

 private:
  void Send();
  Dependencies d;
  std::array<const char*, 6> keyNotificationReminders{"Notifications_Reminder_1", "Notifications_Reminder_2", "Notifications_Reminder_3",
                                                      "Notifications_Reminder_4", "Notifications_Reminder_5", "Notifications_Reminder_6"};
  std::array<const char*, 6> keyNotificationRemindersTitles{"Notifications_Reminder_Title_1", "Notifications_Reminder_Title_2",
                                                            "Notifications_Reminder_Title_3", "Notifications_Reminder_Title_4",
                                                            "Notifications_Reminder_Title_5", "Notifications_Reminder_Title_6"};
  std::mt19937 notificationRandom;
  std::array<int32_t, 6> notificationIds{0, 1, 2, 3, 4, 5};
};

class AskForNotificationIfNeededStream final : public Common::AbstractHotStream<AskForNotificationsReasons>,
                                               public ::Common::Notifications::IAskForNotificationIfNeededStream<AskForNotificationsReasons> {
 public:
  struct Dependencies {
    engine::di::Lazy<::Popups::IPopupController<Popups::Entities::PopupType>> popups;
    engine::di::Id<"OptionsMenu/ToggleDailyRewardNotificationsButton", Common::Component::Runtime::IButton> button;
    std::shared_ptr<ILocalNotificationsService> service;
    std::shared_ptr<engine::io::IPreferences> preferences;
  };
  using Interfaces = engine::di::Interfaces<::Common::Notifications::IAskForNotificationIfNeededStream<AskForNotificationsReasons>>;
  explicit AskForNotificationIfNeededStream(Dependencies deps) : d(std::move(deps)) {}

 protected:
  engine::rx::Observable<AskForNotificationsReasons> Describe() override;

 private:
  Dependencies d;
};

/// Never emits: no platform here keeps the game's notifications off in its own settings.
class WantToShowIOSApplicationSettingNotificationsAreDisabledPopupStream final
    : public ::Common::Notifications::IWantToShowIOSApplicationSettingNotificationsAreDisabledPopupStream {
 public:
  using Interfaces = engine::di::Interfaces<::Common::Notifications::IWantToShowIOSApplicationSettingNotificationsAreDisabledPopupStream>;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<engine::rx::Unit>) override { return engine::rx::Disposable{}; }
};

class GameNotificationsInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace SampleGame::Scripts::Notifications
