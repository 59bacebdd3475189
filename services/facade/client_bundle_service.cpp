/*
 * Answers a game's calls about login, player profile, teams and leaderboards by sending each
 * request through gates before the service call itself: an eligibility check where one applies,
 * then a login when one is needed. Public calls hand their last step over as a lambda, and
 * exceptions raised inside a gate come back as error values in the result. The calls share the
 * login state, a remembered team id and two season caches, with flags that make overlapping logins
 * and season fetches wait for one another. Initialize starts version checks in the background, and
 * Dispose cancels the source that the gates link their tokens to.
 */
#include "services/facade/client_bundle_service.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/waits.h"
#include "platform/net/http_exceptions.h"

namespace ClientBundle {

namespace {

using engine::tasks::CancellationToken;
using engine::tasks::Task;
using engine::core::TimeSpan;
namespace LB = Brovik::GameServices::Leaderboard;
namespace Http = Brovik::Common::Net::Http::Exceptions;
using SeasonError = GetCurrentSeasonInfoError;
using AllSeasons = BundleResult<GetAllCurrentSeasonsInfoResult, SeasonError>;
using OneSeason = BundleResult<GetCurrentSeasonInfoResult, SeasonError>;

// Turns a caught exception into an error result of type R. Rethrowing is how the type behind an
// exception_ptr can be tested: ServiceUnavailableException gives the caller's service-unavailable
// code, anything else its inner-exception code, and the exception itself travels along in both
// cases. The pointer must not be null, because rethrowing a null one is undefined; both gates call
// this after a catch has filled it.
template <class R, class E>
R ErrorFor(const std::exception_ptr& error, E innerExceptionStatus, E serviceUnavailableStatus) {
  try {
    std::rethrow_exception(error);
  } catch (const Http::ServiceUnavailableException&) {
    return R::Err(ClientBundleError<E>::Create(serviceUnavailableStatus, error));
  } catch (...) {
    return R::Err(ClientBundleError<E>::Create(innerExceptionStatus, error));
  }
}

// Reports an enum value that no branch handles, with its number in the text. Being noreturn, it
// can end a path that has no value to give, which the default case in SafeGetCurrentGroupAsync and
// the end of SafeSetResultDisplayedAsync rely on. Thrown inside a gated step, the exception is
// caught by the gate and becomes InnerException.
template <class E>
[[noreturn]] void ThrowUnknown(const char* enumeration, E value) {
  throw std::invalid_argument(std::string("Unknown ") + enumeration + ": " +
                              std::to_string(static_cast<int32_t>(value)));
}

// Picks out the codes that the error enums have in common with GenericError. A code that passes
// may be cast from one error enum to another, as the ErrorName overloads and the score and status
// calls do; other numbers have a meaning in their own enum alone.
bool IsShared(int32_t code) { return code == 997 || code == 998 || code == 999; }

// Both the moment a season list is stored and the moment it is read back come from this clock, so
// their difference is the age of the list.
int64_t UtcNowMs() { return engine::tasks::Scheduler::Current().Clocks().UtcNowMs(); }

// The operator is carried over by number, so both FilterOperator enums must keep the same
// numbering. An empty list gives an empty list.
std::vector<Brovik::GameServices::Leaderboard::Filter> ClientFilters(const std::vector<Filter>& filters) {
  std::vector<LB::Filter> out;
  out.reserve(filters.size());
  for (const Filter& f : filters) out.push_back({f.Key, f.Value, static_cast<LB::FilterOperator>(f.Operator)});
  return out;
}

GetCurrentSeasonInfoResult FromActiveSeason(const LB::ActiveSeason& season) {
  GetCurrentSeasonInfoResult result;
  result.Season = {season.Id,
                   season.RemainingTime,
                   season.StartDate,
                   season.EndDate,
                   season.LeaderboardConfigId,
                   static_cast<LeaderboardType>(season.Type),
                   season.LocalizationKey};
  // Without a running period CurrentPeriod stays unset, and the callers that need one answer
  // NoActivePeriod or throw.
  if (season.Current) {
    const LB::CurrentPeriod& p = *season.Current;
    result.CurrentPeriod = CurrentPeriodInfo{p.Id, p.LocalizationKey, p.RemainingTime, p.StartDate, p.EndDate, p.RewardId};
  }
  // Takes the first upcoming period and drops the others; an empty list leaves NextPeriod unset.
  if (!season.NextPeriods.empty()) {
    const LB::NextPeriod& p = season.NextPeriods.front();
    result.NextPeriod = NextPeriodInfo{p.Id, p.LocalizationKey, p.TimeToStart, p.Duration, p.RewardId};
  }
  return result;
}

/// Whole seconds left after `elapsed`; nothing once it reached 0.
std::optional<TimeSpan> CountedDown(TimeSpan span, int64_t elapsedSeconds) {
  // The cast drops fractions, so a span of 90.7 seconds counts as 90. After 30 elapsed seconds 60
  // are left; after 90 the result is 0 and the function answers with nothing, which marks the
  // cached entry as outdated.
  const int64_t left = static_cast<int64_t>(span.TotalSeconds()) - elapsedSeconds;
  if (left <= 0) return std::nullopt;
  return TimeSpan::FromSecondsExact(left);
}

// Its callers are plain functions and not coroutines, so the exception leaves the call at once,
// before a gate has started, and does not turn into an error result.
void RequireType(LeaderboardType leaderboardType) {
  if (leaderboardType != LeaderboardType::Individual && leaderboardType != LeaderboardType::Team)
    throw std::out_of_range("leaderboardType");
}

}  // namespace

// A null pointer gives an empty text, so an error without an exception can be printed without a
// check first.
std::string ExceptionText(const std::exception_ptr& error) {
  return error ? engine::core::ExceptionMessage(error) : std::string();
}

std::string ErrorName(GenericError error) {
  switch (error) {
    case GenericError::UserNotEligible: return "UserNotEligible";
    case GenericError::ServiceUnavailable: return "ServiceUnavailable";
    case GenericError::InnerException: return "InnerException";
  }
  // A number outside the three named values ends up here and gives an empty string, the same
  // answer the other overloads give for an unknown code.
  return {};
}

std::string ErrorName(GetCurrentGroupUserInfoError error) {
  // Slot 0 is a filler so that the code itself is the index: 4 reads "PeriodFinished". The range
  // test below keeps other numbers from reading outside the table.
  static const char* const kNames[] = {"",
                                       "GameIdNotFound",
                                       "SeasonNotFound",
                                       "GroupNotFound",
                                       "PeriodFinished",
                                       "SeasonFinished",
                                       "InvalidConfiguration",
                                       "UserHasNotPlayedThisPeriod",
                                       "NoActivePeriod"};
  const int32_t code = static_cast<int32_t>(error);
  if (code >= 1 && code <= 8) return kNames[code];
  return IsShared(code) ? ErrorName(static_cast<GenericError>(code)) : std::string();
}

std::string ErrorName(SetResultDisplayedError error) {
  switch (error) {
    case SetResultDisplayedError::AlreadyMarked: return "AlreadyMarked";
    case SetResultDisplayedError::NoResultToMark: return "NoResultToMark";
    case SetResultDisplayedError::NotInTeam: return "NotInTeam";
    case SetResultDisplayedError::Error: return "Error";
    default: break;
  }
  // What the switch did not name is either a shared code, which gets its name through
  // GenericError, or an unknown number, which gives an empty string.
  const int32_t code = static_cast<int32_t>(error);
  return IsShared(code) ? ErrorName(static_cast<GenericError>(code)) : std::string();
}

std::string ErrorName(GetCurrentSeasonInfoError error) {
  switch (error) {
    case GetCurrentSeasonInfoError::GameIdNotFound: return "GameIdNotFound";
    case GetCurrentSeasonInfoError::NoActiveSeason: return "NoActiveSeason";
    case GetCurrentSeasonInfoError::NoActivePeriod: return "NoActivePeriod";
    default: break;
  }
  const int32_t code = static_cast<int32_t>(error);
  return IsShared(code) ? ErrorName(static_cast<GenericError>(code)) : std::string();
}

// This error is a set of bits, so one value can carry several names: 18 is 2 | 16 and gives
// "Error, PictureIsTooLong", in table order.
std::string ErrorName(SetUserInfoError error) {
  const int32_t code = static_cast<int32_t>(error);
  // These two must be tested before the bits. Read as binary, 998 and 999 both contain the table
  // bits 2, 4 and 32, and the loop would treat them as profile errors.
  if (code == 998) return "ServiceUnavailable";
  if (code == 999) return "InnerException";
  static const std::pair<int32_t, const char*> kFlags[] = {{2, "Error"},
                                                           {4, "ShortnameIsBadBehaviour"},
                                                           {8, "ShortnameIsTooLong"},
                                                           {16, "PictureIsTooLong"},
                                                           {32, "ShortnameIsTooShort"}};
  std::string names;
  int32_t covered = 0;
  for (const auto& [bit, name] : kFlags) {
    if ((code & bit) == 0) continue;
    covered |= bit;
    names += (names.empty() ? "" : ", ") + std::string(name);
  }
  // A value with a bit outside the table gives an empty string rather than a partial list. For 3
  // the loop finds bit 2 and leaves covered at 2, which differs from 3.
  return covered == code && code != 0 ? names : std::string();
}

std::string UserAuthenticationStatus::ToString() const {
  std::string links;
  // The link types are bits, so they are tested one by one: 3 prints "Google, Apple", and neither
  // bit set prints "None".
  if ((static_cast<int32_t>(LinkTypes) & 1) != 0) links = "Google";
  if ((static_cast<int32_t>(LinkTypes) & 2) != 0) links += (links.empty() ? "" : ", ") + std::string("Apple");
  if (links.empty()) links = "None";
  // Login types 1 to 3 index this table, with a filler at 0. Any other value is printed as its
  // number, so an unexpected one stays visible in the text.
  static const char* const kTypes[] = {"", "Guest", "Google", "Apple"};
  const int32_t type = static_cast<int32_t>(LastLoginType);
  return std::string("IsLoggedIn: ") + (IsLoggedIn ? "True" : "False") + ", UserId: " + UserId.value_or("") +
         ", LinkTypes: " + links + ", LastLoginType: " + (type >= 1 && type <= 3 ? kTypes[type] : std::to_string(type));
}

ClientBundleService::ClientBundleService(Dependencies dependencies) : d(std::move(dependencies)) {
  currentSeasonsWithFixedTimes.reserve(5);
}

void ClientBundleService::LogError(const std::string& message) { engine::core::Log::Error(kLogTag + message); }
void ClientBundleService::LogWarning(const std::string& message) { engine::core::Log::Warning(kLogTag + message); }

// ---- Lifecycle and server checks ----

void ClientBundleService::Initialize() {
  // Both checks run on without being awaited. CheckServerVersion catches and logs its own
  // failures, so Forget hides none of them. The lambdas use this object and its dependencies,
  // which therefore have to stay alive until the token is cancelled or the checks are done.
  const CancellationToken token = cancellationTokenSource.Token();
  CheckServerVersion("User", [this, token]() -> Task<std::string> {
    co_return (co_await d.userService->GetServerStatusAsync((*d.getGameIdFunc)(), token)).v;
  }).Forget();
  CheckServerVersion("Leaderboard", [this, token]() -> Task<std::string> {
    co_return (co_await d.leaderboardService->GetServerStatusAsync((*d.getGameIdFunc)(), token)).v;
  }).Forget();
}

void ClientBundleService::Dispose() {
  // Every version check and every call still waiting ends here, inside Cancel().
  cancellationTokenSource.Cancel();
  // Disposing is optional for an authentication service: the cast gives null when the
  // implementation is not disposable. It comes after the cancel, so calls that were still waiting
  // on the service have ended by then.
  if (auto disposable = std::dynamic_pointer_cast<engine::di::IDisposable>(d.authenticationService)) disposable->Dispose();
}

namespace {

/// Two to four dot-separated numbers; an absent part ranks below 0.
std::optional<std::vector<int64_t>> ParseVersion(const std::string& text) {
  std::vector<int64_t> parts;
  size_t start = 0;
  while (true) {
    const size_t dot = text.find('.', start);
    const std::string part = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    // Rejects empty parts, as in "2..0" or "2.", as well as signs, spaces and letters. The limit
    // of nine digits keeps the number within range, so stoll below cannot throw.
    if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos || part.size() > 9) return std::nullopt;
    parts.push_back(std::stoll(part));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
  // Filling up to four parts makes versions of different length comparable. "2.0" becomes {2, 0,
  // -1, -1} and so ranks below "2.0.0", which is {2, 0, 0, -1}.
  parts.resize(4, -1);
  return parts;
}

}  // namespace

// Asks one server for its version and logs an error when it is too old, unreadable or not
// obtained. The outcome goes to the log alone, so a mismatch blocks no other call. The parameters
// are taken by value because the coroutine can run on after Initialize has returned.
Task<> ClientBundleService::CheckServerVersion(std::string serverName,
                                               std::function<Task<std::string>()> serverVersionGetter) {
  static const std::vector<int64_t> kTarget{2, 0, 0, -1};
  // The getter's frame must outlive its task, so it is kept here.
  auto getter = std::move(serverVersionGetter);
  std::exception_ptr failure;
  try {
    const std::string version = co_await getter();
    const auto parsed = ParseVersion(version);
    if (!parsed) throw std::invalid_argument("Version string portion was not in a correct format: '" + version + "'");
    // Vectors compare part by part as numbers. "1.9.9" fails on the first part and "2.0" on the
    // third, while "2.0.0" is equal and "10.0.0" is larger, so both of these pass.
    if (*parsed < kTarget)
      LogError("[CheckServerVersion] Server " + serverName + " version ERROR (targetVersion=2.0.0, serverVersion=" +
               version + ")");
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure)
    LogError("[CheckServerVersion] Exception while checking server " + serverName + " version: " + ExceptionText(failure));
}

// ---- Login ----

UserAuthenticationStatus ClientBundleService::SafeGetUserAuthenticationStatus() const {
  // lastUserId keeps its value when a login is lost, so it is shown only while isLoggedIn holds.
  // The link and login types come from their managers and are reported in both states.
  return {isLoggedIn, isLoggedIn ? lastUserId : std::nullopt, d.lastLinkTypesManager->Get(),
          d.lastLoginTypeManager->Get()};
}

// The snapshot is taken at this moment, so callers must update the login fields and both managers
// before they call this.
void ClientBundleService::PropagateUserAuthenticationStatus() {
  userAuthenticationStatusSubject.OnNext(SafeGetUserAuthenticationStatus());
}

// Logs in when no login holds, or when the game id or user game id no longer matches the one used
// for the last login. A caller that finds a login under way waits and then tests again, so after a
// success it returns Ok without a second login.
Task<ClientBundleService::LoginResult> ClientBundleService::SafeLoginIfNeededAsync(CancellationToken token) {
  // The wait stands outside the try on purpose. If it is cancelled, the exception must not reach
  // the cleanup below, which would clear flags that belong to the login still running for another
  // caller.
  if (isLoggingIn) co_await engine::tasks::WaitUntil([this] { return !isLoggingIn; }, token);
  std::exception_ptr failure;
  try {
    const bool needed = !isLoggedIn || lastGameId != (*d.getGameIdFunc)() || lastUserGameId != (*d.getUserGameIdFunc)();
    if (!needed) co_return LoginResult::Ok();
    isLoggingIn = true;
    LoginResult result = co_await SafeLoginAndGetUserInfoAsync(token);
    isLoggingIn = false;
    co_return result;
  } catch (...) {
    failure = std::current_exception();
  }
  // Reached by exceptions alone. isLoggingIn has to be cleared or later callers would wait for a
  // login that has ended. isLoggedIn is cleared as well, because GuestLoginAsync may have set it
  // before the profile request failed; the next call then starts over. The exception goes on to
  // the gate.
  isLoggingIn = false;
  isLoggedIn = false;
  std::rethrow_exception(failure);
}

Task<ClientBundleService::LoginResult> ClientBundleService::SafeLoginAndGetUserInfoAsync(CancellationToken token) {
  // Both ids are stored before the login, since GuestLoginAsync dereferences them and
  // SafeLoginIfNeededAsync later compares the current ids with them.
  lastGameId = (*d.getGameIdFunc)();
  lastUserGameId = (*d.getUserGameIdFunc)();
  const LoginType stored = d.lastLoginTypeManager->Get();
  if (stored == LoginType::Google || stored == LoginType::Apple) {
    // No platform sign-in is bound on this system: the stored kind falls back to a guest login.
    const char* which = stored == LoginType::Google ? "GoogleLoginAsync" : "AppleLoginAsync";
    LogWarning(std::string("[") + which + "] Exception=no sign-in wrapper is bound");
  }
  co_await GuestLoginAsync(token);
  // Needs the user id that the guest login has just stored, so the order is fixed. The answer is
  // not used here, but an exception makes the whole login count as failed.
  co_await d.userService->GetUserInfoAsync(*lastGameId, lastUserId.value_or(""), token);
  // The remembered team belongs to the previous login, which may have been another user or game,
  // so it must be looked up again.
  currentTeamId.reset();
  co_return LoginResult::Ok();
}

// Requires lastGameId and lastUserGameId to hold values. The user id, the flag and both managers
// are set before the status is propagated, because the snapshot reads all four.
Task<> ClientBundleService::GuestLoginAsync(CancellationToken token) {
  const auto answer = co_await d.authenticationService->LoginAsync(*lastGameId, *lastUserGameId, token);
  lastUserId = answer.UserId();
  isLoggedIn = true;
  d.lastLoginTypeManager->Set(LoginType::Guest);
  d.lastLinkTypesManager->Set(LinkTypes::None);
  PropagateUserAuthenticationStatus();
}

// Reacts to the one refusal that means the server does not know the user. Clearing isLoggedIn
// makes the next gated call log in again; the present call still fails. When the login is already
// marked as lost it returns early, so subscribers get no repeated status. Other exceptions leave
// the login state as it is.
void ClientBundleService::ForgetLoginIfTokenRefused(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const Http::ResponseErrorException<LB::ResponseBaseStatus>& refused) {
    if (refused.Status() != LB::ResponseBaseStatus::UserNotFound || !isLoggedIn) return;
    isLoggedIn = false;
    PropagateUserAuthenticationStatus();
  } catch (...) {
  }
}

