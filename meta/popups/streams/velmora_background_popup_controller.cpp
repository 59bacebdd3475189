/*
 * Follows the popup queue and drives one scene layer through two separate alphas: the grey image's
 * alpha holds the opacity of the popup kind, and the canvas group's alpha runs between 0 and 1 for
 * the fade. Opening states lead to DisplayBackground, Closing states to HideBackground or straight
 * to Fade, and each new fade first ends the one before. The displayed flag tells where the layer
 * is heading, so it changes when a fade starts, not when it ends.
 */
#include "meta/popups/streams/velmora_background_popup_controller.h"

#include <algorithm>
#include <initializer_list>

#include "engine/tween/helpers.h"
#include "engine/tween/tween_manager.h"

namespace Lettora::Scripts::Runtime::Popups {

using ::Popups::PopupState;
using ::Popups::PopupTransitionState;

// An exclusion list: a kind added to PopupType gets the layer unless it is named here.
bool WantsBackground(PopupType kind) {
  return !OneOf(kind, {PopupType::GDPR, PopupType::Premium, PopupType::WriteExternalStoragePermissionDenied,
                       PopupType::SaveLevelImageSuccess, PopupType::Missions, PopupType::Leaderboard,
                       PopupType::ThemeUnlock, PopupType::iOSATTPrePopup});
}

// Asked only after WantsBackground has said yes; a kind missing from the list takes the heavy
// opacity.
bool WantsLightBackground(PopupType kind) {
  return OneOf(kind, {PopupType::PrivacyPolicy, PopupType::RateApplicationAfterEndGameNext,
                      PopupType::PurchaseProductSuccess, PopupType::PurchaseProductFail, PopupType::StopAds,
                      PopupType::PostShopRewarded, PopupType::DailyReward, PopupType::PremiumDailyReward,
                      PopupType::DailyRewardAskNotifications, PopupType::Achievements, PopupType::InGameRewards,
                      PopupType::LexicalIQProfile, PopupType::DeferredPurchase, PopupType::QuizList,
                      PopupType::LeaderboardNoSeason});
}

VelmoraBackgroundPopupController::VelmoraBackgroundPopupController(
    std::shared_ptr<BackgroundPopupExposer> exposer, std::shared_ptr<::Popups::IPopupController<PopupType>> popupController,
    std::shared_ptr<engine::tween::TweenManager> tweens)
    : exposer(std::move(exposer)), popupController(std::move(popupController)), tweens(std::move(tweens)) {}

// The end step of a fade captures this, so a running fade is ended while the members it reads
// still exist.
VelmoraBackgroundPopupController::~VelmoraBackgroundPopupController() { CancelFade(); }

void VelmoraBackgroundPopupController::InitializeController() {
  displayed = false;
  if (!exposer) return;
  if (exposer->Root) exposer->Root->SetActive(false);
  if (exposer->CanvasGroup) exposer->CanvasGroup->SetAlpha(0);
  // Subscribed last, so a state delivered at once finds the layer already hidden.
  Disposable.Add(popupController->CurrentPopupState().Subscribe(
      [this](const PopupState<PopupType>& state) { OnPopupState(state); }));
}

void VelmoraBackgroundPopupController::OnPopupState(const PopupState<PopupType>& state) {
  if (state.TransitionState == PopupTransitionState::Closing) {
    // With StopAds closing and TimedDiscount waiting neither branch acts; the next Opening then
    // only moves the image's alpha from light to heavy.
    const auto next = popupController->NextPopup();
    if (!next.HasValue()) {
      HideBackground();
    } else if (!WantsBackground(next.Value().CustomInfo) && displayed) {
      displayed = false;
      Fade(false);
    }
    return;
  }
  if (state.TransitionState != PopupTransitionState::Opening || !WantsBackground(state.CustomInfo)) return;
  if (engine::scene::Image* grey = exposer->GreyBackGroundImage.Get()) {
    engine::core::Color color = grey->GetColor();
    color.a = WantsLightBackground(state.CustomInfo) ? exposer->BackgroundAlphaLight : exposer->BackgroundAlphaHeavy;
    grey->SetColor(color);
  }
  DisplayBackground();
}

void VelmoraBackgroundPopupController::DisplayBackground() {
  if (displayed) return;
  displayed = true;
  Fade(true);
}

void VelmoraBackgroundPopupController::HideBackground() {
  if (!displayed) return;
  displayed = false;
  Fade(false);
}

void VelmoraBackgroundPopupController::CancelFade() {
  // Raised before Complete, since the end step compares its own number with this one during that
  // call.
  ++fadeGeneration;
  // The running fade jumps to its end; its end step sees it is no longer the latest.
  if (fade.IsActive()) fade.Complete();
}

void VelmoraBackgroundPopupController::Fade(bool show) {
  CancelFade();
  if (!exposer) return;
  engine::scene::CanvasGroup* group = exposer->CanvasGroup.Get();
  if (show && exposer->Root) exposer->Root->SetActive(true);
  if (!group) return;
  // A layer on its way out lets taps through to the menu under it.
  group->SetBlocksRaycasts(show);
  if (!tweens) {
    group->SetAlpha(show ? 1.0f : 0.0f);
    if (!show && exposer->Root) exposer->Root->SetActive(false);
    return;
  }
  // Copied into the end step: a fade-out numbered 4 and cut by fade 5 finds 4 != 5 and leaves the
  // root active for the new fade-in.
  const int generation = fadeGeneration;
  fade = engine::tween::Fade(*tweens, *group, show ? 1.0f : 0.0f, engine::core::Seconds(kFadeSeconds));
  fade.OnComplete([this, show, generation] {
    if (show || generation != fadeGeneration) return;
    if (exposer && exposer->Root) exposer->Root->SetActive(false);
  });
}

}  // namespace Lettora::Scripts::Runtime::Popups
