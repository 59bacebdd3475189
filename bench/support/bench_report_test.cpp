/*
 * Checks the numbers behind the goal lines with small hand-worked inputs: the median and range,
 * the pairing of ratios, and the met or missed verdicts as they appear in the printed text.
 */
#include "bench/support/bench_report.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench_report {
namespace {

TEST(BenchReportSpread, TakesTheMiddleValueOrTheMeanOfTheMiddleTwo) {
  struct Case {
    std::vector<double> values;
    double median, min, max;
  };
  const Case cases[] = {
      {{4.49, 0.75, 3.0}, 3.0, 0.75, 4.49},  // not the last repetition
      {{2, 1, 4, 3}, 2.5, 1, 4},
      {{7}, 7, 7, 7},
  };
  for (const Case& c : cases) {
    const Spread spread = Summarise(c.values);
    EXPECT_DOUBLE_EQ(spread.median, c.median);
    EXPECT_DOUBLE_EQ(spread.min, c.min);
    EXPECT_DOUBLE_EQ(spread.max, c.max);
    EXPECT_EQ(spread.count, c.values.size());
  }
  EXPECT_EQ(Summarise({}).count, 0u);
}

// 2/1 and 6/3 both give 2; 9/0 is dropped without shifting later pairs, and the 5 has no value to
// pair with.
TEST(BenchReportRatios, PairsRepetitionsAndDropsZeroReferences) {
  EXPECT_EQ(Ratios({2, 9, 6}, {1, 0, 3, 5}), (std::vector<double>{2, 2}));
}

std::string Printed(const Summary& summary) {
  char* text = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&text, &size);
  summary.Print(out);
  // Closing flushes the stream and finalises `text` and `size`, so it must come before they are
  // read; the buffer then belongs to the caller and is freed.
  std::fclose(out);
  std::string printed(text, size);
  std::free(text);
  return printed;
}

TEST(BenchReportSummary, JudgesTheMedianAndNeverCallsAMissingFigureMet) {
  Summary summary("Save");
  summary.Row("at most, met", {3, 1, 1.5}, Goal::AtMost(2));
  summary.Row("at most, missed", {3, 1, 2.5}, Goal::AtMost(2));
  summary.Row("at least, met", {1.0}, Goal::AtLeast(1));
  summary.Row("not measured", {}, Goal::AtMost(2));
  summary.Row("context", {}, Goal::None());
  EXPECT_EQ(summary.Goals(), 4);
  // The 2.5 median and the empty figure with a goal; the context row has none, so it counts in
  // neither total.
  EXPECT_EQ(summary.Missed(), 2);
  const std::string printed = Printed(summary);
  // Met although one repetition reached 3, since the median of 1, 1.5 and 3 is 1.5. The run of
  // spaces is alignment padding, so changing the row labels can break this match.
  EXPECT_NE(printed.find("at most, met     1.50x (1.00-3.00, 3 runs)  goal <= 2.00x  met\n"), std::string::npos)
      << printed;
  EXPECT_NE(printed.find("2.50x (1.00-3.00, 3 runs)  goal <= 2.00x  missed"), std::string::npos) << printed;
  EXPECT_NE(printed.find("not measured"), std::string::npos);
  EXPECT_NE(printed.find("goals met: 2 of 4"), std::string::npos);
}

}  // namespace
}  // namespace bench_report