// ---- Gates ----

template <class R, class E>
Task<R> ClientBundleService::TryGetUserEligibilityAndThenAsync(GetUserEligibilityFunc getUserEligibilityFunc,
                                                               Next<R, E> next, E innerExceptionStatus,
                                                               E serviceUnavailableStatus, E userNotEligibleStatus,
                                                               CancellationToken token) {
  // Dispose ends every call still waiting while the facade's members live.
  auto lifetime = engine::tasks::CancellationTokenSource::CreateLinkedTokenSource({token, cancellationTokenSource.Token()});
  // From here on the step listens to the caller's token and to the service's own one. The linked
  // source is a local of the coroutine, so it lives until the step has finished.
  token = lifetime.Token();
  std::exception_ptr failure;
  try {
    if (!getUserEligibilityFunc) throw std::bad_function_call();
    // A refusal is returned with the caller's not-eligible code and next is not started, so an
    // ineligible user causes neither a login nor the service call. An exception from the check
    // itself goes to the catch and gets one of the two other codes.
    const bool eligible = co_await getUserEligibilityFunc(token);
    if (!eligible)
      co_return R::Err(ClientBundleError<E>::Create(
          userNotEligibleStatus, std::make_exception_ptr(std::runtime_error("User is not eligible for this feature"))));
    // Awaiting here, instead of passing the task on, lets this try catch what next throws. It also
    // keeps next in this frame until its task ends, which matters because a lambda coroutine reads
    // its captures from the lambda object.
    co_return co_await next(token);
  } catch (...) {
    failure = std::current_exception();
  }
  co_return ErrorFor<R>(failure, innerExceptionStatus, serviceUnavailableStatus);
}

