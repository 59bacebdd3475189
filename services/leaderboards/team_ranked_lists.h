/*
 * Fills ranked lists of teams and team members from the game service's answers and reports each
 * outcome as a result value. Four controller templates share one path: a facade call finds the
 * team, teams or members, web client calls add what the rows still need, and detail::FillAndPin
 * turns the entries into rows and hands them to an ITeamListRows. The controllers reach the
 * service only through ITeamListsServer, take replacement names from TeamListNames and keep
 * nothing between calls but their injected dependencies. Facade errors arrive as values and are
 * mapped in a switch, while exceptions are caught at the end of the public method and translated
 * by detail::FromException. A list is replaced only after all of its rows are built.
 */
#pragma once
/// The ranked-list library's team lists: the team group of the running or
/// the last period (teams, then the members of the player's team), the top
/// teams, the suggested or searched teams and the members of the player's
/// team. Each operation reads the game service, builds one row per entry in
/// the order of the answer (rank = position + 1) through the host's factory
/// and replaces the content of its list, pinning the player's own row or team
/// where there is one. No operation throws: every outcome is a result, and a
/// failure leaves the list as it was (after the team list of a group was
/// replaced, the member list only).

#include <cstdint>
#include <exception>
#include <functional>
#include <algorithm>
#include <map>
#include <utility>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "platform/net/http_exceptions.h"
#include "services/clients/leaderboard/leaderboard_service.h"
#include "services/clients/team/team_service.h"
#include "services/clients/team_leaderboard/team_leaderboard_service.h"
#include "services/clients/user/authentication_service.h"
#include "services/clients/user/user_service.h"
#include "services/facade/client_bundle_contracts.h"
#include "services/facade/client_bundle_service.h"

