#pragma once
/// The popup library's values and contracts: the state of the one popup root
/// (which popup, opening, opened, closing or closed, and why it closed), the
/// show and hide requests, the controller's contract, the game's dimmed
/// background, and the post-shop signal.

#include <cstdint>
#include <string>

#include "engine/rx/reactive_property.h"
#include "engine/rx/types.h"
#include "foundations/optional/optional.h"
#include "foundations/streams/observable_contract.h"
#include "ui/flow/transitions/menu_models.h"

namespace Popups {

enum class PopupTransitionState : int32_t { Opening = 2, Closing = 4, Opened = 8, Closed = 16 };

/// One bit per reason. NotClosedByUser is also held while a popup opens and stays open.
enum class PopupClosingReason : int32_t {
  NotClosedByUser = 1,
  Accept = 2,
  Decline = 4,
  Close = 8,
  Next = 16,
  Back = 32,
  AcceptError = 64,
  DeclineError = 128,
};

/// Which buttons a choice popup shows.
enum class ChoicePopupButtonsConfiguration : int32_t { AcceptAndCloseButton = 1, AcceptAndDeclineButton = 2 };

/// A value by name, anything else as its number.
std::string ToString(PopupTransitionState value);
std::string ToString(PopupClosingReason value);

template <class T>
struct PopupState {
  PopupClosingReason ClosingReason = PopupClosingReason::NotClosedByUser;
  PopupTransitionState TransitionState = PopupTransitionState::Closed;
  Transitions::MenuType OriginMenu = Transitions::MenuType::LoadingMenu;  ///< current when it began to open
  T CustomInfo{};                                                        ///< which popup

  /// "From {0}, custom info {1}, transition state {2}, closing reason {3}"; T
  /// is written by the ToString its namespace offers.
  std::string ToString() const {
    using Popups::ToString;
    return "From " + Transitions::ToString(OriginMenu) + ", custom info " + ToString(CustomInfo) +
           ", transition state " + ToString(TransitionState) + ", closing reason " + ToString(ClosingReason);
  }
  bool operator==(const PopupState&) const = default;
};

template <class T>
struct WantToShowPopup {
  T CustomInfo{};
  bool operator==(const WantToShowPopup&) const = default;
};

struct WantToHidePopup {
  PopupClosingReason Reason = PopupClosingReason::NotClosedByUser;
  bool operator==(const WantToHidePopup&) const = default;
};

template <class T>
class IPopupController {
 public:
  virtual ~IPopupController() = default;
  virtual const engine::rx::IReadOnlyReactiveProperty<PopupState<T>>& CurrentPopupState() const = 0;
  /// The head of the waiting queue, left in it; empty when nothing waits.
  virtual Common::Optional<WantToShowPopup<T>> NextPopup() const = 0;
};

/// Whether the scene has a view for a popup kind. A queue given one refuses,
/// with one log line, a request whose kind has none: a popup without a view
/// would stand invisible in front of the menus and take their taps.
template <class T>
class IPopupViewDirectory {
 public:
  virtual ~IPopupViewDirectory() = default;
  virtual bool HasView(const T& kind) const = 0;
};

/// The game's dimmed background behind popups; the library never calls it.
class IBackgroundPopupController {
 public:
  virtual ~IBackgroundPopupController() = default;
  virtual void DisplayBackground() = 0;
  virtual void HideBackground() = 0;
};

/// The game's signal that the open popup must close because the menu changes.
class IWantToHidePopupWhenChangingMenuStream : public virtual Common::IObservable<engine::rx::Unit> {};

/// One value when the player leaves the shop without buying anything.
class IWantToShowPostShopPopupStream : public virtual Common::IObservable<engine::rx::Unit> {};

}  // namespace Popups