// Makes sure a login holds, then runs next. Used as the inner gate after an eligibility check, and
// directly by calls without such a check, such as the profile ones. Its exceptions become error
// results, so an outer gate receives a value and passes it on unchanged.
template <class R, class E>
Task<R> ClientBundleService::TrySafeLoginIfNeededAndThenAsync(Next<R, E> next, E innerExceptionStatus,
                                                              E serviceUnavailableStatus, CancellationToken token) {
  auto lifetime = engine::tasks::CancellationTokenSource::CreateLinkedTokenSource({token, cancellationTokenSource.Token()});
  token = lifetime.Token();
  std::exception_ptr failure;
  try {
    const LoginResult login = co_await SafeLoginIfNeededAsync(token);
    std::exception_ptr loginError;
    if (login.TryGetErr(loginError)) co_return R::Err(ClientBundleError<E>::Create(innerExceptionStatus, loginError));
    co_return co_await next(token);
  } catch (...) {
    failure = std::current_exception();
  }
  // Done before the conversion, so the login state is already corrected when the caller sees the
  // error and may try again.
  ForgetLoginIfTokenRefused(failure);
  co_return ErrorFor<R>(failure, innerExceptionStatus, serviceUnavailableStatus);
}

// The eligibility function is reached through its pointer when the check runs, not when the call
// is made.
template <class R, class E>
Task<R> ClientBundleService::TryGetLeaderboardUserEligibilityAndThenTrySafeLoginIfNeededAndThenAsync(
    Next<R, E> next, CancellationToken token) {
  return EligibilityThenLogin<R, E>(
      [this](CancellationToken t) { return (*d.getLeaderboardUserEligibilityFunc)(t); }, std::move(next), std::move(token));
}

