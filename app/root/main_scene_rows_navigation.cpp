/*
 * Registers navigation, the in-game menu with its header, and the goal shortcut. Two adapters join
 * the missions to the popups: one turns the end-of-level menu's request into a popup request for
 * the router, the other lets the mission popups read and advance the running mission. The in-game
 * row installs its features first and then rebinds two tutorial interfaces to the header's real
 * controllers, so the order inside that row matters.
 */
#include "app/navigation/leave_level_stream.h"
#include "app/navigation/lettora_transition_installer.h"
#include "app/root/main_scene_rows.h"
#include "engine/sdk/performance_monitoring.h"
#include "engine/rx/select.h"
#include "foundations/controllers/binding_extensions.h"
#include "game/home/goal_shortcut.h"
#include "game/ingame/header/achievements_popup.h"
#include "game/ingame/header/ingame_rewards_popup.h"
#include "game/ingame/header/rewarded_ad_tip.h"
#include "game/levels/end/end_game_signals.h"
#include "meta/progress/achievements/achievements_controller.h"
#include "shared/levels/level_config_data.h"
#include "platform/net/internet_available_controller.h"
#include "ui/lists/infinite/infinite_list_installer.h"

namespace Lettora::Scripts::Runtime::Root::Rows {

namespace {

/// The end-of-level menu's request for the mission's current state, as the router takes it.
class MissionCurrentStateRequests final : public Popups::Streams::IFeaturePopupRequests {
 public:
  using Requests = Common::IObservable<EndGame::WantToShowDailyMissionCurrentState>;
  using Inject = engine::di::Deps<engine::di::Lazy<Requests>>;
  using Interfaces = engine::di::Interfaces<Popups::Streams::IFeaturePopupRequests>;
  // Keeps the source lazy, so the router can be built before the end-of-level menu that issues the
  // requests.
  explicit MissionCurrentStateRequests(engine::di::LazyRef<Requests> requests) : requests(std::move(requests)) {}
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Popups::WantToShowPopup<Popups::PopupType>> observer) override {
    // The incoming signal's content is ignored: each one becomes a request for the same popup
    // type, DailyMissionCurrentState. The source is resolved here, at subscription.
    return (requests.Get()->AsObservable() | engine::rx::Select([](const EndGame::WantToShowDailyMissionCurrentState&) {
              return ::Popups::WantToShowPopup<Popups::PopupType>{Popups::PopupType::DailyMissionCurrentState};
            }))
        .SubscribeObserver(std::move(observer));
  }

 private:
  engine::di::LazyRef<Requests> requests;
};

/// The mission popups' hold on the running mission, through its progression controller.
class MissionsCollecting final : public InGame::IMissionsV2Collecting {
 public:
  using Inject = engine::di::Deps<Missions::MissionsV2ProgressionController>;
  using Interfaces = engine::di::Interfaces<InGame::IMissionsV2Collecting>;
  // Holds the controller itself and keeps no state of its own, so the popups and the rest of the
  // game see the same mission progress.
  explicit MissionsCollecting(std::shared_ptr<Missions::MissionsV2ProgressionController> missions) : missions(std::move(missions)) {}
  bool ShouldShowMissionPresentation() const override { return missions->ShouldShowMissionPresentation(); }
  void SetMissionPresentationAsShown() override { missions->SetMissionPresentationAsShown(); }
  // This call changes the mission, unlike ShouldShowMissionPresentation. It returns the collected
  // step, or an empty optional when the controller gives none, so a caller has to test the result
  // before using it.
  std::optional<Missions::MissionV2Step> CollectNextStep() override { return missions->CollectNextStep(); }

 private:
  std::shared_ptr<Missions::MissionsV2ProgressionController> missions;
};

}  // namespace

void NavigationIntents(Container& c, M) {
  c.Install<Transitions::LettoraTransitionInstaller<Levels::LevelConfigData, Levels::CategoryConfigurationData, float, float>>();
}
void InGameMenu(Container& c, M) {
  c.Install<InGame::InGameMenuInstaller<Levels::LevelConfigData>>();
  // The header and its popup read the achievements' state, which their controller owns.
  c.Bind<Achievements::AchievementsBook>()
      .FromMethod([](const engine::di::InjectContext& context) {
        auto controller = context.Resolve<Achievements::AchievementsController>();
        // The aliasing constructor of shared_ptr: the pointer leads to the book but shares
        // ownership of the controller. Whoever holds the book thus keeps its controller alive.
        // Wrapping the address in an ordinary shared_ptr would try to delete a member of the
        // controller.
        return std::shared_ptr<Achievements::AchievementsBook>(controller, &controller->Book());
      })
      .AsSingle();
  c.Install<InGame::InGameHeaderInstaller>();
  // The achievements popup, asked for from the home screen's burger menu and its goal card.
  c.Install<Achievements::AchievementsPopupInstaller>();
  // The exposer type selects which list this installer serves, and the string is its argument. The
  // themes row uses the same installer with another type and string, so the two lists stay
  // separate.
  c.Install<Plugins::RxInfiniteListV3::InfiniteListV3Installer<Achievements::AchievementRowListExposer>>(
      std::string("Popup/Achievements/AchievementListItem"));
  c.BindInterfacesTo<MissionsCollecting>().AsSingle();
  c.BindInterfacesTo<MissionCurrentStateRequests>().AsSingle();
  // The board holds still while the header's gift tip shows.
  c.Rebind<InGame::IInGameRewardsTutorialController>()
      .FromMethod([](const engine::di::InjectContext& context) -> std::shared_ptr<InGame::IInGameRewardsTutorialController> {
        // Hands out the header's controller, not a new object. The lambda spells out its return
        // type because the deduced one would be a pointer to the concrete class instead of the
        // interface. The binding it replaces must already be there, so this stays below the
        // installers.
        return context.Resolve<InGame::InGameHeaderRewardsIconAndHomeButtonController>();
      })
      .AsSingle();
  // And while the rewarded-ad button's tip shows.
  c.Rebind<InGame::IInGameRewardedAdTutorialController>()
      .FromMethod([](const engine::di::InjectContext& context) -> std::shared_ptr<InGame::IInGameRewardedAdTutorialController> {
        // Same pattern with a separate interface, so the board can be held by either tip
        // independently of the other.
        return context.Resolve<InGame::InGameRewardedAdTutorialController>();
      })
      .AsSingle();
}

// A row of its own, so the home screen's shortcut can be placed in the order independently of the
// in-game menu whose achievements and missions it concerns.
void GoalShortcut(Container& c, M) {
  Common::BindingExtensions::BindController<Achievements::AchievementAndDailyMissionSplashScreenShortcutController>(c);
}

}  // namespace Lettora::Scripts::Runtime::Root::Rows
