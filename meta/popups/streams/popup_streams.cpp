#include "meta/popups/streams/popup_streams.h"

#include <algorithm>

// The installer's header is included too, to check that it stands on its own.
#include "meta/popups/streams/velmora_popup_installer.h"

namespace Lettora::Scripts::Runtime::Popups::Streams {

bool BackKeyCloses(const ::Popups::PopupState<PopupType>& state) {
  return state.TransitionState == ::Popups::PopupTransitionState::Opened &&
         std::find(std::begin(kBackExemptKinds), std::end(kBackExemptKinds), state.CustomInfo) == std::end(kBackExemptKinds);
}

}  // namespace Lettora::Scripts::Runtime::Popups::Streams
