/*
 * Fills one label from the localisation table through the ready stream. Injection stores the two
 * services, Start subscribes, and each signal runs Fill. Construct must come before Start, which
 * dereferences the stream at once.
 */
#include "platform/localisation/text_localization_scripts.h"

#include "platform/localisation/localization_manager.h"
#include "platform/localisation/localization_startup.h"

namespace Localization::detail {

void LocalizationScript::Construct(std::shared_ptr<ILocalizationManager> manager,
                                   std::shared_ptr<ILocalizationManagerReadyStream> readyStream) {
  localizationManager = std::move(manager);
  localizationManagerReadyStream = std::move(readyStream);
}

void LocalizationScript::Start() {
  // The callback holds a bare this, so the subscription is kept for OnDestroy to dispose.
  subscription_ = localizationManagerReadyStream->Subscribe([this](const engine::rx::Unit&) { Fill(); });
}

void LocalizationScript::Fill() {
  if (Key.empty()) return;
  if (engine::scene::Text* label = Text.Get()) label->SetText(localizationManager->Get(Key));
}

}  // namespace Localization::detail
