/*
 * Fixes the generic balance contracts to this game's currency and reason types. The aliases at the
 * end let game code use those contracts without template arguments, while the list function
 * supplies the order in which balances are handled.
 */
#pragma once
/// The game's ten currencies, their categories, the reasons of every balance
/// change, and the contracts fixed to these types.

#include <cstdint>
#include <vector>

#include "shared/currencies/currencies_contracts.h"

namespace Lettora::Scripts::Runtime::Currencies {

// Configuration texts refer to currencies by these numbers: a reward with "ct":4 means
// BonusShuffle. Renumbering would change what those texts grant. A value-initialised CurrencyType
// is 0, which matches no currency.
enum class CurrencyType : int32_t {
  Coins = 1,
  BonusRevealWord = 2,
  BonusHint = 3,
  BonusShuffle = 4,
  Stars = 5,
  TripleStars = 6,
  Safe = 7,
  CrescentMoon = 8,
  Hourglass = 9,
  PrestigePoints = 10,
};

enum class CurrencyTypeCategory : int32_t { HardCurrency = 0, SoftCurrency = 1 };

// The numbers are explicit and have gaps: 20 is unused and the debug reasons sit far above the
// others. A check between the lowest and highest value would therefore accept numbers without a
// name.
enum class CurrencyUpdateReason : int32_t {
  Initialize = 1,
  InitializeByTransferringFromOldPlayerPref = 2,
  Loading = 3,
  WelcomePack = 4,
  EarnFromPurchase = 5,
  EarnFromMission = 6,
  EarnFromDailyReward = 7,
  EarnFromLeaderboard = 8,
  SpendFromSplashMenuButton = 9,
  RewardedVideo = 10,
  EarnFromPostShopRewarded = 11,
  SpendForBonusRevealWord = 12,
  SpendForBonusRevealFirstLetter = 13,
  SpendForBonusShuffle = 14,
  EarnFromEndGame = 15,
  EndGameStars = 16,
  EndGameStarsRewardedAd = 17,
  EarnFromInGameAd = 18,
  EarnFromAchievement = 19,
  EarnFromTutorial = 21,
  SpendForUnlockTheme = 22,
  SpendForOldDailyPuzzle = 23,
  EarnFromDailyPuzzleReward = 24,
  EarnFromQuiz = 25,
  SpendForQuizContinue = 26,
  SpendForUnlockQuiz = 27,
  SpendForRetryQuiz = 28,
  SpendForBonusRevealWordDiscounted = 29,
  SpendForBonusRevealFirstLetterDiscounted = 30,
  SpendForBonusShuffleDiscounted = 31,
  TreasureChestNewMaxValue = 32,
  SpendFromBuyingTreasureChestKey = 33,
  EarnFromOpeningTreasureChest = 34,
  EarnFromGameGrid = 35,
  TreasureChestMaxValueExceeded = 36,
  SpendForDailyPuzzle = 37,
  ResetAfterSeasonChange = 38,
  EarnFromPremiumDailyReward = 39,
  EndGameStarsAdFreeMultiplier = 40,
  DebugPanelAnimation = 999998,
  DebugPanel = 999999,
};

/// The order in which the balances are created, loaded and reported.
inline const std::vector<CurrencyType>& AllCurrencyTypes() {
  // Built once on the first call and shared by later callers, so the returned reference stays
  // valid. The order is not numeric: Stars, number 5, comes second. A new currency has to be added
  // here as well as to the enum.
  static const std::vector<CurrencyType> types{
      CurrencyType::Coins,     CurrencyType::Stars,       CurrencyType::BonusShuffle, CurrencyType::BonusRevealWord,
      CurrencyType::BonusHint, CurrencyType::TripleStars, CurrencyType::Safe,         CurrencyType::CrescentMoon,
      CurrencyType::Hourglass, CurrencyType::PrestigePoints};
  return types;
}

// The range check matters because a cast can put any int32_t into the enum.
class CurrencyTypeService {
 public:
  /// std::out_of_range naming "currencyType" outside 1 to 10.
  static CurrencyTypeCategory GetCurrencyCategory(CurrencyType currencyType);
};

using CurrencyUpdate = ::Currencies::Runtime::CurrencyUpdate<CurrencyType, CurrencyUpdateReason>;
using CurrencyBankruptcySignal = ::Currencies::Runtime::CurrencyBankruptcySignal<CurrencyType>;
using ICurrenciesCurrentValueController = ::Currencies::Runtime::ICurrenciesCurrentValueController<CurrencyType>;
using ICurrenciesBalanceController = ::Currencies::Runtime::ICurrenciesBalanceController<CurrencyType, CurrencyUpdateReason>;
using ICurrencyUpdateStream = ::Currencies::Runtime::ICurrencyUpdateStream<CurrencyType, CurrencyUpdateReason>;
using IBankruptcyNotification = ::Currencies::Runtime::IBankruptcyNotification<CurrencyType>;
using ICurrencyLocalizedService = ::Currencies::Runtime::ICurrencyLocalizedService<CurrencyType>;
using ICurrenciesPurchasedValues = ::Currencies::Runtime::ICurrenciesPurchasedValues<CurrencyType>;

}  // namespace Lettora::Scripts::Runtime::Currencies
