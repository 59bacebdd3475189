/*
 * Runs the end-of-level tips against scripted neighbours and checks which texts appear, which
 * event comes back and what is stored. A TipsBed builds the menu, binds the fakes and resolves the
 * tips from the container; a test then sets the fakes' fields and calls Run, which pumps frames
 * until the tip task completes. Stored marks live in the bed's preferences, so several runs on one
 * bed test what is shown once, while a new bed starts without them.
 */
#include "game/levels/end/end_game_tips.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/levels/end/end_game_test_kit.h"
#include "game/levels/end/star_multiplier_neighbours_stand_in.h"

namespace Lettora::Scripts::Runtime::EndGame {
namespace {
namespace end_game_tips_test {

using testkit::Borrow;
using E = GameCompletedMenuEvent;
using Tips = std::vector<std::string>;

/// Each tip ends a frame later, pressed when the test says so for its text.
class ScriptedTutorials final : public IEndGameTutorialService {
 public:
  // The text is recorded before the wait, so a tip that is cancelled midway still counts as shown.
  // The answer is also read before the wait: changing the press map while a tip is open does not
  // affect that tip.
  engine::tasks::Task<bool> ShowTutorialWithGotItButton(std::string text, TutorialMessageZone, TutorialLifetime,
                                                        engine::scene::RectTransform* zone, bool,
                                                        engine::tasks::CancellationToken token) override {
    EXPECT_NE(zone, nullptr) << text;
    shown.push_back(text);
    // Presence of the key decides, not its value: an entry holding false would still press the
    // button.
    const bool pressed = press.count(text) != 0;
    co_await engine::tasks::DelayFrame(hold, token);
    co_return pressed;
  }
  // This form returns no answer, so a caller learns that the tip ended but not how; the press map
  // plays no part in it.
  engine::tasks::Task<> ShowTutorial(std::string text, TutorialMessageZone, TutorialLifetime, engine::scene::RectTransform*,
                                     bool, engine::tasks::CancellationToken token) override {
    shown.push_back(text);
    co_await engine::tasks::NextFrame(token);
  }
  Tips shown;
  std::map<std::string, bool> press;
  // Frames a tip stays open. The cancellation test raises it to 100 so that the tip is still
  // waiting when it cancels after 3 frames.
  int hold = 1;
};

// The defaults describe no running period and no pending result, which keeps the leaderboard tips
// out of the cases that do not set them.
class LeaderboardState final : public IGameCompletedLeaderboardButtonController {
 public:
  void Reset() override {}
  engine::tasks::Task<> PrepareLeaderboardButton(engine::tasks::CancellationToken) override { co_return; }
  engine::tasks::Task<> UpdateLeaderboardRank(engine::tasks::CancellationToken) override { co_return; }
  bool ResultAvailable() const override { return result; }
  int32_t LatestPendingResultSeasonId() const override { return season; }
  bool LeaderboardActive() const override { return active; }
  int64_t CurrentLeaderboardPeriod() const override { return period; }
  bool active = false, result = false;
  int64_t period = 1;
  int32_t season = -1;
};

// The tests start a booster through tripleStars alone; doubleStars keeps its default status
// throughout.
class Boosters final : public IAdFreeStarMultiplierDiscounts {
 public:
  const engine::rx::IReadOnlyReactiveProperty<AdFreeStarMultiplierStatus>& AdFreeDoubleStarsTimedDiscountStatus() const override { return doubleStars; }
  const engine::rx::IReadOnlyReactiveProperty<AdFreeStarMultiplierStatus>& AdFreeTripleStarsTimedDiscountStatus() const override { return tripleStars; }
  engine::rx::Disposable SubscribeNewTimedDiscount(std::function<void(const TimedDiscount&)>) override { return {}; }
  engine::rx::ReactiveProperty<AdFreeStarMultiplierStatus> doubleStars{AdFreeStarMultiplierStatus{}};
  engine::rx::ReactiveProperty<AdFreeStarMultiplierStatus> tripleStars{AdFreeStarMultiplierStatus{}};
};

class Readiness final : public IRewardedVideoReadiness {
 public:
  const engine::rx::IReadOnlyReactiveProperty<bool>& IsRewardedVideoReady() const override { return ready; }
  engine::rx::ReactiveProperty<bool> ready{false};
};

// Writes are kept in order, so a test can tell no write from a write of false, and one write from
// two. A write leaves due unchanged.
class AdFreeTip final : public IAdFreeStarMultiplierTutorialController {
 public:
  bool ShouldShowTutorial() const override { return due; }
  void SetTutorialShown(bool value) override { written.push_back(value); }
  bool due = false;
  std::vector<bool> written;
};

using LastPlayed = engine::rx::ReactiveProperty<Proto::LastPlayedLevel<Levels::LevelConfigData>>;

struct TipsBed {
  engine::testing::TestBed bed;
  EndGameMenuObjects menu;
  std::shared_ptr<ScriptedTutorials> tutorials = std::make_shared<ScriptedTutorials>();
  std::shared_ptr<LeaderboardState> leaderboard = std::make_shared<LeaderboardState>();
  std::shared_ptr<Boosters> boosters = std::make_shared<Boosters>();
  std::shared_ptr<Readiness> video = std::make_shared<Readiness>();
  std::shared_ptr<AdFreeTip> adFree = std::make_shared<AdFreeTip>();
  std::shared_ptr<LastPlayed> lastPlayed = std::make_shared<LastPlayed>(Proto::LastPlayedLevel<Levels::LevelConfigData>{});
  std::shared_ptr<testkit::BuiltInValues> values = std::make_shared<testkit::BuiltInValues>();
  std::shared_ptr<::Localization::LocalizationManager> localization;
  std::shared_ptr<EndGameTips> tips;

