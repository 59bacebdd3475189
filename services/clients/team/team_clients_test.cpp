#include <gtest/gtest.h>

#include <functional>

#include "platform/io/cache.h"
#include "services/clients/team/team_configs.h"
#include "services/clients/team/team_service.h"
#include "services/clients/user/client_test_kit.h"

namespace Brovik::GameServices::Team {
namespace {

using namespace testkit;
using velmora::services::testing::Failure;

class TeamClientsTest : public ::testing::Test, public ClientTestBase {
 public:
  TeamClientsTest() {
    endpoint->base = server.Base();
    cache = std::make_shared<Common::Cache::LocalCache::Cache<TeamMinimalInfo>>(cacheConfig, io, scheduler);
    teams = std::make_shared<TeamService>(endpoint, http, cache, auth);
  }
  engine::testing::TempDir folder;
  std::shared_ptr<EnvironmentCacheConfig<TeamMinimalInfo>> cacheConfig =
      std::make_shared<EnvironmentCacheConfig<TeamMinimalInfo>>(folder.Path(), ServiceEnvironment::Local,
                                                                TeamMinimalInfoCacheSettings(ServiceEnvironment::Local));
  std::shared_ptr<TestEndpoint<ITeamServiceConfig>> endpoint = std::make_shared<TestEndpoint<ITeamServiceConfig>>();
  std::shared_ptr<Common::Cache::LocalCache::Cache<TeamMinimalInfo>> cache;
  std::shared_ptr<TeamService> teams;
};

struct TeamOperation {
  const char* path;
  std::function<std::exception_ptr(TeamClientsTest&)> run;
};

#define TEAM_OP(call) [](TeamClientsTest& t) { auto task = call; return t.ErrorOf(task); }
const TeamOperation kTeamOperations[] = {
    {"/Team/GetCurrentTeamInfo", TEAM_OP(t.teams->GetCurrentTeamInfoAsync(kGameId, {}))},
    {"/Team/GetTeamsMinimalInfo", TEAM_OP(t.teams->GetTeamsMinimalInfoAsync(kGameId, {"team-a"}, {}))},
    {"/Team/GetAvailableTeams", TEAM_OP(t.teams->GetAvailableTeamsAsync(kGameId, 12, Language::English, {}))},
    {"/Team/GetCurrentTeamMembers", TEAM_OP(t.teams->GetCurrentTeamMembersAsync(kGameId, {}))},
    {"/Team/SearchTeamsByName", TEAM_OP(t.teams->SearchTeamsByNameAsync(kGameId, "Owl", {}))},
};
#undef TEAM_OP

TEST_F(TeamClientsTest, EveryOperationNeedsALoginAndEndsWithTheErrorOfEachServerFailure) {
  for (const TeamOperation& operation : kTeamOperations) {
    EXPECT_THROW(std::rethrow_exception(operation.run(*this)), User::UserNotAuthenticatedException) << operation.path;
  }
  EXPECT_TRUE(server.Requests().empty());
  LogIn();
  for (const TeamOperation& operation : kTeamOperations) {
    SCOPED_TRACE(operation.path);
    EXPECT_EQ(operation.run(*this), nullptr);
    EXPECT_NE(server.RequestsTo(operation.path).at(0).Header("Brovik-UserToken"), "<none>");
    for (const FailureCase& c : kFailureCases) {
      SCOPED_TRACE(CaseName(c));
      const std::exception_ptr error =
          ErrorUnder(c, operation.path, *endpoint, [&] { return operation.run(*this); });
      ASSERT_TRUE(error);
      EXPECT_STREQ(ToString(Classify<ResponseBaseStatus>(error)), ToString(c.expected));
    }
  }
}

TEST_F(TeamClientsTest, TheTeamAndItsMembersComeInLevelOrder) {
  LogIn();
  const std::string me = auth->GetUserId();
  server.Store().AddTeam({"team-a", me, "Owls", "", "logo-1", 2}, {{me, 3}, {"u-b", 5}, {"u-c", 5}});
  auto info = teams->GetCurrentTeamInfoAsync(kGameId, {});
  const GetCurrentTeamInfoResponse answer = Await(info);
  ASSERT_TRUE(answer.TeamInfo);
  std::vector<std::string> order;
  for (const TeamMember& member : answer.TeamInfo->Members) order.push_back(member.UserId);
  EXPECT_EQ(order, (std::vector<std::string>{"u-b", "u-c", me})) << "level first, then the earlier arrival";

  auto records = teams->GetTeamsMinimalInfoAsync(kGameId, {"team-a", "team-a", "team-x"}, {});
  const auto found = Await(records);
  ASSERT_EQ(found.Teams.size(), 1u);
  EXPECT_EQ(found.Teams[0].Name(), "Owls");
  server.ClearRequests();
  auto cached = teams->GetTeamsMinimalInfoAsync(kGameId, {"team-a"}, {});
  EXPECT_EQ(Await(cached).Teams.size(), 1u);
  EXPECT_TRUE(server.Requests().empty()) << "a cached record needs no request";
}

TEST_F(TeamClientsTest, APlayerWithoutATeamGetsNoTeam) {
  LogIn();
  auto info = teams->GetCurrentTeamInfoAsync(kGameId, {});
  EXPECT_FALSE(Await(info).TeamInfo);
  auto members = teams->GetCurrentTeamMembersAsync(kGameId, {});
  const auto answer = Await(members);
  EXPECT_EQ(answer.Status, GetCurrentTeamMembersStatus::NotInTeam);
  EXPECT_TRUE(answer.Members.empty());
  EXPECT_EQ(nlohmann::json::parse(R"({"id":"t","cdt":0})").get<TeamBasicInfo>().CreateDate(),
            engine::core::DateTime::FromUnixMs(0));
}

}  // namespace
}  // namespace Brovik::GameServices::Team
