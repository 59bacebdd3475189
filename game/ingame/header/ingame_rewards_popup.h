#pragma once
/// The in-game rewards popup (InGameRewards, 38), opened by the header's
/// rewards icon, and the controllers of its sections. Every section runs from
/// the scene's start and keeps its view current and shown or hidden whether
/// the popup is open or not:
///
/// | section              | shown while                                              |
/// |----------------------|----------------------------------------------------------|
/// | achievements         | it holds rows: completed in play and not yet collected   |
/// | daily mission        | a mission runs and not all its steps are collected (at each opening) |
/// | leaderboard period   | the last check found a period result (no leaderboard yet: never) |
/// | next goal            | the home shortcut's next goal is an achievement          |
/// | daily puzzle unlock  | highest completed level index < "daily_puzzle_min_level" |
/// | leaderboard unlock   | index < "game_service_leaderboard_unlock_min_level_completed" |
/// | quiz unlock          | the language has quizzes and index < "quiz_min_level"    |
///
/// The popup refuses back while the achievements or the mission section is
/// busy (a collect plays), and a click preventer covers it meanwhile.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/task.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "game/home/goal_shortcut.h"
#include "game/ingame/burger_menu_neighbours.h"
#include "game/ingame/header/ingame_header.h"
#include "game/ingame/header/ingame_rewards_views.h"
#include "game/ingame/header/mission_popups.h"
#include "meta/popups/popup_with_back_button.h"
#include "meta/popups/streams/popup_streams.h"
#include "meta/progress/achievements/achievements.h"
#include "meta/progress/missions/missions_configuration.h"
#include "meta/progress/missions/missions_progression_controller.h"
#include "meta/rewards/animation_rewards_controller.h"
#include "platform/config/config_values.h"
#include "platform/localisation/remaining_time_text_controller.h"
#include "shared/popups/popup_type.h"
#include "shared/user/user_contracts.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"

namespace Lettora::Scripts::Runtime::InGame {

enum class InGameRewardsSection : int32_t { DailyReward = 0, Missions = 1, Achievements = 2, NextGoal = 3 };

struct WantToShowInGameRewardsPopup {
  bool operator==(const WantToShowInGameRewardsPopup&) const = default;
};

/// A section that can hold the popup open while it animates.
class IInGameRewardsBusySection {
 public:
  virtual ~IInGameRewardsBusySection() = default;
  virtual const engine::rx::IReadOnlyReactiveProperty<bool>& Busy() const = 0;
};

/// One row per achievement completed in play and not yet collected; its
/// collect button credits it, plays the coins' reward animation, then the row
/// leaves. Busy from the tap until the row is gone.
class InGameRewardsPopupAchievementsSectionController final : public Common::AbstractController, public IInGameRewardsBusySection {
 public:
  static constexpr double kRowCloseSeconds = 1.7;
  struct Dependencies {
    engine::di::Id<"Popups/InGameRewardsPopup/Achievements/SectionExposer", InGameRewardsAchievementSectionExposer> sectionExposer;
    std::shared_ptr<Achievements::AchievementsBook> achievements;
    std::shared_ptr<Animations::IAnimationRewardsController> animationRewardsController;
  };
  explicit InGameRewardsPopupAchievementsSectionController(Dependencies deps) : deps(std::move(deps)) {}

  const engine::rx::IReadOnlyReactiveProperty<bool>& Busy() const override { return busy; }
  /// The rows, in the order they were added.
  std::vector<Achievements::LettoraAchievement> Rows() const;
  InGameRewardsAchievementsSectionContentExposer* RowOf(const Achievements::LettoraAchievement& achievement) const;

 protected:
  void InitializeController() override;

 private:
  void AddContent(const Achievements::LettoraAchievement& achievement);
  void RemoveContent(const Achievements::LettoraAchievement& achievement);
  engine::tasks::Task<> PlayCollectAndClose(Achievements::LettoraAchievement achievement, engine::tasks::CancellationToken token);
  bool Closing(const Achievements::LettoraAchievement& achievement) const;

  Dependencies deps;
  std::vector<std::pair<Achievements::LettoraAchievement, InGameRewardsAchievementsSectionContentExposer*>> rows;
  std::vector<Achievements::LettoraAchievement> closingAchievements;
  engine::rx::ReactiveProperty<bool> busy{false};
};

/// Keeps the mission views current from every mission update (the popup's,
/// and those of the reward collection and current state popups): rebuilt at
/// the start and at each new mission, their bars moved at each progress,
/// their markers turned at each collect. It only displays, so it is never busy.
class InGameRewardsPopupMissionSectionController final : public Common::AbstractController, public IInGameRewardsBusySection {
 public:
  template <engine::di::FixedString Name>
  using MissionPopup = engine::di::Optional<engine::di::Id<Name, DailyMissionRewardCollectionPopupExposer>>;
  struct Dependencies {
    engine::di::Id<"Popups/InGameRewardsPopup/Mission/ContentExposer", InGameRewardsMissionSectionExposer> sectionContentExposer;
    MissionPopup<"Popup/DailyMissionRewardCollection"> dailyMissionRewardCollectionPopupExposer;
    MissionPopup<"Popup/DailyMissionCurrentState"> dailyMissionCurrentStateExposer;
    std::shared_ptr<Common::IObservable<Missions::MissionV2Update>> missionUpdateStream;
    std::shared_ptr<Missions::IMissionsV2Configuration> missionsConfigurationController;
    std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
    engine::di::Optional<::Localization::IRemainingTimeTextController> remainingTimeTextController;
  };
  explicit InGameRewardsPopupMissionSectionController(Dependencies deps) : deps(std::move(deps)) {}

