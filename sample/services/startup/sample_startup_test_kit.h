#pragma once
/// For tests of the sample game's start-up chain and of what listens to it: a
/// container with the chain, the sample game's answerers (its stand-ins, the
/// currencies' stand-in and the step-15 service), test answerers for the
/// committed services of steps 1, 3, 5, 7, 9 to 12 (unless the test brings
/// its own), a menu-state stream the test drives, a player-account double and
/// a performance SDK that also keeps one trace of moments and breadcrumbs in
/// call order.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shared/startup/startup_test_kit.h"
#include "engine/di/container.h"
#include "engine/sdk/performance_monitoring.h"
#include "engine/testing/test_bed.h"
#include "foundations/controllers/binding_extensions.h"
#include "sample/features/currencies/currencies_test_kit.h"
#include "sample/services/startup/sample_startup_chain.h"
#include "sample/services/startup/sample_startup_stand_ins.h"

namespace SampleGame::Scripts::Startup::testkit {

/// The recording SDK, plus "start <moment>", "end <moment>" and
/// "breadcrumb <text>" in `trace`, which tests may share with other recorders.
class TracingPerformanceMonitoring final : public engine::sdk::IPerformanceMonitoring {
 public:
  explicit TracingPerformanceMonitoring(std::shared_ptr<std::vector<std::string>> trace) : trace_(std::move(trace)) {}
  void SetSessionProperty(std::string_view name, std::string_view value, bool permanent) override {
    recording.SetSessionProperty(name, value, permanent);
  }
  void Start(bool integrationTesting) override { recording.Start(integrationTesting); }
  void EndAppStartup(const std::map<std::string, std::string>& properties = {}) override {
    recording.EndAppStartup(properties);
  }
  void StartMoment(std::string_view name) override {
    trace_->push_back("start " + std::string(name));
    recording.StartMoment(name);
  }
  void EndMoment(std::string_view name) override {
    trace_->push_back("end " + std::string(name));
    recording.EndMoment(name);
  }
  void AddBreadcrumb(std::string_view message) override {
    trace_->push_back("breadcrumb " + std::string(message));
    recording.AddBreadcrumb(message);
  }
  void LogMessage(std::string_view message, engine::sdk::MonitoringSeverity severity) override {
    recording.LogMessage(message, severity);
  }
  void SetUserAsPayer() override { recording.SetUserAsPayer(); }
  std::string DeviceId() const override { return recording.DeviceId(); }

  engine::sdk::RecordingPerformanceMonitoring recording;

 private:
  std::shared_ptr<std::vector<std::string>> trace_;
};

struct SampleStartupBedOptions {
  /// Binds more (the services under test) before the chain is installed.
  std::function<void(engine::di::Container&, engine::testing::TestBed&)> extra;
  /// False leaves step 7 to `extra` (the configuration values service).
  bool configValuesStandIn = true;
};

/// The sample game's chain in a container of its own on a test bed.
struct SampleStartupBed {
  explicit SampleStartupBed(SampleStartupBedOptions options = {}) {
    namespace kit = ::Startup::testkit;
    using B = Common::BindingExtensions;
    bed.Log();  // capture from the start
    bed.Load([](engine::scene::SceneBuilder&) {},
             [&](engine::di::Container& c) {
               container = &c;
               kit::BindChainInputs(c, bed, performance, menuStates, user);
               B::BindController<kit::CrashlyticsStandIn>(c);
               B::BindController<kit::LocalizationStandIn>(c);
               B::BindController<kit::TrackingStandIn>(c);
               if (options.configValuesStandIn) B::BindController<kit::ConfigValuesStandIn>(c);
               B::BindController<kit::GameConfigurationStandIn>(c);
               B::BindController<kit::DailyGameConfigurationStandIn>(c);
               B::BindController<kit::UserSaveDataStandIn>(c);
               B::BindController<kit::DailyGameSaveDataStandIn>(c);
               c.Install<SampleStartupStandInsInstaller>();
               B::BindController<::Startup::QuizConfigurationStandIn>(c);  // step 16's service is the quiz library
               B::BindController<::Startup::MissionsConfigurationStandIn>(c);  // step 13's, the daily missions
               c.Install<Currencies::testkit::InMemoryCurrenciesInstaller>();
               c.Install<PremiumDailyRewardInstaller>();
               if (options.extra) options.extra(c, bed);
               c.Install<PluginInitializationOrderInstaller>();
             });
    chain = container->Resolve<PluginInitializationOrderController>();
    requests = container->Resolve<PluginInitializationRequests>();
  }

  bool Complete() const { return chain->CurrentStep() == kSampleStartupStepCount + 1; }
  /// Moments started so far, in order.
  std::vector<std::string> MomentNames() const {
    std::vector<std::string> names;
    for (const auto& m : performance->recording.Moments()) names.push_back(m.name);
    return names;
  }

  engine::testing::TestBed bed;
  engine::di::Container* container = nullptr;
  std::shared_ptr<std::vector<std::string>> trace = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<TracingPerformanceMonitoring> performance = std::make_shared<TracingPerformanceMonitoring>(trace);
  std::shared_ptr<::Startup::testkit::MenuStates> menuStates = std::make_shared<::Startup::testkit::MenuStates>();
  std::shared_ptr<::Startup::testkit::FakeUser> user = std::make_shared<::Startup::testkit::FakeUser>();
  std::shared_ptr<PluginInitializationOrderController> chain;
  std::shared_ptr<PluginInitializationRequests> requests;
};

}  // namespace SampleGame::Scripts::Startup::testkit
