/*
 * Runs the end-of-level leaderboard button through preparation, rank refresh and reset against a
 * scripted leaderboard service and a simulated clock. A test sets answers in ScriptedFacade,
 * starts a button task, moves the TestBed's frames or time on, then reads the scene objects, the
 * request counts and the registrations kept by RecordedTimers. An answer left unset plays a silent
 * service, which is how the time-out and cancellation paths are reached. ButtonBed builds scene
 * and button anew for each case, so no state carries over.
 */
#include "game/levels/end/leaderboard_button_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "engine/tasks/waits.h"
#include "game/levels/end/end_game_menu_scene.h"
#include "game/levels/end/end_game_test_kit.h"

namespace Lettora::Scripts::Runtime::EndGame {
namespace {
namespace leaderboard_button_controller_test {

using testkit::Borrow;
using namespace ClientBundle;
using engine::core::TimeSpan;

/// Answers each request once its answer is set; an unset answer never comes.
/// (The predicate is a std::function: in the target's unity build a lambda's type in the
/// coroutine frame draws GCC's subobject-linkage warning.)
template <class R>
engine::tasks::Task<R> AnswerWhenSet(std::optional<R>& answer, engine::tasks::CancellationToken token) {
  // Captures the optional by reference, so an answer set after the request was made still ends the
  // wait. The facade that holds the optional therefore has to outlive the task.
  std::function<bool()> answered = [&answer] { return answer.has_value(); };
  co_await engine::tasks::WaitUntil(std::move(answered), token);
  // Copies the answer out and leaves the optional set, so a later request gets the same answer
  // until a test resets it.
  co_return *answer;
}

// One object plays both services the button needs, so ButtonBed passes the same pointer twice.
// Four requests wait for a scripted answer; the other three end at once with an empty success.
class ScriptedFacade final : public IClientBundleIndividualLeaderboardService, public IClientBundleConfigurationService {
 public:
  using Season = BundleResult<GetCurrentSeasonInfoResult, GetCurrentSeasonInfoError>;
  using Group = BundleResult<CurrentGroupUserInfo, GetCurrentGroupUserInfoError>;
  using Status = BundleResult<GetUserStatusResponse, GenericError>;
  using Remaining = BundleResult<TimeSpan, GetCurrentSeasonInfoError>;

  engine::tasks::Task<Season> SafeGetCurrentSeasonInfoAsync(LeaderboardType, engine::tasks::CancellationToken t) override {
    return AnswerWhenSet(season, t);
  }
  engine::tasks::Task<Remaining> SafeGetCurrentPeriodRemainingTimeAsync(LeaderboardType,
                                                                        engine::tasks::CancellationToken t) override {
    return AnswerWhenSet(remaining, t);
  }
  engine::tasks::Task<Group> SafeGetCurrentGroupUserInfoAsync(engine::tasks::CancellationToken t) override {
    // Counted in a plain function, not in the coroutine, so the call itself counts, whether or not
    // its task ever gets an answer.
    ++groupRequests;
    return AnswerWhenSet(group, t);
  }
  engine::tasks::Task<Status> SafeGetUserStatusAsync(std::optional<int32_t>, engine::tasks::CancellationToken t) override {
    ++statusRequests;
    return AnswerWhenSet(status, t);
  }
  engine::tasks::Task<BundleResult<AddScoreResponse, GenericError>> SafeIncreaseScoreAsync(
      double, engine::tasks::CancellationToken) override {
    co_return BundleResult<AddScoreResponse, GenericError>::Ok({});
  }
  engine::tasks::Task<BundleResult<GetLastPeriodResultResponse, GenericError>> SafeGetLastPeriodResultAsync(
      int32_t, engine::tasks::CancellationToken) override {
    co_return BundleResult<GetLastPeriodResultResponse, GenericError>::Ok({});
  }
  engine::tasks::Task<BundleVoidResult<SetResultDisplayedError>> SafeSetResultDisplayedAsync(
      int32_t, engine::tasks::CancellationToken) override {
    co_return BundleVoidResult<SetResultDisplayedError>::Ok();
  }

