#pragma once
/// Reminders of a game, written once over the game's table: its notification
/// status (a first daily reward collected and the player's switch on), the
/// reminders scheduled each time the player leaves and cancelled when the
/// player comes back or turns the switch off, the switch shown only once the
/// feature is available, and the moments to ask for the permission.
///
/// A game's table is a type holding:
///
/// | member            | what                                                              |
/// |-------------------|-------------------------------------------------------------------|
/// | `kReminders`      | the reminders' notification ids, in the order they are sent       |
/// | `kToggleRoot`     | the scene id of the element holding the switch                    |
/// | `kAskPopup`       | the popup whose closing, at the first daily reward, asks           |
/// | `kAskOnlyOnAccept`| whether that popup must close with Accept to ask                  |
/// | `PopupKind`, `Reasons`, `DailyRewardCount`, `DailyRewardStatus` | the game's types      |
///
///   focus lost, status {true, true}  -> reminder n (from 1) at "notification_reminder_delay_minutes_<n>"
///                                       minutes, the text pairs "Notifications_Reminder_Title_<k>" and
///                                       "Notifications_Reminder_<k>" (k from 1) dealt in a shuffled order
///   loading completed / focus back   -> the reminders cancelled (other features' ids left)
///   switch turned off                -> the reminders cancelled

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <utility>

#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/io/preferences.h"
#include "engine/rx/merge.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/select.h"
#include "engine/rx/take.h"
#include "engine/rx/where.h"
#include "engine/scene/game_object.h"
#include "engine/sdk/application_focus.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/controllers/binding_extensions.h"
#include "foundations/streams/hot_streams.h"
#include "platform/config/config_values.h"
#include "platform/localisation/localization_manager.h"
#include "shared/account/user_account_contracts.h"
#include "telemetry/notifications/local_notifications.h"
#include "telemetry/notifications/local_notifications_service.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/widgets/buttons/button.h"

namespace Common::Notifications::Reminders {

namespace detail {
/// The moments the application gains (`gained`) or loses the focus.
engine::rx::Observable<engine::rx::Unit> FocusMoments(const engine::sdk::ApplicationFocusEvents& focus, bool gained);
/// Reminders are sent and cancelled only while both flags are on.
inline bool Allowed(const NotificationsStatus& status) { return status.FeatureAvailable && status.NotificationsEnabled; }
/// The preference of the daily rewards collected reads at most one (or is absent).
bool AtFirstDailyReward(const engine::io::IPreferences& preferences);
/// The configuration key of reminder `n`'s delay, and the keys of text pair `n` (both from 1).
std::string DelayKey(std::size_t n);
std::string TitleKey(std::size_t n);
std::string BodyKey(std::size_t n);
template <class T>
auto ToUnit() {
  return engine::rx::Select([](const T&) { return engine::rx::Unit{}; });
}
}  // namespace detail

template <class Table>
class NotificationsControllerOf final : public ::Common::AbstractController, public INotificationsController {
 public:
  using Count = typename Table::DailyRewardCount;
  using Status = typename Table::DailyRewardStatus;
  using Inject = engine::di::Deps<ILocalNotificationsService, ::Loading::ILoadingCompletedStream,
                                  ::User::IUserAccountAndPreferencesController, Count, Status>;
  using Interfaces = engine::di::Interfaces<INotificationsController>;
  NotificationsControllerOf(std::shared_ptr<ILocalNotificationsService> service,
                            std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted,
                            std::shared_ptr<::User::IUserAccountAndPreferencesController> account,
                            std::shared_ptr<Count> dailyRewardCount, std::shared_ptr<Status> dailyRewardStatus)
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
  void InitializeController() override {
    // Every notification of the game waits for 08:00 rather than post between midnight and then.
    service->SetNotificationsOffTimeSlot(0, 8);
    (loadingCompleted->AsObservable() | engine::rx::Take(1))
        .Subscribe([this](const engine::rx::Unit&) {
          Update();
          engine::rx::Merge(account->DailyRewardNotificationsToggled().AsObservable() |
                                detail::ToUnit<::User::DailyRewardNotificationsToggled>(),
                            dailyRewardStatus->Available().AsObservable() | detail::ToUnit<bool>(),
                            dailyRewardCount->Count().AsObservable() | detail::ToUnit<int32_t>())
              .Subscribe([this](const engine::rx::Unit&) { Update(); })
              .AddTo(Disposable);
        })
        .AddTo(Disposable);
  }

 private:
  void Update() {
    notificationsStatus.SetValueAndForceNotify(
        {dailyRewardCount->Count().Value() > 0, account->DailyRewardNotificationsToggled().Value().Toggled});
  }

  std::shared_ptr<ILocalNotificationsService> service;
  std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted;
  std::shared_ptr<::User::IUserAccountAndPreferencesController> account;
  std::shared_ptr<Count> dailyRewardCount;
  std::shared_ptr<Status> dailyRewardStatus;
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
template <class Table>
class NotificationToggleControllerOf final : public ::Common::AbstractController {
 public:
  using Inject = engine::di::Deps<INotificationsController, engine::di::Id<Table::kToggleRoot, engine::scene::GameObject>>;
  NotificationToggleControllerOf(std::shared_ptr<INotificationsController> notificationsController,
                                 std::shared_ptr<engine::scene::GameObject> toggleRoot)
      : notificationsController(std::move(notificationsController)), toggleRoot(std::move(toggleRoot)) {}

