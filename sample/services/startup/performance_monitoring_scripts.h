#pragma once
/// The two scene components that frame the application's start-up for the
/// performance-monitoring SDK: the first starts the SDK (integration testing
/// off) when it wakes, the second tells it that start-up has ended (no
/// properties) when it wakes. The start component belongs to the earliest
/// scene, the end component to where start-up counts as ended.

#include <memory>

#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/sdk/performance_monitoring.h"

namespace SampleGame::Scripts::Startup {

class PerformanceMonitoringStartScript final : public engine::scene::Behaviour {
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

class PerformanceMonitoringEndAppStartupScript final : public engine::scene::Behaviour {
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

}  // namespace SampleGame::Scripts::Startup
