#include "sample/features/reminders/sample_reminders.h"

#include <chrono>
#include <utility>

#include "engine/di/container.h"
#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/rx/take.h"
#include "engine/rx/where.h"
#include "foundations/controllers/binding_extensions.h"
#include "telemetry/notifications/local_notifications_service.h"

namespace SampleGame::Scripts::Notifications {

using ::Common::Notifications::LocalNotification;
using ::Common::Notifications::NotificationsLogger;
using engine::rx::Unit;

namespace {

template <class T>
auto ToUnit() {
  return engine::rx::Select([](const T&) { return Unit{}; });
}

engine::rx::Observable<Unit> FocusMoments(const engine::sdk::ApplicationFocusEvents& focus, bool gained) {
  return focus.FocusChanged() | engine::rx::Where([gained](bool hasFocus) { return hasFocus == gained; }) | ToUnit<bool>();
}

bool Allowed(const NotificationsStatus& status) { return status.FeatureAvailable && status.NotificationsEnabled; }

}  // namespace

void NotificationsController::InitializeController() {
  d.service->SetNotificationsOffTimeSlot(0, 8);
  (d.loadingCompleted->AsObservable() | engine::rx::Take(1))
      .Subscribe([this](const Unit&) {
        Update();
        engine::rx::Merge(d.account->DailyRewardNotificationsToggled().AsObservable() | ToUnit<::User::DailyRewardNotificationsToggled>(),
                          d.dailyRewardStatus->Available().AsObservable() | ToUnit<bool>(),
                          d.dailyRewardCount->Count().AsObservable() | ToUnit<int32_t>())
            .Subscribe([this](const Unit&) { Update(); })
            .AddTo(Disposable);
      })
      .AddTo(Disposable);
}

void NotificationsController::Update() {
  notificationsStatus.SetValueAndForceNotify({d.dailyRewardCount->Count().Value() > 0, d.account->DailyRewardNotificationsToggled().Value().Toggled});
}

void NotificationsDebugController::InitializeController() {
  notifications->NotificationsStatus()
      .AsObservable()
      .Subscribe([](const NotificationsStatus& status) { NotificationsLogger::Log("Nofications status : " + status.ToString()); })
      .AddTo(Disposable);
}

void NotificationToggleController::InitializeController() {
  notifications->NotificationsStatus()
      .AsObservable()
      .Subscribe([this](const NotificationsStatus& status) { root->SetActive(status.FeatureAvailable); })
      .AddTo(Disposable);
}

void ReminderNotificationsToCancelController::InitializeController() {
  engine::rx::Merge(loadingCompleted->AsObservable() | engine::rx::Take(1), FocusMoments(*focus, true))
      .Subscribe([this](const Unit&) {
        if (!Allowed(notifications->NotificationsStatus().Value())) return;
        NotificationsLogger::Log("ReminderNotificationsToCancelController. Cancelling notifications.");
        for (const Reminder& reminder : kReminders) service->CancelNotification(static_cast<int>(reminder.id));
      })
      .AddTo(Disposable);
}

ReminderNotificationsToSendController::ReminderNotificationsToSendController(Dependencies deps)
    : d(std::move(deps)),
      notificationRandom(static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count())) {}

void ReminderNotificationsToSendController::InitializeController() {
  (d.loadingCompleted->AsObservable() | engine::rx::Take(1))
      .Subscribe([this](const Unit&) { FocusMoments(*d.focus, false).Subscribe([this](const Unit&) { Send(); }).AddTo(Disposable); })
      .AddTo(Disposable);
}

void ReminderNotificationsToSendController::Send() {
  if (!Allowed(d.notifications->NotificationsStatus().Value())) return;
  NotificationsLogger::Log("ReminderNotificationsToSendController. Preparing reminder notifications");
  Shuffle();
  for (size_t n = 0; n < kReminders.size(); ++n) {
    const auto minutes = std::chrono::minutes(d.config->GetIntValue(kReminders[n].delayKey));
    const auto pair = static_cast<size_t>(notificationIds[n]);
    d.service->SendNotification(LocalNotification{static_cast<int>(kReminders[n].id), std::chrono::duration_cast<std::chrono::milliseconds>(minutes),
                                                  d.localization->Get(keyNotificationRemindersTitles[pair]),
                                                  d.localization->Get(keyNotificationReminders[pair])});
  }
}

void ReminderNotificationsToSendController::Shuffle() {
  for (int i = 0; i < static_cast<int>(notificationIds.size()); ++i) {
    std::uniform_int_distribution<int> pick(i, static_cast<int>(notificationIds.size()) - 1);
    std::swap(notificationIds[static_cast<size_t>(i)], notificationIds[static_cast<size_t>(pick(notificationRandom))]);
  }
}

engine::rx::Observable<AskForNotificationsReasons> AskForNotificationIfNeededStream::Describe() {
  using Kind = Popups::Entities::PopupType;
  using State = ::Popups::PopupState<Kind>;
  auto self = this;
  auto firstReward = d.popups.Get()->CurrentPopupState().AsObservable() | engine::rx::Where([self](const State& state) {
                       if (state.CustomInfo != Kind::DailyReward || state.TransitionState != ::Popups::PopupTransitionState::Closed) return false;
                       const char* key = DailyReward::DailyRewardPlayerPrefKeys::DailyRewardConsumedCountPrefKey;
                       return !self->d.preferences->HasKey(key) || self->d.preferences->GetInt(key) < 2;
                     }) |
                     engine::rx::Select([](const State&) { return AskForNotificationsReasons::AfterFirstDailyReward; });
  auto button = d.button->OnClickAsObservable() | engine::rx::Where([self](const Unit&) { return self->d.service->MustAskNotification(); }) |
                engine::rx::Select([](const Unit&) { return AskForNotificationsReasons::NotificationButtonClick; });
  return engine::rx::Merge(std::move(firstReward), std::move(button));
}

void GameNotificationsInstaller::InstallBindings(engine::di::Container& container) {
  using Common::BindingExtensions;
  BindingExtensions::BindController<NotificationsController>(container);
  BindingExtensions::BindController<NotificationsDebugController>(container);
  BindingExtensions::BindController<NotificationToggleController>(container);
  BindingExtensions::BindController<ReminderNotificationsToCancelController>(container);
  BindingExtensions::BindController<ReminderNotificationsToSendController>(container);
  BindingExtensions::BindStream<AskForNotificationIfNeededStream>(container);
  container.BindInterfacesTo<WantToShowIOSApplicationSettingNotificationsAreDisabledPopupStream>().AsSingle();
}

}  // namespace SampleGame::Scripts::Notifications