 protected:
  void InitializeController() override {
    notificationsController->NotificationsStatus()
        .AsObservable()
        .Subscribe([this](const ::Common::Notifications::NotificationsStatus& status) {
          toggleRoot->SetActive(status.FeatureAvailable);
        })
        .AddTo(Disposable);
  }

 private:
  std::shared_ptr<INotificationsController> notificationsController;
  std::shared_ptr<engine::scene::GameObject> toggleRoot;
};

template <class Table>
class ReminderNotificationsToCancelControllerOf final : public ::Common::AbstractController {
 public:
  using Inject = engine::di::Deps<ILocalNotificationsService, INotificationsController,
                                  ::Loading::ILoadingCompletedStream, engine::sdk::ApplicationFocusEvents>;
  ReminderNotificationsToCancelControllerOf(std::shared_ptr<ILocalNotificationsService> service,
                                            std::shared_ptr<INotificationsController> notificationsController,
                                            std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted,
                                            std::shared_ptr<engine::sdk::ApplicationFocusEvents> focus)
      : service(std::move(service)),
        notificationsController(std::move(notificationsController)),
        loadingCompleted(std::move(loadingCompleted)),
        focus(std::move(focus)) {}

 protected:
  void InitializeController() override {
    engine::rx::Merge(loadingCompleted->AsObservable() | engine::rx::Take(1), detail::FocusMoments(*focus, true))
        .Subscribe([this](const engine::rx::Unit&) {
          if (!detail::Allowed(notificationsController->NotificationsStatus().Value())) return;
          NotificationsLogger::Log("ReminderNotificationsToCancelController. Cancelling notifications.");
          CancelReminders();
        })
        .AddTo(Disposable);
    // Turning the switch off withdraws what is still scheduled, so "off" holds
    // even for reminders a return did not cancel (a return before loading ended).
    notificationsController->NotificationsStatus()
        .AsObservable()
        .Subscribe([this, wasEnabled = false](const ::Common::Notifications::NotificationsStatus& status) mutable {
          if (std::exchange(wasEnabled, status.NotificationsEnabled) && !status.NotificationsEnabled) CancelReminders();
        })
        .AddTo(Disposable);
  }

 private:
  void CancelReminders() {
    for (const auto id : Table::kReminders) service->CancelNotification(static_cast<int>(id));
  }

  std::shared_ptr<ILocalNotificationsService> service;
  std::shared_ptr<INotificationsController> notificationsController;
  std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted;
  std::shared_ptr<engine::sdk::ApplicationFocusEvents> focus;
};

template <class Table>
class ReminderNotificationsToSendControllerOf final : public ::Common::AbstractController {
 public:
  static constexpr std::size_t kCount = Table::kReminders.size();
  using Inject = engine::di::Deps<ILocalNotificationsService, INotificationsController,
                                  ::Loading::ILoadingCompletedStream, engine::sdk::ApplicationFocusEvents,
                                  ::DefaultConfig::Runtime::IConfigValuesService, ::Localization::ILocalizationManager>;
  ReminderNotificationsToSendControllerOf(std::shared_ptr<ILocalNotificationsService> service,
                                          std::shared_ptr<INotificationsController> notificationsController,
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
            std::chrono::system_clock::now().time_since_epoch().count())) {
    for (std::size_t k = 0; k < kCount; ++k) notificationIds[k] = static_cast<int>(k);
  }

  /// The text pair of each reminder, in the order they are sent.
  const std::array<int, kCount>& TextOrder() const { return notificationIds; }

  /// Each shuffle starts from the previous order, as the generator lives with the scene.
  void Shuffle() {
    for (int i = 0; i < static_cast<int>(kCount); ++i) {
      std::uniform_int_distribution<int> pick(i, static_cast<int>(kCount) - 1);
      std::swap(notificationIds[static_cast<std::size_t>(i)],
                notificationIds[static_cast<std::size_t>(pick(notificationRandom))]);
    }
  }

 protected:
  void InitializeController() override {
    (loadingCompleted->AsObservable() | engine::rx::Take(1))
        .Subscribe([this](const engine::rx::Unit&) {
          detail::FocusMoments(*focus, false)
              .Subscribe([this](const engine::rx::Unit&) { SendReminders(); })
              .AddTo(Disposable);
        })
        .AddTo(Disposable);
  }

 private:
  void SendReminders() {
    if (!detail::Allowed(notificationsController->NotificationsStatus().Value())) return;
    NotificationsLogger::Log("ReminderNotificationsToSendController. Preparing reminder notifications");
    Shuffle();
    for (std::size_t k = 0; k < kCount; ++k) {
      const auto minutes = std::chrono::minutes(configValues->GetIntValue(detail::DelayKey(k + 1)));
      const auto pair = static_cast<std::size_t>(notificationIds[k]) + 1;
      service->SendNotification(LocalNotification{static_cast<int>(Table::kReminders[k]),
                                                  std::chrono::duration_cast<std::chrono::milliseconds>(minutes),
                                                  localization->Get(detail::TitleKey(pair)),
                                                  localization->Get(detail::BodyKey(pair))});
    }
  }

