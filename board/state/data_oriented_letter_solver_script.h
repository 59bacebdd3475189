#pragma once
/// The board: one scene component that plays one level at a time. It takes the
/// level the level flow hands it, sets it up behind the enter timeline, lets
/// the grid generation continue when the timeline says so, and once no level
/// word is left fades its cells, plays the exit timeline and pushes the level
/// on its end-of-level trigger. It is also the service that tells every other
/// feature whether it may open anything during play.
///
/// The steps that other units of the board fill in (grid generation, the
/// checkpoint, swipes and gravity, hints, bonus words, bottom-button prompts)
/// plug in through BoardLevelParts (board/state/board_level_parts.h); without
/// them, a level is playable at once after the enter timeline with every word
/// playable. Its state is in four groups it owns (board/state/board_state.h).
///
/// One level, frame by frame:
///
/// | when                                    | what                                                   |
/// |-----------------------------------------|--------------------------------------------------------|
/// | LoadedLevelData                         | previous level's work cancelled; state reset; `loadingNextLevel` |
/// | in-game menu settled, no popup (0.1 s real-time polls) | enter timeline plays (time scale 100)      |
/// | "EnterLevelUIAnimationDoneSignal"       | `BoardLevelParts::ContinueGridGeneration`              |
/// | `LetPlayBegin`                          | `loadingNextLevel` cleared                             |
/// | last word recorded (checkpoint)         | `RecordLevelWon`: the win is saved at once             |
/// | no word left, nothing in flight         | `LoadNextLevelAfter2Seconds`: fade 1 s, wait 1.5 s, exit timeline |
/// | "ExitLevelUIAnimationDoneSignal" or accelerator | `TriggerEndGameTrigger`, once                  |

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/cell/letter_exposer.h"
#include "board/cell/letter_state.h"
#include "board/dictionary/words_dictionary_contracts.h"
#include "board/state/board_level_parts.h"
#include "board/state/board_level_types.h"
#include "board/state/board_neighbours.h"
#include "board/state/board_signals.h"
#include "board/state/board_state.h"
#include "board/state/busy_rules.h"
#include "board/state/in_game_async_action_allowed_service.h"
#include "board/state/time_scale_service.h"
#include "engine/core/frame_loop.h"
#include "engine/di/inject.h"
#include "engine/di/lifecycle.h"
#include "engine/io/preferences.h"
#include "engine/rx/disposable.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "engine/scene/audio.h"
#include "engine/scene/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/director.h"
#include "engine/scene/graphic.h"
#include "engine/scene/prefab.h"
#include "engine/scene/text.h"
#include "engine/scene/timeline.h"
#include "engine/tasks/cancellation.h"
#include "engine/tween/tween_manager.h"
#include "shared/saves/config_paths.h"
#include "shared/levels/level_config_data.h"
#include "shared/popups/popup_type.h"
#include "platform/config/game_configuration_streams.h"
#include "platform/localisation/localization_helper_service_contract.h"
#include "shared/levels/level_flow_models.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/widgets/buttons/button.h"


