// Stand-in: answers start-up steps 2, 4, 6, 14 and 17 of the sample game (next dispatch) and does none of their services' work.
#pragma once
/// The sample game's start-up answerers for the services not built yet. The
/// steps share their signals with the shipped game, so the shipped game's
/// answerers serve here too; only the GDPR consent step has one of its own.
/// One row each in SampleStartupStandInsInstaller, so the service that
/// replaces one deletes its row and installs its own installer:
///
/// | step | answerer                               | leaves out                          |
/// |------|----------------------------------------|-------------------------------------|
/// | 2    | ::Startup::AdjustInitializationStandIn  | starting the attribution SDK        |
/// | 4    | ::Startup::CustomUserPropertyStandIn    | the analytics user properties       |
/// | 6    | GdprInitialisationStandIn              | the consent popup and stored consent (not in the main scene, which has the consent feature) |
/// | 14   | ::Startup::DailyRewardConfigurationStandIn | the daily reward (not in the main scene, which has it) |
/// | 17   | ::Startup::CollectionsLoadingStandIn    | loading the collection example      |
///
/// Step 8 (currencies) stands in beside the balances' stand-in
/// (sample/features/currencies); step 13 is answered by the daily missions
/// (sample/features/missions), step 15 has a permanent service, and step 16
/// is answered by the quiz library once its questions are loaded.

#include "shared/startup/startup_signals.h"
#include "shared/startup/startup_stand_in.h"
#include "shared/startup/startup_stand_ins.h"
#include "engine/di/installer.h"

namespace SampleGame::Scripts::Startup {

/// Step 6: no consent popup is asked for and no consent is stored.
class GdprInitialisationStandIn final
    : public ::Startup::StartupAnswerStandIn<::Startup::WantToInitializeGdprInfo, ::Startup::GdprInitializedInfo> {
 public:
  using StartupAnswerStandIn::StartupAnswerStandIn;
};

class SampleStartupStandInsInstaller final : public engine::di::Installer {
 public:
  SampleStartupStandInsInstaller() = default;
  /// Without step 6's answerer, for a scene that installs the consent feature, and without step 14's
  /// for one that installs the daily reward.
  explicit SampleStartupStandInsInstaller(bool answerConsentStep, bool answerDailyRewardStep = true)
      : answerConsentStep(answerConsentStep), answerDailyRewardStep(answerDailyRewardStep) {}
  void InstallBindings(engine::di::Container& container) override;

 private:
  bool answerConsentStep = true;
  bool answerDailyRewardStep = true;
};

}  // namespace SampleGame::Scripts::Startup
