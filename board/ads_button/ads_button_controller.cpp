/*
 * Decides when the ad button is shown, when it can be pressed and when a watched ad is paid.
 * Changes of readiness, level, menu or timeline lead to ReCheck, which compares the current values
 * and shows, hides or frees the button. A press sets two flags: waitAndAnim holds back readiness
 * and level changes, while awaitingResult lets one result through.
 */
#include "board/ads_button/ads_button_controller.h"

namespace Lettora::Scripts::Runtime::Proto {

using Common::Application::AdRewardedResultType;

AdsButtonController::AdsButtonController(Dependencies dependencies) : deps(std::move(dependencies)) {}

// Read at each call, so a configured 40 counts from the moment the service has it; with no service
// or no key the reward is 25.
int32_t AdsButtonController::Reward() const {
  return deps.config && deps.config->HasIntValue(kRewardKey) ? deps.config->GetIntValue(kRewardKey) : 25;
}

int32_t AdsButtonController::LevelMin() const {
  return deps.config && deps.config->HasIntValue(kLevelMinKey) ? deps.config->GetIntValue(kLevelMinKey) : 1;
}

bool AdsButtonController::InGameMenuOpen() const {
  return deps.currentMenuStateController &&
         deps.currentMenuStateController->CurrentMenuState().Value().IsOpen(::Transitions::MenuType::InGameMenu);
}

void AdsButtonController::SetInteractable(bool value) {
  interactable = value;
  if (deps.buttonAds) deps.buttonAds->SetInteractable(value);
}

void AdsButtonController::ReCheck() {
  if (!InGameMenuOpen()) return;
  const auto level = deps.lastLevelIndex ? deps.lastLevelIndex() : std::nullopt;
  const bool ready = deps.ready && deps.ready();
  // Before the first level nothing is offered.
  UpdateVisibility(ready && level.has_value(), level.value_or(0));
}

// With a minimum of 1, index 0 hides the button and index 1 shows it. A button already shown is
// only made pressable again, so the appear timeline is not replayed.
void AdsButtonController::UpdateVisibility(bool ready, int32_t levelIndex) {
  if (ready && levelIndex >= LevelMin()) {
    if (visible) {
      SetInteractable(true);
    } else {
      SetButtonVisible();
    }
  } else if (visible) {
    SetButtonInvisible();
  } else {
    SetInteractable(false);
  }
}

// The flag is set before the timeline is played, because its end may come back at once. The button
// becomes pressable in AppearStopped, not here.
void AdsButtonController::SetButtonVisible() {
  visible = true;
  if (deps.stopBump) deps.stopBump();
  if (deps.playAppear) deps.playAppear();
  displayStatus.OnNext({true});
}

void AdsButtonController::SetButtonInvisible() {
  visible = false;
  if (deps.stopBump) deps.stopBump();
  if (deps.playDisappear) deps.playDisappear();
  displayStatus.OnNext({false});
}

void AdsButtonController::AppearStopped() {
  waitAndAnim = false;
  SetInteractable(true);
  if (deps.playBump) deps.playBump(true);
}

void AdsButtonController::RewardAnimationEnded() {
  if (!InGameMenuOpen()) return;
  waitAndAnim = false;
  ReCheck();
}

void AdsButtonController::InitializeController() {
  // Sent although the button already counts as hidden, so that listeners get a first status of
  // false.
  SetButtonInvisible();
  SetInteractable(false);
  look.InitAsAdsButton(Reward());
  if (deps.showLook) deps.showLook(look);
  if (deps.configReady) {
    Disposable.Add(deps.configReady.Subscribe([this](engine::rx::Unit) {
      SetInteractable(false);
      look.InitAsAdsButton(Reward());
      if (deps.showLook) deps.showLook(look);
    }));
  }

  Disposable.Add(deps.rewardedVideoResultStream->AsObservable().Subscribe([this](const AdResult& result) {
    if (result.SourceInfo != Ads::RewardedAdSourceType::InGameAd) return;
    // One result per request: a repeated result for the same press pays nothing more.
    if (!awaitingResult) return;
    // Cleared before paying, so a second result for the same press stops at the check above.
    // waitAndAnim stays set after a completed ad until the coin animation ends.
    awaitingResult = false;
    if (result.ResultType == AdRewardedResultType::Completed) {
      const int32_t coins = Reward();
      if (deps.currenciesBalanceController) {
        deps.currenciesBalanceController->TryTransaction(Currencies::CurrencyType::Coins,
                                                         Currencies::CurrencyUpdateReason::EarnFromInGameAd, coins);
      }
      if (deps.playRewardAnimation) deps.playRewardAnimation(coins);
    } else if (InGameMenuOpen()) {
      waitAndAnim = false;
      ReCheck();
    }
  }));
  // Copied into both subscriptions below, as this local is gone once they fire.
  auto onChange = [this] {
    if (!waitAndAnim && InGameMenuOpen()) ReCheck();
  };
  if (deps.readyChanges) Disposable.Add(deps.readyChanges.Subscribe([onChange](bool) { onChange(); }));
  if (deps.lastLevelChanges) Disposable.Add(deps.lastLevelChanges.Subscribe([onChange](engine::rx::Unit) { onChange(); }));
  if (deps.gameCompleted) {
    Disposable.Add(deps.gameCompleted.Subscribe([this](engine::rx::Unit) {
      if (!InGameMenuOpen()) return;
      // The end of a level frees the button but leaves awaitingResult alone, so a result that
      // comes later is still paid.
      waitAndAnim = false;
      ReCheck();
    }));
  }
  if (deps.buttonAds) {
    Disposable.Add(deps.buttonAds->OnClickAsObservable().Subscribe([this](engine::rx::Unit) {
      if (!deps.inGameAsyncActionAllowedService || !deps.inGameAsyncActionAllowedService->IsActionAllowed()) return;
      // Both flags are set before the request goes out: a listener that answers at once would
      // otherwise have its result dropped.
      waitAndAnim = true;
      awaitingResult = true;
      if (deps.playBump) deps.playBump(false);
      SetInteractable(false);
      wantToShow.OnNext({});
    }));
  }
  // Changes outside the in-game menu are ignored, so a change of menu has to bring the button up
  // to date.
  Disposable.Add(deps.currentMenuStateController->CurrentMenuState().AsObservable().Subscribe(
      [this](const ::Transitions::MenuState&) { ReCheck(); }));
}

}  // namespace Lettora::Scripts::Runtime::Proto