template <class R, class E>
Task<R> ClientBundleService::TryGetTeamUserEligibilityAndThenTrySafeLoginIfNeededAndThenAsync(Next<R, E> next,
                                                                                             CancellationToken token) {
  return EligibilityThenLogin<R, E>([this](CancellationToken t) { return (*d.getTeamUserEligibilityFunc)(t); },
                                    std::move(next), std::move(token));
}

// Picks the eligibility check by leaderboard type. Anything but Team takes the individual check,
// so callers run RequireType first to keep other values out.
template <class R, class E>
Task<R> ClientBundleService::SeasonGate(LeaderboardType leaderboardType, Next<R, E> next, CancellationToken token) {
  if (leaderboardType == LeaderboardType::Team)
    return TryGetTeamUserEligibilityAndThenTrySafeLoginIfNeededAndThenAsync<R, E>(std::move(next), std::move(token));
  return TryGetLeaderboardUserEligibilityAndThenTrySafeLoginIfNeededAndThenAsync<R, E>(std::move(next), std::move(token));
}

// Nests the two gates: eligibility outside, login inside, next innermost. E must have members
// named InnerException, ServiceUnavailable and UserNotEligible; an error enum without the last one
// has to use the login gate directly. Both gates report failures with the same codes, so the
// caller cannot tell from the code which of them failed.
template <class R, class E>
Task<R> ClientBundleService::EligibilityThenLogin(GetUserEligibilityFunc eligibility, Next<R, E> next,
                                                  CancellationToken token) {
  Next<R, E> loginThenNext = [this, next](CancellationToken t) {
    return TrySafeLoginIfNeededAndThenAsync<R, E>(next, E::InnerException, E::ServiceUnavailable, std::move(t));
  };
  return TryGetUserEligibilityAndThenAsync<R, E>(std::move(eligibility), std::move(loginThenNext),
                                                            E::InnerException, E::ServiceUnavailable,
                                                            E::UserNotEligible, std::move(token));
}

// ---- Seasons ----

Task<AllSeasons> ClientBundleService::GetCurrentSeasonsInfoAsync(LeaderboardType leaderboardType, CancellationToken token) {
  // One caller at a time reads or fetches seasons; another waits and can then be served from the
  // cache the first one filled. The wait is outside the try, so a cancelled waiter does not clear
  // a flag that another call holds.
  if (isGettingActiveSeasons) co_await engine::tasks::WaitUntil([this] { return !isGettingActiveSeasons; }, token);
  isGettingActiveSeasons = true;
  std::exception_ptr failure;
  try {
    if (leaderboardType != LeaderboardType::Individual && leaderboardType != LeaderboardType::Team)
      ThrowUnknown("LeaderboardType", leaderboardType);
    SeasonsCache& cache =
        leaderboardType == LeaderboardType::Individual ? *d.currentSeasonsInfoCache : *d.teamCurrentSeasonsInfoCache;
    // The cache and the time it was filled are a pair chosen by the same type. They must be
    // written together, or the countdown below would use the wrong age.
    int64_t& setMs = leaderboardType == LeaderboardType::Individual ? individualSeasonsSetMs : teamSeasonsSetMs;
    const auto cached = cache.Get();
    if (cached.HasValue()) {
      // Age in whole seconds: 90,500 ms gives 90. It is subtracted from copies, while the cached
      // entries keep the times the server sent, so repeated reads do not subtract it twice.
      const int64_t elapsed = (UtcNowMs() - setMs) / 1000;
      currentSeasonsWithFixedTimes.clear();
      bool stale = false;
      for (const GetCurrentSeasonInfoResult& season : cached.Value().CurrentSeasons) {
        if (season.Season.Type != leaderboardType) continue;
        GetCurrentSeasonInfoResult copy = season;
        const auto seasonLeft = CountedDown(season.Season.RemainingTime, elapsed);
        // A single expired time makes the whole cached list outdated, because a new period or
        // season may have begun. With 600 seconds left in the season and 60 in the period, a read
        // after 60 seconds finds the season at 540 but the period at 0, and the server is asked
        // again.
        stale = !seasonLeft;
        if (!stale) copy.Season.RemainingTime = *seasonLeft;
        if (!stale && copy.CurrentPeriod) {
          const auto left = CountedDown(copy.CurrentPeriod->RemainingTime, elapsed);
          stale = !left;
          if (left) copy.CurrentPeriod->RemainingTime = *left;
        }
        if (!stale && copy.NextPeriod) {
          const auto left = CountedDown(copy.NextPeriod->TimeToStart, elapsed);
          stale = !left;
          if (left) copy.NextPeriod->TimeToStart = *left;
        }
        if (stale) break;
        currentSeasonsWithFixedTimes.push_back(std::move(copy));
      }
      // A cached list without an entry of this type is not outdated either. It gives Ok with an
      // empty list, which CurrentSeasonOf turns into NoActiveSeason.
      if (!stale) {
        isGettingActiveSeasons = false;
        co_return AllSeasons::Ok({currentSeasonsWithFixedTimes});
      }
    }
    const auto answer = co_await d.leaderboardService->GetActiveSeasonsAsync(
        lastGameId.value_or(""), static_cast<LB::LeaderboardType>(leaderboardType), ClientFilters((*d.getFiltersFunc)()),
        token);
    isGettingActiveSeasons = false;
    switch (answer.Status) {
      case LB::GetActiveSeasonStatus::Ok: {
        GetAllCurrentSeasonsInfoResult fetched;
        for (const LB::ActiveSeason& season : answer.CurrentSeasons) fetched.CurrentSeasons.push_back(FromActiveSeason(season));
        // Only an Ok answer is stored, so after an error status the next call asks the server
        // again. The time is taken after the answer has arrived, since the remaining times are
        // counted from there.
        cache.Set(fetched);
        setMs = UtcNowMs();
        co_return AllSeasons::Ok(std::move(fetched));
      }
      case LB::GetActiveSeasonStatus::GameIdNotFound:
        co_return AllSeasons::Err(ClientBundleError<SeasonError>::Create(SeasonError::GameIdNotFound));
      case LB::GetActiveSeasonStatus::NoActiveSeason:
        co_return AllSeasons::Err(ClientBundleError<SeasonError>::Create(SeasonError::NoActiveSeason));
    }
    ThrowUnknown("GetActiveSeasonStatus", answer.Status);
  } catch (...) {
    failure = std::current_exception();
  }
  // Covers a failed request and unknown types or statuses. Without it, later callers would wait
  // for a fetch that has already ended. The exception is rethrown so that the gate around the call
  // can choose the error code.
  isGettingActiveSeasons = false;
  std::rethrow_exception(failure);
}

