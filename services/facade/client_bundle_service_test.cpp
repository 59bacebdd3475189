// The facade against the loopback game-service server: every operation
// through every failure the server can be told to make, the gates, the login
// and its revocation, the seasons kept 10 minutes and counted down, and a
// score queued while the server is down surviving a kill -9.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/di/container.h"
#include "engine/io/files.h"
#include "services/facade/bundle_default_installer.h"
#include "engine/io/memory_preferences.h"
#include "engine/testing/test_bed.h"
#include "platform/io/cache.h"
#include "services/clients/leaderboard/add_score_retry_processor.h"
#include "services/clients/team/team_configs.h"
#include "services/clients/user/client_test_kit.h"
#include "services/facade/client_bundle_service.h"

// POSIX leaves the declaration of this variable to the program. The test of the killed run copies
// the list into its child's environment, so the child sees what this process sees plus one
// variable of its own.
extern char** environ;

namespace ClientBundle {
namespace {

namespace GS = Brovik::GameServices;
namespace LB = Brovik::GameServices::Leaderboard;
using Brovik::Common::Cache::LocalCache::Cache;
using Brovik::Common::Cache::LocalCache::SingleItemCache;
using engine::core::TimeSpan;
using velmora::services::testing::Failure;
using velmora::services::testing::StoredSeason;

// Builds a season that began an hour ago with an ended, a running and a coming period, numbered 1,
// 2 and 3. The tests rely on these numbers: a score stored in period 1 belongs to a result that
// can be shown, and a score posted now lands in period 2. With 100 seconds left, the stored season
// ends long before its running period, so the season's countdown is the first to reach 0.
StoredSeason FacadeRunningSeason(int32_t id, int64_t seasonLeftSeconds = 30 * 86400) {
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  return {id, GS::testkit::kGameId, 1, "", now - 3600, now + seasonLeftSeconds, 1, "season_" + std::to_string(id),
          {{1, now - 7200, now - 3600, 2, "finished"}, {2, now - 3600, now + 86400, 3, "running"},
           {3, now + 86400, now + 2 * 86400, 0, "coming"}}};
}

// These two have no body because they are named only inside a decltype in CodeOf, where nothing is
// evaluated. Overload resolution picks the one that fits the result and yields its error type; a
// real call would fail to link.
template <class T, class E>
E ErrorOfResult(const Brovik::Common::Result<T, E>&);
template <class E>
E ErrorOfResult(const Brovik::Common::VoidResult<E>&);

// The five seconds matter to the test of the killed run, which moves the clock by 12 seconds
// afterwards to cover two more intervals.
struct FacadeProcessorConfig final : LB::IAddScoreRetryProcessorConfig {
  bool Enabled() const override { return true; }
  TimeSpan RetryInterval() const override { return TimeSpan::FromSecondsExact(5); }
};

/// The clients and the facade over one data folder, as one run of the game builds them.
struct FacadeStack {
  // Builds the caches before the services that receive them, and the facade last. The facade's
  // Initialize is not called here, so no version check runs and the request counts of the tests
  // hold no status reads, except in the test that calls it itself.
  FacadeStack(GS::testkit::ClientTestBase& kit, const std::filesystem::path& folder,
              std::shared_ptr<engine::io::IPreferences> preferences) {
    auto userCacheConfig = std::make_shared<GS::EnvironmentCacheConfig<GS::User::UserInfo>>(
        folder, GS::ServiceEnvironment::Dev, GS::User::UserCacheSettings(GS::ServiceEnvironment::Dev));
    auto userCache = std::make_shared<Cache<GS::User::UserInfo>>(userCacheConfig, kit.io, kit.scheduler);
    userCache->Initialize();
    // The same cache object goes to the leaderboard client and to the retry processor below, which
    // is how a score left behind by a failed post finds its way to the resend. It is kept in the
    // given folder, so a later stack over that folder can pick the score up.
    scoreCache = std::make_shared<Cache<LB::AddScoreInfo>>(
        std::make_shared<GS::EnvironmentCacheConfig<LB::AddScoreInfo>>(
            folder, GS::ServiceEnvironment::Dev, LB::AddScoreRetryCacheSettings(GS::ServiceEnvironment::Dev)),
        kit.io, kit.scheduler);
    scoreCache->Initialize();
    leaderboard = std::make_shared<LB::LeaderboardService>(leaderboardEndpoint, kit.http, scoreCache, kit.auth);
    // The endpoint object is shared with the service, and the child run overwrites this address
    // after construction to reach its parent's server.
    leaderboardEndpoint->base = kit.server.Base();
    processor = std::make_shared<LB::AddScoreRetryProcessor>(std::make_shared<FacadeProcessorConfig>(), leaderboard,
                                                             scoreCache, kit.auth, kit.scheduler);
    processor->Initialize();
    teamEndpoint->base = kit.server.Base();
    teamCache = std::make_shared<Cache<GS::Team::TeamMinimalInfo>>(
        std::make_shared<GS::EnvironmentCacheConfig<GS::Team::TeamMinimalInfo>>(
            folder, GS::ServiceEnvironment::Dev, GS::Team::TeamMinimalInfoCacheSettings(GS::ServiceEnvironment::Dev)),
        kit.io, kit.scheduler);
    teamCache->Initialize();
    auto seasonsConfig = std::make_shared<CurrentSeasonsInfoCacheConfig>();
    // Both managers load from the preferences handed in. A test that wants a stored login type to
    // count must therefore write it before it builds a new stack.
    loginType = std::make_shared<LastLoginTypeManager>(preferences);
    loginType->Initialize();
    linkTypes = std::make_shared<LastLinkTypesManager>(preferences);
    linkTypes->Initialize();
    auto paths = std::make_shared<engine::io::DataPaths>();
    paths->persistentDataPath = folder;
    auto quickToken = std::make_shared<AppleQuickTokenManager>(kit.io, paths);
    quickToken->Initialize();
    // Several of these functions capture the stack itself and read its fields at the time of the
    // call, so a test can change the player or the eligibility between two calls. The stack must
    // therefore stay at one address while the facade can still call them.
    facade = std::make_shared<ClientBundleService>(ClientBundleService::Dependencies{
        .userService = std::make_shared<GS::User::UserService>(kit.userEndpoint, kit.http, userCache, kit.auth),
        .authenticationService = kit.auth,
        .leaderboardService = leaderboard,
        .teamService = std::make_shared<GS::Team::TeamService>(teamEndpoint, kit.http, teamCache, kit.auth),
        .currentSeasonsInfoCache = std::make_shared<SingleItemCache<GetAllCurrentSeasonsInfoResult>>(seasonsConfig, kit.scheduler),
        .teamCurrentSeasonsInfoCache = std::make_shared<SingleItemCache<GetAllCurrentSeasonsInfoResult>>(seasonsConfig, kit.scheduler),
        .lastLoginTypeManager = loginType,
        .lastLinkTypesManager = linkTypes,
        .appleQuickTokenManager = quickToken,
        .getUserGameIdFunc = std::make_shared<GetUserGameIdFunc>([this] { return userGameId; }),
        .getGameIdFunc = std::make_shared<GetGameIdFunc>([] { return std::string(GS::testkit::kGameId); }),
        .getUserDisplayNameIfEmptyFunc = std::make_shared<GetUserDisplayNameIfEmptyFunc>(
            [](std::string userId, engine::tasks::CancellationToken) { return engine::tasks::FromResult("Player " + userId); }),
        .getLeaderboardUserEligibilityFunc = std::make_shared<GetLeaderboardUserEligibilityFunc>(
            [this](engine::tasks::CancellationToken) { ++eligibilityAsks; return engine::tasks::FromResult(eligible); }),
        .getFiltersFunc = std::make_shared<GetFiltersFunc>([] { return std::vector<Filter>{}; }),
        .getTeamUserEligibilityFunc = std::make_shared<GetTeamUserEligibilityFunc>(
            [](engine::tasks::CancellationToken) { return engine::tasks::FromResult(true); }),
    });
  }
  // Stops the resend before the members it works with are released. During a Restart the new stack
  // is fully built before the old one is destroyed, so for a moment two stacks exist over the same
  // folder.
  ~FacadeStack() { processor->Dispose(); }