  // Scripts season, remaining time and group, and leaves status unset: a button that asked for
  // pending results here would wait for an answer that never comes.
  void RunningPeriod(int32_t periodId, TimeSpan left, int32_t rank) {
    GetCurrentSeasonInfoResult info;
    // The countdown follows the remaining-time answer, not the season's copy of the period.
    info.CurrentPeriod = CurrentPeriodInfo{periodId, "", left + TimeSpan::FromHours(1), {}, {}, std::nullopt};
    season = Season::Ok(info);
    remaining = Remaining::Ok(left);
    group = Group::Ok({rank, 10});
  }
  // Season and remaining time both fail with NoActivePeriod, while the group request still
  // succeeds. The status answer is left to the test, because it decides between the result look
  // and a hidden button.
  void NoPeriod() {
    season = Season::Err(ClientBundleError<GetCurrentSeasonInfoError>::Create(GetCurrentSeasonInfoError::NoActivePeriod));
    remaining = Remaining::Err(ClientBundleError<GetCurrentSeasonInfoError>::Create(GetCurrentSeasonInfoError::NoActivePeriod));
    group = Group::Ok({1, 0});
  }

  std::optional<Season> season;
  std::optional<Remaining> remaining;
  std::optional<Group> group;
  std::optional<Status> status;
  int groupRequests = 0;
  int statusRequests = 0;
};

class RecordedTimers final : public ::Localization::IRemainingTimeTextController {
 public:
  ::Localization::RemainingTimeTextEntity ManageText(std::shared_ptr<engine::scene::Text> text, engine::core::DateTime endDate,
                                             std::string key, ::Localization::RemainingTimeTextFormat format) override {
    managed.push_back({std::move(text), endDate, std::move(key), format});
    return managed.back();
  }
  void StopManagingText(const ::Localization::RemainingTimeTextEntity& registration) override { stopped.push_back(registration); }
  std::vector<::Localization::RemainingTimeTextEntity> managed, stopped;
};

// Members are destroyed in reverse order, so the button's reference is released here before the
// scene and tweens in bed go away.
struct ButtonBed {
  engine::testing::TestBed bed;
  EndGameMenuObjects menu;
  std::shared_ptr<ScriptedFacade> facade = std::make_shared<ScriptedFacade>();
  std::shared_ptr<RecordedTimers> timers = std::make_shared<RecordedTimers>();
  std::shared_ptr<::Localization::LocalizationManager> localization;
  std::shared_ptr<GameCompletedLeaderboardButtonController> button;

