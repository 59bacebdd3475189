#pragma once
/// The options menu's languages: one button per game language; a tap on a
/// language other than the current one asks for it on the language-change
/// stream, which the localisation's change controller hands to the game's
/// change handler (the code is saved and the game restarts from scene 0 in
/// that language). A tap on the current language, or on a code the game does
/// not offer, asks for nothing.
///
///   tap fr_FR (current en_US)  -> stream: "fr_FR" -> saved, scene 0 reloads
///   tap en_US (current en_US)  -> nothing

#include <memory>
#include <string>
#include <vector>

#include "engine/di/inject.h"
#include "engine/rx/disposable.h"
#include "engine/rx/subject.h"
#include "engine/scene/component.h"
#include "engine/scene/selectable.h"
#include "platform/localisation/available_game_languages.h"
#include "platform/localisation/localization_manager.h"
#include "platform/localisation/localization_startup.h"

namespace Lettora::Scripts::Runtime::Localization {

/// Where the options menu puts the language the player chose.
class IWantToChooseLanguageSetter {
 public:
  virtual ~IWantToChooseLanguageSetter() = default;
  virtual void ChangeLanguage(std::string lang) = 0;
};

/// Hot: a subscriber sees the codes chosen after it subscribed, every choice
/// (the same code twice is two requests).
class WantToChangeLocalizationStream final : public ::Localization::IWantToChangeLocalizationStream,
                                             public IWantToChooseLanguageSetter {
 public:
  using Interfaces = engine::di::Interfaces<::Localization::IWantToChangeLocalizationStream, IWantToChooseLanguageSetter>;
  void ChangeLanguage(std::string lang) override { chosen_.OnNext(lang); }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<std::string> observer) override {
    return chosen_.SubscribeObserver(std::move(observer));
  }

 private:
  engine::rx::Subject<std::string> chosen_;
};

/// Scene component: the language buttons, each with its code (set in the scene).
class LanguageChoiceScript final : public engine::scene::Behaviour {
 public:
  using Inject = engine::di::Deps<::Localization::ILocalizationManager, ::Localization::IAvailableGameLanguagesService,
                                  IWantToChooseLanguageSetter>;
  void Construct(std::shared_ptr<::Localization::ILocalizationManager> localizationManager,
                 std::shared_ptr<::Localization::IAvailableGameLanguagesService> availableLanguages,
                 std::shared_ptr<IWantToChooseLanguageSetter> setter);

  void Add(engine::scene::Button& button, std::string lang);
  /// What a tap on `lang` does now (public for the scene's tests).
  void Choose(const std::string& lang);

 protected:
  void Start() override;
  void OnDestroy() override { subscriptions_.Dispose(); }

 private:
  struct Entry {
    engine::scene::Ref<engine::scene::Button> button;
    std::string lang;
  };
  std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
  std::shared_ptr<::Localization::IAvailableGameLanguagesService> availableLanguages;
  std::shared_ptr<IWantToChooseLanguageSetter> setter;
  std::vector<Entry> entries_;
  engine::rx::CompositeDisposable subscriptions_;
};

}  // namespace Lettora::Scripts::Runtime::Localization
