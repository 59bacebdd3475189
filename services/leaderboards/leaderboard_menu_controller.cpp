/*
 * Runs the leaderboard menu as one coroutine, started when the menu opens and cancelled when it is
 * hidden. Each pass of its outer loop plays the opening timeline, asks the model for an opening,
 * draws it and then handles actions until one closes or re-opens the menu. Blocks, countdowns, the
 * prestige bar and the row buttons are shared state that each pass draws anew, so they are reset
 * before reuse. Cancellation travels as an exception through the awaited helpers and ends the
 * coroutine without a quit signal.
 */
#include "services/leaderboards/leaderboard_menu_controller.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/rx/distinct_until_changed.h"
#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/rx/where.h"
#include "engine/tasks/observable_await.h"
#include "engine/tasks/waits.h"
#include "engine/tasks/when_any.h"
#include "engine/tween/tween_await.h"
#include "engine/tween/tween_manager.h"
#include "shared/utils/playable_director_extensions.h"

namespace Lettora::Scripts::Runtime::Leaderboard {

using engine::tasks::CancellationToken;
using engine::tasks::CancellationTokenSource;
using engine::tasks::Task;
using ::Transitions::MenuState;
using ::Transitions::MenuType;
using OpeningOutcome = LeaderboardMenuOpening::Outcome;

namespace {

void SetActive(engine::scene::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}
void SetText(engine::scene::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}
// The cast drops the fraction and does not round: 1234.9 becomes "1234".
std::string Whole(double value) { return std::to_string(static_cast<long long>(value)); }
constexpr double kResultCountSeconds = 1.2;

void FillRow(LeaderboardRowView& view, const RankedItemModel& row) {
  SetActive(view.Root, true);
  SetActive(view.Highlight, row.IsLocalUser);
  SetText(view.RankText, std::to_string(row.Rank));
  SetText(view.NameText, row.DisplayName);
  SetText(view.ScoreText, Whole(row.Score));
  // An empty string is written when there is no reward, because a row view is reused and would
  // otherwise keep the text of its previous player.
  SetText(view.RewardText, row.RewardsType2Count > 0 ? "+" + std::to_string(row.RewardsType2Count) : "");
}

// A missing button must never look like a tapped one. The wait then sleeps hour after hour until
// the token is cancelled, so it cannot win a race in WaitForAction.
Task<> Click(engine::scene::Button* button, CancellationToken token) {
  if (!button) {
    for (;;) co_await engine::tasks::Delay(3600.0, token);
  }
  co_await engine::tasks::FirstValue(button->OnClick(), token);
}

/// The first tap on one of the player's own rows; none in sight waits for ever.
Task<> ClickOnLocalRow(std::vector<engine::scene::Button*> buttons, CancellationToken token) {
  // With no button this await ends only through cancellation, so the merge below has at least one
  // source.
  if (buttons.empty()) co_await Click(nullptr, token);
  std::vector<engine::rx::Observable<engine::rx::Unit>> clicks;
  for (engine::scene::Button* button : buttons) clicks.push_back(button->OnClick());
  co_await engine::tasks::FirstValue(engine::rx::Merge(std::move(clicks)), token);
}

}  // namespace

// Sets up and clears the view, then makes the lifetime token, and subscribes last: a menu state
// delivered during the subscription already finds a clean screen and a token for its life.
void LeaderboardMenuController::InitializeController() {
  if (auto* bar = d.exposer->PrestigePointsProgressExposer) bar->Setup(d.localization, d.tweens, d.clocks);
  ResetVisualState();
  ResetPrestige();
  CancelAndRenewLifeTimeTokenSource();
  const auto& states = d.menuState->CurrentMenuState().AsObservable();
  Disposable.Add((states | engine::rx::Where([](const MenuState& m) { return m.IsOpen(MenuType::LeaderboardMenu); }))
                     .Subscribe([this](const MenuState& m) {
                       // Stored before the life starts, since the quit signal reads it at the very
                       // end. Coming from the end-game menu leads back there; any other previous
                       // menu leads to the splash menu.
                       menuDestination =
                           m.Previous == MenuType::EndGameMenu ? MenuType::EndGameMenu : MenuType::SplashMenu;
                       MenuLife(lifeTimeCancellationTokenSource.Token()).Forget();
                     }));
  // Reduces the states to visible or not, so further changes between hidden states do not run the
  // cleanup again.
  Disposable.Add((states | engine::rx::Select([](const MenuState& m) { return m.IsVisible(MenuType::LeaderboardMenu); }) |
                  engine::rx::DistinctUntilChanged() | engine::rx::Where([](bool visible) { return !visible; }))
                     .Subscribe([this](bool) {
                       SettleTimelines();
                       ResetVisualState();
                       ResetPrestige();
                       CancelAndRenewLifeTimeTokenSource();
                     }));
  Disposable.Add(d.lastCompletedLevel->Subscribe([this](const Common::Optional<Level>& level) {
    // An empty or null level is ignored, so the last known level stays available for Play.
    if (level.HasValue() && level.Value()) lastCompletedLevel = level.Value();
  }));
}

void LeaderboardMenuController::Dispose() {
  // Cancels without renewing, unlike hiding the menu, as no further life is wanted. The running
  // life is told to stop before the blocks and countdowns it uses are cleared.
  lifeTimeCancellationTokenSource.Cancel();
  ResetVisualState();
  ResetPrestige();
  AbstractController::Dispose();
}

void LeaderboardMenuController::CancelAndRenewLifeTimeTokenSource() {
  if (!lifeTimeCancellationTokenSource.IsDisposed()) lifeTimeCancellationTokenSource.Cancel();
  // The new source is linked to the controller's token, so the end of the controller also ends the
  // life. An earlier life keeps its own cancelled token and is not revived by the renewal.
  lifeTimeCancellationTokenSource = CancellationTokenSource::CreateLinkedTokenSource(Token());
}

void LeaderboardMenuController::ResetVisualState() {
  LeaderboardMenuExposer& view = *d.exposer;
  for (auto* block : {view.RemainingTimeRoot, view.ActivePeriodRoot, view.NoCurrentPeriodRoot,
                      view.UserHasNotPlayedThisPeriodRoot, view.UnavailableRoot, view.ResultRoot})
    SetActive(block, false);
  for (auto* entity : {&periodEndCountdown, &nextPeriodCountdown}) {
    // The entity is the handle for stopping the text, so it is handed over before the optional is
    // emptied. A second reset finds both empty and stops nothing.
    if (*entity) d.remainingTimeTexts->StopManagingText(**entity);
    entity->reset();
  }
}

void LeaderboardMenuController::ResetPrestige() {
  if (d.prestige) d.prestige->ResetMaxGauge();
  if (auto* bar = d.exposer->PrestigePointsProgressExposer) {
    bar->Reset();
    SetActive(bar->ObjectContainer, false);
  }
}

// Leaves the bar hidden when the season has no steps. If an earlier season is to be cleared and
// the bar is already set up, its reset is animated first. The bar then starts at the balance
// before the reward, not after it, which leaves PlayWonSteps the distance to count. The prestige
// reference lives in MenuLife's frame, which awaits this call.
Task<> LeaderboardMenuController::ShowPrestige(const LeaderboardPrestigeOpening& prestige, CancellationToken token) {
  auto* bar = d.exposer->PrestigePointsProgressExposer;
  if (!bar || prestige.Season.Configuration.Steps.empty()) co_return;
  if (prestige.Season.ResetFrom && bar->AlreadyInit) co_await bar->ResetProgressAnimation(token);
  bar->Reset();
  SetActive(bar->ObjectContainer, true);
  co_await engine::tasks::NextFrame(token);
  bar->InitProgress(prestige.Season.Configuration, prestige.Before);
  engine::core::Log::Info("[Leaderboard Menu] prestige bar of season " + std::to_string(prestige.Season.SeasonId) + " at " +
                          std::to_string(prestige.Before));
}

// Needs the bar that ShowPrestige has initialised. With won goals 50 and 100 and a final balance
// of 120, the bar counts to 50, marks and plays that reward, does the same at 100, then counts on
// to 120. With a final balance of 100 the last count is skipped. The check for an empty list also
// protects the later call to back().
Task<> LeaderboardMenuController::PlayWonSteps(const LeaderboardPrestigeOpening& prestige, CancellationToken token) {
  auto* bar = d.exposer->PrestigePointsProgressExposer;
  if (!bar || !bar->AlreadyInit || prestige.Won.empty()) co_return;
  for (const LeaderboardWonStep& step : prestige.Won) {
    co_await bar->UpdateProgressAnimation(step.Goal, 0.5, token);
    bar->SetGiftRewarded(step.Index, true);
    engine::core::Log::Info("[Leaderboard Menu] season step " + std::to_string(step.Index) + " given");
    if (d.stepRewardAnimations) co_await d.stepRewardAnimations->Play(step.Reward, token);
  }
  if (prestige.After > prestige.Won.back().Goal) co_await bar->UpdateProgressAnimation(prestige.After, 0.5, token);
  engine::core::Log::Info("[Leaderboard Menu] season steps shown, prestige at " + std::to_string(prestige.After));
}

void LeaderboardMenuController::SetCountdown(const LeaderboardCountdown& countdown) {
  LeaderboardMenuExposer& view = *d.exposer;
  const bool periodEnd = countdown.Field == LeaderboardCountdownField::PeriodEnd;
  engine::scene::Text* text = periodEnd ? view.LeaderboardPeriodEndText : view.NextLeaderboardPeriodText;
  if (!text) return;
  // The handle is kept in the optional of its own field, where ResetVisualState finds it to stop
  // the countdown.
  auto& entity = periodEnd ? periodEndCountdown : nextPeriodCountdown;
  entity = d.remainingTimeTexts->ManageText(text->Shared<engine::scene::Text>(), countdown.EndDate,
                                            countdown.LocalizationKey, ::Localization::RemainingTimeTextFormat::Dynamic);
}

void LeaderboardMenuController::ShowRows(const LeaderboardMenuOpening& opening) {
  LeaderboardMenuExposer& view = *d.exposer;
  // Rebuilt on each display, because the player's row may have moved to another view or to the
  // pinned one.
  localRowButtons.clear();
  for (size_t i = 0; i < view.Rows.size(); ++i) {
    if (i < opening.Rows.size()) {
      FillRow(view.Rows[i], opening.Rows[i]);
      if (opening.Rows[i].IsLocalUser && view.Rows[i].Button) localRowButtons.push_back(view.Rows[i].Button);
    } else {
      SetActive(view.Rows[i].Root, false);
    }
  }
  // The player's row is pinned when its index lies beyond the row views. With 10 views, index 9 is
  // still in the list and the pinned row is hidden, while index 14 fills the pinned row from
  // Rows[14]. A set LocalRow must therefore be a valid index into the opening's rows.
  const bool pinned = opening.LocalRow && static_cast<size_t>(*opening.LocalRow) >= view.Rows.size();
  if (pinned) {
    FillRow(view.PinnedRow, opening.Rows[static_cast<size_t>(*opening.LocalRow)]);
    if (view.PinnedRow.Button) localRowButtons.push_back(view.PinnedRow.Button);
  } else {
    SetActive(view.PinnedRow.Root, false);
  }
}

void LeaderboardMenuController::Show(const LeaderboardMenuOpening& opening) {
  LeaderboardMenuExposer& view = *d.exposer;
  // Must come first: it hides the blocks of the previous state, and run after SetCountdown it
  // would stop the countdown just started.
  ResetVisualState();
  if (opening.outcome != OpeningOutcome::Shown) {
    SetActive(view.UnavailableRoot, true);
    return;
  }
  switch (opening.State) {
    case LeaderboardMenuState::ScreenShotEndPeriod:
      SetActive(view.RemainingTimeRoot, true);
      SetActive(view.ActivePeriodRoot, true);
      // A finished period gets a fixed text in the field that otherwise holds the countdown to its
      // end.
      SetText(view.LeaderboardPeriodEndText, d.localization->Get(LeaderboardMenuModel::kEndPeriodTextKey));
      break;
    case LeaderboardMenuState::UserHasNotPlayedThisPeriod:
      SetActive(view.RemainingTimeRoot, true);
      SetActive(view.UserHasNotPlayedThisPeriodRoot, true);
      break;
    case LeaderboardMenuState::RunningPeriod:
      SetActive(view.RemainingTimeRoot, true);
      SetActive(view.ActivePeriodRoot, true);
      break;
    case LeaderboardMenuState::NoActivePeriod:
    case LeaderboardMenuState::NoActiveSeason:
      SetActive(view.NoCurrentPeriodRoot, true);
      break;
  }
  ShowRows(opening);
  if (opening.Countdown) SetCountdown(*opening.Countdown);
}

Task<> LeaderboardMenuController::ShowResult(const PendingPeriodRewards& reward, int32_t before, int32_t after,
                                             CancellationToken token) {
  LeaderboardMenuExposer& view = *d.exposer;
  SetText(view.ResultRankText, d.localization->Get("Leaderboard_Result_Rank", "", {std::to_string(reward.UserRank)}));
  SetText(view.ResultRewardText, d.localization->Get("Leaderboard_Result_Rewards", "",
                                                     {std::to_string(reward.Coins), std::to_string(reward.PrestigePoints)}));
  // The card opens on the old balance. With 120 before and 150 after, closing it first counts from
  // 120 to 150 over 1.2 seconds and only then hides it.
  SetText(view.ResultPrestigeText, d.localization->GetNumberStringFormat(before));
  SetActive(view.ResultRoot, true);
  co_await Click(view.ResultCloseButton, token);
  // The points were credited before the card opened: the count shows them arrive.
  if (d.tweens && view.ResultPrestigeText && after != before) {
    engine::core::Log::Info("[Leaderboard Menu] result prestige counts from " + std::to_string(before));
    engine::tween::Tween count = d.tweens->Value(before, after, kResultCountSeconds, [this](int32_t value) {
      SetText(d.exposer->ResultPrestigeText, d.localization->GetNumberStringFormat(value));
    });
    // Cancelling kills the tween as well as the wait, so its callback does not go on writing to a
    // hidden card.
    co_await engine::tween::AwaitForComplete(count, engine::tween::TweenCancelBehaviour::KillAndCancelAwait, token);
  }
  // Also covers the case without a tween manager or a change in balance, where no count has run.
  SetText(view.ResultPrestigeText, d.localization->GetNumberStringFormat(after));
  engine::core::Log::Info("[Leaderboard Menu] result prestige counted to " + std::to_string(after));
  SetActive(view.ResultRoot, false);
  engine::core::Log::Info("[Leaderboard Menu] result of season " + std::to_string(reward.SeasonId) + " collected");
}

Task<> LeaderboardMenuController::PlayTimeline(engine::scene::PlayableDirector* timeline, CancellationToken token) {
  if (!timeline) co_return;
  // Each holds its last frame: the other one must stop writing the screen first.
  LeaderboardMenuExposer& view = *d.exposer;
  for (auto* other : {view.EnableLeaderboardPlayable, view.CloseLeaderboardPlayable})
    if (other && other != timeline) other->Stop();
  co_await Utils::PlayableDirectorExtensions::ToAwaitable(*timeline, token, Utils::TimelineTaskCancelBehavior::Continue, 1.0f);
}

// Needed because a cancelled PlayTimeline leaves its timeline playing. The closing timeline is
// stopped first so that it cannot write over the pose, then the opening one is evaluated at its
// full duration, which sets its last frame without playing it.
void LeaderboardMenuController::SettleTimelines() {
  LeaderboardMenuExposer& view = *d.exposer;
  if (view.CloseLeaderboardPlayable) view.CloseLeaderboardPlayable->Stop();
  if (auto* opening = view.EnableLeaderboardPlayable) {
    opening->Stop();
    Utils::PlayableDirectorExtensions::EvaluateTime(*opening, opening->Duration());
  }
}

// Races the possible inputs and maps the winner's position to an action, so the order of the
// arguments must match the switch. The inner WhenAny makes the quit button and the back key share
// position 0; position 2, the model's re-open timer, falls to the default.
Task<LeaderboardMenuController::MenuActions> LeaderboardMenuController::WaitForAction(CancellationToken token) {
  auto linked = CancellationTokenSource::CreateLinkedTokenSource(token);
  const size_t winner = co_await engine::tasks::WhenAny(
      engine::tasks::WhenAny(Click(d.exposer->LeaderboardMenuQuitButton, linked.Token()),
                             engine::tasks::FirstValue(d.backKey->AsObservable(), linked.Token())),
      Click(d.exposer->UserHasNotPlayedThisPeriodPlayButton, linked.Token()),
      d.model->WaitForReopen([this](const LeaderboardCountdown& countdown) { SetCountdown(countdown); }, linked.Token()),
      ClickOnLocalRow(localRowButtons, linked.Token()));
  // Ends the losing waits. MenuLife calls this again after a profile tap or Play, and without the
  // cancel the old listeners would pile up beside the new ones.
  linked.Cancel();
  switch (winner) {
    case 0: co_return MenuActions::Quit;
    case 1: co_return MenuActions::OpenInGame;
    case 3: co_return MenuActions::ClickOnLocalUserLeaderboardEntry;
    default: co_return MenuActions::ReOpenInternal;
  }
}

Task<> LeaderboardMenuController::MenuLife(CancellationToken token) {
  try {
    for (bool open = true; open;) {
      co_await PlayTimeline(d.exposer->EnableLeaderboardPlayable, token);
      // Not a conditional expression: GCC mishandles co_await inside one.
      LeaderboardMenuOpening opening;
      if (d.busy) {
        opening = co_await d.busy->BusyWhile(d.model->Open(token));
      } else {
        opening = co_await d.model->Open(token);
      }
      // Without a bound popup this outcome falls through to the warning and the unavailable
      // notice. With one, the break leaves the outer loop and reaches the quit signal below.
      if (opening.outcome == OpeningOutcome::NoNextSeason && d.noSeasonPopup) {
        // No season to come: the popup says so, and the menu is left once it closes.
        ResetVisualState();
        co_await d.noSeasonPopup->ShowNoNextSeasonPopup(token);
        break;
      }
      if (opening.outcome != OpeningOutcome::Shown) engine::core::Log::Warning("[Leaderboard Menu] unavailable: " + opening.Error);
      // The name and the welcome pack come before the first list, once the service has answered; a failed
      // tutorial leaves the opening going.
      if (opening.outcome == OpeningOutcome::Shown && d.setNameTutorial && !d.setNameTutorial->TutorialAlreadyShown()) {
        engine::core::Log::Info("[Leaderboard Menu] set-name tutorial first");
        const bool named = co_await d.setNameTutorial->ShowSetNamePopupThenReward(token);
        if (!named) engine::core::Log::Warning("[Leaderboard Menu] the set-name tutorial failed; the menu opens all the same");
      }
      if (opening.outcome == OpeningOutcome::Shown && d.seen) d.seen->SetLeaderboardShown(true);
      // The bar first, as the state's blocks show only once the opening is ready for input.
      if (opening.Prestige) co_await ShowPrestige(*opening.Prestige, token);
      Show(opening);
      if (opening.Granted) {
        // Without a prestige part both values are 0, so the result card shows 0 and does not
        // count.
        const int32_t before = opening.Prestige ? opening.Prestige->Before : 0;
        const int32_t after = opening.Prestige ? opening.Prestige->After : before;
        co_await ShowResult(*opening.Granted, before, after, token);
      }
      // Runs once the card is closed, so the bar moves in view of the player.
      if (opening.Granted && opening.Prestige) co_await PlayWonSteps(*opening.Prestige, token);
      for (;;) {
        const MenuActions action = co_await WaitForAction(token);
        if (action == MenuActions::Quit) {
          // On the controller's token: hiding the menu must not cut the closing short.
          co_await PlayTimeline(d.exposer->CloseLeaderboardPlayable, Token());
          open = false;
          break;
        }
        if (action == MenuActions::ReOpenInternal) {
          // The break leaves only the inner loop. As open is still true, the outer loop plays the
          // opening again and asks the model anew, and the bar must be empty by then.
          ResetPrestige();
          break;
        }
        if (action == MenuActions::ClickOnLocalUserLeaderboardEntry) {
          profiles.OnNext({});
          continue;
        }
        // Does nothing if no level or configuration is known, or if no next level is found. In
        // each case the loop waits for another action; a sent level ends the life only once the
        // menu is hidden.
        if (lastCompletedLevel && d.gameConfiguration->Value()) {
          const auto next = d.gameConfiguration->Value()->TryGetNextLevel((*lastCompletedLevel)->LevelIndex());
          if (next.HasValue()) plays.OnNext(next.Value());
        }
      }
    }
  } catch (const engine::tasks::OperationCanceledException&) {
    co_return;  // the menu was hidden: no quit signal
  }
  quits.OnNext(WantToQuitLeaderboardMenu{menuDestination});
}

}  // namespace Lettora::Scripts::Runtime::Leaderboard
