// Broken data on the chain: a step whose asset is missing or unreadable, or
// whose handler throws, writes one "[Startup] <step>: <what>: <reason>" line
// and still answers, so the chain reaches its end.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/startup/startup_test_kit.h"
#include "engine/core/log.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/crash_reporting.h"
#include "engine/sdk/system_language.h"
#include "monetisation/consent/tracking_authorization.h"
#include "platform/config/platform_test_kit.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/localisation/localization_helper_service.h"
#include "platform/localisation/localization_manager.h"
#include "platform/localisation/localization_startup.h"
#include "telemetry/crashlytics/firebase_crashlytics_controller.h"

namespace Startup {
namespace {

constexpr const char* kTable = "Key,en_US,fr_FR,de_DE,it_IT\nHello,Hello,Bonjour,Hallo,Ciao\n";

class ThrowingCrashReporting final : public engine::sdk::ICrashReporting {
 public:
  void Start() override { throw std::runtime_error("no crash directory"); }
  void Log(std::string_view) override {}
  void RecordException(const std::exception&) override {}
};

/// What a row breaks; everything else is sound.
struct Faults {
  enum class Table { Sound, Missing, Malformed } table = Table::Sound;
  bool crashReporterThrows = false;
  bool trackingListenerThrows = false;
};

struct BrokenRow {
  const char* name;
  Faults faults;
  std::string line;
};

class BrokenDataTest : public ::testing::TestWithParam<BrokenRow> {};

TEST_P(BrokenDataTest, WritesOneStartupLineAndTheChainStillCompletes) {
  const Faults& faults = GetParam().faults;
  std::shared_ptr<PlatformTestKit::FrameAssetLoader> loader;
  engine::rx::Disposable brokenListener;
  testkit::StartupBed s(
      [&](engine::di::Container& c, engine::testing::TestBed& bed) {
        loader = std::make_shared<PlatformTestKit::FrameAssetLoader>(bed.Loop());
        if (faults.table == Faults::Table::Sound) loader->Put("Localization", kTable);
        if (faults.table == Faults::Table::Malformed) loader->Put("Localization", "Key,en_US,fr_FR\nHello,Hello\n");
        if (faults.table == Faults::Table::Missing) loader->FailWith("Localization", "no such file");
        auto languages = std::make_shared<Localization::test_kit::GameLanguages>();
        auto helper = std::make_shared<Localization::LocalizationHelperService>(
            languages, bed.Preferences(), std::make_shared<engine::sdk::DeviceLanguage>(engine::sdk::SystemLanguage::English));
        c.Bind<engine::io::IAssetLoader>().FromInstance(loader);
        c.Bind<Localization::ILocalizationHelperService>().FromInstance(helper);
        c.Bind<Localization::ILocalizationManager>().FromInstance(std::make_shared<Localization::LocalizationManager>(
            helper, languages, std::shared_ptr<engine::core::Clocks>(std::shared_ptr<void>(), &bed.Clocks())));
        Common::BindingExtensions::BindController<Localization::LocalizationManagerInitializeController>(c);

        auto analytics = std::make_shared<engine::sdk::RecordingAnalytics>(bed.Loop());
        c.Bind<engine::sdk::IAnalytics>().FromInstance(analytics);
        if (faults.crashReporterThrows) {
          c.Bind<engine::sdk::ICrashReporting>().FromInstance(std::make_shared<ThrowingCrashReporting>());
        } else {
          c.Bind<engine::sdk::ICrashReporting>().FromInstance(std::make_shared<engine::sdk::RecordingCrashReporting>());
        }
        c.Install<Crashlytics::FirebaseCrashlyticsInstaller>();
        c.Install<Common::iOSATTPopup::Runtime::iOSATTPopupInstaller>();
      },
      false, {}, true, false);
  if (faults.trackingListenerThrows) {
    auto tracking = s.container->Resolve<Common::iOSATTPopup::Runtime::IiOSATTResultProperty>();
    brokenListener = tracking->Result().Subscribe([](Common::iOSATTPopup::Runtime::iOSATTResult result) {
      if (result == Common::iOSATTPopup::Runtime::iOSATTResult::Unavailable) throw std::runtime_error("listener broke");
    });
  }

  s.menuStates->LoadingDone();
  ASSERT_TRUE(s.bed.RunUntil([&] { return s.Complete(); }, 300)) << "stopped at step " << s.chain->CurrentStep();
  std::vector<std::string> startupLines;
  for (const auto& line : s.bed.Log().Messages(engine::core::LogLevel::Error))
    if (line.starts_with("[Startup]")) startupLines.push_back(line);
  const std::vector<std::string> expected =
      GetParam().line.empty() ? std::vector<std::string>{} : std::vector<std::string>{GetParam().line};
  EXPECT_EQ(startupLines, expected);
  EXPECT_EQ(s.user->loadings.Value().Count, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BrokenDataTest,
    ::testing::Values(
        BrokenRow{"SoundData", {}, ""},
        BrokenRow{"TextTableMissing",
                  {.table = Faults::Table::Missing},
                  "[Startup] localisation: Localization: cannot be used for the language en_US: Impossible to load "
                  "localization ! No viable language found !"},
        BrokenRow{"TextTableMalformed",
                  {.table = Faults::Table::Malformed},
                  "[Startup] localisation: Localization: cannot be used for the language en_US: Malformed CSV at "
                  "line 2 (record 1): the record has 2 fields, the header 3"},
        BrokenRow{"CrashReporterStartThrows",
                  {.crashReporterThrows = true},
                  "[Startup] crash reporting: start: no crash directory"},
        BrokenRow{"TrackingResultListenerThrows",
                  {.trackingListenerThrows = true},
                  "[Startup] tracking authorization: handler: listener broke"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Startup
