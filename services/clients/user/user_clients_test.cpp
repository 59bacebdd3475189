/*
 * Runs the login and profile clients against the test kit's server and checks what they send, what
 * they return, and what they leave in the login state and the profile cache. One table lists the
 * operations; the failure, success and not-logged-in tests loop over it, so an entry added there
 * is picked up by these loops. The other fixture tests each follow one rule, such as cache use or
 * token handling, and the last two tests need no server. An operation marked as needing a token
 * succeeds only after a login in the same test.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/log.h"
#include "engine/rx/types.h"
#include "platform/io/cache.h"
#include "services/clients/user/authentication_service.h"
#include "services/clients/user/client_test_kit.h"
#include "services/clients/user/user_service.h"

namespace Brovik::GameServices::User {
namespace {

using namespace testkit;
using velmora::services::testing::Failure;

// Adds the profile service to what ClientTestBase provides. The service takes its token from the
// same auth object the tests log in with, and shares its cache with the tests, which seed and
// inspect it directly.
class UserClientsTest : public ::testing::Test, public ClientTestBase {
 public:
  UserClientsTest() {
    // Local settings mean at most five profiles with a lifetime of one minute, so a test that
    // seeds more must allow for the size limit.
    cacheConfig = std::make_shared<EnvironmentCacheConfig<UserInfo>>(folder.Path(), ServiceEnvironment::Local,
                                                                      UserCacheSettings(ServiceEnvironment::Local));
    cache = std::make_shared<Common::Cache::LocalCache::Cache<UserInfo>>(cacheConfig, io, scheduler);
    profiles = std::make_shared<UserService>(userEndpoint, http, cache, auth);
  }
  // Declared first and so destroyed last, after the fixture has let go of the cache whose file
  // path lies inside this folder.
  engine::testing::TempDir folder;
  std::shared_ptr<EnvironmentCacheConfig<UserInfo>> cacheConfig;
  std::shared_ptr<Common::Cache::LocalCache::Cache<UserInfo>> cache;
  std::shared_ptr<UserService> profiles;
};

// The path serves as the key for looking up requests on the server and as the trace label. `run`
// starts the operation on the given fixture and returns its error, or null when it succeeded.
struct UserOperation {
  const char* path;
  bool token;
  std::function<std::exception_ptr(UserClientsTest&)> run;
};

// The call is evaluated inside the lambda, so nothing is sent while the table is built, and it
// must name the fixture `t`. The task gets a name because ErrorOf is handed a variable, not a
// temporary.
#define USER_OP(call) [](UserClientsTest& t) { auto task = call; return t.ErrorOf(task); }
// The profile ids asked for here must stay out of the cache: a cached profile is answered without
// a request, and the success test expects exactly one per operation.
const UserOperation kUserOperations[] = {
    {"/User/Login", false, USER_OP(t.auth->LoginAsync(kGameId, "player-2", {}))},
    {"/Login/GoogleLogin", false, USER_OP(t.auth->GoogleLoginAsync(kGameId, "google-token", {}))},
    {"/Login/AppleLogin", false, USER_OP(t.auth->AppleLoginAsync(kGameId, "apple-token", {}))},
    {"/Login/AppleQuickLogin", false, USER_OP(t.auth->AppleQuickLoginAsync(kGameId, "apple-id", "quick", {}))},
    {"/Status/GetServerStatus", false, USER_OP(t.profiles->GetServerStatusAsync(kGameId, {}))},
    {"/UserProfile/GetUserInfo", false, USER_OP(t.profiles->GetUserInfoAsync(kGameId, "u-somebody", {}))},
    {"/UserProfile/GetUsersInfo", false, USER_OP(t.profiles->GetUsersInfoAsync(kGameId, {"u-a", "u-b"}, {}))},
    {"/UserProfile/SetUserName", true, USER_OP(t.profiles->SetUserNameAsync(kGameId, "Ada", {}))},
    {"/UserProfile/SetUserPicture", true, USER_OP(t.profiles->SetUserPictureAsync(kGameId, "pic-7", {}))},
};
#undef USER_OP

TEST_F(UserClientsTest, EveryOperationEndsWithTheErrorOfEachServerFailure) {
  const std::string token = LogIn();
  const std::string userId = auth->GetUserId();
  for (const UserOperation& operation : kUserOperations) {
    for (const FailureCase& c : kFailureCases) {
      SCOPED_TRACE(std::string(operation.path) + " " + CaseName(c));
      // The operation is passed as a callable, so it starts only when ErrorUnder invokes it for
      // this failure case.
      const std::exception_ptr error =
          ErrorUnder(c, operation.path, *userEndpoint, [&] { return operation.run(*this); });
      ASSERT_TRUE(error) << "the call succeeded";
      EXPECT_STREQ(ToString(Classify<ResponseBaseStatus>(error)), ToString(c.expected));
      // The loop depends on this as well: if a failure cleared the login, the later token
      // operations would end with UserNotAuthenticatedException instead of the expected error.
      EXPECT_EQ(auth->GetUserToken(), token) << "a failed call leaves the login as it was";
      EXPECT_EQ(auth->GetUserId(), userId);
    }
  }
}

TEST_F(UserClientsTest, EveryOperationSucceedsAgainstTheServer) {
  LogIn();
  for (const UserOperation& operation : kUserOperations) {
    SCOPED_TRACE(operation.path);
    // Drops the requests of the login and of earlier operations, so that the count below belongs
    // to this operation alone.
    server.ClearRequests();
    EXPECT_EQ(operation.run(*this), nullptr);
    const auto requests = server.RequestsTo(operation.path);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, std::string(operation.path) + "?tag_game_id=velmora") << "the game tag alone";
    EXPECT_EQ(requests[0].Header("Brovik-UserToken") != "<none>", operation.token);
    const bool plain = std::string(operation.path) == "/Status/GetServerStatus";
    EXPECT_EQ(requests[0].Header("Content-Type"), plain ? "<none>" : "application/json");
    EXPECT_EQ(requests[0].body.empty(), plain);
  }
}

// The empty request list shows that the token is checked before anything goes out, not refused by
// the server.
TEST_F(UserClientsTest, TokenOperationsBeforeAnyLoginSendNothing) {
  for (const UserOperation& operation : kUserOperations) {
    if (!operation.token) continue;
    SCOPED_TRACE(operation.path);
    const std::exception_ptr error = operation.run(*this);
    EXPECT_THROW(std::rethrow_exception(error), UserNotAuthenticatedException);
  }
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_THROW(auth->GetGameId(), UserNotAuthenticatedException);
  EXPECT_THROW(auth->GetUserId(), UserNotAuthenticatedException);
}

// A login answer is stored and announced even when its status is InvalidToken, so the Google login
// replaces the first player's state and counts as an event. The subscriber arrives after two
// logins and gets both at once, then the third as it happens.
TEST_F(UserClientsTest, ALoginStoresItsStateAndIsAnnouncedToLateSubscribersToo) {
  int events = 0;
  LogIn("player-1");
  auto google = auth->GoogleLoginAsync(kGameId, "invalid", {});
  const GoogleLoginResponse answer = Await(google);
  EXPECT_EQ(answer.Status(), LoginStatus::InvalidToken) << "the login status is the caller's to judge";
  EXPECT_EQ(auth->GetUserId(), answer.UserId());
  EXPECT_EQ(auth->GetUserToken(), answer.UserToken());
  EXPECT_EQ(auth->GetGameId(), kGameId);
  auto subscription = auth->Subscribe([&](engine::rx::Unit) { ++events; });
  EXPECT_EQ(events, 2) << "both earlier logins replayed";
  LogIn("player-1");
  EXPECT_EQ(events, 3);

  // Two, not three: the Google login goes to its own path.
  const auto logins = server.RequestsTo("/User/Login");
  ASSERT_EQ(logins.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(logins[0].body),
            (nlohmann::json{{"gid", kGameId}, {"ugid", "player-1"}, {"did", kDeviceId}}));
  EXPECT_EQ(logins[0].Header("Brovik-UserToken"), "<none>");
}

TEST_F(UserClientsTest, ARevokedTokenIsAnErrorStatus) {
  LogIn();
  // Only the server forgets the token; the client still holds it and sends the request, so the
  // error comes from the answer's status and not from the client's own login check.
  server.Store().RevokeAllTokens();
  auto task = profiles->SetUserNameAsync(kGameId, "Ada", {});
  const std::exception_ptr error = ErrorOf(task);
  ASSERT_TRUE(error);
  try {
    std::rethrow_exception(error);
  } catch (const Common::Net::Http::Exceptions::ResponseErrorException<ResponseBaseStatus>& e) {
    EXPECT_EQ(e.Status(), ResponseBaseStatus::UnknownError);
    EXPECT_STREQ(e.what(), "Received error from server. Status: UnknownError (99)");
  }
}

TEST_F(UserClientsTest, ATokenNeverReachesTheLog) {
  const std::string token = LogIn();
  // The capture starts after the login, so it covers what the failing picture change and the later
  // steps write.
  engine::core::ScopedLogCapture log;
  server.Fail(Failure::Status500);
  auto task = profiles->SetUserPictureAsync(kGameId, "pic", {});
  ASSERT_TRUE(ErrorOf(task));
  // Proves that the failure was logged at all; without it the token check below would also pass on
  // an empty log.
  EXPECT_TRUE(log->Contains("[COMMON_NET_HTTP]"));
  EXPECT_FALSE(log->Contains(token));
  auto apple = auth->AppleLoginAsync(kGameId, "apple-token", {});
  // The server recovers before the login is awaited, so there is an answer whose text form can be
  // checked for both of its tokens.
  server.Heal();
  auto answer = Await(apple);
  EXPECT_EQ(answer.ToString().find(answer.UserToken()), std::string::npos);
  EXPECT_EQ(answer.ToString().find(answer.QuickToken()), std::string::npos);
}

TEST_F(UserClientsTest, ProfilesComeFromTheCacheAndOnlyMissingOnesAreAsked) {
  // These logins go straight to the server's store: the profiles exist there, while the client
  // stays logged out and has sent nothing.
  const auto [a, tokenA] = server.Store().Login(kGameId, "guest:a");
  const auto [b, tokenB] = server.Store().Login(kGameId, "guest:b");
  cache->Set(UserInfo{a, "Cached A", "p", false});

  // With a cached and b not, the list {a, a, b} gives two users, a from the cache and then b, and
  // the request names b only.
  auto task = profiles->GetUsersInfoAsync(kGameId, {a, a, b}, {});
  const GetUsersInfoResponse answer = Await(task);
  ASSERT_EQ(answer.Users().size(), 2u);
  EXPECT_EQ(answer.Users()[0].Name(), "Cached A");
  EXPECT_EQ(answer.Users()[1].UserId(), b);
  const auto asked = server.RequestsTo("/UserProfile/GetUsersInfo");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(asked[0].body), (nlohmann::json{{"uids", {b}}}));

  // The first call also cached b, so this one is answered without the server. On this path
  // duplicates are kept, hence three users here against two above.
  auto again = profiles->GetUsersInfoAsync(kGameId, {b, a, a}, {});
  EXPECT_EQ(Await(again).Users().size(), 3u) << "all cached: a twice, nothing sent";
  EXPECT_EQ(server.RequestsTo("/UserProfile/GetUsersInfo").size(), 1u);

  auto none = profiles->GetUsersInfoAsync(kGameId, {}, {});
  EXPECT_TRUE(Await(none).Users().empty());

  // An unknown id is an answer without a user, not an error, and it leaves no entry in the cache.
  auto unknown = profiles->GetUserInfoAsync(kGameId, "u-nobody", {});
  EXPECT_FALSE(Await(unknown).User());
  EXPECT_FALSE(cache->Get("u-nobody").HasValue());
}

TEST_F(UserClientsTest, AnAcceptedProfileChangeDropsTheOwnCachedProfile) {
  LogIn();
  const std::string me = auth->GetUserId();
  struct Case {
    std::string name;
    bool accepted;
  };
  // The accepted name comes last on purpose: it leaves the cache without the own profile, so the
  // read after the loop has to fetch "Ada" from the server. Each round seeds the old profile
  // again.
  for (const Case& c : {Case{"a name far too long for the server", false}, Case{"Ada", true}}) {
    SCOPED_TRACE(c.name);
    cache->Set(UserInfo{me, "old", "", false});
    auto task = profiles->SetUserNameAsync(kGameId, c.name, {});
    const SetUserInfoResponse answer = Await(task);
    EXPECT_EQ(HasFlags(answer.Status(), ProfileUpdateStatus::Success), c.accepted);
    EXPECT_EQ(cache->Get(me).HasValue(), !c.accepted);
  }
  auto read = profiles->GetUserInfoAsync(kGameId, me, {});
  EXPECT_EQ(Await(read).User()->Name(), "Ada");
}

TEST(UserModelsTest, VersionsAndFlags) {
  struct Case {
    std::string text;
    std::optional<std::string> version;
  };
  // Two to four numeric parts make a version, and the text form keeps their number, so "1.2" does
  // not grow a third part. One part, five parts, an empty part, a negative one or a letter leave
  // the version unset.
  for (const Case& c : {Case{"2.0.0", "2.0.0"}, Case{"1.2", "1.2"}, Case{"1.2.3.4", "1.2.3.4"}, Case{"", std::nullopt},
                        Case{"7", std::nullopt}, Case{"1.2.3.4.5", std::nullopt}, Case{"1.-2", std::nullopt},
                        Case{"1..2", std::nullopt}, Case{"1.x", std::nullopt}}) {
    GetServerStatusResponse answer = nlohmann::json{{"v", c.text}}.get<GetServerStatusResponse>();
    EXPECT_EQ(answer.Version ? std::optional(answer.Version->ToString()) : std::nullopt, c.version) << c.text;
  }
  EXPECT_TRUE(HasFlags(ProfileUpdateStatus::Success | ProfileUpdateStatus::ShortnameIsTooLong,
                       ProfileUpdateStatus::ShortnameIsTooLong));
  EXPECT_FALSE(HasFlags(ProfileUpdateStatus::Success, ProfileUpdateStatus::Error));
  // A user record with an empty uid counts as no user, even when it has a name.
  EXPECT_FALSE(nlohmann::json::parse(R"({"u":{"uid":"","n":"x"}})").get<GetUserInfoResponse>().User());
}

TEST(UserConfigsTest, EnvironmentsKeepTheirCacheFilesApart) {
  const CacheSettings prod = UserCacheSettings(ServiceEnvironment::Prod);
  const EnvironmentCacheConfig<UserInfo> config("/data", ServiceEnvironment::Prod, prod);
  // Only text is compared and no file is opened, so the folder need not exist. The lifetime of 3 *
  // 3600 seconds reads 03:00:00.
  EXPECT_EQ(config.ToString(),
            "Size: 200, ItemLifetime: 03:00:00, PersistentFilePath: /data/brovik-cache/prod/user-info.json, "
            "PersistenceEnabled: True, SaveInterval: 00:00:30, EncryptionEnabled: False");
  const EnvironmentCacheConfig<UserInfo> stage("/data", ServiceEnvironment::Stage,
                                               UserCacheSettings(ServiceEnvironment::Stage));
  EXPECT_NE(stage.PersistentFilePath(), config.PersistentFilePath());
  // Holds while VELMORA_LOCAL_USER_SERVICE_URL is unset or empty, because a value there replaces
  // the loopback address.
  EXPECT_EQ(UserServiceConfig(ServiceEnvironment::Local).ToString(),
            "EndpointBaseUrl: http://127.0.0.1:8082, ResponseTimeout: 00:00:30");
}

}  // namespace
}  // namespace Brovik::GameServices::User