  TipsBed() {
    localization = testkit::EnglishTexts(bed);
    engine::di::Container* container = nullptr;
    bed.Load(
        [this](engine::scene::SceneBuilder& b) { menu = testkit::BuildMenuOnCanvas(b); },
        [&](engine::di::Container& c) {
          // Kept beyond the binding step, because the tips are resolved from the container after
          // the load.
          container = &c;
          c.Bind<engine::tween::TweenManager>().FromInstance(Borrow(bed.Tweens()));
          c.Bind<IGameCompletedLeaderboardButtonController>().FromInstance(leaderboard);
          c.Bind<IEndGameTutorialService>().FromInstance(tutorials);
          c.Bind<IAdFreeStarMultiplierDiscounts>().FromInstance(boosters);
          c.Bind<IRewardedVideoReadiness>().FromInstance(video);
          c.Bind<IAdFreeStarMultiplierTutorialController>().FromInstance(adFree);
          c.Bind<EndGameTips::LastPlayed>().FromInstance(lastPlayed);
          c.Bind<::DefaultConfig::Runtime::IConfigValuesService>().FromInstance(values);
          c.Bind<::Localization::ILocalizationManager>().FromInstance(localization);
          // The same preferences that the tests read back, so their key checks see what the tips
          // stored.
          c.Bind<engine::io::IPreferences>().FromInstance(bed.Preferences());
          c.Bind<EndGameTips>().AsSingle();
        });
    tips = container->Resolve<EndGameTips>();
  }
  // Set apart from the index given to Run, since the star-multiplier tip looks at the last played
  // level: level 4 with last level 3 shows it, with last level 2 it does not.
  void LastLevel(int32_t index) { lastPlayed->SetValue({testkit::MakeLevel(index)}); }
  // Clears the recorded texts so that expectations cover this run alone, but leaves the
  // preferences, through which a second run sees what the first one stored.
  E Run(int32_t levelIndex) {
    tutorials->shown.clear();
    auto task = tips->DisplayTutorialsIfNeeded(levelIndex, engine::tasks::CancellationToken::None());
    bed.RunUntil([&] { return task.IsCompleted(); });
    return task.Result();
  }
};

// The levels pick the tip: 10 and 11 are the first levels of lexical IQ and missions in the values
// used here, and the other rows avoid both so that later tips get their turn.
TEST(EndGameTips, EachTipIsShownWhenDueAndItsButtonDecidesWhereTheMenuGoes) {
  const struct {
    const char* name;
    int32_t level;
    const char* pressed;
    bool booster, adFreeDue, videoReady;
    int32_t lastLevel;
    E event;
    Tips shown;
  } cases[] = {
      {"lexical IQ pressed", 10, "Tutorial_EndGame_LexicalIQ_Unlock", false, false, false, 10, E::HandleOpenProfilePopup,
       {"Tutorial_EndGame_LexicalIQ_Unlock"}},
      {"lexical IQ got it", 10, "", false, false, false, 10, E::HandleTutorialsClosed, {"Tutorial_EndGame_LexicalIQ_Unlock"}},
      {"missions pressed", 11, "Tutorial_EndGame_Mission_Unlock", false, false, false, 11, E::HandleOpenMissionPopup,
       {"Tutorial_EndGame_Mission_Unlock"}},
      {"booster running", 12, "", true, false, true, 12, E::HandleStarMultiplier, {}},
      {"ad-free tip first", 40, "", true, true, true, 40, E::HandleOpenAdFreeStarMultiplierPopup,
       {"EndGame_AdFreeStarMultiplier_Tutorial"}},
      {"multiply score pressed", 4, "Tutorial_EndGame_Multiply_Score", false, false, true, 3, E::HandleRewardedButtonClicked,
       {"Tutorial_EndGame_Multiply_Score"}},
      {"multiply score got it", 4, "", false, false, true, 3, E::HandleTutorialsClosed, {"Tutorial_EndGame_Multiply_Score"}},
      {"last level below 3", 4, "", false, false, true, 2, E::HandleTutorialsClosed, {}},
      {"no video ready", 4, "", false, false, false, 3, E::HandleTutorialsClosed, {}},
  };
  // A new bed for each row, because a multiply-score mark stored by one row would suppress that
  // tip in the next.
  for (const auto& c : cases) {
    TipsBed b;
    if (*c.pressed) b.tutorials->press[c.pressed] = true;
    b.boosters->tripleStars.SetValue({{}, c.booster});
    b.adFree->due = c.adFreeDue;
    b.video->ready.SetValue(c.videoReady);
    b.LastLevel(c.lastLevel);
    EXPECT_EQ(b.Run(c.level), c.event) << c.name;
    EXPECT_EQ(b.tutorials->shown, c.shown) << c.name;
    // The ad-free tip must be marked as shown exactly once when it was due, and not touched at all
    // otherwise.
    EXPECT_EQ(b.adFree->written, c.adFreeDue ? std::vector<bool>{true} : std::vector<bool>{}) << c.name;
    // The key must exist once the tip was shown, whether its button or got it ended it; rows that
    // did not show the tip must leave the key absent.
    const bool multiplyShown = !c.shown.empty() && c.shown.back() == "Tutorial_EndGame_Multiply_Score";
    EXPECT_EQ(b.bed.Preferences()->HasKey(GameCompletedController::multiplyScoreTutorialKey), multiplyShown) << c.name;
  }
}

TEST(EndGameTips, TheMultiplyScoreTipShowsOnce) {
  TipsBed b;
  b.video->ready.SetValue(true);
  b.LastLevel(5);
  EXPECT_EQ(b.Run(5), E::HandleTutorialsClosed);
  EXPECT_EQ(b.tutorials->shown, (Tips{"Tutorial_EndGame_Multiply_Score"}));
  // The video is still ready and the last level still 5, so the stored mark is what holds the tip
  // back here.
  EXPECT_EQ(b.Run(6), E::HandleTutorialsClosed);
  EXPECT_TRUE(b.tutorials->shown.empty());
}

TEST(EndGameTips, EachLeaderboardPeriodAndEachPendingResultIsAnnouncedOnce) {
  TipsBed b;
  b.leaderboard->active = true;
  // Cut to 32 bits, the stored period would read back as 705032704, differ from the running one,
  // and the next run would announce it again.
  b.leaderboard->period = 5000000000LL;  // past 32 bits
  b.tutorials->press["EndGame_New_Leaderboard"] = true;
  EXPECT_EQ(b.Run(20), E::HandleOpenLeaderboardMenu);
  EXPECT_EQ(b.tutorials->shown, (Tips{"EndGame_New_Leaderboard"}));
  EXPECT_EQ(b.Run(21), E::HandleTutorialsClosed);  // same period
  EXPECT_TRUE(b.tutorials->shown.empty());

  b.leaderboard->active = false;
  b.leaderboard->period = -1;
  b.leaderboard->result = true;
  b.leaderboard->season = 42;
  EXPECT_EQ(b.Run(22), E::HandleTutorialsClosed);  // got it
  EXPECT_EQ(b.tutorials->shown, (Tips{"EndGame_LeaderboardResult_Tutorial"}));
  EXPECT_EQ(b.bed.Preferences()->GetInt(GameCompletedController::lastResultShownKey, 0), 42);
  EXPECT_EQ(b.Run(23), E::HandleTutorialsClosed);
  EXPECT_TRUE(b.tutorials->shown.empty());
  // A result is remembered by its season id, so a different id makes the tip due again.
  b.leaderboard->season = 43;
  b.Run(24);
  EXPECT_EQ(b.tutorials->shown, (Tips{"EndGame_LeaderboardResult_Tutorial"}));

  // This period was announced in the first run, yet it is due again: the result tips shown while
  // the period was -1 must have displaced the remembered one.
  b.leaderboard->active = true;  // the same period again, after a result tip
  b.leaderboard->period = 5000000000LL;
  b.Run(25);
  EXPECT_EQ(b.tutorials->shown, (Tips{"EndGame_New_Leaderboard"}));
}

TEST(EndGameTips, ACancelledTipWritesNothingAndSendsNothing) {
  TipsBed b;
  b.leaderboard->active = true;
  b.leaderboard->period = 7;
  b.tutorials->hold = 100;
  engine::tasks::CancellationTokenSource source;
  auto task = b.tips->DisplayTutorialsIfNeeded(20, source.Token());
  b.bed.RunFrames(3);
  source.Cancel();
  // No frame runs between the cancel and this check, so the cancellation has to reach the task
  // inside Cancel itself.
  EXPECT_TRUE(task.IsCanceled());
  EXPECT_FALSE(b.bed.Preferences()->HasKey(GameCompletedController::lastPeriodShownKey));
}

}  // namespace end_game_tips_test
}  // namespace
}  // namespace Lettora::Scripts::Runtime::EndGame
