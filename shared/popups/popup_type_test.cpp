/*
 * Pins the popup kinds' numbers and names against a table written out by hand. The first test
 * walks that table beside AllPopupTypes and ToString, so the enum, the name table and the list are
 * held to the same order. The second covers values outside the enumerators, which must still
 * convert to text and keep their number.
 */
#include "shared/popups/popup_type.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace Lettora::Scripts::Runtime::Popups {
namespace {

// One expected row. The number and name are literals rather than taken from the enum or ToString,
// so renumbering or renaming a kind in the code alone makes the test fail.
struct Kind {
  PopupType type;
  int32_t value;
  const char* name;
};

// Each enumerator with the number and name the saved data and the debug panel use.
const Kind kKinds[] = {
    {PopupType::InGameRewarded, 0, "InGameRewarded"},
    {PopupType::ApplicationQuit, 1, "ApplicationQuit"},
    {PopupType::GDPR, 2, "GDPR"},
    {PopupType::PrivacyPolicy, 3, "PrivacyPolicy"},
    {PopupType::InGameRewardedUnavailable, 4, "InGameRewardedUnavailable"},
    {PopupType::RateApplicationAfterEndGameRetry, 5, "RateApplicationAfterEndGameRetry"},
    {PopupType::RateApplicationAfterEndGameSplash, 6, "RateApplicationAfterEndGameSplash"},
    {PopupType::RateApplicationAfterEndGameNext, 7, "RateApplicationAfterEndGameNext"},
    {PopupType::PurchaseProductSuccess, 8, "PurchaseProductSuccess"},
    {PopupType::PurchaseProductFail, 9, "PurchaseProductFail"},
    {PopupType::RestoreProductsSuccess, 10, "RestoreProductsSuccess"},
    {PopupType::RestoreProductsFail, 11, "RestoreProductsFail"},
    {PopupType::Premium, 12, "Premium"},
    {PopupType::WriteExternalStoragePermissionDenied, 13, "WriteExternalStoragePermissionDenied"},
    {PopupType::SaveLevelImageSuccess, 14, "SaveLevelImageSuccess"},
    {PopupType::UnlockLevelRewardedAd, 15, "UnlockLevelRewardedAd"},
    {PopupType::UnlockLevelRewardedAdUnavailable, 16, "UnlockLevelRewardedAdUnavailable"},
    {PopupType::RewardedAdErrorDefault, 17, "RewardedAdErrorDefault"},
    {PopupType::RewardedAdErrorDailyReward, 18, "RewardedAdErrorDailyReward"},
    {PopupType::MustCompleteMoreLevels, 19, "MustCompleteMoreLevels"},
    {PopupType::StopAds, 20, "StopAds"},
    {PopupType::Missions, 21, "Missions"},
    {PopupType::BonusWords, 22, "BonusWords"},
    {PopupType::ConfirmChangeLanguage, 23, "ConfirmChangeLanguage"},
    {PopupType::PostShopRewarded, 24, "PostShopRewarded"},
    {PopupType::DailyReward, 25, "DailyReward"},
    {PopupType::PremiumDailyReward, 26, "PremiumDailyReward"},
    {PopupType::Leaderboard, 27, "Leaderboard"},
    {PopupType::DailyRewardAskNotifications, 28, "DailyRewardAskNotifications"},
    {PopupType::ThemeUnlock, 29, "ThemeUnlock"},
    {PopupType::ShopPresentBox, 30, "ShopPresentBox"},
    {PopupType::ShopUnavailable, 31, "ShopUnavailable"},
    {PopupType::IOSApplicationSettingNotificationsAreDisabled, 32, "IOSApplicationSettingNotificationsAreDisabled"},
    {PopupType::UnlockThemeSplashscreenPopup, 33, "UnlockThemeSplashscreenPopup"},
    {PopupType::Achievements, 34, "Achievements"},
    {PopupType::TimedDiscount, 35, "TimedDiscount"},
    {PopupType::TripleStars, 36, "TripleStars"},
    {PopupType::FlashSales, 37, "FlashSales"},
    {PopupType::InGameRewards, 38, "InGameRewards"},
    {PopupType::LexicalIQProfile, 39, "LexicalIQProfile"},
    {PopupType::DeferredPurchase, 40, "DeferredPurchase"},
    {PopupType::iOSATTPrePopup, 41, "iOSATTPrePopup"},
    {PopupType::QuizList, 42, "QuizList"},
    {PopupType::HourglassBuyPopup, 43, "HourglassBuyPopup"},
    {PopupType::DailyPuzzleTimedBack, 44, "DailyPuzzleTimedBack"},
    {PopupType::HelpPopup, 45, "HelpPopup"},
    {PopupType::ReinitSaveAskConfirm, 46, "ReinitSaveAskConfirm"},
    {PopupType::ReinitSaveConfirm, 47, "ReinitSaveConfirm"},
    {PopupType::ProfileError, 48, "ProfileError"},
    {PopupType::LeaderboardError, 49, "LeaderboardError"},
    {PopupType::LeaderboardResult, 50, "LeaderboardResult"},
    {PopupType::LeaderboardPresentation, 51, "LeaderboardPresentation"},
    {PopupType::LeaderboardNoSeason, 52, "LeaderboardNoSeason"},
    {PopupType::ProfilePresentation, 53, "ProfilePresentation"},
    {PopupType::DailyMissionPresentation, 54, "DailyMissionPresentation"},
    {PopupType::DailyMissionRewardCollection, 55, "DailyMissionRewardCollection"},
    {PopupType::DailyMissionCurrentState, 56, "DailyMissionCurrentState"},
    {PopupType::LeaderboardNewPeriodPresentation, 57, "LeaderboardNewPeriodPresentation"},
    {PopupType::ProfileUserNameTutorial, 58, "ProfileUserNameTutorial"},
    {PopupType::DailyPuzzlePresentation, 59, "DailyPuzzlePresentation"},
    {PopupType::AdFreeStarMultiplierPopup, 60, "AdFreeStarMultiplierPopup"},
    {PopupType::DailyRewardPresentation, 61, "DailyRewardPresentation"},
    {PopupType::StorageNotice, 62, "StorageNotice"},
};

// Adding a kind to AllPopupTypes calls for a row in kKinds too, at the position equal to its
// value.
TEST(PopupType, EveryKindHasItsNumberAndName) {
  // Fatal on purpose: the loop uses one index for both arrays, and a longer kKinds would read past
  // the end of AllPopupTypes.
  ASSERT_EQ(std::size(kKinds), AllPopupTypes.size());
  for (size_t i = 0; i < std::size(kKinds); ++i) {
    const Kind& k = kKinds[i];
    // Adds the kind's name to a failure message, which would otherwise show only the compared
    // values from somewhere in the loop.
    SCOPED_TRACE(k.name);
    // Compares the enumerator with its literal number, which catches a value changed in the enum.
    EXPECT_EQ(static_cast<int32_t>(k.type), k.value);
    // Compares with the row's position as well, so the table can have no gap, duplicate or swapped
    // rows: the row at index 12 must be Premium, with value 12.
    EXPECT_EQ(static_cast<int32_t>(k.type), static_cast<int32_t>(i)) << "numbered in order from 0";
    // ToString returns a std::string, so this compares characters with the literal, not pointers.
    // A name missing from the middle of the name table shows up here as a run of mismatches from
    // that kind onwards.
    EXPECT_EQ(ToString(k.type), k.name);
    // Checks that the list holds this kind at the index equal to its value.
    EXPECT_EQ(AllPopupTypes[i], k.type);
  }
}

// The enum has a fixed 32-bit underlying type, so casting an unlisted number to it is well defined
// and the number survives the cast.
TEST(PopupType, AValueOutsideTheListHasNoName) {
  // 63 is the first value past StorageNotice, so it tests the upper bound exactly; an off-by-one
  // there would read beyond the name table.
  EXPECT_EQ(ToString(static_cast<PopupType>(63)), "63");
  // A negative value tests the lower bound and must keep its sign in the text.
  EXPECT_EQ(ToString(static_cast<PopupType>(-1)), "-1");
  // The close signal stores the kind as given, without checking it against the listed ones, so
  // 1000 must come back unchanged.
  const WantToClosePopupWithBackButton back{static_cast<PopupType>(1000)};
  EXPECT_EQ(static_cast<int32_t>(back.Popup), 1000) << "a kind travels as its 32-bit value";
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Popups