namespace Lettora::Scripts::Runtime::Leaderboard::Teams {

namespace Team = Brovik::GameServices::Team;
namespace TeamBoard = Brovik::GameServices::TeamLeaderboard;
namespace User = Brovik::GameServices::User;
using ClientBundle::BundleVoidResult;
using ClientBundle::ClientBundleError;
using engine::tasks::CancellationToken;
using engine::tasks::Task;

// The same name has different numbers in these enums: NotInTeam is 9 here, 3 for the last period
// and 2 for the member list. Errors must therefore be carried from one enum to another by name, as
// FromTeamIdError does, and not by casting the number. FromException also needs ServiceUnavailable
// and InnerException to exist under exactly these names in an enum it is used with.
enum class PrepareToShowCurrentTeamGroupRankedListError : int32_t {
  GameIdNotFound = 1, SeasonNotFound = 2, GroupNotFound = 3, PeriodFinished = 4, SeasonFinished = 5,
  InvalidConfiguration = 6, TeamHasNotPlayedThisPeriod = 7, NoActivePeriod = 8, NotInTeam = 9,
  UserNotEligible = 997, ServiceUnavailable = 998, InnerException = 999
};
// Two outcomes belong to this list alone: NoResultToDisplay mirrors a status of the service's
// answer, and NotInTeam comes from the facade before that answer is asked for.
enum class PrepareToShowLastPeriodTeamResultRankedListError : int32_t {
  NoResultToDisplay = 2, NotInTeam = 3, UserNotEligible = 997, ServiceUnavailable = 998, InnerException = 999
};
// There is no NotInTeam here, because a player without a team still gets the top teams. Error (99)
// is a status the service answered with, while InnerException (999) covers exceptions and the
// facade's own inner failure.
enum class PrepareToShowTopLeaderboardRankedListError : int32_t {
  NotEnabled = 3, Error = 99, UserNotEligible = 997, ServiceUnavailable = 998, InnerException = 999
};
// AlreadyInTeam can only come from the suggestion call. The search by name fills the same list but
// reports GenericError instead of this enum.
enum class PrepareToShowSuggestedTeamsListError : int32_t {
  AlreadyInTeam = 2, UserNotEligible = 997, ServiceUnavailable = 998, InnerException = 999
};
enum class PrepareToShowCurrentTeamMembersListError : int32_t {
  NotInTeam = 2, UserNotEligible = 997, ServiceUnavailable = 998, InnerException = 999
};
using GenericError = ClientBundle::GenericError;

/// What the team lists read of the game service: the facade's team calls (eligibility gate and login
/// first) and the web clients behind it.
class ITeamListsServer {
 public:
  // The two groups of calls fail in different ways, and callers depend on it: the facade calls
  // return a BundleResult that must be tested with IsErr before it is unwrapped, while the web
  // client calls return the bare answer and signal failure by throwing. An implementation that
  // returned an empty answer instead of throwing would make a controller replace its list with an
  // empty one.
  virtual ~ITeamListsServer() = default;
  // The controllers read GameId and UserId only after their first facade call has answered, since
  // that call includes the login. Keep this order when adding an operation.
  virtual std::string GameId() const = 0;
  virtual std::string UserId() const = 0;
  virtual Task<ClientBundle::BundleResult<std::string, ClientBundle::GetCurrentTeamInfoError>> CurrentTeamId(
      CancellationToken token) = 0;
  virtual Task<ClientBundle::BundleResult<std::vector<Team::TeamMember>, ClientBundle::GetCurrentTeamMembersError>>
  CurrentTeamMembers(CancellationToken token) = 0;
  virtual Task<ClientBundle::BundleResult<std::vector<Team::TeamBasicInfo>, ClientBundle::GetAvailableTeamsError>>
  SuggestedTeams(int64_t userLevel, Team::Language language, CancellationToken token) = 0;
  // Strings and vectors are passed by value throughout this interface, so a coroutine that
  // implements a call owns its arguments and can suspend without depending on the caller's
  // variables.
  virtual Task<ClientBundle::BundleResult<std::vector<Team::TeamBasicInfo>, GenericError>> SearchTeamsByName(
      std::string name, CancellationToken token) = 0;
  // The web clients; they throw on a failure.
  virtual Task<TeamBoard::GetCurrentTeamGroupResponse> CurrentGroup(std::string gameId, int32_t seasonId,
                                                                     std::string teamId, CancellationToken token) = 0;
  virtual Task<TeamBoard::GetLastPeriodTeamResultResponse> LastPeriodResult(std::string gameId, int32_t seasonId,
                                                                            std::string teamId, CancellationToken token) = 0;
  // The team id is optional: the top list passes none when the player has no team.
  virtual Task<TeamBoard::GetTopLeaderboardResponse> TopLeaderboard(std::string gameId, std::optional<std::string> teamId,
                                                                     CancellationToken token) = 0;
  virtual Task<Team::GetTeamsMinimalInfoResponse> TeamsMinimalInfo(std::string gameId, std::vector<std::string> teamIds,
                                                                   CancellationToken token) = 0;
  virtual Task<User::GetUsersInfoResponse> UsersInfo(std::string gameId, std::vector<std::string> userIds,
                                                     CancellationToken token) = 0;
  virtual Task<Brovik::GameServices::Leaderboard::GetRewardConfigurationResponse> RewardConfiguration(
      std::string gameId, int32_t rewardConfigurationId, CancellationToken token) = 0;
};

/// The names the host gives to a player without a usable profile and to a team without a short record.
struct TeamListNames {
  /// A profile whose name is empty (or no profile: only the user id is known).
  std::function<Task<std::string>(User::UserInfo, CancellationToken)> getUserDisplayNameIfEmpty =
      [](User::UserInfo user, CancellationToken) -> Task<std::string> { co_return user.uid; };
  /// Another player's profile flagged for bad behaviour.
  std::function<Task<std::string>(User::UserInfo, CancellationToken)> getUserDisplayNameIfBadBehaviour =
      [](User::UserInfo user, CancellationToken) -> Task<std::string> { co_return user.uid; };
  // Called only when the answer holds no record for the team, with an object in which just the id
  // is set. A host's version should rely on nothing but that id.
  std::function<Task<std::string>(Team::TeamMinimalInfo, CancellationToken)> getTeamDisplayNameIfEmpty =
      [](Team::TeamMinimalInfo team, CancellationToken) -> Task<std::string> { co_return team.id; };
  /// The member rows' reward texts by rank.
  std::function<Task<std::map<int32_t, std::string>>(CancellationToken)> getTeamLeaderboardMemberRewards =
      [](CancellationToken) -> Task<std::map<int32_t, std::string>> { co_return std::map<int32_t, std::string>{}; };
};

/// The list a team list fills: its content replaced at once, with the row to pin (none for none).
template <class TModel>
class ITeamListRows {
 public:
  // The controllers hold the list through a shared_ptr to this interface, so one list object can
  // be shared with the code that displays it.
  virtual ~ITeamListRows() = default;
  // `rows` points to a local vector of FillAndPin that is gone once that coroutine ends, so an
  // implementation must copy what it wants to keep and must not store the pointer. `stickyIndex`
  // counts from 0 while the ranks in the rows count from 1: a player ranked third is pinned with
  // index 2. The call is also made with an empty vector when the service listed nothing, which has
  // to clear the list.
  virtual void RepopulateList(const std::vector<TModel>* rows, std::optional<int> stickyIndex) = 0;
};

namespace detail {

/// The display-name rules of every ranked list: an empty name asks the empty-name delegate, another
/// player flagged for bad behaviour the bad-behaviour one; the player always sees their own name.
inline Task<std::string> GetUserName(const TeamListNames& names, std::string currentUserId, User::UserInfo user,
                                     CancellationToken token) {
  // The empty name is tested first and without comparing ids, so it also applies to the player's
  // own profile. A flagged player with an empty name therefore goes to the empty-name delegate,
  // not to the one for bad behaviour.
  if (user.n.empty()) co_return co_await names.getUserDisplayNameIfEmpty(user, token);
  // The id comparison is what exempts the player: if "a" and "b" are both flagged and "a" is
  // looking, "b" gets the host's replacement and "a" falls through to the profile's own name.
  if (user.bb && user.uid != currentUserId) co_return co_await names.getUserDisplayNameIfBadBehaviour(user, token);
  co_return user.n;
}

/// The name of the player `userId`, from their profile when the answer holds one.
inline Task<std::string> NameOf(const TeamListNames& names, const std::string& currentUserId,
                                const std::map<std::string, User::UserInfo>& profiles, const std::string& userId,
                                CancellationToken token) {
  // The ids and the map are taken by reference, so the caller has to keep them alive until this
  // task is done. The row coroutines do so by holding them in their own frames.
  if (auto found = profiles.find(userId); found != profiles.end())
    co_return co_await GetUserName(names, currentUserId, found->second, token);
  // Without a profile the delegate receives a default-built UserInfo carrying only the id. This
  // keeps the entry in the list under a substitute name; dropping it would shift the ranks of all
  // rows after it.
  User::UserInfo bare;
  bare.uid = userId;
  co_return co_await names.getUserDisplayNameIfEmpty(bare, token);
}

/// Indexes records by key; a duplicate is the service's fault and ends the call.
template <class T, class Key>
std::map<std::string, T> IndexBy(const std::vector<T>& records, Key key, const char* what) {
  // emplace leaves an existing key alone and reports false, which is how a repeat is noticed. For
  // records with the ids t1, t2, t1 the third insert fails and "duplicate team id t1" is thrown,
  // which the public methods turn into InnerException. As the index is built before any row, the
  // list being filled is still untouched then.
  std::map<std::string, T> index;
  for (const T& record : records)
    if (!index.emplace(key(record), record).second) throw std::runtime_error(std::string("duplicate ") + what + " " + key(record));
  return index;
}

// Keyed by user id, so rows can look up a profile whatever order the service answered in.
inline std::map<std::string, User::UserInfo> Profiles(const User::GetUsersInfoResponse& answer) {
  return IndexBy(answer.Users(), [](const User::UserInfo& u) { return u.uid; }, "user id");
}

// Returns the position of the first match, counted from 0, or nothing when no entry matches or the
// list is empty. The result goes straight to RepopulateList as the row to pin, so it must be taken
// from the same vector that the rows are built from.
template <class T, class Pred>
std::optional<int> FirstIndex(const std::vector<T>& entries, Pred matches) {
  for (size_t i = 0; i < entries.size(); ++i)
    if (matches(entries[i])) return static_cast<int>(i);
  return std::nullopt;
}

/// Starts every row's task before awaiting the first, and keeps the order.
template <class TModel>
Task<std::vector<TModel>> All(std::vector<Task<TModel>> tasks) {
  // Tasks are awaited in vector order, so row i belongs to entry i no matter which task finishes
  // first. If a row throws, the exception leaves through its co_await and no partial vector is
  // returned.
  std::vector<TModel> rows;
  rows.reserve(tasks.size());
  for (Task<TModel>& task : tasks) {
    TModel row = co_await std::move(task);
    rows.push_back(std::move(row));
  }
  co_return rows;
}

/// The step every list ends with: one row per entry, its rank the position + 1, all started before the first
/// is awaited and kept in the answer's order; then the list's content replaced, `sticky` pinned.
template <class TModel, class TEntry, class MakeRow>
Task<> FillAndPin(ITeamListRows<TModel>& list, const std::vector<TEntry>& entries, std::optional<int> sticky,
                  MakeRow makeRow) {
  // `entries` and whatever `makeRow` captures by reference must outlive this coroutine; the
  // callers ensure it by awaiting it at once from the scope that owns them. No token is taken
  // here: cancellation acts only through the calls that were given one.
  std::vector<Task<TModel>> tasks;
  tasks.reserve(entries.size());
  // The rank is made here and nowhere else: index 0 becomes rank 1, index 4 becomes rank 5. Scores
  // are not compared, so the order of the service's answer decides the ranking, and equal scores
  // still get different ranks.
  for (size_t i = 0; i < entries.size(); ++i) tasks.push_back(makeRow(static_cast<int32_t>(i) + 1, entries[i]));
  // This await stands between building and showing. As the list is touched only on the next line,
  // an exception from any row leaves the old content in place.
  const std::vector<TModel> rows = co_await All(std::move(tasks));
  list.RepopulateList(&rows, sticky);
}

/// The short records of the teams `ids`, by team id.
inline Task<std::shared_ptr<const std::map<std::string, Team::TeamMinimalInfo>>> TeamRecords(
    ITeamListsServer& server, std::string gameId, std::vector<std::string> ids, CancellationToken token) {
  // The request is sent even when `ids` is empty. The answer may hold fewer teams than were asked
  // for; TeamNameAndLogo deals with the missing ones.
  const Team::GetTeamsMinimalInfoResponse answer = co_await server.TeamsMinimalInfo(std::move(gameId), std::move(ids), token);
  // The map is handed out as a shared pointer to const, so each row coroutine can hold it by value
  // and read it without copying the records.
  co_return std::make_shared<const std::map<std::string, Team::TeamMinimalInfo>>(
      IndexBy(answer.Teams, [](const Team::TeamMinimalInfo& t) { return t.id; }, "team id"));
}

/// The profiles of the players `ids`, by user id, shared by the rows built from them.
inline Task<std::shared_ptr<const std::map<std::string, User::UserInfo>>> ProfilesOf(ITeamListsServer& server,
                                                                                     std::string gameId,
                                                                                     std::vector<std::string> ids,
                                                                                     CancellationToken token) {
  // Ids without a profile in the answer are no error: NameOf then names the player through the
  // host, and the row gets no picture.
  const User::GetUsersInfoResponse users = co_await server.UsersInfo(std::move(gameId), std::move(ids), token);
  co_return std::make_shared<const std::map<std::string, User::UserInfo>>(Profiles(users));
}

/// A listed team's name and logo: its short record's, else the host's name for the bare id and no logo.
inline Task<std::pair<std::string, std::optional<std::string>>> TeamNameAndLogo(
    const TeamListNames& names, std::string teamId, std::shared_ptr<const std::map<std::string, Team::TeamMinimalInfo>> records,
    CancellationToken token) {
  // A record that is found is used as it stands, even if its name is empty; the host's delegate is
  // asked only when there is no record at all.
  if (auto found = records->find(teamId); found != records->end())
    co_return std::pair<std::string, std::optional<std::string>>(found->second.n, found->second.l);
  Team::TeamMinimalInfo bare;
  bare.id = teamId;
  std::string name = co_await names.getTeamDisplayNameIfEmpty(bare, token);
  co_return std::pair<std::string, std::optional<std::string>>(std::move(name), std::nullopt);
}

/// A thrown failure as the lists report it: the service unavailable, or any other exception (cancellation
/// included) as InnerException, both carrying it.
template <class E>
ClientBundleError<E> FromException(std::exception_ptr error) {
  // Rethrowing is the way to learn the type behind an exception_ptr. The pointer must not be null,
  // which holds because callers take it from current_exception inside a handler. The specific
  // handler has to stay before the catch-all, otherwise an unavailable service would be reported
  // as InnerException.
  try {
    std::rethrow_exception(error);
  } catch (const Brovik::Common::Net::Http::Exceptions::ServiceUnavailableException&) {
    return ClientBundleError<E>::Create(E::ServiceUnavailable, error);
  } catch (...) {
    return ClientBundleError<E>::Create(E::InnerException, error);
  }
}

// Reports an enum value that no case covers. It is thrown inside the public methods' try blocks,
// so it reaches the caller as InnerException with the enum's name and the number in the message.
// Being noreturn, it may end a switch or a function without a return after it.
[[noreturn]] inline void Unknown(const char* enumeration, int32_t value) {
  throw std::invalid_argument(std::string("Unknown ") + enumeration + ": " + std::to_string(value));
}

/// The facade's team id error as the team group lists name it (`notInTeam` differs between them).
template <class E>
ClientBundleError<E> FromTeamIdError(const ClientBundleError<ClientBundle::GetCurrentTeamInfoError>& error, E notInTeam) {
  using F = ClientBundle::GetCurrentTeamInfoError;
  // The switch has no default, so a compiler can warn when an enumerator is added; a value outside
  // the enum falls through to Unknown below. Only InnerException has an exception to pass on. A
  // ServiceUnavailable that comes from the facade is therefore created without one, unlike that of
  // FromException.
  switch (error.Error) {
    case F::NotInTeam: return ClientBundleError<E>::Create(notInTeam);
    case F::UserNotEligible: return ClientBundleError<E>::Create(E::UserNotEligible);
    case F::ServiceUnavailable: return ClientBundleError<E>::Create(E::ServiceUnavailable);
    case F::InnerException: return ClientBundleError<E>::Create(E::InnerException, error.InnerException);
  }
  Unknown("GetCurrentTeamInfoError", static_cast<int32_t>(error.Error));
}

}  // namespace detail

/// The team group: the running period's group of the player's team, or the last period's result, in two
/// lists (teams first, then the members of the player's team).
template <class TTeamModel, class TMemberModel>
class TeamLeaderboardRankedListController {
 public:
  using CreateTeamItemModelFromWebServicesInfosFunc =
      std::function<TTeamModel(int32_t rank, std::string teamId, double score, int64_t lastPlayedTimeStamp,
                               std::string displayName, std::optional<std::string> logo, std::optional<std::string> reward)>;
  using CreateMemberItemModelFromWebServicesInfosFunc = std::function<TMemberModel(
      int32_t rank, std::string memberId, double score, int64_t lastPlayedTimeStamp, std::string displayName,
      std::optional<std::string> pictureId, std::optional<std::string> reward, TeamBoard::MemberScoreStatus status)>;
  // Both lists, the server and the two factories are used without a test for null, so the host has
  // to set them all. `names` may be left alone, as its delegates have defaults.
  struct Dependencies {
    std::shared_ptr<ITeamListRows<TTeamModel>> teamOsa;
    std::shared_ptr<ITeamListRows<TMemberModel>> memberOsa;
    std::shared_ptr<ITeamListsServer> server;
    CreateTeamItemModelFromWebServicesInfosFunc createTeamItemModelFromWebServicesInfosFunc;
    CreateMemberItemModelFromWebServicesInfosFunc createMemberItemModelFromWebServicesInfosFunc;
    TeamListNames names;
  };
  // The tasks returned by the methods reach `d` through `this`, so the controller must stay alive
  // until they have finished.
  explicit TeamLeaderboardRankedListController(Dependencies deps) : d(std::move(deps)) {}

