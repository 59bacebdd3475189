/*
 * Exercises the daily puzzle's gifts from a JSON table through to the reward handed out. The
 * fixture sets the table, builds the controller, listens to its grants and then pushes the ready
 * signal; the tests ask for the markers, the last gift and the reward at a given count. Chance is
 * replaced by a draw whose answer each test sets, and rewards are compared by the config string
 * they carry.
 */
#include "meta/daily/daily_puzzle_reward_controller.h"

#include <gtest/gtest.h>

#include "engine/testing/test_bed.h"
#include "platform/localisation/localisation_test_kit.h"
#include "meta/daily/daily_test_kit.h"

namespace Lettora::Scripts::Runtime::DailyPuzzle {
namespace daily_puzzle_reward_controller_test {

using test_kit::Built;
using test_kit::Registry;

/// Answers each draw with `next`, and remembers the bounds asked.
class FixedDraw final : public engine::core::IRandom {
 public:
  int32_t Next() override { return next; }
  // Goes through the two-bound form, so a one-argument draw records 0 as its lower bound.
  int32_t Next(int32_t maxValue) override { return Next(0, maxValue); }
  int32_t Next(int32_t minValue, int32_t maxValue) override {
    lastMin = minValue;
    lastMax = maxValue;
    // The answer is not held within the bounds, so a test must set `next` inside the range it
    // expects to be asked.
    return next;
  }
  double NextDouble() override { return 0; }
  void NextBytes(std::span<uint8_t>) override {}
  int32_t next = 0, lastMin = -1, lastMax = -1;
};

// The cast is unchecked, so a reward passed in here must be a Built.
std::string ConfigOf(const Common::Optional<::Rewardables::RewardablePtr>& reward) {
  if (!reward.HasValue()) return "none";
  return static_cast<const Built&>(*reward.Value()).config;
}

class DailyGiftsTest : public ::testing::Test {
 protected:
  // The table is set before the ready signal goes out, so that the tests can query the controller
  // as soon as this returns. A second call replaces the controller but keeps the same ready
  // source, text and draw.
  void Start(std::string table) {
    text->Text = std::move(table);
    controller = std::make_shared<DailyPuzzleRewardController>(std::make_shared<Registry>(), ready, text, bed.Preferences(),
                                                               localization, draw);
    controller->Initialize();
    granted = controller->Subscribe([this](const DailyPuzzleEndGameReward& gift) { gifts.push_back(ConfigOf(Common::Optionals::Of<::Rewardables::RewardablePtr>(gift.Reward))); });
    ready->Push();
  }
  // Gift(5, Reward(1, 5, 1)) gives {"nbG":5,"dprw":[{"rw":{"rt":1,"rc":{"a":5}},"pc":1}]}.
  static std::string Gift(int nbG, const std::string& rewards) {
    return "{\"nbG\":" + std::to_string(nbG) + ",\"dprw\":[" + rewards + "]}";
  }
  static std::string Reward(int type, int amount, int weight) {
    return "{\"rw\":{\"rt\":" + std::to_string(type) + ",\"rc\":{\"a\":" + std::to_string(amount) + "}},\"pc\":" +
           std::to_string(weight) + "}";
  }

