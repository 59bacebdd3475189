#pragma once
/// The in-game header's rewards icon and home button: the icon shows a gift
/// while a mission step, an achievement or a leaderboard period reward waits,
/// else the running mission's progress towards its next step, else a dimmed
/// achievement icon; a tap opens the in-game rewards popup. Both hide behind
/// eight popup kinds, also while one of them waits next in the queue. The
/// first gift brings a one-time tip ("InGameRewards_Gift_Tutorial_Shown").

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "board/state/board_neighbours.h"
#include "board/state/in_game_async_action_allowed_service.h"
#include "engine/di/inject.h"
#include "engine/io/preferences.h"
#include "engine/rx/scheduler.h"
#include "engine/scene/canvas.h"
#include "engine/scene/component.h"
#include "engine/scene/director.h"
#include "engine/scene/game_object.h"
#include "engine/scene/graphic.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "game/foreground/tutorial_service.h"
#include "meta/progress/missions/missions_progression_controller.h"
#include "meta/progress/achievements/achievements.h"
#include "platform/localisation/localization_manager.h"
#include "shared/popups/popup_type.h"
#include "shared/utils/transform_helper.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/widgets/buttons/button_wrapper.h"

namespace Lettora::Scripts::Runtime::InGame {

enum class InGameHeaderIcon : int32_t { Unknown = 0, DailyReward = 1, Mission = 2, Achievement = 3, Theme = 4 };

/// The outcome of one leaderboard period reward check.
struct LeaderboardPeriodRewardCheckComplete {
  bool RewardAvailable = false;
  bool operator==(const LeaderboardPeriodRewardCheckComplete&) const = default;
};

/// The header's reading of the running mission.
struct HeaderMissionState {
  bool running = false;
  bool completed = false;
  /// Steps reached and not collected.
  bool available = false;
  /// Share of the next step to collect already reached.
  float progress = 0;
};

/// Reads `mission` into `state`; the progress keeps its last value while steps
/// wait or all are collected.
void ReadHeaderMission(const std::optional<Missions::RunningMissionV2>& mission, HeaderMissionState& state);
InGameHeaderIcon ChooseHeaderIcon(const HeaderMissionState& mission, bool achievementAvailable, bool leaderboardRewardAvailable);
/// The kinds behind which the home button and the icon hide.
const std::array<Popups::PopupType, 8>& HeaderHidingPopups();
/// Whether the home button and the icon show, for the current popup and the next waiting one.
bool HeaderButtonsVisible(const ::Popups::PopupState<Popups::PopupType>& current, std::optional<Popups::PopupType> next);

/// The rewards icon's view.
class InGameHeaderRewardsIconExposer : public engine::scene::Behaviour {
 public:
  void ShowGift();
  void ShowMission(float progress);
  void ShowAchievement();
  /// The box at full opacity, or at half.
  void ShowIcon(bool value);
  /// Rewinds the mission increment timeline without playing it.
  void Reset();

  engine::scene::Ref<engine::scene::GameObject> Root;
  engine::scene::Ref<engine::scene::CanvasGroup> BoxCanvasGroup;
  engine::scene::Ref<Common::Component::Runtime::ButtonWrapper> Button;
  engine::scene::Ref<engine::scene::Image> BorderImage;
  engine::scene::Ref<engine::scene::GameObject> GiftIcon;
  engine::scene::Ref<engine::scene::GameObject> MissionIcon;
  engine::scene::Ref<engine::scene::GameObject> AchievementIcon;
  engine::scene::Ref<engine::scene::CanvasGroup> AchievementIconCanvasGroup;
  engine::scene::Ref<Utils::TransformAndContextExposer> HighlightZone;
  engine::scene::Ref<engine::scene::PlayableDirector> IncrementMissionTimeline;

 private:
  void Only(engine::scene::GameObject* shown);
};

/// Opens the in-game rewards popup.
class IInGameRewardsPopup {
 public:
  virtual ~IInGameRewardsPopup() = default;
  virtual void ShowPopup() = 0;
};

class InGameHeaderRewardsIconAndHomeButtonController final : public Common::AbstractController,
                                                             public IInGameRewardsTutorialController {
 public:
  static constexpr const char* kTutorialKey = "InGameRewards_Gift_Tutorial_Shown";
  static constexpr const char* kLocalizationKey = "InGame_Gift_Tutorial";
  using PopupQueue = ::Popups::IPopupController<Popups::PopupType>;
  using PopupStates = Common::IObservable<::Popups::PopupState<Popups::PopupType>>;

  struct Dependencies {
    std::shared_ptr<::Transitions::ICurrentMenuStateController> currentMenuStateController;
    std::shared_ptr<PopupQueue> popupController;
    std::shared_ptr<PopupStates> popupStates;
    engine::di::Id<"InGame/Header/RewardsIcon", InGameHeaderRewardsIconExposer> rewardsIcon;
    engine::di::Id<"InGameMenu/HomeButton/Root", engine::scene::GameObject> homeButton;
    std::shared_ptr<Common::IObservable<Missions::MissionV2Update>> missionUpdatedStream;
    std::shared_ptr<Missions::IMissionsV2ProgressionController> missionsProgressionController;
    std::shared_ptr<Achievements::AchievementsBook> achievements;
    std::shared_ptr<Proto::IInGameAsyncActionAllowedService> inGameAsyncActionAllowedService;
    std::shared_ptr<IInGameRewardsPopup> inGameRewardsPopupController;
    std::shared_ptr<Common::IObservable<LeaderboardPeriodRewardCheckComplete>> leaderboardPeriodRewardCheckComplete;
    std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
    std::shared_ptr<Foreground::ITutorialService> tutorialService;
    std::shared_ptr<engine::io::IPreferences> preferences;
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
  };
  /// The board reads the tip's flag through IInGameRewardsTutorialController, bound over this by the composition root.
  using Interfaces = engine::di::Interfaces<>;

  explicit InGameHeaderRewardsIconAndHomeButtonController(Dependencies deps) : deps(std::move(deps)) {}

  bool IsDisplayingTutorial() const override { return isDisplayingTutorial; }
  void SetTutorialShown(bool value);
  bool TutorialHasBeenShown() const;
  InGameHeaderIcon CurrentIcon() const { return currentIcon; }

 protected:
  void InitializeController() override;

 private:
  void Refresh();
  void ReadAchievements();
  void RenewLifetime();
  std::optional<Missions::RunningMissionV2> RunningNow() const;
  engine::tasks::Task<> ResetIconNextFrame(engine::tasks::CancellationToken token);
  engine::tasks::Task<> ShowGiftTip(engine::tasks::CancellationToken token);

  Dependencies deps;
  engine::tasks::CancellationTokenSource lifetime;
  bool isDisplayingTutorial = false;
  HeaderMissionState mission;
  bool achievementAvailable = false;
  bool leaderboardPeriodRewardAvailable = false;
  InGameHeaderIcon currentIcon = InGameHeaderIcon::Unknown;
};

}  // namespace Lettora::Scripts::Runtime::InGame
