/*
 * Runs the score and rank calls side by side in each mode and checks when and how they end. Watch
 * awaits a call and writes the clock time and outcome into an Ended, whose empty time means the
 * call is still pending. The test then moves the unscaled clock and compares both records with the
 * row of the case.
 */
#include "services/facade/offline_client_bundle.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/testing/test_bed.h"

namespace {

using namespace ClientBundle;

struct Ended {
  std::optional<double> at;  ///< unscaled seconds when the call ended
  bool ok = false;
  int32_t rank = 0;
};

engine::tasks::Task<void> Watch(engine::tasks::Task<BundleResult<AddScoreResponse, GenericError>> call,
                                engine::testing::TestBed& bed, Ended& ended) {
  const auto result = co_await std::move(call);
  ended = {bed.Clocks().UnscaledTime(), result.IsOk(), 0};
}
engine::tasks::Task<void> Watch(
    engine::tasks::Task<BundleResult<CurrentGroupUserInfo, GetCurrentGroupUserInfoError>> call,
    engine::testing::TestBed& bed, Ended& ended) {
  const auto result = co_await std::move(call);
  CurrentGroupUserInfo info;
  // Braced initialisers run left to right, so TryUnwrap fills info before info.Rank is read.
  ended = {bed.Clocks().UnscaledTime(), result.TryUnwrap(info), info.Rank};
}

TEST(OfflineIndividualLeaderboardService, EachModeEndsTheTwoCallsAsItsTableSays) {
  struct Case {
    const char* name;
    OfflineFacadeMode mode;
    double seconds;
    std::optional<double> scoreAt;  ///< nothing: never within the run
    bool scoreOk;
    std::optional<double> rankAt;
    bool rankOk;
  };
  constexpr double kFrame = 1.0 / 60.0;
  const Case cases[] = {
      {"offline", OfflineFacadeMode::Offline, 0, kFrame, false, kFrame, false},
      {"never", OfflineFacadeMode::Never, 0, std::nullopt, false, std::nullopt, false},
      {"ok after 0.5", OfflineFacadeMode::OkAfter, 0.5, 0.5, true, std::nullopt, false},
      {"rank after 0.5", OfflineFacadeMode::RankAfter, 0.5, kFrame, true, 0.5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::TestBed bed;
    OfflineIndividualLeaderboardService facade;
    // Rank 7 differs from the defaults 1 and 0, so finding it proves the scripted value came
    // through.
    facade.SetMode(c.mode, c.seconds, 7);
    Ended score, rank;
    const double start = bed.Clocks().UnscaledTime();
    // The watchers hold references to bed, score and rank; declared after them, they are destroyed
    // first, even when still pending.
    auto a = Watch(facade.SafeIncreaseScoreAsync(3, engine::tasks::CancellationToken::None()), bed, score);
    auto b = Watch(facade.SafeGetCurrentGroupUserInfoAsync(engine::tasks::CancellationToken::None()), bed, rank);
    EXPECT_FALSE(score.at.has_value());  // never inside the call
    // Two seconds is well past the longest delay of 0.5, so a call still open counts as never
    // ending.
    bed.Advance(2, engine::testing::TimeKind::Unscaled);
    // Must stop the test on a mismatch, because the optional is dereferenced below.
    ASSERT_EQ(score.at.has_value(), c.scoreAt.has_value());
    if (c.scoreAt) {
      // Calls end on frame steps, so one frame of slack is allowed: for 0.5, about 0.483 to 0.517.
      EXPECT_NEAR(*score.at - start, *c.scoreAt, kFrame + 1e-9);
    }
    EXPECT_EQ(score.ok, c.scoreOk);
    ASSERT_EQ(rank.at.has_value(), c.rankAt.has_value());
    if (c.rankAt) {
      EXPECT_NEAR(*rank.at - start, *c.rankAt, kFrame + 1e-9);
    }
    EXPECT_EQ(rank.ok, c.rankOk);
    if (c.rankOk) {
      EXPECT_EQ(rank.rank, 7);
    }
    EXPECT_EQ(facade.LastScore(), 3);
  }
}

}  // namespace
