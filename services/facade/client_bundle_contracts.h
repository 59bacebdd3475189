#pragma once
/// The game-service facade as the game calls it. Every `Safe...Async` never
/// throws: it ends with a result whose error is a ClientBundleError of the
/// call's error enumeration, each ending with UserNotEligible 997,
/// ServiceUnavailable 998 and InnerException 999. The gated calls first ask
/// the leaderboard eligibility function (false gives 997).

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/time_kind.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "foundations/result/result.h"

namespace ClientBundle {

enum class GenericError : int32_t { UserNotEligible = 997, ServiceUnavailable = 998, InnerException = 999 };
enum class GetCurrentGroupUserInfoError : int32_t {
  GameIdNotFound = 1,
  SeasonNotFound = 2,
  GroupNotFound = 3,
  PeriodFinished = 4,
  SeasonFinished = 5,
  InvalidConfiguration = 6,
  UserHasNotPlayedThisPeriod = 7,
  NoActivePeriod = 8,
  UserNotEligible = 997,
  ServiceUnavailable = 998,
  InnerException = 999
};
enum class SetResultDisplayedError : int32_t {
  AlreadyMarked = 2,
  NoResultToMark = 3,
  NotInTeam = 4,
  Error = 99,
  UserNotEligible = 997,
  ServiceUnavailable = 998,
  InnerException = 999
};
/// Bit flags of a refused profile change; 998 and 999 are plain codes.
enum class SetUserInfoError : int32_t {
  Error = 2,
  ShortnameIsBadBehaviour = 4,
  ShortnameIsTooLong = 8,
  PictureIsTooLong = 16,
  ShortnameIsTooShort = 32,
  ServiceUnavailable = 998,
  InnerException = 999
};
/// Every bit of `flags` is set in `source` (so true for no flags).
inline bool HasFlags(SetUserInfoError source, SetUserInfoError flags) {
  return (static_cast<int32_t>(source) & static_cast<int32_t>(flags)) == static_cast<int32_t>(flags);
}

/// The codes' names, for the errors' text forms; empty for a number without one.
std::string ErrorName(GenericError error);
std::string ErrorName(GetCurrentGroupUserInfoError error);
std::string ErrorName(SetResultDisplayedError error);
/// A named code, else the names of the flags it is made of ("Error, ShortnameIsTooLong").
std::string ErrorName(SetUserInfoError error);
/// The exception's type and message, or nothing for none.
std::string ExceptionText(const std::exception_ptr& error);

/// An error of the facade and, when there is one, the exception behind it.
template <class TError>
struct ClientBundleError {
  TError Error{};
  std::exception_ptr InnerException;