  const engine::rx::IReadOnlyReactiveProperty<bool>& Busy() const override { return busy; }
  /// The markers of the in-game rewards popup's view.
  const std::vector<MissionStepRewardExposer*>& Markers() const { return views.front().markers; }

 protected:
  void InitializeController() override;

 private:
  struct View {
    InGameRewardsMissionSectionExposer* exposer = nullptr;
    std::optional<::Localization::RemainingTimeTextEntity> countdown;
    std::vector<MissionStepRewardExposer*> markers;
  };
  void Apply(View& view, const Missions::MissionV2Update& update);
  void Rebuild(View& view, const Missions::RunningMissionV2& mission);
  void MarkCollected(View& view, const Missions::RunningMissionV2& mission);
  void StopCountdown(View& view);
  std::string Amount(const Missions::RunningMissionV2& mission, int64_t count) const;

  Dependencies deps;
  std::vector<View> views;
  engine::rx::ReactiveProperty<bool> busy{false};
};

/// Whether a leaderboard period ended with a result the player has not seen.
class ILeaderboardPeriodRewardCheck {
 public:
  virtual ~ILeaderboardPeriodRewardCheck() = default;
  virtual engine::tasks::Task<bool> CheckIfLeaderboardResultIsAvailable(engine::tasks::CancellationToken token) = 0;
};

/// The leaderboard period reward section: a check at each level start, its
/// outcome published for the header. Without a leaderboard service bound the
/// check finds nothing: the frame hides and the header gets no period reward.
class InGameRewardsPopupLeaderboardPeriodRewardSectionController final
    : public Common::AbstractController,
      public virtual Common::IObservable<LeaderboardPeriodRewardCheckComplete> {
 public:
  struct Dependencies {
    engine::di::Id<"Popups/InGameRewardsPopup/LeaderboardPeriodRewardSectionExposer", engine::scene::GameObject> sectionExposer;
    std::shared_ptr<::Transitions::ICurrentMenuStateController> currentMenuStateController;
    engine::di::Optional<ILeaderboardPeriodRewardCheck> check;
  };
  using Interfaces = engine::di::Interfaces<Common::IObservable<LeaderboardPeriodRewardCheckComplete>>;
  explicit InGameRewardsPopupLeaderboardPeriodRewardSectionController(Dependencies deps) : deps(std::move(deps)) {}
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<LeaderboardPeriodRewardCheckComplete> observer) override {
    return checked.SubscribeObserver(std::move(observer));
  }

 protected:
  void InitializeController() override;

 private:
  engine::tasks::Task<> RunCheck(engine::tasks::CancellationToken token);
  Dependencies deps;
  engine::rx::Subject<LeaderboardPeriodRewardCheckComplete> checked;
};

/// The unlock sections: each a frame and its row, kept at the player's
/// highest completed level index against a configuration value from the end
/// of loading on (rows are written also while their frame is hidden).
///
/// | section      | configuration value (built-in)                             | text key                                        |
/// |--------------|------------------------------------------------------------|-------------------------------------------------|
/// | daily puzzle | "daily_puzzle_min_level" (7)                               | "InGame_Rewards_Popup_Daily_Puzzle_Unlock_Text" |
/// | leaderboard  | "game_service_leaderboard_unlock_min_level_completed" (25) | "InGame_Rewards_Popup_Leaderboard_Unlock_Text"  |
/// | quiz         | "quiz_min_level" (20), only where the language has quizzes | "InGame_Rewards_Popup_Quiz_Unlock_Text"         |
class InGameRewardsPopupUnlockSectionsController final : public Common::AbstractController {
 public:
  using Frame = engine::scene::GameObject;
  using Row = InGameRewardsPopupSectionContentExposer;
  struct Dependencies {
    engine::di::Id<"Popups/InGameRewardsPopup/DailyPuzzleUnlockSectionExposer", Frame> dailyPuzzleFrame;
    engine::di::Id<"Popups/InGameRewardsPopup/DailyPuzzleUnlock/ContentExposer", Row> dailyPuzzleRow;
    engine::di::Id<"Popups/InGameRewardsPopup/LeaderboardUnlockSectionExposer", Frame> leaderboardFrame;
    engine::di::Id<"Popups/InGameRewardsPopup/LeaderboardUnlock/ContentExposer", Row> leaderboardRow;
    engine::di::Id<"Popups/InGameRewardsPopup/QuizUnlockSectionExposer", Frame> quizFrame;
    engine::di::Id<"Popups/InGameRewardsPopup/QuizUnlock/ContentExposer", Row> quizRow;
    std::shared_ptr<::User::ILastUserSaveDataStream<float>> lastUserSaveDataStream;
    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValuesService;
    std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
    std::shared_ptr<Loading::ILoadingCompletedStream> loadingCompletedStream;
    engine::di::Optional<IQuizLanguageAvailability> quizzes;
  };
  explicit InGameRewardsPopupUnlockSectionsController(Dependencies deps) : deps(std::move(deps)) {}

