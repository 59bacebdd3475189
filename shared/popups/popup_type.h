#pragma once
/// The shipped game's popup kinds and the close signals of its popup base
/// classes. A kind is the custom information of every popup request and popup
/// state of the popup queue; it travels as its 32-bit value, and a value
/// outside 0 to 62 has no name. (The sample game has popup kinds of its own
/// under the same name, in its own namespace.)

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Lettora::Scripts::Runtime::Popups {

enum class PopupType : int32_t {
  InGameRewarded = 0,
  ApplicationQuit = 1,
  GDPR = 2,
  PrivacyPolicy = 3,
  InGameRewardedUnavailable = 4,
  RateApplicationAfterEndGameRetry = 5,
  RateApplicationAfterEndGameSplash = 6,
  RateApplicationAfterEndGameNext = 7,
  PurchaseProductSuccess = 8,
  PurchaseProductFail = 9,
  RestoreProductsSuccess = 10,
  RestoreProductsFail = 11,
  Premium = 12,
  WriteExternalStoragePermissionDenied = 13,
  SaveLevelImageSuccess = 14,
  UnlockLevelRewardedAd = 15,
  UnlockLevelRewardedAdUnavailable = 16,
  RewardedAdErrorDefault = 17,
  RewardedAdErrorDailyReward = 18,
  MustCompleteMoreLevels = 19,
  StopAds = 20,
  Missions = 21,
  BonusWords = 22,
  ConfirmChangeLanguage = 23,
  PostShopRewarded = 24,
  DailyReward = 25,
  PremiumDailyReward = 26,
  Leaderboard = 27,
  DailyRewardAskNotifications = 28,
  ThemeUnlock = 29,
  ShopPresentBox = 30,
  ShopUnavailable = 31,
  IOSApplicationSettingNotificationsAreDisabled = 32,
  UnlockThemeSplashscreenPopup = 33,
  Achievements = 34,
  TimedDiscount = 35,
  TripleStars = 36,
  FlashSales = 37,
  InGameRewards = 38,
  LexicalIQProfile = 39,
  DeferredPurchase = 40,
  iOSATTPrePopup = 41,
  QuizList = 42,
  HourglassBuyPopup = 43,
  DailyPuzzleTimedBack = 44,
  HelpPopup = 45,
  ReinitSaveAskConfirm = 46,
  ReinitSaveConfirm = 47,
  ProfileError = 48,
  LeaderboardError = 49,
  LeaderboardResult = 50,
  LeaderboardPresentation = 51,
  LeaderboardNoSeason = 52,
  ProfilePresentation = 53,
  DailyMissionPresentation = 54,
  DailyMissionRewardCollection = 55,
  DailyMissionCurrentState = 56,
  LeaderboardNewPeriodPresentation = 57,
  ProfileUserNameTutorial = 58,
  DailyPuzzlePresentation = 59,
  AdFreeStarMultiplierPopup = 60,
  DailyRewardPresentation = 61,
  /// The game's own: a notice about its files (shared/user/storage_notices.h).
  StorageNotice = 62,
};

/// Every kind, in value order.
extern const std::array<PopupType, 63> AllPopupTypes;

/// The kind's name; the number for a value without one.
std::string ToString(PopupType value);

/// The back button or tap-to-continue area of a back-button popup: close
/// `Popup` when it is the open one (the router's rule).
struct WantToClosePopupWithBackButton {
  PopupType Popup = PopupType::InGameRewarded;
  bool operator==(const WantToClosePopupWithBackButton&) const = default;
};

/// The close action of a presentation popup.
struct WantToClosePresentationPopup {
  PopupType Popup = PopupType::InGameRewarded;
  bool operator==(const WantToClosePresentationPopup&) const = default;
};

/// Whether the kind is one of the listed ones.
constexpr bool OneOf(PopupType kind, std::initializer_list<PopupType> kinds) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

}  // namespace Lettora::Scripts::Runtime::Popups
