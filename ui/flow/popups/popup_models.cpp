/*
 * Writes the popup enums as text for PopupState's ToString and the controller's breadcrumbs,
 * falling back to the number for a value outside the enumerators.
 */
#include "ui/flow/popups/popup_models.h"

namespace Popups {

std::string ToString(PopupTransitionState value) {
  switch (value) {
    case PopupTransitionState::Opening:
      return "Opening";
    case PopupTransitionState::Closing:
      return "Closing";
    case PopupTransitionState::Opened:
      return "Opened";
    case PopupTransitionState::Closed:
      return "Closed";
  }
  // Reached by a value that equals no single enumerator: Opening and Closing combined, 2 + 4,
  // gives "6".
  return std::to_string(static_cast<int32_t>(value));
}

std::string ToString(PopupClosingReason value) {
  switch (value) {
    case PopupClosingReason::NotClosedByUser:
      return "NotClosedByUser";
    case PopupClosingReason::Accept:
      return "Accept";
    case PopupClosingReason::Decline:
      return "Decline";
    case PopupClosingReason::Close:
      return "Close";
    case PopupClosingReason::Next:
      return "Next";
    case PopupClosingReason::Back:
      return "Back";
    case PopupClosingReason::AcceptError:
      return "AcceptError";
    case PopupClosingReason::DeclineError:
      return "DeclineError";
  }
  // Combined reasons are not split into names: Accept with Close, 2 + 8, gives "10".
  return std::to_string(static_cast<int32_t>(value));
}

}  // namespace Popups
