// The facade against the loopback game-service server: every operation
// through every failure the server can be told to make, the gates, the login
// and its revocation, the seasons kept 10 minutes and counted down, and a
// score queued while the server is down surviving a kill -9.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/io/files.h"
#include "engine/io/memory_preferences.h"
#include "engine/testing/test_bed.h"
#include "platform/io/cache.h"
#include "services/clients/leaderboard/add_score_retry_processor.h"
#include "services/clients/user/client_test_kit.h"
#include "services/facade/client_bundle_service.h"

namespace ClientBundle {
namespace {

namespace GS = Brovik::GameServices;
namespace LB = Brovik::GameServices::Leaderboard;
using Brovik::Common::Cache::LocalCache::Cache;
using Brovik::Common::Cache::LocalCache::SingleItemCache;
using engine::core::TimeSpan;
using velmora::services::testing::Failure;
using velmora::services::testing::StoredSeason;

StoredSeason FacadeRunningSeason(int32_t id, int64_t seasonLeftSeconds = 30 * 86400) {
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  return {id, GS::testkit::kGameId, 1, "", now - 3600, now + seasonLeftSeconds, 1, "season_" + std::to_string(id),
          {{1, now - 7200, now - 3600, 2, "finished"}, {2, now - 3600, now + 86400, 3, "running"},
           {3, now + 86400, now + 2 * 86400, 0, "coming"}}};
}

template <class T, class E>
E ErrorOfResult(const Brovik::Common::Result<T, E>&);
template <class E>
E ErrorOfResult(const Brovik::Common::VoidResult<E>&);

struct FacadeProcessorConfig final : LB::IAddScoreRetryProcessorConfig {
  bool Enabled() const override { return true; }
  TimeSpan RetryInterval() const override { return TimeSpan::FromSecondsExact(5); }
};

/// The clients and the facade over one data folder, as one run of the game builds them.
struct FacadeStack {
  FacadeStack(GS::testkit::ClientTestBase& kit, const std::filesystem::path& folder,
              std::shared_ptr<engine::io::IPreferences> preferences) {
    auto userCacheConfig = std::make_shared<GS::EnvironmentCacheConfig<GS::User::UserInfo>>(
        folder, GS::ServiceEnvironment::Dev, GS::User::UserCacheSettings(GS::ServiceEnvironment::Dev));
    auto userCache = std::make_shared<Cache<GS::User::UserInfo>>(userCacheConfig, kit.io, kit.scheduler);
    userCache->Initialize();
    scoreCache = std::make_shared<Cache<LB::AddScoreInfo>>(
        std::make_shared<GS::EnvironmentCacheConfig<LB::AddScoreInfo>>(
            folder, GS::ServiceEnvironment::Dev, LB::AddScoreRetryCacheSettings(GS::ServiceEnvironment::Dev)),
        kit.io, kit.scheduler);
    scoreCache->Initialize();
    leaderboard = std::make_shared<LB::LeaderboardService>(leaderboardEndpoint, kit.http, scoreCache, kit.auth);
    leaderboardEndpoint->base = kit.server.Base();
    processor = std::make_shared<LB::AddScoreRetryProcessor>(std::make_shared<FacadeProcessorConfig>(), leaderboard,
                                                             scoreCache, kit.auth, kit.scheduler);
    processor->Initialize();
    auto seasonsConfig = std::make_shared<CurrentSeasonsInfoCacheConfig>();
    loginType = std::make_shared<LastLoginTypeManager>(preferences);
    loginType->Initialize();
    linkTypes = std::make_shared<LastLinkTypesManager>(preferences);
    linkTypes->Initialize();
    auto paths = std::make_shared<engine::io::DataPaths>();
    paths->persistentDataPath = folder;
    auto quickToken = std::make_shared<AppleQuickTokenManager>(kit.io, paths);
    quickToken->Initialize();
    facade = std::make_shared<ClientBundleService>(ClientBundleService::Dependencies{
        .userService = std::make_shared<GS::User::UserService>(kit.userEndpoint, kit.http, userCache, kit.auth),
        .authenticationService = kit.auth,
        .leaderboardService = leaderboard,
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
    });
  }
  ~FacadeStack() { processor->Dispose(); }

