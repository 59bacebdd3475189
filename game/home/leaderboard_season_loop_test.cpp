/*
 * Drives the season loop against a scripted facade that answers within the call, and counts
 * requests and callbacks while the bed moves the clocks. Because nothing waits on the facade, any
 * gap between two requests comes from the loop's own delays. The tests tell real time from game
 * time and end the loop by a current period, an error or a cancellation.
 */
#include "game/home/leaderboard_season_loop.h"

#include <gtest/gtest.h>

#include <deque>

#include "engine/testing/test_bed.h"

namespace Lettora::Scripts::Runtime::Menus::Splash {
namespace {

using ClientBundle::ClientBundleError;
using ClientBundle::CurrentPeriodInfo;
using ClientBundle::GetCurrentSeasonInfoError;
using ClientBundle::GetCurrentSeasonInfoResult;
using ClientBundle::NextPeriodInfo;
using engine::core::TimeSpan;
using engine::testing::TimeKind;

/// Answers within the call, as the facade does from its season cache.
class CachedSeasons final : public ClientBundle::IClientBundleConfigurationService {
 public:
  engine::tasks::Task<SeasonAnswer> SafeGetCurrentSeasonInfoAsync(ClientBundle::LeaderboardType type,
                                                                  engine::tasks::CancellationToken) override {
    ++requests;
    EXPECT_EQ(type, ClientBundle::LeaderboardType::Individual);
    // The last answer stays in the queue and is repeated, so one entry can serve any number of
    // requests. The queue must not be empty, since `back()` would then be undefined.
    SeasonAnswer answer = answers.size() > 1 ? answers.front() : answers.back();
    if (answers.size() > 1) answers.pop_front();
    co_return answer;
  }
  engine::tasks::Task<ClientBundle::BundleResult<TimeSpan, ClientBundle::GetCurrentSeasonInfoError>>
  SafeGetCurrentPeriodRemainingTimeAsync(ClientBundle::LeaderboardType, engine::tasks::CancellationToken) override {
    ADD_FAILURE() << "the home screen reads the season only";
    co_return ClientBundle::BundleResult<TimeSpan, ClientBundle::GetCurrentSeasonInfoError>{};
  }
  std::deque<SeasonAnswer> answers;
  int requests = 0;
};

// An ok answer with neither period set, the case that leads to the one-second retry.
SeasonAnswer Neither() { return SeasonAnswer::Ok(GetCurrentSeasonInfoResult{}); }
SeasonAnswer Current() {
  GetCurrentSeasonInfoResult info;
  info.CurrentPeriod = CurrentPeriodInfo{7, "Week", TimeSpan::FromHours(2), {}, {}, 1};
  return SeasonAnswer::Ok(info);
}
SeasonAnswer Next(double minutes) {
  GetCurrentSeasonInfoResult info;
  info.NextPeriod = NextPeriodInfo{8, "Week", TimeSpan::FromMinutes(minutes), TimeSpan::FromHours(24), 1};
  return SeasonAnswer::Ok(info);
}

TEST(LeaderboardSeasonLoopTest, ASeasonWithoutPeriodIsAskedAgainOncePerSecondOfRealTime) {
  engine::testing::TestBed bed;
  CachedSeasons seasons;
  seasons.answers = {Neither()};
  int answers = 0;
  auto loop = AskSeasonUntilCurrentPeriodAsync(seasons, [&] { ++answers; }, engine::tasks::CancellationToken::None());
  EXPECT_EQ(seasons.requests, 1);
  // These frames use up part of the one-second pause but not all of it, so no second request goes
  // out yet.
  bed.RunFrames(30);  // the frame loop goes on
  EXPECT_EQ(seasons.requests, 1);
  // Game time stopped: the pause is real time all the same.
  bed.Clocks().SetTimeScale(0);
  // This half second, added to the frames already run, completes the first pause.
  bed.Advance(0.5, TimeKind::Real);
  EXPECT_EQ(seasons.requests, 2);
  // Three more seconds bring three more requests, 2 + 3 = 5, each with its callback.
  bed.Advance(3.0, TimeKind::Real);
  EXPECT_EQ(seasons.requests, 5);
  EXPECT_EQ(answers, 5);
  EXPECT_FALSE(loop.IsCompleted());
  // Replaces the repeating answer; the loop sees it only at its next request, up to a second
  // later.
  seasons.answers = {Current()};
  bed.Advance(1.0, TimeKind::Real);
  ASSERT_TRUE(loop.IsCompletedSuccessfully());
  EXPECT_EQ(loop.Result().UnsafeUnwrap().CurrentPeriod->Id, 7);
}

TEST(LeaderboardSeasonLoopTest, ANextPeriodIsWaitedForInGameTimeAndAnErrorEndsTheLoop) {
  engine::testing::TestBed bed;
  CachedSeasons seasons;
  seasons.answers = {Next(30), SeasonAnswer::Err(ClientBundleError<GetCurrentSeasonInfoError>::Create(
                                   GetCurrentSeasonInfoError::NoActiveSeason))};
  int answers = 0;
  auto loop = AskSeasonUntilCurrentPeriodAsync(seasons, [&] { ++answers; }, engine::tasks::CancellationToken::None());
  // 29 of the 30 minutes pass without a request. The 61 seconds after that reach 30 minutes and 1
  // second, just past the start of the period.
  bed.Advance(29 * 60.0);
  EXPECT_EQ(seasons.requests, 1);
  bed.Advance(61.0);
  EXPECT_EQ(seasons.requests, 2);
  ASSERT_TRUE(loop.IsCompletedSuccessfully());
  EXPECT_EQ(loop.Result().UnsafeGetErr().Error, GetCurrentSeasonInfoError::NoActiveSeason);
  EXPECT_EQ(answers, 1);  // only the ok answer
}

TEST(LeaderboardSeasonLoopTest, CancellingEndsTheWaitBetweenRequests) {
  engine::testing::TestBed bed;
  CachedSeasons seasons;
  seasons.answers = {Neither()};
  engine::tasks::CancellationTokenSource menu;
  // An empty callback is allowed, as the loop tests it before calling.
  auto loop = AskSeasonUntilCurrentPeriodAsync(seasons, {}, menu.Token());
  menu.Cancel();
  // Cancelling ends the pending delay at once, without the clock moving, and the task counts as
  // completed but not as successful.
  EXPECT_TRUE(loop.IsCompleted());
  EXPECT_FALSE(loop.IsCompletedSuccessfully());
  bed.Advance(5.0, TimeKind::Real);
  EXPECT_EQ(seasons.requests, 1);
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Menus::Splash
