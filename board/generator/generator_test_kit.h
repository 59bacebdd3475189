#pragma once
/// Test kit of the grid generator: word lists from plain strings, a grid
/// rendered as text rows, and a job that owns every buffer it points at.

#include <cstdint>
#include <string>
#include <vector>

#include "board/generator/generate_job.h"
#include "board/generator/grid_state.h"

namespace Lettora::Scripts::Runtime::Proto::testing {

/// The three word lists the generator reads, laid out as the board lays them.
struct WordLists {
  explicit WordLists(const std::vector<std::string>& words) {
    for (const std::string& word : words) {
      WordsStartIndex.push_back(static_cast<int32_t>(Words.size()));
      WordsLength.push_back(static_cast<int32_t>(word.size()));
      for (char ch : word) Words.push_back(static_cast<char16_t>(ch));
    }
  }
  GridState MakeState(int32_t width, int32_t height, bool reversed = false, int32_t coins = 0) const {
    return GridState(Words, WordsLength, WordsStartIndex, width, height, reversed, coins);
  }
  std::u16string Words;
  std::vector<int32_t> WordsLength;
  std::vector<int32_t> WordsStartIndex;
};

/// Rows from the top row down; '.' is an empty cell, '$' a coin.
inline std::vector<std::string> Render(const std::vector<char16_t>& cells, int32_t width, int32_t height) {
  std::vector<std::string> rows;
  for (int32_t row = height - 1; row >= 0; --row) {
    std::string line;
    for (int32_t col = 0; col < width; ++col) {
      const char16_t ch = cells[row * width + col];
      line.push_back(ch == 0 ? '.' : static_cast<char>(ch));
    }
    rows.push_back(line);
  }
  return rows;
}

inline std::vector<std::string> Render(const GridState& gs) {
  std::vector<char16_t> cells;
  for (const CellState& cell : gs.Letters) cells.push_back(cell.Letter);
  return Render(cells, gs.GridXSize, gs.GridYSize);
}

/// A job over buffers it owns, filled the way the board fills it; the
/// constraint arrays default to zeros with an entry for every word count.
struct JobFixture {
  JobFixture(const std::vector<std::string>& words, int32_t width, int32_t height, uint32_t randomGen)
      : Lists(words),
        TotalReversed(words.size() + 1, 0),
        TotalReversedAtStart(words.size() + 1, 0),
        PlayableAtStart(words.size() + 1, 0),
        FinalResult(static_cast<size_t>(width) * height, u'?'),
        FinalResultWordIds(static_cast<size_t>(width) * height, 99) {
    Job.GridWidth = width;
    Job.GridHeight = height;
    Job.RandomGen = randomGen;
    Bind();
  }
  JobFixture(const JobFixture&) = delete;  // the job points into this object
  JobFixture& operator=(const JobFixture&) = delete;
  /// Points the job at the buffers again, after a test resized one.
  void Bind() {
    Job.Words = Lists.Words;
    Job.WordsLength = Lists.WordsLength;
    Job.WordsStartIndex = Lists.WordsStartIndex;
    Job.TotalReversedWordsConstraint = TotalReversed;
    Job.TotalReversedWordsAtStartConstraint = TotalReversedAtStart;
    Job.PlayableWordsAtStartConstraint = PlayableAtStart;
    Job.FinalResult = FinalResult;
    Job.FinalResultWordIds = FinalResultWordIds;
    Job.WordUsedIndices = &WordUsedIndices;
  }
  std::vector<std::string> Grid() const { return Render(FinalResult, Job.GridWidth, Job.GridHeight); }

  WordLists Lists;
  std::vector<int32_t> TotalReversed;
  std::vector<int32_t> TotalReversedAtStart;
  std::vector<int32_t> PlayableAtStart;
  std::vector<char16_t> FinalResult;
  std::vector<int32_t> FinalResultWordIds;
  std::vector<IdOrientationAndDirection> WordUsedIndices;
  GenerateJob Job;
};

}  // namespace Lettora::Scripts::Runtime::Proto::testing
