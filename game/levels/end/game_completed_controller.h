/*
 * Runs the menu shown after a level as an event-driven loop: an event moves the menu machine,
 * entering a state starts that state's task, and the task's end supplies the next event. A second,
 * smaller machine covers the offers opened while the first one displays end-game popups.
 * Collaborators come in as shared pointers in one bundle, and requests to other features go out as
 * typed signals through one subject per signal. Level data, skip flags and cancellation slots are
 * shared by the steps, so a step must stop once its token is cancelled, or it would fire an event
 * into a state that has moved on.
 */
#pragma once
/// GameCompletedController: the end-of-level menu of classic levels. It
/// learns the level played and its result, opens its menu machine when the
/// leaderboard feature reports the level's star gain (reason EndGameStars),
/// prepares the menu while the menu transition runs, plays the opening and
/// progress-bar timelines, hands over to the bars and the tips, waits with a
/// Next button and a countdown, plays the closing timeline, lets the offers
/// due after a level open one after another, and asks the navigation to
/// leave the menu (WantToHideEndGameMenu). Every timed step is a task with a
/// token of its own purpose, renewed on each state change; a cancelled step
/// fires nothing.
///
/// A normal end of level, in notifications and frames:
///
/// | when                          | state reached                                 |
/// |-------------------------------|-----------------------------------------------|
/// | star gain reported            | PrepareMenu (set-up, waits for the menu open) |
/// | menu open + lexical IQ ready  | OpeningTimelineAnimation (timeline plays)     |
/// | opening timeline stopped      | WaitingForProgressBarApparition              |
/// | bar timeline at its end +1    | InCoinAndChestAutomatizedSequence             |
/// | bars sequence ended           | WaitingForTutorials                           |
/// | tips answered                 | WaitingWithTimer: Next fades in, 5 s bar      |
/// | Next, or the bar full         | ClosingTimelineAnimation                      |
/// | closing timeline stopped      | DisplayingEndGamePopups, then, with nothing   |
/// |                               | due, Ended and CloseEndGameMenu in one chain  |
/// | in-game menu open again       | Closed                                        |
///
/// Skipping (the skip button in the three skippable states) fast-forwards
/// scaled time through the named hold "EndGameMenu/SkipAll" of the game's
/// time-scale service, released on the first change to another state.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/state/time_scale_service.h"
#include "engine/di/inject.h"
#include "engine/io/preferences.h"
#include "engine/rx/subject.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "foundations/controllers/abstract_controller.h"
#include "game/ingame/ad_free_star_multiplier_popup.h"
#include "game/levels/end/end_game_menu_exposer.h"
#include "game/levels/end/end_game_parts.h"
#include "game/levels/end/end_game_signals.h"
#include "game/levels/end/game_completed_state_machines.h"
#include "game/levels/end_game_menu_signals.h"
#include "shared/ads/ad_rules_contracts.h"
#include "shared/levels/level_config_data.h"
#include "shared/currencies/currencies_contracts.h"
#include "meta/economy/end_game_offers.h"
#include "meta/popups/end_game_popups.h"
#include "shared/popups/popup_type.h"
#include "meta/progress/missions_progression.h"
#include "meta/quiz/quiz_progression.h"
#include "meta/themes/theme_unlock.h"
#include "platform/config/config_values.h"
#include "platform/config/game_configuration_streams.h"
#include "platform/device_services/neighbour_contracts.h"
#include "platform/localisation/localization_manager.h"
#include "platform/localisation/remaining_time_text_controller.h"
#include "services/leaderboards/leaderboard_score_signals.h"
#include "shared/levels/level_flow_models.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_streams.h"

namespace engine::tween {
// A forward declaration is enough because this header only holds the manager through a shared_ptr.
// Code that calls into it needs the full definition.
class TweenManager;
}

