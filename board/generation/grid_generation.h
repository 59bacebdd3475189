#pragma once
/// The arithmetic of building a level's grid, apart from the board so each
/// rule can be checked on its own: the grid size from the words and the
/// screen, the per-word-count constraint tables, the seed of each attempt,
/// the generator's word lists, the found-words layout and the grid statistics.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/generator/grid_types.h"

namespace Lettora::Scripts::Runtime::Proto {

struct GridSize {
  int32_t width = 0;
  int32_t height = 0;
  bool operator==(const GridSize&) const = default;
};

/// b = max(word count, longest word). A zone at least as high as wide keeps
/// b rows and narrows the columns to ceil(b / ratio); a wider zone keeps b
/// columns and ceil(ratio × b) rows. The tutorial grid is always b × b.
GridSize ComputeGridSize(int32_t wordCount, int32_t longestWordLength, float zoneRatio, bool tutorial);

/// One constraint table: entry N applies to a level of N words.
/// Text form: {"constraint":[...]}.
struct GridConstraintOnEachNumberOfWords {
  std::vector<int32_t> constraint;
  const std::vector<int32_t>& Constraint() const { return constraint; }
  /// Refuses text that is not an object with an integer array "constraint"
  /// (nlohmann's exceptions; out-of-range integers name the member).
  static GridConstraintOnEachNumberOfWords Parse(std::string_view json);
};

/// Entries 0..wordCount of `table` into `out` (storage kept). A table too
/// short for the word count is padded with its last entry and one error
/// naming `key` is logged; an empty table pads with 0. The generator refuses
/// a table without an entry at N, so it never gets one.
void FitConstraintToWordCount(std::span<const int32_t> table, int32_t wordCount, std::string_view key,
                              std::vector<int32_t>& out);

/// The seed of an attempt from the clock (seconds since start × 1000,
/// truncated to 32 bits).
uint32_t SeedFromClockSeconds(double seconds);
/// A retry must not repeat the failing search: a clock seed equal to the
/// previous one is stepped once through the xorshift.
uint32_t NextRetrySeed(uint32_t clockSeed, uint32_t previousSeed);

/// The generator's word lists from the words still in the grid: letters end
/// to end (UTF-16, upper case for ASCII), lengths, start offsets; the placed
/// list is emptied.
void FakeWordFiller(const std::vector<std::string>& gridWords, std::vector<char16_t>& words,
                    std::vector<int32_t>& wordsLength, std::vector<int32_t>& wordsStartIndex,
                    std::vector<IdOrientationAndDirection>& wordsUsedIndices);

/// Shorter words first, equal lengths by text ignoring (ASCII) case.
bool WordLengthAndLexicographicLess(std::string_view a, std::string_view b);

/// (standard deviation, mean); (0, 0) for no values.
std::pair<float, float> ComputeMeanAndStandardDeviation(int32_t totals, int32_t valuesLength,
                                                        std::span<const int32_t> values);

/// The found-words display's measures, in world units scaled by the zoom.
struct FoundWordsZone {
  float width = 0;                 // Wf
  float height = 0;                // Hf
  float centreY = 0;               // yc: the first line's reference height
  float spaceBetweenWords = 1;     // letter units
  float spaceBetweenLines = 1;     // letter units
  float ratioDelta = 0.1f;         // added to the ratio after each failed attempt
  int32_t maxRatioAttempts = 10;
};

struct FoundWordTile {
  int32_t wordId = 0;
  int32_t letter = 0;      // index in the word
  float xWithSpace = 0;    // letter units along the line, gaps included
  int32_t column = 0;      // index in the line
  int32_t line = 0;
  float localX = 0, localY = 0;
};

struct FoundWordPlace {
  int32_t wordId = 0;
  int32_t line = 0;
  int32_t column = 0;
};

struct FoundWordsLayout {
  float letterRatio = 1.1f;                      // a tile's scale is 1 / letterRatio
  int32_t ratioLines = 0;                        // lines of the accepted attempt; 0 when none fitted
  std::vector<std::vector<FoundWordTile>> lines;  // charsFound: one list per line (the last may be empty)
  std::vector<FoundWordPlace> placed;            // words that got tiles, in layout order
};

/// Lays the words (ids in display order, each with its length) out in rows:
/// the largest tile scale at which every word fits, then one tile per letter.
/// Words past the display's last line get no tiles.
FoundWordsLayout LayoutFoundWords(std::span<const int32_t> orderedIds, std::span<const int32_t> wordsLength,
                                  const FoundWordsZone& zone);

}  // namespace Lettora::Scripts::Runtime::Proto
