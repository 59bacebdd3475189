/*
 * Drives a score leaderboard, from posting a level's score to ranking the player, paying out a
 * finished period and drawing season progress. Service calls are awaited and answer with Ok or Err
 * values, while controllers react to menu, popup and button streams. A pending period result
 * travels from the period service through the status controller's observable to the popup, whose
 * collect step has the season service credit it. The prestige-point balance links the parts:
 * crossing a goal draws a reward, the bar displays the balance, and a new season sets it back to
 * zero. Reward tables must be loaded before a season is looked up, and the bar needs Setup and
 * then Init before it can move.
 */
#include "sample/features/leaderboard/sample_leaderboard.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <random>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/rx/timer.h"
#include "engine/rx/where.h"
#include "engine/tasks/observable_await.h"
#include "engine/tasks/waits.h"
#include "engine/tasks/when_any.h"
#include "meta/profile/profile_default_user_info.h"

namespace SampleGame::Scripts::Runtime::GameServices::Leaderboard {

using engine::core::DateTime;
using engine::tasks::CancellationTokenSource;
using engine::tasks::Task;
using ::Transitions::MenuState;
using ::Transitions::MenuType;
using sc::CurrencyType;
using sc::CurrencyUpdateReason;

namespace {

constexpr std::string_view kTag = "[SAMPLE_LEADERBOARD]";

// Scene references may be unassigned, so this and SetText turn a null target into a no-op instead
// of making the callers check.
void SetActive(engine::scene::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}
void SetText(engine::scene::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

// A missing key, a string or a fractional number reads as 0. Integers beyond 32 bits are clamped
// rather than wrapped, so 3000000000 becomes 2147483647.
int32_t IntMember(const nlohmann::json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_number_integer()) return 0;
  const auto value = it->get<int64_t>();
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// With no button the task waits on Never, so inside a WhenAny it cannot win and ends through the
// token. The code relies on Never not returning normally, because the next statement dereferences
// the button.
Task<> ClickOf(engine::scene::Button* button, CToken token) {
  if (!button) co_await engine::tasks::Never(token);
  co_await engine::tasks::FirstValue(button->OnClick(), token);
}

}  // namespace

// ---- Season reward steps and row models.

std::string_view DefaultSeasonRewardsText() {
  // Diamonds at every step; the last step of each month gives more.
  return R"({"configs":[
{"weekCount":4,"steps":[
 {"goal":100,"rws":[{"rw":{"rt":1,"rc":{"ct":1,"ca":20}},"pc":60},{"rw":{"rt":1,"rc":{"ct":2,"ca":1}},"pc":39}]},
 {"goal":250,"rws":[{"rw":{"rt":1,"rc":{"ct":1,"ca":40}},"pc":99}]},
 {"goal":400,"rws":[{"rw":{"rt":1,"rc":{"ct":1,"ca":80}},"pc":99}]}]},
{"weekCount":5,"steps":[
 {"goal":100,"rws":[{"rw":{"rt":1,"rc":{"ct":1,"ca":20}},"pc":60},{"rw":{"rt":1,"rc":{"ct":2,"ca":1}},"pc":39}]},
 {"goal":300,"rws":[{"rw":{"rt":1,"rc":{"ct":1,"ca":40}},"pc":99}]},
 {"goal":500,"rws":[{"rw":{"rt":1,"rc":{"ct":1,"ca":100}},"pc":99}]}]}]})";
}

// Parsing is strict: malformed text or a missing key throws out of here, and since the tables are
// returned only at the end, the caller never receives a partly filled set.
LeaderboardSeasonRewardsConfigurations ReadSeasonRewards(std::string_view text, const RewardBuilder& build) {
  const auto root = nlohmann::json::parse(text);
  LeaderboardSeasonRewardsConfigurations read;
  for (const auto& season : root.at("configs")) {
    LeaderboardSingleSeasonRewardsConfiguration table;
    table.WeekCount = season.at("weekCount").get<int32_t>();
    for (const auto& step : season.at("steps")) {
      LeaderboardSeasonRewardsStepConfiguration built;
      built.Goal = step.at("goal").get<int32_t>();
      for (const auto& entry : step.at("rws")) {
        LeaderboardSeasonRewardsConfiguration reward;
        reward.Percent = entry.at("pc").get<int32_t>();
        const auto& rewardable = entry.at("rw");
        // The builder takes the reward's content as JSON text, so the parsed "rc" node is
        // serialized again. For the first default step it gets kind 1 and an object with ct 1 and
        // ca 20.
        const auto made = build(rewardable.at("rt").get<int32_t>(), rewardable.at("rc").dump());
        // An entry whose reward could not be built is still added, with its percentage. Dropping
        // it would shift the ranges of the entries after it in DrawStepRewards.
        if (made.HasValue()) reward.Reward = made.Value();
        built.Rewards.push_back(std::move(reward));
      }
      table.Steps.push_back(std::move(built));
    }
    read.Configurations.push_back(std::move(table));
  }
  return read;
}

// For display rows, where unreadable text may count as no reward. The payout path calls
// ReadPeriodReward itself, so that it can tell the two apart.
Reward ReadRowReward(std::string_view text) { return ReadPeriodReward(text).value_or(Reward{}); }

// Returns nullopt for text that is not JSON or not an object, without throwing. An object lacking
// the keys is valid and gives zeros, so "{}" yields a reward of 0 and 0.
std::optional<Reward> ReadPeriodReward(std::string_view text) {
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  return Reward{IntMember(json, "r1a"), IntMember(json, "r2a")};
}

