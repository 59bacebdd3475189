// Index: golden outputs of tiny levels · whole levels (determinism, content,
// top-down play, available-at-start rules, tutorial, no accepted rollout) ·
// inputs refused before the search · RandomRollout and
// ComputeAvailableWordsAtStart.
#include "board/generator/generate_job.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/generator/generator_test_kit.h"
#include "board/generator/xorshift.h"

namespace Lettora::Scripts::Runtime::Proto {
namespace {

using testing::JobFixture;
using testing::WordLists;
using Rows = std::vector<std::string>;
using Ints = std::vector<int32_t>;
using Placed = std::vector<IdOrientationAndDirection>;

// Gives the state expected after a number of draws, each draw being one step, so a test can pin
// how many draws the job made.
uint32_t Stepped(uint32_t state, int steps) {
  for (int i = 0; i < steps; ++i) state = XorShiftStep(state);
  return state;
}

// The shipped tables of the board's configuration.
const Ints kPlayableAtStart{1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3};
// The index is the word count: a level of 8 words has entry 8, so one word is reversed in all. The
// 16 entries serve up to 15 words.
const Ints kTotalReversed{0, 0, 1, 1, 0, 1, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2};
const Ints kTotalReversedAtStart{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1};

// The job reads the tables through spans, so Bind has to follow the assignments, which may move or
// resize the vectors behind them.
void UseShippedConstraints(JobFixture& f) {
  f.PlayableAtStart = kPlayableAtStart;
  f.TotalReversed = kTotalReversed;
  f.TotalReversedAtStart = kTotalReversedAtStart;
  f.Bind();
}

// Whether word `id` reads straight in the output grid: left to right or bottom
// to top (forward), or the other way. Words under test have distinct letters.
bool ReadsStraight(const JobFixture& f, int32_t id, const std::string& word, bool forward) {
  const int32_t width = f.Job.GridWidth;
  const int32_t height = f.Job.GridHeight;
  const auto at = [&](int32_t col, int32_t row) -> int {
    if (col < 0 || col >= width || row < 0 || row >= height) return -1;
    const int32_t i = row * width + col;
    // Empty cells also carry id 0, so for word 0 an empty cell passes the id test and yields 0,
    // which matches no letter. -1 cannot match one either.
    return f.FinalResultWordIds[i] == id ? static_cast<int>(f.FinalResult[i]) : -1;
  };
  // Row 0 is the bottom, so 1 steps right or up and -1 steps left or down.
  const int dir = forward ? 1 : -1;
  for (int32_t row = 0; row < height; ++row) {
    for (int32_t col = 0; col < width; ++col) {
      if (at(col, row) != word[0]) continue;
      // The two directions are tracked apart, so a word that turns a corner fails both.
      bool across = true;
      bool along = true;
      for (int32_t k = 1; k < static_cast<int32_t>(word.size()); ++k) {
        across = across && at(col + dir * k, row) == word[k];
        along = along && at(col, row + dir * k) == word[k];
      }
      if (across || along) return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------
// Golden outputs of tiny levels, worked out by hand from the draw rule
// ---------------------------------------------------------------------------

TEST(GenerateJob, OneWordInOneColumnIsPushedThenWrittenBackwardsOnRequest) {
  // The only placement is a vertical push (first letter on top): one draw per
  // rollout, then one draw to shuffle the single placed word.
  for (const int32_t reversedWords : {0, 1}) {
    SCOPED_TRACE(reversedWords);
    const uint32_t seed = XorShiftStep(7);
    JobFixture f({"AB"}, 1, 2, seed);
    // One word means entry 1 is the one read; entry 0 is filler.
    f.TotalReversed = {0, reversedWords};
    f.Bind();
    f.Job.Execute();
    EXPECT_EQ(f.Grid(), reversedWords == 0 ? (Rows{"A", "B"}) : (Rows{"B", "A"}));
    EXPECT_EQ(f.FinalResultWordIds, (Ints{0, 0}));
    // A word pushed down already reads top to bottom and has isReversed set. Writing it backwards
    // flips the flag, so the reversed case expects false.
    EXPECT_EQ(f.WordUsedIndices, (Placed{{0, false, reversedWords == 0, 0, false}}));
    // 1000 rollouts of one draw plus one shuffle draw. A draw with a single possible result still
    // steps the state.
    EXPECT_EQ(f.Job.RandomGen, Stepped(seed, 1001));
  }
}

TEST(GenerateJob, CoinsFallOnTheLastWordAndCarryNoWordId) {
  const uint32_t seed = XorShiftStep(7);
  // Three rows leave exactly one free cell above the two letters, so the coin has one place to go.
  JobFixture f({"AB"}, 1, 3, seed);
  f.Job.CoinsCount = 1;
  f.Job.Execute();
  EXPECT_EQ(f.Grid(), (Rows{"$", "A", "B"}));
  // Cells are listed from the bottom row up, while Grid() shows the top row first; the coin is
  // thus the last entry here and the first row there.
  EXPECT_EQ(f.FinalResultWordIds, (Ints{0, 0, -1}));
  // The coin gets no entry of its own in the list of placed words.
  EXPECT_EQ(f.WordUsedIndices, (Placed{{0, false, true, 0, false}}));
  EXPECT_EQ(f.Job.RandomGen, Stepped(seed, 2001));  // a word and a coin per rollout, one shuffle draw
}

// "A" and "B" in a 2 × 1 grid: 6 first placements, then 4 (see GridState's
// listing test). Every rollout is complete with the same measures A and C, so
// the best is the first rollout with exactly one vertical word (B = 1).
struct TwoLetterCase {
  uint32_t seed;
  Placed placed;
  // Pins the number of draws as well as their order: two per rollout and two for the shuffle, 2002
  // in all.
  uint32_t finalRandom;
};

// With two words, B is v * (2 - v): 1 for one vertical word, 0 for none or two. Once a rollout
// with B = 1 is kept, no later one can beat it, as A and C are equal throughout.
TEST(GenerateJob, KeepsTheFirstAcceptedRolloutUntilOneIsBetterByAMeasure) {
  const TwoLetterCase cases[] = {
      // Rollout 0 draws 4 then 1: "A" pushed down column 0, "B" inserted at
      // column 1; one vertical word, so it stays the best. The shuffle puts
      // position 1 first, and that word is written backwards.
      {12345, {{0, false, true, 1, false}, {1, true, true, 0, false}}, 1320554750u},
      // Rollout 0 draws 0, 0: two horizontal inserts, "BA", no vertical word.
      // Rollout 2 draws 5, 0: "B" pushed down column 0, "A" inserted before
      // it; better by B alone, so it replaces the first. Position 0 is reversed.
      {2, {{1, false, false, 1, false}, {0, true, false, 0, false}}, 1104728306u},
  };
  for (const TwoLetterCase& c : cases) {
    SCOPED_TRACE(c.seed);
    JobFixture f({"A", "B"}, 2, 1, XorShiftStep(c.seed));
    // Entry 2 asks for one reversed word. These words have one letter, so the grid stays the same
    // and just one isReversed flag flips.
    f.TotalReversed = {0, 0, 1};
    f.Bind();
    f.Job.Execute();
    EXPECT_EQ(f.Grid(), (Rows{"AB"}));
    EXPECT_EQ(f.FinalResultWordIds, (Ints{0, 1}));
    EXPECT_EQ(f.WordUsedIndices, c.placed);
    EXPECT_EQ(f.Job.RandomGen, c.finalRandom);
  }
}

// ---------------------------------------------------------------------------
// Whole levels
// ---------------------------------------------------------------------------

const std::vector<std::string> kEightWords{"CAT", "HOUSE", "TREE", "SUN", "PLANET", "GO", "RIVER", "MOON"};

// Two jobs share a seed and a third has the next one; the first runs on the calling thread, the
// others through the pool.
TEST(GenerateJob, SameSeedAndInputsGiveTheSameGridOnAnyThread) {
  // The eight words hold 32 letters and the grid 48 cells, so there is room left for the coins.
  JobFixture first(kEightWords, 6, 8, XorShiftStep(424242));
  JobFixture second(kEightWords, 6, 8, XorShiftStep(424242));
  JobFixture other(kEightWords, 6, 8, XorShiftStep(424243));
  for (JobFixture* f : {&first, &second, &other}) {
    UseShippedConstraints(*f);
    f->Job.CoinsCount = 3;
    f->Job.EnforcePlayableWordsAtStartConstraint = true;
    f->Job.Reversed = true;
  }
  first.Job.Execute();
  second.Job.Run();
  other.Job.Run();
  // Without this, two jobs that both found nothing would compare equal and the checks below would
  // prove little.
  ASSERT_EQ(first.WordUsedIndices.size(), kEightWords.size());
  EXPECT_EQ(first.FinalResult, second.FinalResult);
  EXPECT_EQ(first.FinalResultWordIds, second.FinalResultWordIds);
  EXPECT_EQ(first.WordUsedIndices, second.WordUsedIndices);
  // Equal end states show that both jobs also made the same number of draws.
  EXPECT_EQ(first.Job.RandomGen, second.Job.RandomGen);
  EXPECT_NE(first.FinalResult, other.FinalResult) << "another seed, another grid";
}

TEST(GenerateJob, ACompleteGridHoldsEveryLetterOnceAndCoinsOnTop) {
  for (const uint32_t seed : {1u, 99u, 31337u}) {
    SCOPED_TRACE(seed);
    JobFixture f(kEightWords, 6, 8, XorShiftStep(seed));
    UseShippedConstraints(f);
    f.Job.CoinsCount = 4;
    f.Job.Execute();
    ASSERT_EQ(f.WordUsedIndices.size(), kEightWords.size());
    for (int32_t id = 0; id < static_cast<int32_t>(kEightWords.size()); ++id) {
      std::string letters;
      for (size_t i = 0; i < f.FinalResult.size(); ++i) {
        const char16_t ch = f.FinalResult[i];
        // Empty cells share id 0 with the first word, so the letter has to be tested too, or CAT
        // would collect blanks.
        if (f.FinalResultWordIds[i] == id && ch != 0 && ch != u'$') letters.push_back(static_cast<char>(ch));
      }
      std::string word = kEightWords[id];
      // Letters are gathered in cell order, which for vertical, split or reversed words is not
      // reading order. Sorting compares them as a collection and still counts repeats, such as the
      // two E's of TREE.
      std::sort(letters.begin(), letters.end());
      std::sort(word.begin(), word.end());
      EXPECT_EQ(letters, word) << "word " << id;
    }
    int coins = 0;
    for (int32_t col = 0; col < f.Job.GridWidth; ++col) {
      // Rows are scanned from the bottom up. Once a coin is seen, the cells above it in that
      // column may be empty or coins, but not letters.
      bool coinBelow = false;
      for (int32_t row = 0; row < f.Job.GridHeight; ++row) {
        const size_t i = static_cast<size_t>(row) * f.Job.GridWidth + col;
        const bool coin = f.FinalResult[i] == u'$';
        if (coin) {
          ++coins;
          EXPECT_EQ(f.FinalResultWordIds[i], -1);
        }
        if (coinBelow && f.FinalResult[i] != 0) {
          EXPECT_TRUE(coin) << "a letter above a coin in column " << col;
        }
        coinBelow = coinBelow || coin;
      }
    }
    EXPECT_EQ(coins, 4);
    Ints orders;
    for (const auto& placed : f.WordUsedIndices) orders.push_back(placed.orderId);
    // The list keeps placement order, so the first word placed has the highest orderId: 8 - 1 - 0
    // = 7.
    EXPECT_EQ(orders, (Ints{7, 6, 5, 4, 3, 2, 1, 0}));
  }
}

TEST(GenerateJob, TopDownPlayPlacesWordsReadingForwardAndOtherwiseDownward) {
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed);
    JobFixture f(kEightWords, 6, 8, XorShiftStep(5));
    f.Job.Reversed = reversed;  // no word is written backwards: every flag is the placement's own
    f.Job.Execute();
    ASSERT_EQ(f.WordUsedIndices.size(), kEightWords.size());
    for (const auto& placed : f.WordUsedIndices) {
      // In normal play a vertical word is placed reading downwards and is flagged, while a
      // horizontal one is not. In top-down play neither kind is flagged.
      EXPECT_EQ(placed.isReversed, !reversed && !placed.isHorizontal) << "word " << placed.id;
      EXPECT_FALSE(placed.isCoin);
    }
  }
}

TEST(GenerateJob, AvailableAtStartRulesHoldOnTheFinalGrid) {
  // Distinct letters per word, so reading the grid tells which way each word goes.
  const std::vector<std::string> words{"CAT", "DOG", "SUN", "MILK", "BERY", "FOX"};
  for (const int32_t playable : {2, 3}) {
    SCOPED_TRACE(playable);
    JobFixture f(words, 5, 6, XorShiftStep(2024));
    // Six words, so entry 6 of each table is the one that counts.
    f.PlayableAtStart[6] = playable;
    f.TotalReversedAtStart[6] = 1;
    f.TotalReversed[6] = 2;
    f.Job.EnforcePlayableWordsAtStartConstraint = true;
    f.Job.Reversed = true;  // rollouts only make forward kinds, so isReversed marks exactly the reversed words
    f.Bind();
    f.Job.Execute();
    ASSERT_EQ(f.WordUsedIndices.size(), words.size());
    int forward = 0;
    int reversedWords = 0;
    int reversedAvailable = 0;
    for (const auto& placed : f.WordUsedIndices) {
      const std::string& word = words[placed.id];
      // Counted before the continue below, so it covers both reversed and untouched words.
      if (ReadsStraight(f, placed.id, word, true)) ++forward;
      if (!placed.isReversed) continue;
      ++reversedWords;
      if (ReadsStraight(f, placed.id, word, false)) ++reversedAvailable;
    }
    // The total of 2 splits into 1 word available at start and 2 - 1 = 1 that is not.
    EXPECT_EQ(reversedWords, 2);
    EXPECT_EQ(reversedAvailable, 1) << "one word available at start, one not";
    // The accepted rollout had exactly `playable` available words and one of them was then
    // reversed: with 3, two still read forward.
    EXPECT_EQ(forward, playable - 1);
  }
}

// The list is in placement order, so the checks on entries 0 to 2 mirror the filter on the last
// three actions of a rollout.
TEST(GenerateJob, TutorialGridEndsWithAVerticalWordAndReversesTheSecond) {
  for (const uint32_t seed : {3u, 17u, 1000u}) {
    SCOPED_TRACE(seed);
    JobFixture f({"GO", "UP", "ME"}, 4, 4, XorShiftStep(seed));
    UseShippedConstraints(f);
    f.Job.IsGamePlayTutorial = true;
    // Placements in this mode leave isReversed false, so a true flag can come just from the word
    // being written backwards.
    f.Job.Reversed = true;
    f.Job.Execute();
    ASSERT_EQ(f.WordUsedIndices.size(), 3u);
    EXPECT_TRUE(f.WordUsedIndices[0].isHorizontal);
    EXPECT_TRUE(f.WordUsedIndices[1].isHorizontal);
    EXPECT_FALSE(f.WordUsedIndices[2].isHorizontal);
    EXPECT_FALSE(f.WordUsedIndices[0].isReversed);
    // The tutorial reverses position 1 whatever the shuffle gave.
    EXPECT_TRUE(f.WordUsedIndices[1].isReversed);
    EXPECT_FALSE(f.WordUsedIndices[2].isReversed);
  }
}

// Inputs that Validate accepts but for which no rollout passes the filters in Execute.
struct NoGridCase {
  const char* name;
  std::vector<std::string> words;
  int32_t width, height, coins;
  bool tutorial;
  int32_t playable;  // -1: not enforced
};

TEST(GenerateJob, NoAcceptedRolloutLeavesAnEmptyGridAndNoWords) {
  const NoGridCase cases[] = {
      {"a word longer than the grid", {"ABCDE", "AB"}, 3, 3, 0, false, -1},
      {"a tutorial grid cannot hold coins", {"GO", "UP", "ME"}, 4, 4, 1, true, -1},
      {"too many coins for the room", {"AB"}, 1, 3, 2, false, -1},
      {"an impossible count of words available at start", {"AB", "CD"}, 4, 4, 0, false, 5},
  };
  for (const NoGridCase& c : cases) {
    SCOPED_TRACE(c.name);
    JobFixture f(c.words, c.width, c.height, XorShiftStep(11));
    // A leftover entry, to show that the list is emptied and not merely left alone.
    f.WordUsedIndices = {{7, true, true, 7, true}};
    f.Job.CoinsCount = c.coins;
    f.Job.IsGamePlayTutorial = c.tutorial;
    if (c.playable >= 0) {
      f.Job.EnforcePlayableWordsAtStartConstraint = true;
      // Writing an element in place needs no new Bind, as the job's span sees the same storage.
      f.PlayableAtStart[c.words.size()] = c.playable;
    }
    // Asks for two reversed words although none will be placed; the count is capped by the placed
    // words, so no position is touched.
    f.TotalReversed[c.words.size()] = 2;
    f.Job.Execute();
    // The fixture's buffers start with '?' and 99, so zeros here mean that the empty grid really
    // was written.
    EXPECT_TRUE(std::all_of(f.FinalResult.begin(), f.FinalResult.end(), [](char16_t ch) { return ch == 0; }));
    EXPECT_TRUE(
        std::all_of(f.FinalResultWordIds.begin(), f.FinalResultWordIds.end(), [](int32_t id) { return id == 0; }));
    EXPECT_TRUE(f.WordUsedIndices.empty());
  }
}

// A result shorter than the grid is allowed. The one cell written is the bottom one, B, and the
// second word id keeps its 99.
TEST(GenerateJob, WritesOnlyAsManyCellsAsTheResultBufferHolds) {
  JobFixture f({"AB"}, 1, 2, XorShiftStep(7));
  f.FinalResult.resize(1);
  f.Bind();
  f.Job.Execute();
  EXPECT_EQ(f.FinalResult, (std::vector<char16_t>{u'B'}));
  EXPECT_EQ(f.FinalResultWordIds, (Ints{0, 99}));
}

// ---------------------------------------------------------------------------
// Inputs refused before the search
// ---------------------------------------------------------------------------

struct BadJobCase {
  const char* name;
  void (*spoil)(JobFixture&);
  bool outOfRange;  // else invalid_argument
};

// Validate does not look at word lengths or starts. The empty word and the word past the buffer
// (start 4 plus length 2 in 4 letters) are refused when Execute builds its first state, still
// ahead of the first draw.
TEST(GenerateJob, RefusesInputsThatWouldReachOutsideABufferBeforeSearching) {
  const BadJobCase cases[] = {
      {"TotalReversedWordsConstraint without entry N", [](JobFixture& f) { f.TotalReversed.pop_back(); }, false},
      {"TotalReversedWordsAtStartConstraint without entry N", [](JobFixture& f) { f.TotalReversedAtStart.pop_back(); },
       false},
      {"PlayableWordsAtStartConstraint without entry N", [](JobFixture& f) { f.PlayableAtStart.clear(); }, false},
      {"no list for the placed words", [](JobFixture& f) { f.Bind(); f.Job.WordUsedIndices = nullptr; }, false},
      {"an empty word", [](JobFixture& f) { f.Lists.WordsLength[1] = 0; }, false},
      {"a word past the letter buffer", [](JobFixture& f) { f.Lists.WordsStartIndex[1] = 4; }, false},
      {"a grid without rows", [](JobFixture& f) { f.Job.GridHeight = 0; }, false},
      {"a result longer than the grid", [](JobFixture& f) { f.FinalResult.push_back(u'?'); }, true},
      {"fewer word ids than results", [](JobFixture& f) { f.FinalResultWordIds.pop_back(); }, true},
  };
  for (const BadJobCase& c : cases) {
    SCOPED_TRACE(c.name);
    JobFixture f({"AB", "CD"}, 3, 3, 12345u);
    c.spoil(f);
    // Bind sets the list pointer again, which would undo the case that clears it; that case
    // therefore binds first and is skipped here.
    if (f.Job.WordUsedIndices != nullptr) f.Bind();
    f.WordUsedIndices = {{7, true, true, 7, true}};
    // Both types derive from std::logic_error and neither from the other, so the wrong one fails
    // the test.
    if (c.outOfRange) {
      EXPECT_THROW(f.Job.Execute(), std::out_of_range);
    } else {
      EXPECT_THROW(f.Job.Execute(), std::invalid_argument);
    }
    // An unchanged state shows that the refusal came before a single draw.
    EXPECT_EQ(f.Job.RandomGen, 12345u);
    EXPECT_TRUE(std::all_of(f.FinalResult.begin(), f.FinalResult.end(), [](char16_t ch) { return ch == u'?'; }));
    EXPECT_EQ(f.WordUsedIndices, (Placed{{7, true, true, 7, true}}));
  }
}

TEST(GenerateJob, RunRethrowsWhatTheJobRefused) {
  JobFixture f({"AB", "CD"}, 3, 3, 1u);
  // Two words need an entry at index 2, so two entries are one too few.
  f.PlayableAtStart.resize(2);
  f.Bind();
  EXPECT_THROW(f.Job.Run(), std::invalid_argument);
}

// ---------------------------------------------------------------------------
// RandomRollout and ComputeAvailableWordsAtStart
// ---------------------------------------------------------------------------

TEST(GenerateJob, RolloutDrawsOncePerPlacementUntilNoneIsLeft) {
  const WordLists lists(kEightWords);
  const GridState initial = lists.MakeState(6, 8, false, 2);
  GenerateJob job;
  job.RandomGen = XorShiftStep(9);
  // A copy of the starting state, so the walk by hand and the job draw the same sequence.
  uint32_t random = job.RandomGen;
  GridState byHand = initial.Copy();
  std::vector<GridAction> actions;
  int draws = 0;
  for (;;) {
    // Lists the placements in full, where RandomRollout merely counts them. Equal results show
    // that the counted lookup finds the placement the list has at that index.
    byHand.GetAvailableActions(actions, false);
    if (actions.empty()) break;
    byHand.Next(actions[XorShiftDraw(random, 0, static_cast<int32_t>(actions.size()))]);
    ++draws;
  }
  GridState rolled = initial.Copy();
  AvailableActionCounts counts;
  job.RandomRollout(rolled, counts, 2);
  EXPECT_EQ(rolled.Letters, byHand.Letters);
  EXPECT_EQ(rolled.GridActionHistory, byHand.GridActionHistory);
  EXPECT_EQ(job.RandomGen, random);
  // The history holds words alone, so the coins are added to reach one draw per placement.
  EXPECT_EQ(draws, static_cast<int>(byHand.GridActionHistory.size()) + byHand.CoinsPlaced);
}

struct AvailabilityCase {
  const char* name;
  std::string word;
  Ints cells;  // cell of each letter in a 3 × 3 grid
  bool available;
};

TEST(GenerateJob, AWordIsAvailableAtStartWhenItReadsRightOrUpInOneLine) {
  const AvailabilityCase cases[] = {
      {"left to right", "ABC", {0, 1, 2}, true},
      {"bottom to top", "ABC", {1, 4, 7}, true},
      {"one letter", "A", {4}, true},
      {"right to left", "ABC", {2, 1, 0}, false},
      {"top to bottom", "ABC", {6, 3, 0}, false},
      {"right then up", "ABC", {0, 1, 4}, false},
      {"up then right", "ABC", {0, 3, 4}, false},
      {"across the end of a row", "AB", {2, 3}, false},
      {"with a gap", "AB", {0, 2}, false},
  };
  for (const AvailabilityCase& c : cases) {
    SCOPED_TRACE(c.name);
    const WordLists lists({c.word});
    GridState gs = lists.MakeState(3, 3);
    // The method returns 0 unless the history is as long as the word list, so one blank action
    // stands for the single word.
    gs.GridActionHistory.push_back({});
    // The method judges by these coordinates alone, so no letters need to be put in the grid. Cell
    // = row * 3 + column: 1, 4, 7 climbs column 1.
    for (int32_t k = 0; k < static_cast<int32_t>(c.cells.size()); ++k) gs.WordLettersCoordinates[k] = c.cells[k];
    // The lists start with a value in them to show that ids are appended and earlier content is
    // kept.
    Ints available{42};
    Ints unavailable{43};
    EXPECT_EQ(GenerateJob::ComputeAvailableWordsAtStart(gs, true, &available, &unavailable), c.available ? 1 : 0);
    EXPECT_EQ(available, c.available ? (Ints{42, 0}) : (Ints{42}));
    EXPECT_EQ(unavailable, c.available ? (Ints{43}) : (Ints{43, 0}));
  }
}

TEST(GenerateJob, AvailableWordsAreCountedOnlyOnceEveryWordIsPlaced) {
  const WordLists lists({"AB", "CD", "E"});
  GridState gs = lists.MakeState(3, 3);
  Ints available;
  Ints unavailable;
  // The first field is 0 in all three actions yet picks AB, then E, then CD, so it is not a word
  // id.
  gs.Next({0, ActionType::HorizontalPushClassic, 0, 0});  // AB along row 0
  gs.Next({0, ActionType::VerticalUpwards, 2, 0});         // E in column 2
  EXPECT_EQ(GenerateJob::ComputeAvailableWordsAtStart(gs, true, &available, &unavailable), 0);
  EXPECT_TRUE(available.empty() && unavailable.empty());
  gs.Next({0, ActionType::VerticalDownwards, 0, 0});  // CD down column 0 lifts the A of AB
  // The lists are passed but storing is off, so they must stay empty while the count is still
  // returned.
  EXPECT_EQ(GenerateJob::ComputeAvailableWordsAtStart(gs, false, &available, &unavailable), 1);
  EXPECT_TRUE(available.empty() && unavailable.empty());
  EXPECT_EQ(GenerateJob::ComputeAvailableWordsAtStart(gs, true, &available, &unavailable), 1);
  // E has one letter and so is available. CD reads downwards, and AB is split, with A lifted out
  // of B's row.
  EXPECT_EQ(available, (Ints{2}));
  EXPECT_EQ(unavailable, (Ints{0, 1}));

  const WordLists none(std::vector<std::string>{});
  // With no words the empty history matches the word count, and the result is still 0.
  EXPECT_EQ(GenerateJob::ComputeAvailableWordsAtStart(none.MakeState(2, 2), true, &available, &unavailable), 0);
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Proto