 protected:
  void InitializeController() override;

 private:
  void Update(int32_t completed);
  Dependencies deps;
  bool following = false;
};

/// The next goal section: the home goal card's next goal while it is an
/// achievement, its name and description over its progress; hidden for a
/// mission or no goal. Its collect button is usable while shown but leads nowhere.
class InGameRewardsPopupNextGoalSectionController final : public Common::AbstractController {
 public:
  using Shortcut = Achievements::AchievementAndDailyMissionSplashScreenShortcutController;
  struct Dependencies {
    engine::di::Id<"Popups/InGameRewardsPopup/NextGoalSectionExposer", engine::scene::GameObject> sectionExposer;
    engine::di::Id<"Popups/InGameRewardsPopup/NextGoal/ContentExposer", InGameRewardsPopupSectionContentExposer> sectionContentExposer;
    engine::di::Optional<Shortcut> achievementAndDailyMissionSplashScreenShortcutController;
    std::shared_ptr<Achievements::AchievementsBook> achievementsController;
  };
  explicit InGameRewardsPopupNextGoalSectionController(Dependencies deps) : deps(std::move(deps)) {}

 protected:
  void InitializeController() override;

 private:
  void Show(const Shortcut::Goal& goal);
  Dependencies deps;
};

class InGameRewardsPopupControllerV2 final : public Popups::PopupWithBackButtonAbstractController,
                                             public IInGameRewardsPopup,
                                             public virtual Common::IObservable<WantToShowInGameRewardsPopup> {
  using Base = Popups::PopupWithBackButtonAbstractController;

 public:
  using PopupStates = Common::IObservable<::Popups::PopupState<Popups::PopupType>>;
  struct Dependencies {
    std::shared_ptr<::Transitions::IWantToBackStream> wantToBackStream;
    std::shared_ptr<Popups::BackButtonPopupController> backButtonPopupController;
    std::shared_ptr<PopupStates> popupCurrentStateStream;
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
    engine::di::Id<"Popup/InGameRewards", InGameRewardsPopupExposer> exposer;
    std::shared_ptr<Missions::IMissionsV2ProgressionController> missionsProgressionController;
    std::shared_ptr<InGameRewardsPopupAchievementsSectionController> achievementsSectionController;
    std::shared_ptr<InGameRewardsPopupMissionSectionController> missionSectionController;
  };
  using Interfaces = engine::di::Interfaces<IInGameRewardsPopup, Common::IObservable<WantToShowInGameRewardsPopup>>;

  explicit InGameRewardsPopupControllerV2(Dependencies deps);

  void ShowPopup() override;
  bool CanBack() override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToShowInGameRewardsPopup> observer) override {
    return requests.SubscribeObserver(std::move(observer));
  }

 protected:
  void InitializeController() override;
  void SetUpBackOptions() override {
    useBackButton = true;
    useTapToContinue = false;
  }

 private:
  void UpdateClickPreventer();

  std::shared_ptr<InGameRewardsPopupExposer> exposer;
  std::shared_ptr<Missions::IMissionsV2ProgressionController> missions;
  std::shared_ptr<InGameRewardsPopupAchievementsSectionController> achievementsSection;
  std::shared_ptr<InGameRewardsPopupMissionSectionController> missionSection;
  engine::rx::Subject<WantToShowInGameRewardsPopup> requests;
};

/// The popup's requests as the router takes them: each is the kind 38.
class InGameRewardsPopupRequests final : public Popups::Streams::IFeaturePopupRequests {
 public:
  using Requests = Common::IObservable<WantToShowInGameRewardsPopup>;
  using Inject = engine::di::Deps<engine::di::Lazy<Requests>>;
  using Interfaces = engine::di::Interfaces<Popups::Streams::IFeaturePopupRequests>;
  explicit InGameRewardsPopupRequests(engine::di::LazyRef<Requests> requests) : requests(std::move(requests)) {}
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Popups::WantToShowPopup<Popups::PopupType>> observer) override;

 private:
  engine::di::LazyRef<Requests> requests;
};

/// Binds the view of a popup of `kind` whose root is bound under `rootId`.
void BindView(engine::di::Container& container, Popups::PopupType kind, std::string rootId);

/// The header's controller, the popup with its sections, the mission popups and the increment, with their requests and views.
class InGameHeaderInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::InGame
