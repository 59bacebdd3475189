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
  return error == std::errc() && end == text.data() + text.size() ? value : -1;
}

engine::tasks::Task<> PressOf(std::shared_ptr<IButton> button, CancellationToken token) {
  engine::tasks::Task<> click = button->OnClickAsync(token);
  co_await std::move(click);
}

engine::tasks::Task<> PressOfEither(std::shared_ptr<IButton> first, std::shared_ptr<IButton> second, CancellationToken token) {
  engine::tasks::Task<size_t> either = engine::tasks::WhenAny(first->OnClickAsync(token), second->OnClickAsync(token));
  co_await std::move(either);
}

}  // namespace

EndGameTips::EndGameTips(std::shared_ptr<engine::scene::GameObject> lexicalIQRoot, std::shared_ptr<IButton> lexicalIQButton,
                         std::shared_ptr<engine::scene::GameObject> leaderboardRoot, std::shared_ptr<IButton> leaderboardButton,
                         std::shared_ptr<engine::scene::GameObject> missionsRoot, std::shared_ptr<IButton> missionsButton,
                         std::shared_ptr<EndGameStarMultiplierExposer> starMultiplier, std::shared_ptr<IButton> adsX2Button,
                         std::shared_ptr<IButton> adsX3Button, std::shared_ptr<EndGameBuyBoosterExposer> buyBooster,
                         std::shared_ptr<IButton> buyBoosterButton,
                         std::shared_ptr<IGameCompletedLeaderboardButtonController> leaderboardButtonController,
                         std::shared_ptr<IEndGameTutorialService> tutorialService,
                         std::shared_ptr<IAdFreeStarMultiplierDiscounts> discounts,
                         std::shared_ptr<IRewardedVideoReadiness> rewardedVideo,
                         std::shared_ptr<IAdFreeStarMultiplierTutorialController> adFreeStarMultiplierTutorialController,
                         std::shared_ptr<LastPlayed> lastLevelPlayed,
                         std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValuesService,
                         std::shared_ptr<Localization::ILocalizationManager> localizationManager,
                         std::shared_ptr<engine::io::IPreferences> preferences)
    : buttons{std::move(lexicalIQRoot), std::move(lexicalIQButton), std::move(leaderboardRoot), std::move(leaderboardButton),
              std::move(missionsRoot),  std::move(missionsButton),  std::move(starMultiplier),  std::move(adsX2Button),
              std::move(adsX3Button),   std::move(buyBooster),      std::move(buyBoosterButton)},
      leaderboardButtonController(std::move(leaderboardButtonController)),
      tutorialService(std::move(tutorialService)),
      discounts(std::move(discounts)),
      rewardedVideo(std::move(rewardedVideo)),
      adFreeStarMultiplierTutorialController(std::move(adFreeStarMultiplierTutorialController)),
      lastLevelPlayed(std::move(lastLevelPlayed)),
      configValuesService(std::move(configValuesService)),
      localizationManager(std::move(localizationManager)),
      preferences(std::move(preferences)) {}

engine::tasks::Task<bool> EndGameTips::ShowPointingTip(std::string text, engine::scene::GameObject& zone,
                                                       std::shared_ptr<IButton> button, CancellationToken token) {
  engine::tasks::Task<bool> tip = tutorialService->ShowTutorialWithGotItButton(
      std::move(text), TutorialMessageZone::Bottom,
      [button](CancellationToken tipToken) { return PressOf(button, tipToken); }, zone.GetRectTransform(), true, token);
  const bool pressed = co_await std::move(tip);
  co_return pressed;
}

void EndGameTips::WriteLeaderboardShown(int64_t period, int32_t result) {
  preferences->SetString(GameCompletedController::lastPeriodShownKey, std::to_string(period));
  preferences->SetInt(GameCompletedController::lastResultShownKey, result);
  preferences->Save();
}

