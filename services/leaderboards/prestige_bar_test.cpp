/*
 * Checks the prestige bar on the real scene from BuildPrestigeBar, with time moved by the test
 * bed. The fixture builds and sets up the bar once per test and leaves InitProgress to the test,
 * which picks the starting value. The expected numbers follow from three goals, a factor of 2 and
 * a window of 200. The tests cover resting values, markers, counting up and down, cancelling, and
 * the reuse of markers after a reset.
 */
#include "services/leaderboards/prestige_bar.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/testing/test_bed.h"
#include "platform/localisation/localisation_test_kit.h"
#include "services/leaderboards/prestige_bar_scene.h"

namespace prestige_bar_test {
namespace {

using namespace Lettora::Scripts::Runtime::Leaderboard;
using engine::tasks::CancellationToken;
using engine::tasks::CancellationTokenSource;
using VisualState = LeaderboardSingleRewardExposer::VisualState;

/// Goals 50, 100, 150: a full bar is 180 points, 360 wide at two per point, seen through a window 200 wide.
class PrestigeBarTest : public ::testing::Test {
 protected:
  // The order matters: Load runs the builder that sets bar, and only then can Setup be called on
  // it.
  PrestigeBarTest() {
    localization->LoadFromString("en_US", "Key,en_US,fr_FR\nA,a,b\n");
    bed.Load([this](engine::scene::SceneBuilder& b) {
      auto& root = b.Ui("Canvas", b.Object("Screen"), engine::scene::UiRect::At({}, {1080, 1920}));
      bar = &BuildPrestigeBar(b, root, {{0, 0}, 200, 2});
    });
    bar->Setup(localization, bed.SharedTweens(), bed.SharedClocks());
    // The steps carry no rewards, because the bar needs just their goals.
    for (const int32_t goal : {50, 100, 150}) steps.Steps.push_back({goal, {}});
    steps.WeekCount = 4;
  }
  std::vector<VisualState> States() const {
    std::vector<VisualState> states;
    for (const auto* marker : bar->Markers()) states.push_back(marker->CurrentVisualStat());
    return states;
  }
  // Moves the clock by the given time, then runs until the task is done or the limit is reached.
  // The assertion keeps Result from being taken from an unfinished task; Result rethrows what the
  // task threw, so a failed count fails the test.
  void Run(engine::tasks::Task<> task, double seconds) {
    bed.Advance(seconds);
    ASSERT_TRUE(bed.RunUntil([&] { return task.IsCompleted(); }, 5));
    std::move(task).Result();
  }

