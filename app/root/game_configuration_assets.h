#pragma once
/// The game's configuration assets that the composition root binds, and its
/// three small delegates.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/sprite.h"
#include "platform/config/config_values.h"
#include "platform/config/level_configuration.h"

namespace Lettora::Scripts::Runtime::Configuration {

/// Category colours, indexed by category: the level menu's items and the category-completed animation.
struct AllCategoryConfigurationScript {
  std::vector<engine::core::Color> CategoryColors;
  std::vector<engine::core::Color> CategoryAltColors;
};

/// Icons of the shop's products, by product id or by "<id>_<language>".
struct ShopProductButtonConfigurationScript {
  struct ConfigIcon {
    std::string name;
    engine::scene::SpriteRef sprite;
    engine::core::Vector2 size{};
    bool halo = false;
    bool box = false;
  };
  std::vector<ConfigIcon> configIcon;

  /// The entry named "<id>_<lang>" (the first one), else the last entry named id, else none.
  std::optional<ConfigIcon> GetConfigIconById(const std::string& id, const std::string& lang) const;
};

/// "daily_puzzle" for a daily level, "normal" for a classic one or none.
template <class TLevelConfigData>
using GetLatticeTypeFromLevelConfigData =
    std::function<std::string(const Common::LevelConfig::ILevelConfiguration<TLevelConfigData>*)>;

template <class TLevelConfigData>
GetLatticeTypeFromLevelConfigData<TLevelConfigData> MakeLatticeTypeDelegate() {
  return [](const Common::LevelConfig::ILevelConfiguration<TLevelConfigData>* level) -> std::string {
    if (level && level->LevelType() == Common::LevelConfig::LevelType::DailyPuzzle) return "daily_puzzle";
    return "normal";
  };
}

/// Whether the quiz exists in a language (the four shipped languages only).
using QuizAvailableForLanguageDelegate = std::function<bool(const std::string* language)>;
QuizAvailableForLanguageDelegate MakeQuizAvailableForLanguage();

/// Whether the quiz is open at a level index: at or past "quiz_min_level", read at each call.
using QuizAvailableForLevelDelegate = std::function<bool(int currentLevelIndex)>;
QuizAvailableForLevelDelegate MakeQuizAvailableForLevel(std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> values);

/// The shipped game's values of the two assets.
AllCategoryConfigurationScript ShippedCategoryColors();
ShopProductButtonConfigurationScript ShippedShopIcons();

}  // namespace Lettora::Scripts::Runtime::Configuration