  // Shows the running period: finds the team, reads its group, adds optional reward texts by rank,
  // then fills the team list and after it the member list. The reward configuration is fetched
  // before either list is touched, so a failure there changes nothing on display. Without a
  // `rewardConfigurationId` the team rows simply carry no reward.
  Task<BundleVoidResult<PrepareToShowCurrentTeamGroupRankedListError>> SafePrepareToShowCurrentTeamGroupRankedList(
      int32_t seasonId, std::optional<int32_t> rewardConfigurationId, CancellationToken token) {
    using E = PrepareToShowCurrentTeamGroupRankedListError;
    using R = BundleVoidResult<E>;
    std::exception_ptr failure;
    try {
      const auto teamId = co_await d.server->CurrentTeamId(token);
      // Having no team ends this operation with NotInTeam, because there is no group to ask for.
      // The top list treats the same answer as normal.
      if (teamId.IsErr()) co_return R::Err(detail::FromTeamIdError(teamId.UnsafeGetErr(), E::NotInTeam));
      const std::string team = teamId.UnsafeUnwrap();
      const std::string userId = d.server->UserId(), gameId = d.server->GameId();
      const auto group = co_await d.server->CurrentGroup(gameId, seasonId, team, token);
      using S = TeamBoard::GetTeamGroupScoreStatus;
      // The scores are read only after status Ok; every other known status ends the call before a
      // list changes.
      switch (group.Status) {
        case S::Ok: break;
        case S::SeasonNotFound: co_return R::Err(ClientBundleError<E>::Create(E::SeasonNotFound));
        case S::GroupNotFound: co_return R::Err(ClientBundleError<E>::Create(E::GroupNotFound));
        case S::PeriodFinished: co_return R::Err(ClientBundleError<E>::Create(E::PeriodFinished));
        case S::SeasonFinished: co_return R::Err(ClientBundleError<E>::Create(E::SeasonFinished));
        case S::InvalidConfiguration: co_return R::Err(ClientBundleError<E>::Create(E::InvalidConfiguration));
        // The service words this status for the user, but the list reports it for the team.
        case S::UserHasNotPlayedThisPeriod: co_return R::Err(ClientBundleError<E>::Create(E::TeamHasNotPlayedThisPeriod));
        case S::NoActivePeriod: co_return R::Err(ClientBundleError<E>::Create(E::NoActivePeriod));
        default: detail::Unknown("GetTeamGroupScoreStatus", static_cast<int32_t>(group.Status));
      }
      // Maps rank to reward text. A rank given twice would make the text ambiguous, so it ends the
      // call: ranks 1, 2, 2 throw "duplicate reward rank 2", which comes back as InnerException.
      std::map<int32_t, std::string> rewards;
      if (rewardConfigurationId) {
        const auto configuration = co_await d.server->RewardConfiguration(gameId, *rewardConfigurationId, token);
        for (const auto& item : configuration.RewardItems)
          if (!rewards.emplace(item.Rank, item.Reward).second)
            throw std::runtime_error("duplicate reward rank " + std::to_string(item.Rank));
      }
      // Both periods are brought into TeamEntry so that FillTeams serves them alike. The order of
      // the answer must be kept, as the position becomes the rank.
      std::vector<TeamEntry> teams;
      for (const TeamBoard::TeamScore& entry : group.TeamScores)
        teams.push_back({entry.TeamId, entry.Score, entry.LastPlayedTimestamp, std::nullopt});
      // Index i stands for rank i + 1, the same rule as in FillAndPin, and the two must agree or a
      // row would show another rank's reward. With rewards for ranks 1 and 3 and two teams, the
      // first team gets its text, the second gets none, and the text for rank 3 stays unused.
      for (size_t i = 0; i < teams.size(); ++i)
        if (auto found = rewards.find(static_cast<int32_t>(i) + 1); found != rewards.end()) teams[i].reward = found->second;
      co_await FillTeams(gameId, team, teams, token);
      std::vector<MemberEntry> members;
      for (const TeamBoard::MemberScore& entry : group.MemberScores)
        members.push_back({entry.UserId, entry.Score, entry.LastPlayedTimestamp, entry.Status});
      co_await FillMembers(gameId, userId, members, token);
      co_return R::Ok();
    } catch (...) {
      failure = std::current_exception();
    }
    // Reached only through the handler above, since every path of the try block that completes
    // returns; `failure` is therefore set here.
    co_return R::Err(detail::FromException<E>(failure));
  }

