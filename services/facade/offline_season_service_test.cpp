/*
 * Checks the season call's two endings, an error one frame later and a cancellation, by stepping
 * frames by hand.
 */
#include "services/facade/offline_season_service.h"

#include <gtest/gtest.h>

#include "engine/testing/test_bed.h"

namespace {

using namespace ClientBundle;

TEST(OfflineConfigurationService, EndsUnavailableOnTheNextFrameAndNeverInsideTheCall) {
  engine::testing::TestBed bed;
  OfflineConfigurationService seasons;
  auto call = seasons.SafeGetCurrentSeasonInfoAsync(LeaderboardType::Individual, engine::tasks::CancellationToken::None());
  EXPECT_FALSE(call.IsCompleted());
  bed.RunFrames(1);
  // Guards the Result() reads below, which need a completed call.
  ASSERT_TRUE(call.IsCompletedSuccessfully());
  GetCurrentSeasonInfoResult season;
  EXPECT_FALSE(call.Result().TryUnwrap(season));
  EXPECT_EQ(call.Result().UnsafeGetErr().Error, GetCurrentSeasonInfoError::ServiceUnavailable);
  EXPECT_EQ(seasons.SeasonCalls(), 1);
}

TEST(OfflineConfigurationService, ACancelledCallEndsCancelledAndMayOutliveTheService) {
  engine::testing::TestBed bed;
  engine::tasks::CancellationTokenSource source;
  auto seasons = std::make_unique<OfflineConfigurationService>();
  auto call = seasons->SafeGetCurrentSeasonInfoAsync(LeaderboardType::Individual, source.Token());
  // The service goes while the call is still waiting, so the frame run below would resume it
  // without its service.
  seasons.reset();
  // Cancelled before any frame runs; otherwise the call would end with ServiceUnavailable instead.
  source.Cancel();
  bed.RunFrames(1);
  EXPECT_TRUE(call.IsCanceled());
}

}  // namespace
