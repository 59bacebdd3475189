/*
 * Runs the leaderboard client against a test server whose store and request log can be read
 * directly, and checks the retry cache, the retry processor, the season filters and the JSON
 * models. The fixture builds a cache and a service over one temporary folder, and a test logs in
 * before it makes calls that need a token. Failures are switched on with server.Fail and lifted
 * with Heal, while ErrorOf, Await and bed.RunUntil bring the asynchronous calls to their end. The
 * last test builds the same clients through the installers instead of the fixture.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <functional>

#include "engine/di/container.h"
#include "engine/io/data_paths.h"
#include "engine/io/files.h"
#include "platform/io/cache.h"
#include "services/clients/leaderboard/add_score_retry_processor.h"
#include "services/clients/leaderboard/leaderboard_service.h"
#include "services/clients/leaderboard/leaderboard_service_installer.h"
#include "services/clients/user/user_service_installer.h"
#include "services/clients/user/client_test_kit.h"

namespace Brovik::GameServices::Leaderboard {
namespace {

using namespace testkit;
using velmora::services::testing::Failure;
using velmora::services::testing::StoredSeason;
using ScoreCacheImpl = Common::Cache::LocalCache::Cache<AddScoreInfo>;

// Resends every five seconds, so the 12 seconds advanced in the restart test span two further
// passes, at 5 and at 10.
struct TestProcessorConfig final : IAddScoreRetryProcessorConfig {
  bool enabled = true;
  bool Enabled() const override { return enabled; }
  engine::core::TimeSpan RetryInterval() const override { return engine::core::TimeSpan::FromSecondsExact(5); }
};

// Builds a season around the present moment, in Unix seconds: period 1 ended an hour ago, period 2
// runs for another day and period 3 follows it. The fourth number of a period is its reward, so
// the current one answers with reward 3. The wide margins keep a slow test from crossing into
// another period.
StoredSeason RunningSeason(int32_t id, std::string filter = "") {
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  return {id, kGameId, 1, std::move(filter), now - 3600, now + 30 * 86400, 1, "season_" + std::to_string(id),
          {{1, now - 7200, now - 3600, 2, "finished"}, {2, now - 3600, now + 86400, 3, "running"},
           {3, now + 86400, now + 2 * 86400, 0, "coming"}}};
}

class LeaderboardClientsTest : public ::testing::Test, public ClientTestBase {
 public:
  LeaderboardClientsTest() {
    // The endpoint needs the running server's address before the first call goes out.
    leaderboardEndpoint->base = server.Base();
    for (const int32_t id : {3, 7, 9}) server.Store().AddSeason(RunningSeason(id));
    MakeClient();
  }
  /// A fresh cache and client over the same file, as after a restart.
  void MakeClient() {
    // Cache and service are replaced together; a new cache alone would leave the tests reading an
    // object the service does not write to. Entries from the file are present when this method
    // returns, as the restart test reads them without waiting.
    cache = std::make_shared<ScoreCacheImpl>(cacheConfig, io, scheduler);
    cache->Initialize();
    service = std::make_shared<LeaderboardService>(leaderboardEndpoint, http, cache, auth);
  }
  // Returns a copy, which lets a test remove entries from the cache while it walks the result.
  std::vector<AddScoreInfo> Waiting() const { return cache->GetRawItemsDeepCopy(); }

  // Declared before cacheConfig, whose initializer reads the path. Members are destroyed in
  // reverse order, so the service and the cache go before the folder does.
  engine::testing::TempDir folder;
  std::shared_ptr<EnvironmentCacheConfig<AddScoreInfo>> cacheConfig =
      std::make_shared<EnvironmentCacheConfig<AddScoreInfo>>(folder.Path(), ServiceEnvironment::Dev,
                                                             AddScoreRetryCacheSettings(ServiceEnvironment::Dev));
  std::shared_ptr<TestEndpoint<ILeaderboardServiceConfig>> leaderboardEndpoint =
      std::make_shared<TestEndpoint<ILeaderboardServiceConfig>>();
  std::shared_ptr<ScoreCacheImpl> cache;
  std::shared_ptr<LeaderboardService> service;
};

// One client call with the request it must produce: the path, the query, and whether the player's
// token goes along. The run function makes the call and returns its error, or null when it
// succeeded.
struct LeaderboardOperation {
  const char* path;
  const char* query;  ///< after the path
  bool token;
  std::function<std::exception_ptr(LeaderboardClientsTest&)> run;
};

// RunningSeason leaves the season's filter empty by default, so the fixture's seasons accept this
// client.
const std::vector<Filter> kEnglish{{"lg", "en_US", FilterOperator::Equals}};

// The lambda captures nothing and gets the fixture as t, so the table can exist before a test
// runs. Commas inside the call's own parentheses do not split the macro's argument. The local task
// stays alive until ErrorOf has its outcome.
#define LB_OP(call) [](LeaderboardClientsTest& t) { auto task = call; return t.ErrorOf(task); }
// A season of -1 is still sent as a tag, while std::nullopt in GetUserStatus leaves the tag out of
// the query.
const LeaderboardOperation kLeaderboardOperations[] = {
    {"/Status/GetServerStatus", "?tag_game_id=velmora", false, LB_OP(t.service->GetServerStatusAsync(kGameId, {}))},
    {"/Config/GetActiveSeasons", "?tag_game_id=velmora", false,
     LB_OP(t.service->GetActiveSeasonsAsync(kGameId, LeaderboardType::Individual, kEnglish, {}))},
    {"/Config/GetNextSeasons", "?tag_game_id=velmora", false,
     LB_OP(t.service->GetNextSeasonsAsync(kGameId, LeaderboardType::Individual, kEnglish, {}))},
    {"/Config/GetSeason", "?tag_game_id=velmora&tag_season_id=3", false, LB_OP(t.service->GetSeasonAsync(kGameId, 3, {}))},
    {"/Config/GetReward", "?tag_game_id=velmora", false, LB_OP(t.service->GetRewardConfigurationAsync(kGameId, 2, {}))},
    {"/Leaderboard/AddScore", "?tag_game_id=velmora&tag_season_id=3", true,
     LB_OP(t.service->AddScoreAsync(kGameId, {3}, 12, {}))},
    {"/Leaderboard/GetCurrentGroup", "?tag_game_id=velmora&tag_season_id=3", true,
     LB_OP(t.service->GetCurrentGroupAsync(kGameId, 3, {}))},
    {"/Leaderboard/GetUserStatus", "?tag_game_id=velmora", true,
     LB_OP(t.service->GetUserStatusAsync(kGameId, std::nullopt, {}))},
    {"/Leaderboard/GetLastPeriodResult", "?tag_game_id=velmora&tag_season_id=-1", true,
     LB_OP(t.service->GetLastPeriodResultAsync(kGameId, -1, {}))},
    {"/Leaderboard/SetResultDisplayed", "?tag_game_id=velmora&tag_season_id=3", true,
     LB_OP(t.service->SetResultDisplayedAsync(kGameId, 3, {}))},
};
#undef LB_OP

// All combinations run on one fixture without clearing the cache, so entries pile up. Only
// AddScore leaves any, one for each failure case, and no resend runs in between; the final count
// therefore equals the number of cases.
TEST_F(LeaderboardClientsTest, EveryOperationEndsWithTheErrorOfEachServerFailure) {
  LogIn();
  for (const LeaderboardOperation& operation : kLeaderboardOperations) {
    for (const FailureCase& c : kFailureCases) {
      SCOPED_TRACE(std::string(operation.path) + " " + CaseName(c));
      const std::exception_ptr error =
          ErrorUnder(c, operation.path, *leaderboardEndpoint, [&] { return operation.run(*this); });
      // A null error means success, and there would be nothing to classify below.
      ASSERT_TRUE(error) << "the call succeeded";
      EXPECT_STREQ(ToString(Classify<ResponseBaseStatus>(error)), ToString(c.expected));
      // The flag must drop after a failure too: a resend pass does nothing while a score write is
      // under way, so a raised flag would hold up the waiting scores.
      EXPECT_FALSE(service->IsSendingScore());
    }
  }
  EXPECT_EQ(Waiting().size(), std::size(kFailureCases)) << "each failed post kept its score for a resend";
}

TEST_F(LeaderboardClientsTest, EveryOperationSucceedsAgainstTheServer) {
  LogIn();
  for (const LeaderboardOperation& operation : kLeaderboardOperations) {
    SCOPED_TRACE(operation.path);
    // Drops the login and the previous operation's requests, so the count below belongs to this
    // operation alone.
    server.ClearRequests();
    EXPECT_EQ(operation.run(*this), nullptr);
    const auto requests = server.RequestsTo(operation.path);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, std::string(operation.path) + operation.query);
    // Checked in both directions: a call marked with a token must carry the header, and a public
    // call must not.
    EXPECT_EQ(requests[0].Header("Brovik-UserToken") != "<none>", operation.token);
  }
  EXPECT_EQ(server.Store().ScorePostCount(), 1);
  EXPECT_TRUE(Waiting().empty());
}

TEST_F(LeaderboardClientsTest, TheAnswersCarryWhatTheServerKnows) {
  LogIn();
  // Seasons 3, 7 and 9 are all running and have no filter, hence three answers.
  auto active = service->GetActiveSeasonsAsync(kGameId, LeaderboardType::Individual, kEnglish, {});
  const GetActiveSeasonsResponse seasons = Await(active);
  ASSERT_EQ(seasons.CurrentSeasons.size(), 3u);
  const ActiveSeason& first = seasons.CurrentSeasons[0];
  ASSERT_TRUE(first.Current);
  // Period 2 is the one that contains the present; period 1 has ended, and only period 3 is left
  // for NextPeriods.
  EXPECT_EQ(first.Current->Id, 2);
  EXPECT_EQ(first.Current->RewardId, 3);
  ASSERT_EQ(first.NextPeriods.size(), 1u);
  EXPECT_FALSE(first.NextPeriods[0].RewardId) << "rid 0 is none";

  // One call for two seasons makes two posts, and the answers are keyed by season id.
  auto post = service->AddScoreAsync(kGameId, {3, 7}, 40, {});
  const auto answers = Await(post);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers.at(7).ScoreStatus, SetScoreStatus::Ok);
  EXPECT_EQ(answers.at(7).NewScore, 40);
  const auto posts = server.RequestsTo("/Leaderboard/AddScore");
  ASSERT_EQ(posts.size(), 2u);
  // Posts follow the order of the given ids, so the second one is for season 7. Comparing the
  // whole body also shows that no user id is sent in it.
  EXPECT_EQ(nlohmann::json::parse(posts[1].body), (nlohmann::json{{"gid", kGameId}, {"sid", 7}, {"s", 40.0}}));

  auto group = service->GetCurrentGroupAsync(kGameId, 3, {});
  const GetCurrentGroupResponse rows = Await(group);
  EXPECT_EQ(rows.Status, GetGroupScoreStatus::Ok);
  // This player is the only one who has posted to season 3, so the group has a single row.
  ASSERT_EQ(rows.GroupScores.size(), 1u);
  EXPECT_EQ(rows.GroupScores[0].UserId, auth->GetUserId());

  auto status = service->GetUserStatusAsync(kGameId, 3, {});
  const GetUserStatusResponse mine = Await(status);
  EXPECT_EQ(mine.Score, 40);
  // Status is read as a set of bits; only the bit worth 2 is required here, whatever the others
  // hold.
  EXPECT_EQ(static_cast<int32_t>(mine.Status) & 2, 2);
  EXPECT_EQ(server.RequestsTo("/Leaderboard/GetUserStatus").back().target,
            "/Leaderboard/GetUserStatus?tag_game_id=velmora&tag_season_id=3");
}

// Seasons are posted one after another, and the first failure ends the run. With 3, 7 and 9 and a
// failure at 7, season 3 is delivered, 7 fails and 9 is never sent, so 7 and 9 wait.
TEST_F(LeaderboardClientsTest, UndeliveredSeasonsWaitInTheRetryCache) {
  LogIn();
  struct Case {
    Failure failure;
    std::vector<int32_t> waiting;
  };
  // The failed season and those after it wait; a cancelled one is not kept.
  for (const Case& c : {Case{Failure::Status500, {7, 9}}, Case{Failure::ErrorStatus, {7, 9}}}) {
    SCOPED_TRACE(velmora::services::testing::ToString(c.failure));
    // The query is part of the target, so only season 7's post fails.
    server.Fail(c.failure, "/Leaderboard/AddScore?tag_game_id=velmora&tag_season_id=7");
    auto post = service->AddScoreAsync(kGameId, {3, 7, 9}, 15, {});
    // The call as a whole reports an error even though season 3 got through.
    EXPECT_TRUE(ErrorOf(post));
    server.Heal();
    std::vector<int32_t> waiting;
    for (const AddScoreInfo& info : Waiting()) {
      waiting.push_back(info.sid);
      EXPECT_EQ(info.s, 15);
      EXPECT_EQ(info.uid, auth->GetUserId());
      // 36 is the length of a UUID in text form: 32 hex digits and 4 hyphens.
      EXPECT_EQ(info.id.size(), 36u);
    }
    std::sort(waiting.begin(), waiting.end());
    EXPECT_EQ(waiting, c.waiting);
    // Empties the cache for the next case, which expects just its own two entries.
    for (const AddScoreInfo& info : Waiting()) cache->Remove(info.id);
  }

  engine::tasks::CancellationTokenSource cancel;
  server.Fail(Failure::Stall, "/Leaderboard/AddScore?tag_game_id=velmora&tag_season_id=7");
  auto post = service->AddScoreAsync(kGameId, {3, 7, 9}, 15, cancel.Token());
  // Each of the two cases above sent two posts, for seasons 3 and 7, which makes four. This call
  // adds its own two, so the sixth request is the stalled one for season 7. Cancelling before that
  // could hit season 3 instead.
  ASSERT_TRUE(bed.RunUntil([&] { return server.RequestsTo("/Leaderboard/AddScore").size() >= 6; }, 20000,
                           std::chrono::microseconds(3000)));
  cancel.Cancel();
  EXPECT_THROW(std::rethrow_exception(ErrorOf(post)), engine::tasks::OperationCanceledException);
  server.Heal();
  // Season 7 was already on its way when the cancel came and is not kept; season 9 had not been
  // sent, so it waits.
  ASSERT_EQ(Waiting().size(), 1u);
  EXPECT_EQ(Waiting()[0].sid, 9);
}

TEST_F(LeaderboardClientsTest, RefusedArgumentsSendNothing) {
  LogIn();
  auto negative = service->AddScoreAsync(kGameId, {3}, -1, {});
  auto none = service->AddScoreAsync(kGameId, {}, 1, {});
  auto noFilters = service->GetActiveSeasonsAsync(kGameId, LeaderboardType::Individual, std::nullopt, {});
  // The two posts share a task type and fit in one list; the season query returns another type and
  // is checked separately.
  for (auto* task : {&negative, &none}) EXPECT_THROW(std::rethrow_exception(ErrorOf(*task)), std::invalid_argument);
  EXPECT_THROW(std::rethrow_exception(ErrorOf(noFilters)), std::invalid_argument);
  EXPECT_EQ(server.Requests().size(), 1u) << "the login only";
  // A score refused for its arguments must not enter the cache either, or a resend would pick it
  // up later.
  EXPECT_TRUE(Waiting().empty());
}

TEST_F(LeaderboardClientsTest, AScorePostedWhileTheServerIsDownIsDeliveredOnceAfterARestart) {
  LogIn();
  server.Down();
  auto post = service->AddScoreAsync(kGameId, {3}, 25, {});
  EXPECT_TRUE(ErrorOf(post));
  ASSERT_EQ(Waiting().size(), 1u);
  // Read straight from disk, with no dispose or wait in between, because a killed process would
  // get neither.
  const auto file = engine::io::ReadTextFile(cacheConfig->PersistentFilePath());
  ASSERT_TRUE(file) << "saved at once";
  EXPECT_EQ(file.Value().find("\"sid\""), std::string::npos) << "the retry file is encrypted";

  // The process dies here: nothing is disposed. A new one loads the file and logs in again.
  service.reset();
  cache.reset();
  // The new login service has nobody logged in, so the processor has to wait for a login again.
  auth = std::make_shared<User::AuthenticationService>(userEndpoint, http, std::make_shared<FixedDeviceIdentifier>());
  MakeClient();
  ASSERT_EQ(Waiting().size(), 1u);
  server.Up();
  auto config = std::make_shared<TestProcessorConfig>();
  // The cache and the login service are passed as the two streams whose first values start the
  // resend.
  AddScoreRetryProcessor processor(config, service, cache, auth, scheduler);
  // Subscribes before the login, so it is the login that completes the pair and sets off the first
  // pass.
  processor.Initialize();
  LogIn();
  // Waits for an empty cache and also for the write to finish, so the check below does not run in
  // the middle of a pass.
  ASSERT_TRUE(bed.RunUntil([&] { return Waiting().empty() && !service->IsSendingScore(); }, 20000,
                           std::chrono::microseconds(3000)));
  // Moves the unscaled clock, which the processor's timer samples on, past two more ticks. An
  // entry left behind would be posted again here and raise the count.
  bed.Advance(engine::core::Seconds(12), engine::core::TimeKind::Unscaled);
  // Lets a pass started by those ticks finish before the posts are counted.
  bed.RunUntil([&] { return !service->IsSendingScore(); }, 2000, std::chrono::microseconds(3000));
  processor.Dispose();

  EXPECT_EQ(server.Store().ScorePostCount(), 1) << "delivered once, never twice";
  // Season 3, period 2: the period that is running now.
  const auto scores = server.Store().Scores(3, 2);
  ASSERT_EQ(scores.size(), 1u);
  EXPECT_EQ(scores[0].score, 25);
  MakeClient();
  EXPECT_TRUE(Waiting().empty()) << "the delivered entry is gone from the file too";
}

// Covers the possible ends of a waiting entry in one pass: delivered and removed (season 3),
// refused and removed (7), unavailable and kept (9), or another player's and left alone.
TEST_F(LeaderboardClientsTest, TheResendSumsAGameAndSeasonAndDropsWhatTheServerRefused) {
  LogIn();
  const std::string me = auth->GetUserId();
  cache->SetRange({{"00000000-0000-0000-0000-000000000001", kGameId, 3, me, 10},
                   {"00000000-0000-0000-0000-000000000002", kGameId, 3, me, 20},
                   {"00000000-0000-0000-0000-000000000003", kGameId, 7, me, 5},
                   {"00000000-0000-0000-0000-000000000004", kGameId, 9, me, 1},
                   {"00000000-0000-0000-0000-000000000005", kGameId, 3, "u-someone-else", 99}});
  server.Fail(Failure::Status503, "/Leaderboard/AddScore?tag_game_id=velmora&tag_season_id=9");
  // An error status is treated differently here than on a first post: there the score is put in
  // the cache, while a resend that gets this answer drops the entry.
  server.Fail(Failure::ErrorStatus, "/Leaderboard/AddScore?tag_game_id=velmora&tag_season_id=7");
  auto retry = service->RetryFailedAddScores({});
  EXPECT_EQ(ErrorOf(retry), nullptr) << "a resend never fails";

  std::map<int32_t, double> sent;
  for (const auto& request : server.RequestsTo("/Leaderboard/AddScore")) {
    const auto body = nlohmann::json::parse(request.body);
    // Season 3 must come to 10 + 20 = 30; the other player's 99 would lift it to 129 if it were
    // sent.
    sent[body["sid"].get<int32_t>()] += body["s"].get<double>();
  }
  EXPECT_EQ(sent, (std::map<int32_t, double>{{3, 30}, {7, 5}, {9, 1}}));
  std::vector<std::string> left;
  for (const AddScoreInfo& info : Waiting()) left.push_back(info.id);
  // Sorted because the order of entries in the cache is not under test.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"00000000-0000-0000-0000-000000000004",
                                            "00000000-0000-0000-0000-000000000005"}))
      << "the unavailable season waits; another player's score is never sent";
}

// A season lists conditions, and a client must meet each of them with a filter of its own. An
// inequality needs the key as well: a client without lg fails lg!=en_US, while one with fr_FR
// passes. The texts "lg == en_US" and "lg=" let in a client with no filters, just as the empty
// text does, so they yield no condition.
TEST(SeasonFiltersTest, SeasonFiltersAcceptTheClientsThatSatisfyThemAll) {
  struct Case {
    const char* seasonFilter;
    std::vector<Filter> client;
    bool matches;
  };
  const Filter en{"lg", "en_US", FilterOperator::Equals};
  const Filter fr{"lg", "fr_FR", FilterOperator::Equals};
  const Case cases[] = {
      {"lg=en_US", {en}, true},
      {"lg=fr_FR", {en}, false},
      {"", {en}, true},
      {"", {}, true},
      {"lg!=en_US", {fr}, true},
      {"lg!=en_US", {en}, false},
      {"lg!=en_US", {}, false},
      {"lg=en_US", {{"lg", "en_US", FilterOperator::NotEquals}}, false},
      {"lg=en_US,tier=gold", {en}, false},
      {"lg=en_US,tier=gold", {en, {"tier", "gold", FilterOperator::Equals}}, true},
      {"lg == en_US", {}, true},
      {"lg=", {}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FilterCollection(c.seasonFilter).Matches(c.client), c.matches) << c.seasonFilter;
  }
  // The hyphen ends the value, so en-US is read as en; an underscore belongs to the value.
  EXPECT_EQ(FilterCollection("lg=en-US").ToString(), "[lg=en]");
  // Brackets and spaces after a comma are accepted on input, and the output has the brackets
  // without the spaces. That lets the text be parsed back into equal filters, as the next check
  // shows.
  EXPECT_EQ(FilterCollection("[lg=en_US, pl!=free]").ToString(), "[lg=en_US,pl!=free]");
  EXPECT_EQ(FilterCollection(FilterCollection("x!=1,y=2").ToString()).Filters(), FilterCollection("x!=1,y=2").Filters());
}

TEST(LeaderboardModelsTest, AnswersReadAsTheServerMeantThem) {
  const auto season = nlohmann::json::parse(R"({"sid":4,"sst":0,"cp":{"id":0},"np":[{"id":1,"tts":600},{"id":2,"tts":60},{"id":3,"tts":600}]})")
                          .get<ActiveSeason>();
  // A current period with id 0 means that there is none.
  EXPECT_FALSE(season.Current);
  ASSERT_EQ(season.NextPeriods.size(), 3u);
  // Periods are sorted by tts, smallest first: 60 puts id 2 in front, then ids 1 and 3 with 600
  // each.
  EXPECT_EQ(season.NextPeriods[0].Id, 2);
  EXPECT_EQ(season.NextPeriods[1].Id, 1) << "equal times keep the server's order";
  EXPECT_EQ(season.StartDate, engine::core::DateTime::FromUnixMs(0));
  // Extreme times clamp to the calendar instead of overflowing.
  const auto far = nlohmann::json::parse(R"({"sid":1,"sst":-9223372036854775808,"set":9223372036854775807,"srs":9223372036854775807})")
                       .get<ActiveSeason>();
  // The inputs are the two ends of the 64-bit range, and start must still come before end after
  // clamping.
  EXPECT_LT(far.StartDate, far.EndDate);
  EXPECT_GT(far.RemainingTime.TotalSeconds(), 0);

  using Common::Net::Http::Exceptions::ResponseErrorException;
  EXPECT_STREQ(ResponseErrorException(ResponseBaseStatus::Error).what(), "Received error from server. Status: Error (4)");
  EXPECT_STREQ(ResponseErrorException(static_cast<ResponseBaseStatus>(6)).what(),
               "Received error from server. Status: 6 (6)")
      << "a status the leaderboard service does not know is a number";
  EXPECT_STREQ(ResponseErrorException(static_cast<ResponseBaseStatus>(0)).what(),
               "Received error from server. Status: 0 (0)");

  // Uses the smallest 32-bit integer and the largest finite double to show that the round trip
  // loses nothing. The integer is written as a subtraction because 2147483648 does not fit in an
  // int.
  const AddScoreInfo info{"6f1c0a0e-1b2c-4d3e-8f40-123456789abc", "g", -2147483647 - 1, "u", 1.7976931348623157e308};
  EXPECT_EQ(nlohmann::json(info).get<AddScoreInfo>(), info);
  // Missing fields must surface as std::invalid_argument, not as the JSON library's own exception
  // type.
  EXPECT_THROW(nlohmann::json::parse(R"({"gid":"g"})").get<AddScoreInfo>(), std::invalid_argument);
}

}  // namespace
}  // namespace Brovik::GameServices::Leaderboard

namespace Brovik::GameServices::Leaderboard {
namespace {

// Builds the clients through their installers, with only the transport, scheduler, file service,
// paths and device identifier supplied by the test.
TEST(LeaderboardInstallersTest, TheInstalledClientsShareOneHttpServiceAndOneLogin) {
  using namespace testkit;
  engine::testing::TestBed bed;
  engine::testing::TempDir folder;
  velmora::services::testing::GameServiceServer server;
  for (const int32_t id : {3, 7}) server.Store().AddSeason(RunningSeason(id));
  // The server's address reaches the clients only through these variables, so they are set before
  // the container is built. The final 1 overwrites a value that is already there.
  setenv("VELMORA_LOCAL_USER_SERVICE_URL", server.Base().c_str(), 1);
  setenv("VELMORA_LOCAL_LEADERBOARD_SERVICE_URL", server.Base().c_str(), 1);
  {
    // The container lives in a block of its own, inside the lifetime of the server, folder and
    // loop that its objects use.
    auto container = engine::di::Container::Create();
    // Transport and scheduler run on the test bed's loop, so RunUntil moves both forward.
    container->Bind<engine::io::WebTransport>().FromInstance(std::make_shared<engine::io::WebTransport>(bed.Loop()));
    container->Bind<engine::rx::MainThreadScheduler>().FromInstance(
        std::make_shared<engine::rx::MainThreadScheduler>(bed.Loop()));
    container->Bind<::Common::IO::IIoService>().FromInstance(
        std::make_shared<::Common::IO::IoService>(::Common::IO::testkit::kKey, ::Common::IO::testkit::kVector));
    container->Bind<engine::io::DataPaths>().FromInstance(std::make_shared<engine::io::DataPaths>(engine::io::DataPaths{folder.Path(), folder.Path()}));
    container->BindInterfacesTo<FixedDeviceIdentifier>().AsSingle();
    container->Install<User::UserServiceInstaller>();
    container->Install<LeaderboardServiceInstaller>();
    container->Install<User::UserServiceConfigInstaller>(ServiceEnvironment::Local);
    container->Install<LeaderboardServiceConfigInstaller>(ServiceEnvironment::Local);
    container->Start();

    auto auth = container->Resolve<User::IAuthenticationService>();
    auto login = auth->LoginAsync(kGameId, "player-1", {});
    // The login must be complete before the post below, which needs the player's token.
    ASSERT_TRUE(bed.RunUntil([&] { return login.IsCompleted(); }, 20000, std::chrono::microseconds(3000)));
    login.Result();
    auto leaderboard = container->Resolve<ILeaderboardService>();
    auto post = leaderboard->AddScoreAsync(kGameId, {3, 7}, 9, {});
    ASSERT_TRUE(bed.RunUntil([&] { return post.IsCompleted(); }, 20000, std::chrono::microseconds(3000)));
    EXPECT_EQ(post.Result().size(), 2u) << "the leaderboard client reads the token of the one login client";
    // Two resolves must return the same pointer; a binding that creates a new object for each
    // request would fail here.
    EXPECT_EQ(container->Resolve<Common::Net::Http::Services::IHttpService>(),
              container->Resolve<Common::Net::Http::Services::IHttpService>());
    container->Dispose();
  }
  // The variables belong to the whole process, so they are removed before later tests can read the
  // address of a server that is gone.
  unsetenv("VELMORA_LOCAL_USER_SERVICE_URL");
  unsetenv("VELMORA_LOCAL_LEADERBOARD_SERVICE_URL");
  // One post for each of the two seasons.
  EXPECT_EQ(server.Store().ScorePostCount(), 2);
}

}  // namespace
}  // namespace Brovik::GameServices::Leaderboard
