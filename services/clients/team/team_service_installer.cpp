/*
 * Registers one TeamService and one cache of short team records; their settings,
 * ITeamServiceConfig and ICacheConfig<TeamMinimalInfo>, are bound separately by
 * TeamServiceConfigInstaller, so both installers must run.
 */
#include "services/clients/team/team_service_installer.h"

#include "engine/di/container.h"
#include "platform/io/cache.h"
#include "services/clients/team/team_service.h"
#include "services/clients/user/user_service_installer.h"

namespace Brovik::GameServices::Team {

void TeamServiceInstaller::InstallBindings(engine::di::Container& container) {
  BindSharedClientParts(container);
  container.BindInterfacesAndSelfTo<TeamService>().AsSingle().NonLazy();
  container.BindInterfacesTo<Common::Cache::LocalCache::Cache<TeamMinimalInfo>>().AsSingle().NonLazy();
}

}  // namespace Brovik::GameServices::Team