// The score is clamped to the 32-bit range before rounding, because converting an out-of-range
// double to an integer is undefined behaviour. A score of 2.5 shows as 2 and 3.5 as 4.
RankedItemModel CreateItemModelFromWebServicesInfos(int32_t rank, const std::string& /*userId*/, double score, int64_t /*lastPlayed*/,
                                                    std::string displayName, std::string pictureId, std::string_view rewardText) {
  const Reward reward = ReadRowReward(rewardText);
  // std::nearbyint rounds halves to the even neighbour in the default rounding mode.
  const double rounded = std::nearbyint(std::clamp(score, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
  return {rank, static_cast<int32_t>(rounded), reward.r1a, reward.r2a, std::move(displayName), std::move(pictureId)};
}

void LeaderboardConfigurationsController::InitializeController() {
  sc::CurrencyFactory currencies(balances);
  // The lambda captures the local currency factory by reference. That holds because
  // ReadSeasonRewards calls it only while it runs and does not store it.
  configuration = ReadSeasonRewards(text->Text, [&](int32_t kind, std::string_view json) {
    if (registry) return registry->GetRewardable(kind, json);
    // Without a rewardables registry the currencies are the rewards the sample can build.
    return currencies.Get(kind, json);
  });
}

// A season's table is picked by how many Sundays its month has. A 31-day month that starts on a
// Sunday has them on 1, 8, 15, 22 and 29, so it takes the table with WeekCount 5. The result
// refers into the configuration member, so it must not be held across a new InitializeController.
const LeaderboardSingleSeasonRewardsConfiguration& LeaderboardConfigurationsController::GetSeasonRewardsConfiguration(
    const DateTime& month) const {
  const int32_t sundays = shared::CountSundaysInMonth(month);
  for (const auto& table : configuration.Configurations)
    if (table.WeekCount == sundays) return table;
  // Also reached when the tables have not been loaded yet. A calendar month has four or five
  // Sundays, so the configuration needs a table for both counts.
  throw std::runtime_error("We can't find a configuration for " + std::to_string(sundays) + " weekend.");
}

bool GetLeaderboardUserEligibilityFuncFactory::IsEligible() const {
  const auto& user = save->Value().UserSaveData;
  // The comparison is strict: with a configured value of 10, a highest completed index of 10 is
  // not enough and 11 is. Without user save data the player is not eligible.
  return user && user->MaxLevelIndexCompleted() > config->GetIntValue(kUnlockKey);
}

ClientBundle::GetLeaderboardUserEligibilityFunc GetLeaderboardUserEligibilityFuncFactory::Create() const {
  // The check is made anew at each call of the returned function, so progress saved after Create
  // still counts.
  return [config = config, save = save](CToken) {
    return engine::tasks::FromResult(GetLeaderboardUserEligibilityFuncFactory(config, save).IsEligible());
  };
}

// ---- The ranked list.

UpdateItemViewFromItemModelAsyncFunc UpdateItemViewFromItemModelAsyncFuncFactory::Create() const {
  // The index is the position in the full ranking, starting at 0, not the position of the view.
  // The pinned row therefore passes the player's real index and gets a top icon only if that index
  // has one.
  return [icons = icons](int32_t index, LeaderboardRowView& view, const RankedItemModel& model, bool sticky, CToken token) -> Task<> {
    const engine::core::Color ink = sticky ? engine::core::Color{1, 1, 1, 1} : engine::core::Color{0, 0, 0, 1};
    const auto put = [&ink](engine::scene::Text* text, const std::string& value) {
      if (!text) return;
      text->SetText(value);
      text->SetColor(ink);
    };
    SetActive(view.Root, true);
    put(view.displayNameText, model.DisplayName);
    put(view.rankText, std::to_string(model.Rank));
    put(view.rewardsType2Text, "+" + std::to_string(model.RewardsType2Count));
    put(view.rewardsType1Text, "+" + std::to_string(model.RewardsType1Count));
    put(view.scoreText, std::to_string(model.Score));
    if (view.backgroundImage) view.backgroundImage->SetColor(sticky ? kStickyBackground : engine::core::Color{1, 1, 1, 1});
    // The number of configured icons decides how many leading rows show one. With three icons,
    // indexes 0 to 2 do.
    const bool top = icons && index >= 0 && static_cast<size_t>(index) < icons->Icons.size();
    if (view.top3Icon) {
      // Rows are reused between openings, so the icon is switched off explicitly when the row is
      // not a leading one.
      view.top3Icon->GetGameObject().SetActive(top);
      if (top) view.top3Icon->SetColor(icons->Icons[static_cast<size_t>(index)]);
    }
    // Cancellation is checked after the row has been written, so a cancelled call leaves this row
    // filled and stops the caller before the next one.
    token.ThrowIfCancellationRequested();
    co_return;
  };
}

// Several technical errors share one general message, while states the player can understand have
// their own. The switch has no default, and a number outside these cases falls through to the
// throw.
const char* MessageKeyOf(PrepareToShowCurrentGroupRankedListError error) {
  using E = PrepareToShowCurrentGroupRankedListError;
  switch (error) {
    case E::GameIdNotFound:
    case E::SeasonNotFound:
    case E::GroupNotFound:
    case E::InvalidConfiguration:
    case E::ServiceUnavailable:
    case E::InnerException:
      return "Leaderboard_Menu_Unexpected_Error";
    case E::PeriodFinished:
      return "Leaderboard_Menu_Period_Finished";
    case E::SeasonFinished:
      return "Leaderboard_Menu_Season_Finished";
    case E::UserHasNotPlayedThisPeriod:
      return "Leaderboard_Menu_User_Has_Not_Played_This_Period";
    case E::NoActivePeriod:
      return "Leaderboard_Menu_No_Active_Period";
    case E::UserNotEligible:
      return "Leaderboard_Menu_User_Not_Eligible";
  }
  // Reachable because SafePrepareToShowCurrentGroupRankedListAsync casts raw error numbers into
  // this enum, and such a cast accepts values without an enumerator.
  throw std::out_of_range("error: " + std::to_string(static_cast<int32_t>(error)));
}

// Drops the models and hides the rows and the pinned row together, so what is on screen does not
// outlive the data behind it.
void IndividualLeaderboardRankedListService::Clear() {
  models.clear();
  LeaderboardRankedListExposer& list = *d.list;
  for (auto& row : list.Rows) SetActive(row.Root, false);
  SetActive(list.PinnedRow.Root, false);
}

// Fetches the group, the player's id and the player's name, builds a model for each group row,
// then fills the views from the models. A failing group or id call ends with Err and hidden rows,
// while a failing name call only costs the player's own name.
Task<IndividualLeaderboardRankedListService::Answer> IndividualLeaderboardRankedListService::SafePrepareToShowCurrentGroupRankedListAsync(
    CToken token) {
  using E = PrepareToShowCurrentGroupRankedListError;
  // Done before the first wait, so the previous list is not visible while the services answer and
  // an early error return leaves nothing stale.
  Clear();
  auto group = co_await d.facade->SafeGetCurrentGroupAsync(token);
  if (group.IsErr()) {
    const auto error = group.UnsafeGetErr();
    // The error is carried over by its number, so the facade's enum and this one must number the
    // same conditions alike. Renumbering one of them would select a wrong message in MessageKeyOf.
    co_return Answer::Err(Error::Create(static_cast<E>(static_cast<int32_t>(error.Error)), error.InnerException));
  }
  auto me = co_await d.facade->SafeGetUserIdAsync(token);
  if (me.IsErr()) co_return Answer::Err(Error::Create(static_cast<E>(static_cast<int32_t>(me.UnsafeGetErr().Error))));
  auto myName = co_await d.facade->SafeGetUserNameAsync(token);
  const std::string myId = me.UnsafeUnwrap();
  const auto rows = group.UnsafeUnwrap();
  // Stays empty when the player is not in the group. Then no row is drawn as the player's own and
  // the pinned row remains hidden.
  std::optional<size_t> mine;
  // Rank is the position plus one, so the rows must arrive already sorted. Nothing here orders
  // them by score, and equal scores still get different ranks.
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& row = rows[i];
    const bool own = row.UserId == myId;
    if (own) mine = i;
    // The player's own row uses the stored name if there is one. Other rows, and an own row
    // without a name, are labelled "Player " and a short identifier derived from the user id.
    std::string name = own && myName.IsOk() && !myName.UnsafeUnwrap().empty()
                           ? myName.UnsafeUnwrap()
                           : "Player " + Lettora::Scripts::Runtime::Profile::ProfileDefaultUserInfoService::UserIdSmallIdentifier(row.UserId);
    // A running period's rows carry no reward text yet.
    models.push_back(CreateItemModelFromWebServicesInfos(static_cast<int32_t>(i + 1), row.UserId, row.Score, row.LastPlayedTimestamp,
                                                         std::move(name), "", "{}"));
  }
  LeaderboardRankedListExposer& list = *d.list;
  // Walks the views, not the models: surplus views are hidden, and models beyond the last view are
  // not drawn.
  for (size_t i = 0; i < list.Rows.size(); ++i) {
    if (i >= models.size()) {
      SetActive(list.Rows[i].Root, false);
      continue;
    }
    // The comparison mine == i is false for an empty optional, so no row is highlighted by
    // accident when the player is not listed.
    co_await (*d.updateRow)(static_cast<int32_t>(i), list.Rows[i], models[i], mine == i, token);
  }
  // The pinned row is needed only if the player fell outside the visible views. With 10 views, a
  // player at index 14 is pinned with rank 15, while one at index 4 is already highlighted in the
  // list.
  if (mine && *mine >= list.Rows.size())
    co_await (*d.updateRow)(static_cast<int32_t>(*mine), list.PinnedRow, models[*mine], true, token);
  co_return Answer::Ok();
}

// ---- Season and period services.

std::string UnlockedRewardWhenConsuming::ToString() const {
  return "StepId : " + std::to_string(StepId) + ", Reward : " + (Reward ? "reward of kind " + std::to_string(Reward->GetRewardType()) : "none");
}

// Checks the user id and status, collects the player's row from each season with a pending result,
// then adds the season details in a second pass. One failing call discards what was gathered, so
// the caller gets a complete list or an error. The list may be empty with Ok.
Task<PendingResults> LeaderboardPeriodService::GetLeaderboardPendingPeriodResults(CToken token) {
  using E = GetLeaderboardPendingPeriodResultError;
  // Cancellation is reported as an Err value after each awaited call, which lets the caller handle
  // it like the other failures.
  const auto cancelled = [&token] { return token.IsCancellationRequested(); };
  auto user = co_await facade->SafeGetUserIdAsync(token);
  if (user.IsErr() || user.UnsafeUnwrap().empty()) co_return PendingResults::Err(E::ErrorWithSafeGetUserId);
  if (cancelled()) co_return PendingResults::Err(E::Cancelled);
  const std::string userId = user.UnsafeUnwrap();
  auto status = co_await facade->SafeGetUserStatusAsync(std::nullopt, token);
  if (status.IsErr()) co_return PendingResults::Err(E::ErrorWithSafeGetUserStatus);
  if (cancelled()) co_return PendingResults::Err(E::Cancelled);
  const auto userStatus = status.UnsafeUnwrap();
  constexpr int32_t kPreviousPeriodResultAvailable = 4;
  // The status is a bit set and only this bit matters here. A status of 6 contains 4 and goes on,
  // while 3 does not and ends with NoPendingResult.
  if ((userStatus.us & kPreviousPeriodResultAvailable) == 0) co_return PendingResults::Err(E::NoPendingResult);
  GetLeaderboardPeriodPendingResultResponse response;
  for (const int32_t seasonId : userStatus.prs) {
    auto last = co_await facade->SafeGetLastPeriodResultAsync(seasonId, token);
    if (last.IsErr()) co_return PendingResults::Err(E::ErrorWithSafeGetLastPeriodResult);
    if (cancelled()) co_return PendingResults::Err(E::Cancelled);
    const auto result = last.UnsafeUnwrap();
    constexpr int32_t kNoResultToDisplay = 2;
    // Such a season is skipped and not treated as an error, so the remaining seasons are still
    // examined.
    if (result.st == kNoResultToDisplay) continue;
    const auto row = std::find_if(result.sc.begin(), result.sc.end(), [&userId](const ClientBundle::RankedScore& s) { return s.uid == userId; });
    // A result without the player's row cannot be granted; the caller sees it as a raised error.
    if (row == result.sc.end()) throw std::runtime_error("no row of the player in the last period result of season " + std::to_string(seasonId));
    // The optional form is used on purpose: unreadable reward text must end in an error, not in a
    // payout of zero. The value r1a becomes prestige points and r2a diamonds.
    const auto reward = ReadPeriodReward(row->rw);
    if (!reward) co_return PendingResults::Err(E::ErrorWhenParsingRewards);
    PendingPeriodRewards entry;
    entry.SeasonId = result.sid;
    entry.PeriodId = result.pid;
    entry.UserRank = row->rk;
    entry.PrestigePoints = reward->r1a;
    entry.Diamonds = reward->r2a;
    response.PendingPeriodRewards.push_back(std::move(entry));
  }
  auto picture = co_await facade->SafeGetProfilePictureIdAsync(token);
  if (picture.IsErr()) co_return PendingResults::Err(E::Error);
  if (cancelled()) co_return PendingResults::Err(E::Cancelled);
  // Entries are completed in place. The start date matters beyond display, because
  // ConsumePeriodReward and the popup use it to choose the season's reward table.
  for (auto& entry : response.PendingPeriodRewards) {
    auto season = co_await facade->SafeGetSeasonInfoAsync(entry.SeasonId, token);
    if (season.IsErr()) co_return PendingResults::Err(E::ErrorWithSafeGetSeasonInfo);
    if (cancelled()) co_return PendingResults::Err(E::Cancelled);
    const auto info = season.UnsafeUnwrap();
    entry.SeasonLocalizationInfo = info.LocalizationKey;
    entry.SeasonStartDate = info.StartDate;
  }
  co_return PendingResults::Ok(std::move(response));
}

// Finds the goals crossed by moving from before to after and draws one reward for each. With goals
// 100, 250 and 400, going from 80 to 260 crosses the first two and yields step ids 0 and 1. If the
// balance did not rise, the result is empty.
std::vector<UnlockedRewardWhenConsuming> DrawStepRewards(const LeaderboardSingleSeasonRewardsConfiguration& table, int32_t before,
                                                         int32_t after, const std::function<int32_t()>& draw) {
  std::vector<UnlockedRewardWhenConsuming> unlocked;
  for (size_t step = 0; step < table.Steps.size(); ++step) {
    const auto& goal = table.Steps[step];
    // The lower end is exclusive and the upper end inclusive, so landing exactly on 100 unlocks
    // that goal once and starting from 100 the next time does not unlock it again.
    if (!(before < goal.Goal && goal.Goal <= after)) continue;
    const int32_t r = draw();
    int64_t sum = 0;
    for (const auto& reward : goal.Rewards) {
      // Percentages are laid end to end and the first matching range wins. With 60 and 39, a draw
      // of 60 picks the first reward and 61 the second, since the sum is then 60 and the range
      // ends at 99. A draw above the total gives nothing for the step.
      if (r >= sum && r <= sum + reward.Percent) {
        unlocked.push_back({static_cast<int32_t>(step), reward.Reward});
        break;
      }
      sum += reward.Percent;
    }
  }
  return unlocked;
}

std::string LeaderboardSeasonService::LocalizedKey() const {
  std::string key = CurrentLeaderboardSeason;
  // The key template must contain "{0}". Without it find returns npos and replace throws
  // std::out_of_range. Each language gets its own stored entry.
  key.replace(key.find("{0}"), 3, d.localization->GetLanguage());
  return key;
}

// Returns true when the stored id changed, which includes the first save. InitMenuHandler takes
// that as the signal to reset the prestige points, so a caller that ignores the result would lose
// the season change.
bool LeaderboardSeasonService::SaveCurrentSeasonId(int32_t seasonId) {
  const std::string key = LocalizedKey();
  if (d.preferences->HasKey(key) && d.preferences->GetInt(key) == seasonId) return false;
  d.preferences->SetInt(key, seasonId);
  d.preferences->Save();
  return true;
}

// Compares without writing, so unlike SaveCurrentSeasonId it can be asked repeatedly. With nothing
// stored it answers false.
bool LeaderboardSeasonService::CheckIfSameSeason(int32_t seasonId) const {
  const std::string key = LocalizedKey();
  return d.preferences->HasKey(key) && d.preferences->GetInt(key) == seasonId;
}

// Credits both currencies, draws rewards for the goals this crossed, then marks the result as
// shown. The rewards are taken by value so they live in the coroutine's own frame across the
// waits.
Task<ConsumeResult> LeaderboardSeasonService::ConsumePeriodReward(PendingPeriodRewards rewards, CToken token) {
  auto user = co_await d.users->SafeGetUserIdAsync(token);
  if (user.IsErr() || user.UnsafeUnwrap().empty()) co_return ConsumeResult::Err(ConsumeAvailableRewardError::ErrorWithUserId);
  // Must be read before the transactions, since afterwards the old balance is gone and the crossed
  // goals could not be determined.
  const int32_t before = d.values->CurrencyCurrentValue(CurrencyType::PrestigePoints).Value();
  d.balances->TryTransaction(CurrencyType::Diamonds, CurrencyUpdateReason::EarnFromLeaderboard, rewards.Diamonds);
  d.balances->TryTransaction(CurrencyType::PrestigePoints, CurrencyUpdateReason::EarnFromLeaderboard, rewards.PrestigePoints);
  // Read back from the balance instead of adding the amount to the earlier value, so the draw
  // follows the points the player really holds.
  const int32_t after = d.values->CurrencyCurrentValue(CurrencyType::PrestigePoints).Value();
  const auto& table = d.configurations->GetSeasonRewardsConfiguration(rewards.SeasonStartDate);
  std::function<int32_t()> draw;
  // A supplied draw function replaces the random one, which makes the outcome repeatable.
  if (d.draw) {
    draw = *d.draw;
  } else {
    // The mask clears the sign bit so the seed is not negative. The generator is held by a shared
    // pointer because std::function copies its target, and copies must continue one sequence
    // instead of restarting it.
    auto random = std::make_shared<engine::core::DefaultRandom>(static_cast<int32_t>(std::random_device{}() & 0x7fffffff));
    draw = [random] { return 1 + random->Next(99); };
  }
  ConsumeAvailableRewardResponse response{DrawStepRewards(table, before, after, draw)};
  if (d.leaderboard) {
    // Without the mark the service reports the same period at every start, and each start would credit it again.
    auto marked = co_await d.leaderboard->SafeSetResultDisplayedAsync(rewards.SeasonId, token);
    ClientBundle::ClientBundleError<ClientBundle::SetResultDisplayedError> error;
    // A failed mark is logged and the method still returns Ok, because the currencies have been
    // credited by then and the popup should show them.
    if (marked.TryGetErr(error)) engine::core::Log::Error("the result of season " + std::to_string(rewards.SeasonId) + " was not marked as shown: " + error.ToString(), kTag);
  }
  co_return ConsumeResult::Ok(std::move(response));
}

// ---- Score posting and period status.

void UpdateLeaderboardScoreController::InitializeController() {
  Disposable.Add(completed->Subscribe([this](const ::Transitions::EndGameResult<::SampleGame::Scripts::Levels::LevelConfigData, float>& result) {
    // Zero and negative results are not posted. The post is not awaited, so the end of a level
    // does not wait for the network.
    if (result.Score > 0) Post(result.Score).Forget();
  }));
}

Task<> UpdateLeaderboardScoreController::Post(int32_t score) {
  // No token: the post runs to its end, and the web client keeps a failed score for its own retries.
  auto posted = co_await leaderboard->SafeIncreaseScoreAsync(static_cast<double>(score), {});
  if (posted.IsErr()) engine::core::Log::Error(posted.UnsafeGetErr().ToString(), kTag);
}

void UpdateLeaderboardStatusController::InitializeController() {
  Disposable.Add(d.menus->CurrentMenuState().Subscribe([this](const MenuState& state) {
    // Runs once in this controller's life, when the splash menu opens straight from the loading
    // menu. Coming back to the splash menu from another menu does not match.
    if (checked || !state.IsOpening(MenuType::SplashMenu) || state.Previous != MenuType::LoadingMenu) return;
    // Set before the call starts, so a second state change during the check cannot launch another
    // one, and a failed check is not repeated.
    checked = true;
    Call(Token()).Forget();
  }));
  Disposable.Add(periodResultIsAvailable.Subscribe([this](const std::optional<PendingPeriodRewards>& result) {
    if (result && d.menus->CurrentMenuState().Value().IsOpen(MenuType::SplashMenu))
      engine::core::Log::Info("We want to open the leaderboard period popup because a result is available", kTag);
  }));
}

// Publishes the first pending result, or an empty value when the service reports an error. Only if
// nothing is pending does it ask for the remaining time and start a timer. Since nobody awaits
// this task, its exceptions are handled here: cancellation is silent and the rest is logged.
Task<> UpdateLeaderboardStatusController::Call(CToken token) {
  try {
    auto answer = co_await d.periods->GetLeaderboardPendingPeriodResults(token);
    if (answer.IsErr()) {
      // The forced form notifies subscribers even when the value was already empty.
      periodResultIsAvailable.SetValueAndForceNotify(std::nullopt);
      co_return;
    }
    const auto pending = answer.UnsafeUnwrap().PendingPeriodRewards;
    if (!pending.empty()) {
      // One result is offered at a time, because the popup displays and collects a single entry.
      periodResultIsAvailable.SetValueAndForceNotify(pending.front());
      co_return;
    }
    auto remaining = co_await d.configuration->SafeGetCurrentPeriodRemainingTimeAsync(ClientBundle::LeaderboardType::Individual, token);
    if (remaining.IsErr()) co_return;
    const double seconds = remaining.UnsafeUnwrap().TotalSeconds() + kAfterPeriodEndSeconds;
    Disposable.Add(engine::rx::Timer(engine::core::Seconds(seconds), d.scheduler->Unscaled()).Subscribe([](int64_t) {
      engine::core::Log::Info("The period sould be finished by now. What do we do ?", kTag);
    }));
  } catch (const engine::tasks::OperationCanceledException&) {
  } catch (const std::exception& error) {
    engine::core::Log::Error(std::string("the period status check ended: ") + error.what(), kTag);
  }
}

// ---- The prestige-point bar.

void LeaderboardSingleRewardExposer::SetAsLocked() {
  // The three states exist only as image colours. Nothing stores them, so Init and UpdateProgress
  // decide the state from the points.
  if (RewardImage) RewardImage->SetColor(kLocked);
}
void LeaderboardSingleRewardExposer::SetAsUnlocked() {
  if (RewardImage) RewardImage->SetColor(kUnlocked);
}
void LeaderboardSingleRewardExposer::SetAsUnlockable() {
  if (RewardImage) RewardImage->SetColor(kUnlockable);
}

LeaderboardSingleRewardPool::LeaderboardSingleRewardPool(Make make, int initialSize) : make(std::move(make)) {
  // The loop calls this->make because the parameter of the same name has already been moved from
  // and may be empty. Factories may return null, and such results are not pooled.
  for (int i = 0; i < initialSize; ++i)
    if (auto* marker = this->make()) {
      marker->GetGameObject().SetActive(false);
      free.push_back(marker);
    }
}

// Reuses the marker returned last, or makes a new one when none is free, so the pool grows on
// demand. The result is null if the factory has nothing to give, which Init checks for.
LeaderboardSingleRewardExposer* LeaderboardSingleRewardPool::Spawn() {
  LeaderboardSingleRewardExposer* marker = nullptr;
  if (!free.empty()) {
    marker = free.back();
    free.pop_back();
  } else {
    marker = make();
  }
  if (marker) marker->GetGameObject().SetActive(true);
  return marker;
}

// A marker may be handed back once per Spawn. A second return would list it twice, and two later
// calls of Spawn would then share it.
void LeaderboardSingleRewardPool::Despawn(LeaderboardSingleRewardExposer* marker) {
  if (!marker) return;
  marker->GetGameObject().SetActive(false);
  free.push_back(marker);
}

// Call this before Init. Without a pool Init draws no markers, and without a localization manager
// numbers appear as plain digits.
void LeaderboardSeasonPrestigePointsProgressExposer::Setup(std::shared_ptr<::Localization::ILocalizationManager> localization,
                                                           std::shared_ptr<LeaderboardSingleRewardPool> pool) {
  localizationManager = std::move(localization);
  rewardExposerPool = std::move(pool);
}

// The bar is drawn at one layout unit per point. With a bar offset of 20 and a largest goal of
// 400, a value of 150 puts the label at 170, makes the fill 150 wide and scrolls to the share
// 0.375. The value is not clamped here, so callers do that first.
void LeaderboardSeasonPrestigePointsProgressExposer::CurrentPrestigePoints(int32_t value) {
  currentPrestigePoints = value;
  if (PrestigePointsCurrentValue)
    PrestigePointsCurrentValue->SetText(localizationManager ? localizationManager->GetNumberStringFormat(value) : std::to_string(value));
  const float x = ProgressBarRoot ? ProgressBarRoot->AnchoredPosition().x : 0;
  if (PrestigePointsCurrentValueRoot)
    PrestigePointsCurrentValueRoot->SetAnchoredPosition({x + static_cast<float>(value), PrestigePointsCurrentValueRoot->AnchoredPosition().y});
  if (ProgressBarProgressionBarRoot)
    ProgressBarProgressionBarRoot->SetSizeDelta({static_cast<float>(value), ProgressBarProgressionBarRoot->SizeDelta().y});
  MoveProgressContainer(static_cast<double>(value) / maxGoalValue);
}

// Scrolls the container so the wanted point of the bar sits in the middle of the window, limited
// at both ends. The share runs from 0 at the start of the bar to 1 at the largest goal.
void LeaderboardSeasonPrestigePointsProgressExposer::MoveProgressContainer(double percent) {
  if (!ProgressionContainerRoot || !Root || !ProgressBarRoot) return;
  const double w = Root->SizeDelta().x;
  const double x = ProgressBarRoot->AnchoredPosition().x;
  const double l = ProgressBarRoot->SizeDelta().x;
  // With a window of 400, an offset of 20 and a bar of 500, the share 0.5 gives 180 - 250 = -70,
  // which places the bar's middle at 200.
  double at = (w - 2 * x) / 2 - l * percent;
  // The furthest scroll leaves the same margin on the right as on the left. In that example it is
  // -140, so the share 1 gives -320 and is held at -140, while the share 0 gives 180 and is held
  // at 0.
  const double lowest = -(2 * x + l - w);
  // A bar narrower than its window stays at the start.
  at = lowest < 0 ? std::clamp(at, lowest, 0.0) : 0.0;
  // A largest goal of 0 makes the callers divide 0 by 0. The resulting NaN passes through the
  // clamp, so it is caught here before it reaches the layout.
  if (std::isnan(at)) at = 0;
  ProgressionContainerRoot->SetAnchoredPosition({static_cast<float>(at), ProgressionContainerRoot->AnchoredPosition().y});
}

// Sizes the bar, sets the current points and adds a marker for each step. Markers are appended to
// those already present, so Reset has to run before a second Init.
void LeaderboardSeasonPrestigePointsProgressExposer::Init(const LeaderboardSingleSeasonRewardsConfiguration& configuration,
                                                          int32_t prestigePoints) {
  if (configuration.Steps.empty()) throw std::invalid_argument("a season table without steps has no largest goal");
  // Has to come before UpdateProgress, which clamps to this value and divides by it.
  maxGoalValue = configuration.MaxGoal();
  if (ProgressBarRoot) ProgressBarRoot->SetSizeDelta({static_cast<float>(maxGoalValue), ProgressBarRoot->SizeDelta().y});
  UpdateProgress(prestigePoints);
  const float x = ProgressBarRoot ? ProgressBarRoot->AnchoredPosition().x : 0;
  for (const auto& step : configuration.Steps) {
    LeaderboardSingleRewardExposer* marker = rewardExposerPool ? rewardExposerPool->Spawn() : nullptr;
    // A skipped step adds to neither list, which keeps singleRewardsExposer and goals matched
    // index by index.
    if (!marker) continue;
    if (marker->Root && RewardsContainer) {
      // Pooled markers keep the parent, scale and position of their last use, so these are set
      // again. The position uses the same offset as the fill, so a marker lies where the fill
      // reaches its goal.
      marker->Root->SetParent(RewardsContainer, false);
      marker->Root->SetLocalScale({1, 1, 1});
      marker->Root->SetAnchoredPosition({x + static_cast<float>(step.Goal), 0});
    }
    if (marker->Goal) marker->Goal->SetText(localizationManager ? localizationManager->GetNumberStringFormat(step.Goal) : std::to_string(step.Goal));
    // Reaching a goal exactly counts as unlocked, in line with the inclusive upper end in
    // DrawStepRewards.
    if (prestigePoints < step.Goal) {
      marker->SetAsLocked();
    } else {
      marker->SetAsUnlocked();
    }
    singleRewardsExposer.push_back(marker);
    goals.push_back(step.Goal);
  }
}

// Gives the markers back to the pool and scrolls to the start. Both lists are emptied together,
// because UpdateProgress indexes goals with positions from singleRewardsExposer.
void LeaderboardSeasonPrestigePointsProgressExposer::Reset() {
  if (rewardExposerPool) {
    for (auto* marker : singleRewardsExposer) {
      marker->SetAsLocked();
      rewardExposerPool->Despawn(marker);
    }
    singleRewardsExposer.clear();
    goals.clear();
  }
  if (ProgressionContainerRoot) ProgressionContainerRoot->SetAnchoredPosition({0, ProgressionContainerRoot->AnchoredPosition().y});
}

void LeaderboardSeasonPrestigePointsProgressExposer::UpdateProgress(int32_t newPrestigePointsValue) {
  // The inner max keeps the upper bound from falling below 0, since std::clamp requires ordered
  // bounds. Points beyond the largest goal are displayed as that goal.
  CurrentPrestigePoints(std::clamp(newPrestigePointsValue, 0, std::max(0, maxGoalValue)));
}

// Counts the bar from its current value to the new one over several frames and recolours markers
// as they are passed. Init or the immediate overload must have set the old value first, because
// the count starts there.
Task<> LeaderboardSeasonPrestigePointsProgressExposer::UpdateProgress(int32_t newPrestigePointsValue, double duration, CToken token) {
  // Kept separately because currentPrestigePoints changes on each step, while both the easing and
  // the marker test need the starting value.
  const int32_t pre = currentPrestigePoints;
  const int32_t target = std::clamp(newPrestigePointsValue, 0, std::max(0, maxGoalValue));
  // Thirty steps a second, one a frame.
  const int steps = std::max(1, static_cast<int>(std::lround(duration * 30)));
  for (int step = 1;; ++step) {
    // From 100 to 300 in 30 steps, step 15 has t = 0.5 and an eased share of 0.75, which shows
    // 250. The last step has t = 1 exactly, so the count ends on the target. A duration of 0 takes
    // one step and waits for no frame.
    const double t = std::min(1.0, static_cast<double>(step) / steps);
    // The tweening library's default easing: out quadratic.
    const double eased = 1 - (1 - t) * (1 - t);
    CurrentPrestigePoints(static_cast<int32_t>(std::lround(pre + (target - pre) * eased)));
    for (size_t i = 0; i < singleRewardsExposer.size(); ++i)
      if (pre < goals[i] && goals[i] <= currentPrestigePoints) singleRewardsExposer[i]->SetAsUnlockable();
    if (t >= 1) co_return;
    co_await engine::tasks::NextFrame(token);
  }
}

// The button can be pressed only while this wait is active. WaitForAction starts it next to the
// other waits and cancels it when another one wins.
Task<LeaderboardMenuAction> LeaderboardSeasonPrestigePointsProgressExposer::WaitForSwipeLeftAction(CToken token) {
  auto linked = CancellationTokenSource::CreateLinkedTokenSource(token);
  if (SwipeLeftButton) SwipeLeftButton->SetInteractable(true);
  std::exception_ptr failure;
  try {
    co_await ClickOf(SwipeLeftButton, linked.Token());
  } catch (...) {
    // Cancellation arrives here as an exception too. It is held back so the button is disabled and
    // the token source released on both paths, then rethrown so the caller does not take it for a
    // swipe.
    failure = std::current_exception();
  }
  if (SwipeLeftButton) SwipeLeftButton->SetInteractable(false);
  if (!linked.IsCancellationRequested()) linked.Cancel();
  linked.Dispose();
  if (failure) std::rethrow_exception(failure);
  co_return LeaderboardMenuAction::SwipeLeftPrestige;
}

// Mirrors WaitForSwipeLeftAction for the other button, with the same cleanup before the rethrow.
Task<LeaderboardMenuAction> LeaderboardSeasonPrestigePointsProgressExposer::WaitForSwipeRightAction(CToken token) {
  auto linked = CancellationTokenSource::CreateLinkedTokenSource(token);
  if (SwipeRightButton) SwipeRightButton->SetInteractable(true);
  std::exception_ptr failure;
  try {
    co_await ClickOf(SwipeRightButton, linked.Token());
  } catch (...) {
    failure = std::current_exception();
  }
  if (SwipeRightButton) SwipeRightButton->SetInteractable(false);
  if (!linked.IsCancellationRequested()) linked.Cancel();
  linked.Dispose();
  if (failure) std::rethrow_exception(failure);
  co_return LeaderboardMenuAction::SwipeRightPrestige;
}

Task<> LeaderboardSeasonPrestigePointsProgressExposer::SwipeLeftTask(CToken) {
  // A swipe moves the view and leaves the prestige points alone. The position is counted in points
  // and stops at 0: with a swipe of 100, position 60 goes to 0 and not to -40.
  currentSwipeValue = std::max(0, currentSwipeValue - singleSwipeValue);
  MoveProgressContainer(static_cast<double>(currentSwipeValue) / maxGoalValue);
  co_return;
}

Task<> LeaderboardSeasonPrestigePointsProgressExposer::SwipeRightTask(CToken) {
  // The upper stop is the largest goal, which MoveProgressContainer receives as the share 1.
  currentSwipeValue = std::min(maxGoalValue, currentSwipeValue + singleSwipeValue);
  MoveProgressContainer(static_cast<double>(currentSwipeValue) / maxGoalValue);
  co_return;
}

// ---- The leaderboard menu.

engine::rx::Observable<::Transitions::WantToDisplayMenuParameters> WantToShowLeaderboardMenuStream::Describe() {
  using Parameters = ::Transitions::WantToDisplayMenuParameters;
  // The filters keep this raw pointer, so the object has to outlive the subscriptions to the
  // stream.
  auto self = this;
  // The menu state is read at the moment of the click, so a button counts only while its own menu
  // is open.
  const auto when = [self](MenuType menu) {
    return [self, menu](const engine::rx::Unit&) { return self->menus->CurrentMenuState().Value().IsOpen(menu); };
  };
  std::vector<engine::rx::Observable<engine::rx::Unit>> sources{home->OnClick() | engine::rx::Where(when(MenuType::SplashMenu))};
  // The in-game button is optional, whereas the home button is used without a check and must be
  // present.
  if (inGame) sources.push_back(inGame->OnClick() | engine::rx::Where(when(MenuType::InGameMenu)));
  return engine::rx::Merge(std::move(sources)) | engine::rx::Select([](const engine::rx::Unit&) {
           Parameters parameters;
           parameters.WantToDisplayInterstitial = false;
           return parameters;
         });
}

void LeaderboardMenuController::InitializeController() {
  if (auto* bar = d.view->PrestigePointsProgressExposer) bar->Setup(d.localization, d.pool);
  ResetMenu();
  Disposable.Add(d.menus->CurrentMenuState().Subscribe([this](const MenuState& state) {
    if (!state.IsOpen(MenuType::LeaderboardMenu)) return;
    // The lambda has no captures and takes the controller and token as parameters. Parameters are
    // copied into the coroutine frame, while captures would belong to a temporary that is gone
    // once this statement ends, before the coroutine resumes.
    [](LeaderboardMenuController* self, CToken token) -> Task<> {
      try {
        const Section section = co_await self->InitMenuHandler(token);
        co_await self->MenuLifeHandler(section, token);
      } catch (const engine::tasks::OperationCanceledException&) {
      } catch (const std::exception& error) {
        // Nothing shows for this opening; the menu's quit and back are not enabled.
        engine::core::Log::Error(std::string("the leaderboard menu's opening ended: ") + error.what(), kTag);
      }
    }(this, Token()).Forget();
  }));
}

// Returns the view to its closed state: markers back in the pool, bar and both sections hidden,
// quit disabled. It runs at start-up and on quitting, so InitMenuHandler begins with a bar that
// has no markers.
void LeaderboardMenuController::ResetMenu() {
  if (auto* bar = d.view->PrestigePointsProgressExposer) {
    bar->Reset();
    bar->GetGameObject().SetActive(false);
  }
  SetActive(d.view->MainSection, false);
  SetActive(d.view->NoScoreListMessageSection, false);
  if (auto* quit = d.view->LeaderboardMenuQuitButton) quit->SetInteractable(false);
}

// Withdraws the whole current balance as a negative transaction: 320 points are changed by -320
// and end at 0. This way the reset passes through the currency system with its own reason.
void LeaderboardMenuController::ResetPrestigePoint() {
  d.balances->TryTransaction(CurrencyType::PrestigePoints, CurrencyUpdateReason::ResetAfterSeasonChange,
                             -d.values->CurrencyCurrentValue(CurrencyType::PrestigePoints).Value());
}

// Returns the message section so callers can set the text and finish with it in one statement.
LeaderboardMenuController::Section LeaderboardMenuController::PrepareNoScoreListMessageToDisplay(const std::string& key) {
  messageKey = key;
  SetText(d.view->NoScoreListMessage, d.localization->Get(key));
  return Section::Message;
}

engine::scene::GameObject* LeaderboardMenuController::RootOf(Section section) const {
  return section == Section::Main ? d.view->MainSection : d.view->NoScoreListMessageSection;
}

// Prepares the content and decides which section to show, without showing that section yet. Errors
// of the status or season call return early and leave the bar hidden. An error of the ranked list
// only switches to the message, and the bar and countdown are still set up.
Task<LeaderboardMenuController::Section> LeaderboardMenuController::InitMenuHandler(CToken token) {
  messageKey.clear();
  d.rankedList->Clear();
  Section section = Section::Main;
  auto status = co_await d.leaderboard->SafeGetUserStatusAsync(std::nullopt, token);
  if (status.IsErr()) co_return PrepareNoScoreListMessageToDisplay("Leaderboard_Menu_Unexpected_Error");
  auto season = co_await d.configuration->SafeGetCurrentSeasonInfoAsync(ClientBundle::LeaderboardType::Individual, token);
  if (season.IsErr()) {
    if (season.UnsafeGetErr().Error == ClientBundle::GetCurrentSeasonInfoError::NoActiveSeason) {
      // With no active season there is nothing the points could count towards, so they are cleared
      // here as well as on a season change.
      ResetPrestigePoint();
      co_return PrepareNoScoreListMessageToDisplay("Leaderboard_Menu_Season_Finished");
    }
    co_return PrepareNoScoreListMessageToDisplay("Leaderboard_Menu_Unexpected_Error");
  }
  const auto current = season.UnsafeUnwrap();
  // Must come before the bar's Init further down, which reads the balance. Otherwise the bar would
  // show the previous season's points.
  if (d.seasons->SaveCurrentSeasonId(current.Season.Id)) ResetPrestigePoint();
  auto list = co_await d.rankedList->SafePrepareToShowCurrentGroupRankedListAsync(token);
  IndividualLeaderboardRankedListService::Error listError;
  if (list.TryGetErr(listError)) section = PrepareNoScoreListMessageToDisplay(MessageKeyOf(listError.Error));
  const auto& table = d.configurations->GetSeasonRewardsConfiguration(current.Season.StartDate);
  if (auto* bar = d.view->PrestigePointsProgressExposer) {
    bar->Init(table, d.values->CurrencyCurrentValue(CurrencyType::PrestigePoints).Value());
    bar->GetGameObject().SetActive(true);
    SetText(bar->SeasonName, d.localization->Get(current.Season.LocalizationKey));
  }
  // The service gives a remaining time, so it is added to the current time to get the end the
  // countdown runs to. Without a current period the text is left alone.
  if (auto* text = d.view->LeaderboardPeriodEndText; text && current.CurrentPeriod) {
    d.countdowns->ManageText(text->Shared<engine::scene::Text>(), DateTime::Now(*d.clocks) + current.CurrentPeriod->RemainingTime,
                             "Leaderboard_Menu_Remaining_Time", ::Localization::RemainingTimeTextFormat::Dynamic);
  }
  co_return section;
}

// Shows the chosen section and serves one action after another until the player quits. Swipes
// return to the loop, which arms the buttons again.
Task<> LeaderboardMenuController::MenuLifeHandler(Section section, CToken token) {
  SetActive(RootOf(section), true);
  co_await engine::tasks::NextFrame(token);
  for (;;) {
    const LeaderboardMenuAction action = co_await WaitForAction(token);
    auto* bar = d.view->PrestigePointsProgressExposer;
    switch (action) {
      case LeaderboardMenuAction::SwipeLeftPrestige:
        if (bar) co_await bar->SwipeLeftTask(token);
        break;
      case LeaderboardMenuAction::SwipeRightPrestige:
        if (bar) co_await bar->SwipeRightTask(token);
        break;
      case LeaderboardMenuAction::Quit:
        co_await QuitTask(section, token);
        co_return;
      default:
        throw std::out_of_range("action: Unknown action \"" + std::to_string(static_cast<int32_t>(action)) + "\"");
    }
  }
}

// Races the quit wait against the two swipe waits and returns the first result. A view without a
// bar can still be quit.
Task<LeaderboardMenuAction> LeaderboardMenuController::WaitForAction(CToken token) {
  auto linked = CancellationTokenSource::CreateLinkedTokenSource(token);
  auto* bar = d.view->PrestigePointsProgressExposer;
  std::vector<Task<LeaderboardMenuAction>> waits;
  waits.push_back(WaitForQuitAction(linked.Token()));
  if (bar) {
    waits.push_back(bar->WaitForSwipeLeftAction(linked.Token()));
    waits.push_back(bar->WaitForSwipeRightAction(linked.Token()));
  }
  auto winner = co_await engine::tasks::WhenAny(std::move(waits));
  // The losing waits share this token. Cancelling it makes them disable their buttons and drop
  // their click subscriptions, so they do not pile up from one round to the next.
  linked.Cancel();
  linked.Dispose();
  co_return winner.second;
}

// Accepts the quit button or the back signal, whichever comes first, and reports both as Quit. If
// the view has no quit button, back still works, because ClickOf then stays pending.
Task<LeaderboardMenuAction> LeaderboardMenuController::WaitForQuitAction(CToken token) {
  auto linked = CancellationTokenSource::CreateLinkedTokenSource(token);
  auto* quit = d.view->LeaderboardMenuQuitButton;
  if (quit) quit->SetInteractable(true);
  std::exception_ptr failure;
  try {
    co_await engine::tasks::WhenAny(ClickOf(quit, linked.Token()), engine::tasks::FirstValue(d.back->AsObservable(), linked.Token()));
  } catch (...) {
    failure = std::current_exception();
  }
  if (quit) quit->SetInteractable(false);
  if (!linked.IsCancellationRequested()) linked.Cancel();
  linked.Dispose();
  if (failure) std::rethrow_exception(failure);
  co_return LeaderboardMenuAction::Quit;
}

Task<> LeaderboardMenuController::QuitTask(Section section, CToken token) {
  SetActive(RootOf(section), false);
  co_await engine::tasks::NextFrame(token);
  // The view is cleared before the request goes out, so whoever reacts to it finds the menu
  // already reset.
  ResetMenu();
  wantToQuitSubject.OnNext(WantToQuitLeaderboardMenu{MenuType::SplashMenu});
}

// ---- The result popup.

void LeaderboardResultPopupController::InitializeController() {
  using Kind = Popups::Entities::PopupType;
  using State = ::Popups::PopupState<Kind>;
  if (auto* bar = d.view->PrestigePointsProgressExposer) bar->Setup(d.localization, d.pool);
  Disposable.Add(d.popups.Get()->CurrentPopupState().Subscribe([this](const State& state) {
    if (state.CustomInfo != Kind::LeaderboardResult || state.TransitionState != ::Popups::PopupTransitionState::Opening) return;
    // Passes the controller and token as parameters for the same lifetime reason as in the
    // leaderboard menu.
    [](LeaderboardResultPopupController* self, CToken token) -> Task<> {
      try {
        co_await engine::tasks::NextFrame(token);
        // The popup can be opened by other means than showPopupSubject, so the result is checked
        // again. The throw ends in the handler below, which logs it.
        if (!self->d.status->PeriodResultIsAvailable().Value())
          throw std::logic_error("Opening the leaderboard result popup but there is no pending result !");
        co_await self->Open(token);
      } catch (const engine::tasks::OperationCanceledException&) {
      } catch (const std::exception& error) {
        engine::core::Log::Error(error.what(), kTag);
      }
    }(this, Token()).Forget();
  }));
  if (auto* collect = d.view->CollectButton)
    Disposable.Add(collect->OnClick().Subscribe([this](const engine::rx::Unit&) {
      // Collecting spans several waits during which the button can still be clicked. The flag
      // makes those clicks do nothing, so one press leads to one payout.
      if (collecting) return;
      collecting = true;
      [](LeaderboardResultPopupController* self, CToken token) -> Task<> {
        try {
          co_await self->Collect(token);
        } catch (const engine::tasks::OperationCanceledException&) {
        } catch (const std::exception& error) {
          engine::core::Log::Error(error.what(), kTag);
        }
        // Placed after the handlers so that a cancelled or failed attempt also frees the button
        // for another try.
        self->collecting = false;
      }(this, Token()).Forget();
    }));
  // An empty value means nothing is pending and must not open the popup.
  Disposable.Add(d.status->PeriodResultIsAvailable().Subscribe([this](const std::optional<PendingPeriodRewards>& result) {
    if (result) showPopupSubject.OnNext({});
  }));
}

Task<> LeaderboardResultPopupController::Open(CToken token) {
  auto picture = co_await d.users->SafeGetProfilePictureIdAsync(token);
  if (picture.IsErr() || token.IsCancellationRequested()) co_return;
  // Fixes the result at opening time, so Collect pays out the entry the player was shown even if
  // the status value changes in between.
  pendingPeriodRewards = d.status->PeriodResultIsAvailable().Value();
  const PendingPeriodRewards result = *pendingPeriodRewards;
  LeaderboardResultPopupExposer& view = *d.view;
  if (d.avatars && view.Avatar) {
    const engine::core::Color sprite = co_await (*d.avatars)(picture.UnsafeUnwrap(), Token());
    view.Avatar->SetColor(sprite);
  }
  auto& texts = *d.localization;
  SetText(view.SubtitleText, texts.Get("Leaderboard_Period_WeekEnd_001", "", {std::to_string(result.PeriodId)}));
  SetText(view.PositionText2, texts.Get("Leaderboard_Result_Popup_Congratulation_Text_2", "",
                                        {texts.GetRankPosition(result.UserRank, ::Localization::GrammaticalGender::Feminine)}));
  SetText(view.Reward1ValueText, texts.GetNumberStringFormat(result.PrestigePoints));
  SetText(view.Reward2ValueText, texts.GetNumberStringFormat(result.Diamonds));
  SetText(view.UserPositionText, texts.GetNumberStringFormat(result.UserRank));
  // Draws the bar with the balance before the payout and keeps it hidden. Collect needs this
  // starting value to count up from it.
  if (auto* bar = view.PrestigePointsProgressExposer) {
    // Drawn anew at each opening, so an earlier drawing's markers do not stay.
    bar->Reset();
    bar->Init(d.configurations->GetSeasonRewardsConfiguration(result.SeasonStartDate),
              d.values->CurrencyCurrentValue(CurrencyType::PrestigePoints).Value());
    bar->GetGameObject().SetActive(false);
  }
}

// Pays out first, then fades the bar in, counts it up to the new balance and asks for the popup to
// close. On an error the popup stays open, because the hide request is not reached.
Task<> LeaderboardResultPopupController::Collect(CToken token) {
  if (!pendingPeriodRewards) {
    engine::core::Log::Error("Error : No pending result", kTag);
    co_return;
  }
  auto consumed = co_await d.seasons->ConsumePeriodReward(*pendingPeriodRewards, token);
  ConsumeAvailableRewardError error{};
  if (consumed.TryGetErr(error)) {
    engine::core::Log::Error(std::string("Error : ") + (error == ConsumeAvailableRewardError::ErrorWithUserId ? "ErrorWithUserId"
                                                        : error == ConsumeAvailableRewardError::ConsumeFailed ? "ConsumeFailed"
                                                                                                              : "Error"),
                             kTag);
    co_return;
  }
  const auto response = consumed.UnsafeUnwrap();
  // Read after the payout, so it includes the new points, while the bar still holds the value from
  // Open.
  const int32_t current = d.values->CurrencyCurrentValue(CurrencyType::PrestigePoints).Value();
  if (auto* bar = d.view->PrestigePointsProgressExposer) {
    auto* fade = bar->RootCanvasGroup;
    // Set before the bar becomes active, so it does not flash at full opacity for a frame.
    if (fade) fade->SetAlpha(0);
    bar->GetGameObject().SetActive(true);
    // One step a frame, with at least one step so a zero fade time still ends at full opacity.
    // With 30 steps, step 15 has alpha 0.5.
    const int steps = std::max(1, static_cast<int>(std::lround(kFadeSeconds * 60)));
    for (int step = 1; step <= steps; ++step) {
      co_await engine::tasks::NextFrame(token);
      if (fade) fade->SetAlpha(static_cast<float>(step) / static_cast<float>(steps));
    }
    co_await bar->UpdateProgress(current, kCountSeconds, token);
  }
  for (const auto& unlocked : response.unlockedRewards) engine::core::Log::Info("We unlocked following reward : " + unlocked.ToString(), kTag);
  // Sent last, since hiding the popup earlier would cut off the fade and the count.
  hidePopupSubject.OnNext({});
}

}  // namespace SampleGame::Scripts::Runtime::GameServices::Leaderboard
