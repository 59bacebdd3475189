/*
 * Wires the teams panel into the container: the server over the facade and web clients, the three
 * functions the row adapters call, and the panel controller. The controller's method resolves the
 * server bound here, the four scene lists and the name function, and builds the ranked lists from
 * them. Level and language go in as functions, so they are read when teams to join are requested,
 * not when the panel is built. Whatever is resolved by id must already be bound by the scene when
 * these methods run.
 */
#include "services/leaderboards/team_lists_installer.h"

#include <string>

#include "services/clients/leaderboard/leaderboard_service.h"
#include "services/clients/team/team_service.h"
#include "services/clients/team_leaderboard/team_leaderboard_service.h"
#include "services/clients/user/authentication_service.h"
#include "services/clients/user/user_service.h"
#include "services/facade/client_bundle_service.h"

namespace Lettora::Scripts::Runtime::Leaderboard::Teams {

namespace GS = Brovik::GameServices;
using engine::tasks::CancellationToken;
using engine::tasks::Task;

// Compares the whole code, case included: "fr_FR" gives French, while "fr" or "fr_CA" falls
// through to English.
GS::Team::Language TeamLanguageOf(const std::string& gameLanguage) {
  if (gameLanguage == "fr_FR") return GS::Team::Language::French;
  if (gameLanguage == "de_DE") return GS::Team::Language::German;
  if (gameLanguage == "it_IT") return GS::Team::Language::Italian;
  return GS::Team::Language::English;
}

void TeamListsInstaller::InstallBindings(engine::di::Container& container) {
  using Adapter = TeamRowsAdapter;
  container.Bind<ITeamListsServer>()
      .FromMethod([](const engine::di::InjectContext& c) -> std::shared_ptr<ITeamListsServer> {
        // The braced values fill the dependencies by position, so their order has to follow the
        // struct's fields.
        return std::make_shared<ClientBundleTeamListsServer>(ClientBundleTeamListsServer::Dependencies{
            c.Resolve<ClientBundle::ClientBundleService>(), c.Resolve<GS::User::IAuthenticationService>(),
            c.Resolve<GS::User::IUserService>(), c.Resolve<GS::Team::ITeamService>(),
            c.Resolve<GS::TeamLeaderboard::ITeamLeaderboardService>(), c.Resolve<GS::Leaderboard::ILeaderboardService>()});
      })
      .AsSingle();
  container.Bind<Adapter::GetPrefab>()
      .FromMethod([](const engine::di::InjectContext& c) {
        // The template component is resolved once and kept by the function. The model is ignored,
        // so teams and players share one prefab.
        auto rowTemplate = c.Resolve<TeamRowTemplate>("LeaderboardMenu/Teams/RowTemplate");
        return std::make_shared<Adapter::GetPrefab>([rowTemplate](const TeamRowModel&) { return rowTemplate->Template; });
      })
      .AsSingle();
  // With a single prefab for all rows, an existing row view can take over any model.
  container.Bind<Adapter::IsPrefabRepresentation>().FromInstance(
      std::make_shared<Adapter::IsPrefabRepresentation>([](TeamRowExposer&, const TeamRowModel&) { return true; }));
  container.Bind<Adapter::UpdateItemView>().FromInstance(std::make_shared<Adapter::UpdateItemView>(
      [](int, TeamRowExposer& row, const TeamRowModel& model, bool pinned, CancellationToken) -> Task<> {
        // The filling awaits nothing, so the index and the token are not needed.
        FillTeamRow(row, model, pinned);
        co_return;
      }));
  container.BindInterfacesAndSelfTo<TeamListsPanelController>()
      .FromMethod([](const engine::di::InjectContext& c) {
        // Holds the context by reference, which is fine only because it is called within this
        // method and not stored.
        const auto list = [&c](const char* id) { return std::make_shared<TeamRowsOnList>(c.Resolve<Adapter>(id)); };
        std::shared_ptr<LeaderboardDisplayNameFunc> defaultName = c.Resolve<LeaderboardDisplayNameFunc>();
        TeamListNames names;
        // A player without a usable name, or another player's refused one, gets the game's default name.
        names.getUserDisplayNameIfEmpty = [defaultName](GS::User::UserInfo user, CancellationToken) -> Task<std::string> {
          co_return (*defaultName)(user.uid);
        };
        names.getUserDisplayNameIfBadBehaviour = names.getUserDisplayNameIfEmpty;
        auto localization = c.Resolve<::Localization::ILocalizationManager>();
        // The four lists have the same type and are matched by position: group teams, group
        // members, top, members. Swapping two would still compile and put rows on the wrong list.
        auto lists = TeamListsPanelLists::Make(c.Resolve<ITeamListsServer>(),
                                               {list("LeaderboardMenu/Teams/GroupTeams"), list("LeaderboardMenu/Teams/GroupMembers"),
                                                list("LeaderboardMenu/Teams/TopTeams"), list("LeaderboardMenu/Teams/Members")},
                                               names, localization);
        // The save is optional: a missing binding leaves a null pointer, which the level function
        // below turns into 0.
        std::shared_ptr<CurrentSaveProperty> save = c.TryResolve<CurrentSaveProperty>();
        return std::make_shared<TeamListsPanelController>(TeamListsPanelController::Parts{
            engine::di::Id<"LeaderboardMenu/Teams", TeamListsPanelExposer>(c.Resolve<TeamListsPanelExposer>("LeaderboardMenu/Teams")),
            c.Resolve<::Transitions::ICurrentMenuStateController>(),
            c.Resolve<ClientBundle::IClientBundleConfigurationService>(), localization, std::move(lists),
            [save]() -> int64_t {
              // Checked on each call, so a save loaded after the panel was built still counts.
              if (!save || !save->Value().UserSaveData) return 0;
              return save->Value().UserSaveData->MaxLevelIndexCompleted();
            },
            [localization] { return TeamLanguageOf(localization->GetLanguage()); }});
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Lettora::Scripts::Runtime::Leaderboard::Teams
