/*
 * Backs two board interfaces with reactive properties whose public `state` a test can set
 * directly, while the board reads the same property through its read-only view.
 */
#include "board/testing/board_fakes.h"

namespace Lettora::Scripts::Runtime::Proto::testing {

using ::Transitions::MenuType;
using ::Transitions::TransitionState;

Menus::Menus() : state{::Transitions::MenuState{MenuType::SplashMenu, MenuType::InGameMenu, TransitionState::Done, false}} {}
Menus::~Menus() = default;
const engine::rx::IReadOnlyReactiveProperty<::Transitions::MenuState>& Menus::CurrentMenuState() const { return state; }

PopupQueue::PopupQueue() = default;
PopupQueue::~PopupQueue() = default;
const engine::rx::IReadOnlyReactiveProperty<BoardPopupState>& PopupQueue::CurrentPopupState() const { return state; }
// The empty optional means nothing waits, whatever `state` currently holds.
Common::Optional<::Popups::WantToShowPopup<GamePopup>> PopupQueue::NextPopup() const { return {}; }

}  // namespace Lettora::Scripts::Runtime::Proto::testing
