/*
 * Walks through the end-of-level tips one after another and turns the player's answer into the
 * event the menu handles next. DisplayTutorialsIfNeeded awaits each due tip before it looks at the
 * next, so two tips are not up at once. Pressing the button a tip points at ends the walk with
 * that button's event, while closing one of the earlier tips moves on to the next check.
 * Preferences hold which leaderboard and score tips were already shown, so those checks depend on
 * what earlier runs saved.
 */
#include "game/levels/end/end_game_tips.h"

#include <charconv>
#include <string>

#include "shared/config_values/default_config_keys.h"
#include "engine/tasks/when_any.h"
#include "game/levels/end/game_completed_controller.h"

namespace Lettora::Scripts::Runtime::EndGame {
namespace {

using Keys = DefaultConfig::DefaultConfigKeys;
using Event = GameCompletedMenuEvent;
using engine::tasks::CancellationToken;
using IButton = Common::Component::Runtime::IButton;

/// The 64-bit period id is kept as decimal text (the preferences hold 32-bit integers).
int64_t ReadLong(const engine::io::IPreferences& preferences, std::string_view key) {
  const std::string text = preferences.GetString(key, "-1");
  int64_t value = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be a number: "42" gives 42, while "42x", an empty text or a value too
  // large for 64 bits gives -1, the same as a missing key.
  return error == std::errc() && end == text.data() + text.size() ? value : -1;
}

// The button is taken by value, so the coroutine frame keeps it alive while the press is awaited.
engine::tasks::Task<> PressOf(std::shared_ptr<IButton> button, CancellationToken token) {
  engine::tasks::Task<> click = button->OnClickAsync(token);
  co_await std::move(click);
}

// Ends at the first press of the two; the index of the pressed button is dropped, so the caller
// can't tell which it was.
engine::tasks::Task<> PressOfEither(std::shared_ptr<IButton> first, std::shared_ptr<IButton> second, CancellationToken token) {
  engine::tasks::Task<size_t> either = engine::tasks::WhenAny(first->OnClickAsync(token), second->OnClickAsync(token));
  co_await std::move(either);
}

}  // namespace

EndGameTips::EndGameTips(Dependencies deps) : deps(std::move(deps)) {}

// Gives true when the tip ended by a press of the button it points at, which callers turn into
// that button's event.
engine::tasks::Task<bool> EndGameTips::ShowPointingTip(std::string text, engine::scene::GameObject& zone,
                                                       std::shared_ptr<IButton> button, CancellationToken token) {
  engine::tasks::Task<bool> tip = deps.tutorialService->ShowTutorialWithGotItButton(
      std::move(text), TutorialMessageZone::Bottom,
      [button](CancellationToken tipToken) { return PressOf(button, tipToken); }, zone.GetRectTransform(), true, token);
  const bool pressed = co_await std::move(tip);
  co_return pressed;
}

// Both keys are written together and callers pass -1 for the one that does not apply, so each
// leaderboard tip clears the other's mark: period 7 is stored as "7" and -1, the result of season
// 6 as "-1" and 6.
void EndGameTips::WriteLeaderboardShown(int64_t period, int32_t result) {
  deps.preferences->SetString(GameCompletedController::lastPeriodShownKey, std::to_string(period));
  deps.preferences->SetInt(GameCompletedController::lastResultShownKey, result);
  deps.preferences->Save();
}

engine::tasks::Task<Event> EndGameTips::DisplayTutorialsIfNeeded(int32_t levelIndex, CancellationToken token) {
  // Equality, not a minimum: with a configured level of 12 the tip is due after level 12 and not
  // after 13. No mark is saved for it.
  if (levelIndex == deps.configValuesService->GetIntValue(Keys::LexicalIQAvailabilityMinLevel)) {
    engine::tasks::Task<bool> tip1 = ShowPointingTip(
        deps.localizationManager->Get("Tutorial_EndGame_LexicalIQ_Unlock"), *deps.lexicalIQRoot, deps.lexicalIQButton, token);
    const bool pressed = co_await std::move(tip1);
    if (pressed) co_return Event::HandleOpenProfilePopup;
  }

  const int64_t lastPeriod = ReadLong(*deps.preferences, GameCompletedController::lastPeriodShownKey);
  const int32_t lastResult = deps.preferences->GetInt(GameCompletedController::lastResultShownKey, -1);
  const auto& leaderboard = *deps.leaderboardButtonController;
  // With nothing saved lastPeriod is -1, so an active period 7 is announced; once "7" is stored
  // this branch is skipped and a pending result gets its turn.
  if (leaderboard.LeaderboardActive() && lastPeriod != leaderboard.CurrentLeaderboardPeriod()) {
    engine::tasks::Task<bool> tip2 = ShowPointingTip(
        deps.localizationManager->Get("EndGame_New_Leaderboard"), *deps.leaderboardRoot, deps.leaderboardButton, token);
    const bool pressed = co_await std::move(tip2);
    // Saved before the answer is looked at, so closing the tip counts as shown too. If the wait
    // ends by an exception, nothing is saved and the tip stays due.
    WriteLeaderboardShown(leaderboard.CurrentLeaderboardPeriod(), -1);
    if (pressed) co_return Event::HandleOpenLeaderboardMenu;
  } else if (leaderboard.ResultAvailable() && lastResult != leaderboard.LatestPendingResultSeasonId()) {
    engine::tasks::Task<bool> tip3 = ShowPointingTip(
        deps.localizationManager->Get("EndGame_LeaderboardResult_Tutorial"), *deps.leaderboardRoot,
        deps.leaderboardButton, token);
    const bool pressed = co_await std::move(tip3);
    WriteLeaderboardShown(-1, leaderboard.LatestPendingResultSeasonId());
    if (pressed) co_return Event::HandleOpenLeaderboardMenu;
  }

  if (levelIndex == deps.configValuesService->GetIntValue(Keys::MissionsAvailabilityMinLevel)) {
    engine::tasks::Task<bool> tip4 = ShowPointingTip(
        deps.localizationManager->Get("Tutorial_EndGame_Mission_Unlock"), *deps.missionsRoot, deps.missionsButton, token);
    const bool pressed = co_await std::move(tip4);
    if (pressed) co_return Event::HandleOpenMissionPopup;
  }

  // This tip reports no answer: once it finishes it is marked as shown and the walk ends with the
  // popup's event, so the checks below wait for another call.
  if (deps.adFreeStarMultiplierTutorialController->ShouldShowTutorial()) {
    std::shared_ptr<IButton> booster = deps.buyBoosterButton;
    engine::tasks::Task<> tip = deps.tutorialService->ShowTutorial(
        deps.localizationManager->Get("EndGame_AdFreeStarMultiplier_Tutorial"), TutorialMessageZone::Middle,
        [booster](CancellationToken tipToken) { return PressOf(booster, tipToken); },
        deps.buyBooster->buyBoosterPopupTutorialZone, true, token);
    co_await std::move(tip);
    deps.adFreeStarMultiplierTutorialController->SetTutorialShown(true);
    co_return Event::HandleOpenAdFreeStarMultiplierPopup;
  }
  // A running discount on either multiplier ends the walk here, ahead of the advert tip.
  if (deps.discounts->AdFreeTripleStarsTimedDiscountStatus().Value().Active ||
      deps.discounts->AdFreeDoubleStarsTimedDiscountStatus().Value().Active) {
    co_return Event::HandleStarMultiplier;
  }
  const auto& lastPlayed = deps.lastLevelPlayed->Value();
  // HasLevel is tested first because Level is dereferenced right after it.
  const bool reached = lastPlayed.HasLevel() && lastPlayed.Level->LevelIndex() >=
                                                    deps.configValuesService->GetIntValue(Keys::AdVideoMinLevelCompletedToFetch);
  if (deps.rewardedVideo->IsRewardedVideoReady().Value() &&
      !deps.preferences->GetInt(GameCompletedController::multiplyScoreTutorialKey, 0) && reached) {
    // Written first: the tip shows once even if the menu is left during it.
    deps.preferences->SetInt(GameCompletedController::multiplyScoreTutorialKey, 1);
    deps.preferences->Save();
    std::shared_ptr<IButton> x2 = deps.adsX2Button, x3 = deps.adsX3Button;
    engine::tasks::Task<bool> tip = deps.tutorialService->ShowTutorialWithGotItButton(
        deps.localizationManager->Get("Tutorial_EndGame_Multiply_Score"), TutorialMessageZone::Middle,
        [x2, x3](CancellationToken tipToken) { return PressOfEither(x2, x3, tipToken); },
        deps.starMultiplier->tutorialZone, true, token);
    const bool pressed = co_await std::move(tip);
    // Either advert button leads to the same event.
    co_return pressed ? Event::HandleRewardedButtonClicked : Event::HandleTutorialsClosed;
  }
  co_return Event::HandleTutorialsClosed;
}

}  // namespace Lettora::Scripts::Runtime::EndGame
