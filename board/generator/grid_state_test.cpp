// Index: Next (each kind, refusals) · GetAvailableActions (order, bounds,
// tutorial, top-down play, coins) · invariants over random rollouts and the
// counted placements against the listing · construction and copies.
#include "board/generator/grid_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/generator/generator_test_kit.h"
#include "board/generator/xorshift.h"

namespace Lettora::Scripts::Runtime::Proto {
namespace {

using testing::Render;
using testing::WordLists;
using Rows = std::vector<std::string>;
using Ints = std::vector<int32_t>;
using Actions = std::vector<GridAction>;

constexpr auto VD = ActionType::VerticalDownwards;
constexpr auto VU = ActionType::VerticalUpwards;
constexpr auto HPC = ActionType::HorizontalPushClassic;
constexpr auto HPR = ActionType::HorizontalPushReversed;
constexpr auto HIC = ActionType::HorizontalInsertClassic;
constexpr auto HIR = ActionType::HorizontalInsertReversed;
constexpr auto FFC = ActionType::FallFromTopClassic;
constexpr auto FFR = ActionType::FallFromTopReversed;
constexpr auto VIU = ActionType::VerticalInsertUpwards;
constexpr auto VID = ActionType::VerticalInsertDownwards;
constexpr auto COIN = ActionType::CoinFallFromTop;

// Every letter's recorded cell holds that letter, and nothing else is recorded.
void ExpectMapMatchesCells(const GridState& gs) {
  int32_t letterCells = 0;
  for (int32_t i = 0; i < static_cast<int32_t>(gs.Letters.size()); ++i) {
    const CellState& cell = gs.Letters[i];
    // A coin cell has HasLetter set too, but its letter index is -1, which must not reach the map
    // lookup below.
    if (!cell.HasLetter || cell.HasCoin) continue;
    ++letterCells;
    EXPECT_EQ(gs.WordLettersCoordinates[cell.LetterIndex], i) << "letter " << cell.LetterIndex;
    EXPECT_EQ(cell.Letter, gs.Words[cell.LetterIndex]);
  }
  // The loop has shown that each letter cell has its own entry; equal totals then rule out entries
  // left over from letters that are no longer on the grid.
  const auto recorded = std::count_if(gs.WordLettersCoordinates.begin(), gs.WordLettersCoordinates.end(),
                                      [](int32_t cell) { return cell >= 0; });
  EXPECT_EQ(recorded, letterCells);
}

// ---------------------------------------------------------------------------
// Next
// ---------------------------------------------------------------------------

struct NextCase {
  const char* name;
  Actions actions;
  Rows rows;
  Ints heights;
  int32_t groundCount;
  // Word ids in the order the swap with the last entry leaves them, which is part of what is
  // checked.
  Ints wordsLeft;
  // In list order, which differs from the order of play after a fall from the top.
  std::vector<IdOrientationAndDirection> placed;
};

// Words "AB" (id 0), "CD" (id 1), "E" (id 2) in a 3 × 3 grid; WordId is a
// position in the words left, which a placement fills by swapping the last in.
TEST(GridState, NextAppliesEachKindOfPlacement) {
  const WordLists lists({"AB", "CD", "E"});
  // The same position may name another word in a later step: AB placed from {0, 1, 2} leaves {2,
  // 1}, so a second position 0 is E. In the upward insert E goes first, leaving {0, 1}; position 1
  // is then CD, whose two letters lift E from row 0 to row 2, with C below D.
  const NextCase cases[] = {
      {"vertical push, first letter on top", {{0, VD, 0, 0}},
       {"...", "A..", "B.."}, {2, 0, 0}, 1, {2, 1}, {{0, false, true, 0, false}}},
      {"vertical push lifts the column", {{0, VD, 0, 0}, {0, VD, 0, 0}},
       {"A..", "B..", "E.."}, {3, 0, 0}, 1, {1}, {{0, false, true, 0, false}, {2, false, true, 0, false}}},
      {"vertical push upwards", {{0, VU, 0, 0}},
       {"...", "B..", "A.."}, {2, 0, 0}, 1, {2, 1}, {{0, false, false, 0, false}}},
      {"vertical insert downwards above row 0", {{0, VD, 0, 0}, {0, VID, 0, 1}},
       {"A..", "E..", "B.."}, {3, 0, 0}, 1, {1}, {{0, false, true, 0, false}, {2, false, true, 0, false}}},
      {"vertical insert upwards at row 0", {{2, VD, 0, 0}, {1, VIU, 0, 0}},
       {"E..", "D..", "C.."}, {3, 0, 0}, 1, {0}, {{2, false, true, 0, false}, {1, false, false, 0, false}}},
      {"horizontal push lifts each column", {{0, VD, 0, 0}, {1, HPC, 0, 0}},
       {"A..", "B..", "CD."}, {3, 1, 0}, 2, {2}, {{0, false, true, 0, false}, {1, true, false, 0, false}}},
      {"horizontal push above the ground row", {{0, VD, 0, 0}, {0, VD, 1, 0}, {0, HPC, 0, 1}},
       {"A..", "CD.", "BE."}, {3, 2, 0}, 2, {},
       {{0, false, true, 0, false}, {2, false, true, 0, false}, {1, true, false, 0, false}}},
      {"horizontal push reversed", {{1, HPR, 0, 0}},
       {"...", "...", "DC."}, {1, 1, 0}, 2, {0, 2}, {{1, true, true, 0, false}}},
      {"horizontal insert moves the columns right", {{0, VD, 0, 0}, {1, HIC, 0, 0}},
       {"...", "..A", "CDB"}, {1, 1, 2}, 3, {2}, {{0, false, true, 0, false}, {1, true, false, 0, false}}},
      {"horizontal insert reversed", {{1, HIR, 0, 0}},
       {"...", "...", "DC."}, {1, 1, 0}, 2, {0, 2}, {{1, true, true, 0, false}}},
      {"fall from top lands on each column and goes first", {{0, VD, 0, 0}, {0, VD, 1, 0}, {0, FFC, 0, 0}},
       {"C..", "AD.", "BE."}, {3, 2, 0}, 2, {},
       {{1, true, false, 0, false}, {0, false, true, 0, false}, {2, false, true, 0, false}}},
      {"fall from top reversed", {{0, VD, 0, 0}, {0, VD, 1, 0}, {0, FFR, 0, 0}},
       {"D..", "AC.", "BE."}, {3, 2, 0}, 2, {},
       {{1, true, true, 0, false}, {0, false, true, 0, false}, {2, false, true, 0, false}}},
      {"coin on top of a column", {{0, VD, 0, 0}, {0, COIN, 0, 0}},
       {"$..", "A..", "B.."}, {3, 0, 0}, 1, {2, 1}, {{0, false, true, 0, false}}},
      {"coin on an empty column", {{0, COIN, 1, 0}},
       {"...", "...", ".$."}, {0, 1, 0}, 1, {0, 1, 2}, {}},
  };
  for (const NextCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The state is made with no coins to place, yet the coin cases work: Next applies a coin
    // without comparing CoinsPlaced to CoinsToPlace, and the limit is kept by the listing.
    GridState gs = lists.MakeState(3, 3);
    for (const GridAction& a : c.actions) gs.Next(a);
    EXPECT_EQ(Render(gs), c.rows);
    EXPECT_EQ(gs.ColumnsHeight, c.heights);
    EXPECT_EQ(gs.LinesLength[0], c.groundCount);
    EXPECT_EQ(gs.WordsLeftToPlaceIndex, c.wordsLeft);
    EXPECT_EQ(gs.WordsPlacedIndex, c.placed);
    const auto coins = std::count_if(c.actions.begin(), c.actions.end(),
                                     [](const GridAction& a) { return a.ActionType == COIN; });
    EXPECT_EQ(gs.CoinsPlaced, coins);
    ASSERT_EQ(gs.GridActionHistory.size(), c.actions.size() - coins);
    ExpectMapMatchesCells(gs);
  }
}

TEST(GridState, CoinCellIsOccupiedWithoutLetterOrWord) {
  const WordLists lists({"AB"});
  // With one column the cell index equals the row: AB pushed down puts B, letter 1 of word 0, in
  // cell 0 and A in cell 1, and the coin lands in cell 2.
  GridState gs = lists.MakeState(1, 3, false, 1);
  gs.Next({0, VD, 0, 0});
  gs.Next({0, COIN, 0, 0});
  EXPECT_EQ(gs.Letters[2], (CellState{true, true, -1, -1, u'$'}));
  EXPECT_EQ(gs.Letters[0], (CellState{true, false, 1, 0, u'B'}));
  EXPECT_EQ(gs.GridActionHistory, (Actions{{0, VD, 0, 0}}));
}

struct BadNextCase {
  const char* name;
  Actions before;
  GridAction action;
  bool outOfRange;  // else invalid_argument
};

TEST(GridState, NextRefusesPlacementsOutsideTheGridAndLeavesTheStateAlone) {
  const WordLists lists({"AB", "CD", "E"});
  // For the insert above the column, CD makes column 0 two high and position 1 is then E; one
  // letter still fits in three rows, so it is row 3 that is refused. For the hole, E is aimed at
  // row 1 of the empty column 1.
  const BadNextCase cases[] = {
      {"word position past the list", {}, {3, VD, 0, 0}, true},
      {"negative word position", {}, {-1, VD, 0, 0}, true},
      {"column past the right edge", {}, {0, VD, 3, 0}, true},
      {"negative column", {}, {0, VU, -1, 0}, true},
      {"horizontal word past the right edge", {}, {1, HPC, 2, 0}, true},
      {"insert past the right edge", {}, {0, HIC, 2, 0}, true},
      {"vertical push taller than the room left", {{1, VD, 0, 0}}, {0, VD, 0, 0}, true},
      {"vertical insert taller than the room left", {{1, VD, 0, 0}}, {0, VID, 0, 0}, true},
      {"vertical insert above the column", {{1, VD, 0, 0}}, {1, VIU, 0, 3}, true},
      {"push over a full column", {{2, VD, 0, 0}, {1, VD, 0, 0}}, {0, HPC, 0, 0}, true},
      {"push at a row past the top", {}, {0, HPC, 0, 3}, true},
      {"push above a column's top would leave a hole", {{0, VD, 0, 0}}, {0, HPC, 1, 1}, true},
      {"fall onto a full column", {{2, VD, 0, 0}, {1, VD, 0, 0}}, {0, FFC, 0, 0}, true},
      {"coin on a full column", {{2, VD, 0, 0}, {1, VD, 0, 0}}, {0, COIN, 0, 0}, true},
      {"kind outside the list", {}, {0, static_cast<ActionType>(11), 0, 0}, false},
  };
  for (const BadNextCase& c : cases) {
    SCOPED_TRACE(c.name);
    GridState gs = lists.MakeState(3, 3);
    for (const GridAction& a : c.before) gs.Next(a);
    const GridState before = gs;
    if (c.outOfRange) {
      EXPECT_THROW(gs.Next(c.action), std::out_of_range);
    } else {
      EXPECT_THROW(gs.Next(c.action), std::invalid_argument);
    }
    // Next makes its checks ahead of its first write. A placement that changed some columns before
    // throwing would show up here.
    EXPECT_EQ(gs.Letters, before.Letters);
    EXPECT_EQ(gs.ColumnsHeight, before.ColumnsHeight);
    EXPECT_EQ(gs.WordsLeftToPlaceIndex, before.WordsLeftToPlaceIndex);
    EXPECT_EQ(gs.GridActionHistory, before.GridActionHistory);
  }
}

// ---------------------------------------------------------------------------
// GetAvailableActions
// ---------------------------------------------------------------------------

TEST(GridState, ListsPlacementsInDrawOrderOnAnEmptyGrid) {
  const WordLists lists({"A", "B"});
  GridState gs = lists.MakeState(2, 1);
  Actions actions{{9, COIN, 9, 9}};  // stale content is cleared
  gs.GetAvailableActions(actions, false);
  // Inserts and pushes come first, word by word, and the vertical pushes of both words follow.
  // Only column 0 is listed, because column 1 lies to the right of an empty ground cell.
  EXPECT_EQ(actions, (Actions{{0, HIC, 0, 0}, {0, HPC, 0, 0}, {1, HIC, 0, 0}, {1, HPC, 0, 0}, {0, VD, 0, 0},
                              {1, VD, 0, 0}}));
  gs.Next({0, VD, 0, 0});
  gs.GetAvailableActions(actions, false);
  // Column 0 is full; column 1 opens because column 0 has a ground cell.
  EXPECT_EQ(actions, (Actions{{0, HIC, 0, 0}, {0, HIC, 1, 0}, {0, HPC, 1, 0}, {0, VD, 1, 0}}));
}

struct ListingCase {
  const char* name;
  std::vector<std::string> words;
  int32_t width, height;
  bool reversed;
  Actions before;
  bool tutorial;
  Actions expected;
};

TEST(GridState, ListsOnlyPlacementsThatFitAndStartNextToTheGround) {
  // In the first case F may go in below E, shift it right, push it up or land on it, or use column
  // 1; columns 2 and 3 wait until column 1 has a ground cell. In the second, AB has no horizontal
  // insert, as two occupied ground cells and two letters exceed three columns, and it cannot push
  // at column 1, row 1, because column 2 is still empty.
  const ListingCase cases[] = {
      {"inserts at every row, the stop rule ends at the first open column",
       {"E", "F"}, 4, 2, false, {{0, VD, 0, 0}}, false,
       {{0, VID, 0, 0}, {0, HIC, 0, 0}, {0, HPC, 0, 0}, {0, HPC, 0, 1}, {0, HIC, 1, 0}, {0, HPC, 1, 0},
        {0, VD, 0, 0}, {0, VD, 1, 0}}},
      {"right edge, full ground row and tall words",
       {"AB", "E", "F"}, 3, 2, false, {{1, VD, 0, 0}, {1, VD, 1, 0}}, false,
       {{0, HPC, 0, 0}, {0, HPC, 0, 1}, {0, HPC, 1, 0}, {0, VD, 2, 0}}},
      {"tutorial: inserts at row 0 and pushes at column 0 only",
       {"AB", "CD", "E"}, 3, 3, false, {{0, HPC, 0, 0}}, true,
       {{0, VID, 0, 0}, {0, HPC, 0, 0}, {0, HPC, 0, 1}, {0, VID, 1, 0}, {1, VID, 0, 0}, {1, HPC, 0, 0},
        {1, HPC, 0, 1}, {1, VID, 1, 0}}},
      {"top-down play uses the upward kinds",
       {"E", "F"}, 4, 2, true, {{0, VU, 0, 0}}, false,
       {{0, VIU, 0, 0}, {0, HIC, 0, 0}, {0, HPC, 0, 0}, {0, HPC, 0, 1}, {0, HIC, 1, 0}, {0, HPC, 1, 0},
        {0, VU, 0, 0}, {0, VU, 1, 0}}},
      {"a word that fits nowhere leaves nothing, not even coins",
       {"ABC"}, 2, 2, false, {}, false, {}},
      {"tutorial never lists coins", {"AB"}, 2, 2, false, {{0, HPC, 0, 0}}, true, {}},
  };
  for (const ListingCase& c : cases) {
    SCOPED_TRACE(c.name);
    const WordLists lists(c.words);
    // Each case has three coins to place, so a list without them is down to the rules: words still
    // left, or the tutorial.
    GridState gs = lists.MakeState(c.width, c.height, c.reversed, 3);
    for (const GridAction& a : c.before) gs.Next(a);
    Actions actions;
    gs.GetAvailableActions(actions, c.tutorial);
    EXPECT_EQ(actions, c.expected);
  }
}

TEST(GridState, CoinsGoOnLetterToppedColumnsBeforeAnyOtherColumn) {
  // "AB" fills column 0 of two rows: only the empty column 1 has room.
  const WordLists one({"AB"});
  GridState full = one.MakeState(2, 2, false, 2);
  full.Next({0, VD, 0, 0});
  Actions actions;
  full.GetAvailableActions(actions, false);
  EXPECT_EQ(actions, (Actions{{0, COIN, 1, 0}}));
  full.Next(actions[0]);
  full.GetAvailableActions(actions, false);
  EXPECT_EQ(actions, (Actions{{0, COIN, 1, 0}})) << "no letter-topped column has room: a coin may top a coin";

  const WordLists two({"AB", "C"});
  // Three rows leave room above both words: AB reaches height 2 in column 0, and C, by then at
  // position 0, height 1 in column 1.
  GridState gs = two.MakeState(2, 3, false, 2);
  gs.Next({0, VD, 0, 0});
  gs.Next({0, VD, 1, 0});
  gs.GetAvailableActions(actions, false);
  EXPECT_EQ(actions, (Actions{{0, COIN, 0, 0}, {0, COIN, 1, 0}}));
  // Column 1 is now two high with a coin on top. It still has room, but it is passed over as long
  // as column 0 qualifies.
  gs.Next({0, COIN, 1, 0});
  gs.GetAvailableActions(actions, false);
  EXPECT_EQ(actions, (Actions{{0, COIN, 0, 0}})) << "column 0 still has a letter on top and room";
  gs.Next(actions[0]);
  // Both coins are down, so the list is empty even though column 1 has a free cell.
  gs.GetAvailableActions(actions, false);
  EXPECT_TRUE(actions.empty()) << "every coin is placed";

  GridState noCoins = two.MakeState(2, 3, false, 0);
  noCoins.Next({0, VD, 0, 0});
  noCoins.Next({0, VD, 1, 0});
  noCoins.GetAvailableActions(actions, false);
  EXPECT_TRUE(actions.empty()) << "no coins to place";
}

// ---------------------------------------------------------------------------
// Invariants over random rollouts
// ---------------------------------------------------------------------------

void ExpectConsistent(const GridState& gs, bool placingWords) {
  int32_t ground = 0;
  for (int32_t col = 0; col < gs.GridXSize; ++col) {
    const int32_t h = gs.ColumnsHeight[col];
    ASSERT_GE(h, 0);
    ASSERT_LE(h, gs.GridYSize);
    for (int32_t row = 0; row < gs.GridYSize; ++row) {
      const CellState& cell = gs.Letters[gs.CellIndex(col, row)];
      // Occupied exactly below the height means no hole in the column and nothing above it. Coins
      // count as occupied, as their HasLetter is set.
      ASSERT_EQ(cell.HasLetter, row < h) << "column " << col << " row " << row;
      if (row >= h) {
        // Free cells must be reset in full, not just unmarked, because Next skips them when it
        // shifts and clears.
        ASSERT_EQ(cell, CellState{}) << "column " << col << " row " << row;
      }
    }
    if (h > 0) ++ground;
    // While words go in, the ground row is filled from the left without holes.
    if (placingWords) {
      // With a ground count of 3, exactly columns 0 to 2 are occupied. A coin may go on an empty
      // column further right, so the rule is not asked for once coins fall.
      ASSERT_EQ(h > 0, col < gs.LinesLength[0]) << "column " << col;
    }
  }
  ASSERT_EQ(gs.LinesLength[0], ground);
  ExpectMapMatchesCells(gs);
  // Words left and words placed together must hold each id once: {2, 1} left and {0} placed sort
  // to {0, 1, 2}. A lost or doubled word breaks the sequence.
  std::vector<int32_t> ids = gs.WordsLeftToPlaceIndex;
  for (const auto& placed : gs.WordsPlacedIndex) ids.push_back(placed.id);
  std::sort(ids.begin(), ids.end());
  for (int32_t i = 0; i < static_cast<int32_t>(ids.size()); ++i) ASSERT_EQ(ids[i], i);
  ASSERT_EQ(static_cast<int32_t>(ids.size()), gs.WordCount());
}

// Walks random rollouts step by step, handing each state and its listing to
// `check` before drawing the next placement as the search does.
template <class Check>
void ForEachRolloutStep(const std::vector<std::string>& words, int32_t width, int32_t height, Check&& check) {
  const WordLists lists(words);
  for (bool reversed : {false, true}) {
    for (bool tutorial : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "reversed " << reversed << ", tutorial " << tutorial);
      // Fixed seeds make a failure repeatable. The generator is not restarted between rollouts, so
      // the 60 of them can differ.
      uint32_t random = XorShiftStep(reversed ? 77u : 1234u);
      const GridState initial = lists.MakeState(width, height, reversed, tutorial ? 0 : 3);
      GridState gs = initial.Copy();
      Actions actions;
      for (int32_t rollout = 0; rollout < 60; ++rollout) {
        // Starts the rollout over in the same buffers, which also puts leftovers of the previous
        // rollout to the test.
        initial.CopyToSimilarGridState(gs);
        for (;;) {
          gs.GetAvailableActions(actions, tutorial);
          // The check also sees the last state, whose list is empty. A failed ASSERT inside it
          // returns only from the check itself, so this wrapper is what stops the walk.
          ASSERT_NO_FATAL_FAILURE(check(gs, actions, tutorial));
          // The loop ends because each placement uses up a word or a coin: eight words and three
          // coins make at most eleven steps.
          if (actions.empty()) break;
          gs.Next(actions[XorShiftDraw(random, 0, static_cast<int32_t>(actions.size()))]);
        }
      }
    }
  }
}

// Lengths run from 2 to 6, with 3, 4 and 5 each occurring twice, so that words sharing a length
// are counted together.
const std::vector<std::string> kLevelWords{"CAT", "HOUSE", "TREE", "SUN", "PLANET", "GO", "RIVER", "MOON"};

TEST(GridState, RandomRolloutsKeepTheGridConsistent) {
  ForEachRolloutStep(kLevelWords, 8, 9, [](const GridState& gs, const Actions& actions, bool tutorial) {
    ASSERT_NO_FATAL_FAILURE(ExpectConsistent(gs, gs.CoinsPlaced == 0));
    const bool wordsLeft = !gs.WordsLeftToPlaceIndex.empty();
    bool roomOnALetter = false;
    for (int32_t col = 0; col < gs.GridXSize; ++col) {
      const int32_t h = gs.ColumnsHeight[col];
      if (h >= 1 && h < gs.GridYSize && !gs.Letters[gs.CellIndex(col, h - 1)].HasCoin) roomOnALetter = true;
    }
    for (const GridAction& a : actions) {
      // In Next a fall and a push at row 0 need the same room, one free cell in each column of the
      // word.
      ASSERT_NE(a.ActionType, FFC) << "a horizontal push is always listed where a fall would fit";
      if (ActionTypeExtensions::IsHorizontal(a.ActionType) && a.GroundIndex > 0) {
        // Cell index and column agree on row 0, so this is the ground cell just left of the word.
        ASSERT_TRUE(gs.Letters[a.GroundIndex - 1].HasLetter) << "starts right of an empty ground cell";
      }
      if (a.ActionType == COIN) {
        ASSERT_FALSE(wordsLeft) << "coins come only after the last word";
        const int32_t h = gs.ColumnsHeight[a.GroundIndex];
        // Height 0 is tested first, as row h - 1 would otherwise lie below the grid.
        if (h == 0 || gs.Letters[gs.CellIndex(a.GroundIndex, h - 1)].HasCoin) {
          ASSERT_FALSE(roomOnALetter) << "a coin off the letters while a letter-topped column has room";
        }
      }
      if (tutorial) {
        ASSERT_TRUE((a.ActionType == gs.VerticalInsertActionTypes[0] && a.RowIndex == 0) ||
                    (a.ActionType == HPC && a.GroundIndex == 0));
      }
      const bool vertical = a.ActionType == VU || a.ActionType == VIU || a.ActionType == VD || a.ActionType == VID;
      if (vertical) {
        ASSERT_EQ(a.ActionType == VU || a.ActionType == VIU, gs.Reversed) << "vertical kinds follow top-down play";
      } else {
        // The reversed horizontal kinds can be applied by Next but are not listed.
        ASSERT_TRUE(a.ActionType == HPC || a.ActionType == HIC || a.ActionType == COIN);
      }
    }
  });
}

TEST(GridState, CountedPlacementsMatchTheListingAtEveryIndex) {
  // One scratch object serves all states and grids below, so counts left from an earlier state
  // would show up as a mismatch.
  AvailableActionCounts counts;
  const auto same = [&](const GridState& gs, const Actions& actions, bool tutorial) {
    // The listing is the reference; the count and the lookup have to agree with it index by index,
    // or a draw would give another placement.
    const int32_t count = gs.CountAvailableActions(counts, tutorial);
    ASSERT_EQ(count, static_cast<int32_t>(actions.size()));
    for (int32_t i = 0; i < count; ++i) ASSERT_EQ(gs.AvailableActionAt(i, counts, tutorial), actions[i]) << i;
    // The count itself is the first index past the end, and the only one tried when nothing is
    // legal.
    ASSERT_THROW(gs.AvailableActionAt(count, counts, tutorial), std::out_of_range);
  };
  ForEachRolloutStep(kLevelWords, 8, 9, same);
  ForEachRolloutStep({"AB", "ABCDEFGHIJ", "C", "DE", "FGH", "IJ"}, 5, 4, same);  // one word fits nowhere
  // Outside the tutorial, four letters in six cells leave room for two of the three coins, so
  // these rollouts end on a full grid.
  ForEachRolloutStep({"A", "B", "C", "D"}, 3, 2, same);  // small grids fill up and take coins on any column
  ForEachRolloutStep(kLevelWords, 19, 5, same);  // open columns spread over three groups of eight
  // Grids too wide or too tall for the counts in 16-bit lanes take the plain count.
  ForEachRolloutStep({"CAT", "HOUSE", "GO", "A"}, 66, 3, same);
  // The 8200 rows are past kLaneRows, which is 8192, as the 66 columns before are past
  // kLaneColumns, which is 64.
  ForEachRolloutStep({"CAT", "HOUSE", "GO", "A"}, 3, 8200, same);
}

TEST(GridState, CountsTakenOnAnotherStateAreRefused) {
  const WordLists lists({"AB", "CD", "E"});
  const GridState fresh = lists.MakeState(3, 3);
  GridState played = lists.MakeState(3, 3);
  played.Next({0, VD, 0, 0});
  // E is at position 0 by now; placing it leaves one word, against the three that the fresh state
  // is counted with.
  played.Next({0, VD, 1, 0});
  AvailableActionCounts counts;
  const int32_t count = fresh.CountAvailableActions(counts, false);
  // The index is below the fresh state's count, so the refusal comes from the mismatch.
  // logic_error is the base of both out_of_range and invalid_argument, so either passes.
  EXPECT_THROW(played.AvailableActionAt(count - 1, counts, false), std::logic_error);
}

// ---------------------------------------------------------------------------
// Construction and copies
// ---------------------------------------------------------------------------

TEST(GridState, StartsEmptyWithEveryWordLeft) {
  const WordLists lists({"AB", "CD", "E"});
  // Width and height differ so that the per-row and per-column lists cannot be mixed up unnoticed.
  const GridState gs = lists.MakeState(3, 4, true, 5);
  EXPECT_TRUE(std::all_of(gs.Letters.begin(), gs.Letters.end(), [](const CellState& c) { return c == CellState{}; }));
  EXPECT_EQ(gs.Letters.size(), 12u);
  EXPECT_EQ(gs.LinesLength, (Ints{0, 0, 0, 0}));
  EXPECT_EQ(gs.ColumnsHeight, (Ints{0, 0, 0}));
  EXPECT_EQ(gs.WordsLeftToPlaceIndex, (Ints{0, 1, 2}));
  EXPECT_EQ(gs.CoinsToPlace, 5);
  EXPECT_EQ(gs.VerticalPushActionTypes[0], VU);
  EXPECT_EQ(gs.VerticalInsertActionTypes[0], VIU);
  const GridState down = lists.MakeState(3, 4, false, 0);
  EXPECT_EQ(down.VerticalPushActionTypes[0], VD);
  EXPECT_EQ(down.VerticalInsertActionTypes[0], VID);
  EXPECT_EQ(down.HorizontalPushActionTypes[0], HPC);
  EXPECT_EQ(down.HorizontalInsertActionTypes[0], HIC);
  EXPECT_EQ(down.FallFromTopActionTypes[0], FFC);
}

TEST(GridState, CopiesCarryEveryFieldAndResetAPlayedState) {
  const WordLists lists({"AB", "CD", "E"});
  const GridState initial = lists.MakeState(3, 3, false, 1);
  GridState played = initial.Copy();
  // Moves the state away from a new one: E inserted at column 0 shifts AB to column 1, CD goes
  // into column 2 and the coin tops AB, giving heights 1, 3 and 2.
  played.Next({0, VD, 0, 0});
  played.Next({0, HIC, 0, 0});
  played.Next({0, VD, 2, 0});
  played.Next({0, COIN, 1, 0});

  const auto expectSame = [](const GridState& a, const GridState& b) {
    EXPECT_EQ(a.Letters, b.Letters);
    EXPECT_EQ(a.LinesLength, b.LinesLength);
    EXPECT_EQ(a.ColumnsHeight, b.ColumnsHeight);
    EXPECT_EQ(a.WordsLeftToPlaceIndex, b.WordsLeftToPlaceIndex);
    EXPECT_EQ(a.WordsPlacedIndex, b.WordsPlacedIndex);
    EXPECT_EQ(a.GridActionHistory, b.GridActionHistory);
    EXPECT_EQ(a.WordLettersCoordinates, b.WordLettersCoordinates);
    EXPECT_EQ(a.CoinsPlaced, b.CoinsPlaced);
    EXPECT_EQ(a.Reversed, b.Reversed);
  };
  expectSame(played.Copy(), played);
  GridState target = initial.Copy();
  played.CopyToSimilarGridState(target);
  expectSame(target, played);
  // The same reset as between rollouts: the filled lists of placed words and history must become
  // empty again, and the occupied cells too.
  initial.CopyToSimilarGridState(target);
  expectSame(target, initial);

  // One row more gives twelve cells instead of nine, and the copy is refused rather than resized.
  GridState other = lists.MakeState(3, 4);
  EXPECT_THROW(played.CopyToSimilarGridState(other), std::invalid_argument);
}

struct BadStateCase {
  const char* name;
  // The raw buffers are given directly, because WordLists works out matching starts and lengths by
  // itself.
  std::u16string words;
  Ints lengths, starts;
  int32_t width, height;
};

TEST(GridState, RefusesGridsAndWordListsItCannotIndex) {
  // 65536 x 65536 is 4294967296, above the int32_t limit of 2147483647. In the last case two
  // starts stand against one length.
  const BadStateCase cases[] = {
      {"no column", u"AB", {2}, {0}, 0, 3},
      {"no row", u"AB", {2}, {0}, 3, 0},
      {"too many cells for an int", u"AB", {2}, {0}, 65536, 65536},
      {"empty word", u"AB", {2, 0}, {0, 2}, 3, 3},
      {"word past the buffer", u"AB", {3}, {0}, 3, 3},
      {"negative start", u"AB", {1}, {-1}, 3, 3},
      {"fewer lengths than words", u"AB", {1}, {0, 1}, 3, 3},
  };
  for (const BadStateCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(GridState(c.words, c.lengths, c.starts, c.width, c.height, false, 0), std::invalid_argument);
  }
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Proto