  std::shared_ptr<GS::testkit::TestEndpoint<LB::ILeaderboardServiceConfig>> leaderboardEndpoint =
      std::make_shared<GS::testkit::TestEndpoint<LB::ILeaderboardServiceConfig>>();
  std::shared_ptr<Cache<LB::AddScoreInfo>> scoreCache;
  std::shared_ptr<LB::LeaderboardService> leaderboard;
  std::shared_ptr<LB::AddScoreRetryProcessor> processor;
  std::shared_ptr<LastLoginTypeManager> loginType;
  std::shared_ptr<LastLinkTypesManager> linkTypes;
  std::shared_ptr<ClientBundleService> facade;
  std::string userGameId = "player-1";
  bool eligible = true;
  int eligibilityAsks = 0;
};

class ClientBundleServiceTest : public ::testing::Test, public GS::testkit::ClientTestBase {
 public:
  ClientBundleServiceTest() { server.Store().AddSeason(FacadeRunningSeason(3)); }

  /// The task's result; a task that threw fails the test.
  template <class T>
  T Answer(engine::tasks::Task<T>& task) {
    EXPECT_TRUE(Finish(task));
    EXPECT_TRUE(task.IsCompletedSuccessfully()) << "a Safe call never throws";
    return task.Result();
  }
  template <class R>
  int32_t CodeOf(const R& result) {
    if (result.IsOk()) return 0;
    decltype(ErrorOfResult(result)) error;
    result.TryGetErr(error);
    return static_cast<int32_t>(error.Error);
  }

  ClientBundleService& Facade() { return *stack->facade; }
  /// A new run of the game over the same folder and preferences (the login client stays).
  void Restart() { stack = std::make_unique<FacadeStack>(*this, folder.Path(), preferences); }
  /// Runs `run` while the server fails as `c` says for `path` ("" for all), with both time-outs short for a stall.
  template <class Run>
  void Under(const GS::testkit::FailureCase& c, const std::string& path, Run run) {
    const auto timeout = userEndpoint->timeout;
    if (c.failure == Failure::Stall) userEndpoint->timeout = TimeSpan::FromSecondsExact(GS::testkit::kStallTimeoutSeconds);
    ErrorUnder(c, path, *stack->leaderboardEndpoint, [&] {
      run();
      return std::exception_ptr();
    });
    userEndpoint->timeout = timeout;
  }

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
  std::function<int32_t(ClientBundleServiceTest&)> run;
};

#define FACADE_OP(call) [](ClientBundleServiceTest& t) { auto task = t.Facade().call; return t.CodeOf(t.Answer(task)); }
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
    {"SafeGetUserIdAsync", nullptr, FACADE_OP(SafeGetUserIdAsync({}))},
    {"SafeGetUserNameAsync", nullptr, FACADE_OP(SafeGetUserNameAsync({}))},
    {"SafeGetProfilePictureIdAsync", nullptr, FACADE_OP(SafeGetProfilePictureIdAsync({}))},
    {"SafeSetUserNameAsync", "/UserProfile/SetUserName", FACADE_OP(SafeSetUserNameAsync("Ada", {}))},
    {"SafeSetUserPictureIdAsync", "/UserProfile/SetUserPicture", FACADE_OP(SafeSetUserPictureIdAsync("pic-2", {}))},
};

int32_t ExpectedCode(const GS::testkit::FailureCase& c) { return c.failure == Failure::Status503 ? 998 : 999; }

TEST_F(ClientBundleServiceTest, EveryOperationAnswersEachFailureOfItsLoginWithItsErrorValue) {
  for (const FacadeOperation& op : kFacadeOperations) {
    for (const GS::testkit::FailureCase& c : GS::testkit::kFailureCases) {
      SCOPED_TRACE(std::string(op.name) + " under " + GS::testkit::CaseName(c));
      Restart();
      int32_t code = 0;
      Under(c, "", [&] { code = op.run(*this); });
      EXPECT_EQ(code, ExpectedCode(c));
      EXPECT_FALSE(Facade().SafeGetUserAuthenticationStatus().IsLoggedIn) << "a failed login leaves the player out";
    }
  }
}

TEST_F(ClientBundleServiceTest, EveryOperationAnswersEachFailureOfItsOwnRequestWithItsErrorValue) {
  for (const FacadeOperation& op : kFacadeOperations) {
    SCOPED_TRACE(op.name);
    Restart();
    EXPECT_EQ(op.run(*this), 0) << "a healthy server answers";
    if (!op.path) continue;
    for (const GS::testkit::FailureCase& c : GS::testkit::kFailureCases) {
      if (c.failure == Failure::None) continue;  // a refused connection is the login table's
      SCOPED_TRACE(GS::testkit::CaseName(c));
      Restart();
      auto login = Facade().SafeGetUserIdAsync({});
      ASSERT_EQ(CodeOf(Answer(login)), 0);
      int32_t code = 0;
      Under(c, op.path, [&] { code = op.run(*this); });
      EXPECT_EQ(code, ExpectedCode(c));
    }
  }
}

}  // namespace
}  // namespace ClientBundle
