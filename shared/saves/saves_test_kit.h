#pragma once
/// Test kit of the save files: a test bed with a data folder, the real file
/// service over it, the localisation manager in a chosen language, small file
/// helpers and a save service that keeps only a better result. For tests only;
/// header-only.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "shared/saves/config_paths.h"
#include "engine/testing/test_bed.h"
#include "platform/io/io_service.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/localisation/localization_manager.h"
#include "shared/levels/level_flow_models.h"

namespace User::testkit {

/// Keeps the result; replaces only a strictly greater one.
class StrictlyGreater final : public Transitions::ISaveService<float, float> {
 public:
  float ConvertToSaveData(const float& result) override { return result; }
  bool ReplaceSaveData(const float& oldSave, const float& newSave) override { return oldSave < newSave; }
};

/// The game's four languages and, offered beside them, one that is not a language code.
class LanguagesWithANonCode final : public ::Localization::IAvailableGameLanguagesService {
 public:
  static constexpr const char* NonCode = "english";
  const std::vector<std::string>& AvailableGameLanguages() const override { return languages_; }
  bool IsGameLanguageAvailable(std::string_view language) const override {
    return std::find(languages_.begin(), languages_.end(), language) != languages_.end();
  }
  const std::string& DefaultGameLanguage() const override { return languages_.front(); }

 private:
  std::vector<std::string> languages_{"en_US", "fr_FR", "de_DE", "it_IT", NonCode};
};

struct SaveBed {
  engine::testing::TestBed bed;
  std::shared_ptr<Common::IO::IIoService> io =
      std::make_shared<Common::IO::IoService>("0123456789abcdef", "fedcba9876543210");
  std::shared_ptr<ConfigPaths> paths = std::make_shared<ConfigPaths>(bed.DataFolder());
  std::shared_ptr<::Localization::test_kit::RecordingLanguageService> languageService =
      std::make_shared<::Localization::test_kit::RecordingLanguageService>();
  std::shared_ptr<::Localization::LocalizationManager> localization = std::make_shared<::Localization::LocalizationManager>(
      languageService, std::make_shared<LanguagesWithANonCode>(),
      bed.SharedClocks());

  explicit SaveBed(const std::string& language = "en_US") { Speak(language); }

  /// Makes `language` the localisation's language (one of the game's four, or LanguagesWithANonCode::NonCode).
  void Speak(const std::string& language) {
    localization->LoadFromString(language,
                                 "Key,en_US,fr_FR,de_DE,it_IT,english\nHello,Hello,Bonjour,Hallo,Ciao,Hello\n");
  }

  std::filesystem::path File(const std::string& name) { return bed.DataFolder() / name; }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(File(name), std::ios::binary) << text;
  }
  bool Exists(const std::string& name) { return std::filesystem::exists(File(name)); }
  std::string Read(const std::string& name) {
    std::ifstream in(File(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  /// The names of the files in the data folder, sorted.
  std::string Listing() {
    std::string names;
    std::vector<std::string> sorted;
    for (const auto& entry : std::filesystem::directory_iterator(bed.DataFolder())) {
      sorted.push_back(entry.path().filename().string());
    }
    std::sort(sorted.begin(), sorted.end());
    for (const auto& name : sorted) names += (names.empty() ? "" : " ") + name;
    return names;
  }
};

}  // namespace User::testkit
