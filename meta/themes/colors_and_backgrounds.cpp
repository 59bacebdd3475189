#include "meta/themes/colors_and_backgrounds.h"

#include <memory>

namespace Lettora::Scripts::Runtime::Themes {

ColorsAndBackgroundsConfig ClassicColorsAndBackgrounds() {
  struct Row {
    const char* sprite;
    const char* shader;
    float strength;
    float speed;
  };
  // The effect strengths and speeds are the themes' look; the sprites are manifest keys.
  static constexpr Row kRows[] = {
      {"backgrounds/classic_blue", "BackgroundWaves", 0.35f, 0.2f},
      {"backgrounds/classic_green", "BackgroundWaves", 0.3f, 0.25f},
      {"backgrounds/classic_purple", "BackgroundWaves", 0.4f, 0.15f},
      {"backgrounds/classic_orange", "BackgroundGlow", 0.5f, 0.1f},
      {"backgrounds/classic_pink", "BackgroundGlow", 0.45f, 0.1f},
      {"backgrounds/classic_night", "BackgroundStars", 0.6f, 0.05f},
  };
  ColorsAndBackgroundsConfig config;
  for (const Row& row : kRows) {
    ColorsAndBackGround theme;
    theme.BackgroundName = row.sprite;
    theme.BackgroundMaterialSpecialEffect = std::make_shared<engine::scene::Material>(row.shader, row.sprite);
    theme.BackgroundMaterialSpecialEffectFloatParams = {{"_Strength", row.strength}, {"_Speed", row.speed}};
    config.ColorsAndBackGrounds.push_back(std::move(theme));
  }
  return config;
}

}  // namespace Lettora::Scripts::Runtime::Themes