// Returns the first season of the wanted type. It has no gate of its own, so callers have to run
// it after the login, which supplies lastGameId. The type is compared here as well because a
// freshly fetched list, unlike a cached one, is not filtered by type.
Task<OneSeason> ClientBundleService::CurrentSeasonOf(LeaderboardType leaderboardType, CancellationToken token) {
  const AllSeasons seasons = co_await GetCurrentSeasonsInfoAsync(leaderboardType, token);
  ClientBundleError<SeasonError> error;
  if (seasons.TryGetErr(error)) co_return OneSeason::Err(error);
  GetAllCurrentSeasonsInfoResult all;
  if (!seasons.TryUnwrap(all))
    throw std::runtime_error("Could not get seasons for leaderboard type " + std::to_string(static_cast<int>(leaderboardType)));
  for (const GetCurrentSeasonInfoResult& season : all.CurrentSeasons)
    if (season.Season.Type == leaderboardType) co_return OneSeason::Ok(season);
  co_return OneSeason::Err(ClientBundleError<SeasonError>::Create(SeasonError::NoActiveSeason));
}

Task<OneSeason> ClientBundleService::SafeGetCurrentSeasonInfoAsync(LeaderboardType leaderboardType, CancellationToken token) {
  RequireType(leaderboardType);
  return SeasonGate<OneSeason, SeasonError>(
      leaderboardType,
      [this, leaderboardType](CancellationToken t) { return CurrentSeasonOf(leaderboardType, std::move(t)); },
      std::move(token));
}

Task<BundleResult<TimeSpan, SeasonError>> ClientBundleService::SafeGetCurrentPeriodRemainingTimeAsync(
    LeaderboardType leaderboardType, CancellationToken token) {
  using Answer = BundleResult<TimeSpan, SeasonError>;
  RequireType(leaderboardType);
  return SeasonGate<Answer, SeasonError>(
      leaderboardType,
      [this, leaderboardType](CancellationToken t) -> Task<Answer> {
        // This passes both gates a second time from inside a gate. It does not block, because
        // isLoggingIn is already cleared when next runs and the login is then found valid.
        const OneSeason season = co_await SafeGetCurrentSeasonInfoAsync(leaderboardType, t);
        ClientBundleError<SeasonError> error;
        if (season.TryGetErr(error)) co_return Answer::Err(error);
        GetCurrentSeasonInfoResult current;
        if (!season.TryUnwrap(current)) throw std::runtime_error("Could not get season");
        if (!current.CurrentPeriod) co_return Answer::Err(ClientBundleError<SeasonError>::Create(SeasonError::NoActivePeriod));
        co_return Answer::Ok(current.CurrentPeriod->RemainingTime);
      },
      std::move(token));
}

// Works in two requests: the first lists the announced seasons, the second reads the details of
// the first one whose type matches. Later matches are ignored, and a list without a match gives
// the same NoNextSeason error as the status of that name.
Task<BundleResult<NextSeason, GetNextSeasonInfoError>> ClientBundleService::SafeGetNextSeasonInfoAsync(
    LeaderboardType leaderboardType, CancellationToken token) {
  using Answer = BundleResult<NextSeason, GetNextSeasonInfoError>;
  RequireType(leaderboardType);
  return SeasonGate<Answer, GetNextSeasonInfoError>(
      leaderboardType,
      [this, leaderboardType](CancellationToken t) -> Task<Answer> {
        const auto none = ClientBundleError<GetNextSeasonInfoError>::Create(GetNextSeasonInfoError::NoNextSeason);
        const auto answer = co_await d.leaderboardService->GetNextSeasonsAsync(
            lastGameId.value_or(""), static_cast<LB::LeaderboardType>(leaderboardType),
            ClientFilters((*d.getFiltersFunc)()), t);
        if (answer.Status == LB::GetNextSeasonStatus::NoNextSeason) co_return Answer::Err(none);
        if (answer.Status != LB::GetNextSeasonStatus::Ok) ThrowUnknown("GetNextSeasonStatus", answer.Status);
        for (const LB::NextSeasonId& next : answer.NextSeasons) {
          if (next.Type != static_cast<LB::LeaderboardType>(leaderboardType)) continue;
          const auto season = co_await SafeGetSeasonInfoAsync(next.Id, t);
          LB::GetSeasonResponse info;
          // The inner code is not passed on: the next season was announced but cannot be read.
          if (!season.TryUnwrap(info)) throw std::runtime_error("Could not get next season info");
          co_return Answer::Ok(NextSeason{std::move(info), next});
        }
        co_return Answer::Err(none);
      },
      std::move(token));
}

// Uses the login gate alone. SafeGetNextSeasonInfoAsync calls it after its own eligibility check,
// while a direct caller gets no such check.
Task<BundleResult<LB::GetSeasonResponse, GenericError>> ClientBundleService::SafeGetSeasonInfoAsync(
    int32_t seasonId, CancellationToken token) {
  using Answer = BundleResult<LB::GetSeasonResponse, GenericError>;
  return TrySafeLoginIfNeededAndThenAsync<Answer, GenericError>(
      [this, seasonId](CancellationToken t) -> Task<Answer> {
        co_return Answer::Ok(co_await d.leaderboardService->GetSeasonAsync(lastGameId.value_or(""), seasonId, t));
      },
      GenericError::InnerException, GenericError::ServiceUnavailable, std::move(token));
}

// ---- Teams ----

namespace TM = Brovik::GameServices::Team;

Task<BundleResult<TM::TeamInfoWithMembers, GetCurrentTeamInfoError>> ClientBundleService::SafeGetCurrentTeamInfoAsync(
    CancellationToken token) {
  using Answer = BundleResult<TM::TeamInfoWithMembers, GetCurrentTeamInfoError>;
  return TryGetTeamUserEligibilityAndThenTrySafeLoginIfNeededAndThenAsync<Answer, GetCurrentTeamInfoError>(
      [this](CancellationToken t) -> Task<Answer> {
        auto answer = co_await d.teamService->GetCurrentTeamInfoAsync(lastGameId.value_or(""), t);
        // An answer without team info means the player has no team. The remembered id is dropped
        // too, or SafeGetCurrentTeamIdAsync would go on returning a team the player has left.
        if (!answer.TeamInfo) {
          currentTeamId.reset();
          co_return Answer::Err(ClientBundleError<GetCurrentTeamInfoError>::Create(GetCurrentTeamInfoError::NotInTeam));
        }
        co_return Answer::Ok(std::move(*answer.TeamInfo));
      },
      std::move(token));
}

Task<BundleResult<std::string, GetCurrentTeamInfoError>> ClientBundleService::SafeGetCurrentTeamIdAsync(
    CancellationToken token) {
  using Answer = BundleResult<std::string, GetCurrentTeamInfoError>;
  return TryGetTeamUserEligibilityAndThenTrySafeLoginIfNeededAndThenAsync<Answer, GetCurrentTeamInfoError>(
      [this](CancellationToken t) -> Task<Answer> {
        // A remembered id saves the team request, though the gates have still run. Because a new
        // login clears the id, the value read here belongs to the present login.
        if (currentTeamId) co_return Answer::Ok(*currentTeamId);
        const auto team = co_await SafeGetCurrentTeamInfoAsync(t);
        ClientBundleError<GetCurrentTeamInfoError> error;
        if (team.TryGetErr(error)) co_return Answer::Err(error);
        // Unwrapping is allowed because the error case has returned above. The id is stored here
        // and not in SafeGetCurrentTeamInfoAsync, so reading the team info alone does not fill it.
        currentTeamId = team.UnsafeUnwrap().BasicInfo.Id;
        co_return Answer::Ok(*currentTeamId);
      },
      std::move(token));
}

