/*
 * Turns taps on the registered language buttons into change requests: Start subscribes to each
 * button that Add has stored, and Choose filters the tap before the setter sees it.
 */
#include "meta/languages/language_choice.h"

#include <utility>

namespace Lettora::Scripts::Runtime::Localization {

void LanguageChoiceScript::Construct(std::shared_ptr<::Localization::ILocalizationManager> localizationManager_,
                                     std::shared_ptr<::Localization::IAvailableGameLanguagesService> availableLanguages_,
                                     std::shared_ptr<IWantToChooseLanguageSetter> setter_) {
  localizationManager = std::move(localizationManager_);
  availableLanguages = std::move(availableLanguages_);
  setter = std::move(setter_);
}

// Entries count only if added before Start, which walks the list once.
void LanguageChoiceScript::Add(engine::scene::Button& button, std::string lang) {
  entries_.push_back({&button, std::move(lang)});
}

// Without a localization manager there is no current language to compare with, so an offered code
// passes even if it is the current one.
void LanguageChoiceScript::Choose(const std::string& lang) {
  if (!setter || !availableLanguages || !availableLanguages->IsGameLanguageAvailable(lang)) return;
  if (localizationManager && localizationManager->GetLanguage() == lang) return;
  setter->ChangeLanguage(lang);
}

void LanguageChoiceScript::Start() {
  for (const Entry& entry : entries_) {
    auto* button = entry.button.Get();
    if (!button) continue;
    // The capture copies the code and holds `this`, so OnDestroy must drop these subscriptions.
    subscriptions_.Add(button->OnClick().Subscribe([this, lang = entry.lang](engine::rx::Unit) { Choose(lang); }));
  }
}

}  // namespace Lettora::Scripts::Runtime::Localization