  // Created by its initializer, because the constructor's body already writes the address into it.
  std::shared_ptr<GS::testkit::TestEndpoint<LB::ILeaderboardServiceConfig>> leaderboardEndpoint =
      std::make_shared<GS::testkit::TestEndpoint<LB::ILeaderboardServiceConfig>>();
  std::shared_ptr<GS::testkit::TestEndpoint<GS::Team::ITeamServiceConfig>> teamEndpoint =
      std::make_shared<GS::testkit::TestEndpoint<GS::Team::ITeamServiceConfig>>();
  std::shared_ptr<Cache<GS::Team::TeamMinimalInfo>> teamCache;
  std::shared_ptr<Cache<LB::AddScoreInfo>> scoreCache;
  std::shared_ptr<LB::LeaderboardService> leaderboard;
  std::shared_ptr<LB::AddScoreRetryProcessor> processor;
  std::shared_ptr<LastLoginTypeManager> loginType;
  std::shared_ptr<LastLinkTypesManager> linkTypes;
  std::shared_ptr<ClientBundleService> facade;
  // Read again for each ask, so changing it after a login makes the next call log in as another
  // player.
  std::string userGameId = "player-1";
  bool eligible = true;
  int eligibilityAsks = 0;
};

// The kit is a base class and so is complete before the members are built, which lets the first
// stack take this object as its kit. The server, the login client and the preferences outlive each
// stack; the facade, its login state and its in-memory seasons do not.
class ClientBundleServiceTest : public ::testing::Test, public GS::testkit::ClientTestBase {
 public:
  // Runs after the member initializers, so the first stack exists before its season does. Season
  // 3, with period 2 running, is the common starting point of the tests.
  ClientBundleServiceTest() { server.Store().AddSeason(FacadeRunningSeason(3)); }

  /// The task's result; a task that threw fails the test.
  template <class T>
  T Answer(engine::tasks::Task<T>& task) {
    // Finish drives the main loop until the task ends, which is needed because the facade's work
    // advances only there.
    EXPECT_TRUE(Finish(task));
    EXPECT_TRUE(task.IsCompletedSuccessfully()) << "a Safe call never throws";
    return task.Result();
  }
  // Turns a result of either kind into a plain number, so operations with different error enums
  // can share one table: 997, 998 and 999 have the same meaning in each of them. For example, a
  // 503 gives 998 whether the enum is GenericError or SetUserInfoError.
  template <class R>
  int32_t CodeOf(const R& result) {
    if (result.IsOk()) return 0;
    // The type comes from the declared overloads above; TryGetErr then fills the variable, which
    // is why it is declared without a value.
    decltype(ErrorOfResult(result)) error;
    result.TryGetErr(error);
    return static_cast<int32_t>(error.Error);
  }

  // Gives the facade of the current stack. A reference kept across a Restart would point into the
  // destroyed one, so callers ask again.
  ClientBundleService& Facade() { return *stack->facade; }
  /// A new run of the game over the same folder and preferences (the login client stays).
  void Restart() { stack = std::make_unique<FacadeStack>(*this, folder.Path(), preferences); }
  /// Runs `run` while the server fails as `c` says for `path` ("" for all), with both time-outs short for a stall.
  template <class Run>
  void Under(const GS::testkit::FailureCase& c, const std::string& path, Run run) {
    // The user endpoint belongs to the kit and survives a Restart, so its time-out has to be put
    // back by hand; otherwise a later case would run with the short one. It is shortened too
    // because the login goes through it, not through the leaderboard endpoint handed to
    // ErrorUnder.
    const auto timeout = userEndpoint->timeout;
    if (c.failure == Failure::Stall) userEndpoint->timeout = TimeSpan::FromSecondsExact(GS::testkit::kStallTimeoutSeconds);
    // ErrorUnder expects the run to return an exception. The facade reports failures as results,
    // so the lambda returns a null one and the real answer leaves through what `run` captured.
    ErrorUnder(c, path, *stack->leaderboardEndpoint, [&] {
      run();
      return std::exception_ptr();
    });
    userEndpoint->timeout = timeout;
  }

