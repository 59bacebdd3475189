/*
 * Turns currency updates into analytics events, starting once the tagging-ready signal has come.
 * Tag refreshes the coin stock, drops reasons that Taggable refuses, sends prestige points as a
 * soft currency and the rest as virtual currency with a level, object and lattice. The levels
 * stream keeps the last loaded level, which Tag reads for that context. Names come from fixed
 * tables, and a value outside them throws.
 */
#include "meta/economy/shop/currencies_analytics.h"

#include <stdexcept>

#include "foundations/result/argument_errors.h"

namespace Lettora::Scripts::Runtime::Shop {
namespace {

using Reason = Currencies::CurrencyUpdateReason;
using Currencies::CurrencyType;

// One row of the table ReasonName searches. A new reason that can reach VirtualCurrency needs a
// row, or its lookup throws.
struct Named {
  Reason reason;
  const char* name;
};

// The tag names: each reason's own name without "SpendFor" and "EarnFrom".
constexpr Named kReasonNames[] = {
    {Reason::WelcomePack, "WelcomePack"},
    {Reason::EarnFromPurchase, "Purchase"},
    {Reason::EarnFromMission, "Mission"},
    {Reason::EarnFromDailyReward, "DailyReward"},
    {Reason::EarnFromLeaderboard, "Leaderboard"},
    {Reason::SpendFromSplashMenuButton, "SpendFromSplashMenuButton"},
    {Reason::RewardedVideo, "RewardedVideo"},
    {Reason::EarnFromPostShopRewarded, "PostShopRewarded"},
    {Reason::SpendForBonusRevealWord, "BonusRevealWord"},
    {Reason::SpendForBonusRevealFirstLetter, "BonusRevealFirstLetter"},
    {Reason::SpendForBonusShuffle, "BonusShuffle"},
    {Reason::EarnFromEndGame, "EndGame"},
    {Reason::EndGameStars, "EndGameStars"},
    {Reason::EndGameStarsRewardedAd, "EndGameStarsRewardedAd"},
    {Reason::EarnFromInGameAd, "InGameAd"},
    {Reason::EarnFromAchievement, "Achievement"},
    {Reason::EarnFromTutorial, "Tutorial"},
    {Reason::SpendForUnlockTheme, "UnlockTheme"},
    {Reason::SpendForOldDailyPuzzle, "OldDailyPuzzle"},
    {Reason::EarnFromDailyPuzzleReward, "DailyPuzzleReward"},
    {Reason::EarnFromQuiz, "Quiz"},
    {Reason::SpendForQuizContinue, "QuizContinue"},
    {Reason::SpendForUnlockQuiz, "UnlockQuiz"},
    {Reason::SpendForRetryQuiz, "RetryQuiz"},
    {Reason::SpendForBonusRevealWordDiscounted, "BonusRevealWordDiscounted"},
    {Reason::SpendForBonusRevealFirstLetterDiscounted, "BonusRevealFirstLetterDiscounted"},
    {Reason::SpendForBonusShuffleDiscounted, "BonusShuffleDiscounted"},
    {Reason::TreasureChestNewMaxValue, "TreasureChestNewMaxValue"},
    {Reason::SpendFromBuyingTreasureChestKey, "SpendFromBuyingTreasureChestKey"},
    {Reason::EarnFromOpeningTreasureChest, "OpeningTreasureChest"},
    {Reason::EarnFromGameGrid, "GameGrid"},
    {Reason::TreasureChestMaxValueExceeded, "TreasureChestMaxValueExceeded"},
    {Reason::SpendForDailyPuzzle, "DailyPuzzle"},
    {Reason::EarnFromPremiumDailyReward, "PremiumDailyReward"},
    {Reason::EndGameStarsAdFreeMultiplier, "EndGameStarsAdFreeMultiplier"},
};

// Works on the raw enum numbers, so renumbering a reason silently changes its group: 18 is in, 19
// and 20 are not, 21 is.
bool InLevel(Reason reason) {
  const int32_t r = static_cast<int32_t>(reason);
  return (r >= 12 && r <= 18) || r == 21 || r == 23 || r == 24 || (r >= 29 && r <= 31) || r == 37 || r == 40;
}

}  // namespace

bool CurrenciesAnalyticController::Taggable(Reason reason) {
  const int32_t r = static_cast<int32_t>(reason);
  // 3 is refused and 4 is the first value to pass; the two high values are the only ones refused
  // above that.
  return r > 3 && r != 999998 && r != 999999;
}

std::string CurrenciesAnalyticController::ReasonName(Reason reason) {
  // Tag returns for prestige points before it asks for a reason name, so this reason gets here
  // only with another currency or through a direct call.
  if (reason == Reason::ResetAfterSeasonChange) {
    throw std::logic_error("We shouldn't have this update reason (ResetAfterSeasonChange). If we are here that means that we "
                           "tried to send analytics tag to server relative to the prestige point currency. Please KILL ME !");
  }
  for (const Named& named : kReasonNames) {
    if (named.reason == reason) return named.name;
  }
  throw Brovik::Common::ArgumentOutOfRangeException("Reason", "[CurrenciesAnalyticController] update Reason not handled");
}

std::string CurrenciesAnalyticController::CurrencyName(CurrencyType type) {
  static const char* const kNames[] = {"Coins", "BonusRevealWord", "BonusHint",    "BonusShuffle", "Stars",
                                       "TripleStars", "Safe",      "CrescentMoon", "Hourglass",    "PrestigePoints"};
  // The table follows the enum's numbers, which start at 1: type 1 gives index 0, "Coins", and
  // type 10 gives index 9, "PrestigePoints". Types 0 and 11 throw. A new currency needs both a
  // name in its place and a higher bound.
  const int32_t index = static_cast<int32_t>(type) - 1;
  if (index < 0 || index >= 10) throw Brovik::Common::ArgumentOutOfRangeException("currencyType", "not a currency");
  return kNames[index];
}

void CurrenciesAnalyticController::InitializeController() {
  // Without this optional stream, level stays null and in-level reasons are sent with the default
  // context.
  if (deps.levels) {
    Disposable.Add(deps.levels->Subscribe(
        [this](const ::Transitions::LevelConfigurationPtr<Levels::LevelConfigData>& loaded) { level = loaded; }));
  }
  Disposable.Add(deps.taggingReady->Subscribe([this](const Startup::FirebaseTagInitializedInfo&) {
    // A new signal replaces the subscription of the previous one.
    tagging.Dispose();
    tagging = deps.updates->Subscribe([this](const Update& update) { Tag(update); });
  }));
  // tagging is replaced at every ready signal and so is not in Disposable; this ends the last
  // subscription with the controller.
  Disposable.Add(engine::rx::Disposable::Create([this] { tagging.Dispose(); }));
}

void CurrenciesAnalyticController::Tag(const Update& update) {
  // Comes before the Taggable test, so the reported stock also follows coin updates that send no
  // event of their own.
  if (update.Type == CurrencyType::Coins) {
    deps.events->SetStockCoins(update.FinalAmount);
    if (deps.analytics) deps.analytics->SetUserProperty("stock_coins", std::to_string(update.FinalAmount));
  }
  if (!Taggable(update.Reason)) return;
  if (update.Type == CurrencyType::PrestigePoints) {
    // Without a gauge the maximum is sent as 0.
    const int32_t maxGauge = deps.gauge ? deps.gauge->GetMaxGauge(update.Type) : 0;
    deps.events->SoftCurrency(update.Amount, CurrencyName(update.Type), maxGauge, true, nullptr);
    return;
  }
  // These defaults go out unchanged when no branch below applies: no level, no object, the normal
  // lattice.
  int32_t levelIndex = -1;
  std::string objectId;
  std::string lattice = "normal";
  if (update.Reason == Reason::EarnFromPurchase) {
    // The update carries no product, so the id comes from the shop's current purchase intent.
    objectId = deps.shop->ProductIdPurchaseIntent().Value();
  } else if (update.Reason == Reason::RewardedVideo) {
    // Only the id is filled in; the level index stays -1 for a rewarded video.
    if (level) objectId = level->Id();
  } else if (InLevel(update.Reason) && level) {
    // Reached only with a loaded level. For a daily puzzle with index 7, the event carries 7, the
    // level's id and "daily_puzzle"; with no level loaded, the same reason keeps the defaults.
    levelIndex = level->LevelIndex();
    objectId = level->Id();
    if (level->LevelType() == Common::LevelConfig::LevelType::DailyPuzzle) lattice = "daily_puzzle";
  } else if (update.Reason == Reason::EarnFromQuiz || update.Reason == Reason::SpendForQuizContinue) {
    lattice = "quiz";
  }
  // Both lookups run before the call, so an unknown reason or currency throws and no event is
  // sent.
  deps.events->VirtualCurrency(ReasonName(update.Reason), CurrencyName(update.Type), update.Amount, update.FinalAmount, true,
                               lattice, levelIndex, objectId, nullptr);
}

}  // namespace Lettora::Scripts::Runtime::Shop
