/*
 * Runs the end-of-level menu as a state machine. Buttons, streams, timelines and finished steps
 * are turned into events through Fire; OnStateEntered then starts the step of the new state, and
 * most steps end by firing the event that leads on. InitializeController must run first, since it
 * creates the cancellation sources and subscriptions the steps rely on. Token slots end steps that
 * have been overtaken, and a cancelled step fires nothing. A second, smaller machine opens the
 * offers one by one after the menu and reports back to the first.
 */
#include "game/levels/end/game_completed_controller.h"

#include <algorithm>
#include <exception>

#include "shared/config_values/default_config_keys.h"
#include "shared/utils/canvas_group_extensions.h"
#include "shared/utils/playable_director_extensions.h"
#include "engine/core/log.h"
#include "engine/tasks/suppress.h"
#include "engine/tasks/waits.h"
#include "engine/tasks/when_all.h"
#include "engine/tween/tween_await.h"
#include "engine/tween/tween_manager.h"

// Index
//   tokens and subscriptions
//   entry actions
//   preparing the menu
//   the countdown and the Next button
//   skipping
//   popups over the menu
//   offers after the menu

namespace Lettora::Scripts::Runtime::EndGame {
namespace {

using Keys = DefaultConfig::DefaultConfigKeys;
using ::Transitions::MenuType;
using engine::tween::TweenCancelBehaviour;
using Utils::CanvasGroupExtensions;
using Utils::PlayableDirectorExtensions;
using Utils::TimelineTaskCancelBehavior;

constexpr double kFadeDuration = 0.5;

}  // namespace

// --- tokens and subscriptions --------------------------------------------------

void GameCompletedController::TokenSlot::Renew(const engine::tasks::CancellationToken& parent) {
  // Steps still waiting on the old token end here, before the new source exists. The new source is
  // linked to the parent, so cancelling the parent also ends whatever runs on this slot.
  Cancel();
  source = std::make_unique<engine::tasks::CancellationTokenSource>(
      engine::tasks::CancellationTokenSource::CreateLinkedTokenSource(parent));
}

void GameCompletedController::TokenSlot::Cancel() {
  // An empty slot is left as it is, so cancelling twice, or before the first Renew, does nothing.
  if (!source) return;
  // Cancelling resumes the waiting steps inside this call; the source is gone after.
  auto old = std::move(source);
  // The slot is already empty at this point: a step resumed by this call that asks for Token()
  // gets None, and a nested Cancel returns at once.
  old->Cancel();
  old->Dispose();
}

// Without a source the caller gets a token that nothing can cancel, so a step meant to be
// stoppable needs Renew to have run first.
engine::tasks::CancellationToken GameCompletedController::TokenSlot::Token() const {
  return source ? source->Token() : engine::tasks::CancellationToken::None();
}

// The states whose animations may be sped up. SkipAll, StopSkipAllIfNeeded and
// HandleAccelerateVisibility share this test, so adding a state here changes when skipping starts,
// when it ends and when its button shows.
bool GameCompletedController::IsSkippable(State state) {
  return state == State::OpeningTimelineAnimation || state == State::WaitingForProgressBarApparition ||
         state == State::InCoinAndChestAutomatizedSequence;
}

GameCompletedController::GameCompletedController(Dependencies deps) : deps(std::move(deps)) {}

GameCompletedController::~GameCompletedController() {
  // Without Dispose the steps must still end before the members they use.
  currentAnimationToken.Cancel();
  accelerateVisibilityToken.Cancel();
  nextLevelTimerToken.Cancel();
  prepareMenuToken.Cancel();
}

// The overload is chosen by the observer's message type. This one hands out the machine itself, so
// outside observers follow the same state stream as OnStateEntered; the others subscribe to a
// subject that this controller publishes to.
engine::rx::Disposable GameCompletedController::SubscribeObserver(engine::rx::ObserverPtr<GameCompletedMenuState> o) {
  return gameCompletedStateMachine.SubscribeObserver(std::move(o));
}
engine::rx::Disposable GameCompletedController::SubscribeObserver(engine::rx::ObserverPtr<Hide> o) {
  return wantToHideEndGameMenuSubject.Subscribe(std::move(o));
}
engine::rx::Disposable GameCompletedController::SubscribeObserver(
    engine::rx::ObserverPtr<BeginPrepareForCloseEndGameMenuSignal> o) {
  return beginPrepareForCloseEndGameMenuSubject.Subscribe(std::move(o));
}
engine::rx::Disposable GameCompletedController::SubscribeObserver(
    engine::rx::ObserverPtr<WantToShowLexicalIQProfileFromEndGame> o) {
  return wantToShowLexicalIQProfileSubject.Subscribe(std::move(o));
}
engine::rx::Disposable GameCompletedController::SubscribeObserver(
    engine::rx::ObserverPtr<WantToShowDailyMissionCurrentState> o) {
  return wantToShowDailyMissionCurrentStateSubject.Subscribe(std::move(o));
}
engine::rx::Disposable GameCompletedController::SubscribeObserver(
    engine::rx::ObserverPtr<WantToDisplayLeaderboardFromEndGame> o) {
  return wantToDisplayLeaderboardSubject.Subscribe(std::move(o));
}
engine::rx::Disposable GameCompletedController::SubscribeObserver(
    engine::rx::ObserverPtr<WantToShowRewardedDoubleEndGameStarsSignal> o) {
  return wantToShowRewardedDoubleEndGameStarsSubject.Subscribe(std::move(o));
}
engine::rx::Disposable GameCompletedController::SubscribeObserver(
    engine::rx::ObserverPtr<WantToShowAdFreeStarMultiplierPopupFromEndGame> o) {
  return wantToShowAdFreeStarMultiplierPopupSubject.Subscribe(std::move(o));
}
engine::rx::Disposable GameCompletedController::SubscribeObserver(
    engine::rx::ObserverPtr<WantToShowThemePopupFromEndGame> o) {
  return wantToShowThemePopupSubject.Subscribe(std::move(o));
}
engine::rx::Disposable GameCompletedController::SubscribeObserver(
    engine::rx::ObserverPtr<LexicalIQEndGameBrainyVisibility> o) {
  return lexicalIQEndGameBrainyVisibilitySubject.Subscribe(std::move(o));
}

// False is stored as 0 and does not delete the key, so a check for the key's presence and a check
// of its value can give different answers.
void GameCompletedController::SetEndGameMultiplyScoreTutorialShown(bool value) {
  deps.preferences->SetInt(multiplyScoreTutorialKey, value ? 1 : 0);
  deps.preferences->Save();
}

// Callers fire without checking whether the current state accepts the event; that decision belongs
// to the machine. Entry actions fire from inside OnStateEntered too, so the next state can be
// entered before the call returns, which is why they do nothing after firing.
void GameCompletedController::Fire(Event machineEvent) { gameCompletedStateMachine.HandleTransitionEvent(machineEvent); }

void GameCompletedController::InitializeController() {
  // The slots are filled before anything is subscribed, because the subscriptions below can start
  // steps that take their tokens.
  currentAnimationToken.Renew(Token());
  accelerateVisibilityToken.Renew(Token());
  nextLevelTimerToken.Renew(Token());
  prepareMenuToken.Renew(Token());
  EndGameMenuExposer& exposer = *deps.elements->endGameMenuExposer;
  // The bars get callbacks rather than values: the level index is read at the moment of the call.
  // The second callback repeats the skip checks without a change of state, because they also
  // depend on the bars' GainReward().
  deps.steps->progressBars->ConnectMenu(EndGameBarsMenu{
      [this] { return currentLevelIndex; },
      [this] {
        StopSkipAllIfNeeded(gameCompletedStateMachine.CurrentState());
        HandleAccelerateVisibility(gameCompletedStateMachine.CurrentState());
      },
      [this] { FadeInNextLevelButton(true, kFadeDuration, Token()).Forget(); },
      [this](const Themes::ColorsAndBackGround& theme) { wantToShowThemePopupSubject.OnNext({theme}); }});

  Disposable.Add(deps.currentMenuStateController->CurrentMenuState().Subscribe([this](const ::Transitions::MenuState& state) {
    // Both halves are tested so that the opening timeline is rewound when coming from play, but
    // not when the player returns from the leaderboard.
    if (state.IsClosing(MenuType::InGameMenu) && state.IsOpening(MenuType::EndGameMenu)) {
      if (auto* opening = deps.elements->endGameMenuExposer->openingEndGame.Get()) {
        PlayableDirectorExtensions::EvaluateTime(*opening, 0);
      }
    }
    if (state.IsClosing(MenuType::LeaderboardMenu) && state.IsOpening(MenuType::EndGameMenu)) {
      Fire(Event::HandleBackFromLeaderboardMenu);
    } else if (state.IsOpen(MenuType::InGameMenu)) {
      Fire(Event::Close);
    }
  }));
  // Both rewarded buttons, in any state: the machine takes the tap where it can.
  for (const auto& rewarded : {deps.elements->adsX2Button.get(), deps.elements->adsX3Button.get()}) {
    Disposable.Add(rewarded->OnClickAsObservable().Subscribe([this](engine::rx::Unit) { Fire(Event::HandleRewardedButtonClicked); }));
  }
  Disposable.Add(gameCompletedStateMachine.Subscribe([this](State state) { OnStateEntered(state); }));
  if (auto* closing = exposer.closePopupMisc.Get()) {
    Disposable.Add(closing->Stopped().Subscribe(
        [this](engine::scene::PlayableDirector*) { Fire(Event::ClosingAnimationComplete); }));
  }
  // Closing goes round in a loop: the closing state publishes this signal, the controller's own
  // subscription plays the timeline, and the timeline's Stopped fires ClosingAnimationComplete.
  // Outside subscribers get the same signal and can close along with it.
  Disposable.Add(beginPrepareForCloseEndGameMenuSubject.Subscribe([this](const BeginPrepareForCloseEndGameMenuSignal&) {
    if (auto* closing = deps.elements->endGameMenuExposer->closePopupMisc.Get()) closing->Play();
  }));
  // Popups that open or close while the menu is closed must neither fade its root nor fire events
  // into the machine.
  Disposable.Add(deps.popupStateStream->Subscribe([this](const GamePopupState& popupState) {
    if (gameCompletedStateMachine.CurrentState() != State::Closed) HandlePopupState(popupState);
  }));
  Disposable.Add(deps.neighbours->adFreeStarMultiplierPopupCloseReason->Subscribe(
      [this](const InGame::AdFreeStarMultiplierPopupCloseReason& reason) {
        Fire(reason.purchased ? Event::HandleAdFreeStarMultiplierPopupPurchase : Event::HandleAdFreeStarMultiplierPopupClose);
      }));
  ListenToEndGamePopupStates();
  // Kept until StarMultiplierAnimation, where ApplyMultiplier needs the result of the level just
  // played.
  Disposable.Add(deps.gameCompletedStream->Subscribe([this](const GameResult& result) { gameResult = result; }));
  Disposable.Add(deps.rewardedResults->Subscribe(
      [this](const Common::Application::AdRewardedResult<Ads::RewardedAdSourceType>& result) { HandleAdResult(result); }));
  Disposable.Add(deps.elements->endGameMenuNextLevelButton->OnClickAsObservable().Subscribe(
      [this](engine::rx::Unit) { Fire(Event::HandleNextButtonClicked); }));
  Disposable.Add(deps.leaderboardScoreIncreasedStream->Subscribe(
      [this](const Leaderboard::LeaderboardScoreIncreased& increased) { HandleLeaderboardScoreIncreased(increased); }));
  Disposable.Add(deps.loadGameLevelStream->Subscribe(
      [this](const ::Transitions::LoadedLevelData<Levels::LevelConfigData, float>& loaded) {
        currentLevelConfig = loaded.LevelConfiguration;
        // A missing configuration gives index 0, which looks the same as the first level to code
        // that reads the index alone.
        currentLevelIndex = currentLevelConfig ? currentLevelConfig->LevelIndex() : 0;
      }));
  Disposable.Add(deps.elements->accelerateRootButton->OnClickAsObservable().Subscribe([this](engine::rx::Unit) {
    if (deps.currentMenuStateController->CurrentMenuState().Value().IsVisible(MenuType::EndGameMenu)) SkipAll();
  }));
  // The lexical IQ, leaderboard and booster buttons are ignored here while tips are running. A tip
  // reports its pressed button through RunTips, which fires the resulting event, so firing here as
  // well would send it twice.
  Disposable.Add(deps.elements->lexicalIQPopupButton->OnClickAsObservable().Subscribe([this](engine::rx::Unit) {
    if (gameCompletedStateMachine.CurrentState() != State::WaitingForTutorials) Fire(Event::HandleOpenProfilePopup);
  }));
  Disposable.Add(deps.elements->missionPopupButton->OnClickAsObservable().Subscribe(
      [this](engine::rx::Unit) { Fire(Event::HandleOpenMissionPopup); }));
  Disposable.Add(deps.elements->leaderboardButton->OnClickAsObservable().Subscribe([this](engine::rx::Unit) {
    if (gameCompletedStateMachine.CurrentState() != State::WaitingForTutorials) Fire(Event::HandleOpenLeaderboardMenu);
  }));
  Disposable.Add(deps.elements->buyBoosterPopupButton->OnClickAsObservable().Subscribe([this](engine::rx::Unit) {
    if (gameCompletedStateMachine.CurrentState() != State::WaitingForTutorials) {
      Fire(Event::HandleOpenAdFreeStarMultiplierPopup);
    }
  }));
  // The same event also ends the bars, the activation and the star animation; the state the
  // machine is in decides which step it completes.
  if (auto* opening = exposer.openingEndGame.Get()) {
    Disposable.Add(opening->Stopped().Subscribe(
        [this](engine::scene::PlayableDirector*) { Fire(Event::HandleAnimationComplete); }));
  }
}

void GameCompletedController::HandleAdResult(const Common::Application::AdRewardedResult<Ads::RewardedAdSourceType>& adResult) {
  // Results of ads from other sources arrive on the same stream and must not move this menu.
  if (adResult.SourceInfo != Ads::RewardedAdSourceType::EndGame) return;
  // An ad that failed or was skipped grants nothing: back to the countdown.
  Fire(adResult.ResultType == Common::Application::AdRewardedResultType::Completed ? Event::HandleRewardedCompleted
                                                                                   : Event::HandleRewardedNotCompleted);
}

void GameCompletedController::HandleLeaderboardScoreIncreased(const Leaderboard::LeaderboardScoreIncreased& increased) {
  using Reason = Leaderboard::LeaderboardScoreIncreaseReason;
  switch (increased.Reason) {
    case Reason::EndGameStars:
      // Stored before Open is fired, because PrepareMenu sets the bars at rest from this amount
      // and RunBarsSequence later animates it.
      savedCurrencyEndGameUpdate = increased.IncreaseAmount;
      Fire(Event::Open);
      return;
    // Both ways of multiplying stars end in the same extra animation. The saved amount of the
    // level itself stays unchanged; the increase is passed on directly.
    case Reason::EndGameStarsRewardedAd:
    case Reason::EndGameStarsAdFreeStarMultiplier:
      HandleStarRewardedAd(increased.IncreaseAmount).Forget();
      return;
    default:
      engine::core::Log::Warning("leaderboardScoreIncreasedStream unknown reason : " +
                                 std::to_string(static_cast<int32_t>(increased.Reason)));
  }
}

// --- entry actions -------------------------------------------------------------

void GameCompletedController::OnStateEntered(State state) {
  // Order matters: StopSkipAllIfNeeded may clear skipAllActivated, which
  // HandleAccelerateVisibility reads next. Both run before the state's own step, so that step does
  // not start at a speed it should not have.
  StopSkipAllIfNeeded(state);
  HandleAccelerateVisibility(state);
  // Renewed on entering whichever state comes next, so leaving the countdown cancels it and a late
  // HandleTimerElapsed cannot reach another state.
  nextLevelTimerToken.Renew(Token());
  switch (state) {
    case State::Closed:
      // Closed is not skippable, so StopSkipAllIfNeeded above has already released the time scale
      // if it was held.
      skipAllActivated = false;
      deps.steps->progressBars->ResetBars();
      deps.steps->leaderboardButtonController->Reset();
      // The text service manages the mission timer until told to stop. Clearing the entity
      // afterwards keeps a second Closed from stopping it twice.
      if (missionTimeEntity.HasValue()) {
        deps.neighbours->remainingTimeTextController->StopManagingText(missionTimeEntity.Value());
        missionTimeEntity = {};
      }
      deps.steps->starMultiplier->StopTimers();
      // Ends a PrepareMenu that is still waiting for the menu to open, and leaves a fresh token
      // for the next level.
      prepareMenuToken.Renew(Token());
      return;
    case State::PrepareMenu:
      PrepareMenu(prepareMenuToken.Token()).Forget();
      return;
    case State::OpeningTimelineAnimation:
      if (auto* opening = deps.elements->endGameMenuExposer->openingEndGame.Get()) opening->Play();
      return;
    case State::WaitingForProgressBarApparition:
      // This runs on the slot that HandleStarRewardedAd renews, so a star animation that begins
      // meanwhile cancels it.
      PlayProgressBarApparition(currentAnimationToken.Token()).Forget();
      return;
    case State::InCoinAndChestAutomatizedSequence:
      RunBarsSequence(Token()).Forget();
      return;
    case State::WaitingForTutorials:
      RunTips(Token()).Forget();
      return;
    case State::StarMultiplierActivation:
      RunActivation(Token()).Forget();
      return;
    // When stars are credited, the way out is indirect: the score increase comes back through
    // HandleLeaderboardScoreIncreased, which starts HandleStarRewardedAd, and that fires
    // HandleAnimationComplete once the bars are done.
    case State::StarMultiplierAnimation:
      // Nothing credited means no star report: nothing would leave this state.
      if (!deps.steps->starMultiplier->ApplyMultiplier(gameResult)) Fire(Event::HandleAnimationComplete);
      return;
    case State::WaitingWithTimer:
      engine::core::Log::Info(kCountdownLogLine);
      // Given no token on purpose of this state: the rank update keeps going when the countdown is
      // left, while the timer below stops with it.
      deps.steps->leaderboardButtonController->UpdateLeaderboardRank(engine::tasks::CancellationToken::None()).Forget();
      TimerTask(nextLevelTimerToken.Token()).Forget();
      return;
    // The states that open something else just publish a request and then wait. They are left by
    // an event from outside, such as a popup closing, an ad result or the return from the
    // leaderboard.
    case State::WaitingForMissionPopup:
      wantToShowDailyMissionCurrentStateSubject.OnNext({});
      return;
    case State::WaitingForProfilePopup:
      wantToShowLexicalIQProfileSubject.OnNext({});
      return;
    case State::WaitingForAdFreeStarMultiplierPopup:
      wantToShowAdFreeStarMultiplierPopupSubject.OnNext({});
      return;
    case State::WaitingForRewarded:
      wantToShowRewardedDoubleEndGameStarsSubject.OnNext({});
      return;
    case State::WaitingForLeaderboardMenu:
      wantToDisplayLeaderboardSubject.OnNext({});
      return;
    // A state to pass through: it refreshes the leaderboard button if a result is available and
    // moves on at once, without waiting for the refresh.
    case State::UpdateAfterLeaderboardMenu:
      if (deps.steps->leaderboardButtonController->ResultAvailable()) {
        deps.steps->leaderboardButtonController->PrepareLeaderboardButton(Token()).Forget();
      }
      Fire(Event::HandleAfterBackFromLeaderboardMenu);
      return;
    case State::ClosingTimelineAnimation:
      TriggerPrepareForCloseEndGameMenuSubject();
      return;
    case State::DisplayingEndGamePopups:
      StartEndGamePopupFlow();
      return;
    case State::CloseEndGameMenu: {
      if (IsDailyPuzzle()) {
        engine::core::Log::Error("Should not be in end game menu with daily puzzle !");
        return;
      }
      Hide hide;
      hide.PreviousLevel = currentLevelConfig;
      hide.NextMenu = deps.neighbours->quizProgressionService->ShouldShowQuizMenuAfterLevelIndex(currentLevelIndex)
                          ? MenuType::QuizMenu
                          : MenuType::InGameMenu;
      // Without a game configuration NextLevel keeps its default, and the request to hide the menu
      // is still sent.
      if (auto configuration = deps.gameConfiguration->Value()) hide.NextLevel = configuration->TryGetNextLevel(currentLevelIndex);
      wantToHideEndGameMenuSubject.OnNext(hide);
      return;
    }
  }
}

// The timeline is stopped first so that it plays from a fresh start. A cancel leaves the bar at
// its end position and fires nothing; with no timeline in the scene there is nothing to wait for
// and the machine moves on directly.
engine::tasks::Task<> GameCompletedController::PlayProgressBarApparition(engine::tasks::CancellationToken token) {
  engine::scene::PlayableDirector* bar = deps.elements->endGameMenuExposer->showProgressBar.Get();
  if (bar) {
    bar->Stop();
    engine::tasks::Task<> played =
        PlayableDirectorExtensions::ToAwaitable(*bar, token, TimelineTaskCancelBehavior::StopAndSetEnd, 1.0f);
    const bool cancelled = co_await engine::tasks::SuppressCancellationThrow(std::move(played));
    if (cancelled) co_return;
  }
  Fire(Event::HandleAnimationComplete);
}

engine::tasks::Task<> GameCompletedController::RunBarsSequence(engine::tasks::CancellationToken token) {
  engine::tasks::Task<> sequence = deps.steps->progressBars->SetAnimations(savedCurrencyEndGameUpdate, token);
  const bool cancelled = co_await engine::tasks::SuppressCancellationThrow(std::move(sequence));
  // A cancelled step must not fire: the machine may have moved on, and there the same event would
  // complete a different step.
  if (cancelled) co_return;
  Fire(Event::HandleAnimationComplete);
}

engine::tasks::Task<> GameCompletedController::RunTips(engine::tasks::CancellationToken token) {
  engine::tasks::Task<Event> tips = deps.steps->tips->DisplayTutorialsIfNeeded(currentLevelIndex, token);
  // For a task with a result, cancellation shows as an empty optional instead of true, so no event
  // is sent when the tips were cut short.
  const std::optional<Event> next = co_await engine::tasks::SuppressCancellationThrow(std::move(tips));
  if (next) Fire(*next);
}

engine::tasks::Task<> GameCompletedController::RunActivation(engine::tasks::CancellationToken token) {
  engine::tasks::Task<> activation = deps.steps->starMultiplier->HandleAdFreeStarMultiplierActivation(token);
  const bool cancelled = co_await engine::tasks::SuppressCancellationThrow(std::move(activation));
  if (cancelled) co_return;
  Fire(Event::HandleAnimationComplete);
}

engine::tasks::Task<> GameCompletedController::HandleStarRewardedAd(Currencies::CurrencyUpdate update) {
  // Renewing ends an earlier run of this animation. The Next button fades out before the stars
  // fly, and after them comes a pause so the new total can be seen before the machine goes on.
  currentAnimationToken.Renew(Token());
  const engine::tasks::CancellationToken token = currentAnimationToken.Token();
  engine::tasks::Task<> fade = FadeInNextLevelButton(false, kFadeDuration, token);
  const bool fadeCancelled = co_await engine::tasks::SuppressCancellationThrow(std::move(fade));
  if (fadeCancelled) co_return;
  // The bars take no token here, so a cancel during their animation is noticed at the pause that
  // follows.
  engine::tasks::Task<> bars = deps.steps->progressBars->AnimateAddedStars(update);
  co_await std::move(bars);
  const bool pauseCancelled =
      co_await engine::tasks::SuppressCancellationThrow(engine::tasks::Delay(TimeBeforeCloseAfterReward, token));
  if (pauseCancelled) co_return;
  Fire(Event::HandleAnimationComplete);
}

// --- preparing the menu --------------------------------------------------------

engine::tasks::Task<> GameCompletedController::PrepareMenu(engine::tasks::CancellationToken token) {
  engine::scene::CanvasGroup& next = *deps.elements->endGameMenuNextLevelCanvas;
  next.SetInteractable(false);
  next.SetBlocksRaycasts(false);
  next.SetAlpha(0);
  // Must agree with the alpha of 0 set above. If it stayed true from the last level,
  // FadeInNextLevelButton(true) would return at once and the button would remain invisible.
  nextLevelButtonVisible = false;
  engine::scene::CanvasGroup& root = *deps.elements->endGameMenuRootCanvasGroup;
  // A popup may have faded the root out through FadeRootCanvasGroup, so it is made visible and
  // usable again for this level.
  root.SetAlpha(1);
  root.SetInteractable(true);
  root.SetBlocksRaycasts(true);

  const int32_t stars = deps.currenciesCurrentValueController->CurrencyCurrentValue(Currencies::CurrencyType::Stars).Value();
  const Common::Optional<Themes::ColorsAndBackGround> theme =
      deps.neighbours->themeUnlockedController->GetNextThemeToUnlockWithStars(stars);
  // With no theme left to unlock, the icon keeps the sprite it had.
  if (theme.HasValue()) {
    // A scene reference: the injected pointer does not own the image, so a weak copy of it never locks.
    engine::scene::Ref<engine::scene::Image> icon(deps.elements->endGameMenuIconThemeMain.get());
    deps.neighbours->themeBackgroundsIconsServices->GetBackgroundIcon(
        theme.Value().ThemePopupSpriteName, [icon](engine::scene::SpriteRef sprite) {
          if (engine::scene::Image* image = icon.Get()) image->SetSprite(std::move(sprite));
        });
  }
  // The index counts from 0 while the label counts from 1: index 9 is shown as 10.
  const std::string levelNumber = deps.localizationManager->GetNumberStringFormat(static_cast<double>(currentLevelIndex) + 1);
  deps.elements->endGameMenuNextLevelText->SetText(deps.localizationManager->Get("EndGameMenu_NextLevel_LevelName", "Level {0}", {levelNumber}));
  deps.steps->starMultiplier->PrepareLabels();
  deps.steps->progressBars->SetProgressBarsAtRest(savedCurrencyEndGameUpdate);
  PrepareEndGameButton(token);
  if (auto* opening = deps.elements->endGameMenuExposer->openingEndGame.Get()) {
    PlayableDirectorExtensions::EvaluateTime(*opening, 0);
  }
  deps.steps->starMultiplier->ResetAndPrepareButton(currentLevelIndex);

  auto menuOpen = engine::tasks::WaitUntil(
      [this] { return MenuIsOpen(); }, token);
  auto lexicalIQ =
      deps.neighbours->lexicalIQEndGameMenuContainerController->PrepareLexicalIQ(currentLevelIndex, token);
  // Two things are awaited side by side, in whichever order they finish: the menu being fully open
  // and the lexical IQ display being ready. Both use the same token, so closing the menu ends the
  // wait without PrepareMenuComplete being sent.
  engine::tasks::Task<> both = engine::tasks::WhenAll(std::move(menuOpen), std::move(lexicalIQ));
  const bool cancelled = co_await engine::tasks::SuppressCancellationThrow(std::move(both));
  if (cancelled) co_return;
  Fire(Event::PrepareMenuComplete);
}

bool GameCompletedController::MenuIsOpen() const {
  return deps.currentMenuStateController->CurrentMenuState().Value().IsOpen(MenuType::EndGameMenu);
}

void GameCompletedController::PrepareEndGameButton(engine::tasks::CancellationToken token) {
  // The leaderboard's star flights are counted per level: the last level's count must not fly again.
  EndGameMenuExposer& exposer = *deps.elements->endGameMenuExposer;
  for (auto* flight : {exposer.collectStarLeaderboardConfig.Get(), exposer.rewardedVideoLeaderboardConfig.Get()}) {
    if (flight) flight->NbElems = 0;
  }
  deps.steps->leaderboardButtonController->PrepareLeaderboardButton(token).Forget();
  // The leaderboard button is prepared above, outside this limit. Below the limit, lexical IQ and
  // missions are both hidden: with a limit of 10, index 9 hides them and index 10 goes on to the
  // checks below.
  if (currentLevelIndex < deps.configValuesService->GetIntValue(Keys::LexicalIQAvailabilityMinLevel)) {
    deps.elements->lexicalIQButtonRoot->SetActive(false);
    deps.elements->missionButtonRoot->SetActive(false);
    return;
  }
  deps.elements->lexicalIQButtonRoot->SetActive(true);
  Missions::IMissionsV2ProgressionController& missions = *deps.neighbours->missionsV2ProgressionController;
  const Common::Optional<Missions::RunningMissionV2> running = missions.RunningMission();
  // An unlocked feature is not enough; without a running mission there is no end date or progress
  // to show.
  if (missions.MissionsUnlocked(currentLevelIndex) && running.HasValue()) {
    FillMissionButton(running.Value());
  } else {
    deps.elements->missionButtonRoot->SetActive(false);
  }
}

void GameCompletedController::FillMissionButton(const Missions::RunningMissionV2& mission) {
  if (mission.AllStepsCollected) {
    deps.elements->missionButtonRoot->SetActive(false);
    return;
  }
  deps.elements->missionButtonRoot->SetActive(true);
  deps.elements->missionTimerRoot->SetActive(true);
  deps.elements->missionPopupButton->SetInteractable(true);
  // Kept so that entering Closed can tell the text service to stop updating this timer.
  missionTimeEntity = Common::Optional<::Localization::RemainingTimeTextEntity>(
      deps.neighbours->remainingTimeTextController->ManageText(deps.elements->missionTimerText, mission.EndDate, "",
                                                          ::Localization::RemainingTimeTextFormat::Dynamic),
      true);
  // The target is a running total up to the next uncollected step. With steps of 5, 10 and 20 and
  // last collected index 0, the next index is 1 and the target 15, so 9 completed give 0.6 and the
  // text 60%. An index of -1 leaves just the first step.
  const int32_t nextStepIndex = mission.LastCollectedStepIndex + 1;
  int32_t target = 0;
  // Once the next index is past the list there is no step to add up to, so the mission's total
  // count is the target.
  if (nextStepIndex >= static_cast<int32_t>(mission.Steps.size())) {
    target = mission.TotalStepCount;
  } else {
    for (int32_t i = 0; i <= nextStepIndex; ++i) target += mission.Steps[static_cast<size_t>(i)].StepCount;
  }
  // A target of 0 or less shows the bar full instead of dividing by it.
  const float progress = target <= 0 ? 1.0f : static_cast<float>(mission.CompletedStepsCount) / static_cast<float>(target);
  Common::Component::DoubleColorProgressBarScript& bar = *deps.elements->missionProgressBarScript;
  bar.SetProgress(progress);
  bar.GetGameObject().SetActive(true);
  deps.elements->missionTextRoot->SetActive(false);
  if (auto* text = bar.ProgressText.Get()) {
    // Progress can pass 1 when more is completed than the target asks for: 18 of 15 is 1.2, which
    // the text caps at 100 while the bar receives the uncapped value.
    const double percent = std::min(100.0, static_cast<double>(progress) * 100.0);
    text->SetText(deps.localizationManager->GetNumberStringFormat(percent, 0, true) + "%");
  }
}

// --- the countdown and the Next button -----------------------------------------

engine::tasks::Task<> GameCompletedController::TimerTask(engine::tasks::CancellationToken token) {
  // The bar starts empty, the button fades in, and the bar then fills over the configured number
  // of seconds. Any of the waits may be cancelled when the state changes, and then the timer ends
  // silently.
  deps.elements->endGameMenuNextLevelProgress->SetProgress(0);
  engine::tasks::Task<> fade = FadeInNextLevelButton(true, kFadeDuration, token);
  const bool fadeCancelled = co_await engine::tasks::SuppressCancellationThrow(std::move(fade));
  if (fadeCancelled) co_return;
  const int32_t seconds = deps.configValuesService->GetIntValue(Keys::GameNextLevelCountDownS);
  const bool frameCancelled = co_await engine::tasks::SuppressCancellationThrow(engine::tasks::NextFrame(token));
  if (frameCancelled) co_return;
  engine::tween::Tween bar =
      deps.elements->endGameMenuNextLevelProgress->TweenProgress(1, engine::core::TimeSpan::FromSeconds(seconds));
  engine::tasks::Task<> counting = engine::tween::AwaitForComplete(bar, TweenCancelBehaviour::KillAndCancelAwait, token);
  const bool countCancelled = co_await engine::tasks::SuppressCancellationThrow(std::move(counting));
  if (countCancelled) co_return;
  // Catches a cancel that arrives as the tween finishes: the await then reports success, yet the
  // countdown has already been overtaken.
  if (token.IsCancellationRequested()) co_return;
  Fire(Event::HandleTimerElapsed);
}

engine::tasks::Task<> GameCompletedController::FadeInNextLevelButton(bool fadeIn, double duration,
                                                                     engine::tasks::CancellationToken token) {
  // The flag records the direction asked for, not a finished fade. A second call in the same
  // direction returns at once, without waiting for the first; a call the other way starts a new
  // fade. On cancel the tween is completed, so the alpha still ends up matching the flag.
  if (nextLevelButtonVisible == fadeIn) co_return;
  nextLevelButtonVisible = fadeIn;
  co_await CanvasGroupExtensions::FadeTweenTask(*deps.tweens, *deps.elements->endGameMenuNextLevelCanvas, fadeIn,
                                                static_cast<float>(duration), TweenCancelBehaviour::CompleteAndCancelAwait,
                                                token);
}

// Input is switched off before the signal goes out, so a tap during the closing timeline cannot
// start another step. The result is a constant true.
bool GameCompletedController::TriggerPrepareForCloseEndGameMenuSubject() {
  engine::scene::CanvasGroup& next = *deps.elements->endGameMenuNextLevelCanvas;
  next.SetInteractable(false);
  next.SetBlocksRaycasts(false);
  deps.steps->starMultiplier->DisableInput();
  beginPrepareForCloseEndGameMenuSubject.OnNext({});
  return true;
}

// --- skipping ------------------------------------------------------------------

bool GameCompletedController::IsDailyPuzzle() const {
  // With no configuration loaded the level counts as an ordinary one.
  return currentLevelConfig && currentLevelConfig->LevelType() == Common::LevelConfig::LevelType::DailyPuzzle;
}

// Hold and Release name the same holder, so this ends the menu's own hold rather than setting a
// speed outright. StopSkipAllIfNeeded pairs the release with the hold made in SkipAll.
void GameCompletedController::SetTimeScale(bool skip) {
  if (skip) {
    deps.timeScaleService->Hold(SkipAllTimeScaleHolder);
  } else {
    deps.timeScaleService->Release(SkipAllTimeScaleHolder);
  }
}

void GameCompletedController::SkipAll() {
  // A repeated tap is ignored, as is one while a reward is being gained or on a daily puzzle. The
  // speed-up then lasts until StopSkipAllIfNeeded finds one of its conditions broken.
  if (skipAllActivated || deps.steps->progressBars->GainReward() || IsDailyPuzzle()) return;
  if (!IsSkippable(gameCompletedStateMachine.CurrentState())) return;
  skipAllActivated = true;
  SetTimeScale(true);
}

void GameCompletedController::StopSkipAllIfNeeded(State state) {
  if (!skipAllActivated) return;
  // The state passed in is the one being entered. Moving between two skippable states therefore
  // keeps the speed-up, so a single tap can carry through several animations.
  const bool keep = MenuIsOpen() && !IsDailyPuzzle() && IsSkippable(state) && !deps.steps->progressBars->GainReward();
  if (keep) return;
  skipAllActivated = false;
  SetTimeScale(false);
}

void GameCompletedController::ResetAccelerateVisibilityToken() { accelerateVisibilityToken.Renew(Token()); }

void GameCompletedController::HandleAccelerateVisibility(State state) {
  const auto fade = [this](bool fadeIn) {
    // Renewing the token kills a fade still under way, so two fades in opposite directions do not
    // work on the same canvas group.
    ResetAccelerateVisibilityToken();
    CanvasGroupExtensions::FadeTweenTask(*deps.tweens, *deps.elements->accelerateRootCanvasGroup, fadeIn,
                                         static_cast<float>(kFadeDuration), TweenCancelBehaviour::KillAndCancelAwait,
                                         accelerateVisibilityToken.Token())
        .Forget();
    // Set as soon as the fade starts, so another call for the same direction does not start it
    // again.
    skipAllVisible = fadeIn;
  };
  // Once skipping is active, or a reward is being gained, the button has nothing to offer and is
  // hidden even in a skippable state.
  if (skipAllActivated || deps.steps->progressBars->GainReward()) {
    if (skipAllVisible) fade(false);
    return;
  }
  const bool skippable = IsSkippable(state);
  if (skippable && !skipAllVisible) {
    fade(true);
  } else if (!skippable && skipAllVisible) {
    fade(false);
  }
}

// --- popups over the menu ------------------------------------------------------

void GameCompletedController::FadeRootCanvasGroup(bool fadeIn) {
  // On cancel the fade jumps to its end, so the root is not left half transparent. The visibility
  // message below goes out at once, without waiting for the fade.
  CanvasGroupExtensions::FadeTweenTask(*deps.tweens, *deps.elements->endGameMenuRootCanvasGroup, fadeIn,
                                       static_cast<float>(kFadeDuration), TweenCancelBehaviour::CompleteAndCancelAwait,
                                       Token())
      .Forget();
  lexicalIQEndGameBrainyVisibilitySubject.OnNext({fadeIn});
}

void GameCompletedController::HandlePopupState(const GamePopupState& popupState) {
  using Transition = ::Popups::PopupTransitionState;
  // These two popups leave the menu visible behind them, so they skip the fades below but still
  // take part in the close check at the end.
  const bool kept = popupState.CustomInfo == Popups::PopupType::DailyMissionCurrentState ||
                    popupState.CustomInfo == Popups::PopupType::AdFreeStarMultiplierPopup;
  if (!kept) {
    if (popupState.TransitionState == Transition::Opening) {
      // The menu fades out under an opening popup and back in when it closes, except among the
      // offers after the menu, where fading in would bring back a menu that is being left.
      FadeRootCanvasGroup(false);
    } else if (popupState.TransitionState == Transition::Closing &&
               gameCompletedStateMachine.CurrentState() != State::DisplayingEndGamePopups) {
      FadeRootCanvasGroup(true);
    }
  }
  // With another popup queued the menu is not yet free, so the event waits for the last one to
  // close.
  if (popupState.TransitionState == Transition::Closing && !deps.popupController->NextPopup().HasValue()) {
    Fire(Event::HandlePopupClose);
  }
}

// --- offers after the menu -----------------------------------------------------

void GameCompletedController::ListenToEndGamePopupStates() {
  Disposable.Add(gameCompletedEndPopupState.Subscribe([this](GameCompletedEndPopupState state) { OnEndPopupState(state); }));
  // The next offer is opened when the previous one reports its end: the present box and stop-ads
  // offers through their flow signals, the rating popup through its Closed state.
  Disposable.Add(deps.neighbours->presentBoxPopupFlowCompleted->Subscribe(
      [this](const Shop::PresentBoxPopupFlowCompleted&) { TryToOpenEndGamePopup(); }));
  Disposable.Add(deps.neighbours->stopAdsPopupFlowCompleted->Subscribe(
      [this](const Shop::StopAdsPopupFlowCompleted&) { TryToOpenEndGamePopup(); }));
  Disposable.Add(deps.popupStateStream->Subscribe([this](const GamePopupState& popupState) {
    if (Popups::RateApplicationPopupHelper::IsRateApplicationPopup(popupState.CustomInfo) &&
        popupState.TransitionState == ::Popups::PopupTransitionState::Closed) {
      TryToOpenEndGamePopup();
    }
  }));
}

void GameCompletedController::StartEndGamePopupFlow() {
  gameCompletedEndPopupState.HandleTransitionEvent(GameCompletedEndPopupEvent::HandleDeterminingWichPopupsToOpen);
}

void GameCompletedController::OnEndPopupState(GameCompletedEndPopupState state) {
  using S = GameCompletedEndPopupState;
  switch (state) {
    case S::DeterminingWichPopupsToOpen:
      // The intention is kept because the box is opened later, from TryToOpenEndGamePopup. Its
      // type is queued just when the intention has a value, which is what allows Value() to be
      // called there without a check.
      presentBoxIntention = deps.neighbours->shopPresentBoxController->GetPresentBoxToShowIntention(currentLevelIndex);
      if (presentBoxIntention.HasValue()) popupsToOpen.push_back(Popups::PopupType::ShopPresentBox);
      if (deps.neighbours->stopAdsPopupDisplayController->CanOpenPopupAtEndGame(currentLevelIndex)) {
        popupsToOpen.push_back(Popups::PopupType::StopAds);
      }
      if (deps.neighbours->rateApplicationPopupShouldBeShownController->ShouldBeShown(currentLevelIndex)) {
        popupsToOpen.push_back(Popups::PopupType::RateApplicationAfterEndGameNext);
      }
      // Sent after the list is complete, since it leads to the first attempt to open something
      // from it.
      gameCompletedEndPopupState.HandleTransitionEvent(GameCompletedEndPopupEvent::DeterminingWichPopupsToOpenCompleted);
      return;
    case S::TryingToOpenPopup:
      TryToOpenEndGamePopup();
      return;
    case S::Ended:
      // This machine returns to idle before the main one is told, so it is ready for another round
      // whatever the main machine does next.
      gameCompletedEndPopupState.HandleTransitionEvent(GameCompletedEndPopupEvent::SetIdle);
      Fire(Event::HandlePostEndGamePopups);
      return;
    case S::Idle:
      return;
  }
}

void GameCompletedController::TryToOpenEndGamePopup() {
  // Finds and removes a type before its popup opens, so the call made when that popup ends moves
  // on instead of opening it again.
  const auto take = [this](Popups::PopupType type) {
    const auto found = std::find(popupsToOpen.begin(), popupsToOpen.end(), type);
    if (found == popupsToOpen.end()) return false;
    popupsToOpen.erase(found);
    return true;
  };
  // The order of the checks sets the priority, not the order of the list. With a present box and a
  // rating queued, the first call opens the box, the second opens the rating, and the third finds
  // the list empty and ends the flow.
  if (popupsToOpen.empty()) {
    gameCompletedEndPopupState.HandleTransitionEvent(GameCompletedEndPopupEvent::HandleNoMorePopupToOpen);
  } else if (take(Popups::PopupType::ShopPresentBox)) {
    deps.neighbours->shopPresentBoxController->OpenPresentBox(presentBoxIntention.Value());
  } else if (take(Popups::PopupType::StopAds)) {
    deps.neighbours->stopAdsPopupDisplayController->Open();
  } else if (take(Popups::PopupType::RateApplicationAfterEndGameNext)) {
    deps.neighbours->rateTheGamePopupController->Open(Popups::PopupType::RateApplicationAfterEndGameNext);
  } else {
    // A queued type without a branch above would keep the list from becoming empty and the flow
    // from ending, so the rest is dropped.
    popupsToOpen.clear();
    gameCompletedEndPopupState.HandleTransitionEvent(GameCompletedEndPopupEvent::HandleNoMorePopupToOpen);
  }
}

}  // namespace Lettora::Scripts::Runtime::EndGame
