// Stand-in: answers each start-up request at once (next dispatch) for services not built yet; what each leaves out is on its line.
#pragma once
/// The start-up answerers of the services not built yet, one class per step,
/// each answering its own request (engine-free of the service's work). The
/// installer binds each with one row, so the service that replaces one
/// deletes its row and installs its own installer.

#include "shared/startup/startup_signals.h"
#include "shared/startup/startup_stand_in.h"
#include "engine/di/installer.h"

namespace Startup {

/// Step 2: no attribution SDK is started, no attribution configuration is built.
class AdjustInitializationStandIn final : public StartupAnswerStandIn<WantToInitializeAdjustInfo, AdjustInitializedInfo> {
 public:
  using StartupAnswerStandIn::StartupAnswerStandIn;
};
/// Step 4: the game's own analytics user properties are not set.
class LettoraCustomUserPropertyStandIn final : public StartupAnswerStandIn<WantToInitializeCustomLettoraFirebaseTagInfo, CustomLettoraFirebaseTagInitializedInfo> {
 public:
  using StartupAnswerStandIn::StartupAnswerStandIn;
};
/// Step 5: analytics tagging sets no user property and waits for no dependency check.
class CustomUserPropertyStandIn final : public StartupAnswerStandIn<WantToInitializeFirebaseTagInfo, FirebaseTagInitializedInfo> {
 public:
  using StartupAnswerStandIn::StartupAnswerStandIn;
};
/// Step 9: no balance is loaded.
class CurrenciesStandIn final : public StartupAnswerStandIn<WantToInitializeCurrenciesInfo, CurrenciesInitializedInfo> {
 public:
  using StartupAnswerStandIn::StartupAnswerStandIn;
};
/// Step 14: no end-of-level reward table is read.
class EndGameRewardsNoThemeStandIn final : public StartupAnswerStandIn<WantToInitializeEndGameRewardsCurrenciesInfo, EndGameRewardsNoThemeInitializedInfo> {
 public:
  using StartupAnswerStandIn::StartupAnswerStandIn;
};
/// Step 15: no shop catalogue is read.
class ShopRemoteStandIn final : public StartupAnswerStandIn<WantToInitializeShopRemote, ShopRemoteInitializedInfo> {
 public:
  using StartupAnswerStandIn::StartupAnswerStandIn;
};
/// Step 16: no daily wheel configuration is read.
class DailyRewardConfigurationStandIn final : public StartupAnswerStandIn<WantToInitializeDailyRewardInfo, DailyRewardInitializedInfo> {
 public:
  using StartupAnswerStandIn::StartupAnswerStandIn;
};
/// Step 17: no premium wheel configuration is read.
class PremiumDailyRewardConfigurationStandIn final : public StartupAnswerStandIn<WantToInitializePremiumDailyRewardInfo, PremiumDailyRewardInitializedInfo> {
 public:
  using StartupAnswerStandIn::StartupAnswerStandIn;
};
/// Step 18: no theme save file is read.
class ThemeSaveStandIn final : public StartupAnswerStandIn<WantToInitializeThemeSaveInfo, ThemeSaveInitializedInfo> {
 public:
  using StartupAnswerStandIn::StartupAnswerStandIn;
};
/// Step 19: no theme unlocking table is read.
class EndGameRewardsThemesStandIn final : public StartupAnswerStandIn<WantToInitializeEndGameRewardsThemesInfo, EndGameRewardsThemesInitializedInfo> {
 public:
  using StartupAnswerStandIn::StartupAnswerStandIn;
};
/// Step 20: no mission configuration is read (Success false).
class MissionsConfigurationStandIn final : public StartupAnswerStandIn<WantToInitializeMissionsInfo, MissionsInitializedInfo> {
 public:
  using StartupAnswerStandIn::StartupAnswerStandIn;
};
/// Step 21: no achievements are loaded.
class AchievementsStandIn final : public StartupAnswerStandIn<WantToInitializeAchievementsInfo, AchievementsInitializedInfo> {
 public:
  using StartupAnswerStandIn::StartupAnswerStandIn;
};
/// Step 22: no quiz questions are loaded.
class QuizConfigurationStandIn final : public StartupAnswerStandIn<WantToInitializeQuizConfiguration, QuizInitializedInfo> {
 public:
  using StartupAnswerStandIn::StartupAnswerStandIn;
};
/// Step 23: no collection configuration is loaded.
class CollectionsLoadingStandIn final : public StartupAnswerStandIn<WantToInitializeCollectionConfigs, CollectionConfigsInitializedInfo> {
 public:
  using StartupAnswerStandIn::StartupAnswerStandIn;
};

/// One row per stand-in above but attribution's and tagging's (steps 2, 4 and 5), the currencies' (step 9), the premium wheel's (17), the collections' (23), the shop catalogue's
/// (step 15), the missions' (step 20), the achievements' (step 21) and the quiz's
/// (step 22): their own installers answer those steps in the game; those
/// stand-ins serve the sample and the tests.
class StartupStandInsInstaller final : public engine::di::Installer {
 public:
  StartupStandInsInstaller() = default;
  /// Without the theme steps (18 and 19), for a game whose themes answer them,
  /// and without the daily wheel's step (16) for a game whose wheel answers it.
  explicit StartupStandInsInstaller(bool answerThemeSteps, bool answerDailyRewardStep = true)
      : answerThemeSteps(answerThemeSteps), answerDailyRewardStep(answerDailyRewardStep) {}
  void InstallBindings(engine::di::Container& container) override;

 private:
  bool answerThemeSteps = true;
  bool answerDailyRewardStep = true;
};
/// The premium wheel's and the collections' stand-ins (steps 17 and 23), for tests of the chain without them.
void BindPremiumWheelAndCollectionsStandIns(engine::di::Container& container);
/// The attribution and tagging stand-ins (steps 2, 4 and 5), for tests of the chain without those services.
void BindAttributionAndTaggingStandIns(engine::di::Container& container);
/// The currencies' stand-in on its own, for tests of the chain without the balances.
void BindCurrenciesStandIn(engine::di::Container& container);
/// The missions' stand-in on its own, for tests of the chain without the missions.
void BindMissionsConfigurationStandIn(engine::di::Container& container);
/// The achievements' stand-in on its own, for tests of the chain without the achievements.
void BindAchievementsStandIn(engine::di::Container& container);
/// The shop catalogue's stand-in on its own, for tests of the chain without the shop.
void BindShopRemoteStandIn(engine::di::Container& container);
/// The reward bar's step-table stand-in on its own, for tests of the chain without the table.
void BindEndGameRewardsNoThemeStandIn(engine::di::Container& container);

}  // namespace Startup
