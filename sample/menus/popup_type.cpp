/*
 * Turns a popup kind into text by using its number as an index into a fixed name table, and falls
 * back to the number itself where the table has no entry.
 */
#include "sample/menus/popup_type.h"

#include <array>
#include <string_view>

namespace SampleGame::Scripts::Popups::Entities {

std::string ToString(PopupType value) {
  // Position is the only link to the enum, so the names must keep the order of the numbers 0 to
  // 30.
  static constexpr std::array<std::string_view, 31> kNames{
      "InGameRewarded", "ApplicationQuit", "GDPR", "PrivacyPolicy", "InGameRewardedUnavailable",
      "RateApplicationAfterEndGameRetry", "RateApplicationAfterEndGameSplash", "RateApplicationAfterEndGameNext",
      "PurchaseProductSuccess", "PurchaseProductFail", "RestoreProductsSuccess", "RestoreProductsFail", "Premium",
      "WriteExternalStoragePermissionDenied", "SaveLevelImageSuccess", "UnlockLevelRewardedAd",
      "UnlockLevelRewardedAdUnavailable", "RewardedAdError", "MustCompleteMoreLevels", "StopAds", "Missions",
      "PostShopRewarded", "LeaderboardResult", "ConfirmChangeLanguage", "DailyReward", "DailyRewardAskNotifications",
      "IOSApplicationSettingNotificationsAreDisabled", "ManageSubscription", "iOSATTPrePopup", "QuizList",
      "ProfileError"};
  const auto index = static_cast<int64_t>(value);
  // Both bounds matter because a cast can put any int64_t in the enum: 28 gives "iOSATTPrePopup",
  // 41 gives "41" and -1 gives "-1".
  if (index >= 0 && index < static_cast<int64_t>(kNames.size())) return std::string(kNames[static_cast<size_t>(index)]);
  return std::to_string(index);
}

}  // namespace SampleGame::Scripts::Popups::Entities