engine::tasks::Task<Event> EndGameTips::DisplayTutorialsIfNeeded(int32_t levelIndex, CancellationToken token) {
  if (levelIndex == configValuesService->GetIntValue(Keys::LexicalIQAvailabilityMinLevel)) {
    engine::tasks::Task<bool> tip1 = ShowPointingTip(
        localizationManager->Get("Tutorial_EndGame_LexicalIQ_Unlock"), *buttons.lexicalIQRoot, buttons.lexicalIQButton, token);
    const bool pressed = co_await std::move(tip1);
    if (pressed) co_return Event::HandleOpenProfilePopup;
  }

  const int64_t lastPeriod = ReadLong(*preferences, GameCompletedController::lastPeriodShownKey);
  const int32_t lastResult = preferences->GetInt(GameCompletedController::lastResultShownKey, -1);
  const auto& leaderboard = *leaderboardButtonController;
  if (leaderboard.LeaderboardActive() && lastPeriod != leaderboard.CurrentLeaderboardPeriod()) {
    engine::tasks::Task<bool> tip2 = ShowPointingTip(
        localizationManager->Get("EndGame_New_Leaderboard"), *buttons.leaderboardRoot, buttons.leaderboardButton, token);
    const bool pressed = co_await std::move(tip2);
    WriteLeaderboardShown(leaderboard.CurrentLeaderboardPeriod(), -1);
    if (pressed) co_return Event::HandleOpenLeaderboardMenu;
  } else if (leaderboard.ResultAvailable() && lastResult != leaderboard.LatestPendingResultSeasonId()) {
    engine::tasks::Task<bool> tip3 = ShowPointingTip(
        localizationManager->Get("EndGame_LeaderboardResult_Tutorial"), *buttons.leaderboardRoot,
        buttons.leaderboardButton, token);
    const bool pressed = co_await std::move(tip3);
    WriteLeaderboardShown(-1, leaderboard.LatestPendingResultSeasonId());
    if (pressed) co_return Event::HandleOpenLeaderboardMenu;
  }

  if (levelIndex == configValuesService->GetIntValue(Keys::MissionsAvailabilityMinLevel)) {
    engine::tasks::Task<bool> tip4 = ShowPointingTip(
        localizationManager->Get("Tutorial_EndGame_Mission_Unlock"), *buttons.missionsRoot, buttons.missionsButton, token);
    const bool pressed = co_await std::move(tip4);
    if (pressed) co_return Event::HandleOpenMissionPopup;
  }

  if (adFreeStarMultiplierTutorialController->ShouldShowTutorial()) {
    std::shared_ptr<IButton> booster = buttons.buyBoosterButton;
    engine::tasks::Task<> tip = tutorialService->ShowTutorial(
        localizationManager->Get("EndGame_AdFreeStarMultiplier_Tutorial"), TutorialMessageZone::Middle,
        [booster](CancellationToken tipToken) { return PressOf(booster, tipToken); },
        buttons.buyBooster->buyBoosterPopupTutorialZone, true, token);
    co_await std::move(tip);
    adFreeStarMultiplierTutorialController->SetTutorialShown(true);
    co_return Event::HandleOpenAdFreeStarMultiplierPopup;
  }
  if (discounts->AdFreeTripleStarsTimedDiscountStatus().Value().Active ||
      discounts->AdFreeDoubleStarsTimedDiscountStatus().Value().Active) {
    co_return Event::HandleStarMultiplier;
  }
  const auto& lastPlayed = lastLevelPlayed->Value();
  const bool reached = lastPlayed.HasLevel() && lastPlayed.Level->LevelIndex() >=
                                                    configValuesService->GetIntValue(Keys::AdVideoMinLevelCompletedToFetch);
  if (rewardedVideo->IsRewardedVideoReady().Value() &&
      !preferences->GetInt(GameCompletedController::multiplyScoreTutorialKey, 0) && reached) {
    // Written first: the tip shows once even if the menu is left during it.
    preferences->SetInt(GameCompletedController::multiplyScoreTutorialKey, 1);
    preferences->Save();
    std::shared_ptr<IButton> x2 = buttons.adsX2Button, x3 = buttons.adsX3Button;
    engine::tasks::Task<bool> tip = tutorialService->ShowTutorialWithGotItButton(
        localizationManager->Get("Tutorial_EndGame_Multiply_Score"), TutorialMessageZone::Middle,
        [x2, x3](CancellationToken tipToken) { return PressOfEither(x2, x3, tipToken); },
        buttons.starMultiplier->tutorialZone, true, token);
    const bool pressed = co_await std::move(tip);
    co_return pressed ? Event::HandleRewardedButtonClicked : Event::HandleTutorialsClosed;
  }
  co_return Event::HandleTutorialsClosed;
}

}  // namespace Lettora::Scripts::Runtime::EndGame
