/*
 * Previews a theme behind the unlock popup and settles the player's choice as it closes. Show
 * keeps the theme and emits a request; the popup's Opening state then previews the kept theme. A
 * button records its answer and asks for the popup to hide, and the Closing state passes that
 * answer to the theme controller.
 */
#include "meta/themes/theme_unlock_popup.h"

#include "engine/tween/helpers.h"

namespace Lettora::Scripts::Runtime::Themes {

ThemeUnlockPopupController::ThemeUnlockPopupController(std::shared_ptr<ThemeUnlockPopupExposer> exposer,
                                                       std::shared_ptr<ThemeController> themes,
                                                       std::shared_ptr<Common::IObservable<PopupState>> popupStates,
                                                       std::shared_ptr<engine::tween::TweenManager> tweens)
    : exposer(std::move(exposer)), themes(std::move(themes)), popupStates(std::move(popupStates)), tweens(std::move(tweens)) {}

void ThemeUnlockPopupController::InitializeController() {
  popupStates->Subscribe([this](const PopupState& state) { OnState(state); }).AddTo(Disposable);
  if (!exposer) return;
  if (exposer->ButtonValid) exposer->ButtonValid->OnClick().Subscribe([this](engine::rx::Unit) { Answer(true); }).AddTo(Disposable);
  if (exposer->ButtonDeny) exposer->ButtonDeny->OnClick().Subscribe([this](engine::rx::Unit) { Answer(false); }).AddTo(Disposable);
}

// The theme is stored before the request goes out, because a subscriber may open the popup within
// the call and OnState reads it.
void ThemeUnlockPopupController::Show(const ColorsAndBackGround& theme, bool justUnlocked) {
  shown = {theme, justUnlocked};
  shows.OnNext(shown);
}

void ThemeUnlockPopupController::Answer(bool apply) {
  applyOnClose = apply;
  hides.OnNext({shown.JustUnlocked, apply});
}

void ThemeUnlockPopupController::OnState(const PopupState& state) {
  if (state.CustomInfo != Popups::PopupType::ThemeUnlock) return;
  using Transition = ::Popups::PopupTransitionState;
  engine::scene::CanvasGroup* group = exposer ? exposer->CanvasGroupConfirmPopup : nullptr;
  switch (state.TransitionState) {
    case Transition::Opening:
      themes->SetTemporaryBackground(shown.Theme.Id);
      // A popup that closes without an answer counts as denied, and an earlier yes does not carry
      // over.
      applyOnClose = false;
      if (group) {
        // A fade still running from the last closing would overwrite the alpha set below.
        tweens->Kill(group);
        group->SetAlpha(0);
      }
      break;
    case Transition::Opened:
      if (group) engine::tween::Fade(*tweens, *group, 1, kFadeSeconds).SetLink(std::weak_ptr<const void>(group->SharedObject()));
      break;
    case Transition::Closing:
      if (group) engine::tween::Fade(*tweens, *group, 0, kFadeSeconds).SetLink(std::weak_ptr<const void>(group->SharedObject()));
      themes->EndTemporaryBackground(applyOnClose);
      break;
    case Transition::Closed: break;
  }
  // Buttons take taps from Opened, while the fade in still runs, and stop at Closing.
  if (group) {
    group->SetInteractable(state.TransitionState == Transition::Opened);
    group->SetBlocksRaycasts(state.TransitionState == Transition::Opened);
  }
}

}  // namespace Lettora::Scripts::Runtime::Themes
