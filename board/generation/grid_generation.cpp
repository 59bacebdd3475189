/*
 * Free functions that size the grid, prepare the generator's input and lay out the found words.
 * They keep no state between calls: results come back as values or in the caller's vectors, which
 * are emptied first. When an attempt fails, NextRetrySeed turns a new clock seed into one that
 * differs from the last. LayoutFoundWords works in two passes, a search for a ratio with TryRatio
 * and then the placing of tiles; both must wrap lines by the same rule, or the accepted ratio
 * would not match the rows produced.
 */
#include "board/generation/grid_generation.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "board/dictionary/utf8.h"
#include "board/generator/xorshift.h"
#include "engine/core/log.h"
#include "engine/io/json_parse.h"
#include "engine/io/json_read.h"

namespace Lettora::Scripts::Runtime::Proto {

GridSize ComputeGridSize(int32_t wordCount, int32_t longestWordLength, float zoneRatio, bool tutorial) {
  const int32_t b = std::max(wordCount, longestWordLength);
  if (tutorial) return {b, b};
  // With b = 8, a ratio of 1.5 gives ceil(5.33) = 6 columns by 8 rows, and 0.75 gives 8 columns by
  // 6 rows. The longer side stays b, so the longest word fits along it.
  if (zoneRatio >= 1) return {static_cast<int32_t>(std::ceil(static_cast<float>(b) / zoneRatio)), b};
  return {b, static_cast<int32_t>(std::ceil(zoneRatio * static_cast<float>(b)))};
}

GridConstraintOnEachNumberOfWords GridConstraintOnEachNumberOfWords::Parse(std::string_view json) {
  const auto document = engine::io::ParseJson(json);
  const auto& array = document.at("constraint");
  // Needed because nlohmann also iterates over objects and single values: without it
  // {"constraint":5} would pass as a table of one entry.
  if (!array.is_array()) {
    throw nlohmann::json::type_error::create(302, "\"constraint\" must be an array", &array);
  }
  GridConstraintOnEachNumberOfWords out;
  out.constraint.reserve(array.size());
  for (const auto& entry : array) out.constraint.push_back(engine::io::ReadJsonInteger<int32_t>(entry, "constraint"));
  return out;
}

void FitConstraintToWordCount(std::span<const int32_t> table, int32_t wordCount, std::string_view key,
                              std::vector<int32_t>& out) {
  // One more than the word count, because entry N itself must exist. For 4 words the table {4,5,6}
  // becomes {4,5,6,6,6}; for 1 word it becomes {4,5}.
  const size_t needed = static_cast<size_t>(std::max(wordCount, 0)) + 1;
  // Cleared before the table is read, so the table must not be a view of this same vector.
  out.clear();
  out.insert(out.end(), table.begin(), table.begin() + static_cast<std::ptrdiff_t>(std::min(needed, table.size())));
  if (out.size() < needed) {
    engine::core::Log::Error("Grid constraint \"" + std::string(key) + "\" has no entry for " +
                             std::to_string(wordCount) + " words; its last entry is used");
    out.resize(needed, table.empty() ? 0 : table.back());
  }
}

uint32_t SeedFromClockSeconds(double seconds) {
  const double ms = std::round(seconds * 1000.0);
  // Written as a negation so that NaN ends here too, along with zero and negative times.
  if (!(ms > 0)) return 0;
  // Reduced before the cast, since converting a double that is out of range is undefined.
  // 4294967297 ms gives seed 1.
  return static_cast<uint32_t>(static_cast<uint64_t>(std::fmod(ms, 4294967296.0)));
}

uint32_t NextRetrySeed(uint32_t clockSeed, uint32_t previousSeed) {
  // Clock seeds count whole milliseconds, so two quick attempts can get the same one. Only the
  // previous seed is compared, not earlier ones.
  if (clockSeed != previousSeed) return clockSeed;
  const uint32_t stepped = XorShiftStep(previousSeed);
  // 0 is the xorshift's fixed point: it would repeat forever.
  return stepped != previousSeed ? stepped : previousSeed + 1;
}

void FakeWordFiller(const std::vector<std::string>& gridWords, std::vector<char16_t>& words,
                    std::vector<int32_t>& wordsLength, std::vector<int32_t>& wordsStartIndex,
                    std::vector<IdOrientationAndDirection>& wordsUsedIndices) {
  words.clear();
  wordsLength.clear();
  wordsStartIndex.clear();
  wordsUsedIndices.clear();
  // A word's position in the input is its index in both lists: "cat" and "Dog" give the letters
  // CATDOG, starts 0 and 3, and lengths 3 and 3.
  for (const auto& word : gridWords) {
    const auto start = static_cast<int32_t>(words.size());
    for (size_t pos = 0; pos < word.size();) {
      char32_t c = Board::DecodeUtf8(word, pos);
      if (c >= U'a' && c <= U'z') c -= 32;
      if (c > 0xFFFF) c = Board::kReplacementCharacter;  // one cell holds one UTF-16 unit
      words.push_back(static_cast<char16_t>(c));
    }
    wordsStartIndex.push_back(start);
    // Counts the units added, not the bytes: "né" has three bytes but fills two cells.
    wordsLength.push_back(static_cast<int32_t>(words.size()) - start);
  }
}

bool WordLengthAndLexicographicLess(std::string_view a, std::string_view b) {
  // Sizes are in bytes, so "né" sorts after "zz". Words that differ only in ASCII case count as
  // equal.
  if (a.size() != b.size()) return a.size() < b.size();
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
    return static_cast<unsigned char>(lower(x)) < static_cast<unsigned char>(lower(y));
  });
}