Task<BundleResult<std::vector<TM::TeamMember>, GetCurrentTeamMembersError>>
ClientBundleService::SafeGetCurrentTeamMembersAsync(CancellationToken token) {
  using Answer = BundleResult<std::vector<TM::TeamMember>, GetCurrentTeamMembersError>;
  return TryGetTeamUserEligibilityAndThenTrySafeLoginIfNeededAndThenAsync<Answer, GetCurrentTeamMembersError>(
      [this](CancellationToken t) -> Task<Answer> {
        auto answer = co_await d.teamService->GetCurrentTeamMembersAsync(lastGameId.value_or(""), t);
        if (answer.Status == TM::GetCurrentTeamMembersStatus::Ok) co_return Answer::Ok(std::move(answer.Members));
        // Only Ok and NotInTeam are expected; another status throws and reaches the caller as
        // InnerException. NotInTeam also clears the remembered team id.
        if (answer.Status != TM::GetCurrentTeamMembersStatus::NotInTeam)
          ThrowUnknown("GetCurrentTeamMembersStatus", answer.Status);
        currentTeamId.reset();
        co_return Answer::Err(ClientBundleError<GetCurrentTeamMembersError>::Create(GetCurrentTeamMembersError::NotInTeam));
      },
      std::move(token));
}

Task<BundleResult<std::vector<TM::TeamBasicInfo>, GetAvailableTeamsError>> ClientBundleService::SafeGetSuggestedTeamsAsync(
    int64_t userLevel, TM::Language language, CancellationToken token) {
  using Answer = BundleResult<std::vector<TM::TeamBasicInfo>, GetAvailableTeamsError>;
  return TryGetTeamUserEligibilityAndThenTrySafeLoginIfNeededAndThenAsync<Answer, GetAvailableTeamsError>(
      [this, userLevel, language](CancellationToken t) -> Task<Answer> {
        auto answer = co_await d.teamService->GetAvailableTeamsAsync(lastGameId.value_or(""), userLevel, language, t);
        if (answer.Status == TM::GetAvailableTeamStatus::Ok) co_return Answer::Ok(std::move(answer.Teams));
        // AlreadyInTeam is the one refusal with a code of its own; a status beyond that and Ok
        // throws.
        if (answer.Status != TM::GetAvailableTeamStatus::AlreadyInTeam) ThrowUnknown("GetAvailableTeamStatus", answer.Status);
        co_return Answer::Err(ClientBundleError<GetAvailableTeamsError>::Create(GetAvailableTeamsError::AlreadyInTeam));
      },
      std::move(token));
}

// The name is captured by value, since the step runs after the gates and can start when this
// function has long returned.
Task<BundleResult<std::vector<TM::TeamBasicInfo>, GenericError>> ClientBundleService::SafeSearchTeamsByNameAsync(
    std::string name, CancellationToken token) {
  using Answer = BundleResult<std::vector<TM::TeamBasicInfo>, GenericError>;
  return TryGetTeamUserEligibilityAndThenTrySafeLoginIfNeededAndThenAsync<Answer, GenericError>(
      [this, name](CancellationToken t) -> Task<Answer> {
        co_return Answer::Ok((co_await d.teamService->SearchTeamsByNameAsync(lastGameId.value_or(""), name, t)).Teams);
      },
      std::move(token));
}

// ---- Profile ----

namespace {
using TextAnswer = BundleResult<std::string, GenericError>;
using ProfileChange = BundleVoidResult<SetUserInfoError>;
}  // namespace

// No request is needed once the login holds, so the step gives back a finished task. lastUserId is
// read inside the lambda because the login that sets it may happen between the call and the step.
Task<TextAnswer> ClientBundleService::SafeGetUserIdAsync(CancellationToken token) {
  return TrySafeLoginIfNeededAndThenAsync<TextAnswer, GenericError>(
      [this](CancellationToken) { return engine::tasks::FromResult(TextAnswer::Ok(lastUserId.value_or(""))); },
      GenericError::InnerException, GenericError::ServiceUnavailable, std::move(token));
}

Task<TextAnswer> ClientBundleService::SafeGetUserNameAsync(CancellationToken token) {
  return TrySafeLoginIfNeededAndThenAsync<TextAnswer, GenericError>(
      [this](CancellationToken t) -> Task<TextAnswer> {
        const auto answer = co_await d.userService->GetUserInfoAsync(lastGameId.value_or(""), lastUserId.value_or(""), t);
        if (!answer.User()) throw std::runtime_error("No profile for the player");
        // An empty name is replaced by whatever the configured function returns for the user id. A
        // missing profile is a different case: it throws above and comes back as InnerException.
        if (!answer.User()->Name().empty()) co_return TextAnswer::Ok(answer.User()->Name());
        co_return TextAnswer::Ok(co_await (*d.getUserDisplayNameIfEmptyFunc)(answer.User()->UserId(), t));
      },
      GenericError::InnerException, GenericError::ServiceUnavailable, std::move(token));
}

// Unlike the name, an empty picture id is passed on as it is, without a replacement.
Task<TextAnswer> ClientBundleService::SafeGetProfilePictureIdAsync(CancellationToken token) {
  return TrySafeLoginIfNeededAndThenAsync<TextAnswer, GenericError>(
      [this](CancellationToken t) -> Task<TextAnswer> {
        const auto answer = co_await d.userService->GetUserInfoAsync(lastGameId.value_or(""), lastUserId.value_or(""), t);
        if (!answer.User()) throw std::runtime_error("No profile for the player");
        co_return TextAnswer::Ok(answer.User()->Picture());
      },
      GenericError::InnerException, GenericError::ServiceUnavailable, std::move(token));
}

Task<ProfileChange> ClientBundleService::SafeSetUserNameAsync(std::string userName, CancellationToken token) {
  return TrySafeLoginIfNeededAndThenAsync<ProfileChange, SetUserInfoError>(
      [this, userName](CancellationToken t) -> Task<ProfileChange> {
        using Flags = Brovik::GameServices::User::ProfileUpdateStatus;
        const auto answer = co_await d.userService->SetUserNameAsync(lastGameId.value_or(""), userName, t);
        // The status is a set of bits, so each flag is masked out. Success is tested first and
        // decides the result, even if other bits are set with it.
        const auto has = [&](Flags flag) { return (static_cast<int32_t>(answer.Status()) & static_cast<int32_t>(flag)) != 0; };
        if (has(Flags::Success)) {
          // Reads the profile again after the change. The answer is not used here, but an
          // exception from this request still makes the gate return an error.
          co_await d.userService->GetUserInfoAsync(lastGameId.value_or(""), lastUserId.value_or(""), t);
          co_return ProfileChange::Ok();
        }
        // The Error bit is set in each refusal and the reasons are added to it. With the bit
        // values listed in ErrorName, a name that is too long gives 2 | 8 = 10, printed as "Error,
        // ShortnameIsTooLong".
        int32_t code = static_cast<int32_t>(SetUserInfoError::Error);
        if (has(Flags::ShortnameIsBadBehaviour)) code |= static_cast<int32_t>(SetUserInfoError::ShortnameIsBadBehaviour);
        if (has(Flags::ShortnameIsTooLong)) code |= static_cast<int32_t>(SetUserInfoError::ShortnameIsTooLong);
        if (has(Flags::ShortnameIsTooShort)) code |= static_cast<int32_t>(SetUserInfoError::ShortnameIsTooShort);
        co_return ProfileChange::Err(ClientBundleError<SetUserInfoError>::Create(static_cast<SetUserInfoError>(code)));
      },
      SetUserInfoError::InnerException, SetUserInfoError::ServiceUnavailable, std::move(token));
}

