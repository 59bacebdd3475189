#include "telemetry/notifications/reminders/game_notifications.h"

#include <chrono>

#include "engine/io/preferences.h"
#include "engine/rx/basic_sources.h"
#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/rx/take.h"
#include "engine/rx/where.h"
#include "engine/scene/game_object.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/rewards/daily_reward_contracts.h"
#include "platform/config/config_values.h"
#include "platform/localisation/localization_manager.h"
#include "shared/account/user_account_contracts.h"
#include "telemetry/notifications/local_notifications_service.h"

namespace Lettora::Scripts::Runtime::Notifications {

using ::Common::Notifications::LocalNotification;
using ::Common::Notifications::NotificationsLogger;
using engine::rx::Unit;

namespace {

template <class T>
auto ToUnit() {
  return engine::rx::Select([](const T&) { return Unit{}; });
}

engine::rx::Observable<Unit> FocusMoments(const engine::sdk::ApplicationFocusEvents& focus, bool gained) {
  return focus.FocusChanged() | engine::rx::Where([gained](bool hasFocus) { return hasFocus == gained; }) |
         ToUnit<bool>();
}

bool Allowed(const NotificationsStatus& status) { return status.FeatureAvailable && status.NotificationsEnabled; }

}  // namespace

void NotificationsController::InitializeController() {
  // Every notification of the game, the daily reward's and the leaderboard's
  // included, waits for 08:00 rather than post between midnight and then.
  service->SetNotificationsOffTimeSlot(0, 8);
  (loadingCompleted->AsObservable() | engine::rx::Take(1))
      .Subscribe([this](const Unit&) {
        UpdateAvailable();
        engine::rx::Merge(account->DailyRewardNotificationsToggled().AsObservable() |
                              ToUnit<::User::DailyRewardNotificationsToggled>(),
                          dailyRewardStatus->Available().AsObservable() | ToUnit<bool>(),
                          dailyRewardCount->Count().AsObservable() | ToUnit<int32_t>())
            .Subscribe([this](const Unit&) { UpdateAvailable(); })
            .AddTo(Disposable);
      })
      .AddTo(Disposable);
}

void NotificationsController::UpdateAvailable() {
  notificationsStatus.SetValueAndForceNotify(
      {dailyRewardCount->Count().Value() > 0, account->DailyRewardNotificationsToggled().Value().Toggled});
}

void NotificationsDebugController::InitializeController() {
  notificationsController->NotificationsStatus()
      .AsObservable()
      .Subscribe([](const NotificationsStatus& status) { NotificationsLogger::Log("Nofications status : " + status.ToString()); })
      .AddTo(Disposable);
}

void NotificationToggleController::InitializeController() {
  notificationsController->NotificationsStatus()
      .AsObservable()
      .Subscribe([this](const NotificationsStatus& status) { toggleRoot->SetActive(status.FeatureAvailable); })
      .AddTo(Disposable);
}

void ReminderNotificationsToCancelController::InitializeController() {
  engine::rx::Merge(loadingCompleted->AsObservable() | engine::rx::Take(1), FocusMoments(*focus, true))
      .Subscribe([this](const Unit&) {
        if (!Allowed(notificationsController->NotificationsStatus().Value())) return;
        NotificationsLogger::Log("ReminderNotificationsToCancelController. Cancelling notifications.");
        CancelReminders();
      })
      .AddTo(Disposable);
  // Turning the switch off withdraws what is still scheduled, so "off" holds
  // even for reminders a return did not cancel (a return before loading ended).
  notificationsController->NotificationsStatus()
      .AsObservable()
      .Subscribe([this, wasEnabled = false](const NotificationsStatus& status) mutable {
        if (std::exchange(wasEnabled, status.NotificationsEnabled) && !status.NotificationsEnabled) CancelReminders();
      })
      .AddTo(Disposable);
}

void ReminderNotificationsToCancelController::CancelReminders() {
  for (const Reminder& reminder : kReminders) service->CancelNotification(static_cast<int>(reminder.id));
}

ReminderNotificationsToSendController::ReminderNotificationsToSendController(
    std::shared_ptr<ILocalNotificationsService> service, std::shared_ptr<INotificationsController> notificationsController,
    std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted,
    std::shared_ptr<engine::sdk::ApplicationFocusEvents> focus,
    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValues,
    std::shared_ptr<::Localization::ILocalizationManager> localization)
    : service(std::move(service)),
      notificationsController(std::move(notificationsController)),
      loadingCompleted(std::move(loadingCompleted)),
      focus(std::move(focus)),
      configValues(std::move(configValues)),
      localization(std::move(localization)),
      notificationRandom(static_cast<std::mt19937::result_type>(
          std::chrono::system_clock::now().time_since_epoch().count())) {}

void ReminderNotificationsToSendController::InitializeController() {
  (loadingCompleted->AsObservable() | engine::rx::Take(1))
      .Subscribe([this](const Unit&) {
        FocusMoments(*focus, false).Subscribe([this](const Unit&) { SendReminders(); }).AddTo(Disposable);
      })
      .AddTo(Disposable);
}

void ReminderNotificationsToSendController::SendReminders() {
  if (!Allowed(notificationsController->NotificationsStatus().Value())) return;
  NotificationsLogger::Log("ReminderNotificationsToSendController. Preparing reminder notifications");
  Shuffle();
  for (size_t k = 0; k < kReminders.size(); ++k) {
    const auto minutes = std::chrono::minutes(configValues->GetIntValue(kReminders[k].delayKey));
    const auto pair = static_cast<size_t>(notificationIds[k]);
    service->SendNotification(LocalNotification{static_cast<int>(kReminders[k].id),
                                                std::chrono::duration_cast<std::chrono::milliseconds>(minutes),
                                                localization->Get(keyNotificationRemindersTitles[pair]),
                                                localization->Get(keyNotificationReminders[pair])});
  }
}

// Each shuffle starts from the previous order, as the generator lives with the scene.
void ReminderNotificationsToSendController::Shuffle() {
  for (int i = 0; i < static_cast<int>(notificationIds.size()); ++i) {
    std::uniform_int_distribution<int> pick(i, static_cast<int>(notificationIds.size()) - 1);
    std::swap(notificationIds[static_cast<size_t>(i)], notificationIds[static_cast<size_t>(pick(notificationRandom))]);
  }
}

engine::rx::Observable<AskForNotificationsReasons> AskForNotificationIfNeededStream::Describe() {
  auto afterFirstDailyReward =
      popupController->CurrentPopupState().AsObservable() |
      engine::rx::Where([this](const ::Popups::PopupState<Popups::PopupType>& state) {
        const std::string_view count = DailyReward::IDailyRewardCountController::ConsumedCountKey;
        return state.TransitionState == ::Popups::PopupTransitionState::Closed &&
               state.CustomInfo == Popups::PopupType::DailyRewardAskNotifications &&
               state.ClosingReason == ::Popups::PopupClosingReason::Accept &&
               (!preferences->HasKey(count) || preferences->GetInt(count) <= 1);
      }) |
      engine::rx::Select([](const ::Popups::PopupState<Popups::PopupType>&) {
        return AskForNotificationsReasons::AfterFirstDailyReward;
      });
  auto buttonClick = toggleButton->OnClickAsObservable() |
                     engine::rx::Where([this](const Unit&) { return service->MustAskNotification(); }) |
                     engine::rx::Select([](const Unit&) { return AskForNotificationsReasons::NotificationButtonClick; });
  return engine::rx::Merge(afterFirstDailyReward, buttonClick);
}

engine::rx::Observable<Unit> WantToShowIOSApplicationSettingNotificationsAreDisabledPopupStream::Describe() {
  return engine::rx::Never<Unit>();
}

void GameNotificationsInstaller::InstallBindings(engine::di::Container& container) {
  using B = ::Common::BindingExtensions;
  B::BindController<NotificationsController>(container);
  B::BindController<NotificationsDebugController>(container);
  B::BindController<NotificationToggleController>(container);
  B::BindController<ReminderNotificationsToCancelController>(container);
  B::BindController<ReminderNotificationsToSendController>(container);
  B::BindStream<AskForNotificationIfNeededStream>(container);
  B::BindStream<WantToShowIOSApplicationSettingNotificationsAreDisabledPopupStream>(container);
}

}  // namespace Lettora::Scripts::Runtime::Notifications
