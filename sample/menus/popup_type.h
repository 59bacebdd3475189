#pragma once
/// The sample game's popup kinds: the custom information of every popup
/// request and popup state of the sample's popup queue (its own type, apart
/// from the shipped game's kinds of the same name).
#include <cstdint>
#include <string>

namespace SampleGame::Scripts::Popups::Entities {

enum class PopupType : int64_t {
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
  RewardedAdError = 17,
  MustCompleteMoreLevels = 18,
  StopAds = 19,
  Missions = 20,
  PostShopRewarded = 21,
  LeaderboardResult = 22,
  ConfirmChangeLanguage = 23,
  DailyReward = 24,
  DailyRewardAskNotifications = 25,
  IOSApplicationSettingNotificationsAreDisabled = 26,
  ManageSubscription = 27,
  iOSATTPrePopup = 28,
  QuizList = 29,
  ProfileError = 30,
};

/// The kind's name; the number for a value without one.
std::string ToString(PopupType value);

}  // namespace SampleGame::Scripts::Popups::Entities