Task<ProfileChange> ClientBundleService::SafeSetUserPictureIdAsync(std::string userPictureId, CancellationToken token) {
  return TrySafeLoginIfNeededAndThenAsync<ProfileChange, SetUserInfoError>(
      [this, userPictureId](CancellationToken t) -> Task<ProfileChange> {
        using Flags = Brovik::GameServices::User::ProfileUpdateStatus;
        const auto answer = co_await d.userService->SetUserPictureAsync(lastGameId.value_or(""), userPictureId, t);
        const auto has = [&](Flags flag) { return (static_cast<int32_t>(answer.Status()) & static_cast<int32_t>(flag)) != 0; };
        if (has(Flags::Success)) {
          co_await d.userService->GetUserInfoAsync(lastGameId.value_or(""), lastUserId.value_or(""), t);
          co_return ProfileChange::Ok();
        }
        // 18 is the Error bit 2 plus the PictureIsTooLong bit 16, so ErrorName prints both names.
        // Any other refusal is reported as plain Error.
        const int32_t code = has(Flags::PictureIsTooLong) ? 18 : 2;
        co_return ProfileChange::Err(ClientBundleError<SetUserInfoError>::Create(static_cast<SetUserInfoError>(code)));
      },
      SetUserInfoError::InnerException, SetUserInfoError::ServiceUnavailable, std::move(token));
}

// ---- Individual leaderboard ----

namespace {
using ScoreAnswer = BundleResult<AddScoreResponse, GenericError>;
using StatusAnswer = BundleResult<GetUserStatusResponse, GenericError>;
using PeriodAnswer = BundleResult<GetLastPeriodResultResponse, GenericError>;
using MarkAnswer = BundleVoidResult<SetResultDisplayedError>;
using GroupError = GetCurrentGroupUserInfoError;
using GroupAnswer = BundleResult<CurrentGroupUserInfo, GroupError>;
using GroupRowsAnswer = BundleResult<std::vector<LB::UserScore>, GroupError>;

GetUserStatusResponse ToFacade(const LB::GetUserStatusResponse& answer) {
  return {static_cast<int32_t>(answer.Status), answer.PendingResultSeasonIds, answer.Score};
}
}  // namespace

// Adds the amount to every current individual season in one request, then reports the new score of
// one of them, the season CurrentSeasonOf picks.
Task<ScoreAnswer> ClientBundleService::SafeIncreaseScoreAsync(double scoreIncreaseAmount, CancellationToken token) {
  return TryGetLeaderboardUserEligibilityAndThenTrySafeLoginIfNeededAndThenAsync<ScoreAnswer, GenericError>(
      [this, scoreIncreaseAmount](CancellationToken t) -> Task<ScoreAnswer> {
        const AllSeasons all = co_await GetCurrentSeasonsInfoAsync(LeaderboardType::Individual, t);
        ClientBundleError<SeasonError> error;
        if (all.TryGetErr(error)) {
          // Shared codes keep their meaning as GenericError and are passed on with their
          // exception. Codes special to seasons have no counterpart there, so they are thrown and
          // come back as InnerException with the text attached.
          if (IsShared(static_cast<int32_t>(error.Error)))
            co_return ScoreAnswer::Err(ClientBundleError<GenericError>::Create(static_cast<GenericError>(error.Error),
                                                                               error.InnerException));
          throw std::runtime_error("Could not get all seasons, " + error.ToString());
        }
        GetAllCurrentSeasonsInfoResult seasons;
        if (!all.TryUnwrap(seasons)) throw std::runtime_error("Could not get all seasons");
        // Copied before the next read refills the list a cache hit answered with.
        std::vector<int32_t> ids;
        for (const auto& season : seasons.CurrentSeasons)
          if (season.Season.Type == LeaderboardType::Individual) ids.push_back(season.Season.Id);

        const OneSeason current = co_await SafeGetCurrentSeasonInfoAsync(LeaderboardType::Individual, t);
        if (current.TryGetErr(error)) {
          if (IsShared(static_cast<int32_t>(error.Error)))
            co_return ScoreAnswer::Err(ClientBundleError<GenericError>::Create(static_cast<GenericError>(error.Error),
                                                                               error.InnerException));
          throw std::runtime_error("Could not get current individual season, " + error.ToString());
        }
        GetCurrentSeasonInfoResult season;
        if (!current.TryUnwrap(season)) throw std::runtime_error("Could not get current individual season");
        // Checked before the request is sent, so without a running period no season receives the
        // score.
        if (!season.CurrentPeriod)
          throw std::runtime_error("No running period in individual season " + std::to_string(season.Season.Id));

        const auto answers = co_await d.leaderboardService->AddScoreAsync(lastGameId.value_or(""), ids,
                                                                           scoreIncreaseAmount, t);
        // The answer holds one entry per season id. The call succeeds only if the current season
        // has an entry with status Ok or NewGroup; the entries of the other seasons are not looked
        // at.
        const auto found = answers.find(season.Season.Id);
        if (found != answers.end() && (found->second.ScoreStatus == LB::SetScoreStatus::Ok ||
                                       found->second.ScoreStatus == LB::SetScoreStatus::NewGroup))
          co_return ScoreAnswer::Ok({static_cast<int32_t>(found->second.ScoreStatus), found->second.NewScore});
        throw std::runtime_error("Score was not updated for individual season " + std::to_string(season.Season.Id));
      },
      std::move(token));
}