namespace Lettora::Scripts::Runtime::Proto {

/// The board's end-of-level trigger and signals, apart from the component so
/// each stream contract is an object of its own (bound by ProtoInstaller).
class BoardStreams final : public ::Transitions::IEndGameTriggerStream<LevelConfigData>,
                           public ::Transitions::ILevelWonStream<LevelConfigData>,
                           public Common::IObservable<GridWordFoundSignal>,
                           public Common::IObservable<BonusWordBarCompletedSignal>,
                           public Common::IObservable<BonusWordFoundSignal>,
                           public Common::IObservable<SingleBonusWordFoundSignal>,
                           public Common::IObservable<BonusWordsClearedSignal>,
                           public Common::IObservable<BonusWordsProgressTowardsNextStarSignal>,
                           public Common::IObservable<UserPlayOccurredInfo>,
                           public Common::IObservable<AutoShuffleOccurredInfo>,
                           public Common::IObservable<GridGeneratedInfo>,
                           public Common::IObservable<WantToOpenBonusWordPopup>,
                           public Common::IObservable<CrescentMoonsWordGenerated>,
                           public Common::IObservable<CrescentMoonCollected>,
                           public Common::IObservable<WantToBackFromDailyPuzzleSignal>,
                           public Common::IObservable<WantToBlockDailyPuzzleLevel> {
 public:
  engine::rx::Subject<LevelConfiguration> endGameTriggerSubject;
  engine::rx::Subject<::Transitions::LevelWon<LevelConfigData>> levelWonSubject;
  engine::rx::Subject<engine::rx::Unit> failSafeBonusStarFoundAnimationSubject;
  engine::rx::Subject<engine::rx::Unit> beginBottomItemsTutorialSubject;
  engine::rx::Subject<BonusWordsProgressTowardsNextStarSignal> bonusWordsProgressTowardsNextStarSubject;
  engine::rx::Subject<BonusWordFoundSignal> bonusWordFoundSubject;
  engine::rx::Subject<SingleBonusWordFoundSignal> singleBonusWordFoundSubject;
  engine::rx::Subject<GridWordFoundSignal> gridWordFound;
  engine::rx::Subject<BonusWordBarCompletedSignal> bonusWordBarCompletedSubject;
  engine::rx::Subject<BonusWordsClearedSignal> bonusWordClearedSubject;
  engine::rx::Subject<UserPlayOccurredInfo> userPlayOccurredSubject;
  engine::rx::Subject<AutoShuffleOccurredInfo> AutoShuffleOccurredSubject;
  engine::rx::Subject<GridGeneratedInfo> GridGeneratedInfoSubject;
  engine::rx::Subject<WantToOpenBonusWordPopup> WantToOpenBonusWordPopupSubject;
  engine::rx::Subject<CrescentMoonsWordGenerated> crescentMoonsWordGeneratedSubject;
  engine::rx::Subject<CrescentMoonCollected> crescentMoonsCollectedSubject;
  engine::rx::Subject<WantToBackFromDailyPuzzleSignal> wantToBackFromDailyPuzzleSubject;
  engine::rx::Subject<WantToBlockDailyPuzzleLevel> wantToBlockCurrentDailyPuzzleLevel;


  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<LevelConfiguration> o) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Transitions::LevelWon<LevelConfigData>> o) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<GridWordFoundSignal> o) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<BonusWordBarCompletedSignal> o) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<BonusWordFoundSignal> o) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<SingleBonusWordFoundSignal> o) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<BonusWordsClearedSignal> o) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<BonusWordsProgressTowardsNextStarSignal> o) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<UserPlayOccurredInfo> o) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<AutoShuffleOccurredInfo> o) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<GridGeneratedInfo> o) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToOpenBonusWordPopup> o) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<CrescentMoonsWordGenerated> o) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<CrescentMoonCollected> o) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToBackFromDailyPuzzleSignal> o) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToBlockDailyPuzzleLevel> o) override;

};

