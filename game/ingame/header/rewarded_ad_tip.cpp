/*
 * Runs one cancellable task per showing of the ad button. Each status cancels the task before it,
 * and a showing starts another that waits for the board, checks the stored flag, shows the tip and
 * then stores the flag.
 */
#include "game/ingame/header/rewarded_ad_tip.h"

#include "game/ingame/header/board_wait.h"

namespace Lettora::Scripts::Runtime::InGame {

void InGameRewardedAdTutorialController::SetTutorialShown(bool value) {
  // Storing 0 makes the tip due again, since the check below treats it like a missing key.
  deps.preferences->SetInt(kTutorialKey, value ? 1 : 0);
  deps.preferences->Save();
}

bool InGameRewardedAdTutorialController::TutorialHasBeenShown() const {
  return deps.preferences->HasKey(kTutorialKey) && deps.preferences->GetInt(kTutorialKey) != 0;
}

void InGameRewardedAdTutorialController::InitializeController() {
  lifeTimeCancellationTokenSource = engine::tasks::CancellationTokenSource::CreateLinkedTokenSource(Token());
  // Cancels whichever source is current at disposal, as the field is replaced with each status.
  Disposable.Add(engine::rx::Disposable::Create([this] { lifeTimeCancellationTokenSource.Cancel(); }));
  Disposable.Add(deps.inGameRewardedAdDisplayStatusStream->Subscribe([this](const Proto::InGameRewardedAdDisplayStatus& status) {
    // At most one tip pending: a new showing, or a hiding, ends the one before.
    lifeTimeCancellationTokenSource.Cancel();
    lifeTimeCancellationTokenSource = engine::tasks::CancellationTokenSource::CreateLinkedTokenSource(Token());
    if (status.Displayed) ShowTip(lifeTimeCancellationTokenSource.Token()).Forget();
  }));
}

engine::tasks::Task<> InGameRewardedAdTutorialController::ShowTip(engine::tasks::CancellationToken token) {
  const bool boardReady = co_await WaitForBoardActions(*deps.inGameAsyncActionAllowedService, token);
  if (!boardReady) co_return;
  // Asked after the wait, so the answer is current at the moment the tip would appear.
  if (TutorialHasBeenShown()) {
    isDisplayingTutorial = false;
    co_return;
  }
  isDisplayingTutorial = true;
  const int32_t coins = deps.configValuesService->GetIntValue("ad_video_service_reward_currency_1");
  const std::string text = deps.localizationManager->Get(kLocalizationKey, "Gagnez {0} pièces pour chaque vidéo que vous regardez !",
                                                         {deps.localizationManager->GetNumberStringFormat(coins)});
  try {
    // Returns once the tip is over, so while it is on screen the tutorial counts as displaying but
    // not yet as seen.
    co_await deps.tutorialService->ShowTutorialWithGotItButton(text, deps.tutorialService->BottomContext(),
                                                               deps.transformAndContext->TransformAndContextValue(), true, token);
  } catch (const engine::tasks::OperationCanceledException&) {
    // The button hid while the tip showed: it reached the screen, so it counts as seen.
  }
  isDisplayingTutorial = false;
  SetTutorialShown(true);
}

}  // namespace Lettora::Scripts::Runtime::InGame
