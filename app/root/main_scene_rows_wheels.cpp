// The daily and premium wheels' rows, and the home screen's request for the
// daily wheel relayed to the feature, which lies below the home screen.
#include "app/root/main_scene_rows.h"
#include "engine/di/container.h"
#include "engine/rx/select.h"
#include "engine/scene/game_object.h"
#include "foundations/streams/observable_contract.h"
#include "game/home/daily_reward_button.h"
#include "game/home/splash_menu_signals.h"
#include "meta/daily_reward/daily_reward_installer.h"
#include "meta/daily_reward/daily_reward_popup_requests.h"
#include "meta/daily_reward/premium_daily_reward.h"
#include "meta/daily_reward/premium_daily_reward_installer.h"
#include "meta/popups/streams/velmora_popup_installer.h"

namespace Lettora::Scripts::Runtime::Root::Rows {

namespace {
class DailyRewardRequestFromHome final : public virtual Common::IObservable<DailyReward::WantToShowDailyRewardPopupFromHome> {
 public:
  using Home = Common::IObservable<Menus::Splash::WantToShowDailyRewardPopupFromSplashMenu>;
  using Inject = engine::di::Deps<engine::di::Lazy<Home>>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<DailyReward::WantToShowDailyRewardPopupFromHome>>;
  explicit DailyRewardRequestFromHome(engine::di::LazyRef<Home> home) : home(std::move(home)) {}
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<DailyReward::WantToShowDailyRewardPopupFromHome> observer) override {
    return (home.Get()->AsObservable() | engine::rx::Select([](const Menus::Splash::WantToShowDailyRewardPopupFromSplashMenu&) {
              return DailyReward::WantToShowDailyRewardPopupFromHome{};
            }))
        .SubscribeObserver(std::move(observer));
  }

 private:
  engine::di::LazyRef<Home> home;
};
}  // namespace

void DailyRewardWheel(Container& c, M) {
  c.Install<DailyReward::GameDailyRewardInstaller>();
  c.BindInterfacesTo<DailyRewardRequestFromHome>().AsSingle();
  // The home screen's row binds its buttons' stand-ins; this one is built.
  c.Rebind<Menus::Splash::ISplashMenuDailyRewardButtonService>().To<Menus::Splash::SplashMenuDailyRewardButtonService>().AsSingle();
}

void PremiumDailyRewardWheel(Container& c, M) {
  c.Install<DailyReward::GamePremiumDailyRewardInstaller>();
  // The start-up chain's premium step is answered here, in place of the start-up stand-in's answer.
  c.Rebind<Common::IObservable<::Startup::PremiumDailyRewardInitializedInfo>>()
      .FromMethod([](const engine::di::InjectContext& context) { return context.Resolve<DailyReward::PremiumDailyRewardConfigurationController>(); })
      .AsSingle();
  c.Bind<Popups::FeaturePopupView>()
      .FromMethod([](const engine::di::InjectContext& context) {
        return std::make_shared<Popups::FeaturePopupView>(Popups::FeaturePopupView{
            Popups::PopupType::PremiumDailyReward,
            context.Resolve<engine::scene::GameObject>(engine::di::BindingId("Popup/PremiumDailyReward/Root"))});
      })
      .AsSingle();
}

}  // namespace Lettora::Scripts::Runtime::Root::Rows
