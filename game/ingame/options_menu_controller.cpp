#include "game/ingame/options_menu_controller.h"

#include <utility>
#include <vector>

#include "engine/rx/merge.h"

namespace Lettora::Scripts::Runtime::InGame {

OptionsMenuController::OptionsMenuController(std::shared_ptr<::Transitions::IWantToBackStream> wantToBackStream_,
                                             std::shared_ptr<::Transitions::ICurrentMenuStateController> currentMenuState_,
                                             std::shared_ptr<IButton> backButton_)
    : wantToBackStream(std::move(wantToBackStream_)),
      currentMenuState(std::move(currentMenuState_)),
      backButton(std::move(backButton_)) {}

void OptionsMenuController::InitializeController() {
  std::vector<engine::rx::Observable<engine::rx::Unit>> backs{wantToBackStream->AsObservable(),
                                                             backButton->OnClickAsObservable()};
  Disposable.Add(engine::rx::Merge(std::move(backs)).Subscribe([this](engine::rx::Unit) {
    const ::Transitions::MenuState& state = currentMenuState->CurrentMenuState().Value();
    if (!state.IsOpen(::Transitions::MenuType::OptionMenu)) return;
    wantToQuitPauseMenu.OnNext(WantToBackFromOptionsMenu{state.Previous});
  }));
}

}  // namespace Lettora::Scripts::Runtime::InGame
