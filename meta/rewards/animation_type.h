#pragma once
/// The kinds of the reward animations: the full-screen reward flights (one per
/// kind of reward) and the list-item animations of the level menu.

#include <cstdint>

namespace Lettora::Scripts::Runtime::Animations::Entities {

enum class AnimationType : int32_t {
  Coins = 8,
  LevelUnlockRewardedAd = 101,
  LevelUnlockCompletedRequiredLevels = 102,
  LevelCompleted = 103,
  DisplayLevelListLeftToRight = 104,
  HideLevelListLeftToRight = 105,
  DisplayLevelListRightToLeft = 106,
  HideLevelListRightToLeft = 107,
  CategoryCompleted = 202,
  SwipeCarouselLeftToRight = 301,
  SwipeCarouselRightToLeft = 302,
  ShowCarousel = 303,
  HideCarousel = 304,
  ShopItemPurchased = 401,
};

}  // namespace Lettora::Scripts::Runtime::Animations::Entities
