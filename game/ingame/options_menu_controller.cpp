#include "game/ingame/options_menu_controller.h"

#include <utility>
#include <vector>

#include "engine/rx/merge.h"
#include "engine/rx/where.h"
#include "engine/scene/canvas.h"
#include "engine/tween/helpers.h"
#include "engine/tween/tween_manager.h"

namespace Lettora::Scripts::Runtime::InGame {

OptionsMenuController::OptionsMenuController(std::shared_ptr<::Transitions::IWantToBackStream> wantToBackStream_,
                                             std::shared_ptr<::Transitions::ICurrentMenuStateController> currentMenuState_,
                                             std::shared_ptr<IButton> backButton_,
                                             std::shared_ptr<Localization::ILanguagePanelController> languagePanel_,
                                             std::shared_ptr<PopupController> popups_)
    : wantToBackStream(std::move(wantToBackStream_)),
      currentMenuState(std::move(currentMenuState_)),
      backButton(std::move(backButton_)),
      languagePanel(std::move(languagePanel_)),
      popups(std::move(popups_)) {}

void OptionsMenuController::InitializeController() {
  // The back key belongs to the languages panel while it is anything but closed.
  auto panel = languagePanel;
  std::vector<engine::rx::Observable<engine::rx::Unit>> backs{
      wantToBackStream->AsObservable() | engine::rx::Where([panel](engine::rx::Unit) {
        return panel->TransitionState().Value() == Localization::TransitionState::Closed;
      }),
      backButton->OnClickAsObservable()};
  Disposable.Add(engine::rx::Merge(std::move(backs)).Subscribe([this](engine::rx::Unit) {
    const ::Transitions::MenuState& state = currentMenuState->CurrentMenuState().Value();
    if (!state.IsOpen(::Transitions::MenuType::OptionMenu)) return;
    if (popups->CurrentPopupState().Value().TransitionState != ::Popups::PopupTransitionState::Closed) return;
    wantToQuitPauseMenu.OnNext(WantToBackFromOptionsMenu{state.Previous});
  }));
}

namespace {

bool HidesTheContent(Popups::PopupType kind) {
  return kind == Popups::PopupType::PrivacyPolicy || kind == Popups::PopupType::HelpPopup;
}

}  // namespace

void OptionsMenuVisibilityController::InitializeController() {
  Disposable.Add(currentMenuState->CurrentMenuState().Subscribe([this](const ::Transitions::MenuState& state) {
    using ::Transitions::MenuType;
    if (!state.IsVisible(MenuType::OptionMenu)) return;
    popupSource.Dispose();
    if (!state.IsOpen(MenuType::OptionMenu)) {
      CompleteFade();
      content->SetAlpha(1);
      return;
    }
    popupSource = popups->CurrentPopupState().Subscribe([this](const ::Popups::PopupState<Popups::PopupType>& popup) {
      if (!HidesTheContent(popup.CustomInfo)) return;
      if (popup.TransitionState == ::Popups::PopupTransitionState::Opening) FadeTo(0);
      if (popup.TransitionState == ::Popups::PopupTransitionState::Closing) FadeTo(1);
    });
  }));
  Disposable.Add(engine::rx::Disposable::Create([this] {
    popupSource.Dispose();
    if (!currentSequence.HasValue()) return;
    engine::tween::Sequence running = currentSequence.Value();
    running.Kill();
  }));
}

void OptionsMenuVisibilityController::CompleteFade() {
  if (!currentSequence.HasValue()) return;
  engine::tween::Sequence running = currentSequence.Value();
  running.Complete();
}

void OptionsMenuVisibilityController::FadeTo(float alpha) {
  CompleteFade();
  engine::tween::Sequence fade = tweens->CreateSequence();
  fade.Append(engine::tween::Fade(*tweens, *content, alpha, FadeSeconds));
  fade.OnKill([this] { currentSequence = {}; });
  fade.SetAutoKill(true).Play();
  currentSequence = Common::Optional<engine::tween::Sequence>(fade, true);
}

}  // namespace Lettora::Scripts::Runtime::InGame
