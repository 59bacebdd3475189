/*
 * Turns the language tutorial's flags into a visibility value and applies each value to the badge
 * object.
 */
#include "meta/languages/options_picto.h"

#include "engine/rx/select.h"

namespace Lettora::Scripts::Runtime::Localization {

engine::rx::Observable<InGame::OptionsMenuPictoVisible> OptionsPictoVisibleStream::Describe() {
  return tutorial->ShouldShowTutorial().AsObservable() |
         engine::rx::Select([](const Popups::ShouldShowGameLanguageSplashTutorialProperty& flags) {
           return InGame::OptionsMenuPictoVisible{flags.OptionsPicto};
         });
}

void OptionPictoController::InitializeController() {
  Disposable.Add(visible->AsObservable().Subscribe([this](const InGame::OptionsMenuPictoVisible& badge) {
    // The scene owns the badge, so it can be gone when a value arrives; the value is then ignored.
    if (auto* object = picto.Get()) object->SetActive(badge.Visible);
  }));
}

}  // namespace Lettora::Scripts::Runtime::Localization