  // Declared before localization, whose initialiser takes the clocks from it; members are
  // initialised in declaration order.
  engine::testing::TestBed bed;
  std::shared_ptr<::Localization::LocalizationManager> localization = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
      std::make_shared<::Localization::test_kit::GameLanguages>(), bed.SharedClocks());
  LeaderboardSeasonPrestigePointsProgressExposer* bar = nullptr;
  LeaderboardSingleSeasonRewardsConfiguration steps;
};

// One value given to SetProgress and the state expected after it. The strip's x is half the window
// minus the fill, 100 - fill, kept between 200 - 360 = -160 and 0. For 20 points that is 100 - 40
// = 60, held at 0; for 149 it is 100 - 298 = -198, held at -160.
struct ValueCase {
  int32_t value;
  // The points the bar holds afterwards: from the last goal on it is the full 180, not the value
  // given.
  int32_t shown;
  float fill;
  bool label;
  float contentX;
};

TEST_F(PrestigeBarTest, AValueFillsTheStripAndScrollsItsEndIntoTheMiddle) {
  const ValueCase cases[] = {
      {0, 0, 0, false, 0},           // empty: left edge
      {-5, 0, 0, false, 0},
      {20, 20, 40, true, 0},         // the middle would show space before the start
      {120, 120, 240, true, -140},   // 100 - 240
      {149, 149, 298, true, -160},   // clamped at the right edge
      {150, 180, 360, false, -160},  // on the last goal: full, no label
      {170, 180, 360, false, -160},
      {100000, 180, 360, false, -160},
  };
  bar->InitProgress(steps, 0);
  // (150 + 30) points at 2 per point.
  EXPECT_FLOAT_EQ(bar->ContentRoot->SizeDelta().x, 360);
  // The cases run on one bar without a reset between them, so each value must replace all that the
  // one before it left, such as the hidden label when going from -5 to 20.
  for (const ValueCase& c : cases) {
    bar->SetProgress(c.value);
    EXPECT_EQ(bar->CurrentPrestigePoints(), c.shown) << c.value;
    EXPECT_NEAR(bar->ProgressBarProgressionBarRoot->SizeDelta().x, c.fill, 0.01) << c.value;
    EXPECT_NEAR(bar->CurrentValueTransform->AnchoredPosition().x, c.fill, 0.01) << c.value;
    EXPECT_EQ(bar->PrestigePointsCurrentValueObject->ActiveSelf(), c.label) << c.value;
    EXPECT_NEAR(bar->ContentRoot->AnchoredPosition().x, c.contentX, 0.01) << c.value;
    // The text is checked for hidden labels too, so it has to follow the value even when nobody
    // sees it.
    EXPECT_EQ(bar->PrestigePointsCurrentValue->GetText(), localization->GetNumberStringFormat(c.shown));
  }
}

TEST_F(PrestigeBarTest, MarkersStandAtTheirGoalsReachedOrNot) {
  bar->InitProgress(steps, 120);
  EXPECT_TRUE(bar->AlreadyInit);
  // 120 has passed the goals 50 and 100 but not 150.
  EXPECT_EQ(States(), (std::vector<VisualState>{VisualState::Rewarded, VisualState::Rewarded, VisualState::Rewardable}));
  for (size_t i = 0; i < 3; ++i) {
    const auto& marker = *bar->Markers()[i];
    EXPECT_FLOAT_EQ(marker.Root->AnchoredPosition().x, 100.0f * static_cast<float>(i + 1));
    EXPECT_EQ(marker.Goal->GetText(), localization->GetNumberStringFormat(50 * static_cast<int>(i + 1)));
    EXPECT_EQ(marker.RewardedObject->ActiveSelf(), i < 2);
    EXPECT_EQ(marker.RewardableObject->ActiveSelf(), i == 2);
  }
  bar->SetGiftRewarded(2, true);
  EXPECT_EQ(bar->Markers()[2]->CurrentVisualStat(), VisualState::Rewarded);
  // Index 3 is the first one past the three markers.
  EXPECT_THROW(bar->SetGiftRewarded(3, true), std::out_of_range);
}

TEST_F(PrestigeBarTest, ACountMovesTheLabelThenRestsClampedOnItsTarget) {
  bar->InitProgress(steps, 40);
  auto count = bar->UpdateProgressAnimation(120, 0.5, CancellationToken::None());
  bed.Advance(0.25);
  EXPECT_EQ(bar->CurrentPrestigePoints(), 40) << "the value at rest stays until the end";
  // Halfway through the count the label alone tells the progress. The bounds are strict but name
  // no exact number, so the shape of the easing is left open.
  const int halfway = std::stoi(bar->PrestigePointsCurrentValue->GetText());
  EXPECT_GT(halfway, 40);
  EXPECT_LT(halfway, 120);
  // 0.25 + 0.3 s passes the duration of 0.5 s.
  Run(std::move(count), 0.3);
  EXPECT_EQ(bar->CurrentPrestigePoints(), 120);

  Run(bar->UpdateProgressAnimation(-30, 0.5, CancellationToken::None()), 0.6);
  EXPECT_EQ(bar->CurrentPrestigePoints(), 0) << "a target below 0 rests at 0";

  CancellationTokenSource stop;
  auto cut = bar->UpdateProgressAnimation(150, 0.5, stop.Token());
  // Stops inside the 0.5 s count, so the cancellation meets a count still under way.
  bed.Advance(0.2);
  stop.Cancel();
  bed.RunFrames(2);
  ASSERT_TRUE(cut.IsCompleted());
  EXPECT_THROW(std::move(cut).Result(), engine::tasks::OperationCanceledException);
  EXPECT_EQ(bar->CurrentPrestigePoints(), 0) << "a stopped count leaves the value at rest";
}

TEST_F(PrestigeBarTest, TheResetCountTurnsTheReachedMarkersBackAndTakesItsShareOfASecond) {
  bar->InitProgress(steps, 120);
  auto reset = bar->ResetProgressAnimation(CancellationToken::None());
  // Checked before the clock moves: the markers turn back within the call itself, not at the end
  // of the count.
  EXPECT_EQ(States(), (std::vector<VisualState>{VisualState::Rewardable, VisualState::Rewardable, VisualState::Rewardable}));
  // The share is taken of the full 180 points, not of the last goal. 0.70 s lies just before the
  // end and 0.75 s just after it, so the two checks enclose the duration.
  bed.Advance(0.70);  // 120 * 0.8 / 180 + 0.2 = 0.733 s
  EXPECT_FALSE(reset.IsCompleted());
  Run(std::move(reset), 0.05);
  EXPECT_EQ(bar->CurrentPrestigePoints(), 0);
}

TEST_F(PrestigeBarTest, AResetReturnsTheMarkersAndTheNextOpeningMakesNoNewOnes) {
  bar->InitProgress(steps, 120);
  const auto* pool = bar->rewardExposerPool.get();
  EXPECT_EQ(pool->Made(), 3u);
  bar->Reset();
  EXPECT_FALSE(bar->AlreadyInit);
  EXPECT_TRUE(bar->Markers().empty());
  EXPECT_FLOAT_EQ(bar->ContentRoot->AnchoredPosition().x, 0);
  // With the last step gone the largest goal is 100, so the new maximum is 100 + 30 = 130, and two
  // of the three returned markers are enough.
  steps.Steps.pop_back();
  bar->InitProgress(steps, 10);
  EXPECT_EQ(pool->Made(), 3u);
  EXPECT_EQ(bar->Markers().size(), 2u);
  // At 120 two of the three markers were Rewarded, so at least one of those reused here had to
  // lose that state.
  EXPECT_EQ(States(), (std::vector<VisualState>{VisualState::Rewardable, VisualState::Rewardable}));
  EXPECT_EQ(bar->MaxGoalValue(), 130);
}

}  // namespace
}  // namespace prestige_bar_test