  // Shows the finished period along the same path as the running one, with two differences: the
  // team rewards come with the answer, so no reward configuration is read, and there are no times
  // of last play.
  Task<BundleVoidResult<PrepareToShowLastPeriodTeamResultRankedListError>> SafePrepareToShowLastPeriodTeamResultRankedList(
      int32_t seasonId, CancellationToken token) {
    using E = PrepareToShowLastPeriodTeamResultRankedListError;
    using R = BundleVoidResult<E>;
    std::exception_ptr failure;
    try {
      const auto teamId = co_await d.server->CurrentTeamId(token);
      if (teamId.IsErr()) co_return R::Err(detail::FromTeamIdError(teamId.UnsafeGetErr(), E::NotInTeam));
      const std::string team = teamId.UnsafeUnwrap();
      const std::string userId = d.server->UserId(), gameId = d.server->GameId();
      const auto result = co_await d.server->LastPeriodResult(gameId, seasonId, team, token);
      using S = TeamBoard::PeriodTeamResultStatus;
      switch (result.Status) {
        case S::Ok: break;
        case S::NoResultToDisplay: co_return R::Err(ClientBundleError<E>::Create(E::NoResultToDisplay));
        default: detail::Unknown("PeriodTeamResultStatus", static_cast<int32_t>(result.Status));
      }
      std::vector<TeamEntry> teams;
      // -1 stands in for the time of last play, and the factory receives it as
      // `lastPlayedTimeStamp`. A factory used for both periods has to recognise it rather than
      // format it as a time.
      for (const TeamBoard::RankedTeamScore& entry : result.TeamScores) teams.push_back({entry.TeamId, entry.Score, -1, entry.Reward});
      co_await FillTeams(gameId, team, teams, token);
      std::vector<MemberEntry> members;
      for (const TeamBoard::RankedMemberScore& entry : result.MemberScores)
        members.push_back({entry.UserId, entry.Score, -1, entry.Status});
      co_await FillMembers(gameId, userId, members, token);
      co_return R::Ok();
    } catch (...) {
      failure = std::current_exception();
    }
    co_return R::Err(detail::FromException<E>(failure));
  }