Task<StatusAnswer> ClientBundleService::SafeGetUserStatusAsync(std::optional<int32_t> seasonId, CancellationToken token) {
  return TryGetLeaderboardUserEligibilityAndThenTrySafeLoginIfNeededAndThenAsync<StatusAnswer, GenericError>(
      [this, seasonId](CancellationToken t) -> Task<StatusAnswer> {
        // With a season id given, the server is asked directly and the season list is not read.
        if (seasonId)
          co_return StatusAnswer::Ok(ToFacade(co_await d.leaderboardService->GetUserStatusAsync(lastGameId.value_or(""), seasonId, t)));
        const OneSeason current = co_await CurrentSeasonOf(LeaderboardType::Individual, t);
        ClientBundleError<SeasonError> error;
        std::optional<int32_t> id;
        // Having no active season or period is no failure here: id stays empty and the server is
        // asked without a season. An unknown game id throws, and shared codes are passed on
        // unchanged. The final check stops numbers that belong to none of these cases.
        if (current.TryGetErr(error)) {
          const int32_t code = static_cast<int32_t>(error.Error);
          if (error.Error == SeasonError::GameIdNotFound) throw std::runtime_error("Game id not found, " + error.ToString());
          if (IsShared(code))
            co_return StatusAnswer::Err(ClientBundleError<GenericError>::Create(static_cast<GenericError>(code), error.InnerException));
          if (error.Error != SeasonError::NoActiveSeason && error.Error != SeasonError::NoActivePeriod)
            ThrowUnknown("GetCurrentSeasonInfoError", error.Error);
        } else {
          GetCurrentSeasonInfoResult season;
          if (!current.TryUnwrap(season)) throw std::runtime_error("Could not get season");
          id = season.Season.Id;
        }
        co_return StatusAnswer::Ok(ToFacade(co_await d.leaderboardService->GetUserStatusAsync(lastGameId.value_or(""), id, t)));
      },
      std::move(token));
}

Task<PeriodAnswer> ClientBundleService::SafeGetLastPeriodResultAsync(int32_t seasonId, CancellationToken token) {
  return TryGetLeaderboardUserEligibilityAndThenTrySafeLoginIfNeededAndThenAsync<PeriodAnswer, GenericError>(
      [this, seasonId](CancellationToken t) -> Task<PeriodAnswer> {
        // The server's status is handed over as a number inside an Ok result and is not checked
        // here. Callers must look at it themselves before they use the rows, which can be empty.
        const auto answer = co_await d.leaderboardService->GetLastPeriodResultAsync(lastGameId.value_or(""), seasonId, t);
        GetLastPeriodResultResponse result{static_cast<int32_t>(answer.Status), answer.SeasonId,
                                           static_cast<int32_t>(answer.PeriodId), static_cast<int32_t>(answer.LeagueId), {}};
        for (const auto& row : answer.Scores) result.sc.push_back({row.UserId, row.Rank, row.Score, row.Reward});
        co_return PeriodAnswer::Ok(std::move(result));
      },
      std::move(token));
}

Task<MarkAnswer> ClientBundleService::SafeSetResultDisplayedAsync(int32_t seasonId, CancellationToken token) {
  return TryGetLeaderboardUserEligibilityAndThenTrySafeLoginIfNeededAndThenAsync<MarkAnswer,
                                                                                            SetResultDisplayedError>(
      [this, seasonId](CancellationToken t) -> Task<MarkAnswer> {
        const auto answer = co_await d.leaderboardService->SetResultDisplayedAsync(lastGameId.value_or(""), seasonId, t);
        // The three refusals are cast by number, so their values must be the same in both enums.
        // Another status leaves the switch and throws.
        switch (answer.Status) {
          case LB::PeriodResultMarkStatus::Ok: co_return MarkAnswer::Ok();
          case LB::PeriodResultMarkStatus::AlreadyMarked:
          case LB::PeriodResultMarkStatus::NoResultToMark:
          case LB::PeriodResultMarkStatus::Error:
            co_return MarkAnswer::Err(ClientBundleError<SetResultDisplayedError>::Create(
                static_cast<SetResultDisplayedError>(answer.Status)));
        }
        ThrowUnknown("PeriodResultMarkStatus", answer.Status);
      },
      std::move(token));
}

// Fetches the group of the current individual season. It needs two answers in a row, first the
// season and then its group, and the season's errors are translated into the group's own error
// type.
Task<GroupRowsAnswer> ClientBundleService::SafeGetCurrentGroupAsync(CancellationToken token) {
  return TryGetLeaderboardUserEligibilityAndThenTrySafeLoginIfNeededAndThenAsync<GroupRowsAnswer, GroupError>(
      [this](CancellationToken t) -> Task<GroupRowsAnswer> {
        const OneSeason current = co_await SafeGetCurrentSeasonInfoAsync(LeaderboardType::Individual, t);
        ClientBundleError<SeasonError> error;
        if (current.TryGetErr(error)) {
          GroupError mapped;
          // Mapped name by name because the enums word things differently: NoActiveSeason becomes
          // SeasonNotFound. The default case does not return, so mapped has a value whenever the
          // line after the switch is reached. The original exception is kept.
          switch (error.Error) {
            case SeasonError::GameIdNotFound: mapped = GroupError::GameIdNotFound; break;
            case SeasonError::NoActiveSeason: mapped = GroupError::SeasonNotFound; break;
            case SeasonError::NoActivePeriod: mapped = GroupError::NoActivePeriod; break;
            case SeasonError::UserNotEligible: mapped = GroupError::UserNotEligible; break;
            case SeasonError::ServiceUnavailable: mapped = GroupError::ServiceUnavailable; break;
            case SeasonError::InnerException: mapped = GroupError::InnerException; break;
            default: ThrowUnknown("GetCurrentSeasonInfoError", error.Error);
          }
          co_return GroupRowsAnswer::Err(ClientBundleError<GroupError>::Create(mapped, error.InnerException));
        }
        GetCurrentSeasonInfoResult season;
        if (!current.TryUnwrap(season)) throw std::runtime_error("Could not get season");
        // A season between two periods has no running period to take a group from, so this answers
        // without asking the server for one.
        if (!season.CurrentPeriod)
          co_return GroupRowsAnswer::Err(ClientBundleError<GroupError>::Create(GroupError::NoActivePeriod));
        auto group = co_await d.leaderboardService->GetCurrentGroupAsync(lastGameId.value_or(""), season.Season.Id, t);
        const int32_t status = static_cast<int32_t>(group.Status);
        if (status < 1 || status > 8) ThrowUnknown("GetGroupScoreStatus", group.Status);
        if (status != 1)
          co_return GroupRowsAnswer::Err(ClientBundleError<GroupError>::Create(static_cast<GroupError>(status)));
        co_return GroupRowsAnswer::Ok(std::move(group.GroupScores));
      },
      std::move(token));
}

// Adds no gate of its own, since SafeGetCurrentGroupAsync has already run both; its error is
// returned unchanged.
Task<GroupAnswer> ClientBundleService::SafeGetCurrentGroupUserInfoAsync(CancellationToken token) {
  const GroupRowsAnswer rows = co_await SafeGetCurrentGroupAsync(std::move(token));
  ClientBundleError<GroupError> error;
  if (rows.TryGetErr(error)) co_return GroupAnswer::Err(error);
  const std::vector<LB::UserScore>& scores = rows.UnsafeUnwrap();
  // The place is the position in the returned list, counted from 1: a player found at index 0 gets
  // 1. This depends on the order in which the server sends the rows.
  for (size_t i = 0; i < scores.size(); ++i)
    if (lastUserId && scores[i].UserId == *lastUserId)
      co_return GroupAnswer::Ok({static_cast<int32_t>(i + 1), scores[i].Score});
  // Reached when the list is empty, when the player is not in it, or when no user id is stored.
  // These cases share the InnerException code and can be told apart from other failures by the
  // text.
  co_return GroupAnswer::Err(ClientBundleError<GroupError>::Create(
      GroupError::InnerException, std::make_exception_ptr(std::runtime_error("Could not get user info in current group"))));
}

}  // namespace ClientBundle
