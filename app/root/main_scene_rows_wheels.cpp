// The daily and premium wheels' rows; the home screen's requests for the daily
// wheel and its presentation relayed to the feature, which lies below the
// home screen; the button's box and countdown; and the
// free-spin reminder joined to the application's focus and to the game's
// local notifications.
#include "app/root/main_scene_rows.h"

#include <string>

#include "engine/di/container.h"
#include "engine/rx/select.h"
#include "engine/scene/game_object.h"
#include "foundations/streams/observable_contract.h"
#include "game/home/daily_reward_button.h"
#include "game/home/splash_menu_signals.h"
#include "engine/sdk/application_focus.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/daily_reward/daily_reward_button.h"
#include "meta/daily_reward/daily_reward_installer.h"
#include "meta/daily_reward/daily_reward_notifications.h"
#include "meta/daily_reward/daily_reward_popup_requests.h"
#include "meta/daily_reward/daily_reward_presentation.h"
#include "meta/daily_reward/premium_daily_reward.h"
#include "meta/daily_reward/premium_daily_reward_installer.h"
#include "meta/popups/streams/velmora_popup_installer.h"
#include "platform/device_services/application_focus.h"
#include "telemetry/notifications/local_notifications.h"

namespace Lettora::Scripts::Runtime::Root::Rows {

namespace {
/// A home screen's request as the daily wheel takes it (the home screen lies above the feature).
template <class FromHome, class ToFeature>
class DailyRewardRequestFromHome final : public virtual Common::IObservable<ToFeature> {
 public:
  using Home = Common::IObservable<FromHome>;
  using Inject = engine::di::Deps<engine::di::Lazy<Home>>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<ToFeature>>;
  explicit DailyRewardRequestFromHome(engine::di::LazyRef<Home> home) : home(std::move(home)) {}
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<ToFeature> observer) override {
    return (home.Get()->AsObservable() | engine::rx::Select([](const FromHome&) { return ToFeature{}; })).SubscribeObserver(std::move(observer));
  }

 private:
  engine::di::LazyRef<Home> home;
};

/// A feature's popup view, switched by the presenter for its kind.
void BindWheelPopupView(Container& c, Popups::PopupType kind, const char* rootId) {
  const std::string id = rootId;
  c.Bind<Popups::FeaturePopupView>()
      .FromMethod([kind, id](const engine::di::InjectContext& context) {
        return std::make_shared<Popups::FeaturePopupView>(
            Popups::FeaturePopupView{kind, context.Resolve<engine::scene::GameObject>(engine::di::BindingId(id))});
      })
      .AsSingle();
}

/// The free-spin reminder through the game's one notifications service, under the player's switch.
class DailyRewardLocalNotifications final : public DailyReward::IDailyRewardLocalNotifications {
 public:
  using Inject = engine::di::Deps<Common::Notifications::ILocalNotificationsService, Common::Notifications::INotificationsController>;
  using Interfaces = engine::di::Interfaces<DailyReward::IDailyRewardLocalNotifications>;
  DailyRewardLocalNotifications(std::shared_ptr<Common::Notifications::ILocalNotificationsService> service,
                                std::shared_ptr<Common::Notifications::INotificationsController> status)
      : service(std::move(service)), status(std::move(status)) {}
  bool NotificationsEnabled() const override {
    const auto& current = status->NotificationsStatus().Value();
    return current.FeatureAvailable && current.NotificationsEnabled;
  }
  void Schedule(int32_t id, double delaySeconds, const std::string& title, const std::string& message) override {
    service->SendNotification2(id, static_cast<int64_t>(delaySeconds * 1000), title, message);
  }
  void Cancel(int32_t id) override { service->CancelNotification(id); }

 private:
  std::shared_ptr<Common::Notifications::ILocalNotificationsService> service;
  std::shared_ptr<Common::Notifications::INotificationsController> status;
};
}  // namespace

void DailyRewardWheel(Container& c, M) {
  c.Install<DailyReward::GameDailyRewardInstaller>();
  c.BindInterfacesTo<DailyRewardRequestFromHome<Menus::Splash::WantToShowDailyRewardPopupFromSplashMenu,
                                                DailyReward::WantToShowDailyRewardPopupFromHome>>()
      .AsSingle();
  c.BindInterfacesTo<DailyRewardRequestFromHome<DailyReward::WantToShowDailyRewardPresentationPopup,
                                                DailyReward::WantToShowDailyRewardPresentationFromHome>>()
      .AsSingle();
  BindWheelPopupView(c, Popups::PopupType::DailyRewardPresentation, "Popup/DailyRewardPresentation/Root");
  // The home screen's row binds its buttons' stand-ins; this one is built.
  c.Rebind<Menus::Splash::ISplashMenuDailyRewardButtonService>().To<Menus::Splash::SplashMenuDailyRewardButtonService>().AsSingle();
  // Its reminder reads the application's focus stream (row 54).
  c.BindInterfacesTo<DailyRewardLocalNotifications>().AsSingle();
  Common::BindingExtensions::BindController<DailyReward::DailyRewardNotificationController>(c);
  Common::BindingExtensions::BindController<DailyReward::DailyRewardSplashButtonController>(c);
}

void PremiumDailyRewardWheel(Container& c, M) {
  c.Install<DailyReward::GamePremiumDailyRewardInstaller>();
  // The start-up chain's premium step is answered here, in place of the start-up stand-in's answer.
  c.Rebind<Common::IObservable<::Startup::PremiumDailyRewardInitializedInfo>>()
      .FromMethod([](const engine::di::InjectContext& context) { return context.Resolve<DailyReward::PremiumDailyRewardConfigurationController>(); })
      .AsSingle();
  BindWheelPopupView(c, Popups::PopupType::PremiumDailyReward, "Popup/PremiumDailyReward/Root");
}

}  // namespace Lettora::Scripts::Runtime::Root::Rows
