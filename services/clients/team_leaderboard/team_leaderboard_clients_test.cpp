/*
 * Tests the team leaderboard client against a test server: the target and token of its requests,
 * the error each server failure ends in, the optional body fields, the resend of stored scores,
 * and the row orders. The fixture wires a real service and a real retry cache to that server, and
 * a table of operations lets one test run every call through the same failures. The last test
 * needs no server and checks the model functions directly.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/io/cache.h"
#include "services/clients/team_leaderboard/team_leaderboard_service.h"
#include "services/clients/user/client_test_kit.h"

namespace Brovik::GameServices::TeamLeaderboard {
namespace {

using namespace testkit;
using velmora::services::testing::Failure;

// Starts logged out; a test that needs a token calls LogIn itself.
class TeamLeaderboardClientsTest : public ::testing::Test, public ClientTestBase {
 public:
  // The endpoint and the cache settings already exist here, made by the member initializers below.
  // The cache is initialized before the service receives it.
  TeamLeaderboardClientsTest() {
    endpoint->base = server.Base();
    cache = std::make_shared<Common::Cache::LocalCache::Cache<AddTeamScoreInfo>>(cacheConfig, io, scheduler);
    cache->Initialize();
    service = std::make_shared<TeamLeaderboardService>(endpoint, http, cache, auth);
  }
  // Sorted so that tests can compare whole lists without relying on the cache's own order.
  std::vector<std::string> WaitingIds() const {
    std::vector<std::string> ids;
    for (const AddTeamScoreInfo& info : cache->GetRawItemsDeepCopy()) ids.push_back(info.id);
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  // Must stay above cacheConfig, whose initializer reads its path. Members are destroyed in
  // reverse, so the folder also outlives the fixture's hold on the cache and the service.
  engine::testing::TempDir folder;
  std::shared_ptr<EnvironmentCacheConfig<AddTeamScoreInfo>> cacheConfig =
      std::make_shared<EnvironmentCacheConfig<AddTeamScoreInfo>>(folder.Path(), ServiceEnvironment::Stage,
                                                                 AddTeamScoreRetryCacheSettings(ServiceEnvironment::Stage));
  std::shared_ptr<TestEndpoint<ITeamLeaderboardServiceConfig>> endpoint =
      std::make_shared<TestEndpoint<ITeamLeaderboardServiceConfig>>();
  std::shared_ptr<Common::Cache::LocalCache::Cache<AddTeamScoreInfo>> cache;
  std::shared_ptr<TeamLeaderboardService> service;
};

// One service call with the path and query it must produce.
struct TeamLeaderboardOperation {
  const char* path;
  const char* query;
  // Starts the call afresh and gives back its error, or null when it succeeded, so one row can run
  // many times.
  std::function<std::exception_ptr(TeamLeaderboardClientsTest&)> run;
};

// The lambda captures nothing and gets the fixture as t, because the table is built before any
// fixture exists. The task has a name so that it lives until ErrorOf is done with it.
#define TL_OP(call) [](TeamLeaderboardClientsTest& t) { auto task = call; return t.ErrorOf(task); }
// The top leaderboard call takes no season, so its query holds the game tag alone.
const TeamLeaderboardOperation kTeamLeaderboardOperations[] = {
    {"/TeamLeaderboard/AddTeamScore", "?tag_game_id=velmora&tag_season_id=4",
     TL_OP(t.service->AddTeamScoreAsync(kGameId, "team-a", 4, 3, 12, {}))},
    {"/TeamLeaderboard/GetCurrentGroup", "?tag_game_id=velmora&tag_season_id=4",
     TL_OP(t.service->GetCurrentGroupAsync(kGameId, 4, "team-a", {}))},
    {"/TeamLeaderboard/GetLastPeriodResult", "?tag_game_id=velmora&tag_season_id=4",
     TL_OP(t.service->GetLastPeriodResultAsync(kGameId, 4, "team-a", {}))},
    {"/TeamLeaderboard/GetTopLeaderboard", "?tag_game_id=velmora",
     TL_OP(t.service->GetTopLeaderboardAsync(kGameId, std::nullopt, {}))},
};
#undef TL_OP

TEST_F(TeamLeaderboardClientsTest, EveryOperationEndsWithTheErrorOfEachServerFailure) {
  for (const TeamLeaderboardOperation& operation : kTeamLeaderboardOperations) {
    // Nobody is logged in yet, so the call has to fail on the missing token.
    EXPECT_THROW(std::rethrow_exception(operation.run(*this)), User::UserNotAuthenticatedException) << operation.path;
  }
  // Shows that the login check comes before any sending.
  EXPECT_TRUE(server.Requests().empty());
  LogIn();
  // The player needs a team in the store for the calls below to succeed.
  server.Store().AddTeam({"team-a", auth->GetUserId(), "Owls", "", "", 2}, {{auth->GetUserId(), 4}});
  for (const TeamLeaderboardOperation& operation : kTeamLeaderboardOperations) {
    SCOPED_TRACE(operation.path);
    // The good run comes before the failures, so the first recorded request for this path is the
    // undisturbed one.
    EXPECT_EQ(operation.run(*this), nullptr);
    const auto sent = server.RequestsTo(operation.path).at(0);
    EXPECT_EQ(sent.target, std::string(operation.path) + operation.query);
    EXPECT_NE(sent.Header("Brovik-UserToken"), "<none>");
    for (const FailureCase& c : kFailureCases) {
      SCOPED_TRACE(CaseName(c));
      const std::exception_ptr error =
          ErrorUnder(c, operation.path, *endpoint, [&] { return operation.run(*this); });
      // Stops here when no error came, as the next line has nothing to classify without one.
      ASSERT_TRUE(error);
      EXPECT_STREQ(ToString(Classify<ResponseBaseStatus>(error)), ToString(c.expected));
    }
  }
  EXPECT_TRUE(WaitingIds().empty()) << "a failed team post is not kept";
}

TEST_F(TeamLeaderboardClientsTest, BodiesHoldTheTeamAndLevelOnlyWhenGiven) {
  LogIn();
  auto withLevel = service->AddTeamScoreAsync(kGameId, "team-a", 4, 3, 12, {});
  auto without = service->AddTeamScoreAsync(kGameId, "team-a", 4, 3, std::nullopt, {});
  auto noTeam = service->GetTopLeaderboardAsync(kGameId, std::nullopt, {});
  // None and an empty team id are different inputs: the first leaves "tid" out of the body, the
  // second sends it as an empty string.
  auto emptyTeam = service->GetTopLeaderboardAsync(kGameId, std::string(), {});
  for (auto* task : {&withLevel, &without}) ASSERT_TRUE(Finish(*task));
  ASSERT_TRUE(Finish(noTeam) && Finish(emptyTeam));
  const auto posts = server.RequestsTo("/TeamLeaderboard/AddTeamScore");
  ASSERT_EQ(posts.size(), 2u);
  // The two posts travel at once: the server may take either first.
  const auto first = nlohmann::json::parse(posts[0].body), second = nlohmann::json::parse(posts[1].body);
  // Tells the posts apart by the presence of "ul" and not by position.
  const auto& with = first.contains("ul") ? first : second;
  const auto& bare = first.contains("ul") ? second : first;
  EXPECT_EQ(with["ul"], 12);
  EXPECT_FALSE(bare.contains("ul"));
  const auto tops = server.RequestsTo("/TeamLeaderboard/GetTopLeaderboard");
  ASSERT_EQ(tops.size(), 2u);
  const auto a = nlohmann::json::parse(tops[0].body), b = nlohmann::json::parse(tops[1].body);
  const nlohmann::json noTeamBody{{"gid", kGameId}}, emptyTeamBody{{"gid", kGameId}, {"tid", ""}};
  // Either arrival order passes, but one body of each kind is required.
  EXPECT_TRUE((a == noTeamBody && b == emptyTeamBody) || (a == emptyTeamBody && b == noTeamBody)) << a << " " << b;
}

TEST_F(TeamLeaderboardClientsTest, TheResendSumsATeamSeasonWithoutLevelsAndKeepsWhatTimedOut) {
  LogIn();
  const std::string me = auth->GetUserId();
  // Three entries share team-a and season 4 for this player, one is for team-b, and the last
  // belongs to another user. The levels "7", none and "x" show that stored levels, readable or
  // not, do not disturb the resend.
  cache->SetRange({{"00000000-0000-0000-0000-00000000000a", kGameId, "team-a", 4, me, 1, "7"},
                   {"00000000-0000-0000-0000-00000000000b", kGameId, "team-a", 4, me, 2, std::nullopt},
                   {"00000000-0000-0000-0000-00000000000c", kGameId, "team-a", 4, me, 3.5, "x"},
                   {"00000000-0000-0000-0000-00000000000d", kGameId, "team-b", 4, me, 1, std::nullopt},
                   {"00000000-0000-0000-0000-00000000000e", kGameId, "team-a", 4, "u-other", 9, std::nullopt}});
  server.Store().AddTeam({"team-a", me, "Owls", "", "", 2}, {{me, 4}});
  server.Store().AddTeam({"team-b", "u-b", "Larks", "", "", 2}, {});
  // Only posts with exactly this tag query stall, and both teams' posts carry it.
  server.Fail(Failure::Stall, "/TeamLeaderboard/AddTeamScore?tag_game_id=velmora&tag_season_id=4");
  // A short timeout lets the stalled posts run out quickly; it is raised again before the second
  // resend.
  endpoint->timeout = engine::core::TimeSpan::FromSecondsExact(kStallTimeoutSeconds);
  auto stalled = service->RetryFailedAddTeamScores({});
  EXPECT_EQ(ErrorOf(stalled), nullptr) << "a resend never fails";
  EXPECT_EQ(WaitingIds().size(), 5u) << "timed-out posts keep their entries";
  server.Heal();
  endpoint->timeout = engine::core::TimeSpan::FromSecondsExact(60);
  // Forgets the stalled posts, so the requests read below come from the second resend alone.
  server.ClearRequests();

  auto retry = service->RetryFailedAddTeamScores({});
  EXPECT_EQ(ErrorOf(retry), nullptr);
  // Keyed by team, because the order in which the posts arrive does not matter.
  std::map<std::string, nlohmann::json> bodies;
  for (const auto& request : server.RequestsTo("/TeamLeaderboard/AddTeamScore")) {
    const auto body = nlohmann::json::parse(request.body);
    bodies[body["tid"].get<std::string>()] = body;
  }
  ASSERT_EQ(bodies.size(), 2u);
  // 1 + 2 + 3.5 from the three team-a entries; the 9 of the other user is not added.
  EXPECT_EQ(bodies["team-a"]["s"], 6.5);
  EXPECT_FALSE(bodies["team-a"].contains("ul")) << "a resend never sends the stored level";
  // Delivered entries are gone, while the other user's entry stays, since a resend acts for the
  // logged-in player.
  EXPECT_EQ(WaitingIds(), (std::vector<std::string>{"00000000-0000-0000-0000-00000000000e"}));
}

TEST(TeamLeaderboardOrdersTest, MembersComeInTheirOrders) {
  std::vector<MemberScore> members{{"a", 10.9, 5, MemberScoreStatus::Allowed},
                                   {"b", 10.2, 9, MemberScoreStatus::Allowed},
                                   {"c", 50, 1, MemberScoreStatus::NotAllowed}};
  // b beats a on the later play, 9 against 5, once both scores count as 10; c comes last despite
  // its 50 because it is not allowed.
  std::sort(members.begin(), members.end(), MemberOrder);
  EXPECT_EQ(members[0].UserId + members[1].UserId + members[2].UserId, "bac") << "10.2 and 10.9 are both 10";

  std::vector<RankedMemberScore> ranked{{"r3", 3, 0, "", MemberScoreStatus::Allowed},
                                        {"neg", -1, 0, "", MemberScoreStatus::Allowed},
                                        {"r1", 1, 0, "", MemberScoreStatus::Allowed},
                                        {"out", 0, 0, "", MemberScoreStatus::NotAllowed}};
  // "out" has rank 0 and would lead by rank alone, but status is compared first; -1 goes behind 1
  // and 3.
  std::sort(ranked.begin(), ranked.end(), RankedMemberOrder);
  std::string order;
  for (const auto& row : ranked) order += row.UserId + " ";
  EXPECT_EQ(order, "r1 r3 neg out ");

  // Takes the largest 32-bit season and the smallest 64-bit level through JSON and back, to show
  // that neither limit is cut.
  AddTeamScoreInfo info{"6f1c0a0e-1b2c-4d3e-8f40-123456789abc", "g", "t", 2147483647, "u", -0.0, "-9223372036854775808"};
  EXPECT_EQ(nlohmann::json(info).get<AddTeamScoreInfo>(), info);
  EXPECT_EQ(info.UserLevel(), std::numeric_limits<int64_t>::min());
  // The digits parse as 12, but the letter left over makes the whole text invalid.
  info.ul = "12a";
  EXPECT_FALSE(info.UserLevel());
}

}  // namespace
}  // namespace Brovik::GameServices::TeamLeaderboard