std::pair<float, float> ComputeMeanAndStandardDeviation(int32_t totals, int32_t valuesLength,
                                                        std::span<const int32_t> values) {
  // Avoids dividing by zero. Otherwise totals must be the sum of the values and valuesLength their
  // number; neither is checked.
  if (valuesLength == 0) return {0.f, 0.f};
  const float mean = static_cast<float>(totals) / static_cast<float>(valuesLength);
  float sum = 0;
  for (int32_t v : values) sum += (static_cast<float>(v) - mean) * (static_cast<float>(v) - mean);
  // The deviation comes first, despite the order in the name. Values 2, 4, 4, 4, 5, 5, 7, 9 with
  // total 40 give {2, 5}.
  return {std::sqrt(sum / static_cast<float>(valuesLength)), mean};
}

namespace {

// One attempt of the ratio search: the number of lines, or 0 when a line past the limit was needed.
int32_t TryRatio(std::span<const int32_t> orderedIds, std::span<const int32_t> lengths, const FoundWordsZone& zone,
                 float ratio) {
  const float capacity = std::floor(zone.width * ratio);
  const float maxLines = zone.height * ratio / zone.spaceBetweenLines;
  int32_t lines = 1;
  float x = 0;
  for (int32_t id : orderedIds) {
    const auto length = static_cast<float>(lengths[static_cast<size_t>(id)]);
    for (;;) {
      x += length;
      if (x > capacity) {
        // With capacity 11 and a gap of 1, lengths 5 and 5 fill a line exactly and a following 3
        // opens the second. A word longer than the capacity keeps opening lines until the limit
        // ends the attempt.
        ++lines;
        if (static_cast<float>(lines) > maxLines) return 0;
        x = 0;
        continue;
      }
      if (x < capacity) x += zone.spaceBetweenWords;
      break;
    }
  }
  return lines;
}

}  // namespace

FoundWordsLayout LayoutFoundWords(std::span<const int32_t> orderedIds, std::span<const int32_t> wordsLength,
                                  const FoundWordsZone& zone) {
  FoundWordsLayout out;
  float ratio = 1.1f;
  int32_t lines = 0;
  // Each step shrinks the tiles, which raises both the letters per line and the lines allowed. If
  // no attempt fits, lines stays 0 and the layout goes on with the ratio raised once more after
  // the last try.
  for (int32_t attempt = 0; attempt < zone.maxRatioAttempts; ++attempt) {
    lines = TryRatio(orderedIds, wordsLength, zone, ratio);
    if (lines > 0) break;
    ratio += zone.ratioDelta;
  }
  out.letterRatio = ratio;
  out.ratioLines = lines;

  const float R = ratio;
  const float capacity = std::floor(zone.width * R);
  const float gapLines = zone.spaceBetweenLines;
  // Centres the block of lines: with three lines the first sits one line step above centreY and
  // the second exactly on it.
  const float firstLineY = zone.centreY + gapLines * ((static_cast<float>(lines) - 1) / R * 0.5f);
  out.lines.emplace_back();
  float x = 0;
  int32_t line = 0, column = 0;
  for (int32_t id : orderedIds) {
    const int32_t length = wordsLength[static_cast<size_t>(id)];
    for (;;) {
      if (x + static_cast<float>(length) <= capacity) {
        for (int32_t k = 0; k < length; ++k) {
          FoundWordTile tile;
          tile.wordId = id;
          tile.letter = k;
          tile.xWithSpace = x + static_cast<float>(k);
          // Counts letters only, while x includes the gaps: after a five-letter word and a gap of
          // 1, the next word starts at column 5 but x 6.
          tile.column = column + k;
          tile.line = line;
          // Half a tile reaches the letter's centre, and half the width moves the origin to the
          // zone's middle. At R = 2 and width 10 the first letter lies at 0.25 - 5 = -4.75.
          tile.localX = 0.5f / R + (x + static_cast<float>(k)) / R - zone.width / 2;
          tile.localY = firstLineY - static_cast<float>(line) / R * gapLines;
          out.lines.back().push_back(tile);
        }
        out.placed.push_back({id, line, column});
        x += static_cast<float>(length);
        if (x < capacity) x += zone.spaceBetweenWords;
        column += length;
        break;
      }
      out.lines.emplace_back();
      // line counts from zero, so line + 2 is the number of lines including the new one, the same
      // limit as in TryRatio. Stopping here leaves the list just added empty, and this word and
      // all later ones unplaced, even shorter ones.
      if (zone.height * R / gapLines < static_cast<float>(line + 2)) return out;
      ++line;
      x = 0;
      column = 0;
    }
  }
  return out;
}

}  // namespace Lettora::Scripts::Runtime::Proto