namespace Lettora::Scripts::Runtime::EndGame {

using GameLevel = Common::LevelConfig::ILevelConfiguration<Levels::LevelConfigData>;
using GamePopupState = ::Popups::PopupState<Popups::PopupType>;
using GameCategory = Levels::CategoryConfigurationData;

/// The features the menu asks things of, gathered in one injected object.
struct GameCompletedNeighbours {
  using Inject = engine::di::Deps<
      Themes::IThemeUnlockedController, Themes::IThemeBackgroundsIconsServices,
      LexicalIQ::ILexicalIQEndGameMenuContainerController, Missions::IMissionsV2ProgressionController,
      ::Localization::IRemainingTimeTextController, Quiz::IQuizProgressionService, Shop::IShopPresentBoxController,
      Common::IObservable<Shop::PresentBoxPopupFlowCompleted>, Shop::IStopAdsPopupDisplayController,
      Common::IObservable<Shop::StopAdsPopupFlowCompleted>, Popups::IRateApplicationPopupShouldBeShownController,
      Popups::IRateTheGamePopupController, Common::IObservable<InGame::AdFreeStarMultiplierPopupCloseReason>>;
  // The parameters follow the same order as the types in Inject, and each one initialises the
  // field that matches it. A new neighbour therefore needs an entry in Inject, a parameter, an
  // initialiser and a field. The pointers are taken by value and moved, which saves a second
  // reference count change. Nothing here checks for null.
  GameCompletedNeighbours(std::shared_ptr<Themes::IThemeUnlockedController> themeUnlocked,
                          std::shared_ptr<Themes::IThemeBackgroundsIconsServices> themeIcons,
                          std::shared_ptr<LexicalIQ::ILexicalIQEndGameMenuContainerController> lexicalIQ,
                          std::shared_ptr<Missions::IMissionsV2ProgressionController> missions,
                          std::shared_ptr<::Localization::IRemainingTimeTextController> remainingTimeTexts,
                          std::shared_ptr<Quiz::IQuizProgressionService> quizProgression,
                          std::shared_ptr<Shop::IShopPresentBoxController> presentBox,
                          std::shared_ptr<Common::IObservable<Shop::PresentBoxPopupFlowCompleted>> presentBoxCompleted,
                          std::shared_ptr<Shop::IStopAdsPopupDisplayController> stopAds,
                          std::shared_ptr<Common::IObservable<Shop::StopAdsPopupFlowCompleted>> stopAdsCompleted,
                          std::shared_ptr<Popups::IRateApplicationPopupShouldBeShownController> rateShouldBeShown,
                          std::shared_ptr<Popups::IRateTheGamePopupController> ratePopup,
                          std::shared_ptr<Common::IObservable<InGame::AdFreeStarMultiplierPopupCloseReason>> adFreeClosed)
      : themeUnlockedController(std::move(themeUnlocked)),
        themeBackgroundsIconsServices(std::move(themeIcons)),
        lexicalIQEndGameMenuContainerController(std::move(lexicalIQ)),
        missionsV2ProgressionController(std::move(missions)),
        remainingTimeTextController(std::move(remainingTimeTexts)),
        quizProgressionService(std::move(quizProgression)),
        shopPresentBoxController(std::move(presentBox)),
        presentBoxPopupFlowCompleted(std::move(presentBoxCompleted)),
        stopAdsPopupDisplayController(std::move(stopAds)),
        stopAdsPopupFlowCompleted(std::move(stopAdsCompleted)),
        rateApplicationPopupShouldBeShownController(std::move(rateShouldBeShown)),
        rateTheGamePopupController(std::move(ratePopup)),
        adFreeStarMultiplierPopupCloseReason(std::move(adFreeClosed)) {}

