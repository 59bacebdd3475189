/*
 * Pushes balance changes into a hand-driven stream and checks which signal the controller raises
 * for them, with what result and how long after the credit. Start wires the stream, the chosen
 * facade and a subscription together and has to come before the first Credit. The subscription
 * writes each signal with its delay into one list, and the tests advance the bed's clock and then
 * read that list. The same fixture covers answers in time, late, missing and thrown, credits that
 * are not posted, and a teardown in mid-wait.
 */
#include "services/leaderboards/update_leaderboard_score_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/testing/test_bed.h"
#include "platform/testing/platform_test_kit.h"
#include "services/facade/offline_client_bundle.h"

namespace {

using namespace Lettora::Scripts::Runtime::Leaderboard;
using Lettora::Scripts::Runtime::Currencies::CurrencyType;
using Lettora::Scripts::Runtime::Currencies::CurrencyUpdate;
using Lettora::Scripts::Runtime::Currencies::CurrencyUpdateReason;
using Lettora::Scripts::Runtime::Currencies::ICurrencyUpdateStream;
using ClientBundle::OfflineFacadeMode;
using Error = LeaderaboardScoreIncreasedError;
using Reason = LeaderboardScoreIncreaseReason;

// One object is both ends of the stream: the tests push into it and the controller receives it as
// its currency stream.
class Updates final : public PlatformTestKit::SignalSource<CurrencyUpdate>, public ICurrencyUpdateStream {
 public:
  Updates() : SignalSource<CurrencyUpdate>(false) {}
};

struct Heard {
  LeaderboardScoreIncreased signal;
  double at;  ///< unscaled seconds after the credit
};

/// The controller on a facade of the test's choice; Credit() is one balance change.
class ScorePostingTest : public ::testing::Test {
 protected:
  // The subscription is made before any credit is pushed, so even a signal raised at once lands in
  // heard.
  void Start(std::shared_ptr<ClientBundle::IClientBundleIndividualLeaderboardService> facade) {
    bed.Log();
    controller = std::make_shared<UpdateLeaderboardScoreController>(updates, std::move(facade));
    controller->Initialize();
    watch = controller->Subscribe([this](const LeaderboardScoreIncreased& s) {
      heard.push_back({s, bed.Clocks().UnscaledTime() - creditAt});
    });
  }
  // The subscription goes first because its lambda captures this fixture. The null check covers a
  // test that has already dropped the controller.
  ~ScorePostingTest() override {
    watch.Dispose();
    if (controller) controller->Dispose();
  }
  // The time is taken before the push, so a signal raised during the push still gets a delay from
  // its own credit. There is one creditAt, so after several credits in a row the delays count from
  // the last of them.
  void Credit(CurrencyType type, CurrencyUpdateReason reason, int32_t amount) {
    creditAt = bed.Clocks().UnscaledTime();
    updates->Push(CurrencyUpdate{reason, type, amount, amount});
  }

