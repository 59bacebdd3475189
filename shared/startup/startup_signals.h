/*
 * Declares the messages a start-up chain and its services exchange, one request type and one
 * answer type for each piece of work. The type itself is the message: streams are bound and looked
 * up as IObservable of the type, so two empty structs here stay distinct although they have the
 * same shape. A service subscribes to its request and publishes its answer, as
 * StartupAnswerStandIn does with a default-constructed value. The order of declaration carries no
 * meaning; the order of the steps comes from the chain's own step list.
 */
#pragma once
/// The request and answer signals of the start-up chain's steps whose
/// services have no folder of their own yet, and the chain's end signal.
/// The steps of localisation, configuration values, level and daily
/// configuration and the two saves keep their signals beside their services.
/// Every signal is empty except the crash reporter's and the missions' answers,
/// which carry Success; the chain goes on whatever it holds.

namespace Startup {

struct WantToInitializeFirebaseCrashlytics {
  // With no members to compare, any two values are equal, so equality can't tell a repeated
  // request from the first.
  bool operator==(const WantToInitializeFirebaseCrashlytics&) const = default;
};
struct FirebaseCrashlyticsInitializedInfo {
  // Starts as false, so a default-constructed answer reports failure; the test kit's
  // CrashlyticsStandIn sends exactly that.
  bool Success = false;
  bool operator==(const FirebaseCrashlyticsInitializedInfo&) const = default;
};
struct WantToInitializeAdjustInfo {
  bool operator==(const WantToInitializeAdjustInfo&) const = default;
};
struct AdjustInitializedInfo {
  bool operator==(const AdjustInitializedInfo&) const = default;
};
// Kept apart from WantToInitializeFirebaseTagInfo because the two are separate steps, 4 and 5,
// each with its own answerer.
struct WantToInitializeCustomLettoraFirebaseTagInfo {
  bool operator==(const WantToInitializeCustomLettoraFirebaseTagInfo&) const = default;
};
struct CustomLettoraFirebaseTagInitializedInfo {
  bool operator==(const CustomLettoraFirebaseTagInitializedInfo&) const = default;
};
struct WantToInitializeFirebaseTagInfo {
  bool operator==(const WantToInitializeFirebaseTagInfo&) const = default;
};
struct FirebaseTagInitializedInfo {
  bool operator==(const FirebaseTagInitializedInfo&) const = default;
};
struct WantToInitializeiOSATTPopupInfo {
  bool operator==(const WantToInitializeiOSATTPopupInfo&) const = default;
};
struct iOSATTPopupInitializedInfo {
  bool operator==(const iOSATTPopupInitializedInfo&) const = default;
};
// A chain that names a ConsentPopupType must ask this in one of its steps: StartupChainInstaller
// looks up the step number by this type and refuses to compile if it isn't above 0.
struct WantToInitializeGdprInfo {
  bool operator==(const WantToInitializeGdprInfo&) const = default;
};
struct GdprInitializedInfo {
  bool operator==(const GdprInitializedInfo&) const = default;
};
struct WantToInitializeAdInfo {
  bool operator==(const WantToInitializeAdInfo&) const = default;
};
// The test kit binds a source that never sends this, so a chain that waited for it would never
// finish there.
struct AdInitializedInfo {
  bool operator==(const AdInitializedInfo&) const = default;
};
struct WantToInitializeCurrenciesInfo {
  bool operator==(const WantToInitializeCurrenciesInfo&) const = default;
};
struct CurrenciesInitializedInfo {
  bool operator==(const CurrenciesInitializedInfo&) const = default;
};
struct WantToInitializeEndGameRewardsCurrenciesInfo {
  bool operator==(const WantToInitializeEndGameRewardsCurrenciesInfo&) const = default;
};
// Answers WantToInitializeEndGameRewardsCurrenciesInfo, although the two names differ;
// EndGameRewardsNoThemeStandIn shows the pairing.
struct EndGameRewardsNoThemeInitializedInfo {
  bool operator==(const EndGameRewardsNoThemeInitializedInfo&) const = default;
};
struct WantToInitializeShopRemote {
  bool operator==(const WantToInitializeShopRemote&) const = default;
};
struct ShopRemoteInitializedInfo {
  bool operator==(const ShopRemoteInitializedInfo&) const = default;
};
struct WantToInitializeDailyRewardInfo {
  bool operator==(const WantToInitializeDailyRewardInfo&) const = default;
};
struct DailyRewardInitializedInfo {
  bool operator==(const DailyRewardInitializedInfo&) const = default;
};
struct WantToInitializePremiumDailyRewardInfo {
  bool operator==(const WantToInitializePremiumDailyRewardInfo&) const = default;
};
struct PremiumDailyRewardInitializedInfo {
  bool operator==(const PremiumDailyRewardInitializedInfo&) const = default;
};
struct WantToInitializeThemeSaveInfo {
  bool operator==(const WantToInitializeThemeSaveInfo&) const = default;
};
struct ThemeSaveInitializedInfo {
  bool operator==(const ThemeSaveInitializedInfo&) const = default;
};
struct WantToInitializeEndGameRewardsThemesInfo {
  bool operator==(const WantToInitializeEndGameRewardsThemesInfo&) const = default;
};
struct EndGameRewardsThemesInitializedInfo {
  bool operator==(const EndGameRewardsThemesInitializedInfo&) const = default;
};
struct WantToInitializeMissionsInfo {
  bool operator==(const WantToInitializeMissionsInfo&) const = default;
};
struct MissionsInitializedInfo {
  // MissionsConfigurationStandIn leaves this false, so a listener that needs missions must read it
  // and not take the answer's arrival as success.
  bool Success = false;
  bool operator==(const MissionsInitializedInfo&) const = default;
};
struct WantToInitializeAchievementsInfo {
  bool operator==(const WantToInitializeAchievementsInfo&) const = default;
};
struct AchievementsInitializedInfo {
  bool operator==(const AchievementsInitializedInfo&) const = default;
};
struct WantToInitializeQuizConfiguration {
  bool operator==(const WantToInitializeQuizConfiguration&) const = default;
};
// Answers WantToInitializeQuizConfiguration; StartupStandInsInstaller binds no answerer for it, so
// the test kit adds QuizConfigurationStandIn itself.
struct QuizInitializedInfo {
  bool operator==(const QuizInitializedInfo&) const = default;
};
struct WantToInitializeCollectionConfigs {
  bool operator==(const WantToInitializeCollectionConfigs&) const = default;
};
struct CollectionConfigsInitializedInfo {
  bool operator==(const CollectionConfigsInitializedInfo&) const = default;
};
/// The last step has answered; replayed to late subscribers.
struct PluginInitializationComplete {
  bool operator==(const PluginInitializationComplete&) const = default;
};

}  // namespace Startup