  static ClientBundleError Create(TError error) { return {error, nullptr}; }
  static ClientBundleError Create(TError error, std::exception_ptr innerException) {
    return {error, std::move(innerException)};
  }
  /// "Error: ServiceUnavailable (998), InnerException: <the exception>"; a
  /// code without a name prints as its number.
  std::string ToString() const {
    const int32_t code = static_cast<int32_t>(Error);
    std::string name = ErrorName(Error);
    if (name.empty()) name = std::to_string(code);
    return "Error: " + name + " (" + std::to_string(code) + "), InnerException: " + ExceptionText(InnerException);
  }
};

/// The answer to a posted score: SetScoreStatus (Ok 1, NewGroup 2, ...) and the season's new score.
struct AddScoreResponse {
  int32_t ScoreStatus = 0;
  double NewScore = 0;
};

/// The player's status over one season, or over all seasons of the game.
struct GetUserStatusResponse {
  int32_t us = 0;              ///< UserStatus flags
  std::vector<int32_t> prs;    ///< seasons with a pending result
  double s = 0;                ///< score
};

struct RankedScore {
  std::string uid;
  int32_t rk = 0;
  double s = 0;
  std::string rw;
};

struct GetLastPeriodResultResponse {
  int32_t st = 0;  ///< PeriodResultStatus: Ok 1, NoResultToDisplay 2
  int32_t sid = 0;
  int32_t pid = 0;
  int32_t lid = 0;
  std::vector<RankedScore> sc;
};

/// The player's place in the current group.
struct CurrentGroupUserInfo {
  int32_t Rank = 0;
  double Score = 0;
};

template <class T, class E>
using BundleResult = Brovik::Common::Result<T, ClientBundleError<E>>;
template <class E>
using BundleVoidResult = Brovik::Common::VoidResult<ClientBundleError<E>>;

class IClientBundleIndividualLeaderboardService {
 public:
  virtual ~IClientBundleIndividualLeaderboardService() = default;
  /// Gated: adds the score to the current individual seasons.
  virtual engine::tasks::Task<BundleResult<AddScoreResponse, GenericError>> SafeIncreaseScoreAsync(
      double score, engine::tasks::CancellationToken token) = 0;
  /// Gated: the status in the season, or over all seasons without one.
  virtual engine::tasks::Task<BundleResult<GetUserStatusResponse, GenericError>> SafeGetUserStatusAsync(
      std::optional<int32_t> seasonId, engine::tasks::CancellationToken token) = 0;
  /// Gated: the last period result of the season.
  virtual engine::tasks::Task<BundleResult<GetLastPeriodResultResponse, GenericError>> SafeGetLastPeriodResultAsync(
      int32_t seasonId, engine::tasks::CancellationToken token) = 0;
  virtual engine::tasks::Task<BundleVoidResult<SetResultDisplayedError>> SafeSetResultDisplayedAsync(
      int32_t seasonId, engine::tasks::CancellationToken token) = 0;
  virtual engine::tasks::Task<BundleResult<CurrentGroupUserInfo, GetCurrentGroupUserInfoError>>
  SafeGetCurrentGroupUserInfoAsync(engine::tasks::CancellationToken token) = 0;
};

enum class FilterOperator : int32_t { Equals = 0, NotEquals = 1 };

/// One season filter: a season passes only when its filter text matches.
struct Filter {
  std::string Key;
  std::string Value;
  FilterOperator Operator = FilterOperator::Equals;
  bool operator==(const Filter&) const = default;
};

/// Functions the game supplies to the facade.
using GetFiltersFunc = std::function<std::vector<Filter>()>;
using GetLeaderboardUserEligibilityFunc = std::function<engine::tasks::Task<bool>(engine::tasks::CancellationToken)>;
/// Its own type, so the container binds it apart from the leaderboard's function of the same shape.
struct GetTeamUserEligibilityFunc : std::function<engine::tasks::Task<bool>(engine::tasks::CancellationToken)> {
  using std::function<engine::tasks::Task<bool>(engine::tasks::CancellationToken)>::function;
};
using GetUserEligibilityFunc = std::function<engine::tasks::Task<bool>(engine::tasks::CancellationToken)>;
/// The game id sent with every request.
using GetGameIdFunc = std::function<std::string()>;
/// The player's game user id sent at a guest login; its own type, apart from the game id's.
struct GetUserGameIdFunc : std::function<std::string()> {
  using std::function<std::string()>::function;
};
/// The name shown for a player whose profile has none (given the user id).
using GetUserDisplayNameIfEmptyFunc =
    std::function<engine::tasks::Task<std::string>(std::string userId, engine::tasks::CancellationToken)>;

enum class LoginType : int32_t { Guest = 1, Google = 2, Apple = 3 };
/// Bit flags: None 0, Google 1, Apple 2.
enum class LinkTypes : int32_t { None = 0, Google = 1, Apple = 2 };

/// A snapshot of the login state, published after every login and revocation.
struct UserAuthenticationStatus {
  bool IsLoggedIn = false;
  std::optional<std::string> UserId;
  ClientBundle::LinkTypes LinkTypes = ClientBundle::LinkTypes::None;
  ClientBundle::LoginType LastLoginType = ClientBundle::LoginType::Guest;
  /// "IsLoggedIn: True, UserId: u-1, LinkTypes: Google, Apple, LastLoginType: Guest"
  std::string ToString() const;
};

/// The player's own profile through the facade; every call logs in first when needed.
class IClientBundleUserService {
 public:
  virtual ~IClientBundleUserService() = default;
  virtual engine::tasks::Task<BundleResult<std::string, GenericError>> SafeGetUserIdAsync(
      engine::tasks::CancellationToken token) = 0;
  virtual engine::tasks::Task<BundleResult<std::string, GenericError>> SafeGetUserNameAsync(
      engine::tasks::CancellationToken token) = 0;
  virtual engine::tasks::Task<BundleResult<std::string, GenericError>> SafeGetProfilePictureIdAsync(
      engine::tasks::CancellationToken token) = 0;
  virtual engine::tasks::Task<BundleVoidResult<SetUserInfoError>> SafeSetUserNameAsync(
      std::string userName, engine::tasks::CancellationToken token) = 0;
  virtual engine::tasks::Task<BundleVoidResult<SetUserInfoError>> SafeSetUserPictureIdAsync(
      std::string userPictureId, engine::tasks::CancellationToken token) = 0;
};

/// The leaderboard web client's endpoint configuration.
class ILeaderboardServiceConfig {
 public:
  virtual ~ILeaderboardServiceConfig() = default;
  virtual std::string EndpointBaseUrl() const = 0;
  virtual engine::core::Seconds ResponseTimeout() const = 0;
};

}  // namespace ClientBundle
