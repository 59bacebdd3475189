/*
 * Looks up shop icons by product and language, builds the two quiz delegates, and fills in the
 * shipped colour and icon tables. The tables are returned by value, so each caller gets its own
 * copy to hold or change.
 */
#include "app/root/game_configuration_assets.h"

#include <array>
#include <string_view>

namespace Lettora::Scripts::Runtime::Configuration {

std::optional<ShopProductButtonConfigurationScript::ConfigIcon> ShopProductButtonConfigurationScript::GetConfigIconById(
    const std::string& id, const std::string& lang) const {
  // For id "coins_small" and lang "fr_FR" the key is "coins_small_fr_FR".
  const std::string languageKey = id + "_" + lang;
  std::optional<ConfigIcon> candidate;
  for (const ConfigIcon& icon : configIcon) {
    if (icon.name == languageKey) return icon;
    // No early return here: a language entry may still follow, and a later plain entry replaces
    // this one.
    if (icon.name == id) candidate = icon;
  }
  return candidate;
}

QuizAvailableForLanguageDelegate MakeQuizAvailableForLanguage() {
  return [](const std::string* language) {
    if (!language) return false;
    // Codes must match exactly, region included: "fr_CA" is refused although "fr_FR" is listed.
    static constexpr std::array<std::string_view, 4> kLanguages{"en_US", "fr_FR", "it_IT", "de_DE"};
    for (std::string_view known : kLanguages)
      if (*language == known) return true;
    return false;
  };
}

QuizAvailableForLevelDelegate MakeQuizAvailableForLevel(std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> values) {
  // The delegate shares ownership of the service, so it stays usable after the caller drops its
  // own pointer.
  return [values = std::move(values)](int currentLevelIndex) {
    return currentLevelIndex >= values->GetIntValue("quiz_min_level");
  };
}

AllCategoryConfigurationScript ShippedCategoryColors() {
  AllCategoryConfigurationScript colors;
  // Both lists hold six colours, and the same index gives a category's main and alternative
  // colour; extend them together.
  colors.CategoryColors = {{0.95f, 0.55f, 0.25f, 1}, {0.35f, 0.65f, 0.95f, 1}, {0.45f, 0.8f, 0.45f, 1},
                           {0.85f, 0.4f, 0.7f, 1},   {0.95f, 0.8f, 0.3f, 1},   {0.55f, 0.45f, 0.9f, 1}};
  colors.CategoryAltColors = {{0.8f, 0.42f, 0.15f, 1}, {0.2f, 0.5f, 0.8f, 1},  {0.3f, 0.62f, 0.3f, 1},
                              {0.7f, 0.28f, 0.55f, 1}, {0.8f, 0.65f, 0.15f, 1}, {0.4f, 0.3f, 0.75f, 1}};
  return colors;
}

ShopProductButtonConfigurationScript ShippedShopIcons() {
  ShopProductButtonConfigurationScript icons;
  // Values follow ConfigIcon's field order: name, sprite, size, halo, box. So "coins_large" has
  // the halo and "stop_ads" the box.
  icons.configIcon = {{"coins_small", nullptr, {120, 120}, false, false},
                      {"coins_large", nullptr, {160, 160}, true, false},
                      {"stop_ads", nullptr, {140, 140}, false, true}};
  return icons;
}

}  // namespace Lettora::Scripts::Runtime::Configuration
