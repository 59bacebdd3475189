/*
 * Feeds small literal inputs to the helpers around grid building and compares them with
 * hand-worked results, from grid dimensions and retry seeds to the layout of found words. Several
 * output containers start with junk in them, so a helper that appended instead of replacing would
 * fail. The tests share no data; the layout ones build their input through Zone.
 */
#include "board/generation/grid_generation.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "board/generator/xorshift.h"
#include "engine/core/log.h"

namespace Lettora::Scripts::Runtime::Proto {
namespace {

// The longer side b is the larger of word count and longest word: 7 words of at most 3 letters
// give b = 7, and 7 / 1.5 rounds up to 5 columns. Expected pairs are columns, then rows.
TEST(GridSize, FromWordsAndZone) {
  struct Case {
    int32_t words, longest;
    float ratio;
    bool tutorial;
    GridSize expected;
  } cases[] = {
      {6, 5, 2.0f, false, {3, 6}},   // tall zone: b rows, ceil(b / r) columns
      {6, 5, 1.0f, false, {6, 6}},
      {7, 3, 1.5f, false, {5, 7}},   // ceil(4.67)
      {4, 8, 0.5f, false, {8, 4}},   // wide zone: b columns, ceil(r × b) rows
      {6, 5, 2.0f, true, {6, 6}},    // the tutorial is square whatever the zone
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ComputeGridSize(c.words, c.longest, c.ratio, c.tutorial), c.expected)
        << c.words << " words, longest " << c.longest << ", ratio " << c.ratio;
  }
}

TEST(GridConstraint, ParsesTheShippedFormAndRefusesOthers) {
  EXPECT_EQ(GridConstraintOnEachNumberOfWords::Parse(R"({"constraint":[0,1,2]})").Constraint(),
            (std::vector<int32_t>{0, 1, 2}));
  // nlohmann's plain integer conversion narrows silently, so refusing 9999999999 takes a range
  // check of its own, reported through the same exception base as syntax errors.
  for (const char* bad : {R"({"constraint":3})", R"({"constraint":[1,"2"]})", R"({"other":[1]})",
                          R"({"constraint":[1,9999999999]})", "not json"}) {
    EXPECT_THROW(GridConstraintOnEachNumberOfWords::Parse(bad), nlohmann::json::exception) << bad;
  }
}

TEST(GridConstraint, AShortTableIsPaddedWithItsLastEntryAndLogsOnce) {
  const std::vector<int32_t> table{1, 1, 2, 3};
  std::vector<int32_t> out{9, 9, 9, 9, 9, 9, 9, 9};
  {
    engine::core::ScopedLogCapture log;
    FitConstraintToWordCount(table, 3, "k", out);
    EXPECT_EQ(out, (std::vector<int32_t>{1, 1, 2, 3}));  // entry N exists: cut to N + 1, nothing logged
    EXPECT_TRUE(log->Entries().empty());
  }
  engine::core::ScopedLogCapture log;
  // Six words need entries 0 to 6; the table ends at entry 3, so entries 4 to 6 repeat its value.
  FitConstraintToWordCount(table, 6, "grid_generation_x", out);
  EXPECT_EQ(out, (std::vector<int32_t>{1, 1, 2, 3, 3, 3, 3}));
  // ASSERT rather than EXPECT, because the next line indexes the first entry.
  ASSERT_EQ(log->Entries().size(), 1u);
  EXPECT_NE(log->Entries()[0].message.find("grid_generation_x"), std::string::npos);
  FitConstraintToWordCount({}, 2, "empty", out);
  EXPECT_EQ(out, (std::vector<int32_t>{0, 0, 0}));
}

TEST(GenerationSeed, ARetryNeverRepeatsTheFailingSeed) {
  EXPECT_EQ(SeedFromClockSeconds(1.2345), 1235u);
  EXPECT_EQ(SeedFromClockSeconds(0), 0u);
  EXPECT_EQ(NextRetrySeed(500, 400), 500u);                 // the clock moved: its seed
  EXPECT_EQ(NextRetrySeed(400, 400), XorShiftStep(400));    // frozen clock: stepped once
  EXPECT_EQ(NextRetrySeed(0, 0), 1u);                       // 0 is the xorshift's fixed point
  uint32_t seed = 77;
  for (int i = 0; i < 5; ++i) {
    // With the clock stuck at 77, seed 77 is stepped, then 77 differs from the stepped seed and
    // comes back. The seeds alternate, so only neighbouring attempts are sure to differ.
    const uint32_t next = NextRetrySeed(77, seed);
    EXPECT_NE(next, seed);
    seed = next;
  }
}

TEST(FakeWordFiller, WordsEndToEndWithLengthsAndStarts) {
  std::vector<char16_t> words{u'X'};
  std::vector<int32_t> lengths{9}, starts{9};
  std::vector<IdOrientationAndDirection> used(2);
  FakeWordFiller({"cat", "Dog", "\xc3\x89T\xc3\x89"}, words, lengths, starts, used);  // ÉTÉ: 3 UTF-16 units
  EXPECT_EQ(std::u16string(words.begin(), words.end()), u"CATDOG\u00C9T\u00C9");
  EXPECT_EQ(lengths, (std::vector<int32_t>{3, 3, 3}));
  EXPECT_EQ(starts, (std::vector<int32_t>{0, 3, 6}));
  EXPECT_TRUE(used.empty());
}

TEST(WordOrder, ShorterFirstThenTextIgnoringCase) {
  std::vector<std::string> words{"bird", "Cat", "ant", "Ape", "ox"};
  // The length tie is settled without case: a plain byte comparison would put "Ape" before "ant",
  // since capitals sort first.
  std::sort(words.begin(), words.end(), WordLengthAndLexicographicLess);
  EXPECT_EQ(words, (std::vector<std::string>{"ox", "ant", "Ape", "Cat", "bird"}));
}

TEST(GridStatistics, MeanAndStandardDeviation) {
  EXPECT_EQ(ComputeMeanAndStandardDeviation(0, 0, {}), (std::pair<float, float>{0, 0}));
  const std::vector<int32_t> values{2, 4};
  // Takes the sum and the count, and returns the deviation before the mean. Both values lie 1 from
  // the mean, so dividing by the count gives 1; dividing by count - 1 would give the square root
  // of 2.
  const auto [sd, mean] = ComputeMeanAndStandardDeviation(6, 2, values);
  EXPECT_FLOAT_EQ(mean, 3);
  EXPECT_FLOAT_EQ(sd, 1);
}

FoundWordsZone Zone(float width, float height) {
  FoundWordsZone z;
  z.width = width;
  z.height = height;
  z.spaceBetweenWords = 1;
  z.spaceBetweenLines = 1;
  z.ratioDelta = 0.5f;
  z.maxRatioAttempts = 3;
  return z;
}

TEST(FoundWordsLayout, WordsThatFitStayOnOneLineAtTheFirstRatio) {
  const std::vector<int32_t> lengths{3, 4}, order{0, 1};
  const auto layout = LayoutFoundWords(order, lengths, Zone(10, 5));  // capacity floor(11) letters
  EXPECT_FLOAT_EQ(layout.letterRatio, 1.1f);
  EXPECT_EQ(layout.ratioLines, 1);
  ASSERT_EQ(layout.lines.size(), 1u);
  ASSERT_EQ(layout.lines[0].size(), 7u);
  const auto& second = layout.lines[0][3];  // first letter of word 1, after one letter of gap
  EXPECT_EQ(second.wordId, 1);
  EXPECT_FLOAT_EQ(second.xWithSpace, 4);
  EXPECT_EQ(second.column, 3);
  // A letter is 1 / 1.1 wide; half a letter reaches its centre, 4 letters precede it, and
  // subtracting half the width of 10 puts x = 0 mid-zone.
  EXPECT_FLOAT_EQ(second.localX, 0.5f / 1.1f + 4 / 1.1f - 5);
  ASSERT_EQ(layout.placed.size(), 2u);
  EXPECT_EQ(layout.placed[1].column, 3);
}

TEST(FoundWordsLayout, NoGapAfterAWordThatEndsAtTheCapacity) {
  // Capacity floor(4 × 1.1) = 4: "ABCD" fills line 0 exactly, the next word starts line 1 at 0.
  const std::vector<int32_t> lengths{4, 2}, order{0, 1};
  const auto layout = LayoutFoundWords(order, lengths, Zone(4, 5));
  EXPECT_EQ(layout.ratioLines, 2);
  ASSERT_EQ(layout.lines.size(), 2u);
  EXPECT_FLOAT_EQ(layout.lines[1][0].xWithSpace, 0);
  EXPECT_EQ(layout.lines[1][0].line, 1);
  EXPECT_LT(layout.lines[1][0].localY, layout.lines[0][0].localY);
}

TEST(FoundWordsLayout, AListThatFitsNoRatioStopsAtTheLineLimit) {
  // Height 0.5: only the first line fits at every ratio tried; three words of 3 in width 3.
  const std::vector<int32_t> lengths{3, 3, 3}, order{0, 1, 2};
  // The last ratio, 2.6, allows floor(7.8) = 7 letters per line: two words and their gap fit
  // exactly, but all three would need 11.
  const auto layout = LayoutFoundWords(order, lengths, Zone(3, 0.5f));
  EXPECT_EQ(layout.ratioLines, 0);
  EXPECT_FLOAT_EQ(layout.letterRatio, 1.1f + 3 * 0.5f);  // kept at its last value
  EXPECT_LT(layout.placed.size(), 3u);                   // the rest get no tiles
  for (const auto& line : layout.lines) {
    for (const auto& tile : line) EXPECT_NE(tile.wordId, 2);
  }
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Proto
