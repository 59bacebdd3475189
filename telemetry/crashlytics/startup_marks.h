#pragma once
/// Scene components around the application's own start: the performance SDK
/// started and told when the start is over, each when its object wakes, and a
/// tester that makes the crash reporter receive a report every 61 frames.
/// Which scenes carry them is scene data: the start component belongs to the
/// first scene, before the start-up chain records its moments.

#include <memory>

#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/sdk/crash_reporting.h"
#include "engine/sdk/performance_monitoring.h"

namespace Lettora::Scripts::Runtime::BrovikEmbrace {

/// On wake-up: starts the performance SDK, integration testing off.
class BrovikEmbraceSDKStartScript final : public engine::scene::Behaviour {
 public:
  using Inject = engine::di::Deps<engine::sdk::IPerformanceMonitoring>;
  void Construct(std::shared_ptr<engine::sdk::IPerformanceMonitoring> performance) {
    performance_ = std::move(performance);
  }

 protected:
  void Awake() override { performance_->Start(false); }

 private:
  std::shared_ptr<engine::sdk::IPerformanceMonitoring> performance_;
};

/// On wake-up: ends the SDK's application start-up measure, no properties.
class BrovikEmbraceSDKEndAppStartupScript final : public engine::scene::Behaviour {
 public:
  using Inject = engine::di::Deps<engine::sdk::IPerformanceMonitoring>;
  void Construct(std::shared_ptr<engine::sdk::IPerformanceMonitoring> performance) {
    performance_ = std::move(performance);
  }

 protected:
  void Awake() override { performance_->EndAppStartup(); }

 private:
  std::shared_ptr<engine::sdk::IPerformanceMonitoring> performance_;
};

}  // namespace Lettora::Scripts::Runtime::BrovikEmbrace

namespace Crashlytics {

/// Reports "test exception please ignore" as a non-fatal exception on its
/// first frame and then on every 61st. Nothing creates it: only a scene that
/// carries it makes it run.
class CrashlyticsTester final : public engine::scene::Behaviour {
 public:
  static constexpr int kFramesBetweenReports = 60;
  using Inject = engine::di::Deps<engine::sdk::ICrashReporting>;
  CrashlyticsTester() { ReceiveUpdates(kUpdate); }
  void Construct(std::shared_ptr<engine::sdk::ICrashReporting> crashReporting) {
    crashReporting_ = std::move(crashReporting);
  }

  int updatesBeforeException = 0;

 protected:
  void Start() override { updatesBeforeException = 0; }
  void Update() override;

 private:
  std::shared_ptr<engine::sdk::ICrashReporting> crashReporting_;
};

}  // namespace Crashlytics
