#pragma once
/// Where the leaderboard service lives in each environment (Local: the
/// "VELMORA_LOCAL_LEADERBOARD_SERVICE_URL" setting, else port 8081), the
/// score retry processor's pace and the score retry cache's settings. The
/// retry file is encrypted everywhere but Local.

#include <string>

#include "engine/core/date_time.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "services/clients/leaderboard/leaderboard_models.h"
#include "services/clients/user/user_configs.h"

namespace Brovik::GameServices::Leaderboard {

class ILeaderboardServiceConfig {
 public:
  virtual ~ILeaderboardServiceConfig() = default;
  virtual std::string EndpointBaseUrl() const = 0;
  virtual engine::core::TimeSpan ResponseTimeout() const = 0;
};

class IAddScoreRetryProcessorConfig {
 public:
  virtual ~IAddScoreRetryProcessorConfig() = default;
  virtual bool Enabled() const = 0;
  virtual engine::core::TimeSpan RetryInterval() const = 0;
};

class LeaderboardServiceConfig final : public ILeaderboardServiceConfig {
 public:
  using Interfaces = engine::di::Interfaces<ILeaderboardServiceConfig>;
  explicit LeaderboardServiceConfig(ServiceEnvironment environment) : environment_(environment) {}
  std::string EndpointBaseUrl() const override;
  engine::core::TimeSpan ResponseTimeout() const override { return engine::core::TimeSpan::FromSecondsExact(30); }
  std::string ToString() const { return EndpointText(EndpointBaseUrl(), ResponseTimeout()); }

 private:
  ServiceEnvironment environment_;
};

/// 5 seconds in Local and Dev, 30 in Stage and Prod.
class AddScoreRetryProcessorConfig final : public IAddScoreRetryProcessorConfig {
 public:
  using Interfaces = engine::di::Interfaces<IAddScoreRetryProcessorConfig>;
  explicit AddScoreRetryProcessorConfig(ServiceEnvironment environment) : environment_(environment) {}
  bool Enabled() const override { return true; }
  engine::core::TimeSpan RetryInterval() const override;
  std::string ToString() const;

 private:
  ServiceEnvironment environment_;
};

CacheSettings AddScoreRetryCacheSettings(ServiceEnvironment environment);

/// Binds ILeaderboardServiceConfig, IAddScoreRetryProcessorConfig and
/// ICacheConfig<AddScoreInfo> for one environment. Needs engine::io::DataPaths bound.
class LeaderboardServiceConfigInstaller final : public engine::di::Installer {
 public:
  explicit LeaderboardServiceConfigInstaller(ServiceEnvironment environment) : environment_(environment) {}
  void InstallBindings(engine::di::Container& container) override;

 private:
  ServiceEnvironment environment_;
};

}  // namespace Brovik::GameServices::Leaderboard
