/*
 * Finds a level's grid by filtering and scoring random rollouts, then edits the winner and copies
 * it out. Execute resets a scratch state from an untouched initial one before each rollout, lets
 * RandomRollout fill it, drops it if a filter fails, and copies it to a second state when one of
 * three measures improves. After the loop WriteWordsBackwards edits that kept state in place, and
 * WriteOutput must follow it to hand over the result. Rollouts and the final shuffle draw in turn
 * from RandomGen, so adding, dropping or moving a draw changes every later one.
 */
#include "board/generator/generate_job.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <string>

#include "board/generator/xorshift.h"
#include "engine/core/thread_pool.h"

namespace Lettora::Scripts::Runtime::Proto {
namespace {

// The game's int arithmetic wraps on overflow; unsigned arithmetic gives the
// same bits without undefined behaviour.
int32_t WrapMul(int32_t a, int32_t b) {
  // In C++20 the cast back is modulo 2^32: 10000 * 214749 = 2147490000 becomes -2147477296.
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
int32_t WrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// letterIndex counts through the joined letters of all words, not within one word, and must be in
// range itself; the check covers the cell found there.
int32_t CellOfLetter(const GridState& gs, int32_t letterIndex) {
  const int32_t cell = gs.WordLettersCoordinates[letterIndex];
  if (cell < 0) throw std::out_of_range("GenerateJob: letter " + std::to_string(letterIndex) + " has no cell");
  return cell;
}

void CheckConstraint(std::span<const int32_t> constraint, const char* name, size_t wordCount) {
  // The tables are indexed by the word count itself, so 2 words need 3 entries.
  if (constraint.size() > wordCount) return;
  throw std::invalid_argument(std::string("GenerateJob: ") + name + " has " + std::to_string(constraint.size()) +
                              " entries; a level of " + std::to_string(wordCount) +
                              " words needs an entry at index " + std::to_string(wordCount));
}

}  // namespace

void GenerateJob::Validate() const {
  if (WordUsedIndices == nullptr) throw std::invalid_argument("GenerateJob: WordUsedIndices is not set");
  const size_t n = WordsStartIndex.size();
  CheckConstraint(TotalReversedWordsConstraint, "TotalReversedWordsConstraint", n);
  CheckConstraint(TotalReversedWordsAtStartConstraint, "TotalReversedWordsAtStartConstraint", n);
  CheckConstraint(PlayableWordsAtStartConstraint, "PlayableWordsAtStartConstraint", n);
  // Must precede the product below: a negative side cast to uint64_t would give a huge cell count
  // and let an overlong FinalResult pass.
  if (GridWidth < 1 || GridHeight < 1) {
    throw std::invalid_argument("GenerateJob: the grid needs at least one column and one row, got " +
                                std::to_string(GridWidth) + " x " + std::to_string(GridHeight));
  }
  const auto cells = static_cast<uint64_t>(GridWidth) * static_cast<uint64_t>(GridHeight);
  if (FinalResult.size() > cells) {
    throw std::out_of_range("GenerateJob: FinalResult has " + std::to_string(FinalResult.size()) +
                            " entries for a grid of " + std::to_string(cells) + " cells");
  }
  if (FinalResultWordIds.size() < FinalResult.size()) {
    throw std::out_of_range("GenerateJob: FinalResultWordIds has " + std::to_string(FinalResultWordIds.size()) +
                            " entries, FinalResult " + std::to_string(FinalResult.size()));
  }
}

void GenerateJob::Run() {
  // Complete waits for the job, so the captured this stays valid while the worker uses it.
  engine::core::ThreadPool::Shared().Schedule([this] { Execute(); }).Complete();
}

void GenerateJob::RandomRollout(GridState& gs, AvailableActionCounts& actions, int32_t /*coinsCount*/) {
  for (;;) {
    // The counts describe gs as it stands, so they are retaken after each Next and before the next
    // draw.
    const int32_t count = gs.CountAvailableActions(actions, IsGamePlayTutorial);
    if (count == 0) return;
    gs.Next(gs.AvailableActionAt(XorShiftDraw(RandomGen, 0, count), actions, IsGamePlayTutorial));
  }
}

void GenerateJob::Execute() {
  Validate();
  const auto n = static_cast<int32_t>(WordsStartIndex.size());
  const GridState initial(Words, WordsLength, WordsStartIndex, GridWidth, GridHeight, Reversed, CoinsCount);
  // Starts as the empty grid, which is what gets written when no rollout is accepted.
  GridState best = initial.Copy();
  GridState working = initial.Copy();
  AvailableActionCounts actions;

  float bestA = std::numeric_limits<float>::lowest();
  int32_t bestB = std::numeric_limits<int32_t>::min();
  int32_t bestC = std::numeric_limits<int32_t>::min();
  for (int32_t rollout = 0; rollout < RolloutCount; ++rollout) {
    initial.CopyToSimilarGridState(working);
    RandomRollout(working, actions, CoinsCount);

    const auto& history = working.GridActionHistory;
    const auto placed = static_cast<int32_t>(history.size());
    // Coins are not part of the history, so they need their own test; a rollout that got stuck
    // early fails here.
    if (placed != n || working.CoinsPlaced != working.CoinsToPlace) continue;
    if (IsGamePlayTutorial && placed >= 3) {
      // The tutorial teaches two horizontal words, then a vertical one.
      if (!IsVertical(history[placed - 1].ActionType) || IsVertical(history[placed - 2].ActionType) ||
          IsVertical(history[placed - 3].ActionType)) {
        continue;
      }
    }
    if (EnforcePlayableWordsAtStartConstraint &&
        ComputeAvailableWordsAtStart(working, false, nullptr, nullptr) != PlayableWordsAtStartConstraint[n]) {
      continue;
    }

    int32_t falls = 0;
    int32_t verticals = 0;
    for (const GridAction& a : history) {
      if (a.ActionType == ActionType::FallFromTopClassic || a.ActionType == ActionType::FallFromTopReversed) ++falls;
      if (IsVertical(a.ActionType)) ++verticals;
    }
    const int32_t maxHeight = *std::max_element(working.ColumnsHeight.begin(), working.ColumnsHeight.end());
    // Fewer falls score higher: 8 words with 3 falls give 79997. A float is exact for whole
    // numbers up to 2^24; above that, close scores can tie.
    const auto measureA = static_cast<float>(WrapSub(WrapMul(10000, n), falls));
    // Peaks when half the words are vertical: of 8 words, 4 vertical score 16, 2 score 12 and 8
    // score 0.
    const int32_t measureB = WrapMul(verticals, WrapSub(n, verticals));
    const int32_t measureC = WrapMul(working.LinesLength[0], maxHeight);
    // Better by any one measure is enough; all three then move together.
    if (measureA > bestA || measureB > bestB || measureC > bestC) {
      // A best value can go down here: scores (79997, 12, 20) give way to (79990, 16, 18), after
      // which 79991 wins by A. The outcome therefore depends on the order of the rollouts.
      working.CopyToSimilarGridState(best);
      bestA = measureA;
      bestB = measureB;
      bestC = measureC;
    }
  }

  WriteWordsBackwards(best);
  WriteOutput(best);
}

void GenerateJob::WriteWordsBackwards(GridState& best) {
  const auto n = static_cast<int32_t>(WordsStartIndex.size());
  const auto placed = static_cast<int32_t>(best.WordsPlacedIndex.size());
  std::vector<int32_t> order(placed);
  std::iota(order.begin(), order.end(), 0);
  // Swaps position j with one drawn from j to placed - 1. This takes one draw per placed word even
  // if nothing is reversed afterwards.
  for (int32_t j = 0; j < placed; ++j) std::swap(order[j], order[XorShiftDraw(RandomGen, j, placed)]);

  std::vector<int32_t> available;
  std::vector<int32_t> unavailable;
  // Must run before the first reversal, which swaps coordinates: a word at cells 0, 1, 2 would
  // become 2, 1, 0 and no longer count as available.
  ComputeAvailableWordsAtStart(best, true, &available, &unavailable);
  std::vector<bool> isAvailable(n, false);
  for (int32_t id : available) isAvailable[id] = true;

  const auto reverse = [&](int32_t position) {
    IdOrientationAndDirection& entry = best.WordsPlacedIndex[position];
    const int32_t s = WordsStartIndex[entry.id];
    const int32_t length = WordsLength[entry.id];
    // HOUSE takes two swaps, H with E and O with S, and U stays. A one-letter word takes none;
    // just its flag flips.
    for (int32_t i = 0; i < length / 2; ++i) {
      const int32_t first = s + i;
      const int32_t last = s + length - 1 - i;
      std::swap(best.Letters[CellOfLetter(best, first)], best.Letters[CellOfLetter(best, last)]);
      // Keeps the map true to the cells for any later reader.
      std::swap(best.WordLettersCoordinates[first], best.WordLettersCoordinates[last]);
    }
    entry.isReversed = !entry.isReversed;
  };
  // Reverses, in shuffled order, the words of one kind (available at start or
  // not) until `limit` of them were visited; other words extend the walk.
  const auto walk = [&](int64_t limit, bool wantAvailable) {
    // With limit 1 and an unwanted word first, limit grows to 2 and the second word is still
    // tried. The placed bound ends the walk when too few words of the kind exist.
    for (int64_t i = 0; i < limit && i < placed; ++i) {
      const int32_t position = order[i];
      if (isAvailable[best.WordsPlacedIndex[position].id] == wantAvailable) {
        reverse(position);
      } else {
        ++limit;
      }
    }
  };

  if (IsGamePlayTutorial && placed >= 3) {
    // Position 1 is the second word placed; neither the tables nor the shuffled order matter here.
    reverse(1);
  } else if (EnforcePlayableWordsAtStartConstraint) {
    const int32_t atStart = TotalReversedWordsAtStartConstraint[n];
    walk(atStart, true);
    // isAvailable still describes the grid before the first walk, so the two walks cannot pick the
    // same word. A negative difference reverses nothing.
    walk(WrapSub(TotalReversedWordsConstraint[n], atStart), false);
  } else {
    const int32_t count = std::min(TotalReversedWordsConstraint[n], placed);
    for (int32_t i = 0; i < count; ++i) reverse(order[i]);
  }
}

void GenerateJob::WriteOutput(const GridState& best) {
  for (size_t i = 0; i < FinalResult.size(); ++i) {
    FinalResult[i] = best.Letters[i].Letter;
    FinalResultWordIds[i] = best.Letters[i].WordIndex;
  }
  const auto placed = static_cast<int32_t>(best.WordsPlacedIndex.size());
  WordUsedIndices->clear();
  for (int32_t q = 0; q < placed; ++q) {
    IdOrientationAndDirection entry = best.WordsPlacedIndex[q];
    // The last word placed gets 0, since the grid was built backwards.
    entry.orderId = placed - 1 - q;
    WordUsedIndices->push_back(entry);
  }
}

int32_t GenerateJob::ComputeAvailableWordsAtStart(const GridState& copy, bool storeAvailableWordsIndexes,
                                                  std::vector<int32_t>* availableWordsIndexes,
                                                  std::vector<int32_t>* unavailableWordsIndexes) {
  const int32_t n = copy.WordCount();
  if (n == 0 || static_cast<int32_t>(copy.GridActionHistory.size()) != n) return 0;
  const int32_t width = copy.GridXSize;
  const int32_t* const cells = copy.WordLettersCoordinates.data();
  int32_t count = 0;
  for (int32_t id = 0; id < n; ++id) {
    const int32_t s = copy.WordsStartIndex[id];
    const int32_t length = copy.WordsLength[id];
    // Rightwards: the cells follow each other in the first letter's row;
    // upwards: each is one row above the last. A step that is both would
    // need a one-column grid, where no step stays in its row. Every letter is
    // looked at (no early way out), which costs less than the mispredicted
    // exits did.
    const int64_t first = CellOfLetter(copy, s);
    // Keeps a word from running over the row end: at width 3, cells 2 and 3 are consecutive, but 2
    // % 3 + 2 = 4 exceeds 3.
    bool right = first % width + length <= width;
    bool up = true;
    bool placed = true;
    for (int32_t k = 1; k < length; ++k) {
      const int64_t cell = cells[s + k];
      // A missing letter is just noted here, so the loop runs on without a branch; the throw comes
      // after it.
      placed &= cell >= 0;
      right &= cell == first + k;
      up &= cell == first + static_cast<int64_t>(k) * width;
    }
    if (!placed) {
      for (int32_t k = 1; k < length; ++k) CellOfLetter(copy, s + k);  // throws, naming the letter
    }
    const bool available = right || up;
    if (available) ++count;
    if (storeAvailableWordsIndexes) {
      std::vector<int32_t>* list = available ? availableWordsIndexes : unavailableWordsIndexes;
      if (list != nullptr) list->push_back(id);
    }
  }
  return count;
}

}  // namespace Lettora::Scripts::Runtime::Proto
