#pragma once
/// The home screen's card of the goal nearest the player's reach: the
/// uncollected achievement that is complete, or else the one with the highest
/// share done (fewest missing steps on a tie), with its bar, or its open
/// button once complete; a tap asks for the achievements popup. Its
/// controller also publishes the next goal still to complete, which the
/// in-game rewards popup shows.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/di/inject.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "engine/scene/canvas.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/text.h"
#include "engine/tasks/task.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "game/ingame/burger_menu_neighbours.h"
#include "meta/progress/achievements/achievements.h"
#include "meta/progress/missions/missions_configuration.h"
#include "meta/progress/missions/missions_progression_controller.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/widgets/buttons/button_wrapper.h"
#include "ui/widgets/progress/progress_bars.h"

namespace Lettora::Scripts::Runtime::Achievements {

/// One goal: an achievement or a running daily mission, with its steps.
struct AchievementOrMission {
  std::optional<Missions::RunningMissionV2> Mission;
  std::optional<LettoraAchievement> Achievement;
  int64_t TotalSteps = 0;
  int64_t CompletedSteps = 0;
  bool Collected = false;

  static AchievementOrMission Of(const LettoraAchievement& achievement, int64_t totalSteps, int64_t completedSteps, bool collected);
  static AchievementOrMission Of(const Missions::RunningMissionV2& mission, int64_t totalSteps);

  bool Completed() const { return CompletedSteps >= TotalSteps; }
  /// At most 1; a goal of no steps (or fewer) counts as done.
  float CompletionPercent() const;
  int64_t MissingSteps() const { return TotalSteps - CompletedSteps; }
  /// 0 when both are the same goal at the same steps and collected flag, 1 otherwise: a change test, not an order.
  int CompareTo(const AchievementOrMission& other) const;
  bool operator==(const AchievementOrMission&) const = default;
};

/// Negative puts `a` first: uncollected before collected, complete before not, higher share, then fewer missing steps.
int SortAchievementsAndMissions(const AchievementOrMission& a, const AchievementOrMission& b);

struct GoToAchievementsFromShortcut {
  LettoraAchievement Achievement;
};

class AchievementAndDailyMissionSplashScreenShortcutExposer : public engine::scene::Behaviour {
 public:
  using Inject = engine::di::Deps<::Localization::ILocalizationManager, AchievementsBook,
                                  engine::di::Optional<Missions::IMissionsV2Configuration>>;
  void Construct(std::shared_ptr<::Localization::ILocalizationManager> localization, std::shared_ptr<AchievementsBook> book,
                 std::shared_ptr<Missions::IMissionsV2Configuration> missions);
  void Start() override;

  void SetAchievement(const LettoraAchievement& achievement, int64_t completedSteps);
  void SetMission(const Missions::RunningMissionV2& mission);
  void SetProgression(int64_t completedSteps, int64_t totalSteps);
  void UpdateIcon();

  const std::optional<LettoraAchievement>& CurrentAchievement() const { return currentAchievement; }
  engine::rx::Observable<Missions::RunningMissionV2> GoToMission() const { return goToMission.AsObservable(); }
  engine::rx::Observable<LettoraAchievement> GoToAchievements() const { return goToAchievements.AsObservable(); }

  engine::scene::Ref<engine::scene::GameObject> Root;
  engine::scene::Ref<engine::scene::GameObject> DailyMissionIconRoot;
  engine::scene::Ref<engine::scene::GameObject> AchievementIconRoot;
  engine::scene::Ref<engine::scene::Text> DescriptionText;
  engine::scene::Ref<Common::Component::Runtime::ButtonWrapper> Button;
  engine::scene::Ref<Common::Component::DoubleColorProgressBarScript> ProgressBar;
  engine::scene::Ref<engine::scene::CanvasGroup> BackgroundCanvasGroup;
  engine::scene::Ref<engine::scene::GameObject> OpenButtonRoot;

 private:
  void Clicked();

  std::shared_ptr<::Localization::ILocalizationManager> localization;
  std::shared_ptr<AchievementsBook> book;
  std::shared_ptr<Missions::IMissionsV2Configuration> missions;
  std::optional<LettoraAchievement> currentAchievement;
  std::optional<Missions::RunningMissionV2> currentMission;
  engine::rx::Subject<Missions::RunningMissionV2> goToMission;
  engine::rx::Subject<LettoraAchievement> goToAchievements;
  engine::rx::Disposable clicks;
};

/// Recomputes the goal once loading has completed and then at every mission
/// update and achievement update, and one frame after a popup starts closing
/// over the home screen or the home screen opens. The card's taps are its
/// requests for the achievements popup.
class AchievementAndDailyMissionSplashScreenShortcutController final
    : public Common::AbstractController,
      public virtual Common::IObservable<GoToAchievementsFromShortcut> {
 public:
  using Goal = std::optional<AchievementOrMission>;
  struct Dependencies {
    engine::di::Optional<InGame::ILexicalIQEligibilityService> lexicalIQEligibiltyService;
    engine::di::Id<"SplashMenu/AchievementShortcut", AchievementAndDailyMissionSplashScreenShortcutExposer> exposer;
    std::shared_ptr<AchievementsBook> achievementsController;
    std::shared_ptr<::Transitions::ICurrentMenuStateController> currentMenuStateController;
    std::shared_ptr<::Popups::IPopupController<Popups::PopupType>> popupController;
    std::shared_ptr<Common::IObservable<Missions::MissionV2Update>> missionUpdates;
    std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompletedStream;
  };
  using Interfaces = engine::di::Interfaces<Common::IObservable<GoToAchievementsFromShortcut>>;
  explicit AchievementAndDailyMissionSplashScreenShortcutController(Dependencies deps) : deps(std::move(deps)) {}

  /// Republished only when the next goal changes.
  const engine::rx::IReadOnlyReactiveProperty<Goal>& NextAchievementOrMissionToComplete() const { return next; }
  void Find();

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<GoToAchievementsFromShortcut> observer) override;

 protected:
  void InitializeController() override;

 private:
  engine::tasks::Task<> FindNextFrame(engine::tasks::CancellationToken token);
  void Publish(Goal goal);

  Dependencies deps;
  engine::rx::ReactiveProperty<Goal> next{Goal{}};
  Goal previousNextGoal;
  bool loaded = false;
};

}  // namespace Lettora::Scripts::Runtime::Achievements
