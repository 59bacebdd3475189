/*
 * Builds the theme lists in code: the classic list from a constant table, one theme per row, and
 * the green-screen list as a stripped copy of it. Since the second starts from the first, a row
 * added or moved changes both, and an Id means the same theme in either. Each call returns a new
 * list that the caller may change.
 */
#include "meta/themes/colors_and_backgrounds.h"

#include <memory>

namespace Lettora::Scripts::Runtime::Themes {

ColorsAndBackgroundsConfig ClassicColorsAndBackgrounds() {
  using Condition = ThemeUnlockCondition;
  using Category = Themes::ThemeCategory;
  using Level = Themes::ThemeLevel;
  // Theme fields without a column here, such as NormalColor and ParticleTemplate, keep their
  // defaults.
  struct Row {
    const char* sprite;
    const char* shader;
    float strength;
    float speed;
    engine::core::Color highlight;
    engine::core::Color superHighlight;
    Condition condition;
    Category category;
    Level level;
  };
  // The effect strengths and speeds are the themes' look; the sprites are manifest keys.
  static constexpr Row kRows[] = {
      {"backgrounds/classic_blue", "BackgroundWaves", 0.35f, 0.2f, {0.35f, 0.62f, 0.95f, 1}, {1.0f, 0.78f, 0.25f, 1},
       Condition::Free, Category::RippleEffect, Level::Bronze},
      {"backgrounds/classic_green", "BackgroundWaves", 0.3f, 0.25f, {0.38f, 0.8f, 0.45f, 1}, {1.0f, 0.85f, 0.3f, 1},
       Condition::EndGameReward, Category::RippleEffect, Level::Silver},
      {"backgrounds/classic_purple", "BackgroundWaves", 0.4f, 0.15f, {0.66f, 0.45f, 0.92f, 1}, {0.98f, 0.75f, 0.35f, 1},
       Condition::EndGameReward, Category::RippleEffect, Level::Gold},
      {"backgrounds/classic_orange", "BackgroundGlow", 0.5f, 0.1f, {0.98f, 0.6f, 0.25f, 1}, {0.3f, 0.7f, 1.0f, 1},
       Condition::EndGameReward, Category::SundayStroll, Level::Bronze},
      {"backgrounds/classic_pink", "BackgroundGlow", 0.45f, 0.1f, {0.95f, 0.48f, 0.7f, 1}, {0.35f, 0.85f, 0.8f, 1},
       Condition::RewardedVideoOrCurrency, Category::SundayStroll, Level::Silver},
      {"backgrounds/classic_night", "BackgroundStars", 0.6f, 0.05f, {0.3f, 0.4f, 0.8f, 1}, {1.0f, 0.9f, 0.45f, 1},
       Condition::EndGameReward, Category::SnowCover, Level::Bronze},
  };
  ColorsAndBackgroundsConfig config;
  for (const Row& row : kRows) {
    ColorsAndBackGround theme;
    // The size before push_back is the new theme's index, so the six rows get Ids 0 to 5.
    // Reordering the rows renumbers the themes, and a kept index would then pick another one.
    theme.Id = static_cast<int32_t>(config.ColorsAndBackGrounds.size());
    theme.HighLightColor = row.highlight;
    theme.SuperHighLightColor = row.superHighlight;
    theme.UnlockCondition = row.condition;
    theme.ThemeCategory = row.category;
    theme.ThemeLevel = row.level;
    theme.ThemePopupSpriteName = row.sprite;
    // One key serves the popup icon, the background and the effect's material.
    theme.BackgroundName = row.sprite;
    theme.BackgroundMaterialSpecialEffect = std::make_shared<engine::scene::Material>(row.shader, row.sprite);
    theme.BackgroundMaterialSpecialEffectFloatParams = {{"_Strength", row.strength}, {"_Speed", row.speed}};
    config.ColorsAndBackGrounds.push_back(std::move(theme));
  }
  return config;
}

ColorsAndBackgroundsConfig GreenScreenColorsAndBackgrounds() {
  ColorsAndBackgroundsConfig config = ClassicColorsAndBackgrounds();
  for (ColorsAndBackGround& theme : config.ColorsAndBackGrounds) {
    // Strips the background and its effects only. Id, colours, unlock condition, category and
    // level stay, and so does ThemePopupSpriteName, which still names the classic sprite.
    theme.BackgroundName.clear();
    theme.BackgroundMaterialSpecialEffect = nullptr;
    theme.BackgroundMaterialSpecialEffectFloatParams.clear();
    theme.ParticleTemplate = nullptr;
  }
  return config;
}

}  // namespace Lettora::Scripts::Runtime::Themes
