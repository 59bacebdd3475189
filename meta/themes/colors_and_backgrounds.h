#pragma once
/// The colour themes: each theme's background (the packaged-asset key of its
/// sprite, the material of its effect and the effect's float parameters), its
/// board colours and cells, how it is obtained and where the themes menu
/// shows it. A theme's Id is its index in its list.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/material.h"
#include "engine/scene/prefab.h"
#include "engine/scene/sprite.h"

namespace Lettora::Scripts::Runtime::Themes {

struct PropertyNameAndFloatValue {
  std::string Name;
  float Value = 0;
  bool operator==(const PropertyNameAndFloatValue&) const = default;
};

enum class ThemeUnlockCondition : int32_t { Free = 0, EndGameReward = 1, RewardedVideo = 2, RewardedVideoOrCurrency = 3 };
enum class ThemeCategory : int32_t {
  None = 0,
  RippleEffect = 1,
  SundayStroll = 2,
  SnowCover = 3,
  Sunrise = 4,
  ScentOfFlower = 5,
  NatureWalk = 6,
  MeTime = 7,
  Fantasy = 8,
};
enum class ThemeLevel : int32_t { Bronze = 0, Silver = 1, Gold = 2 };

struct ColorsAndBackGround {
  int32_t Id = 0;
  engine::core::Color NormalColor{1, 1, 1, 1};
  /// The highlight set's colour, and the board's word preview background.
  engine::core::Color HighLightColor{1, 1, 1, 1};
  engine::scene::SpriteRef NormalSprite;
  engine::scene::SpriteRef HighLightSprite;
  /// The board's active-colour images and bonus-word counter.
  engine::core::Color SuperHighLightColor{1, 1, 1, 1};
  std::shared_ptr<const engine::scene::Prefab> ParticleTemplate;
  ThemeUnlockCondition UnlockCondition = ThemeUnlockCondition::Free;
  // Qualified: the members share their types' names.
  Themes::ThemeCategory ThemeCategory = Themes::ThemeCategory::None;
  Themes::ThemeLevel ThemeLevel = Themes::ThemeLevel::Bronze;
  /// Key of the background sprite in the asset manifest (never a path).
  std::string BackgroundName;
  engine::scene::MaterialRef BackgroundMaterialSpecialEffect;
  std::vector<PropertyNameAndFloatValue> BackgroundMaterialSpecialEffectFloatParams;
  /// Name of the theme's popup icon (the end-of-level menu shows the next one to unlock).
  std::string ThemePopupSpriteName;
  bool operator==(const ColorsAndBackGround&) const = default;
};

struct ColorsAndBackgroundsConfig {
  std::vector<ColorsAndBackGround> ColorsAndBackGrounds;
};

/// How far a theme is from being the player's: stars owned against stars needed, or bought.
struct ThemeProgression {
  bool Unlocked = false;
  int32_t Goal = 0;
  int32_t Progression = 0;
  bool Purchased = false;
  ThemeProgression() = default;
  ThemeProgression(int32_t progression, int32_t goal, bool purchased)
      : Unlocked(progression >= goal || purchased), Goal(goal), Progression(progression), Purchased(purchased) {}
  bool operator==(const ThemeProgression&) const = default;
};

/// The shipped game's classic themes, in the order of their "CurrentBackground" index.
ColorsAndBackgroundsConfig ClassicColorsAndBackgrounds();
/// The themes of the plain green-screen mode, as long as the classic list: the
/// same colours and conditions, no background picture.
ColorsAndBackgroundsConfig GreenScreenColorsAndBackgrounds();

}  // namespace Lettora::Scripts::Runtime::Themes