  // Declared first and so destroyed last, after the stream, the facade and the controller.
  engine::testing::TestBed bed;
  std::shared_ptr<Updates> updates = std::make_shared<Updates>();
  // Kept by the fixture as well as handed to the controller, so a test can change the mode after
  // Start.
  std::shared_ptr<ClientBundle::OfflineIndividualLeaderboardService> offline =
      std::make_shared<ClientBundle::OfflineIndividualLeaderboardService>();
  std::shared_ptr<UpdateLeaderboardScoreController> controller;
  engine::rx::Disposable watch;
  std::vector<Heard> heard;
  double creditAt = 0;
};

constexpr double kFrame = 1.0 / 60.0;

TEST_F(ScorePostingTest, EachFacadeAnswerGivesExactlyOneSignalWithinOneAndAHalfSeconds) {
  struct Case {
    const char* name;
    OfflineFacadeMode mode;
    double seconds;
    double at;
    bool ok;
    Error error;
    Common::Optional<int32_t> rank;
  };
  // The expected times fit two waits of 0.75 s, one after the other: an ok at 0.74 followed by a
  // rank that stays away ends at 0.74 + 0.75 = 1.49. A missing rank is still a success, with an
  // empty rank; only a missing ok is a Timeout.
  const Case cases[] = {
      {"998 at once", OfflineFacadeMode::Offline, 0, kFrame, false, Error::UnwrapFailed, {}},
      {"never", OfflineFacadeMode::Never, 0, 0.75, false, Error::Timeout, {}},
      {"ok, then a late rank", OfflineFacadeMode::OkAfter, 0.74, 1.49, true, {}, {}},
      {"ok, then the rank in time", OfflineFacadeMode::RankAfter, 0.5, 0.5 + kFrame, true, {},
       Common::Optionals::Of(4)},
      {"ok, then the rank too late", OfflineFacadeMode::RankAfter, 1.0, 0.75 + kFrame, true, {}, {}},
  };
  Start(offline);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows share one fixture, so a signal left from the row before would break the count
    // below.
    heard.clear();
    offline->SetMode(c.mode, c.seconds, 4);
    Credit(CurrencyType::Stars, CurrencyUpdateReason::EndGameStars, 3);
    // Three seconds outlast the slowest row at 1.49, so a second signal from a late answer would
    // show up in the count.
    bed.Advance(3, engine::testing::TimeKind::Unscaled);
    ASSERT_EQ(heard.size(), 1u);
    const auto& s = heard[0].signal;
    EXPECT_NEAR(heard[0].at, c.at, kFrame + 1e-6);
    EXPECT_EQ(s.Reason, Reason::EndGameStars);
    EXPECT_EQ(s.IncreaseAmount, (CurrencyUpdate{CurrencyUpdateReason::EndGameStars, CurrencyType::Stars, 3, 3}));
    // An assert, not an expect: the branches below read one side of the result and must not run on
    // the other.
    ASSERT_EQ(s.Result.IsOk(), c.ok);
    if (c.ok) {
      LeaderboardScoreIncreasedResult result;
      ASSERT_TRUE(s.Result.TryUnwrap(result));
      EXPECT_EQ(result.NewRank, c.rank);
    } else {
      EXPECT_EQ(s.Result.UnsafeGetErr(), c.error);
    }
  }
  // Five credits of 3 went out, so 3.0 shows that each post carries its own amount and not the sum
  // of 15.
  EXPECT_EQ(offline->LastScore(), 3.0);
}

TEST_F(ScorePostingTest, TheWaitsCountUnscaledTimeSoAFastForwardedGameCannotEndThemEarly) {
  Start(offline);
  offline->SetMode(OfflineFacadeMode::Never);
  // At scale 8 a wait of 0.75 scaled seconds would be over after about 0.09 unscaled ones, so
  // silence at 0.7 shows which clock counts. The next 0.1 crosses 0.75.
  bed.Clocks().SetTimeScale(8);
  Credit(CurrencyType::Stars, CurrencyUpdateReason::EndGameStars, 2);
  bed.Advance(0.7, engine::testing::TimeKind::Unscaled);
  EXPECT_TRUE(heard.empty());
  bed.Advance(0.1, engine::testing::TimeKind::Unscaled);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].signal.Result.UnsafeGetErr(), Error::Timeout);
}