  std::shared_ptr<Themes::IThemeUnlockedController> themeUnlockedController;
  std::shared_ptr<Themes::IThemeBackgroundsIconsServices> themeBackgroundsIconsServices;
  std::shared_ptr<LexicalIQ::ILexicalIQEndGameMenuContainerController> lexicalIQEndGameMenuContainerController;
  std::shared_ptr<Missions::IMissionsV2ProgressionController> missionsV2ProgressionController;
  std::shared_ptr<::Localization::IRemainingTimeTextController> remainingTimeTextController;
  std::shared_ptr<Quiz::IQuizProgressionService> quizProgressionService;
  std::shared_ptr<Shop::IShopPresentBoxController> shopPresentBoxController;
  // The offer's controller and the end of its popup flow are separate objects: one is called, the
  // other is observed. The offers after the menu open one after another, so the next one depends
  // on hearing that the previous flow is over. The same pairing is used for the stop-ads offer
  // below.
  std::shared_ptr<Common::IObservable<Shop::PresentBoxPopupFlowCompleted>> presentBoxPopupFlowCompleted;
  std::shared_ptr<Shop::IStopAdsPopupDisplayController> stopAdsPopupDisplayController;
  std::shared_ptr<Common::IObservable<Shop::StopAdsPopupFlowCompleted>> stopAdsPopupFlowCompleted;
  std::shared_ptr<Popups::IRateApplicationPopupShouldBeShownController> rateApplicationPopupShouldBeShownController;
  std::shared_ptr<Popups::IRateTheGamePopupController> rateTheGamePopupController;
  std::shared_ptr<Common::IObservable<InGame::AdFreeStarMultiplierPopupCloseReason>> adFreeStarMultiplierPopupCloseReason;
};

/// The end-of-level steps the controller hands over to.
struct GameCompletedSteps {
  using Inject = engine::di::Deps<IEndGameProgressBars, IEndGameTips, IEndGameStarMultiplier,
                                  IGameCompletedLeaderboardButtonController>;
  // As with the neighbours, the parameter order mirrors Inject, so both lists have to change
  // together.
  GameCompletedSteps(std::shared_ptr<IEndGameProgressBars> bars, std::shared_ptr<IEndGameTips> tips,
                     std::shared_ptr<IEndGameStarMultiplier> multiplier,
                     std::shared_ptr<IGameCompletedLeaderboardButtonController> leaderboard)
      : progressBars(std::move(bars)),
        tips(std::move(tips)),
        starMultiplier(std::move(multiplier)),
        leaderboardButtonController(std::move(leaderboard)) {}
  // Bars and tips run strictly one after the other: the bars start once their opening timeline is
  // done, and the tips start only when the bars sequence has ended.
  std::shared_ptr<IEndGameProgressBars> progressBars;
  std::shared_ptr<IEndGameTips> tips;
  std::shared_ptr<IEndGameStarMultiplier> starMultiplier;
  std::shared_ptr<IGameCompletedLeaderboardButtonController> leaderboardButtonController;
};

// A signal sent to other features takes four matching pieces: an IObservable base, an entry in
// Interfaces, a SubscribeObserver overload and a Subject field. There are nine such signals, plus
// the menu state, which comes through IGameCompletedMenuStateProperty. Leaving out the Interfaces
// entry still compiles, but the list would then no longer name everything the class implements.
class GameCompletedController final : public Common::AbstractController,
                                      public IGameCompletedMenuStateProperty,
                                      public IEndGameMultiplyScoreTutorialController,
                                      public Common::IObservable<WantToHideEndGameMenu<Levels::LevelConfigData>>,
                                      public Common::IObservable<BeginPrepareForCloseEndGameMenuSignal>,
                                      public Common::IObservable<WantToShowLexicalIQProfileFromEndGame>,
                                      public Common::IObservable<WantToShowDailyMissionCurrentState>,
                                      public Common::IObservable<WantToDisplayLeaderboardFromEndGame>,
                                      public Common::IObservable<WantToShowRewardedDoubleEndGameStarsSignal>,
                                      public Common::IObservable<WantToShowAdFreeStarMultiplierPopupFromEndGame>,
                                      public Common::IObservable<WantToShowThemePopupFromEndGame>,
                                      public Common::IObservable<LexicalIQEndGameBrainyVisibility> {
 public:
  using State = GameCompletedMenuState;
  using Event = GameCompletedMenuEvent;
  using Hide = WantToHideEndGameMenu<Levels::LevelConfigData>;

  static constexpr double TimeScaleNormal = 1.0;
  // A multiplier on scaled time, not a jump: a scaled wait of 2 seconds takes about 0.02 real
  // seconds at 100.0. Anything measured in unscaled time is not shortened by it.
  static constexpr double TimeScaleSkip = 100.0;
  static constexpr double TimeBeforeCloseAfterReward = 1.0;
  // The text is the identity of a stored value, so changing it would make a value saved under the
  // old text impossible to find. The same holds for the two leaderboard keys below.
  static constexpr const char* multiplyScoreTutorialKey = "EndGame_Multiply_Score_Tutorial_Shown";
  /// Logged each time the menu waits on its countdown to the next level, its tips and popups behind it.
  static constexpr const char* kCountdownLogLine = "[EndGame] the countdown to the next level runs";
  static constexpr const char* lastPeriodShownKey = "endGameLeaderboardLastPeriodShown";
  static constexpr const char* lastResultShownKey = "endGameLeaderboardLastResultShown";
  /// The name of the skip's hold on the game's time scale.
  static constexpr const char* SkipAllTimeScaleHolder = "EndGameMenu/SkipAll";
  // Static because the answer depends on the given state alone, so it can be asked about a state
  // being entered as well as about the current one.
  static bool IsSkippable(State state);

  using Interfaces = engine::di::Interfaces<
      IGameCompletedMenuStateProperty, IEndGameMultiplyScoreTutorialController, Common::IObservable<Hide>,
      Common::IObservable<BeginPrepareForCloseEndGameMenuSignal>, Common::IObservable<WantToShowLexicalIQProfileFromEndGame>,
      Common::IObservable<WantToShowDailyMissionCurrentState>, Common::IObservable<WantToDisplayLeaderboardFromEndGame>,
      Common::IObservable<WantToShowRewardedDoubleEndGameStarsSignal>,
      Common::IObservable<WantToShowAdFreeStarMultiplierPopupFromEndGame>,
      Common::IObservable<WantToShowThemePopupFromEndGame>, Common::IObservable<LexicalIQEndGameBrainyVisibility>>;

  // A plain aggregate without a constructor, so filling it by position depends on the order of the
  // fields, and a field left out stays a null pointer without any error at compile time.
  struct Dependencies {
    std::shared_ptr<GameCompletedMenuElements> elements;
    std::shared_ptr<GameCompletedSteps> steps;
    std::shared_ptr<GameCompletedNeighbours> neighbours;
    std::shared_ptr<::Transitions::ICurrentMenuStateController> currentMenuStateController;
    std::shared_ptr<::Popups::IPopupController<Popups::PopupType>> popupController;
    // Popups are opened through popupController, while their state changes arrive on this separate
    // stream and end up in HandlePopupState.
    std::shared_ptr<Common::IObservable<GamePopupState>> popupStateStream;
    std::shared_ptr<::Transitions::ILoadGameLevelStream<Levels::LevelConfigData, float>> loadGameLevelStream;
    std::shared_ptr<::Transitions::IGameCompletedStream<Levels::LevelConfigData, float>> gameCompletedStream;
    std::shared_ptr<Leaderboard::ILeaderboardScoreIncreasedStream> leaderboardScoreIncreasedStream;
    std::shared_ptr<Common::LevelConfig::IGameConfigurationReactiveProperty<Levels::LevelConfigData, GameCategory>>
        gameConfiguration;
    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValuesService;
    std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
    std::shared_ptr<Currencies::ICurrenciesCurrentValueController> currenciesCurrentValueController;
    std::shared_ptr<engine::io::IPreferences> preferences;
    std::shared_ptr<engine::tween::TweenManager> tweens;
    // The time scale belongs to the whole game, not to this menu. That is why the skip works
    // through a hold with its own name, which can be released without knowing who else holds the
    // scale.
    std::shared_ptr<Proto::ITimeScaleService> timeScaleService;
    std::shared_ptr<Common::Application::IAdRewardedResultStream<Ads::RewardedAdSourceType>> rewardedResults;
  };
  explicit GameCompletedController(Dependencies deps);
  ~GameCompletedController() override;

  // The menu machine's state.
  GameCompletedMenuState Value() const override { return gameCompletedStateMachine.CurrentState(); }
  // Tells how far the offers are, independently of Value(). No overload below publishes this
  // state, so it can be read here but not subscribed to through this class.
  GameCompletedEndPopupState EndPopupState() const { return gameCompletedEndPopupState.CurrentState(); }

  void SetEndGameMultiplyScoreTutorialShown(bool value) override;

  // The observer's type picks the overload, so an argument that converts to more than one
  // ObserverPtr is ambiguous and must be converted explicitly first. This overload is the only one
  // without a subject of its own among the fields, since the menu state lives in
  // gameCompletedStateMachine, which Value() reads too.
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<GameCompletedMenuState> observer) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Hide> observer) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<BeginPrepareForCloseEndGameMenuSignal> o) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToShowLexicalIQProfileFromEndGame> o) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToShowDailyMissionCurrentState> o) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToDisplayLeaderboardFromEndGame> o) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToShowRewardedDoubleEndGameStarsSignal> o) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToShowAdFreeStarMultiplierPopupFromEndGame> o) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToShowThemePopupFromEndGame> o) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<LexicalIQEndGameBrainyVisibility> o) override;

  /// Makes the Next button and the multiplier block deaf to taps and emits
  /// BeginPrepareForCloseEndGameMenuSignal (which plays the closing timeline).
  bool TriggerPrepareForCloseEndGameMenuSubject();
  // Speeds up the running step instead of forcing a later state. The timelines and tasks still
  // reach their own end and fire their usual events, so no set-up done on entering a state is left
  // out.
  void SkipAll();
  // Tells whether a skip is in effect, which is a different question from whether the button is on
  // show; the two flags are stored separately.
  bool SkipAllActivated() const { return skipAllActivated; }
  bool SkipAllVisible() const { return skipAllVisible; }
  bool NextLevelButtonVisible() const { return nextLevelButtonVisible; }
  // Starts at 0 before a level has been learnt, so 0 by itself does not tell whether a level is
  // known.
  int32_t CurrentLevelIndex() const { return currentLevelIndex; }
  /// The offers still to open for this level.
  const std::vector<Popups::PopupType>& PopupsToOpen() const { return popupsToOpen; }

 protected:
  // Being virtual, this override cannot be reached from the base class constructor, so it has to
  // be called once the object is fully built.
  void InitializeController() override;

 private:
  /// A cancellation source linked to the controller's token, renewed as a whole.
  class TokenSlot {
   public:
    // Token() has to be read after Renew: a token copied earlier stays tied to the source that was
    // replaced, and would not react when the new one is cancelled. The parent link means that
    // cancelling the controller's token ends the step as well.
    void Renew(const engine::tasks::CancellationToken& parent);
    void Cancel();
    engine::tasks::CancellationToken Token() const;

   private:
    // Null until the first Renew, so Cancel() and Token() can be reached with no source behind
    // them. The unique_ptr also makes a slot, and with it the controller, impossible to copy.
    std::unique_ptr<engine::tasks::CancellationTokenSource> source;
  };

  // A state change can lead straight to another one: with no offer due, DisplayingEndGamePopups
  // passes through Ended to CloseEndGameMenu in one chain. Code placed after a call to Fire must
  // not assume that the machine is still in the state the event led to.
  void Fire(Event machineEvent);
  void OnStateEntered(State state);
  // Two conditions must both hold before the opening timeline may start: the menu transition has
  // finished and the lexical IQ part is ready. They can come in either order, so neither alone may
  // move the machine on.
  engine::tasks::Task<> PrepareMenu(engine::tasks::CancellationToken token);
  // Returns nothing that could be awaited, so the token is the caller's only means of ending work
  // begun here.
  void PrepareEndGameButton(engine::tasks::CancellationToken token);
  void FillMissionButton(const Missions::RunningMissionV2& mission);
  // The step ends one frame after the bar timeline has reached its end, not on the same frame.
  // Code that relies on the exact moment the bars sequence begins has to count that extra frame.
  engine::tasks::Task<> PlayProgressBarApparition(engine::tasks::CancellationToken token);
  engine::tasks::Task<> RunBarsSequence(engine::tasks::CancellationToken token);
  engine::tasks::Task<> RunTips(engine::tasks::CancellationToken token);
  engine::tasks::Task<> RunActivation(engine::tasks::CancellationToken token);
  // A full bar and a tap on Next lead to the same closing state, and only the first of them may
  // count. Once Next has won, the countdown has to be cancelled, or it would report a second end
  // of waiting while the closing timeline plays.
  engine::tasks::Task<> TimerTask(engine::tasks::CancellationToken token);
  // One method serves both directions: fadeIn chooses whether the button appears or disappears,
  // and the token lets a fade be abandoned halfway.
  engine::tasks::Task<> FadeInNextLevelButton(bool fadeIn, double duration, engine::tasks::CancellationToken token);
  // The update is taken by value because the task may go on after its caller has returned, when a
  // reference could point to a destroyed object. Unlike the other steps it receives no token, so
  // no slot is handed to it to stop it.
  engine::tasks::Task<> HandleStarRewardedAd(Currencies::CurrencyUpdate update);
  // Takes the state as an argument because the hold must not outlast the step it was meant to
  // shorten. If it were kept, all scaled time in the game would go on running at the skip speed.
  void StopSkipAllIfNeeded(State state);
  void HandleAccelerateVisibility(State state);
  void ResetAccelerateVisibilityToken();
  // The flag stands for the two speeds TimeScaleSkip and TimeScaleNormal, so callers never pass a
  // raw number.
  void SetTimeScale(bool skip);
  void HandlePopupState(const GamePopupState& popupState);
  // Only a gain whose reason is EndGameStars opens the menu. Score increases with other reasons
  // arrive through the same notification and must not start it.
  void HandleLeaderboardScoreIncreased(const Leaderboard::LeaderboardScoreIncreased& increased);
  // The result carries a RewardedAdSourceType, which makes it possible to tell an ad requested
  // from this menu from one requested elsewhere.
  void HandleAdResult(const Common::Application::AdRewardedResult<Ads::RewardedAdSourceType>& adResult);
  void FadeRootCanvasGroup(bool fadeIn);
  bool IsDailyPuzzle() const;
  // Concerns the navigation's menu, not the machine: the machine already has a state while the
  // menu transition is still running, so the two can differ.
  bool MenuIsOpen() const;

  // Offers after the menu.
  void ListenToEndGamePopupStates();
  void StartEndGamePopupFlow();
  // Opens at most one offer at a time. With two offers due, the second waits until the first has
  // finished; with none left, the flow ends and the menu can be closed.
  void TryToOpenEndGamePopup();
  // The counterpart of OnStateEntered for the offers' machine. Keeping the two apart means that
  // going from offer to offer does not restart any step of the menu itself.
  void OnEndPopupState(GameCompletedEndPopupState state);

  // Declared before the other fields and so destroyed after them: the machines, subjects and token
  // slots go away while the services are still referenced. Moving it further down would reverse
  // that.
  Dependencies deps;

  GameCompletedStateMachine gameCompletedStateMachine;
  // Matters while the menu machine is in DisplayingEndGamePopups; its end is what lets the menu
  // machine go on to Ended.
  GameCompletedEndPopupMachine gameCompletedEndPopupState;

  // Each subject in this group backs the SubscribeObserver overload with the same signal type.
  // They are private, so other classes can listen but cannot emit.
  engine::rx::Subject<Hide> wantToHideEndGameMenuSubject;
  engine::rx::Subject<BeginPrepareForCloseEndGameMenuSignal> beginPrepareForCloseEndGameMenuSubject;
  engine::rx::Subject<WantToShowLexicalIQProfileFromEndGame> wantToShowLexicalIQProfileSubject;
  engine::rx::Subject<WantToShowDailyMissionCurrentState> wantToShowDailyMissionCurrentStateSubject;
  engine::rx::Subject<WantToDisplayLeaderboardFromEndGame> wantToDisplayLeaderboardSubject;
  engine::rx::Subject<WantToShowRewardedDoubleEndGameStarsSignal> wantToShowRewardedDoubleEndGameStarsSubject;
  engine::rx::Subject<WantToShowAdFreeStarMultiplierPopupFromEndGame> wantToShowAdFreeStarMultiplierPopupSubject;
  engine::rx::Subject<WantToShowThemePopupFromEndGame> wantToShowThemePopupSubject;
  engine::rx::Subject<LexicalIQEndGameBrainyVisibility> lexicalIQEndGameBrainyVisibilitySubject;

  int32_t currentLevelIndex = 0;
  // Null until a level is known, so anything that reads the configuration depends on a level
  // having been reported first.
  std::shared_ptr<GameLevel> currentLevelConfig;
  GameResult gameResult;
  Currencies::CurrencyUpdate savedCurrencyEndGameUpdate;
  bool skipAllActivated = false;
  bool skipAllVisible = false;
  bool nextLevelButtonVisible = false;

  // The slots are separate so that one purpose can be cancelled without the others: stopping the
  // countdown, for instance, leaves a fade of the skip button alone. A step given the wrong slot's
  // token would be cut off by an unrelated change.
  TokenSlot currentAnimationToken;
  TokenSlot accelerateVisibilityToken;
  TokenSlot nextLevelTimerToken;
  TokenSlot prepareMenuToken;
  // Empty when no mission time is being shown, so it has to be checked before use.
  Common::Optional<::Localization::RemainingTimeTextEntity> missionTimeEntity;

  // PopupsToOpen() returns a reference to this very vector. A caller that keeps the reference sees
  // later changes, and its iterators may become invalid when an entry is added or removed.
  std::vector<Popups::PopupType> popupsToOpen;
  // The list above stores only popup types, so the data that the present box popup needs is kept
  // beside it. It belongs to one level's offers and must not be carried over to the next level.
  Common::Optional<Shop::WantToShowPresentBoxPopup> presentBoxIntention;
};

}  // namespace Lettora::Scripts::Runtime::EndGame