 private:
  // Common form of a team in the running and the last period. The position in the vector is the
  // rank, so none is stored.
  struct TeamEntry {
    std::string teamId;
    double score;
    int64_t lastPlayed;
    std::optional<std::string> reward;
  };
  // Member counterpart of TeamEntry. It has no reward, because member rewards come from the host
  // by rank and not from the service.
  struct MemberEntry {
    std::string userId;
    double score;
    int64_t lastPlayed;
    TeamBoard::MemberScoreStatus status;
  };

  // The entry and the shared record map are taken by value, so they live in this coroutine's frame
  // while it waits for the host's name, whatever happens to the caller's vector.
  Task<TTeamModel> TeamRow(int32_t rank, TeamEntry entry,
                           std::shared_ptr<const std::map<std::string, Team::TeamMinimalInfo>> records, CancellationToken token) {
    auto named = co_await detail::TeamNameAndLogo(d.names, entry.teamId, records, token);
    co_return d.createTeamItemModelFromWebServicesInfosFunc(rank, entry.teamId, entry.score, entry.lastPlayed,
                                                            std::move(named.first), std::move(named.second), entry.reward);
  }

  Task<> FillTeams(const std::string& gameId, const std::string& teamId, const std::vector<TeamEntry>& teams,
                   CancellationToken token) {
    // The ids are sent exactly as listed, one per entry.
    std::vector<std::string> ids;
    for (const TeamEntry& entry : teams) ids.push_back(entry.teamId);
    const auto records = co_await detail::TeamRecords(*d.server, gameId, ids, token);
    // Compares with the player's own team. If the group does not list that team the result is
    // empty, and the list is shown without a pinned row.
    const std::optional<int> sticky = detail::FirstIndex(teams, [&](const TeamEntry& e) { return e.teamId == teamId; });
    co_await detail::FillAndPin(*d.teamOsa, teams, sticky,
                                [&](int32_t rank, const TeamEntry& entry) { return TeamRow(rank, entry, records, token); });
  }

  Task<TMemberModel> MemberRow(int32_t rank, MemberEntry entry, std::string userId,
                               std::shared_ptr<const std::map<std::string, User::UserInfo>> profiles,
                               std::optional<std::string> reward, CancellationToken token) {
    const std::string name = co_await detail::NameOf(d.names, userId, *profiles, entry.userId, token);
    std::optional<std::string> picture;
    // The picture depends only on whether there is a profile, not on which name was chosen: a
    // player shown under a replacement name for bad behaviour still has the profile's picture
    // passed to the factory.
    if (auto found = profiles->find(entry.userId); found != profiles->end()) picture = found->second.p;
    co_return d.createMemberItemModelFromWebServicesInfosFunc(rank, entry.userId, entry.score, entry.lastPlayed, name,
                                                              picture, reward, entry.status);
  }