TEST_F(ScorePostingTest, OnlyEndOfLevelStarCreditsArePosted) {
  Start(offline);
  // Each of these four credits misses in one respect: another reason, another currency, a zero
  // amount, and the balance reported on loading.
  Credit(CurrencyType::Stars, CurrencyUpdateReason::EarnFromEndGame, 3);
  Credit(CurrencyType::Coins, CurrencyUpdateReason::EndGameStars, 3);
  Credit(CurrencyType::Stars, CurrencyUpdateReason::EndGameStars, 0);
  Credit(CurrencyType::Stars, CurrencyUpdateReason::Loading, 30);
  bed.Advance(2, engine::testing::TimeKind::Unscaled);
  EXPECT_TRUE(heard.empty());
  // Checked besides the empty list, since a request could have been sent without a signal
  // following it.
  EXPECT_EQ(offline->ScoreCalls(), 0);

  // Two overlapping posts answer their own credits.
  offline->SetMode(OfflineFacadeMode::RankAfter, 0.2, 9);
  // No time passes between the three credits, so their posts are pending together. Pairing both
  // reasons of each signal would expose an answer given to the wrong credit.
  Credit(CurrencyType::Stars, CurrencyUpdateReason::EndGameStars, 3);
  Credit(CurrencyType::Stars, CurrencyUpdateReason::EndGameStarsRewardedAd, 3);
  Credit(CurrencyType::Stars, CurrencyUpdateReason::EndGameStarsAdFreeMultiplier, 6);
  bed.Advance(2, engine::testing::TimeKind::Unscaled);
  ASSERT_EQ(heard.size(), 3u);
  std::vector<std::pair<Reason, CurrencyUpdateReason>> reasons;
  for (const auto& h : heard) reasons.emplace_back(h.signal.Reason, h.signal.IncreaseAmount.Reason);
  EXPECT_EQ(reasons, (std::vector<std::pair<Reason, CurrencyUpdateReason>>{
                         {Reason::EndGameStars, CurrencyUpdateReason::EndGameStars},
                         {Reason::EndGameStarsRewardedAd, CurrencyUpdateReason::EndGameStarsRewardedAd},
                         {Reason::EndGameStarsAdFreeStarMultiplier, CurrencyUpdateReason::EndGameStarsAdFreeMultiplier}}));
  EXPECT_EQ(offline->ScoreCalls(), 3);
}

/// Throws from the score request, which a facade never should.
class Throwing final : public ClientBundle::IClientBundleIndividualLeaderboardService {
 public:
  engine::tasks::Task<ClientBundle::BundleResult<ClientBundle::AddScoreResponse, ClientBundle::GenericError>>
  SafeIncreaseScoreAsync(double, engine::tasks::CancellationToken) override {
    // The function is not a coroutine, so the exception leaves the call itself and is not stored
    // in a returned task.
    throw std::runtime_error("broken facade");
  }
  engine::tasks::Task<ClientBundle::BundleResult<ClientBundle::GetUserStatusResponse, ClientBundle::GenericError>>
  SafeGetUserStatusAsync(std::optional<int32_t>, engine::tasks::CancellationToken) override {
    throw std::logic_error("unused");
  }
  engine::tasks::Task<ClientBundle::BundleResult<ClientBundle::GetLastPeriodResultResponse, ClientBundle::GenericError>>
  SafeGetLastPeriodResultAsync(int32_t, engine::tasks::CancellationToken) override {
    throw std::logic_error("unused");
  }
  engine::tasks::Task<ClientBundle::BundleVoidResult<ClientBundle::SetResultDisplayedError>> SafeSetResultDisplayedAsync(
      int32_t, engine::tasks::CancellationToken) override {
    throw std::logic_error("unused");
  }
  engine::tasks::Task<
      ClientBundle::BundleResult<ClientBundle::CurrentGroupUserInfo, ClientBundle::GetCurrentGroupUserInfoError>>
  SafeGetCurrentGroupUserInfoAsync(engine::tasks::CancellationToken) override {
    throw std::logic_error("unused");
  }
};

TEST_F(ScorePostingTest, AFacadeThatThrowsStillGivesOneUnwrapFailedSignal) {
  Start(std::make_shared<Throwing>());
  Credit(CurrencyType::Stars, CurrencyUpdateReason::EndGameStars, 1);
  bed.Advance(2, engine::testing::TimeKind::Unscaled);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].signal.Result.UnsafeGetErr(), Error::UnwrapFailed);
  // The signal carries only the error kind; the exception's text has to be found in the log.
  EXPECT_TRUE(bed.Log().Contains("broken facade"));
}

TEST_F(ScorePostingTest, APostPendingAtTeardownEndsWithoutASignal) {
  Start(offline);
  offline->SetMode(OfflineFacadeMode::Never);
  Credit(CurrencyType::Stars, CurrencyUpdateReason::EndGameStars, 1);
  // Two frames are far shorter than the 0.75 s wait, so the post is still open when the controller
  // is disposed.
  bed.RunFrames(2);
  controller->Dispose();
  // Drops the fixture's reference too, so its destructor does not dispose the controller a second
  // time.
  controller.reset();
  // Runs past the timeout, when a wait that had survived would have signalled.
  bed.Advance(2, engine::testing::TimeKind::Unscaled);
  EXPECT_TRUE(heard.empty());
}

}  // namespace
