/*
 * Runs a board level from load to end and wires the board to the services around it. Initialize
 * subscribes to their streams; a loaded level reaches StartLevel, which resets the state and waits
 * to play the enter timeline, whose done signal lets the parts go on with the grid. Update then
 * drives the parts and looks for the end, which fades the cells, plays the exit timeline and
 * pushes the end trigger once per level. The loadingNextLevel flag and the cancellation sources
 * keep these steps apart. Construct has to come before Awake and Initialize, which read the
 * services.
 */
#include "board/state/data_oriented_letter_solver_script.h"

#include <algorithm>
#include <exception>

#include "shared/saves/config_paths.h"
#include "engine/core/log.h"
#include "engine/scene/canvas.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/task.h"
#include "engine/tasks/waits.h"
#include "engine/tween/helpers.h"
#include "engine/tween/tween_manager.h"

namespace Lettora::Scripts::Runtime::Proto {

namespace {

using ::Transitions::MenuType;
using ::Transitions::TransitionState;
using PopupTransition = ::Popups::PopupTransitionState;

// Authored durations of the level's end and of the found-words fade.
constexpr double kWaitForConsumptionPollSeconds = 0.5;
constexpr double kCellsFadeSeconds = 1.0;
// Counted from the start of the fades, which are not awaited: 1.5 s less the 1.0 s fade leaves
// about half a second before the exit timeline.
constexpr double kAfterCellsFadeSeconds = 1.5;
constexpr double kFoundWordsFadeSeconds = 0.3;
constexpr double kMenuOpenPollRealSeconds = 0.1;
constexpr int kTweenCapacity = 1000;
constexpr int kSequenceCapacity = 200;

// T is deduced from both arguments, so a subject and an observer of different types do not
// compile.
template <class T>
engine::rx::Disposable SubscribeTo(engine::rx::Subject<T>& subject, engine::rx::ObserverPtr<T> observer) {
  return subject.SubscribeObserver(std::move(observer));
}

}  // namespace

// Initialize tests each signal it listens to for null, so a default-constructed BoardSignalAssets
// gives no error there, only a board that never hears its timelines.
BoardSignalAssets BoardSignalAssets::Make() {
  auto make = [](const char* name) { return std::make_shared<const engine::scene::SignalAsset>(name); };
  BoardSignalAssets s;
  s.EnterLevelUIAnimationStartSignal = make("EnterLevelUIAnimationStartSignal");
  s.EnterLevelFirstTimeUIAnimationDoneSignal = make("EnterLevelFirstTimeUIAnimationDoneSignal");
  s.EnterLevelUIAnimationDoneSignal = make("EnterLevelUIAnimationDoneSignal");
  s.ExitLevelUIAnimationDoneSignal = make("ExitLevelUIAnimationDoneSignal");
  s.MustUpdateCurrentLevelStarCountSignal = make("MustUpdateCurrentLevelStarCountSignal");
  s.AddStarFromBonusAnimationCompleteSignal = make("AddStarFromBonusAnimationCompleteSignal");
  s.EnterTimelineShowBonusButtonsStartSignal = make("EnterTimelineShowBonusButtonsStartSignal");
  s.ExitTimelineHideBonusButtonsStartSignal = make("ExitTimelineHideBonusButtonsStartSignal");
  s.ShowTreasureChestCompletedSignal = make("ShowTreasureChestCompletedSignal");
  s.HideTreasureChestCompletedSignal = make("HideTreasureChestCompletedSignal");
  s.ResetInGameButtonsPositionStartSignal = make("ResetInGameButtonsPositionStartSignal");
  s.HideInGameBonusesBeforePopupStartSignal = make("HideInGameBonusesBeforePopupStartSignal");
  s.ShowInGameBonusesAfterPopupStartSignal = make("ShowInGameBonusesAfterPopupStartSignal");
  return s;
}

// The streams and parts are made here, not in Initialize, so others can subscribe to the board's
// streams before it is wired. The popup list names those during which the target camera is
// switched off; CameraPopupTest reads it.
DataOrientedLetterSolverScript::DataOrientedLetterSolverScript()
    : noTargetCameraPopup{GamePopup::PostShopRewarded, GamePopup::DailyReward,           GamePopup::TimedDiscount,
                          GamePopup::FlashSales,       GamePopup::TripleStars,           GamePopup::InGameRewards,
                          GamePopup::PurchaseProductFail, GamePopup::PurchaseProductSuccess, GamePopup::HourglassBuyPopup},
      streams(std::make_shared<BoardStreams>()),
      parts(std::make_shared<BoardLevelParts>()) {
  ReceiveUpdates(kUpdate);
}

DataOrientedLetterSolverScript::~DataOrientedLetterSolverScript() = default;

void DataOrientedLetterSolverScript::Construct(Dependencies dependencies) { services = std::move(dependencies); }

// With "fr_FR" the path ends in userCurrentLevelSaveData-fr_FR.json; a code that fails the check
// gives an empty path, which stands for "no checkpoint".
std::filesystem::path CheckpointPathFor(const User::ConfigPaths& paths, const std::string& language) {
  // The language reaches a file name only in its ll_CC form.
  if (!User::ConfigPaths::IsLanguageCode(language)) return {};
  return paths.PersistentDataPath() / ("userCurrentLevelSaveData-" + language + ".json");
}

void DataOrientedLetterSolverScript::Awake() {
  // Each call ends one consume animation. There is no floor: one call more than was counted leaves
  // -1, which the busy tests and TryStartEndOfLevel take as still waiting.
  playState.incrementWaitingForConsumption = [this] { --playState.waitingForConsumption; };
  if (services.configPaths && services.localizationHelperService) {
    const auto language = services.localizationHelperService->GetLanguageFromPlayerPrefOrPhoneSettings();
    levelState.currentLevelSavePath = CheckpointPathFor(*services.configPaths, language);
    if (levelState.currentLevelSavePath.empty()) {
      engine::core::Log::Error("Lettora : no level checkpoint for the language \"" + language + "\"");
    }
  }
  // Room set aside to spare early reallocations, not limits; ResetLevelState empties these vectors
  // with clear() for each level.
  gridState.words.reserve(256);
  gridState.wordsLength.reserve(32);
  gridState.wordsStartIndex.reserve(32);
  gridState.wordsUsedIndices.reserve(32);
  if (services.tweens) services.tweens->SetCapacity(kTweenCapacity, kSequenceCapacity);
}

// Cancels the routines first, so that none of them goes on working with a component that is being
// taken down, then drops the subscriptions whose handlers capture this.
void DataOrientedLetterSolverScript::OnDestroy() {
  lifeCancellation.Cancel();
  levelCancellation.Cancel();
  dialCancellation.Cancel();
  subscriptions.Dispose();
  if (services.timeScale) {
    // The Stopped handlers that would release these holds were disposed of just above. Without the
    // two calls, a board destroyed during a timeline would leave its hold on the shared time
    // scale.
    services.timeScale->Release(kEnterTimelineHold);
    services.timeScale->Release(kExitTimelineHold);
  }
  streams->endGameTriggerSubject.OnCompleted();
  streams->levelWonSubject.OnCompleted();
}

// Runs once; a second call returns at once, so no handler is subscribed twice. The scene must have
// filled the refs by now, because buttons, directors and the signal receiver are looked up here
// and one that is missing is skipped for good. Most services are used without a null test and have
// to be present. Each subscription goes into `subscriptions`, which OnDestroy disposes of.
void DataOrientedLetterSolverScript::Initialize() {
  if (initialized) return;
  initialized = true;
  auto& s = services;
  auto menuStates = s.currentMenuStateController->CurrentMenuState().AsObservable();
  auto popupStates = s.popupController->CurrentPopupState().AsObservable();
  auto add = [this](engine::rx::Disposable d) { subscriptions.Add(std::move(d)); };

  // 1
  add(s.dailyPuzzleEndedFromTimeOut->AsObservable().Subscribe(
      [this](const DailyPuzzle::DailyPuzzleEndedFromTimeOut&) { EndDailyLvLFromTimeOut(); }));
  // 2
  add(menuStates.Subscribe([this](const ::Transitions::MenuState& state) {
    const bool loaded = levelState.currentLevelConfiguration != nullptr;
    // Evaluated only once `loaded` is known to be true, since it reads through the configuration
    // pointer.
    const bool daily =
        loaded && levelState.currentLevelConfiguration->LevelType() == Common::LevelConfig::LevelType::DailyPuzzle;
    if (auto* text = sceneRefs.levelSubTheme.Get()) {
      text->SetEnabled(loaded && !daily && state.Current == MenuType::InGameMenu);
    }
    if (auto* date = sceneRefs.dailyPuzzleDate.Get()) date->SetActive(loaded && daily);
  }));
  // 3
  add(popupStates.Subscribe([this](const BoardPopupState& popup) {
    if (auto* text = sceneRefs.levelNumberAndTheme.Get()) {
      text->SetEnabled(popup.TransitionState == PopupTransition::Closed);
    }
  }));
  // 4
  if (s.bonusWordsFeedbackButtonScript) {
    add(s.bonusWordsFeedbackButtonScript->OnClickAsObservable().Subscribe([this](engine::rx::Unit) {
      // The open prompt itself makes the board busy, through bottomTutorialNotClosed, so the busy
      // test alone would refuse the very tap made while it is shown. Opened therefore passes
      // whatever the busy test says; PendingOpening and PendingClosing do not.
      if (!IsBusyForAsyncOperation() ||
          playState.bottomBoniiTutorialDisplayState == BottomBoniiTutorialDisplayState::Opened) {
        streams->WantToOpenBonusWordPopupSubject.OnNext({});
      }
    }));
  }
  // 5
  add(s.timedDiscounts->BonusWordStarBoost().AsObservable().Subscribe(
      [this, first = true, last = false](const TimedDiscounts::TimedDiscountStatus& status) mutable {
        // A status that changes something other than Active is ignored. Held false, then false,
        // then true: the first is only stored, the second returns here, the third starts a redraw.
        if (!first && status.Active == last) return;
        const bool initial = first;
        first = false;
        last = status.Active;
        if (initial) return;  // the value held at subscription is no change
        // Only the newest change may wait. The new source is linked to the level's token, so a
        // level start or the component's end stops the wait as well.
        dialCancellation.Cancel();
        dialCancellation = engine::tasks::CancellationTokenSource::CreateLinkedTokenSource(LevelToken());
        RedrawDialWhenFree(dialCancellation.Token()).Forget();
      }));
  // 6
  add(s.loadGameLevelStream->AsObservable().Subscribe(
      [this](const LoadedLevel& loaded) { parts->ActivateBottomButtons(*this, loaded); }));
  // 7
  add(streams->bonusWordFoundSubject.AsObservable().Subscribe([this](const BonusWordFoundSignal&) {
    const bool classic = levelState.currentLevelConfiguration &&
                         levelState.currentLevelConfiguration->LevelType() == Common::LevelConfig::LevelType::Classic;
    // A size of 1 means the level's first bonus word, so the word has to be in the set before the
    // signal is sent. Without a preferences service the key counts as absent and the prompt is
    // shown.
    if (levelState.bonusWordsFound.size() == 1 && classic &&
        !(services.preferences && services.preferences->HasKey("Tutorial_Gameplay_Bonus_Word_Found_Key"))) {
      parts->ShowBonusWordTutorialPrompt(*this);
    }
  }));
  // 8
  add(streams->beginBottomItemsTutorialSubject.AsObservable().Subscribe(
      [this](engine::rx::Unit) { parts->ShowBottomItemsTutorial(*this); }));
  // 9
  add(s.debugValues->AutoplayConfig().AsObservable().Subscribe([this](const DebugOptions::AutomaticPlayConfig& config) {
    // Puts the "last letter" date ahead of the clock: at time 20 with a start delay of 3 it
    // becomes 23. The letter index goes back to -1 along with it, so that automatic play starts
    // afresh under the new configuration.
    playState.automaticGamePlayModeLastSelectedLetterDate =
        static_cast<float>(services.loop->GetClocks().Time()) + config.StartDelayInSeconds;
    playState.automaticGamePlayModeCurrentLetter = -1;
  }));
  // 10
  add(menuStates.Subscribe([this](const ::Transitions::MenuState& state) {
    // HasState tests for a flag, as a transition can be Closing and Opening at once; comparing
    // with Closing alone would miss that combination.
    if (state.Previous == MenuType::InGameMenu && state.Current == MenuType::EndGameMenu &&
        state.HasState(TransitionState::Closing)) {
      SetEndPersistantInGameItemsVisibility(false);
    }
  }));
  // 11
  add(s.currentGameConfiguration->AsObservable().Subscribe([this](const Common::LevelConfig::GameConfigurationPtr<LevelConfigData, CategoryConfigurationData>& configuration) {
    if (configuration) OnConfigurationChanged(configuration->Language());
  }));
  // 12
  add(levelState.currentLevelLevelStarsFound.AsObservable().Subscribe([this](int32_t stars) {
    if (auto* text = sceneRefs.currentLevelStarsCountText.Get()) text->SetText(std::to_string(stars));
  }));
  // 13
  add(s.currentTheme->Theme().AsObservable().Subscribe([this](const Themes::CurrentTheme& theme) { OnThemeChanged(theme); }));
  // 14
  add(s.loadGameLevelStream->AsObservable().Subscribe([this](const LoadedLevel& loaded) { StartLevel(loaded); }));
  // 15 to 17
  if (sceneRefs.hintShuffleLeftLetters) {
    add(sceneRefs.hintShuffleLeftLetters->OnClickAsObservable().Subscribe(
        [this](engine::rx::Unit) { parts->Shuffle(*this); }));
  }
  if (sceneRefs.hintShowAvailableWord) {
    add(sceneRefs.hintShowAvailableWord->OnClickAsObservable().Subscribe(
        [this](engine::rx::Unit) { parts->RevealWord(*this); }));
  }
  if (sceneRefs.hintShowStartLetter) {
    add(sceneRefs.hintShowStartLetter->OnClickAsObservable().Subscribe(
        [this](engine::rx::Unit) { parts->RevealLetter(*this); }));
  }
  // 18 and 19: menu and popup together
  add(menuStates.Subscribe([this](const ::Transitions::MenuState&) { OnMenuOrPopupChanged(); }));
  // The handler reads both current values itself and ignores the one delivered, so either stream
  // may fire first.
  add(popupStates.Subscribe([this](const BoardPopupState&) { OnMenuOrPopupChanged(); }));
  // 20
  add(s.debugValues->TopDown().AsObservable().Subscribe([this, first = true](const DebugOptions::TopDownPlay&) mutable {
    // The first call brings the value already held at subscription, not a change by the user, and
    // must not regenerate the grid.
    if (first) {
      first = false;
      return;
    }
    if (services.currentMenuStateController->CurrentMenuState().Value().IsOpen(MenuType::InGameMenu)) {
      parts->RegenerateWithoutRestart(*this);
    }
  }));
  // 21 to 23
  add(s.treasureChestController->TooltipClosed().Subscribe(
      [this](const TreasureChest::TreasureChestTooltipClosed&) { --playState.waitingForCoinConsumption; }));
  add(s.treasureChestController->TooltipOpened().Subscribe([this](const TreasureChest::TreasureChestTooltipOpened& opened) {
    // Later steps of a tour add nothing, so step 1, step 2 and a single close give +1, +0, -1. A
    // tooltip opened by the user's own tap counts at whatever step. Raises and closes have to pair
    // up, since the end of the level needs exactly 0.
    if (opened.TooltipStepNumber == 1 ||
        opened.OpenReason == TreasureChest::TreasureChestTooltipOpenReason::UserClickedOnTreasureChest) {
      ++playState.waitingForCoinConsumption;
    }
  }));
  add(s.treasureChestsCollectCoinsAnimationCompleteStream->AsObservable().Subscribe(
      [this](const TreasureChest::TreasureChestsCollectCoinsAnimationComplete&) {
        // An after-collect tip keeps the count up; its close lowers it.
        if (!services.treasureChestTutorialController->TryToDisplayTutorialAfterCollect()) {
          --playState.waitingForCoinConsumption;
        }
      }));
  // 24
  add(s.wantToBackFromInGameMenuStream->AsObservable().Subscribe([this](const InGame::WantToBackFromInGameMenu<Levels::LevelConfigData>&) {
    if (auto* director = sceneRefs.hideInGameBonusDirector.Get()) director->Play();
  }));
  // 25
  add(s.wantToDeleteCurrentSaveDataStream->AsObservable().Subscribe(
      [this](const LevelReset::WantToDeleteCurrentSaveData&) {
        // The save is deleted ahead of the restart, so the level that starts over does not begin
        // with the old checkpoint in place.
        parts->DeleteSaveDataOnDisk(*this);
        RestartCurrentLevel();
      }));
  // 26
  if (s.inGameAcceleratorButton) {
    add(s.inGameAcceleratorButton->OnClickAsObservable().Subscribe([this](engine::rx::Unit) {
      // The button acts only while the exit timeline runs. That test also proves the director
      // non-null for the next line. Stopping the timeline skips its remainder, so the end trigger
      // is pushed by hand.
      if (!IsExitTimelinePlaying()) return;
      sceneRefs.exitGamePlayableDirector.Get()->Stop();
      TriggerEndGameTrigger();
    }));
  }
  // 27 to 30
  if (auto* receiver = sceneRefs.signalReceiver.Get()) {
    if (sceneRefs.signals.EnterLevelUIAnimationDoneSignal) {
      // Second half of a level start: StartLevel only resets the state and plays the timeline, and
      // the grid goes on from here once that timeline reports that it is done.
      add(receiver->OnSignal(*sceneRefs.signals.EnterLevelUIAnimationDoneSignal).Subscribe([this](engine::rx::Unit) {
        parts->ContinueGridGeneration(*this);
      }));
    }
    if (sceneRefs.signals.ExitLevelUIAnimationDoneSignal) {
      add(receiver->OnSignal(*sceneRefs.signals.ExitLevelUIAnimationDoneSignal).Subscribe([this](engine::rx::Unit) {
        TriggerEndGameTrigger();
      }));
    }
    if (sceneRefs.signals.MustUpdateCurrentLevelStarCountSignal) {
      add(receiver->OnSignal(*sceneRefs.signals.MustUpdateCurrentLevelStarCountSignal)
              .Subscribe([this](engine::rx::Unit) {
                // Recounted from the totals rather than raised by one, so a repeated signal does
                // no harm: 2 stars from bonus words and 5 words found give 7 each time.
                levelState.currentLevelLevelStarsFound.SetValue(levelState.currentGridStarsGainFromBonusWords +
                                                                static_cast<int32_t>(levelState.wordsFound.size()));
              }));
    }
    if (sceneRefs.signals.AddStarFromBonusAnimationCompleteSignal) {
      add(receiver->OnSignal(*sceneRefs.signals.AddStarFromBonusAnimationCompleteSignal)
              .Subscribe([this](engine::rx::Unit) { parts->InformAddStarFromBonusTimeLineFullCompleted(*this); }));
    }
  }
  // 31
  HoldWhilePlaying(sceneRefs.enterLevelDirector.Get(), kEnterTimelineHold);
  HoldWhilePlaying(sceneRefs.exitGamePlayableDirector.Get(), kExitTimelineHold);
}

void DataOrientedLetterSolverScript::InformAddStarFromBonusTimeLineFullCompleted() {
  if (parts) parts->InformAddStarFromBonusTimeLineFullCompleted(*this);
}

// The handlers capture the time-scale service and the holder's name, not this. The name is kept as
// a bare pointer, so it must outlive the subscription, as a string literal does. The two directors
// need different names, or one stopping could release the other's hold.
void DataOrientedLetterSolverScript::HoldWhilePlaying(engine::scene::PlayableDirector* director, const char* holder) {
  if (!director) return;
  auto timeScale = services.timeScale;
  subscriptions.Add(director->Played().Subscribe(
      [timeScale, holder](engine::scene::PlayableDirector*) { timeScale->Hold(holder); }));
  subscriptions.Add(director->Stopped().Subscribe(
      [timeScale, holder](engine::scene::PlayableDirector*) { timeScale->Release(holder); }));
}

// The checkpoint path follows the language even when the dictionary cannot be switched; that
// failure is only logged.
void DataOrientedLetterSolverScript::OnConfigurationChanged(const std::string& language) {
  if (services.configPaths) levelState.currentLevelSavePath = CheckpointPathFor(*services.configPaths, language);
  if (!services.switchingWordsDictionaryService->TrySetCurrentLocale(language)) {
    engine::core::Log::Error("Lettora : Could not set correct dictionary !");
  }
}

// The colours of the fixed display change at once. The cells are redrawn only on an open in-game
// menu with no popup and no level being set up or left.
void DataOrientedLetterSolverScript::OnThemeChanged(const Themes::CurrentTheme& theme) {
  if (auto* background = sceneRefs.previewTextBackground.Get()) background->SetColor(theme.HighLightColor);
  for (auto& image : sceneRefs.activeColorImages) {
    if (auto* i = image.Get()) i->SetColor(theme.SuperHighLightColor);
  }
  if (auto* image = sceneRefs.bonusWordCountToNextStarImage.Get()) image->SetColor(theme.SuperHighLightColor);
  const auto& menu = services.currentMenuStateController->CurrentMenuState().Value();
  const auto& popup = services.popupController->CurrentPopupState().Value();
  if (!menu.IsOpen(MenuType::InGameMenu) || popup.TransitionState != PopupTransition::Closed ||
      playState.loadingNextLevel) {
    return;
  }
  auto redraw = [&](LetterExposer* cell) {
    if (!cell) return;
    cell->idleSprite = theme.NormalSprite;
    cell->highLightSprite = theme.HighLightSprite;
    // New sprites in the fields show nothing by themselves; asking again for the state the cell
    // already has makes it draw with them.
    cell->RefreshVisualState(cell->State());
  };
  for (auto& cell : gridState.chars) redraw(cell.Get());
  for (auto& line : gridState.charsFound) {
    for (auto& cell : line) redraw(cell.Get());
  }
}

// Looks once per frame until the board is free. An open BonusWords popup does not hold it up, so
// the dial can be redrawn behind that popup. Cancellation leaves the dial as it is.
engine::tasks::Task<> DataOrientedLetterSolverScript::RedrawDialWhenFree(engine::tasks::CancellationToken token) {
  try {
    while (IsBusyForAsyncOperationExceptBonusPopup()) co_await engine::tasks::NextFrame(token);
  } catch (const engine::tasks::OperationCanceledException&) {
    co_return;  // a new level or a newer change came first
  }
  parts->UpdateProgressOfStarGainFromBonusWord(*this);
}

bool DataOrientedLetterSolverScript::InNoTargetCameraPopup(GamePopup kind) const {
  return std::find(noTargetCameraPopup.begin(), noTargetCameraPopup.end(), kind) != noTargetCameraPopup.end();
}

// True when popups leave the target camera on. A popup outside the list never turns it off. One
// from the list does until it is Closed, and even then while the next popup is also listed, so the
// camera does not flash on between the two: FlashSales closed with DailyReward next gives false,
// with BonusWords or nothing next true.
bool DataOrientedLetterSolverScript::CameraPopupTest(const BoardPopupState& popup) const {
  if (!InNoTargetCameraPopup(popup.CustomInfo)) return true;
  if (popup.TransitionState != PopupTransition::Closed) return false;
  const auto next = services.popupController->NextPopup();
  // HasValue() is tested first because Value() may be read only when a popup is queued.
  return !next.HasValue() || !InNoTargetCameraPopup(next.Value().CustomInfo);
}

void DataOrientedLetterSolverScript::OnMenuOrPopupChanged() {
  const auto& menu = services.currentMenuStateController->CurrentMenuState().Value();
  const auto& popup = services.popupController->CurrentPopupState().Value();
  if (auto* camera = sceneRefs.targetCamera.Get()) {
    const bool onBoardMenu = menu.Current == MenuType::InGameMenu || menu.Current == MenuType::EndGameMenu;
    camera->SetEnabled(onBoardMenu && CameraPopupTest(popup));
  }
  // inGameBonusHiddenWithPopup remembers that the hide timeline was played, so further events of
  // an open popup do not replay it. When a popup closes with another one queued, neither branch is
  // taken and the bonuses stay hidden until the last popup of the chain closes.
  if (menu.IsOpen(MenuType::InGameMenu) && popup.TransitionState != PopupTransition::Closed) {
    if (popup.TransitionState == PopupTransition::Closing && !services.popupController->NextPopup().HasValue() &&
        playState.inGameBonusHiddenWithPopup) {
      if (auto* director = sceneRefs.showInGameBonusDirector.Get()) director->Play();
      playState.inGameBonusHiddenWithPopup = false;
    } else if (!playState.inGameBonusHiddenWithPopup) {
      if (auto* director = sceneRefs.hideInGameBonusDirector.Get()) director->Play();
      playState.inGameBonusHiddenWithPopup = true;
    }
  }
}

// Reads currentLevelConfiguration, so StartLevel sets that first; with no configuration the level
// has no words and no coins. The cells in `chars` and `charsFound` are not cleared here.
void DataOrientedLetterSolverScript::ResetLevelState() {
  // Raised before the lists are emptied: an empty currentGridWords is also the mark of a finished
  // level, and TryStartEndOfLevel tells the two apart by this flag.
  playState.loadingNextLevel = true;
  levelState.loadedFromDisk = false;
  // These three allow one end sequence, one end trigger and one recorded win per level, and are
  // lowered only here.
  levelEnding = false;
  endTriggerPushed = false;
  winRecorded = false;
  levelState.managedWords = levelState.currentLevelConfiguration
                                ? levelState.currentLevelConfiguration->LevelConfigData()->Words()
                                : std::vector<std::string>{};
  levelState.currentGridWords.clear();
  levelState.currentGridIds.clear();
  gridState.words.clear();
  gridState.wordsLength.clear();
  gridState.wordsStartIndex.clear();
  gridState.wordsUsedIndices.clear();
  gridState.lineDic.clear();
  gridState.columnDic.clear();
  levelState.wordsFound.clear();
  levelState.bonusWordsFound.clear();
  playState.nextSolvableWordsIds.clear();
  playState.nextSolvableWordsExposer.clear();
  levelState.currentGridStarsGainFromBonusWords = 0;
  levelState.currentGridBonusWordsAlreadyConsumedForStarGainCount = 0;
  // SetValue also reaches the star text through its subscription, so the display needs no reset of
  // its own.
  levelState.currentLevelLevelStarsFound.SetValue(0);
  playState.waitingForConsumption = 0;
  playState.waitingForCoinConsumption = 0;
  playState.waitingForBlueDotsConsumption = 0;
  playState.waitingForShuffleConsumption = false;
  playState.waitingForStarBonusFullConsumption = false;
  levelState.coinsFound = 0;
  levelState.coinsToFind = levelState.currentLevelConfiguration
                               ? levelState.currentLevelConfiguration->LevelConfigData()->TreasureAmount()
                               : 0;
  levelState.firstStarWon = false;
  levelState.previousBonusProgressToNextStar = 0;
  if (auto* text = sceneRefs.bonusWordsFoundText.Get()) text->SetText("");
}

void DataOrientedLetterSolverScript::StartLevel(const LoadedLevel& loaded) {
  // The previous level's routines (end sequence, set-up wait, stuck reorder) end here.
  levelCancellation.Cancel();
  // A cancelled source cannot be used again, so each level gets a new one. It is linked to the
  // component's lifetime, and LevelToken() must not be taken for the new level before this line.
  levelCancellation = engine::tasks::CancellationTokenSource::CreateLinkedTokenSource(lifeCancellation.Token());
  dialCancellation.Cancel();

  if (auto* text = sceneRefs.previewText.Get()) text->SetText("");
  if (auto* text = sceneRefs.previewTextForeground.Get()) text->SetText("");
  if (auto* background = sceneRefs.previewTextBackground.Get()) background->GetGameObject().SetActive(false);

  levelState.currentLevelConfiguration = loaded.LevelConfiguration;
  levelState.currentLevel =
      levelState.currentLevelConfiguration ? levelState.currentLevelConfiguration->LevelIndex() : 0;

  // Puts the scene in the timeline's first pose without playing it. The routine started below may
  // wait some time for the menu, and this is the pose shown meanwhile.
  if (auto* director = sceneRefs.enterLevelDirector.Get()) {
    director->SetTime(0);
    director->Evaluate();
  }
  ResetLevelState();
  PlayEnterTimelineWhenMenuIsOpen(LevelToken()).Forget();
}

engine::tasks::Task<> DataOrientedLetterSolverScript::PlayEnterTimelineWhenMenuIsOpen(engine::tasks::CancellationToken token) {
  try {
    while (!(IsInGameMenuSettled(services.currentMenuStateController->CurrentMenuState().Value()) &&
             services.popupController->CurrentPopupState().Value().TransitionState == PopupTransition::Closed)) {
      // Waits on the real clock, so a held or changed time scale cannot stretch or stop the
      // polling. With the menu settled and no popup, the loop is not entered and the timeline
      // plays straight away.
      co_await engine::tasks::Delay(kMenuOpenPollRealSeconds, engine::core::TimeKind::Real, token);
    }
  } catch (const engine::tasks::OperationCanceledException&) {
    co_return;
  }
  // firstEnterLevel is not touched by ResetLevelState, so the first-time timeline plays at most
  // once for this component, and later levels or restarts use the ordinary one. Where the scene
  // has no first-time director, the ordinary one serves the first level too.
  if (!levelState.firstEnterLevel && sceneRefs.firstEnterLevelDirector.Get()) {
    levelState.firstEnterLevel = true;
    sceneRefs.firstEnterLevelDirector.Get()->Play();
  } else if (auto* director = sceneRefs.enterLevelDirector.Get()) {
    levelState.firstEnterLevel = true;
    director->Play();
  }
}

// Call it only when currentGridWords is filled. With the list still empty, the next settled Update
// would take the new level for a finished one.
void DataOrientedLetterSolverScript::LetPlayBegin() { playState.loadingNextLevel = false; }

void DataOrientedLetterSolverScript::RestartCurrentLevel() {
  if (!levelState.currentLevelConfiguration) return;
  // LoadedLevel holds its own copy of the configuration pointer, so StartLevel can assign to
  // levelState.currentLevelConfiguration while reading from it.
  StartLevel(LoadedLevel{levelState.currentLevelConfiguration, {}});
}

void DataOrientedLetterSolverScript::Update() {
  if (!initialized) return;
  const auto& menu = services.currentMenuStateController->CurrentMenuState().Value();
  const auto& popup = services.popupController->CurrentPopupState().Value();
  const bool settled = IsInGameMenuSettled(menu) && popup.TransitionState == PopupTransition::Closed;
  // The chest's first tooltip comes before any move on the first grid that carries chest coins.
  if (settled && !playState.loadingNextLevel && services.treasureChestController && !IsBusyForAsyncOperation() &&
      services.treasureChestController->TryToDisplayTutorialEnterLevel()) {
    // The frame ends here when the tip was shown, so the parts get no turn before it is on screen.
    return;
  }
  parts->OnFrame(*this);
  if (settled) {
    // Worked out after OnFrame, so it takes in what the parts started or finished in this frame.
    actionAllowed.SetValue(!IsBusyForAsyncOperation());
    TryStartEndOfLevel();
  }
}

// Starts the end sequence at most once per level and returns whether it did so. The last word
// being found is not enough: the consume and coin counters must be exactly 0 and no cell may still
// be sliding or falling, or the fade would cut into those animations.
bool DataOrientedLetterSolverScript::TryStartEndOfLevel() {
  if (!levelState.currentLevelConfiguration || levelEnding || playState.loadingNextLevel ||
      !levelState.currentGridWords.empty()) {
    return false;
  }
  if (playState.waitingForConsumption != 0 || playState.waitingForCoinConsumption != 0) return false;
  for (auto& cell : gridState.chars) {
    auto* c = cell.Get();
    if (c && (c->State() == LetterState::Sliding || c->State() == LetterState::Falling)) return false;
  }
  // Set before the routine starts, so the next Update cannot start a second one.
  levelEnding = true;
  LoadNextLevelAfter2Seconds(LevelToken()).Forget();
  return true;
}

// The caller has already seen the counter at 0, so the polling loop matters only if a consumption
// begins in between. The token is the level's: a restart during the waits returns before the exit
// timeline is played.
engine::tasks::Task<> DataOrientedLetterSolverScript::LoadNextLevelAfter2Seconds(engine::tasks::CancellationToken token) {
  playState.loadingNextLevel = true;
  services.dailyPuzzleTimerController->StopTimer();
  try {
    while (playState.waitingForConsumption >= 1) co_await engine::tasks::Delay(kWaitForConsumptionPollSeconds, token);
    // Without a tween service the fades are left out, but the delay below and the exit timeline
    // still run.
    if (services.tweens) {
      if (auto* sprite = sceneRefs.cellsFadeBackgroundSprite.Get()) {
        engine::tween::Fade(*services.tweens, *sprite, 0.0f, kCellsFadeSeconds);
      }
      if (auto* image = sceneRefs.cellsFadeBackgroundBottomImage.Get()) {
        engine::tween::Fade(*services.tweens, *image, 0.0f, kCellsFadeSeconds);
      }
      if (auto* image = sceneRefs.cellsFadeBackgroundBottomImageBottomSafeArea.Get()) {
        engine::tween::Fade(*services.tweens, *image, 0.0f, kCellsFadeSeconds);
      }
    }
    co_await engine::tasks::Delay(kAfterCellsFadeSeconds, token);
  } catch (const engine::tasks::OperationCanceledException&) {
    co_return;  // a new level started meanwhile
  }
  if (auto* director = sceneRefs.exitGamePlayableDirector.Get()) director->Play();
  if (services.inGameAcceleratorRoot) services.inGameAcceleratorRoot->SetActive(true);
}

bool DataOrientedLetterSolverScript::IsExitTimelinePlaying() const {
  auto* director = sceneRefs.exitGamePlayableDirector.Get();
  return director && director->State() == engine::scene::PlayState::Playing;
}

void DataOrientedLetterSolverScript::TriggerEndGameTrigger() {
  // The end signal and the accelerator can both come for one level: it ends once.
  if (endTriggerPushed || !levelState.currentLevelConfiguration) return;
  // Set before OnNext, so a subscriber that leads back here while being notified finds the trigger
  // already pushed.
  endTriggerPushed = true;
  if (services.inGameAcceleratorRoot) services.inGameAcceleratorRoot->SetActive(false);
  streams->endGameTriggerSubject.OnNext(levelState.currentLevelConfiguration);
  playState.loadingNextLevel = false;
  ++levelState.currentLevel;
}

// Reports the win once, and only when no grid word is left. Unlike TryStartEndOfLevel it does not
// wait for animations, so a win can be recorded before the end sequence begins.
void DataOrientedLetterSolverScript::RecordLevelWon() {
  if (winRecorded || !levelState.currentLevelConfiguration || !levelState.currentGridWords.empty()) return;
  winRecorded = true;
  streams->levelWonSubject.OnNext({levelState.currentLevelConfiguration});
}

::Transitions::EndGameResult<LevelConfigData, float> DataOrientedLetterSolverScript::ComputeGameResult(
    const LevelConfiguration& level) {
  // A finished board always counts as a perfect win at 100. The stars are those of the counter on
  // display, as last set by its signal, not a new count of the words.
  return {User::UserLevelStatus::WinPerfect, level, 100.0f, levelState.currentLevelLevelStarsFound.Value()};
}

// Gathers the board's own state and its neighbours' into the snapshot that the rules in busy_rules
// judge. It is built anew for each test and scans the cells each time, so keep the result when
// several answers are needed for one moment.
BoardActivity DataOrientedLetterSolverScript::Activity() const {
  BoardActivity a;
  a.menu = services.currentMenuStateController->CurrentMenuState().Value();
  a.popup = services.popupController->CurrentPopupState().Value();
  a.waitingForConsumption = playState.waitingForConsumption;
  a.waitingForCoinConsumption = playState.waitingForCoinConsumption;
  a.waitingForStarBonusFullConsumption = playState.waitingForStarBonusFullConsumption;
  a.waitingForShuffleConsumption = playState.waitingForShuffleConsumption;
  a.loadingNextLevel = playState.loadingNextLevel;
  a.noSolvableWord = playState.nextSolvableWordsIds.empty();
  a.tutorialGamePlayEnabled = playState.tutorialGamePlayEnabled;
  a.mustShowEmbeddedTutorial = playState.mustShowEmbeddedTutorial;
  a.bottomTutorialNotClosed = playState.bottomBoniiTutorialDisplayState != BottomBoniiTutorialDisplayState::Closed;
  a.automaticGamePlayEnabled = playState.automaticGamePlayEnabled;
  a.timedPopupVisible = services.dailyPuzzleTimerPopupController->IsVisible();
  a.timedPopupActive = services.dailyPuzzleTimerPopupController->IsActive();
  for (const auto& cell : gridState.chars) {
    const auto* c = cell.Get();
    // Empty places in the grid are passed over, and one moving cell is enough to stop the scan.
    if (c && IsMoving(c->State())) {
      a.someCellMoving = true;
      break;
    }
  }
  a.rewardAnimationOngoing = services.animationRewardsStatus->IsOngoing();
  a.leaderboardButtonTutorial = services.inGameLeaderboardButtonTutorialController->IsDisplayingTutorial();
  a.inGameRewardsTutorial = services.inGameRewardsTutorialController->IsDisplayingTutorial();
  a.rewardedAdTutorial = services.inGameRewardedAdTutorialController->IsDisplayingTutorial();
  a.treasureChestTutorial = services.treasureChestTutorialController->IsDisplayingTutorial();
  a.chestCoinCollectAnimation = services.treasureChestController->IsPlayingTreasureChestCollectAnimation();
  return a;
}

bool DataOrientedLetterSolverScript::IsBusyForAsyncOperation() const { return Proto::IsBusyForAsyncOperation(Activity()); }
bool DataOrientedLetterSolverScript::IsBusyForAsyncOperationExceptBonusPopup() const {
  return Proto::IsBusyForAsyncOperationExceptBonusPopup(Activity());
}
bool DataOrientedLetterSolverScript::CantPlay() const { return Proto::CantPlay(Activity()); }

bool DataOrientedLetterSolverScript::IsCurrentLevelTimed() const {
  return services.usingTimedDailyPuzzle->IsUsingTimedDailyPuzzle() && levelState.currentLevelConfiguration &&
         levelState.currentLevelConfiguration->LevelType() == Common::LevelConfig::LevelType::DailyPuzzle;
}

// Only announces the wish to leave; the level's state is left as it is.
void DataOrientedLetterSolverScript::EndDailyLvLFromTimeOut() { streams->wantToBackFromDailyPuzzleSubject.OnNext({}); }

// Fades the found-words display in or out. The fades are joined into one sequence, so letters and
// completion marks change together over 0.3 s rather than one after another.
void DataOrientedLetterSolverScript::SetEndPersistantInGameItemsVisibility(bool visible) {
  if (!services.tweens) return;
  const float alpha = visible ? 1.0f : 0.0f;
  auto sequence = services.tweens->CreateSequence();
  bool added = false;
  for (auto& line : gridState.charsFound) {
    for (auto& cell : line) {
      auto* c = cell.Get();
      if (!c) continue;
      auto* sprite = c->spriteRenderer.Get();
      auto* text = c->text.Get();
      // A cell lacking either its sprite or its text is skipped whole, so neither half fades
      // alone.
      if (!sprite || !text) continue;
      sequence.Join(engine::tween::Fade(*services.tweens, *sprite, alpha, kFoundWordsFadeSeconds)
                        .SetEase(engine::tween::Ease::InQuad));
      sequence.Join(engine::tween::Fade(*services.tweens, *text, alpha, kFoundWordsFadeSeconds)
                        .SetEase(engine::tween::Ease::InQuad));
      added = true;
    }
  }
  for (auto& mark : gridState.wordFoundCompleteExposers) {
    auto* object = mark.Get();
    if (!object) continue;
    if (auto* group = object->GetComponent<engine::scene::CanvasGroup>()) {
      sequence.Join(engine::tween::Fade(*services.tweens, *group, alpha, kFoundWordsFadeSeconds)
                        .SetEase(engine::tween::Ease::InQuad));
      added = true;
    }
  }
  // A sequence that received no fade is ended at once instead of being left with the tween
  // service.
  if (!added) sequence.Kill();
}

// A missing, inactive or disabled source is passed over in silence, so callers need no test of
// their own.
void DataOrientedLetterSolverScript::PlayAudioSource(engine::scene::AudioSource* source) {
  if (source && source->IsActiveAndEnabled()) source->Play();
}

// The observer's type picks the overload, and with it the subject, so BoardStreams can carry one
// subject for each signal type under a single method name.
engine::rx::Disposable BoardStreams::SubscribeObserver(engine::rx::ObserverPtr<LevelConfiguration> o) {
  return SubscribeTo(endGameTriggerSubject, std::move(o));
}
engine::rx::Disposable BoardStreams::SubscribeObserver(
    engine::rx::ObserverPtr<::Transitions::LevelWon<LevelConfigData>> o) {
  return SubscribeTo(levelWonSubject, std::move(o));
}
// Writes the same forwarding overload for each signal type below. A new signal needs its line here
// and a matching declaration in BoardStreams; the macro is undefined after the list so that it
// does not reach other code.
#define VELMORA_BOARD_SUBSCRIBE(Type, subject)                                                                    \
  engine::rx::Disposable BoardStreams::SubscribeObserver(engine::rx::ObserverPtr<Type> o) { \
    return SubscribeTo(subject, std::move(o));                                                                \
  }
VELMORA_BOARD_SUBSCRIBE(GridWordFoundSignal, gridWordFound)
VELMORA_BOARD_SUBSCRIBE(BonusWordBarCompletedSignal, bonusWordBarCompletedSubject)
VELMORA_BOARD_SUBSCRIBE(BonusWordFoundSignal, bonusWordFoundSubject)
VELMORA_BOARD_SUBSCRIBE(SingleBonusWordFoundSignal, singleBonusWordFoundSubject)
VELMORA_BOARD_SUBSCRIBE(BonusWordsClearedSignal, bonusWordClearedSubject)
VELMORA_BOARD_SUBSCRIBE(BonusWordsProgressTowardsNextStarSignal, bonusWordsProgressTowardsNextStarSubject)
VELMORA_BOARD_SUBSCRIBE(UserPlayOccurredInfo, userPlayOccurredSubject)
VELMORA_BOARD_SUBSCRIBE(AutoShuffleOccurredInfo, AutoShuffleOccurredSubject)
VELMORA_BOARD_SUBSCRIBE(GridGeneratedInfo, GridGeneratedInfoSubject)
VELMORA_BOARD_SUBSCRIBE(WantToOpenBonusWordPopup, WantToOpenBonusWordPopupSubject)
VELMORA_BOARD_SUBSCRIBE(CrescentMoonsWordGenerated, crescentMoonsWordGeneratedSubject)
VELMORA_BOARD_SUBSCRIBE(CrescentMoonCollected, crescentMoonsCollectedSubject)
VELMORA_BOARD_SUBSCRIBE(WantToBackFromDailyPuzzleSignal, wantToBackFromDailyPuzzleSubject)
VELMORA_BOARD_SUBSCRIBE(WantToBlockDailyPuzzleLevel, wantToBlockCurrentDailyPuzzleLevel)
#undef VELMORA_BOARD_SUBSCRIBE

}  // namespace Lettora::Scripts::Runtime::Proto