  Task<> FillMembers(const std::string& gameId, const std::string& userId, const std::vector<MemberEntry>& members,
                     CancellationToken token) {
    std::vector<std::string> ids;
    for (const MemberEntry& entry : members) ids.push_back(entry.userId);
    const auto profiles = co_await detail::ProfilesOf(*d.server, gameId, ids, token);
    const std::optional<int> sticky = detail::FirstIndex(members, [&](const MemberEntry& e) { return e.userId == userId; });
    // The host is asked once per fill rather than once per row. This happens before any member row
    // is started, so if the delegate throws, the member list keeps its old content while the team
    // list is already new.
    const std::map<int32_t, std::string> rewards = co_await d.names.getTeamLeaderboardMemberRewards(token);
    // The lambda refers to locals of FillMembers, which stay valid because FillAndPin is awaited
    // here. MemberRow receives its values as copies. A rank without an entry in the map gives a
    // row without a reward, which is different from one with an empty text.
    co_await detail::FillAndPin(*d.memberOsa, members, sticky, [&](int32_t rank, const MemberEntry& entry) {
      const auto found = rewards.find(rank);
      return MemberRow(rank, entry, userId, profiles,
                       found == rewards.end() ? std::nullopt : std::optional<std::string>(found->second), token);
    });
  }

  Dependencies d;
};

/// The game's best teams, the player's team pinned when it is among them.
template <class TModel>
class TeamTopLeaderboardRankedListController {
 public:
  using CreateTopTeamItemModelFromWebServicesInfosFunc = std::function<TModel(
      int32_t rank, std::string teamId, double score, std::string displayName, std::optional<std::string> logo)>;
  struct Dependencies {
    std::shared_ptr<ITeamListRows<TModel>> topTeamOsa;
    std::shared_ptr<ITeamListsServer> server;
    CreateTopTeamItemModelFromWebServicesInfosFunc createTopTeamItemModelFromWebServicesInfosFunc;
    TeamListNames names;
  };
  explicit TeamTopLeaderboardRankedListController(Dependencies deps) : d(std::move(deps)) {}

  // Needs the player's team only for the request and for pinning, so the lookup of the team may
  // come back without one and the list is still built. Any other error of that lookup ends the
  // call before the top teams are requested.
  Task<BundleVoidResult<PrepareToShowTopLeaderboardRankedListError>> SafePrepareToShowTopLeaderboardRankedList(
      CancellationToken token) {
    using E = PrepareToShowTopLeaderboardRankedListError;
    using R = BundleVoidResult<E>;
    using F = ClientBundle::GetCurrentTeamInfoError;
    std::exception_ptr failure;
    try {
      // Stays empty for a player without a team, and that emptiness is used twice: the service is
      // asked without a team id, and no row is pinned.
      std::optional<std::string> team;
      const auto teamId = co_await d.server->CurrentTeamId(token);
      if (teamId.IsErr()) {
        const auto& error = teamId.UnsafeGetErr();
        switch (error.Error) {
          case F::NotInTeam: break;  // the top teams all the same, none pinned
          case F::UserNotEligible: co_return R::Err(ClientBundleError<E>::Create(E::UserNotEligible));
          case F::ServiceUnavailable: co_return R::Err(ClientBundleError<E>::Create(E::ServiceUnavailable));
          case F::InnerException: co_return R::Err(ClientBundleError<E>::Create(E::InnerException, error.InnerException));
          default: detail::Unknown("GetCurrentTeamInfoError", static_cast<int32_t>(error.Error));
        }
      } else {
        team = teamId.UnsafeUnwrap();
      }
      const std::string gameId = d.server->GameId();
      const auto top = co_await d.server->TopLeaderboard(gameId, team, token);
      using S = TeamBoard::GetTopLeaderboardStatus;
      // TeamNotRanked goes on like Ok, since it concerns only the player's team and the top
      // entries are still shown.
      switch (top.Status) {
        case S::Ok:
        case S::TeamNotRanked: break;
        case S::NotEnabled: co_return R::Err(ClientBundleError<E>::Create(E::NotEnabled));
        case S::Error: co_return R::Err(ClientBundleError<E>::Create(E::Error));
        default: detail::Unknown("GetTopLeaderboardStatus", static_cast<int32_t>(top.Status));
      }
      std::vector<std::string> ids;
      for (const auto& entry : top.TeamScores) ids.push_back(entry.TeamId);
      const auto records = co_await detail::TeamRecords(*d.server, gameId, ids, token);
      // The test of `team` guards the dereference inside the lambda. If the team is the fifth
      // entry, index 4 is pinned and its row shows rank 5; a team outside the listed entries gives
      // no pin.
      const std::optional<int> sticky =
          team ? detail::FirstIndex(top.TeamScores, [&](const TeamBoard::TopRankedScore& e) { return e.TeamId == *team; })
               : std::nullopt;
      co_await detail::FillAndPin(*d.topTeamOsa, top.TeamScores, sticky, [&](int32_t rank, const TeamBoard::TopRankedScore& entry) {
        return Row(rank, entry, records, token);
      });
      co_return R::Ok();
    } catch (...) {
      failure = std::current_exception();
    }
    co_return R::Err(detail::FromException<E>(failure));
  }

 private:
  // Same scheme as TeamRow, but the factory gets neither a time nor a reward.
  Task<TModel> Row(int32_t rank, TeamBoard::TopRankedScore entry,
                   std::shared_ptr<const std::map<std::string, Team::TeamMinimalInfo>> records, CancellationToken token) {
    auto named = co_await detail::TeamNameAndLogo(d.names, entry.TeamId, records, token);
    co_return d.createTopTeamItemModelFromWebServicesInfosFunc(rank, entry.TeamId, entry.Score, std::move(named.first),
                                                               std::move(named.second));
  }

