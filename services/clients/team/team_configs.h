#pragma once
/// The team service's endpoint in each environment (the leaderboard host)
/// and the settings of the team cache there.

#include <string>

#include "engine/di/installer.h"
#include "services/clients/team/team_service.h"
#include "services/clients/user/user_configs.h"

namespace Brovik::GameServices::Team {

class TeamServiceConfig final : public ITeamServiceConfig {
 public:
  using Interfaces = engine::di::Interfaces<ITeamServiceConfig>;
  explicit TeamServiceConfig(ServiceEnvironment environment) : environment_(environment) {}
  std::string EndpointBaseUrl() const override { return LeaderboardHostBaseUrl(environment_); }
  engine::core::TimeSpan ResponseTimeout() const override { return engine::core::TimeSpan::FromSecondsExact(30); }
  std::string ToString() const { return EndpointText(EndpointBaseUrl(), ResponseTimeout()); }

 private:
  ServiceEnvironment environment_;
};

CacheSettings TeamMinimalInfoCacheSettings(ServiceEnvironment environment);

/// Binds ITeamServiceConfig and ICacheConfig<TeamMinimalInfo> for one
/// environment. Needs engine::io::DataPaths bound.
class TeamServiceConfigInstaller final : public engine::di::Installer {
 public:
  explicit TeamServiceConfigInstaller(ServiceEnvironment environment) : environment_(environment) {}
  void InstallBindings(engine::di::Container& container) override;

 private:
  ServiceEnvironment environment_;
};

}  // namespace Brovik::GameServices::Team