  // The order of these three members is needed: the stack's initializer reads the folder and the
  // preferences, and on destruction the stack goes first, while its folder still exists.
  engine::testing::TempDir folder;
  std::shared_ptr<engine::io::MemoryPreferences> preferences = std::make_shared<engine::io::MemoryPreferences>();
  std::unique_ptr<FacadeStack> stack = std::make_unique<FacadeStack>(*this, folder.Path(), preferences);
};

/// One facade operation, run to its end; its error code (0 for a success).
struct FacadeOperation {
  const char* name;
  /// The request of its own that a failure hits once logged in; none when a
  /// logged-in player's call is answered from the client's cache.
  const char* path;
  // Takes the test and not a facade, since each Restart replaces the facade and the call must
  // reach the current one.
  std::function<int32_t(ClientBundleServiceTest&)> run;
};

// The task gets a name because Answer takes it by a non-const reference. Commas inside the call's
// own parentheses do not split the macro's argument, and an `{}` at the end of a call becomes a
// default cancellation token.
#define FACADE_OP(call) [](ClientBundleServiceTest& t) { auto task = t.Facade().call; return t.CodeOf(t.Answer(task)); }
// The tables below expect 998 for a 503 on an operation's own request. SafeGetNextSeasonInfoAsync
// would break that rule, because it answers 999 when its season read gets a 503, and it has its
// own test further down.
const FacadeOperation kFacadeOperations[] = {
    {"SafeIncreaseScoreAsync", "/Leaderboard/AddScore", FACADE_OP(SafeIncreaseScoreAsync(3, {}))},
    {"SafeGetUserStatusAsync", "/Leaderboard/GetUserStatus", FACADE_OP(SafeGetUserStatusAsync(std::nullopt, {}))},
    {"SafeGetLastPeriodResultAsync", "/Leaderboard/GetLastPeriodResult", FACADE_OP(SafeGetLastPeriodResultAsync(3, {}))},
    {"SafeSetResultDisplayedAsync", "/Leaderboard/SetResultDisplayed", FACADE_OP(SafeSetResultDisplayedAsync(3, {}))},
    {"SafeGetCurrentGroupUserInfoAsync", "/Leaderboard/GetCurrentGroup", FACADE_OP(SafeGetCurrentGroupUserInfoAsync({}))},
    {"SafeGetCurrentSeasonInfoAsync", "/Config/GetActiveSeasons",
     FACADE_OP(SafeGetCurrentSeasonInfoAsync(LeaderboardType::Individual, {}))},
    {"SafeGetCurrentPeriodRemainingTimeAsync", "/Config/GetActiveSeasons",
     FACADE_OP(SafeGetCurrentPeriodRemainingTimeAsync(LeaderboardType::Individual, {}))},
    {"SafeGetSeasonInfoAsync", "/Config/GetSeason", FACADE_OP(SafeGetSeasonInfoAsync(3, {}))},
    {"SafeGetUserIdAsync", nullptr, FACADE_OP(SafeGetUserIdAsync({}))},
    {"SafeGetUserNameAsync", nullptr, FACADE_OP(SafeGetUserNameAsync({}))},
    {"SafeGetProfilePictureIdAsync", nullptr, FACADE_OP(SafeGetProfilePictureIdAsync({}))},
    {"SafeSetUserNameAsync", "/UserProfile/SetUserName", FACADE_OP(SafeSetUserNameAsync("Ada", {}))},
    {"SafeSetUserPictureIdAsync", "/UserProfile/SetUserPicture", FACADE_OP(SafeSetUserPictureIdAsync("pic-2", {}))},
};

// Only a 503 has a code of its own. A refused connection, a stall or a 500 all come back as 999.
int32_t ExpectedCode(const GS::testkit::FailureCase& c) { return c.failure == Failure::Status503 ? 998 : 999; }

// The empty path makes the failure hit whichever request comes first, and for a facade that is not
// logged in this is the login. This is why even the profile reads, which have no request of their
// own in the table, must fail here.
TEST_F(ClientBundleServiceTest, EveryOperationAnswersEachFailureOfItsLoginWithItsErrorValue) {
  for (const FacadeOperation& op : kFacadeOperations) {
    for (const GS::testkit::FailureCase& c : GS::testkit::kFailureCases) {
      SCOPED_TRACE(std::string(op.name) + " under " + GS::testkit::CaseName(c));
      // A fresh facade per case, so that no login state or season list from the case before can
      // answer in place of the server.
      Restart();
      int32_t code = 0;
      Under(c, "", [&] { code = op.run(*this); });
      EXPECT_EQ(code, ExpectedCode(c));
      EXPECT_FALSE(Facade().SafeGetUserAuthenticationStatus().IsLoggedIn) << "a failed login leaves the player out";
    }
  }
}

// Separates a failure of the operation's own request from one of the login: the login succeeds
// first, then only the operation's path fails.
TEST_F(ClientBundleServiceTest, EveryOperationAnswersEachFailureOfItsOwnRequestWithItsErrorValue) {
  for (const FacadeOperation& op : kFacadeOperations) {
    SCOPED_TRACE(op.name);
    Restart();
    // Proves that the operation works at all, so that the codes checked below come from the
    // failure and not from a broken setup.
    EXPECT_EQ(op.run(*this), 0) << "a healthy server answers";
    if (!op.path) continue;
    for (const GS::testkit::FailureCase& c : GS::testkit::kFailureCases) {
      if (c.failure == Failure::None) continue;  // a refused connection is the login table's
      SCOPED_TRACE(GS::testkit::CaseName(c));
      // The healthy run above may have left seasons in memory, and a season read answered from
      // there would never meet the failing path. The new stack starts with empty season caches.
      Restart();
      auto login = Facade().SafeGetUserIdAsync({});
      ASSERT_EQ(CodeOf(Answer(login)), 0);
      int32_t code = 0;
      // Limited to one path so that the steps before it still succeed. With a 503 on the score
      // post, for instance, the season read goes through, the post fails and the code is 998.
      Under(c, op.path, [&] { code = op.run(*this); });
      EXPECT_EQ(code, ExpectedCode(c));
    }
  }
}

// Shows the order of the gates: eligibility is asked before the login, so a refusal costs no
// request at all.
TEST_F(ClientBundleServiceTest, AnIneligiblePlayerGets997FromEveryLeaderboardCallAndNothingIsSent) {
  stack->eligible = false;
  server.ClearRequests();
  for (const FacadeOperation& op : kFacadeOperations) {
    // The profile calls and the read of a season by id pass the login alone.
    const std::string_view path = op.path ? op.path : "";
    // What remains are the seven operations behind the leaderboard gate, the two season reads
    // among them because they ask for Individual seasons.
    if (!op.path || path.starts_with("/UserProfile") || path == "/Config/GetSeason") continue;
    SCOPED_TRACE(op.name);
    EXPECT_EQ(op.run(*this), 997);
  }
  EXPECT_TRUE(server.Requests().empty()) << "no login, no request";
  EXPECT_FALSE(Facade().SafeGetUserAuthenticationStatus().IsLoggedIn);
}

// Both calls start before a frame has run, so the second finds the first one's login in flight and
// waits for it instead of sending its own.
TEST_F(ClientBundleServiceTest, CallsOfOneFrameShareOneLoginAndAChangedPlayerLogsInAgain) {
  std::vector<UserAuthenticationStatus> published;
  auto subscription = Facade().AuthenticationStatuses().Subscribe(
      [&](const UserAuthenticationStatus& status) { published.push_back(status); });
  auto first = Facade().SafeGetUserIdAsync({});
  auto second = Facade().SafeGetCurrentSeasonInfoAsync(LeaderboardType::Individual, {});
  const std::string userId = Answer(first).UnsafeUnwrap();
  EXPECT_TRUE(Answer(second).IsOk());
  EXPECT_EQ(server.RequestsTo("/User/Login").size(), 1u);
  // One login, one published status, although two calls depended on it.
  ASSERT_EQ(published.size(), 1u);
  EXPECT_EQ(published[0].ToString(), "IsLoggedIn: True, UserId: " + userId + ", LinkTypes: None, LastLoginType: Guest");
  EXPECT_EQ(preferences->GetInt(kLastLoginTypeKey), 1) << "stored at once";

  // The facade asks for the player's id again on the next call and finds that it differs from the
  // one it logged in with. Being logged in is therefore not enough to skip the login.
  stack->userGameId = "player-2";
  auto other = Facade().SafeGetUserIdAsync({});
  EXPECT_NE(Answer(other).UnsafeUnwrap(), userId);
  EXPECT_EQ(server.RequestsTo("/User/Login").size(), 2u);
}

// Covers two known types whose sign-in is not available here and a number that stands for no type.
// The known ones are still reported until the login, while 7 reads as Guest at once; after the
// login each of the three is stored as 1, the guest type.
TEST_F(ClientBundleServiceTest, AStoredLoginTypeWithoutItsSignInFallsBackToAGuestLogin) {
  for (const int32_t stored : {2, 3, 7}) {
    SCOPED_TRACE(stored);
    preferences->SetInt(kLastLoginTypeKey, stored);
    Restart();
    EXPECT_EQ(Facade().SafeGetUserAuthenticationStatus().LastLoginType, stored == 7 ? LoginType::Guest : LoginType(stored));
    auto login = Facade().SafeGetUserIdAsync({});
    EXPECT_TRUE(Answer(login).IsOk());
    EXPECT_EQ(preferences->GetInt(kLastLoginTypeKey), 1);
  }
}

// The client still holds a token that the server has dropped. The refused call is not repeated
// behind the caller's back: it ends with 999 and its side effect, the logout, lets the following
// call succeed.
TEST_F(ClientBundleServiceTest, ARevokedTokenLogsThePlayerOutAndTheNextCallLogsInAfresh) {
  auto login = Facade().SafeGetUserIdAsync({});
  ASSERT_TRUE(Answer(login).IsOk());
  std::vector<UserAuthenticationStatus> published;
  // Subscribed after the login, and nothing is replayed, so the one status expected below can only
  // be the logout.
  auto subscription = Facade().AuthenticationStatuses().Subscribe(
      [&](const UserAuthenticationStatus& status) { published.push_back(status); });
  server.Store().RevokeToken(auth->GetUserToken());

  auto refused = Facade().SafeGetUserStatusAsync(3, {});
  EXPECT_EQ(CodeOf(Answer(refused)), 999);
  EXPECT_FALSE(Facade().SafeGetUserAuthenticationStatus().IsLoggedIn);
  ASSERT_EQ(published.size(), 1u);
  EXPECT_FALSE(published[0].IsLoggedIn);

  auto again = Facade().SafeGetUserStatusAsync(3, {});
  EXPECT_EQ(CodeOf(Answer(again)), 0);
  EXPECT_EQ(server.RequestsTo("/User/Login").size(), 2u);
}

TEST_F(ClientBundleServiceTest, SeasonsAreKeptTenMinutesAndCountedDownWithARefetchAtZero) {
  server.Store().RemoveAllSeasons();
  server.Store().AddSeason(FacadeRunningSeason(5, 100));
  auto first = Facade().SafeGetCurrentSeasonInfoAsync(LeaderboardType::Individual, {});
  const auto fetched = Answer(first).UnsafeUnwrap();
  const int64_t left = static_cast<int64_t>(fetched.Season.RemainingTime.TotalSeconds());
  // Allows two seconds to pass between storing the season with 100 seconds left and the server's
  // answer.
  ASSERT_GE(left, 98);
  const auto reads = [&] { return server.RequestsTo("/Config/GetActiveSeasons").size(); };
  ASSERT_EQ(reads(), 1u);

  // The odd fraction shows that elapsed time counts in whole seconds: with 100 seconds fetched,
  // the read below must give 60, whereas taking off the full 40.7 would leave 59.
  bed.Advance(40.7, engine::core::TimeKind::Unscaled);
  auto counted = Facade().SafeGetCurrentSeasonInfoAsync(LeaderboardType::Individual, {});
  EXPECT_EQ(static_cast<int64_t>(Answer(counted).UnsafeUnwrap().Season.RemainingTime.TotalSeconds()), left - 40);
  auto remaining = Facade().SafeGetCurrentPeriodRemainingTimeAsync(LeaderboardType::Individual, {});
  EXPECT_EQ(static_cast<int64_t>(Answer(remaining).UnsafeUnwrap().TotalSeconds()),
            static_cast<int64_t>(fetched.CurrentPeriod->RemainingTime.TotalSeconds()) - 40);
  EXPECT_EQ(reads(), 1u) << "counted down locally";

  // Together with the 40.7 seconds above, this passes the whole remaining time. With 100 fetched,
  // 100.7 seconds have gone by and the countdown is at 0, although the list is far younger than
  // its 10 minutes.
  bed.Advance(static_cast<double>(left - 40), engine::core::TimeKind::Unscaled);
  auto atZero = Facade().SafeGetCurrentSeasonInfoAsync(LeaderboardType::Individual, {});
  EXPECT_TRUE(Finish(atZero));
  EXPECT_EQ(reads(), 2u) << "a time at 0 fetches again";

  server.Store().RemoveAllSeasons();
  server.Store().AddSeason(FacadeRunningSeason(6));
  auto cached = Facade().SafeGetCurrentSeasonInfoAsync(LeaderboardType::Individual, {});
  // The store now holds season 6 alone, so an answer with season 5 can only come from memory.
  EXPECT_EQ(Answer(cached).UnsafeUnwrap().Season.Id, 5) << "the list fetched at 0 is kept";
  // One second past the 600 of the cache's lifetime.
  bed.Advance(601, engine::core::TimeKind::Unscaled);
  auto expired = Facade().SafeGetCurrentSeasonInfoAsync(LeaderboardType::Individual, {});
  EXPECT_EQ(Answer(expired).UnsafeUnwrap().Season.Id, 6);
  EXPECT_EQ(reads(), 3u) << "a list older than 10 minutes is fetched again";
}

TEST_F(ClientBundleServiceTest, AWonLevelsStarsReachTheServerAndTheRankIsReadBackWithoutATokenInTheLog) {
  bed.Log();  // captured from here
  // A second running season beside season 3, so one post has two seasons to serve.
  server.Store().AddSeason(FacadeRunningSeason(4));
  auto post = Facade().SafeIncreaseScoreAsync(3, {});
  const auto posted = Answer(post);
  ASSERT_TRUE(posted.IsOk()) << posted.UnsafeGetErr().ToString();
  EXPECT_EQ(posted.UnsafeUnwrap().NewScore, 3);
  EXPECT_EQ(server.Store().Scores(4, 2).size(), 1u) << "every current season gets the score";
  auto rank = Facade().SafeGetCurrentGroupUserInfoAsync({});
  const auto place = Answer(rank);
  ASSERT_TRUE(place.IsOk());
  EXPECT_EQ(place.UnsafeUnwrap().Rank, 1);
  EXPECT_EQ(place.UnsafeUnwrap().Score, 3);

  // A failing post logs the request; the token it carried is never in the log.
  server.Fail(Failure::Status500, "/Leaderboard/AddScore");
  auto failed = Facade().SafeIncreaseScoreAsync(1, {});
  EXPECT_EQ(CodeOf(Answer(failed)), 999);
  // The token must not be empty, because searching for an empty text matches in any message and
  // the check below would mean nothing.
  const std::string token = auth->GetUserToken();
  ASSERT_FALSE(token.empty());
  // Without this flag the token check would also pass on a log that never mentioned the failed
  // request.
  bool logged = false;
  for (const auto& entry : bed.Log().Entries()) {
    logged = logged || entry.message.find("AddScore") != std::string::npos;
    EXPECT_EQ(entry.message.find(token), std::string::npos) << entry.message;
  }
  EXPECT_TRUE(logged);
}

// Having no season means something different to each call: the post cannot proceed and gives 999,
// the group read has an error value for it, and the status is still a success.
TEST_F(ClientBundleServiceTest, NoSeasonOrNoRunningPeriodFailsTheScorePostWithoutSendingIt) {
  server.Store().RemoveAllSeasons();
  auto none = Facade().SafeIncreaseScoreAsync(3, {});
  EXPECT_EQ(CodeOf(Answer(none)), 999);
  auto group = Facade().SafeGetCurrentGroupUserInfoAsync({});
  EXPECT_EQ(CodeOf(Answer(group)), static_cast<int32_t>(GetCurrentGroupUserInfoError::SeasonNotFound));
  auto status = Facade().SafeGetUserStatusAsync(std::nullopt, {});
  EXPECT_EQ(CodeOf(Answer(status)), 0) << "the status without a season";
  EXPECT_TRUE(server.RequestsTo("/Leaderboard/AddScore").empty());
}

// Follows an ended period from waiting result to marked result, then looks at the running period,
// whose scores are counted apart.
TEST_F(ClientBundleServiceTest, AnEndedPeriodsResultWaitsForThePlayerWhoScoredUntilItIsMarked) {
  auto login = Facade().SafeGetUserIdAsync({});
  const std::string me = Answer(login).UnsafeUnwrap();
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  server.Store().AddSeason(FacadeRunningSeason(4));  // ended without the player
  // The time of 5000 seconds ago falls inside period 1, which ran from 7200 to 3600 seconds ago.
  // With 9, 4 and 1 stars the player comes second, which is why the row at index 1 is checked.
  for (const auto& [user, stars] : {std::pair<std::string, double>{"ana", 9}, {me, 4}, {"bo", 1}})
    server.Store().AddScore(GS::testkit::kGameId, 3, 1, user, stars, now - 5000);
  // Another player's score gives season 4 an ended result too, but not one for this player, so the
  // pending list must be 3 alone.
  server.Store().AddScore(GS::testkit::kGameId, 4, 1, "ana", 2, now - 5000);
  // Asks the server anew at each use, so the same helper shows the state before and after the
  // marking.
  const auto Pending = [&] {
    auto status = Facade().SafeGetUserStatusAsync(std::nullopt, {});
    return Answer(status).UnsafeUnwrap().prs;
  };
  EXPECT_EQ(Pending(), std::vector<int32_t>{3});

  auto result = Facade().SafeGetLastPeriodResultAsync(3, {});
  const GetLastPeriodResultResponse ended = Answer(result).UnsafeUnwrap();
  ASSERT_EQ(ended.sc.size(), 3u);
  EXPECT_EQ(ended.sc[1].uid, me);
  EXPECT_EQ(ended.sc[1].rk, 2);
  // The reward arrives as JSON text; comparing it parsed makes spacing and key order irrelevant.
  EXPECT_EQ(nlohmann::json::parse(ended.sc[1].rw), (nlohmann::json{{"r1a", 45}, {"r2a", 200}}));

  auto mark = Facade().SafeSetResultDisplayedAsync(3, {});
  EXPECT_EQ(CodeOf(Answer(mark)), 0);
  EXPECT_TRUE(Pending().empty()) << "a marked result no longer waits";
  auto again = Facade().SafeSetResultDisplayedAsync(3, {});
  EXPECT_EQ(CodeOf(Answer(again)), static_cast<int32_t>(SetResultDisplayedError::AlreadyMarked));

  // The running group's rows, best first.
  server.Store().AddScore(GS::testkit::kGameId, 3, 2, "ana", 7, now);
  auto post = Facade().SafeIncreaseScoreAsync(3, {});
  ASSERT_TRUE(Answer(post).IsOk());
  auto group = Facade().SafeGetCurrentGroupAsync({});
  const auto rows = Answer(group).UnsafeUnwrap();
  // The player who scored only in period 1 is missing here, and the last check expects 3 stars,
  // not 7, since the 4 from the ended period do not carry over.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].UserId, "ana");
  EXPECT_EQ(rows[1].UserId, me);
  EXPECT_EQ(rows[1].Score, 3);
}

/// Tells the child run where the server and the folder are, and which descriptor it answers on.
constexpr const char* kQueuedScoreChild = "VELMORA_QUEUED_SCORE_CHILD";

/// Runs in a child process: a run of the game whose server is down posts a
/// score, says "queued" once the retry file holds it, and waits to be killed.
[[noreturn]] void PostWhileDownAndWait(const std::string& base, const std::filesystem::path& folder, int fd) {
  // The child has a kit of its own, with its own login client, and is pointed at the parent's
  // server before the stack is built.
  GS::testkit::ClientTestBase kit;
  kit.userEndpoint->base = base;
  // The preferences live in this process's memory and end with it. What the next run can find is
  // therefore what reached the shared folder.
  FacadeStack child(kit, folder, std::make_shared<engine::io::MemoryPreferences>());
  // The stack's constructor has just set the address of the child's own server, so this must come
  // after it.
  child.leaderboardEndpoint->base = base;
  // Logged in while the server was up: the login is held in memory by the parent's run.
  auto post = child.facade->SafeIncreaseScoreAsync(7, {});
  // The call first logs in, which the parent's server allows, and then fails on the score post.
  // Its result is not looked at; the retry file is what counts.
  kit.Finish(post);
  const auto file = folder / "brovik-cache" / "dev" / "add-score-retry-info.json";
  // When the file cannot be read nothing is written, and the parent learns of it by its time-out.
  if (engine::io::ReadTextFile(file)) {
    [[maybe_unused]] const auto written = ::write(fd, "q", 1);
  }
  while (true) std::this_thread::sleep_for(std::chrono::seconds(1));
}

// The child run, started by the test below as a new program: a fork of this
// threaded process (the server runs beside it) could inherit a lock another
// thread held, and wait on it for ever.
TEST(ClientBundleServiceChild, PostsWhileTheServerIsDownAndWaits) {
  // In an ordinary run the variable is absent and the test is skipped, so the endless wait is
  // entered only in a spawned child.
  const char* asked = std::getenv(kQueuedScoreChild);
  if (!asked) GTEST_SKIP() << "only as the child of AScoreQueuedWhileTheServerIsDownIsDeliveredOnceAfterAKill";
  const std::string value = asked;
  // The value holds three parts separated by newlines: address, folder and descriptor number. For
  // "base", "folder" and "7" the newlines are at 4 and 11, so the folder is the 6 characters from
  // index 5 and the number starts at 12.
  const size_t first = value.find('\n'), second = value.find('\n', first + 1);
  PostWhileDownAndWait(value.substr(0, first), value.substr(first + 1, second - first - 1),
                       std::atoi(value.substr(second + 1).c_str()));
}

TEST_F(ClientBundleServiceTest, AScoreQueuedWhileTheServerIsDownIsDeliveredOnceAfterAKill) {
  // The child logs in while the server answers only the login, then every
  // score post fails, so the score goes to the retry file.
  server.Fail(Failure::Status500, "/Leaderboard/AddScore");
  int pipeFds[2];
  // The child inherits both ends under the same numbers, because the pipe is made without
  // close-on-exec and the spawn is given no file actions. This is why the plain number of the
  // write end can be passed as text.
  ASSERT_EQ(::pipe(pipeFds), 0);
  // The child is this same test program, found through a link that Linux provides for each
  // process.
  const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
  // Must match the child test's suite and name exactly; after a rename no test would run and
  // nothing would be written to the pipe.
  const std::string filter = "--gtest_filter=ClientBundleServiceChild.PostsWhileTheServerIsDownAndWaits";
  const std::string childEnv = std::string(kQueuedScoreChild) + "=" + server.Base() + "\n" + folder.Path().string() +
                               "\n" + std::to_string(pipeFds[1]);
  std::vector<std::string> envStrings{childEnv};
  for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
  std::vector<char*> envp;
  // The pointers are taken in a second pass, once the list is complete. A string added later could
  // move the others in memory and leave earlier pointers dangling.
  for (auto& e : envStrings) envp.push_back(e.data());
  // Both lists handed to the spawn end with a null pointer, which is how their length is known.
  envp.push_back(nullptr);
  std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(filter.c_str()), nullptr};
  pid_t child = -1;
  ASSERT_EQ(::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);
  ::close(pipeFds[1]);
  // Bounded: a child that never says it queued fails the test instead of holding it.
  pollfd ready{pipeFds[0], POLLIN, 0};
  char said = 0;
  // Waits up to two minutes. This process has closed its copy of the write end, so a child that
  // exits early ends the wait at once: the poll reports the closed pipe, the read returns 0 and
  // `queued` is false.
  const bool queued = ::poll(&ready, 1, 120000) == 1 && ::read(pipeFds[0], &said, 1) == 1;
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(pipeFds[0]);
  // Checked after the kill and the cleanup, since a failed ASSERT leaves the function and would
  // otherwise abandon a running child.
  ASSERT_TRUE(queued) << "the child queued its score";
  server.Heal();
  // The server has nothing yet, so the score found at the end must come from the resend.
  EXPECT_TRUE(server.Store().Scores(3, 2).empty());