  Dependencies d;
};

/// The teams suggested to a player without a team, or those found by a name; nothing is pinned.
template <class TModel>
class TeamListController {
 public:
  using CreateItemModelFromWebServicesInfosFunc = std::function<TModel(Team::TeamBasicInfo team, std::string ownerDisplayName)>;
  // This controller's single list serves both operations, so a search replaces the suggestions and
  // the other way round.
  struct Dependencies {
    std::shared_ptr<ITeamListRows<TModel>> osa;
    std::shared_ptr<ITeamListsServer> server;
    CreateItemModelFromWebServicesInfosFunc createItemModelFromWebServicesInfosFunc;
    TeamListNames names;
  };
  explicit TeamListController(Dependencies deps) : d(std::move(deps)) {}

  // Maps the facade's answer by name and leaves the rows to Fill. An answer without teams counts
  // as success and empties the list.
  Task<BundleVoidResult<PrepareToShowSuggestedTeamsListError>> SafePrepareToShowSuggestedTeamsList(
      int64_t userLevel, Team::Language language, CancellationToken token) {
    using E = PrepareToShowSuggestedTeamsListError;
    using R = BundleVoidResult<E>;
    using F = ClientBundle::GetAvailableTeamsError;
    std::exception_ptr failure;
    try {
      const auto teams = co_await d.server->SuggestedTeams(userLevel, language, token);
      if (teams.IsErr()) {
        switch (teams.UnsafeGetErr().Error) {
          case F::AlreadyInTeam: co_return R::Err(ClientBundleError<E>::Create(E::AlreadyInTeam));
          case F::UserNotEligible: co_return R::Err(ClientBundleError<E>::Create(E::UserNotEligible));
          case F::ServiceUnavailable: co_return R::Err(ClientBundleError<E>::Create(E::ServiceUnavailable));
          // The facade's exception is not passed on here.
          case F::InnerException: co_return R::Err(ClientBundleError<E>::Create(E::InnerException));
          default: detail::Unknown("GetAvailableTeamsError", static_cast<int32_t>(teams.UnsafeGetErr().Error));
        }
      }
      // Unwrapping is valid only because every error case above has returned or thrown. `teams` is
      // a local that outlives the await, which Fill needs as it takes the vector by reference.
      co_await Fill(teams.UnsafeUnwrap(), token);
      co_return R::Ok();
    } catch (...) {
      failure = std::current_exception();
    }
    co_return R::Err(detail::FromException<E>(failure));
  }

  // Differs from the suggestions only in its source and its error type. The name is passed on
  // unchecked, so an empty one is left to the server to answer.
  Task<BundleVoidResult<GenericError>> SafePrepareToShowSearchedByNameTeamsList(std::string name, CancellationToken token) {
    using E = GenericError;
    using R = BundleVoidResult<E>;
    std::exception_ptr failure;
    try {
      const auto teams = co_await d.server->SearchTeamsByName(std::move(name), token);
      if (teams.IsErr()) {
        // Source and target are the same enum, yet the cases are spelled out, so a value outside
        // the three becomes InnerException through Unknown instead of being handed to the caller.
        switch (teams.UnsafeGetErr().Error) {
          case E::UserNotEligible: co_return R::Err(ClientBundleError<E>::Create(E::UserNotEligible));
          case E::ServiceUnavailable: co_return R::Err(ClientBundleError<E>::Create(E::ServiceUnavailable));
          case E::InnerException: co_return R::Err(ClientBundleError<E>::Create(E::InnerException));
          default: detail::Unknown("GenericError", static_cast<int32_t>(teams.UnsafeGetErr().Error));
        }
      }
      co_await Fill(teams.UnsafeUnwrap(), token);
      co_return R::Ok();
    } catch (...) {
      failure = std::current_exception();
    }
    co_return R::Err(detail::FromException<E>(failure));
  }

 private:
  Task<TModel> Row(Team::TeamBasicInfo team, std::string userId,
                   std::shared_ptr<const std::map<std::string, User::UserInfo>> profiles, CancellationToken token) {
    // The owner's name has to be settled before `team` is moved into the factory on the next line,
    // because NameOf holds a reference to `team.OwnerId` while it waits.
    const std::string owner = co_await detail::NameOf(d.names, userId, *profiles, team.OwnerId, token);
    co_return d.createItemModelFromWebServicesInfosFunc(std::move(team), owner);
  }

  Task<> Fill(const std::vector<Team::TeamBasicInfo>& teams, CancellationToken token) {
    // The user id is not used for pinning here. It is needed by the name rules, so that a player
    // who owns a listed team still sees their own name.
    const std::string userId = d.server->UserId(), gameId = d.server->GameId();
    std::vector<std::string> owners;
    for (const auto& team : teams) owners.push_back(team.OwnerId);
    // Two teams of one owner are one profile.
    std::vector<std::string> unique;
    // Keeps the first occurrence and the order: owners a, b, a are requested as a, b, and both
    // teams of a then read the same profile. The search is linear per owner, so its cost grows
    // with the square of the number of teams.
    for (const auto& owner : owners)
      if (std::find(unique.begin(), unique.end(), owner) == unique.end()) unique.push_back(owner);
    const auto profiles = co_await detail::ProfilesOf(*d.server, gameId, unique, token);
    // The rank is ignored and no index is given, as these rows are a selection and not a ranking.
    co_await detail::FillAndPin(*d.osa, teams, std::nullopt, [&](int32_t, const Team::TeamBasicInfo& team) {
      return Row(team, userId, profiles, token);
    });
  }

  Dependencies d;
};

/// The members of the player's team, the player pinned.
template <class TModel>
class TeamMemberListController {
 public:
  using CreateItemModelFromWebServicesInfosFunc = std::function<TModel(
      Team::TeamMember memberInfo, int32_t rank, std::string displayName, std::optional<std::string> pictureId)>;
  struct Dependencies {
    std::shared_ptr<ITeamListRows<TModel>> osa;
    std::shared_ptr<ITeamListsServer> server;
    CreateItemModelFromWebServicesInfosFunc createItemModelFromWebServicesInfosFunc;
    TeamListNames names;
  };
  explicit TeamMemberListController(Dependencies deps) : d(std::move(deps)) {}