class DataOrientedLetterSolverScript final : public engine::scene::Behaviour,
                                             public engine::di::IInitializable,
                                             public ::Transitions::IGameService<LevelConfigData, float>,
                                             public IInGameAsyncActionAllowedService {
 public:
  using Interfaces =
      engine::di::Interfaces<::Transitions::IGameService<LevelConfigData, float>, IInGameAsyncActionAllowedService>;

  using GameConfigurationProperty =
      Common::LevelConfig::IGameConfigurationReactiveProperty<LevelConfigData, CategoryConfigurationData>;

  /// What the container gives the board, written once: each field's type says what it resolves.
  struct Dependencies {
    std::shared_ptr<::Transitions::ICurrentMenuStateController> currentMenuStateController;
    std::shared_ptr<::Popups::IPopupController<GamePopup>> popupController;
    std::shared_ptr<::Transitions::ILoadGameLevelStream<LevelConfigData, float>> loadGameLevelStream;
    std::shared_ptr<GameConfigurationProperty> currentGameConfiguration;
    std::shared_ptr<Board::ISwitchingWordsDictionaryService> switchingWordsDictionaryService;
    std::shared_ptr<::Localization::ILocalizationHelperService> localizationHelperService;
    std::shared_ptr<::User::ConfigPaths> configPaths;
    std::shared_ptr<engine::io::IPreferences> preferences;
    std::shared_ptr<engine::tween::TweenManager> tweens;
    std::shared_ptr<ITimeScaleService> timeScale;
    std::shared_ptr<engine::core::FrameLoop> loop;
    std::shared_ptr<DailyPuzzle::IUsingTimedDailyPuzzle> usingTimedDailyPuzzle;
    std::shared_ptr<DailyPuzzle::IDailyPuzzleTimerController> dailyPuzzleTimerController;
    std::shared_ptr<DailyPuzzle::IDailyPuzzleTimerPopupController> dailyPuzzleTimerPopupController;
    std::shared_ptr<DailyPuzzle::IDailyPuzzleEndedFromTimeOutStream> dailyPuzzleEndedFromTimeOut;
    std::shared_ptr<TreasureChest::ITreasureChestController> treasureChestController;
    std::shared_ptr<TreasureChest::ITreasureChestTutorialController> treasureChestTutorialController;
    std::shared_ptr<TreasureChest::ITreasureChestsCollectCoinsAnimationCompleteStream>
        treasureChestsCollectCoinsAnimationCompleteStream;
    std::shared_ptr<TimedDiscounts::ITimedDiscountStatusProperties> timedDiscounts;
    std::shared_ptr<Themes::ICurrentThemeProperty> currentTheme;
    std::shared_ptr<Themes::IAnimationRewardsStatus> animationRewardsStatus;
    std::shared_ptr<Missions::IMissionsV2ProgressionController> missionsV2ProgressionController;
    std::shared_ptr<InGame::IInGameLeaderboardButtonTutorialController> inGameLeaderboardButtonTutorialController;
    std::shared_ptr<InGame::IInGameRewardsTutorialController> inGameRewardsTutorialController;
    std::shared_ptr<InGame::IInGameRewardedAdTutorialController> inGameRewardedAdTutorialController;
    std::shared_ptr<InGame::IWantToBackFromInGameMenuStream> wantToBackFromInGameMenuStream;
    std::shared_ptr<LevelReset::IWantToDeleteCurrentSaveDataStream> wantToDeleteCurrentSaveDataStream;
    std::shared_ptr<DebugOptions::IBoardDebugValues> debugValues;
    engine::di::Id<"InGame/BonusWordsButton", Common::Component::Runtime::IButton> bonusWordsFeedbackButtonScript;
    engine::di::Id<"InGame/UI/CongratulationsText", engine::scene::Text> congratulationsText;
    engine::di::Id<"InGame/AcceleratorExitAnimation", Common::Component::Runtime::IButton> inGameAcceleratorButton;
    engine::di::Id<"InGame/AcceleratorExitAnimation", engine::scene::GameObject> inGameAcceleratorRoot;
  };

  /// The container fills the dependencies in when the scene injects its components.
  void Construct(Dependencies dependencies);

  DataOrientedLetterSolverScript();
  ~DataOrientedLetterSolverScript() override;

  /// Makes the board's subscriptions; the scene's container calls it once after the bindings.
  void Initialize() override;

  // ---- operations other features call
  ::Transitions::EndGameResult<LevelConfigData, float> ComputeGameResult(const LevelConfiguration& currentLevel) override;
  bool IsActionAllowed() const override { return !IsBusyForAsyncOperation(); }
  const engine::rx::IReadOnlyReactiveProperty<bool>& ActionAllowed() const override { return actionAllowed; }
  bool IsActionAllowedExceptForBonusPopup() const { return !IsBusyForAsyncOperationExceptBonusPopup(); }
  bool IsBusyForAsyncOperation() const;
  bool IsBusyForAsyncOperationExceptBonusPopup() const;
  bool CantPlay() const;
  bool IsCurrentLevelTimed() const;
  void EndDailyLvLFromTimeOut();
  void TriggerEndGameTrigger();
  /// The level's last word is recorded: its win goes out on the level-won
  /// stream, once per level, before the end-of-level animation.
  void RecordLevelWon();
  void SetEndPersistantInGameItemsVisibility(bool visible);
  static void PlayAudioSource(engine::scene::AudioSource* source);
  /// What the busy tests read, taken now.
  BoardActivity Activity() const;

  // ---- for the board's other units
  /// Ends the set-up of a level: play may begin.
  void LetPlayBegin();
  /// Plays the current level again from a fresh grid, as a level start does (no checkpoint is read back
  /// once it has been deleted); nothing before the first level.
  void RestartCurrentLevel();
  /// Starts LoadNextLevelAfter2Seconds when no word is left and nothing is in flight.
  bool TryStartEndOfLevel();
  /// The current level's cancellation: cancelled when the next level starts or the board goes.
  engine::tasks::CancellationToken LevelToken() const { return levelCancellation.Token(); }
  void SetLevelParts(std::shared_ptr<BoardLevelParts> value) { parts = std::move(value); }
  /// The bonus star's wait ends; also the answer to the chest's hide timeline reaching its end.
  void InformAddStarFromBonusTimeLineFullCompleted();
  const Dependencies& GetServices() const { return services; }

  /// The board's streams: the end-of-level trigger and its signals.
  BoardStreams& Streams() const { return *streams; }
  const std::shared_ptr<BoardStreams>& SharedStreams() const { return streams; }

  // ---- the board's state, by group (board/state/board_state.h): read through the const
  // accessors, changed only through the Mutable ones
  const BoardLevel& Level() const { return levelState; }
  BoardLevel& MutableLevel() { return levelState; }
  const BoardGrid& Grid() const { return gridState; }
  BoardGrid& MutableGrid() { return gridState; }
  const BoardPlay& Play() const { return playState; }
  BoardPlay& MutablePlay() { return playState; }
  const BoardRefs& Refs() const { return sceneRefs; }
  /// For the scene that builds the board (and tests standing in for it), before Initialize.
  BoardRefs& MutableRefs() { return sceneRefs; }
  using BottomBoniiTutorialDisplayState = BoardPlay::BottomBoniiTutorialDisplayState;

  /// The time-scale holds of the two timelines.
  static constexpr const char* kEnterTimelineHold = "Board/EnterTimeline";
  static constexpr const char* kExitTimelineHold = "Board/ExitTimeline";

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void StartLevel(const LoadedLevel& loaded);
  void ResetLevelState();
  engine::tasks::Task<> PlayEnterTimelineWhenMenuIsOpen(engine::tasks::CancellationToken token);
  engine::tasks::Task<> LoadNextLevelAfter2Seconds(engine::tasks::CancellationToken token);
  void OnMenuOrPopupChanged();
  bool CameraPopupTest(const BoardPopupState& popup) const;
  bool InNoTargetCameraPopup(GamePopup kind) const;
  void OnThemeChanged(const Themes::CurrentTheme& theme);
  engine::tasks::Task<> RedrawDialWhenFree(engine::tasks::CancellationToken token);
  bool IsExitTimelinePlaying() const;
  void OnConfigurationChanged(const std::string& language);
  void HoldWhilePlaying(engine::scene::PlayableDirector* director, const char* holder);

  Dependencies services;
  BoardLevel levelState;
  BoardGrid gridState;
  BoardPlay playState;
  BoardRefs sceneRefs;
  /// The popup kinds during which the board camera is off.
  std::vector<GamePopup> noTargetCameraPopup;
  // Made in the constructor: an initializer here would build the streams (and their
  // seventeen subjects) in every file that includes this header.
  std::shared_ptr<BoardStreams> streams;
  std::shared_ptr<BoardLevelParts> parts;
  engine::rx::ReactiveProperty<bool> actionAllowed{false};
  engine::rx::CompositeDisposable subscriptions;
  engine::tasks::CancellationTokenSource levelCancellation;
  engine::tasks::CancellationTokenSource dialCancellation;
  engine::tasks::CancellationTokenSource lifeCancellation;
  bool levelEnding = false;     ///< LoadNextLevelAfter2Seconds has started for this level
  bool endTriggerPushed = false;  ///< the level was pushed on the end trigger
  bool winRecorded = false;       ///< the level went out on the level-won stream
  bool initialized = false;
};

}  // namespace Lettora::Scripts::Runtime::Proto
