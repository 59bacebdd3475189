// Stand-in: answers start-up steps 2, 4, 6, 14 and 17 in the sample's test beds that leave their services out (next dispatch); the main scene binds none.
#pragma once
/// The sample game's start-up answerers for test beds without the steps'
/// services. The steps share their signals with the shipped game, so the
/// shipped game's answerers serve here too; only the GDPR consent step has one
/// of its own. One flag each in StandInSteps:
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

/// The steps the stand-ins answer; a scene that installs a step's own service leaves its flag off.
struct StandInSteps {
  bool attribution = true;
  bool analyticsTagging = true;
  bool consent = true;
  bool dailyReward = true;
  bool collections = true;
};

class SampleStartupStandInsInstaller final : public engine::di::Installer {
 public:
  SampleStartupStandInsInstaller() = default;
  explicit SampleStartupStandInsInstaller(StandInSteps steps) : steps(steps) {}
  void InstallBindings(engine::di::Container& container) override;

 private:
  StandInSteps steps;
};

}  // namespace SampleGame::Scripts::Startup