  // The next run over the same folder logs in, and the resend delivers the score.
  Restart();
  auto login = Facade().SafeGetUserIdAsync({});
  ASSERT_TRUE(Answer(login).IsOk());
  // Waits for both an empty queue and no send in flight, for at most 20000 rounds of 3
  // milliseconds, about a minute.
  ASSERT_TRUE(bed.RunUntil([&] { return stack->scoreCache->GetRawItemsDeepCopy().empty() && !stack->leaderboard->IsSendingScore(); },
                           20000, std::chrono::microseconds(3000)));
  // Passes two retry intervals of 5 seconds, giving a second delivery the chance to happen before
  // the store is read.
  bed.Advance(12, engine::core::TimeKind::Unscaled);
  bed.RunUntil([&] { return !stack->leaderboard->IsSendingScore(); }, 2000, std::chrono::microseconds(3000));
  const auto scores = server.Store().Scores(3, 2);
  ASSERT_EQ(scores.size(), 1u);
  // The value matters as well as the number of rows: a second delivery added to the same row would
  // make it 14.
  EXPECT_EQ(scores[0].score, 7) << "delivered once, never twice";
}

TEST(ClientBundleErrorText, NamesTheCodeOrItsFlagsAndTheInnerException) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // SetUserInfoError is printed as a set of flags. The 10 splits into 8 and 2, which both have
  // names; in 3 the bit 1 has none, so the number stands in for the name. An unknown value of an
  // enum without flags, such as 42, is printed as its number too.
  const Case cases[] = {
      {ClientBundleError<GenericError>::Create(GenericError::ServiceUnavailable).ToString(),
       "Error: ServiceUnavailable (998), InnerException: "},
      {ClientBundleError<SetUserInfoError>::Create(static_cast<SetUserInfoError>(10)).ToString(),
       "Error: Error, ShortnameIsTooLong (10), InnerException: "},
      {ClientBundleError<SetUserInfoError>::Create(static_cast<SetUserInfoError>(3)).ToString(),
       "Error: 3 (3), InnerException: "},
      {ClientBundleError<GetCurrentGroupUserInfoError>::Create(static_cast<GetCurrentGroupUserInfoError>(42)).ToString(),
       "Error: 42 (42), InnerException: "},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
  const std::string withInner = ClientBundleError<GenericError>::Create(
      GenericError::InnerException, std::make_exception_ptr(std::runtime_error("Could not get season"))).ToString();
  EXPECT_TRUE(withInner.starts_with("Error: InnerException (999), InnerException: ")) << withInner;
  EXPECT_NE(withInner.find("Could not get season"), std::string::npos) << withInner;
  // 998 is 512+256+128+64+32+4+2, so its bits happen to include the flag for a too short name but
  // not the 8 of a too long one. Code that handles these errors has to compare with 997, 998 and
  // 999 for equality before it tests flags.
  EXPECT_TRUE(HasFlags(SetUserInfoError::ServiceUnavailable, SetUserInfoError::ShortnameIsTooShort));
  EXPECT_FALSE(HasFlags(SetUserInfoError::ServiceUnavailable, SetUserInfoError::ShortnameIsTooLong));
}

TEST_F(ClientBundleServiceTest, AServerBelowTheTargetVersionOrWithoutOneIsLoggedOncePerServer) {
  struct Case {
    const char* version;
    bool logged;
  };
  // Parts are compared as numbers, so "10.0" is above 2. A missing third part counts as lower than
  // 0, which is why "2.0" is logged while "2.0.0" is not. An empty version is logged as well.
  const Case cases[] = {{"2.0.0", false}, {"2.0.0.0", false}, {"10.0", false}, {"2.0", true}, {"1.99.99", true}, {"", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    server.SetVersion(c.version);
    Restart();
    engine::core::ScopedLogCapture log;
    // Starts both checks without waiting, so the loop below has to run until their answers are in.
    // The log capture must already exist by then.
    Facade().Initialize();
    const size_t expected = c.logged ? 2u : 0u;
    // Both answers are in once two lines are logged; a version that logs nothing gets half a second.
    bed.RunUntil([&] { return log->Messages(engine::core::LogLevel::Error).size() >= 2; }, c.logged ? 20000 : 150,
                 std::chrono::microseconds(3000));
    EXPECT_EQ(server.RequestsTo("/Status/GetServerStatus").size(), 2u);
    const auto errors = log->Messages(engine::core::LogLevel::Error);
    ASSERT_EQ(errors.size(), expected);
    if (c.logged) {
      EXPECT_TRUE(errors[0].starts_with("[LEADERBOARD_CLIENT_BUNDLE]  [CheckServerVersion] ")) << errors[0];
    }
    // The server outlives the restart, so its request list is emptied for the next case to count
    // two status reads again.
    server.ClearRequests();
  }
}

TEST_F(ClientBundleServiceTest, DisposeEndsACallStillWaitingWhileTheFacadeLives) {
  server.Fail(Failure::Stall);
  auto pending = Facade().SafeGetCurrentSeasonInfoAsync(LeaderboardType::Individual, {});
  // Long enough for the call to get under way, while the stalled server keeps it from ending.
  bed.RunFrames(3);
  ASSERT_FALSE(pending.IsCompleted());
  Facade().Dispose();
  // Must come before Answer, which runs the main loop and would hide a task that ended only in a
  // later frame.
  ASSERT_TRUE(pending.IsCompleted()) << "ended inside Dispose, not later on a facade that is gone";
  // A cancelled call ends with a result like other failures, not with an exception.
  EXPECT_EQ(CodeOf(Answer(pending)), 999);
  server.Heal();
}

TEST_F(ClientBundleServiceTest, TheNextSeasonIsTheFirstComingOneOfItsTypeAndItsReadFailureIs999) {
  auto none = Facade().SafeGetNextSeasonInfoAsync(LeaderboardType::Individual, {});
  // Season 3 is running, so it does not count as coming.
  EXPECT_EQ(CodeOf(Answer(none)), static_cast<int32_t>(GetNextSeasonInfoError::NoNextSeason));
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  server.Store().AddSeason({8, GS::testkit::kGameId, 1, "", now + 3600, now + 7 * 86400, 1, "season_8",
                            {{1, now + 3600, now + 86400, 0, "first"}}});
  auto next = Facade().SafeGetNextSeasonInfoAsync(LeaderboardType::Individual, {});
  const auto coming = Answer(next);
  ASSERT_TRUE(coming.IsOk());
  EXPECT_EQ(coming.UnsafeUnwrap().Id(), 8);
  // The start was set an hour ahead; the 5 seconds of tolerance cover the time the calls take.
  EXPECT_NEAR(coming.UnsafeUnwrap().TimeToStart().TotalSeconds(), 3600, 5);
  // Fails only the read of the season's record, so the coming season is still found and the
  // failure hits the step after it.
  server.Fail(Failure::Status503, "/Config/GetSeason");
  auto unreadable = Facade().SafeGetNextSeasonInfoAsync(LeaderboardType::Individual, {});
  EXPECT_EQ(CodeOf(Answer(unreadable)), 999) << "not the inner 998";
  // The same failing request asked for directly keeps its 998, which shows that the 999 above is
  // the choice of the next-season call.
  auto direct = Facade().SafeGetSeasonInfoAsync(8, {});
  EXPECT_EQ(CodeOf(Answer(direct)), 998);
  server.Heal();
}

TEST_F(ClientBundleServiceTest, TheInstallerBindsOneFacadeWithDistinctDefaultsAndKeepsTheGamesOwnFunctions) {
  ::setenv("VELMORA_LOCAL_USER_SERVICE_URL", server.Base().c_str(), 1);
  ::setenv("VELMORA_LOCAL_LEADERBOARD_SERVICE_URL", server.Base().c_str(), 1);
  auto container = engine::di::Container::Create();
  engine::di::Container& c = *container;
  c.Bind<engine::io::WebTransport>().FromInstance(transport);
  c.Bind<engine::rx::MainThreadScheduler>().FromInstance(scheduler);
  c.Bind<::Common::IO::IIoService>().FromInstance(io);
  c.Bind<engine::io::IPreferences>().FromInstance(preferences);
  auto paths = std::make_shared<engine::io::DataPaths>();
  // Keeps what the installed services write inside the test's temporary folder.
  paths->persistentDataPath = folder.Path();
  c.Bind<engine::io::DataPaths>().FromInstance(paths);
  // Bound before the installer runs, which then leaves it in place and adds defaults for what the
  // game did not bind.
  c.Bind<GetLeaderboardUserEligibilityFunc>().FromInstance(std::make_shared<GetLeaderboardUserEligibilityFunc>(
      [](engine::tasks::CancellationToken) { return engine::tasks::FromResult(false); }));
  c.Install<BundleDefaultInstaller>(GS::ServiceEnvironment::Local);
  c.Start();

  auto facade = c.Resolve<ClientBundleService>();
  // The interfaces are separate bases of one object and their addresses can differ, so each is
  // cast to the concrete class before the comparison.
  EXPECT_EQ(dynamic_cast<ClientBundleService*>(c.Resolve<IClientBundleUserService>().get()), facade.get());
  EXPECT_EQ(dynamic_cast<ClientBundleService*>(c.Resolve<IClientBundleConfigurationService>().get()), facade.get());
  EXPECT_NE(c.Resolve<SeasonsCache>("IndividualCurrentSeasonsCache"), c.Resolve<SeasonsCache>("TeamCurrentSeasonsCache"));
  EXPECT_EQ((*c.Resolve<GetGameIdFunc>())(), "velmora");
  EXPECT_EQ((*c.Resolve<GetUserGameIdFunc>())(), GS::User::DesktopDeviceIdentifier().DeviceUniqueIdentifier())
      << "the player's id is the device's, not the game's";

  // The game's refusal holds for the leaderboard; teams keep the default, which lets everyone in.
  auto refused = facade->SafeIncreaseScoreAsync(1, {});
  EXPECT_EQ(CodeOf(Answer(refused)), 997);
  auto team = facade->SafeGetCurrentTeamIdAsync({});
  // This answer lies behind the team gate and a login, so it also shows that the leaderboard's
  // refusal does not reach the team calls.
  EXPECT_EQ(CodeOf(Answer(team)), static_cast<int32_t>(GetCurrentTeamInfoError::NotInTeam));
  auto teamSeason = facade->SafeGetCurrentSeasonInfoAsync(LeaderboardType::Team, {});
  // The stored season is an Individual one, so the Team list is empty; the answer is still not
  // 997.
  EXPECT_EQ(CodeOf(Answer(teamSeason)), static_cast<int32_t>(GetCurrentSeasonInfoError::NoActiveSeason));
  c.Dispose();
}

}  // namespace
}  // namespace ClientBundle
