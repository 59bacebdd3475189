#pragma once
/// The kinds of the reward animations: the full-screen reward animation's
/// twenty kinds (0 to 20) and the list-item animations of the level menu.

#include <cstdint>

namespace Lettora::Scripts::Runtime::Animations::Entities {

enum class AnimationType : int32_t {
  None = 0,
  GiftHint = 1,
  GiftReveal = 2,
  GiftShuffle = 3,
  GiftFlashSales = 4,
  GiftBonusWord = 5,
  GiftCoins = 6,
  GiftTripleStars = 7,
  Coins = 8,
  Hint = 9,
  Reveal = 10,
  Shuffle = 11,
  TreasureChest = 12,
  Hourglass = 13,
  InfiniteHourglass = 14,
  StopAds = 15,
  StopAdsSpecial = 16,
  AvatarCommonMultiple = 17,
  AvatarCommonSingle = 18,
  AvatarGoldSingle = 19,
  Bundle = 20,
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
