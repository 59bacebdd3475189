#pragma once
/// The sample game's three small delegates: a level's lattice type for the
/// analytics, whether the quiz exists in a language, and whether it is open
/// at a level index.
#include <functional>
#include <memory>
#include <string>

#include "platform/config/config_values.h"
#include "platform/config/level_configuration.h"

namespace SampleGame::Scripts::Game {

template <class TLevelConfigData>
using GetLatticeTypeFromLevelConfigData =
    std::function<std::string(const Common::LevelConfig::ILevelConfiguration<TLevelConfigData>*)>;

/// "daily_puzzle" for a daily level; "normal" for any other and for none.
template <class TLevelConfigData>
GetLatticeTypeFromLevelConfigData<TLevelConfigData> MakeLatticeTypeDelegate() {
  return [](const Common::LevelConfig::ILevelConfiguration<TLevelConfigData>* level) -> std::string {
    if (level && level->LevelType() == Common::LevelConfig::LevelType::DailyPuzzle) return "daily_puzzle";
    return "normal";
  };
}

/// Whether the quiz exists in a language; none answers false.
using QuizAvailableForLanguageDelegate = std::function<bool(const std::string* language)>;
/// Exactly en_US, fr_FR, it_IT and de_DE, case and all.
inline QuizAvailableForLanguageDelegate MakeQuizAvailableForLanguage() {
  return [](const std::string* language) {
    return language && (*language == "en_US" || *language == "fr_FR" || *language == "it_IT" || *language == "de_DE");
  };
}

/// Whether the quiz is open at a level index: at or past "quiz_min_level", read at each call.
using QuizAvailableForLevelDelegate = std::function<bool(int levelIndex)>;
inline QuizAvailableForLevelDelegate MakeQuizAvailableForLevel(std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> values) {
  return [values = std::move(values)](int levelIndex) { return levelIndex >= values->GetIntValue("quiz_min_level"); };
}

}  // namespace SampleGame::Scripts::Game