  // Stays ahead of the localization, which is initialised from bed.SharedClocks(): members are
  // initialised in the order they are declared.
  engine::testing::TestBed bed;
  std::shared_ptr<::Localization::LocalizationManager> localization = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
      std::make_shared<::Localization::test_kit::GameLanguages>(), bed.SharedClocks());
  std::shared_ptr<PlatformTestKit::SignalSource<Common::LevelConfig::DailyGameConfigurationInitializedInfo>> ready =
      std::make_shared<PlatformTestKit::SignalSource<Common::LevelConfig::DailyGameConfigurationInitializedInfo>>();
  std::shared_ptr<DailyPuzzleRewardConfigurationText> text = std::make_shared<DailyPuzzleRewardConfigurationText>();
  // Shared with the controller, so setting `next` after Start still steers its later draws.
  std::shared_ptr<FixedDraw> draw = std::make_shared<FixedDraw>();
  std::shared_ptr<DailyPuzzleRewardController> controller;
  engine::rx::Disposable granted;
  std::vector<std::string> gifts;
};

// A row counting -1 is the last gift and moves with the month: it stands at 28 in a 28-day month,
// at 31 in a 31-day one, and is left out of the markers. Without such a row the largest count is
// last, wherever it sits: of 5, 20 and 10, the 20 is last and the others are markers.
TEST_F(DailyGiftsTest, TheLastGiftStandsAtTheMonthsLengthOrAtTheLargestCount) {
  struct Case {
    std::vector<int> counts;
    std::vector<int32_t> markers;
    std::vector<std::pair<int32_t, int32_t>> lastByMonthLength;  // days in month, count of the last gift
  };
  for (const Case& c : {Case{{5, -1, 10, 15}, {5, 10, 15}, {{28, 28}, {29, 29}, {30, 30}, {31, 31}}},
                        Case{{5, 20, 10}, {5, 10}, {{28, 20}, {31, 20}}}}) {
    std::string rows;
    // Each reward's amount is its row's own count, so the config tells which row it came from.
    for (const int count : c.counts) rows += (rows.empty() ? "" : ",") + Gift(count, Reward(1, count, 1));
    Start("{\"rd\":[" + rows + "]}");
    std::vector<int32_t> markers;
    for (int32_t i = 0; i < controller->GetNbIntermediateGifts(); ++i) markers.push_back(controller->GetIntermediateGiftByIndex(i));
    EXPECT_EQ(markers, c.markers);
    for (const auto& [days, last] : c.lastByMonthLength) {
      EXPECT_EQ(controller->GetMaxGridForLastGifts(days), last);
      const bool fixed = c.counts.end() == std::find(c.counts.begin(), c.counts.end(), -1);
      EXPECT_EQ(ConfigOf(controller->GetRewardForNbGridsComplete(last, days)), fixed ? "{\"a\":20}" : "{\"a\":-1}");
    }
    EXPECT_EQ(ConfigOf(controller->GetRewardForNbGridsComplete(10, 31)), "{\"a\":10}");
    // 6 lies past the marker at 5 and still earns nothing: a gift needs its exact count.
    EXPECT_EQ(ConfigOf(controller->GetRewardForNbGridsComplete(6, 31)), "none");
    controller->Dispose();
  }
}

// Each possible answer is tried once. With weights 70 and 30 the answers run from 0 to 100 and the
// first reward takes 0 to 70, which is 71 of the 101. A first reward of weight 0 still wins on an
// answer of 0.
TEST_F(DailyGiftsTest, TheDrawRunsFromZeroToTheTotalBothIncluded) {
  struct Case {
    int first, second;
    int firstDrawn;  // of the values 0 to first + second
  };
  for (const Case& c : {Case{70, 30, 71}, Case{0, 50, 1}, Case{0, 0, 1}}) {
    const std::vector<::Rewardables::RewardableProbability> rewards{
        {c.first, std::make_shared<Built>(1, "first")}, {c.second, std::make_shared<Built>(1, "second")}};
    int firstDrawn = 0;
    for (int r = 0; r <= c.first + c.second; ++r) {
      draw->next = r;
      firstDrawn += ConfigOf(DailyPuzzleRewardController::GetRandomReward(rewards, *draw)) == "first";
      EXPECT_EQ(draw->lastMin, 0);
      EXPECT_EQ(draw->lastMax, c.first + c.second + 1);
    }
    EXPECT_EQ(firstDrawn, c.firstDrawn) << c.first << "/" << c.second;
  }
  EXPECT_EQ(ConfigOf(DailyPuzzleRewardController::GetRandomReward({}, *draw)), "none");
}

TEST_F(DailyGiftsTest, AnUnknownRewardIsSkippedWithItsLineAndAGiftLeftEmptyGivesNothing) {
  bed.Log();  // captured from here
  // Type 99 stands in two gifts, hence two log lines. The gift at 5 keeps its known reward, while
  // the gift at 10 loses the only one it had.
  Start("{\"rd\":[" + Gift(5, Reward(99, 1, 50) + "," + Reward(1, 5, 50)) + "," + Gift(10, Reward(99, 2, 1)) + "," +
        Gift(-1, Reward(1, 0, 1)) + "]}");
  int lines = 0;
  for (const auto& entry : bed.Log().Entries()) lines += entry.message == "Impossible to find reward type 99";
  EXPECT_EQ(lines, 2);
  // An answer of 0 picks the first reward listed, so {"a":5} shows that the unknown one ahead of
  // it is gone.
  draw->next = 0;
  EXPECT_EQ(ConfigOf(controller->GetRewardForNbGridsComplete(5, 31)), "{\"a\":5}");
  EXPECT_EQ(ConfigOf(controller->GetRewardForNbGridsComplete(10, 31)), "none");
}

TEST_F(DailyGiftsTest, ADamagedTableGivesNoGiftAndABarAsLongAsTheMonth) {
  // The row has no nbG, so there is no count to place a gift at.
  Start("{\"rd\":[{\"dprw\":[]}]}");
  EXPECT_EQ(controller->GetNbIntermediateGifts(), 0);
  EXPECT_EQ(controller->GetMaxGridForLastGifts(30), 30);
  EXPECT_EQ(ConfigOf(controller->GetRewardForNbGridsComplete(30, 30)), "none");
}

TEST_F(DailyGiftsTest, EachGiftOfAMonthIsGrantedOncePerLanguage) {
  localization->SetLanguage("fr_FR");
  Start("{\"rd\":[" + Gift(5, Reward(1, 5, 1)) + "," + Gift(-1, Reward(1, 31, 1)) + "]}");
  EXPECT_EQ(ConfigOf(controller->TakeGiftOnce(2027, 3, 5, 31)), "{\"a\":5}");
  EXPECT_EQ(ConfigOf(controller->TakeGiftOnce(2027, 3, 5, 31)), "none");  // the same count reached again
  EXPECT_EQ(ConfigOf(controller->TakeGiftOnce(2027, 3, 6, 31)), "none");  // no gift there
  EXPECT_EQ(ConfigOf(controller->TakeGiftOnce(2027, 4, 5, 30)), "{\"a\":5}");
  localization->SetLanguage("de_DE");
  EXPECT_EQ(ConfigOf(controller->TakeGiftOnce(2027, 3, 5, 31)), "{\"a\":5}");
  // Five calls, three grants: a refused call puts nothing on the stream.
  EXPECT_EQ(gifts, (std::vector<std::string>{"{\"a\":5}", "{\"a\":5}", "{\"a\":5}"}));
}

}  // namespace daily_puzzle_reward_controller_test
}  // namespace Lettora::Scripts::Runtime::DailyPuzzle
