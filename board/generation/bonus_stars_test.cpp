/*
 * Checks BonusStars on a generation test bed: how a count of bonus words becomes stars, which
 * progress is signalled, how the stored count comes into being and how the wait for the star
 * timeline ends. StarsBed records the two signals, and Settle stands in for the animations by
 * ticking time and reporting the timeline's end by hand. The tests read the results back from the
 * level state, the play flags and the stored preference.
 */
#include "board/generation/bonus_stars.h"

#include <gtest/gtest.h>

#include "board/generation/generation_test_kit.h"

namespace Lettora::Scripts::Runtime::Proto {
namespace {

using testkit::GenerationBed;
using testkit::MakeLevel;

// Covers a count below N, exact multiples, a remainder, and N = 0, where no star is made and the
// count stays whole. With N = 5, a count of 11 makes 2 stars (10 words) and leaves 1.
TEST(BonusStars, ConversionOfACount) {
  struct Case {
    int32_t count, perStar;
    BonusStarConversion expected;
  } cases[] = {{4, 5, {0, 4}}, {5, 5, {1, 0}}, {11, 5, {2, 1}}, {3, 3, {1, 0}}, {7, 0, {0, 7}}};
  for (const auto& c : cases) EXPECT_EQ(ConvertBonusWordsToStars(c.count, c.perStar), c.expected) << c.count;
}

struct StarsBed : GenerationBed {
  std::vector<BonusWordsProgressTowardsNextStarSignal> progress;
  int barsCompleted = 0;
  engine::rx::CompositeDisposable heard;
  StarsBed() {
    auto& s = Board().Streams();
    heard.Add(s.bonusWordsProgressTowardsNextStarSubject.Subscribe(
        [this](const BonusWordsProgressTowardsNextStarSignal& p) { progress.push_back(p); }));
    heard.Add(s.bonusWordBarCompletedSubject.Subscribe(
        [this](const BonusWordBarCompletedSignal&) { ++barsCompleted; }));
  }
  // The handlers write to this object's members, so they are cut off before those members go.
  ~StarsBed() { heard.Dispose(); }
  BonusStars& Stars() { return parts->Stars(); }
  // The default of -1 tells an absent key from a stored 0.
  int32_t Count() { return bed.Preferences()->GetInt(BonusWordsCount::Key("en_US"), -1); }
  /// Lets every dial fill and star timeline end.
  void Settle() {
    // Stars are won one after the other, so one round serves one star at most. Eight rounds are
    // more than the two stars of the largest case need.
    for (int i = 0; i < 8; ++i) {
      bed.Tick(Board().Refs().bonusWordCountToNextStarAnimationFillCircleTime + 0.1);
      Stars().InformAddStarFromBonusTimeLineFullCompleted(Board());
    }
  }
};

// In the second case 10 carried words and the new one make 11: 2 stars, 10 words consumed, 1 left.
// On a daily level the word is listed but not counted, so 4 stays 4.
TEST(BonusStars, CarriedOverCountTurnsIntoStarsAndLeavesTheRemainder) {
  struct Case {
    const char* name;
    int32_t carried;
    Common::LevelConfig::LevelType type;
    int32_t stars, left;
  } cases[] = {
      {"4 + 1 on a Classic level", 4, Common::LevelConfig::LevelType::Classic, 1, 0},
      {"10 + 1 on a Classic level", 10, Common::LevelConfig::LevelType::Classic, 2, 1},
      {"4 + 1 on a daily level", 4, Common::LevelConfig::LevelType::DailyPuzzle, 0, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StarsBed t;
    ASSERT_TRUE(t.Play(MakeLevel(6, {"CAT", "DOG", "OWL"}, 0, c.type)));
    t.bed.Preferences()->SetInt(BonusWordsCount::Key("en_US"), c.carried);
    t.Stars().AddBonusWordFoundToHashSetAndNotifyIt(t.Board(), "ACT", true, true);
    t.Stars().UpdateProgressOfStarGainFromBonusWord(t.Board());
    t.Settle();
    EXPECT_EQ(t.Board().Level().currentGridStarsGainFromBonusWords, c.stars);
    EXPECT_EQ(t.barsCompleted, c.stars);
    EXPECT_EQ(t.Count(), c.left);
    EXPECT_EQ(t.Board().Level().bonusWordsFound, (std::set<std::string>{"ACT"}));  // listed even when not counted
    EXPECT_EQ(t.Board().Level().currentGridBonusWordsAlreadyConsumedForStarGainCount, c.stars * 5);
    EXPECT_FALSE(t.Board().Play().waitingForStarBonusFullConsumption);
  }
}

// With N = 5, a count of 7 returns 1.4 while the signal carries the fractional part 0.4.
TEST(BonusStars, ProgressSignalAndTheStarBoostNeed) {
  StarsBed t;
  ASSERT_TRUE(t.Play(MakeLevel(6, {"CAT", "DOG", "OWL"})));
  t.bed.Preferences()->SetInt(BonusWordsCount::Key("en_US"), 7);
  t.progress.clear();
  EXPECT_FLOAT_EQ(t.Stars().GetProgressTowardsNextStarFromBonusWordsAndNotify(t.Board()), 7.f / 5);
  ASSERT_EQ(t.progress.size(), 1u);
  EXPECT_NEAR(t.progress[0].NormalizedValue, 0.4f, 1e-6);
  EXPECT_EQ(t.progress[0].OutOf, 5);
  t.config->ints["game_bonus_word_count_needed_to_unlock_star"] = 7;  // an exact multiple draws 0
  t.Stars().GetProgressTowardsNextStarFromBonusWordsAndNotify(t.Board());
  EXPECT_EQ(t.progress.back().NormalizedValue, 0.f);
}

TEST(BonusStars, AnAbsentCountIsCreatedWithZero) {
  StarsBed t;
  EXPECT_FALSE(t.bed.Preferences()->HasKey(BonusWordsCount::Key("en_US")));
  EXPECT_EQ(t.Stars().Count().Get(), 0);
  EXPECT_TRUE(t.bed.Preferences()->HasKey(BonusWordsCount::Key("en_US")));
}

TEST(BonusStars, TheStarWaitEndsByItsSignalOrAfterTenSeconds) {
  StarsBed t;
  ASSERT_TRUE(t.Play(MakeLevel(6, {"CAT", "DOG", "OWL"})));
  auto& board = t.Board();
  t.Stars().SetWaitingForStarBonusFullCompletionWithFailsafe(board);
  EXPECT_TRUE(board.IsBusyForAsyncOperation());
  t.bed.Tick(9.5);
  EXPECT_TRUE(board.Play().waitingForStarBonusFullConsumption);
  t.bed.Tick(0.6);
  EXPECT_FALSE(board.Play().waitingForStarBonusFullConsumption);  // the fail-safe

  t.Stars().SetWaitingForStarBonusFullCompletionWithFailsafe(board);
  t.bed.Tick(5);
  t.Stars().SetWaitingForStarBonusFullCompletionWithFailsafe(board);  // restarted: a new 10 s
  // This is 11 s after the first start but 6 s after the second, so the flag still stands only if
  // the first timer was replaced.
  t.bed.Tick(6);
  EXPECT_TRUE(board.Play().waitingForStarBonusFullConsumption);
  t.Stars().InformAddStarFromBonusTimeLineFullCompleted(board);
  EXPECT_FALSE(board.Play().waitingForStarBonusFullConsumption);
  board.MutablePlay().waitingForStarBonusFullConsumption = true;  // a later wait is not ended by the cancelled timer
  t.bed.Tick(11);
  EXPECT_TRUE(board.Play().waitingForStarBonusFullConsumption);
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Proto
