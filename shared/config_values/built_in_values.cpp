/*
 * Holds the game's default settings as one constant array, built at compile time, and hands out a
 * read-only view of it. Each row pairs a key with a value, and the Row overload chosen by the
 * value's C++ type decides which kind of setting it becomes. Longer settings are JSON or
 * comma-separated text kept in named constants above the array, and several rows can share one
 * constant, as the language variants of the grid constraints do. Nothing here parses that text or
 * looks up a key, so a malformed text or a mistyped number compiles and shows up only where it is
 * read.
 */
#include "shared/config_values/built_in_values.h"

#include <array>

#include "shared/config_values/default_config_keys.h"

namespace Lettora::Scripts::Runtime::DefaultConfig {

namespace {

// Chosen for true and false. A bare string literal would land here too, because turning a pointer
// into a bool is a built-in conversion and ranks above building a string_view: Row(key, "abc")
// would store true and compile. Text therefore has to arrive as a string_view, as the named
// constants below do. An on/off setting must be written true or false, since 1 or 0 would pick the
// integer overload and change the type of the stored value.
constexpr BuiltInConfigValue Row(std::string_view key, bool value) { return {key, value}; }
// Chosen for plain whole numbers. A long or floating-point literal such as 5L or 1.5 converts
// equally well to bool and to int32_t, so the call is ambiguous and doesn't compile. The row
// stores no unit; at best the key names it. The notification reminders, for example, are in
// minutes: 720 is 12 hours, 1440 one day, 10080 seven days and 20160 fourteen days. Check what the
// reader of a key expects before changing its number.
constexpr BuiltInConfigValue Row(std::string_view key, int32_t value) { return {key, value}; }
// Chosen for the named text constants. The row keeps a view and copies no characters, so the text
// must live as long as the table; string literals do, and because the table is constexpr, the
// compiler rejects a view into temporary storage. Rows given the same constant view the same
// characters, so editing that constant changes every setting that uses it. To change one language
// alone, give its row a constant of its own.
constexpr BuiltInConfigValue Row(std::string_view key, std::string_view value) { return {key, value}; }

// Currency types: Coins 1, BonusRevealWord 2, BonusHint 3, BonusShuffle 4, TripleStars 6.
// Timed discount types: BonusWordStarBoost 1, RevealLetter 2, RevealWord 3, Shuffle 4.
// Reward types: currency 1, timed discount 4, shop flash sales 5.
constexpr std::string_view kDailyBonusValues =
    R"({"rws":[)"
    R"({"rw":{"rt":1,"rc":{"ct":1,"ca":15}},"pc":15},)"
    R"({"rw":{"rt":1,"rc":{"ct":1,"ca":20}},"pc":15},)"
    R"({"rw":{"rt":1,"rc":{"ct":1,"ca":25}},"pc":10},)"
    R"({"rw":{"rt":1,"rc":{"ct":1,"ca":30}},"pc":8},)"
    R"({"rw":{"rt":1,"rc":{"ct":4,"ca":1}},"pc":6},)"
    R"({"rw":{"rt":1,"rc":{"ct":3,"ca":1}},"pc":5},)"
    R"({"rw":{"rt":1,"rc":{"ct":2,"ca":1}},"pc":5},)"
    R"({"rw":{"rt":4,"rc":{"t":1,"d":15}},"pc":10},)"
    R"({"rw":{"rt":4,"rc":{"t":4,"d":15}},"pc":6},)"
    R"({"rw":{"rt":4,"rc":{"t":2,"d":15}},"pc":5},)"
    R"({"rw":{"rt":4,"rc":{"t":3,"d":15}},"pc":5},)"
    R"({"rw":{"rt":1,"rc":{"ct":6,"ca":1}},"pc":10},)"
    R"({"rw":{"rt":5,"rc":{"d":1440}},"pc":100})"
    R"(]})";

// Shaped differently from the daily values above, so the two texts can't be swapped. There, rws is
// the outer list and each entry has a single rw; here the outer list is confs, and each entry has
// its own rws list that can hold several rewards. The first entry uses this: 1400 coins plus two
// each of currencies 4, 3 and 2, together under one pc of 5. The pc numbers add up to 100: 5 + 20
// + 10 + 15 + 15 + 10 + 20 + 5. The type codes are those listed above.
constexpr std::string_view kPremiumDailyBonusValues =
    R"({"confs":[{"rws":[{"rt":1,"rc":{"ct":1, "ca":1400}},{"rt":1,"rc":{"ct":4, "ca":2}},{"rt":1,"rc":{"ct":3, "ca":2}},{"rt":1,"rc":{"ct":2, "ca":2}}],"pc":5},{"rws":[{"rt":1,"rc":{"ct":1, "ca":1000}}],"pc":20},{"rws":[{"rt":1,"rc":{"ct":3, "ca":20}}],"pc":10},{"rws":[{"rt":1,"rc":{"ct":1, "ca":1200}}],"pc":15},{"rws":[{"rt":1,"rc":{"ct":2, "ca":10}}],"pc":15},{"rws":[{"rt":1,"rc":{"ct":1, "ca":1300}}],"pc":10},{"rws":[{"rt":1,"rc":{"ct":4, "ca":15}}],"pc":20},{"rws":[{"rt":1,"rc":{"ct":1, "ca":1400}}],"pc":5}]})";

// The lsr and ler pairs run 1 to 1, 2 to 2, 3 to 3 and 4 to 10, with no gap or overlap, so 7 falls
// in the last pair alone and 11 in none. All four rewards are coins (rt 1, ct 1), falling from 500
// through 300 and 150 to 50. The fragments join into one text, so each entry but the last must end
// with its own comma; an entry added at the end needs one put after the present last entry.
constexpr std::string_view kLeaderboardRewards =
    R"({"rws":[)"
    R"({"lsr":1,"ler":1,"lrw":{"rt":1,"rc":{"ct":1,"ca":500}}},)"
    R"({"lsr":2,"ler":2,"lrw":{"rt":1,"rc":{"ct":1,"ca":300}}},)"
    R"({"lsr":3,"ler":3,"lrw":{"rt":1,"rc":{"ct":1,"ca":150}}},)"
    R"({"lsr":4,"ler":10,"lrw":{"rt":1,"rc":{"ct":1,"ca":50}}})"
    R"(]})";

// The game's two leaderboards at the game service, alternating, 52 in all.
constexpr std::string_view kLeaderboardIds =
    "vlm-weekly-board-a,vlm-weekly-board-b,vlm-weekly-board-a,vlm-weekly-board-b,vlm-weekly-board-a,vlm-weekly-board-b,vlm-weekly-board-a,vlm-weekly-board-b,vlm-weekly-board-a,vlm-weekly-board-b,vlm-weekly-board-a,vlm-weekly-board-b,vlm-weekly-board-a,vlm-weekly-board-b,vlm-weekly-board-a,vlm-weekly-board-b,vlm-weekly-board-a,vlm-weekly-board-b,vlm-weekly-board-a,vlm-weekly-board-b,vlm-weekly-board-a,vlm-weekly-board-b,vlm-weekly-board-a,vlm-weekly-board-b,vlm-weekly-board-a,vlm-weekly-board-b,vlm-weekly-board-a,vlm-weekly-board-b,vlm-weekly-board-a,vlm-weekly-board-b,vlm-weekly-board-a,vlm-weekly-board-b,vlm-weekly-board-a,vlm-weekly-board-b,vlm-weekly-board-a,vlm-weekly-board-b,vlm-weekly-board-a,vlm-weekly-board-b,vlm-weekly-board-a,vlm-weekly-board-b,vlm-weekly-board-a,vlm-weekly-board-b,vlm-weekly-board-a,vlm-weekly-board-b,vlm-weekly-board-a,vlm-weekly-board-b,vlm-weekly-board-a,vlm-weekly-board-b,vlm-weekly-board-a,vlm-weekly-board-b,vlm-weekly-board-a,vlm-weekly-board-b";

// Grid-generation constraints, 16 positions each (their meaning is the grid generator's).
constexpr std::string_view kPlayableConstraint = R"({"constraint":[1,1,2,2,2,2,2,2,2,2,2,2,3,3,3,3]})";
// Ten 2s stand between two leading 1s and four closing 3s, so the numbers never fall from one
// position to the next. The general row and the rows for all four languages (EnUS, FrFR, ItIT,
// DeDE) use this constant, so an edit reaches five settings at once. Keep the number of positions
// when editing, since nothing here checks the length.
constexpr std::string_view kReversedConstraint = R"({"constraint":[0,0,1,1,0,1,0,1,1,1,1,2,2,2,2,2]})";
// Differs from the constant above in a single place: the fourth number is 0 instead of 1, so the
// list adds up to 16 rather than 17. Only the EnUS row uses it; the general, FrFR, ItIT and DeDE
// rows share the other one. A change meant for every language must therefore be made in both.
constexpr std::string_view kReversedEnUsConstraint = R"({"constraint":[0,0,1,0,0,1,0,1,1,1,1,2,2,2,2,2]})";
// Twelve 0s and then four 1s. At each position the number is no larger than the one in the
// playable list or in either reversed list: the last four positions hold 1 here, against 3 and 2
// there. Keep that relation when editing, because by its key this setting counts words that are
// both reversed and playable, which can't outnumber either group. All five rows of this kind share
// it.
constexpr std::string_view kReversedPlayableConstraint = R"({"constraint":[0,0,0,0,0,0,0,0,0,0,0,0,1,1,1,1]})";

// In the order the values are added.
constexpr auto kBuiltInValues = std::to_array<BuiltInConfigValue>({
    Row(DefaultConfigKeys::EnterInGameAtFirstGameLaunch, true),
    Row(DefaultConfigKeys::VirtualLevelGenerationLoopEnabled, true),
    Row(DefaultConfigKeys::VirtualLevelGenerationLoopStartLevelIndexToLoop, 200),
    Row(DefaultConfigKeys::VirtualLevelGenerationLoopMaximumLevelIndex, 20000),
    Row(DefaultConfigKeys::GameNextLevelCountDownS, 5),
    Row(DefaultConfigKeys::EndGameRewardedMultiplier, 2),
    Row(DefaultConfigKeys::EndGameRewardedMultiplierTripleStars, 3),
    Row(DefaultConfigKeys::EndGameAdFreeStarMultiplierMinLevel, 30),
    Row(DefaultConfigKeys::InGameBonusWordsCountNeededToUnlockStar, 5),
    Row(DefaultConfigKeys::InGameBonusWordsCountNeededToUnlockStarOnStarBoost, 3),
    Row(DefaultConfigKeys::InGameBonusShuffleCurrencyCost, 80),
    Row(DefaultConfigKeys::InGameBonusShuffleDiscountedCurrencyCost, 40),
    Row(DefaultConfigKeys::InGameBonusRevealLetterCurrencyCost, 70),
    Row(DefaultConfigKeys::InGameBonusRevealLetterDiscountedCurrencyCost, 35),
    Row(DefaultConfigKeys::InGameBonusRevealWordCurrencyCost, 120),
    Row(DefaultConfigKeys::InGameBonusRevealWordDiscountedCurrencyCost, 60),
    Row(DefaultConfigKeys::InGameBonusShuffleAvailableLevel, 2),
    Row(DefaultConfigKeys::InGameBonusRevealLetterAvailableLevel, 5),
    Row(DefaultConfigKeys::InGameBonusRevealWordAvailableLevel, 7),
    Row(DefaultConfigKeys::Currency1WelcomePack, 200),
    Row(DefaultConfigKeys::StopAdsPopupEnabled, true),
    Row(DefaultConfigKeys::StopAdsPopupInterstitialCountBeforeFirstDisplay, 2),
    Row(DefaultConfigKeys::StopAdsPopupInterstitialDisplayFrequency, 10),
    Row(DefaultConfigKeys::StopAdsPopupLevelDisplayFrequency, 11),
    Row(DefaultConfigKeys::StopAdsPopupFirstDisplayAtLevel, 11),
    Row(DefaultConfigKeys::RateApplicationReminderFrequency, 20),
    Row(DefaultConfigKeys::RateApplicationMinEndGameCount, 9),
    Row(DefaultConfigKeys::RateApplicationMinScoreForNativeRating, 4),
    Row(DefaultConfigKeys::AdBannerPauseEnabled, true),
    Row(DefaultConfigKeys::AdBannerLevelsEnabled, true),
    Row(DefaultConfigKeys::AdBannerSplashEnabled, true),
    Row(DefaultConfigKeys::AdBannerOptionsEnabled, true),
    Row(DefaultConfigKeys::AdBannerRewardedEnabled, true),
    Row(DefaultConfigKeys::AdBannerInGameEnabled, true),
    Row(DefaultConfigKeys::AdBannerEndGameEnabled, true),
    Row(DefaultConfigKeys::AdBannerShopEnabled, true),
    Row(DefaultConfigKeys::AdBannerThemeEnabled, true),
    Row(DefaultConfigKeys::AdBannerQuizEnabled, true),
    Row(DefaultConfigKeys::AdBannerDailyPuzzleEnabled, true),
    Row(DefaultConfigKeys::AdBannerCollectionEnabled, true),
    Row(DefaultConfigKeys::AdBannerProfileEnabled, true),
    Row(DefaultConfigKeys::AdBannerLeaderboardEnabled, true),
    Row(DefaultConfigKeys::AdBannerMinLevelCompletedToFetch, 2),
    Row(DefaultConfigKeys::NotificationReminder1Minutes, 720),
    Row(DefaultConfigKeys::NotificationReminder2Minutes, 1440),
    Row(DefaultConfigKeys::NotificationReminder3Minutes, 2880),
    Row(DefaultConfigKeys::NotificationReminder4Minutes, 4320),
    Row(DefaultConfigKeys::NotificationReminder5Minutes, 10080),
    Row(DefaultConfigKeys::NotificationReminder6Minutes, 14400),
    Row(DefaultConfigKeys::NotificationReminder7Minutes, 20160),
    Row(DefaultConfigKeys::AdInterstitialEndGameToSplashEnabled, true),
    Row(DefaultConfigKeys::AdInterstitialEndGameToInGameRetryEnabled, true),
    Row(DefaultConfigKeys::AdInterstitialEndGameToInGameNextEnabled, true),
    Row(DefaultConfigKeys::AdInterstitialEndGameToQuizEnabled, false),
    Row(DefaultConfigKeys::AdInterstitialInGameToSplashEnabled, false),
    Row(DefaultConfigKeys::AdInterstitialInGameToPauseEnabled, false),
    Row(DefaultConfigKeys::AdInterstitialInGameToEndGameEnabled, false),
    Row(DefaultConfigKeys::AdInterstitialInGameDailyGameToEndGameEnabled, true),
    Row(DefaultConfigKeys::AdInterstitialLevelsToSplashEnabled, false),
    Row(DefaultConfigKeys::AdInterstitialLoadingToSplashEnabled, false),
    Row(DefaultConfigKeys::AdInterstitialOptionsToSplashEnabled, false),
    Row(DefaultConfigKeys::AdInterstitialCollectionToSplashEnabled, false),
    Row(DefaultConfigKeys::AdInterstitialPauseToInGameResumeEnabled, false),
    Row(DefaultConfigKeys::AdInterstitialPauseToInGameRetryEnabled, true),
    Row(DefaultConfigKeys::AdInterstitialPauseToSplashEnabled, false),
    Row(DefaultConfigKeys::AdInterstitialSplashToInGameEnabled, false),
    Row(DefaultConfigKeys::AdInterstitialSplashToOptionsEnabled, false),
    Row(DefaultConfigKeys::AdInterstitialSplashToLevelEnabled, false),
    Row(DefaultConfigKeys::AdInterstitialSplashToThemeEnabled, false),
    Row(DefaultConfigKeys::AdInterstitialSplashToQuizEnabled, false),
    Row(DefaultConfigKeys::AdInterstitialQuizToSplashEnabled, false),
    Row(DefaultConfigKeys::AdInterstitialMinDelay, 105),
    Row(DefaultConfigKeys::AdInterstitialMaxAttemptsInDelay, 2),
    Row(DefaultConfigKeys::AdInterstitialMinLevelToShow, 10),
    Row(DefaultConfigKeys::AdInterstitialWhenComeBackOnApplication, false),
    Row(DefaultConfigKeys::AdInterstitialMinDelayForComeBackOnApplication, 15),
    Row(DefaultConfigKeys::AdInterstitialMinLevelIndexCompletedToFetch, 7),
    Row(DefaultConfigKeys::AdInterstitialNewStepMinLevelIndexCompletedToFetch, 7),
    Row(DefaultConfigKeys::AdInterstitialMinDelayAfterRewardedResult, 105),
    Row(DefaultConfigKeys::AdInterstitialFirstStepLevel, 10),
    Row(DefaultConfigKeys::AdInterstitialSecondStepLevel, 29),
    Row(DefaultConfigKeys::AdInterstitialFirstStepValue, 10),
    Row(DefaultConfigKeys::AdInterstitialSecondStepValue, 1),
    Row(DefaultConfigKeys::AdInterstitialThirdStepValue, 1),
    Row(DefaultConfigKeys::AdInterstitialIdleModeEnabled, false),
    Row(DefaultConfigKeys::AdInterstitialIdleModeInMinutes, 5),
    Row(DefaultConfigKeys::AdVideoServiceRewardCurrency1, 25),
    Row(DefaultConfigKeys::AdVideoServiceInGameLevelMin, 1),
    Row(DefaultConfigKeys::AdVideoMinLevelCompletedToFetch, 3),
    Row(DefaultConfigKeys::DailyRewardAvailable, true),
    Row(DefaultConfigKeys::DailyRewardInterval, 8),
    Row(DefaultConfigKeys::DailyRewardDisplayAutomatically, false),
    Row(DefaultConfigKeys::DailyRewardSendNotificationAvailble, true),
    Row(DefaultConfigKeys::DailyRewardValues, kDailyBonusValues),
    Row(DefaultConfigKeys::DailyRewardMinLevelToShow, 4),
    Row(DefaultConfigKeys::DailyRewardLimitationNumberActive, true),
    Row(DefaultConfigKeys::DailyRewardLimitationNumberValue, 6),
    Row(DefaultConfigKeys::PremiumDailyRewardInterval, 24),
    Row(DefaultConfigKeys::PremiumDailyRewardValues, kPremiumDailyBonusValues),
    Row(DefaultConfigKeys::ShopPresentBoxPopupMinLevelIndex, 22),
    Row(DefaultConfigKeys::ShopPresentBoxPopupDisplayFrequency, 10),
    Row(DefaultConfigKeys::ShopPresentBoxPopupRandomBox, true),
    Row(DefaultConfigKeys::ShopFlashSalesMinDelay, 5760),
    Row(DefaultConfigKeys::ShopTwoForOneMinDelay, 5760),
    Row(DefaultConfigKeys::ShopTwoForOneOfferDuration, 480),
    Row(DefaultConfigKeys::ShopTwoForOneRandomBox, true),
    Row(DefaultConfigKeys::GridGenerationLastNoReversedWordLevel, 100),
    Row(DefaultConfigKeys::GridGenerationPlayableWordsAtStartCountConstraint, kPlayableConstraint),
    Row(DefaultConfigKeys::GridGenerationTotalReversedWordsCountConstraint, kReversedConstraint),
    Row(DefaultConfigKeys::GridGenerationReversedPlayableWordsAtStartCountConstraint, kReversedPlayableConstraint),
    Row(DefaultConfigKeys::GridGenerationPlayableWordsAtStartCountConstraintEnUS, kPlayableConstraint),
    Row(DefaultConfigKeys::GridGenerationTotalReversedWordsCountConstraintEnUS, kReversedEnUsConstraint),
    Row(DefaultConfigKeys::GridGenerationReversedPlayableWordsAtStartCountConstraintEnUS, kReversedPlayableConstraint),
    Row(DefaultConfigKeys::GridGenerationPlayableWordsAtStartCountConstraintFrFR, kPlayableConstraint),
    Row(DefaultConfigKeys::GridGenerationTotalReversedWordsCountConstraintFrFR, kReversedConstraint),
    Row(DefaultConfigKeys::GridGenerationReversedPlayableWordsAtStartCountConstraintFrFR, kReversedPlayableConstraint),
    Row(DefaultConfigKeys::GridGenerationPlayableWordsAtStartCountConstraintItIT, kPlayableConstraint),
    Row(DefaultConfigKeys::GridGenerationTotalReversedWordsCountConstraintItIT, kReversedConstraint),
    Row(DefaultConfigKeys::GridGenerationReversedPlayableWordsAtStartCountConstraintItIT, kReversedPlayableConstraint),
    Row(DefaultConfigKeys::GridGenerationPlayableWordsAtStartCountConstraintDeDE, kPlayableConstraint),
    Row(DefaultConfigKeys::GridGenerationTotalReversedWordsCountConstraintDeDE, kReversedConstraint),
    Row(DefaultConfigKeys::GridGenerationReversedPlayableWordsAtStartCountConstraintDeDE, kReversedPlayableConstraint),
    Row(DefaultConfigKeys::RequiredVideoToUnlockTheme, 1),
    Row(DefaultConfigKeys::UnlockThemeBronzeCoinsValue, 50),
    Row(DefaultConfigKeys::UnlockThemeSilverCoinsValue, 75),
    Row(DefaultConfigKeys::UnlockThemeGoldCoinsValue, 100),
    Row(DefaultConfigKeys::MissionsAvailabilityMinLevel, 11),
    Row(DefaultConfigKeys::TimedDiscountBonusWordStarBoostRewardedExtension, 15),
    Row(DefaultConfigKeys::TimedDiscountShuffleRewardedExtension, 15),
    Row(DefaultConfigKeys::TimedDiscountRevealLetterRewardedExtension, 15),
    Row(DefaultConfigKeys::TimedDiscountRevealWordRewardedExtension, 15),
    Row(DefaultConfigKeys::DailyPuzzleOldPuzzlePrice, 25),
    Row(DefaultConfigKeys::DailyPuzzleMinLevel, 7),
    Row(DefaultConfigKeys::DailyPuzzleTimerTimeInSecond, 60),
    Row(DefaultConfigKeys::DailyPuzzleTimedModeEnabled, false),
    Row(DefaultConfigKeys::QuizQuestionCount, 4),
    Row(DefaultConfigKeys::QuizMinLevel, 20),
    Row(DefaultConfigKeys::QuizLevelFrequency, 10),
    Row(DefaultConfigKeys::QuizStartQuizCountDownS, 5),
    Row(DefaultConfigKeys::QuizContinueCoinsPrice, 25),
    Row(DefaultConfigKeys::QuizFeatureUnlockedLevel, 20),
    Row(DefaultConfigKeys::MinTreasureValue, 300),
    Row(DefaultConfigKeys::MaxTreasureValue, 500),
    Row(DefaultConfigKeys::TreasureChestMinLevel, 2),
    Row(DefaultConfigKeys::GameServiceLeaderboardUnlockMinLevelCompleted, 25),
    Row(DefaultConfigKeys::LeaderboardCoinRewardFallBackValue, 25),
    Row(DefaultConfigKeys::LeaderboardCoinLastRewardFallBackValue, 50),
    Row(DefaultConfigKeys::LeaderboardAvailable, false),
    Row(DefaultConfigKeys::LeaderboardIds, kLeaderboardIds),
    Row(DefaultConfigKeys::LeaderboardRewards, kLeaderboardRewards),
    Row(DefaultConfigKeys::LeaderboardSize, 100),
    Row(DefaultConfigKeys::LexicalIQAvailabilityMinLevel, 10),
    Row(DefaultConfigKeys::ProfileUnlockLevel, 15),
    Row(DefaultConfigKeys::ProfileMinCharacter, 2),
    Row(DefaultConfigKeys::ProfileMaxCharacter, 15),
    Row(DefaultConfigKeys::ProfileWelcomePackCompleteAvatarCount, 1),
    Row(DefaultConfigKeys::ProfileWelcomePackAvatarPartCount, 6),
});

}  // namespace

// Returns a view, not a copy: the array has static storage, so the span and the text it leads to
// stay valid for the whole run, and reading them from several threads needs no lock. The length
// comes from the array itself, so a new row needs no count updated elsewhere. Rows come back
// exactly as listed, and a key listed twice would appear twice. Finding one key means walking the
// span or first copying the rows into a lookup table.
std::span<const BuiltInConfigValue> BuiltInConfigValues() { return kBuiltInValues; }

}  // namespace Lettora::Scripts::Runtime::DefaultConfig
