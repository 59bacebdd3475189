/*
 * Merges the device's back key and the menu's back button into one stream and answers a press with
 * a signal that carries the menu to return to. The key first passes a popup check; then the menu
 * state is read at the moment of the press, so an earlier or later state plays no part.
 */
#include "game/ingame/options_menu_controller.h"

#include <utility>
#include <vector>

#include "engine/rx/merge.h"
#include "engine/rx/where.h"

namespace Lettora::Scripts::Runtime::InGame {

OptionsMenuController::OptionsMenuController(std::shared_ptr<::Transitions::IWantToBackStream> wantToBackStream_,
                                             std::shared_ptr<::Transitions::ICurrentMenuStateController> currentMenuState_,
                                             std::shared_ptr<IButton> backButton_, engine::di::LazyRef<PopupQueue> popups_)
    : wantToBackStream(std::move(wantToBackStream_)),
      currentMenuState(std::move(currentMenuState_)),
      backButton(std::move(backButton_)),
      popups(std::move(popups_)) {}

void OptionsMenuController::InitializeController() {
  // Captured by value and resolved at each press, not here, since the queue may not be built yet.
  // Without a queue the key passes.
  auto queue = popups;
  auto backKey = wantToBackStream->AsObservable() | engine::rx::Where([queue](engine::rx::Unit) {
                   const auto shown = queue ? queue.Get() : nullptr;
                   return !shown || shown->CurrentPopupState().Value().TransitionState ==
                                        ::Popups::PopupTransitionState::Closed;
                 });
  std::vector<engine::rx::Observable<engine::rx::Unit>> backs{backKey, backButton->OnClickAsObservable()};
  Disposable.Add(engine::rx::Merge(std::move(backs)).Subscribe([this](engine::rx::Unit) {
    const ::Transitions::MenuState& state = currentMenuState->CurrentMenuState().Value();
    // Previous is the menu to return to only while the options are the open menu.
    if (!state.IsOpen(::Transitions::MenuType::OptionMenu)) return;
    wantToQuitPauseMenu.OnNext(WantToBackFromOptionsMenu{state.Previous});
  }));
}

}  // namespace Lettora::Scripts::Runtime::InGame