  ButtonBed() {
    localization = testkit::EnglishTexts(bed);
    // Load runs the builder that fills menu, so it has to come before the button is made: the
    // constructor call below dereferences the menu's pointers.
    bed.Load(
        [this](engine::scene::SceneBuilder& b) { menu = testkit::BuildMenuOnCanvas(b); },
        [this](engine::di::Container& c) { c.Bind<engine::tween::TweenManager>().FromInstance(Borrow(bed.Tweens())); });
    button = std::make_shared<GameCompletedLeaderboardButtonController>(
        Borrow(*menu.leaderboardRoot), Borrow(*menu.leaderboardTimerRoot), Borrow(*menu.leaderboardTimerText),
        Borrow(*menu.leaderboardRankText), Borrow(*menu.leaderboardExposer), facade, facade, localization, timers,
        Borrow(bed.Tweens()));
    // Starts the timer hidden, so that finding it active later proves the button turned it on.
    menu.leaderboardTimerRoot->SetActive(false);
  }
  bool Shown() const { return menu.leaderboardRoot->ActiveSelf(); }
  float Scale() const { return menu.leaderboardRoot->GetTransform().LocalScale().x; }
};

TEST(LeaderboardButton, ARunningPeriodShowsTheRankAndTheTimeLeft) {
  ButtonBed b;
  b.facade->RunningPeriod(77, TimeSpan::FromMinutes(135), 3);
  // Taken before the preparation starts, so the registered end may lie a little later. With 135
  // minutes left the season's copy says 195; an end date built from that copy would overshoot the
  // one-second bound below by an hour.
  const auto expectedEnd = engine::core::DateTime::Now(b.bed.Clocks()) + TimeSpan::FromMinutes(135);
  auto prepared = b.button->PrepareLeaderboardButton(engine::tasks::CancellationToken::None());
  b.bed.RunUntil([&] { return prepared.IsCompleted(); });
  EXPECT_TRUE(prepared.IsCompletedSuccessfully());
  EXPECT_TRUE(b.Shown());
  EXPECT_TRUE(b.menu.leaderboardTimerRoot->ActiveSelf());
  EXPECT_FLOAT_EQ(b.Scale(), 1.0f);
  EXPECT_EQ(b.menu.leaderboardRankText->GetText(), "#3");
  EXPECT_TRUE(b.button->LeaderboardActive());
  EXPECT_FALSE(b.button->ResultAvailable());
  EXPECT_EQ(b.button->CurrentLeaderboardPeriod(), 77);
  EXPECT_EQ(b.button->LatestPendingResultSeasonId(), -1);
  EXPECT_EQ(b.facade->statusRequests, 0);
  ASSERT_EQ(b.timers->managed.size(), 1u);
  EXPECT_EQ(b.timers->managed[0].Format, ::Localization::RemainingTimeTextFormat::Dynamic);
  EXPECT_EQ(b.timers->managed[0].LocalizationKey, "");
  EXPECT_LE((b.timers->managed[0].EndDate - expectedEnd).TotalSeconds(), 1.0);  // a few frames passed

  b.button->Reset();
  EXPECT_FALSE(b.Shown());
  EXPECT_FALSE(b.button->LeaderboardActive());
  EXPECT_EQ(b.button->CurrentLeaderboardPeriod(), 77);  // kept for the tips
  EXPECT_EQ(b.timers->stopped, b.timers->managed);
}

// Each row is a status answer that follows a failed period request. The button shows when the
// answer is a success with at least one pending season, and it reports the highest id: {42, 41}
// must give 42, which taking the last entry would not.
TEST(LeaderboardButton, WithoutAPeriodAPendingResultShowsTheResultLook) {
  const struct {
    const char* name;
    std::vector<int32_t> pending;
    bool statusOk;
    bool shown;
    int32_t latest;
  } cases[] = {
      {"two seasons pending", {41, 42}, true, true, 42},
      {"highest not last", {42, 41}, true, true, 42},
      {"nothing pending", {}, true, false, -1},
      {"status error", {41}, false, false, -1},
  };
  for (const auto& c : cases) {
    ButtonBed b;
    b.facade->NoPeriod();
    b.facade->status = c.statusOk ? ScriptedFacade::Status::Ok({0, c.pending, 0})
                                  : ScriptedFacade::Status::Err(ClientBundleError<GenericError>::Create(GenericError::ServiceUnavailable));
    auto prepared = b.button->PrepareLeaderboardButton(engine::tasks::CancellationToken::None());
    b.bed.RunUntil([&] { return prepared.IsCompleted(); });
    EXPECT_EQ(b.Shown(), c.shown) << c.name;
    EXPECT_EQ(b.button->ResultAvailable(), c.shown) << c.name;
    EXPECT_FALSE(b.button->LeaderboardActive()) << c.name;
    EXPECT_EQ(b.button->CurrentLeaderboardPeriod(), -1) << c.name;
    if (c.shown) {
      EXPECT_EQ(b.button->LatestPendingResultSeasonId(), c.latest) << c.name;
      EXPECT_FLOAT_EQ(b.Scale(), 1.0f) << c.name;
    }
    EXPECT_FALSE(b.menu.leaderboardTimerRoot->ActiveSelf()) << c.name;
    EXPECT_TRUE(b.timers->managed.empty()) << c.name;
  }
}

TEST(LeaderboardButton, ASilentFacadeTimesOutInUnscaledTimeThenTheButtonStaysHidden) {
  ButtonBed b;
  // At scale 100 a time-out counted in scaled time would be over after about 0.1 unscaled seconds.
  b.bed.Clocks().SetTimeScale(100);  // the skip's fast-forward must not shorten the wait
  auto prepared = b.button->PrepareLeaderboardButton(engine::tasks::CancellationToken::None());
  // No answer is set, so the period request just waits. The checks at 9.5 and 10.5 seconds bracket
  // its time-out.
  b.bed.Advance(engine::core::Seconds(9.5), engine::core::TimeKind::Unscaled);
  EXPECT_FALSE(prepared.IsCompleted());
  EXPECT_EQ(b.facade->statusRequests, 0);
  b.bed.Advance(engine::core::Seconds(1), engine::core::TimeKind::Unscaled);
  EXPECT_EQ(b.facade->statusRequests, 1);  // the period request timed out: the result is asked
  EXPECT_EQ(b.button->CurrentLeaderboardPeriod(), -1);
  // The status request began somewhere within the last one-second step and has a time-out of its
  // own, so another 10.5 seconds cover it wholly. Running out of time ends the task as a success,
  // not as a failure.
  b.bed.Advance(engine::core::Seconds(10.5), engine::core::TimeKind::Unscaled);
  EXPECT_TRUE(prepared.IsCompletedSuccessfully());
  EXPECT_FALSE(b.Shown());
  EXPECT_FALSE(b.button->ResultAvailable());
}

TEST(LeaderboardButton, ACancelledPreparationStopsWhereItStands) {
  ButtonBed b;
  engine::tasks::CancellationTokenSource source;
  auto prepared = b.button->PrepareLeaderboardButton(source.Token());
  b.bed.RunFrames(3);
  source.Cancel();
  b.bed.RunFrames(2);
  EXPECT_TRUE(prepared.IsCompleted());
  // A cancellation must not be taken for a time-out, which would go on to ask for pending results
  // and set the period to -1.
  EXPECT_EQ(b.facade->statusRequests, 0);
  EXPECT_EQ(b.button->CurrentLeaderboardPeriod(), 1);  // untouched
  EXPECT_FALSE(b.Shown());
}

TEST(LeaderboardButton, TheRankRefreshWritesTheAnswerAndEndsAtItsOwnTimeOut) {
  ButtonBed b;
  // Season and remaining time stay unset, so the refresh has to manage with the group answer
  // alone.
  b.facade->group = ScriptedFacade::Group::Ok({12, 0});
  auto refreshed = b.button->UpdateLeaderboardRank(engine::tasks::CancellationToken::None());
  b.bed.RunUntil([&] { return refreshed.IsCompleted(); });
  EXPECT_EQ(b.menu.leaderboardRankText->GetText(), "#12");

  // Makes the facade silent again. The refresh must give up by itself and leave the earlier #12 in
  // place instead of blanking it.
  b.facade->group.reset();
  b.bed.Clocks().SetTimeScale(0);  // a paused game does not hold the refresh either
  auto silent = b.button->UpdateLeaderboardRank(engine::tasks::CancellationToken::None());
  b.bed.Advance(engine::core::Seconds(GameCompletedLeaderboardButtonController::LeaderboardRequestTimeout + 0.5),
                engine::core::TimeKind::Unscaled);
  EXPECT_TRUE(silent.IsCompletedSuccessfully());
  EXPECT_EQ(b.menu.leaderboardRankText->GetText(), "#12");
}

}  // namespace leaderboard_button_controller_test
}  // namespace
}  // namespace Lettora::Scripts::Runtime::EndGame
