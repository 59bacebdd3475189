#pragma once
/// Test kit of the localisation: the game's four languages (the game's own
/// service comes with the settings features), a language service that
/// answers a set choice and records every save, and a text table that is
/// ready from the start.

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clocks.h"
#include "engine/di/container.h"
#include "engine/rx/replay_subject.h"
#include "engine/testing/borrow.h"
#include "platform/localisation/available_game_languages.h"
#include "platform/localisation/localization_convert_helper.h"
#include "platform/localisation/localization_helper_service_contract.h"
#include "platform/localisation/localization_manager.h"
#include "platform/localisation/localization_startup.h"

namespace Localization::test_kit {

using engine::testing::Borrow;

/// "en_US", "fr_FR", "de_DE", "it_IT" in that order; default "en_US".
class GameLanguages final : public IAvailableGameLanguagesService {
 public:
  const std::vector<std::string>& AvailableGameLanguages() const override { return languages_; }
  bool IsGameLanguageAvailable(std::string_view language) const override {
    for (const auto& offered : languages_) {
      if (offered == language) return true;
    }
    return false;
  }
  const std::string& DefaultGameLanguage() const override { return default_; }

 private:
  std::vector<std::string> languages_{"en_US", "fr_FR", "de_DE", "it_IT"};
  std::string default_ = "en_US";
};

class RecordingLanguageService final : public ILocalizationHelperService {
 public:
  std::string GetLanguageFromPlayerPrefOrPhoneSettings() override { return choice; }
  void SaveLanguagePlayerPref(std::string_view lang) override { saved.emplace_back(lang); }
  int32_t GetLanguageId(std::string_view language) const override {
    return LocalizationConvertHelper::GetLanguageId(language);
  }
  std::string GetLanguageName(int32_t languageId) const override {
    return LocalizationConvertHelper::GetLanguageName(languageId);
  }

  std::string choice = "en_US";
  std::vector<std::string> saved;
};

/// A table load that has already happened: every subscriber hears it at once.
class ReadyTable final : public ILocalizationManagerReadyStream {
 public:
  ReadyTable() { ready_.OnNext(engine::rx::Unit{}); }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<engine::rx::Unit> observer) override {
    return ready_.SubscribeObserver(std::move(observer));
  }

 private:
  engine::rx::ReplaySubject<engine::rx::Unit> ready_{1};
};

/// What the scene's localised texts read: a manager with an empty table in
/// English and a table that is ready.
inline void BindLocalisedTexts(engine::di::Container& container) {
  container.Bind<ILocalizationManager>().FromInstance(std::make_shared<LocalizationManager>(
      std::make_shared<RecordingLanguageService>(), std::make_shared<GameLanguages>(),
      std::make_shared<engine::core::Clocks>(std::make_shared<engine::core::FakeSystemClock>())));
  container.Bind<ILocalizationManagerReadyStream>().FromInstance(std::make_shared<ReadyTable>());
}

/// The game's packaged table, read from the source tree the tests run in.
inline std::string ReadGameTable() {
  const char* root = std::getenv("VELMORA_SOURCE_DIR");
  std::ifstream file(std::string(root ? root : ".") + "/assets/localisation/Localization.csv");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace Localization::test_kit
