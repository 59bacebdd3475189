/*
 * Puts a share request's text on the clipboard and logs only the outcome, never the text or
 * subject.
 */
#include "engine/sdk/share_sheet.h"

#include "engine/core/log.h"

namespace engine::sdk {

void ClipboardShareSheet::Share(const ShareRequest& request) {
  if (clipboard_->SetText(request.text))
    core::Log::Info("Copied the share text to the clipboard", "ShareSheet");
  else
    core::Log::Warning("Could not copy the share text to the clipboard", "ShareSheet");
}

}  // namespace engine::sdk