  std::shared_ptr<ILocalNotificationsService> service;
  std::shared_ptr<INotificationsController> notificationsController;
  std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted;
  std::shared_ptr<engine::sdk::ApplicationFocusEvents> focus;
  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValues;
  std::shared_ptr<::Localization::ILocalizationManager> localization;
  std::mt19937 notificationRandom;
  std::array<int, kCount> notificationIds{};
};

/// AfterFirstDailyReward when the table's popup closes (with Accept, where the
/// table asks for it) at the first daily reward; NotificationButtonClick for a
/// click on the options switch while the permission was never asked for.
template <class Table>
class AskForNotificationIfNeededStreamOf final
    : public ::Common::AbstractHotStream<typename Table::Reasons>,
      public ::Common::Notifications::IAskForNotificationIfNeededStream<typename Table::Reasons> {
 public:
  using Reasons = typename Table::Reasons;
  using Kind = typename Table::PopupKind;
  using IButton = ::Common::Component::Runtime::IButton;
  // Lazy: the popup queue is built over streams that read this one.
  using Inject = engine::di::Deps<engine::di::Lazy<::Popups::IPopupController<Kind>>,
                                  engine::di::Id<"OptionsMenu/ToggleDailyRewardNotificationsButton", IButton>,
                                  ILocalNotificationsService, engine::io::IPreferences>;
  using Interfaces = engine::di::Interfaces<::Common::Notifications::IAskForNotificationIfNeededStream<Reasons>>;
  AskForNotificationIfNeededStreamOf(engine::di::Lazy<::Popups::IPopupController<Kind>> popupController,
                                     std::shared_ptr<IButton> toggleButton,
                                     std::shared_ptr<ILocalNotificationsService> service,
                                     std::shared_ptr<engine::io::IPreferences> preferences)
      : popupController(std::move(popupController)),
        toggleButton(std::move(toggleButton)),
        service(std::move(service)),
        preferences(std::move(preferences)) {}

 protected:
  engine::rx::Observable<Reasons> Describe() override {
    auto* self = this;
    auto afterFirstDailyReward =
        popupController.Get()->CurrentPopupState().AsObservable() |
        engine::rx::Where([self](const ::Popups::PopupState<Kind>& state) {
          return state.TransitionState == ::Popups::PopupTransitionState::Closed && state.CustomInfo == Table::kAskPopup &&
                 (!Table::kAskOnlyOnAccept || state.ClosingReason == ::Popups::PopupClosingReason::Accept) &&
                 detail::AtFirstDailyReward(*self->preferences);
        }) |
        engine::rx::Select([](const ::Popups::PopupState<Kind>&) { return Reasons::AfterFirstDailyReward; });
    auto buttonClick = toggleButton->OnClickAsObservable() |
                       engine::rx::Where([self](const engine::rx::Unit&) { return self->service->MustAskNotification(); }) |
                       engine::rx::Select([](const engine::rx::Unit&) { return Reasons::NotificationButtonClick; });
    return engine::rx::Merge(std::move(afterFirstDailyReward), std::move(buttonClick));
  }

 private:
  engine::di::Lazy<::Popups::IPopupController<Kind>> popupController;
  std::shared_ptr<IButton> toggleButton;
  std::shared_ptr<ILocalNotificationsService> service;
  std::shared_ptr<engine::io::IPreferences> preferences;
};

/// Never asks: the desktop has no settings page for the permission.
class WantToShowIOSApplicationSettingNotificationsAreDisabledPopupStream final
    : public ::Common::AbstractHotStream<engine::rx::Unit>,
      public ::Common::Notifications::IWantToShowIOSApplicationSettingNotificationsAreDisabledPopupStream {
 public:
  using Interfaces =
      engine::di::Interfaces<::Common::Notifications::IWantToShowIOSApplicationSettingNotificationsAreDisabledPopupStream>;

 protected:
  engine::rx::Observable<engine::rx::Unit> Describe() override;
};

/// Binds the status, its log, the switch, the two reminder controllers and
/// the two permission streams of one game, in that order.
template <class Table>
void InstallRemindersOf(engine::di::Container& container) {
  using B = ::Common::BindingExtensions;
  B::BindController<NotificationsControllerOf<Table>>(container);
  B::BindController<NotificationsDebugController>(container);
  B::BindController<NotificationToggleControllerOf<Table>>(container);
  B::BindController<ReminderNotificationsToCancelControllerOf<Table>>(container);
  B::BindController<ReminderNotificationsToSendControllerOf<Table>>(container);
  B::BindStream<AskForNotificationIfNeededStreamOf<Table>>(container);
  B::BindStream<WantToShowIOSApplicationSettingNotificationsAreDisabledPopupStream>(container);
}

}  // namespace Common::Notifications::Reminders