  // Shows the player's own team from the facade's member list, adding profiles for names and
  // pictures. The rank is only the position in that list; no score is read here.
  Task<BundleVoidResult<PrepareToShowCurrentTeamMembersListError>> SafePrepareToShowCurrentTeamMembersListAsync(
      CancellationToken token) {
    using E = PrepareToShowCurrentTeamMembersListError;
    using R = BundleVoidResult<E>;
    using F = ClientBundle::GetCurrentTeamMembersError;
    std::exception_ptr failure;
    try {
      const auto members = co_await d.server->CurrentTeamMembers(token);
      if (members.IsErr()) {
        // The facade's inner exception is not carried over in these cases. An InnerException from
        // a thrown failure does carry it, so callers cannot count on one being present.
        switch (members.UnsafeGetErr().Error) {
          case F::NotInTeam: co_return R::Err(ClientBundleError<E>::Create(E::NotInTeam));
          case F::UserNotEligible: co_return R::Err(ClientBundleError<E>::Create(E::UserNotEligible));
          case F::ServiceUnavailable: co_return R::Err(ClientBundleError<E>::Create(E::ServiceUnavailable));
          case F::InnerException: co_return R::Err(ClientBundleError<E>::Create(E::InnerException));
          default: detail::Unknown("GetCurrentTeamMembersError", static_cast<int32_t>(members.UnsafeGetErr().Error));
        }
      }
      // Refers into `members` without copying, which is valid as long as that local lives, that is
      // to the end of the try block and past the last await.
      const std::vector<Team::TeamMember>& list = members.UnsafeUnwrap();
      const std::string userId = d.server->UserId(), gameId = d.server->GameId();
      std::vector<std::string> ids;
      for (const auto& member : list) ids.push_back(member.UserId);
      const auto profiles = co_await detail::ProfilesOf(*d.server, gameId, ids, token);
      // Pins the player by user id. If the answer lacks the player, the members are shown without
      // a pin.
      const std::optional<int> sticky =
          detail::FirstIndex(list, [&](const Team::TeamMember& m) { return m.UserId == userId; });
      co_await detail::FillAndPin(*d.osa, list, sticky, [&](int32_t rank, const Team::TeamMember& member) {
        return Row(member, rank, userId, profiles, token);
      });
      co_return R::Ok();
    } catch (...) {
      failure = std::current_exception();
    }
    co_return R::Err(detail::FromException<E>(failure));
  }

 private:
  // `member` is the coroutine's own copy. The name and picture are looked up by its user id first,
  // and only then is it moved into the factory, since reading it afterwards would find a
  // moved-from object.
  Task<TModel> Row(Team::TeamMember member, int32_t rank, std::string userId,
                   std::shared_ptr<const std::map<std::string, User::UserInfo>> profiles, CancellationToken token) {
    const std::string name = co_await detail::NameOf(d.names, userId, *profiles, member.UserId, token);
    std::optional<std::string> picture;
    if (auto found = profiles->find(member.UserId); found != profiles->end()) picture = found->second.p;
    co_return d.createItemModelFromWebServicesInfosFunc(std::move(member), rank, name, picture);
  }

  Dependencies d;
};

/// The team lists' server over the game's facade and its web clients.
class ClientBundleTeamListsServer final : public ITeamListsServer {
 public:
  // The shared pointers keep the facade and the clients alive for as long as this server exists.
  struct Dependencies {
    std::shared_ptr<ClientBundle::ClientBundleService> facade;
    std::shared_ptr<User::IAuthenticationService> authentication;
    std::shared_ptr<User::IUserService> users;
    std::shared_ptr<Team::ITeamService> teams;
    std::shared_ptr<TeamBoard::ITeamLeaderboardService> teamLeaderboard;
    std::shared_ptr<Brovik::GameServices::Leaderboard::ILeaderboardService> leaderboard;
  };
  // Only stores the pointers: it makes no call and does not test them for null.
  explicit ClientBundleTeamListsServer(Dependencies deps) : d(std::move(deps)) {}

  std::string GameId() const override;
  std::string UserId() const override;
  Task<ClientBundle::BundleResult<std::string, ClientBundle::GetCurrentTeamInfoError>> CurrentTeamId(
      CancellationToken token) override;
  Task<ClientBundle::BundleResult<std::vector<Team::TeamMember>, ClientBundle::GetCurrentTeamMembersError>>
  CurrentTeamMembers(CancellationToken token) override;
  Task<ClientBundle::BundleResult<std::vector<Team::TeamBasicInfo>, ClientBundle::GetAvailableTeamsError>> SuggestedTeams(
      int64_t userLevel, Team::Language language, CancellationToken token) override;
  Task<ClientBundle::BundleResult<std::vector<Team::TeamBasicInfo>, GenericError>> SearchTeamsByName(
      std::string name, CancellationToken token) override;
  Task<TeamBoard::GetCurrentTeamGroupResponse> CurrentGroup(std::string gameId, int32_t seasonId, std::string teamId,
                                                             CancellationToken token) override;
  Task<TeamBoard::GetLastPeriodTeamResultResponse> LastPeriodResult(std::string gameId, int32_t seasonId, std::string teamId,
                                                                    CancellationToken token) override;
  Task<TeamBoard::GetTopLeaderboardResponse> TopLeaderboard(std::string gameId, std::optional<std::string> teamId,
                                                             CancellationToken token) override;
  Task<Team::GetTeamsMinimalInfoResponse> TeamsMinimalInfo(std::string gameId, std::vector<std::string> teamIds,
                                                           CancellationToken token) override;
  Task<User::GetUsersInfoResponse> UsersInfo(std::string gameId, std::vector<std::string> userIds,
                                             CancellationToken token) override;
  Task<Brovik::GameServices::Leaderboard::GetRewardConfigurationResponse> RewardConfiguration(
      std::string gameId, int32_t rewardConfigurationId, CancellationToken token) override;

 private:
  Dependencies d;
};

}  // namespace Lettora::Scripts::Runtime::Leaderboard::Teams
