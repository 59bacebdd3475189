/*
 * Turns popup kinds into text and lists them in value order. Both the name table and the list rest
 * on the kinds being numbered from 0 to 62 without gaps, so a kind's value doubles as its index. A
 * new kind therefore needs its name at the matching position and a larger array size.
 */
#include "shared/popups/popup_type.h"

namespace Lettora::Scripts::Runtime::Popups {

namespace {

// The position is the key: "GDPR" stands third because its value is 2. A name inserted or removed
// midway would shift the names of the kinds after it.
constexpr std::string_view kNames[] = {
    "InGameRewarded",
    "ApplicationQuit",
    "GDPR",
    "PrivacyPolicy",
    "InGameRewardedUnavailable",
    "RateApplicationAfterEndGameRetry",
    "RateApplicationAfterEndGameSplash",
    "RateApplicationAfterEndGameNext",
    "PurchaseProductSuccess",
    "PurchaseProductFail",
    "RestoreProductsSuccess",
    "RestoreProductsFail",
    "Premium",
    "WriteExternalStoragePermissionDenied",
    "SaveLevelImageSuccess",
    "UnlockLevelRewardedAd",
    "UnlockLevelRewardedAdUnavailable",
    "RewardedAdErrorDefault",
    "RewardedAdErrorDailyReward",
    "MustCompleteMoreLevels",
    "StopAds",
    "Missions",
    "BonusWords",
    "ConfirmChangeLanguage",
    "PostShopRewarded",
    "DailyReward",
    "PremiumDailyReward",
    "Leaderboard",
    "DailyRewardAskNotifications",
    "ThemeUnlock",
    "ShopPresentBox",
    "ShopUnavailable",
    "IOSApplicationSettingNotificationsAreDisabled",
    "UnlockThemeSplashscreenPopup",
    "Achievements",
    "TimedDiscount",
    "TripleStars",
    "FlashSales",
    "InGameRewards",
    "LexicalIQProfile",
    "DeferredPurchase",
    "iOSATTPrePopup",
    "QuizList",
    "HourglassBuyPopup",
    "DailyPuzzleTimedBack",
    "HelpPopup",
    "ReinitSaveAskConfirm",
    "ReinitSaveConfirm",
    "ProfileError",
    "LeaderboardError",
    "LeaderboardResult",
    "LeaderboardPresentation",
    "LeaderboardNoSeason",
    "ProfilePresentation",
    "DailyMissionPresentation",
    "DailyMissionRewardCollection",
    "DailyMissionCurrentState",
    "LeaderboardNewPeriodPresentation",
    "ProfileUserNameTutorial",
    "DailyPuzzlePresentation",
    "AdFreeStarMultiplierPopup",
    "DailyRewardPresentation",
    "StorageNotice",
};

}  // namespace

// Fills the list by casting 0 to 62, which works only while the values have no gaps. The size and
// the loop bound must change together, along with the declaration in the header.
const std::array<PopupType, 63> AllPopupTypes = [] {
  std::array<PopupType, 63> all{};
  for (int32_t i = 0; i < 63; ++i) all[static_cast<size_t>(i)] = static_cast<PopupType>(i);
  return all;
}();

std::string ToString(PopupType value) {
  const auto index = static_cast<int32_t>(value);
  // Both ends are tested before indexing, as a cast can put any 32-bit number in the enum: 62
  // gives "StorageNotice", while 63 and -1 fall through to their digits.
  if (index >= 0 && index < static_cast<int32_t>(std::size(kNames))) return std::string(kNames[index]);
  return std::to_string(index);
}

}  // namespace Lettora::Scripts::Runtime::Popups
