// The sample game's start-up and service units installed together, in the
// main installer's relative order, over the contracts the composition root
// brings: the container finds every dependency, starts, and the chain runs to
// the end of loading with the real configuration values at its step 7.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shared/saves/user_save_data.h"
#include "engine/di/container.h"
#include "engine/rx/replay_subject.h"
#include "engine/rx/subject.h"
#include "engine/sdk/haptics.h"
#include "engine/testing/test_bed.h"
#include "foundations/scenes/scene_platform.h"
#include "platform/config/default_config_values_service.h"
#include "platform/device_services/vibrations.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/localisation/localization_manager.h"
#include "sample/services/ab_test/sample_ab_test.h"
#include "sample/services/config_values/sample_config_values.h"
#include "sample/services/debug_panel/debug_panel_feeders.h"
#include "platform/localisation/remaining_time_text_controller.h"
#include "sample/services/localization/sample_languages.h"
#include "sample/services/startup/premium_daily_reward_answer.h"
#include "sample/services/startup/sample_startup_test_kit.h"
#include "shared/vibrations/vibration_streams.h"
#include "telemetry/ab_testing/ab_testing_controller.h"

namespace SampleGame::Scripts {
namespace {

class VibrationsSetting final : public Common::IObservable<User::VibrationsToggled> {
 public:
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<User::VibrationsToggled> observer) override {
    return values.SubscribeObserver(std::move(observer));
  }
  engine::rx::ReplaySubject<User::VibrationsToggled> values{1};
};

// No save is ever emitted on this one, so the units that follow the saves must start, and the
// chain must finish, without one.
class LastSaves final : public User::ILastUserSaveDataStream<float> {
 public:
  engine::rx::Disposable SubscribeObserver(
      engine::rx::ObserverPtr<std::shared_ptr<User::IUserSaveData<float>>> observer) override {
    return saves.SubscribeObserver(std::move(observer));
  }
  engine::rx::ReplaySubject<std::shared_ptr<User::IUserSaveData<float>>> saves{1};
};

// Fills the scene manager's place in the graph. Each load is answered with null, so the test holds
// only while no unit here uses the returned operation.
struct NoSceneLoads final : Common::ISceneManager {
  std::shared_ptr<Common::ISceneLoadOperation> LoadSceneAsync(int32_t, Common::LoadSceneMode) override {
    return nullptr;
  }
};

using engine::testing::Borrow;

// Runs in phases whose order matters: bind the outside contracts, install the units, validate the
// graph, start, let the chain begin, then sample one result from several of the units.
TEST(SampleServices, InstalledTogetherTheyFindEveryDependencyStartAndRunTheChainToTheEndOfLoading) {
  namespace kit = ::Startup::testkit;
  using B = Common::BindingExtensions;
  // Declared before the container and so destroyed after it. The scheduler and clocks bound below
  // belong to the bed.
  engine::testing::TestBed bed;
  // Shared between the performance monitoring, which is given it to write to, and the test, which
  // reads its last entry once the chain is done.
  auto trace = std::make_shared<std::vector<std::string>>();
  auto performance = std::make_shared<Startup::testkit::TracingPerformanceMonitoring>(trace);
  auto menuStates = std::make_shared<kit::MenuStates>();
  auto user = std::make_shared<kit::FakeUser>();
  auto setting = std::make_shared<VibrationsSetting>();
  // Kept in a variable, like the other fakes the test reads later, because the container knows it
  // only by its interface.
  auto haptics = std::make_shared<engine::sdk::RecordingHaptics>();

  auto c = engine::di::Container::Create();
  // What the composition root and the application bring.
  c->Bind<engine::rx::MainThreadScheduler>().FromInstance(Borrow(bed.Rx()));
  c->Bind<engine::core::Clocks>().FromInstance(Borrow(bed.Clocks()));
  c->Bind<engine::io::IPreferences>().FromInstance(bed.Preferences());
  c->Bind<engine::sdk::IPerformanceMonitoring>().FromInstance(performance);
  c->Bind<engine::sdk::IHaptics>().FromInstance(haptics);
  c->Bind<Common::ISceneManager>().FromInstance(std::make_shared<NoSceneLoads>());
  c->Bind<Transitions::ICurrentMenuStateStream>().FromInstance(menuStates);
  c->Bind<User::IUserAccountAndPreferencesController>().FromInstance(user);
  c->Bind<Common::IObservable<User::VibrationsToggled>>().FromInstance(setting);
  c->Bind<User::ILastUserSaveDataStream<float>>().FromInstance(std::make_shared<LastSaves>());
  c->Bind<::Localization::ILocalizationHelperService>().FromInstance(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>());
  c->BindInterfacesTo<::Localization::LocalizationManager>().AsSingle();
  // The committed services of steps 1, 3, 5 and 9 to 12 need their SDKs, assets and files.
  B::BindController<kit::CrashlyticsStandIn>(*c);
  B::BindController<kit::LocalizationStandIn>(*c);
  B::BindController<kit::TrackingStandIn>(*c);
  B::BindController<kit::GameConfigurationStandIn>(*c);
  B::BindController<kit::DailyGameConfigurationStandIn>(*c);
  B::BindController<kit::UserSaveDataStandIn>(*c);
  B::BindController<kit::DailyGameSaveDataStandIn>(*c);

  // The sample game's units, in the main installer's relative order.
  c->Install<::DefaultConfig::Runtime::DefaultConfigInstaller>();
  c->Install<Startup::PluginInitializationOrderInstaller>();
  c->Install<DefaultConfig::ConfigInstaller>();
  c->Install<Common::Vibrations::Runtime::VibrationInstaller>();
  c->Install<Vibrations::VibrationInstaller>();
  c->Install<Currencies::testkit::InMemoryCurrenciesInstaller>();
  // The feeders need both the currency units installed just above and the save stream bound
  // earlier. The check with Diamonds below goes through this pair.
  c->Install<DebugPanel::SampleGameDebugPanelInstaller<float>>();
  c->Install<ABTest::SampleGameABTestInstaller>();
  Localization::BindAvailableGameLanguagesService(*c);
  c->Install<Localization::SampleGameLocalizationInstaller>();
  c->Install<Startup::PremiumDailyRewardInstaller>();
  c->Install<Startup::SampleStartupStandInsInstaller>();
  B::BindController<::Startup::QuizConfigurationStandIn>(*c);  // step 16's service is the quiz library
  B::BindController<::Startup::MissionsConfigurationStandIn>(*c);  // step 13's, the daily missions

  // Validating before Start turns a missing binding into a readable report. The ASSERT ends the
  // test there, so an incomplete graph is never started.
  const auto report = c->Validate();
  ASSERT_TRUE(report.Ok()) << report.ToString();
  c->Start();

  // Read between Start and LoadingDone, so the assignment cannot be the work of a chain step.
  const auto assigned = c->Resolve<engine::rx::IReadOnlyReactiveProperty<::ABTesting::AssignedABTestId>>();
  EXPECT_TRUE(assigned->Value().isInitialized) << "assigned before the chain begins";

  // The chain waits for this signal, so everything checked above happened before its first step.
  menuStates->LoadingDone();
  auto chain = c->Resolve<Startup::PluginInitializationOrderController>();
  // The end is marked by a step number one past the last step. The wait is bounded, and an ASSERT
  // is used because the checks below would mean nothing after a chain that stopped halfway.
  ASSERT_TRUE(bed.RunUntil([&] { return chain->CurrentStep() == Startup::kSampleStartupStepCount + 1; }, 200));
  // Looks at the last entry alone: the breadcrumb must be there and nothing may be traced after
  // it.
  EXPECT_EQ(trace->back(), "breadcrumb Loading Completed");
  // The end of loading is announced to the user controller exactly once.
  EXPECT_EQ(user->loadings.Value().Count, 1);
  // Read only after the chain has finished, because the values are not there until their step has
  // run.
  EXPECT_EQ(c->Resolve<::DefaultConfig::Runtime::IConfigValuesService>()->GetIntValue("quiz_min_level"), 20);

  auto currencies = c->Resolve<DebugPanel::IDebugPanelCurrenciesController>();
  // Written through the debug panel and read back through the currencies' own contract, which
  // shows that both work on one store and not on two instances.
  currencies->SetCurrencyValue(Currencies::CurrencyType::Diamonds, 50);
  EXPECT_EQ(c->Resolve<Currencies::ICurrentValues>()->CurrencyCurrentValue(Currencies::CurrencyType::Diamonds).Value(),
            50);

  // The setting is switched on first and then a single vibration is requested, so exactly one
  // light impact must have been recorded.
  user->vibrations.SetValue({true});
  c->Resolve<Common::Vibrations::Runtime::ISimpleLightVibrationStream>()->Vibrate();
  EXPECT_EQ(haptics->Count(engine::sdk::HapticKind::LightImpact), 1u);

  // Asks through the interface, so it covers the binding of the language service as well as its
  // list.
  EXPECT_TRUE(c->Resolve<::Localization::IAvailableGameLanguagesService>()->IsGameLanguageAvailable("es_ES"));
  // Disposed by hand while the bed, the fakes and the resolved services are all still alive, not
  // in the middle of the locals' destruction.
  c->Dispose();
}

}  // namespace
}  // namespace SampleGame::Scripts
