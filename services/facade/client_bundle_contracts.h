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
  UserNotEligible = 997,
  ServiceUnavailable = 998,
  InnerException = 999
};
enum class SetResultDisplayedError : int32_t { UserNotEligible = 997, ServiceUnavailable = 998, InnerException = 999 };

/// An error of the facade and, when there is one, the exception behind it.
template <class TError>
struct ClientBundleError {
  TError Error{};
  std::exception_ptr InnerException;

  static ClientBundleError Create(TError error) { return {error, nullptr}; }
  static ClientBundleError Create(TError error, std::exception_ptr innerException) {
    return {error, std::move(innerException)};
  }
  /// "Error: <number>", and the inner exception's message when it has one.
  std::string ToString() const {
    std::string text = "Error: " + std::to_string(static_cast<int32_t>(Error));
    if (InnerException) {
      try {
        std::rethrow_exception(InnerException);
      } catch (const std::exception& inner) {
        text += ", inner exception: " + std::string(inner.what());
      } catch (...) {
        text += ", inner exception";
      }
    }
    return text;
  }
};

/// The answer to a posted score; its content is not read.
struct AddScoreResponse {};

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

/// The leaderboard web client's endpoint configuration.
class ILeaderboardServiceConfig {
 public:
  virtual ~ILeaderboardServiceConfig() = default;
  virtual std::string EndpointBaseUrl() const = 0;
  virtual engine::core::Seconds ResponseTimeout() const = 0;
};

}  // namespace ClientBundle
