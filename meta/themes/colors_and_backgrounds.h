#pragma once
/// The colour themes' backgrounds: for each theme the packaged-asset key of
/// its background sprite, the material of the background's effect and the
/// effect's float parameters. The classic list is what the loading scene and
/// the theme menu read; the themes feature owns the rest of a theme.
#include <string>
#include <vector>

#include "engine/scene/material.h"

namespace Lettora::Scripts::Runtime::Themes {

struct PropertyNameAndFloatValue {
  std::string Name;
  float Value = 0;
};

struct ColorsAndBackGround {
  /// Key of the background sprite in the asset manifest (never a path).
  std::string BackgroundName;
  engine::scene::MaterialRef BackgroundMaterialSpecialEffect;
  std::vector<PropertyNameAndFloatValue> BackgroundMaterialSpecialEffectFloatParams;
  /// Name of the theme's popup icon (the end-of-level menu shows the next one to unlock).
  std::string ThemePopupSpriteName;
};

struct ColorsAndBackgroundsConfig {
  std::vector<ColorsAndBackGround> ColorsAndBackGrounds;
};

/// The shipped game's classic themes, in the order of their "CurrentBackground" index.
ColorsAndBackgroundsConfig ClassicColorsAndBackgrounds();

}  // namespace Lettora::Scripts::Runtime::Themes
