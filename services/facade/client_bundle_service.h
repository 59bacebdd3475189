#pragma once
/// ClientBundleService: the one door from the game to the game-service web
/// clients. Every `Safe...Async` runs behind its gates (eligibility, then a
/// login when none is valid, then the work) and ends with a result, never an
/// exception: not eligible 997, a server's 503 998, anything else 999 with the
/// exception kept. Current seasons stay 10 minutes in memory per leaderboard
/// type and are counted down on the device's clock; a time that reaches 0
/// fetches again. A request the leaderboard server answers as from an unknown
/// user (a revoked or expired token) logs the player out, so the next call
/// logs in afresh instead of failing for the rest of the run.
///
/// Everything runs on the main loop; overlapping logins and season reads wait
/// for the one in flight, tested once per frame.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/di/inject.h"
#include "engine/di/lifecycle.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "platform/io/cache.h"
#include "services/clients/leaderboard/leaderboard_service.h"
#include "services/clients/team/team_service.h"
#include "services/clients/user/authentication_service.h"
#include "services/clients/user/user_service.h"
#include "services/facade/client_bundle_contracts.h"
#include "services/facade/login_state_managers.h"
#include "services/facade/season_contracts.h"

namespace ClientBundle {

/// The current seasons of one leaderboard type, in the server's order.
struct GetAllCurrentSeasonsInfoResult {
  std::vector<GetCurrentSeasonInfoResult> CurrentSeasons;
};

using SeasonsCache = Brovik::Common::Cache::LocalCache::ISingleItemCache<GetAllCurrentSeasonsInfoResult>;

/// Both seasons caches keep a list 10 minutes.
class CurrentSeasonsInfoCacheConfig final
    : public Brovik::Common::Cache::LocalCache::ISingleItemCacheConfig<GetAllCurrentSeasonsInfoResult> {
 public:
  using Interfaces = engine::di::Interfaces<
      Brovik::Common::Cache::LocalCache::ISingleItemCacheConfig<GetAllCurrentSeasonsInfoResult>>;
  engine::core::TimeSpan ItemLifetime() const override { return engine::core::TimeSpan::FromSecondsExact(600); }
};

enum class GetNextSeasonInfoError : int32_t {
  NoNextSeason = 2,
  UserNotEligible = 997,
  ServiceUnavailable = 998,
  InnerException = 999
};

/// The coming season of a leaderboard type: its record and its time to start as the server gave it.
struct NextSeason {
  Brovik::GameServices::Leaderboard::GetSeasonResponse nextSeasonInfo;
  Brovik::GameServices::Leaderboard::NextSeasonId nextSeasonId;
  int32_t Id() const { return nextSeasonInfo.Id; }
  engine::core::TimeSpan TimeToStart() const { return nextSeasonId.TimeToStart; }
};

enum class GetCurrentTeamInfoError : int32_t { NotInTeam = 2, UserNotEligible = 997, ServiceUnavailable = 998, InnerException = 999 };
enum class GetCurrentTeamMembersError : int32_t { NotInTeam = 2, UserNotEligible = 997, ServiceUnavailable = 998, InnerException = 999 };
enum class GetAvailableTeamsError : int32_t { AlreadyInTeam = 2, UserNotEligible = 997, ServiceUnavailable = 998, InnerException = 999 };

inline constexpr const char* kLogTag = "[LEADERBOARD_CLIENT_BUNDLE]  ";

class ClientBundleService final : public IClientBundleConfigurationService,
                                  public IClientBundleUserService,
                                  public IClientBundleIndividualLeaderboardService,
                                  public engine::di::IInitializable,
                                  public engine::di::IDisposable {
 public:
  struct Dependencies {
    std::shared_ptr<Brovik::GameServices::User::IUserService> userService;
    std::shared_ptr<Brovik::GameServices::User::IAuthenticationService> authenticationService;
    std::shared_ptr<Brovik::GameServices::Leaderboard::ILeaderboardService> leaderboardService;
    std::shared_ptr<Brovik::GameServices::Team::ITeamService> teamService;
    engine::di::Id<"IndividualCurrentSeasonsCache", SeasonsCache> currentSeasonsInfoCache;
    engine::di::Id<"TeamCurrentSeasonsCache", SeasonsCache> teamCurrentSeasonsInfoCache;
    std::shared_ptr<ILastLoginTypeManager> lastLoginTypeManager;
    std::shared_ptr<ILastLinkTypesManager> lastLinkTypesManager;
    std::shared_ptr<IAppleQuickTokenManager> appleQuickTokenManager;
    std::shared_ptr<GetUserGameIdFunc> getUserGameIdFunc;
    std::shared_ptr<GetGameIdFunc> getGameIdFunc;
    std::shared_ptr<GetUserDisplayNameIfEmptyFunc> getUserDisplayNameIfEmptyFunc;
    std::shared_ptr<GetLeaderboardUserEligibilityFunc> getLeaderboardUserEligibilityFunc;
    std::shared_ptr<GetFiltersFunc> getFiltersFunc;
    std::shared_ptr<GetTeamUserEligibilityFunc> getTeamUserEligibilityFunc;
  };
  using Interfaces = engine::di::Interfaces<IClientBundleConfigurationService, IClientBundleUserService,
                                            IClientBundleIndividualLeaderboardService, ClientBundleService>;

  explicit ClientBundleService(Dependencies dependencies);

  /// Starts the two server version checks; nobody awaits them.
  void Initialize() override;
  /// Cancels the version checks and disposes the login client.
  void Dispose() override;

  // Seasons.
  engine::tasks::Task<BundleResult<GetCurrentSeasonInfoResult, GetCurrentSeasonInfoError>> SafeGetCurrentSeasonInfoAsync(
      LeaderboardType leaderboardType, engine::tasks::CancellationToken token) override;
  engine::tasks::Task<BundleResult<engine::core::TimeSpan, GetCurrentSeasonInfoError>>
  SafeGetCurrentPeriodRemainingTimeAsync(LeaderboardType leaderboardType, engine::tasks::CancellationToken token) override;
  /// The first coming season of the type; nothing is cached.
  engine::tasks::Task<BundleResult<NextSeason, GetNextSeasonInfoError>> SafeGetNextSeasonInfoAsync(
      LeaderboardType leaderboardType, engine::tasks::CancellationToken token);
  /// Any season by id, past, running or coming; behind the login only.
  engine::tasks::Task<BundleResult<Brovik::GameServices::Leaderboard::GetSeasonResponse, GenericError>>
  SafeGetSeasonInfoAsync(int32_t seasonId, engine::tasks::CancellationToken token);

  // Profile.
  engine::tasks::Task<BundleResult<std::string, GenericError>> SafeGetUserIdAsync(
      engine::tasks::CancellationToken token) override;
  engine::tasks::Task<BundleResult<std::string, GenericError>> SafeGetUserNameAsync(
      engine::tasks::CancellationToken token) override;
  engine::tasks::Task<BundleResult<std::string, GenericError>> SafeGetProfilePictureIdAsync(
      engine::tasks::CancellationToken token) override;
  engine::tasks::Task<BundleVoidResult<SetUserInfoError>> SafeSetUserNameAsync(
      std::string userName, engine::tasks::CancellationToken token) override;
  engine::tasks::Task<BundleVoidResult<SetUserInfoError>> SafeSetUserPictureIdAsync(
      std::string userPictureId, engine::tasks::CancellationToken token) override;

  // Individual leaderboard.
  engine::tasks::Task<BundleResult<AddScoreResponse, GenericError>> SafeIncreaseScoreAsync(
      double scoreIncreaseAmount, engine::tasks::CancellationToken token) override;
  engine::tasks::Task<BundleResult<GetUserStatusResponse, GenericError>> SafeGetUserStatusAsync(
      std::optional<int32_t> seasonId, engine::tasks::CancellationToken token) override;
  engine::tasks::Task<BundleResult<GetLastPeriodResultResponse, GenericError>> SafeGetLastPeriodResultAsync(
      int32_t seasonId, engine::tasks::CancellationToken token) override;
  engine::tasks::Task<BundleVoidResult<SetResultDisplayedError>> SafeSetResultDisplayedAsync(
      int32_t seasonId, engine::tasks::CancellationToken token) override;
  engine::tasks::Task<BundleResult<CurrentGroupUserInfo, GetCurrentGroupUserInfoError>> SafeGetCurrentGroupUserInfoAsync(
      engine::tasks::CancellationToken token) override;
  /// The current individual group's rows in the server's order (best first).
  engine::tasks::Task<BundleResult<std::vector<Brovik::GameServices::Leaderboard::UserScore>, GetCurrentGroupUserInfoError>>
  SafeGetCurrentGroupAsync(engine::tasks::CancellationToken token);

  // Teams; nothing in the game calls them yet.
  engine::tasks::Task<BundleResult<std::string, GetCurrentTeamInfoError>> SafeGetCurrentTeamIdAsync(
      engine::tasks::CancellationToken token);
  engine::tasks::Task<BundleResult<Brovik::GameServices::Team::TeamInfoWithMembers, GetCurrentTeamInfoError>>
  SafeGetCurrentTeamInfoAsync(engine::tasks::CancellationToken token);
  engine::tasks::Task<BundleResult<std::vector<Brovik::GameServices::Team::TeamMember>, GetCurrentTeamMembersError>>
  SafeGetCurrentTeamMembersAsync(engine::tasks::CancellationToken token);
  engine::tasks::Task<BundleResult<std::vector<Brovik::GameServices::Team::TeamBasicInfo>, GetAvailableTeamsError>>
  SafeGetSuggestedTeamsAsync(int64_t userLevel, Brovik::GameServices::Team::Language language,
                             engine::tasks::CancellationToken token);
  engine::tasks::Task<BundleResult<std::vector<Brovik::GameServices::Team::TeamBasicInfo>, GenericError>>
  SafeSearchTeamsByNameAsync(std::string name, engine::tasks::CancellationToken token);

  /// A snapshot of the login state, read at once.
  UserAuthenticationStatus SafeGetUserAuthenticationStatus() const;
  /// Each later change of the login state; nothing is replayed.
  engine::rx::Observable<UserAuthenticationStatus> AuthenticationStatuses() const {
    return userAuthenticationStatusSubject.AsObservable();
  }

  template <class R, class E>
  using Next = std::function<engine::tasks::Task<R>(engine::tasks::CancellationToken)>;

 private:
  using LoginResult = Brovik::Common::VoidResult<std::exception_ptr>;

  template <class R, class E>
  engine::tasks::Task<R> TryGetUserEligibilityAndThenAsync(GetUserEligibilityFunc getUserEligibilityFunc, Next<R, E> next,
                                                           E innerExceptionStatus, E serviceUnavailableStatus,
                                                           E userNotEligibleStatus, engine::tasks::CancellationToken token);
  template <class R, class E>
  engine::tasks::Task<R> TrySafeLoginIfNeededAndThenAsync(Next<R, E> next, E innerExceptionStatus,
                                                          E serviceUnavailableStatus, engine::tasks::CancellationToken token);
  /// Eligibility, then the login, then `next`, with the operation's 999, 998 and 997.
  template <class R, class E>
  engine::tasks::Task<R> TryGetLeaderboardUserEligibilityAndThenTrySafeLoginIfNeededAndThenAsync(
      Next<R, E> next, engine::tasks::CancellationToken token);
  template <class R, class E>
  engine::tasks::Task<R> TryGetTeamUserEligibilityAndThenTrySafeLoginIfNeededAndThenAsync(
      Next<R, E> next, engine::tasks::CancellationToken token);
  /// The team gate for Team seasons, the leaderboard gate for Individual ones.
  template <class R, class E>
  engine::tasks::Task<R> SeasonGate(LeaderboardType leaderboardType, Next<R, E> next,
                                    engine::tasks::CancellationToken token);
  template <class R, class E>
  engine::tasks::Task<R> EligibilityThenLogin(GetUserEligibilityFunc eligibility, Next<R, E> next,
                                              engine::tasks::CancellationToken token);

  engine::tasks::Task<LoginResult> SafeLoginIfNeededAsync(engine::tasks::CancellationToken token);
  engine::tasks::Task<LoginResult> SafeLoginAndGetUserInfoAsync(engine::tasks::CancellationToken token);
  engine::tasks::Task<> GuestLoginAsync(engine::tasks::CancellationToken token);
  void PropagateUserAuthenticationStatus();
  /// Logs the player out when the server no longer knows their token.
  void ForgetLoginIfTokenRefused(const std::exception_ptr& error);

  engine::tasks::Task<BundleResult<GetAllCurrentSeasonsInfoResult, GetCurrentSeasonInfoError>> GetCurrentSeasonsInfoAsync(
      LeaderboardType leaderboardType, engine::tasks::CancellationToken token);
  engine::tasks::Task<BundleResult<GetCurrentSeasonInfoResult, GetCurrentSeasonInfoError>> CurrentSeasonOf(
      LeaderboardType leaderboardType, engine::tasks::CancellationToken token);
  engine::tasks::Task<> CheckServerVersion(std::string serverName,
                                           std::function<engine::tasks::Task<std::string>()> serverVersionGetter);

  static void LogError(const std::string& message);
  static void LogWarning(const std::string& message);

  Dependencies d;
  engine::tasks::CancellationTokenSource cancellationTokenSource;
  engine::rx::Subject<UserAuthenticationStatus> userAuthenticationStatusSubject;
  std::vector<GetCurrentSeasonInfoResult> currentSeasonsWithFixedTimes;

  bool isLoggingIn = false;
  bool isLoggedIn = false;
  std::optional<std::string> lastGameId;
  std::optional<std::string> lastUserGameId;
  std::optional<std::string> lastUserId;
  std::optional<std::string> currentTeamId;

  bool isGettingActiveSeasons = false;
  int64_t individualSeasonsSetMs = 0;
  int64_t teamSeasonsSetMs = 0;
};

}  // namespace ClientBundle
