/*
 * Lets callers hold an abstract server and await one task per question, with a cancellation token
 * passed by value and the error type set by the question. Seasons by id, next seasons and group
 * rows come in structs declared here, while the other answers keep the facade's or the engine's
 * types. The implementation shares ownership of the facade and keeps no other state, so it asks
 * for no order among its calls.
 */
#pragma once
/// What the leaderboard menu and its period services ask of the game-service
/// facade, in one interface, so the menu's logic runs against a scripted
/// server in virtual time; `ClientBundleLeaderboardMenuServer` answers it
/// through the facade. Every call ends with a result, never an exception.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/di/inject.h"
#include "services/facade/client_bundle_service.h"

namespace Lettora::Scripts::Runtime::Leaderboard {

// An alias and not a new type: a facade result already is a BundleResult, which lets the
// implementation return the facade's task unchanged.
template <class T, class E>
using BundleResult = ClientBundle::BundleResult<T, E>;
using ClientBundle::GenericError;

/// A season's id, dates (universal time) and localisation key.
struct LeaderboardSeasonDates {
  // The implementation fills this struct by position. Both dates have the same type, so swapping
  // them would still compile and exchange start and end.
  int32_t Id = 0;
  engine::core::DateTime StartDate;
  engine::core::DateTime EndDate;
  std::string LocalizationKey;
};

/// One row of the current group, best first.
struct LeaderboardGroupScore {
  // No rank is stored; a row's place in the vector is all that tells it.
  std::string UserId;
  double Score = 0;
};

class ILeaderboardMenuServer {
 public:
  // Virtual, so that deleting an implementation through this interface runs its own destructor.
  virtual ~ILeaderboardMenuServer() = default;
  using Token = engine::tasks::CancellationToken;
  virtual engine::tasks::Task<BundleResult<std::string, GenericError>> UserId(Token token) = 0;
  /// The player's status over every season of the game.
  virtual engine::tasks::Task<BundleResult<ClientBundle::GetUserStatusResponse, GenericError>> UserStatus(Token token) = 0;
  virtual engine::tasks::Task<BundleResult<LeaderboardSeasonDates, GenericError>> Season(int32_t seasonId,
                                                                                          Token token) = 0;
  // A success may still lack CurrentPeriod or NextPeriod; test each before reading it, as the
  // notification controller does.
  virtual engine::tasks::Task<
      BundleResult<ClientBundle::GetCurrentSeasonInfoResult, ClientBundle::GetCurrentSeasonInfoError>>
  CurrentSeason(Token token) = 0;
  // The answer is a span, not a moment, so it ages once received: ten minutes read two minutes
  // later means eight are left.
  virtual engine::tasks::Task<BundleResult<engine::core::TimeSpan, ClientBundle::GetCurrentSeasonInfoError>>
  PeriodRemainingTime(Token token) = 0;
  // Has its own error type, unlike Season, though a success carries the same struct.
  virtual engine::tasks::Task<BundleResult<LeaderboardSeasonDates, ClientBundle::GetNextSeasonInfoError>> NextSeason(
      Token token) = 0;
  virtual engine::tasks::Task<
      BundleResult<std::vector<LeaderboardGroupScore>, ClientBundle::GetCurrentGroupUserInfoError>>
  CurrentGroup(Token token) = 0;
  virtual engine::tasks::Task<BundleResult<ClientBundle::GetLastPeriodResultResponse, GenericError>> LastPeriodResult(
      int32_t seasonId, Token token) = 0;
  // Success carries no value; only the error case has something to read.
  virtual engine::tasks::Task<ClientBundle::BundleVoidResult<ClientBundle::SetResultDisplayedError>>
  SetResultDisplayed(int32_t seasonId, Token token) = 0;
};

/// The individual leaderboard through the facade.
class ClientBundleLeaderboardMenuServer final : public ILeaderboardMenuServer {
 public:
  using Inject = engine::di::Deps<ClientBundle::ClientBundleService>;
  using Interfaces = engine::di::Interfaces<ILeaderboardMenuServer>;
  // In the initialiser the outer name is the member and the inner one the parameter, which is left
  // empty by the move.
  explicit ClientBundleLeaderboardMenuServer(std::shared_ptr<ClientBundle::ClientBundleService> facade)
      : facade(std::move(facade)) {}

  engine::tasks::Task<BundleResult<std::string, GenericError>> UserId(Token token) override;
  engine::tasks::Task<BundleResult<ClientBundle::GetUserStatusResponse, GenericError>> UserStatus(Token token) override;
  engine::tasks::Task<BundleResult<LeaderboardSeasonDates, GenericError>> Season(int32_t seasonId, Token token) override;
  engine::tasks::Task<BundleResult<ClientBundle::GetCurrentSeasonInfoResult, ClientBundle::GetCurrentSeasonInfoError>>
  CurrentSeason(Token token) override;
  engine::tasks::Task<BundleResult<engine::core::TimeSpan, ClientBundle::GetCurrentSeasonInfoError>>
  PeriodRemainingTime(Token token) override;
  engine::tasks::Task<BundleResult<LeaderboardSeasonDates, ClientBundle::GetNextSeasonInfoError>> NextSeason(
      Token token) override;
  engine::tasks::Task<BundleResult<std::vector<LeaderboardGroupScore>, ClientBundle::GetCurrentGroupUserInfoError>>
  CurrentGroup(Token token) override;
  engine::tasks::Task<BundleResult<ClientBundle::GetLastPeriodResultResponse, GenericError>> LastPeriodResult(
      int32_t seasonId, Token token) override;
  engine::tasks::Task<ClientBundle::BundleVoidResult<ClientBundle::SetResultDisplayedError>> SetResultDisplayed(
      int32_t seasonId, Token token) override;

 private:
  // Must not be null: each method dereferences it without a test.
  std::shared_ptr<ClientBundle::ClientBundleService> facade;
};

}  // namespace Lettora::Scripts::Runtime::Leaderboard
