/*
 * Pins the curve arithmetic, the selection of today's records and the JSON texts to worked values.
 * Most formula cases use k = j = 1, where the curve can be followed by hand. The record tests
 * write values, read them back, and then feed in texts that must be accepted or refused.
 */
#include "game/lexical_iq/lexical_iq_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace Lettora::Scripts::Runtime::LexicalIQ;
using namespace Lettora::Scripts::Runtime::LexicalIQ::Formulas;

TEST(LexicalIQFormulas, TheCurveItsInverseAndTheTopPercentageMeetTheirWorkedValues) {
  const SigmoidDescriptor unit{1.0f, 1.0f};
  // At x = e the logarithm is 1, leaving (2 / (1 + 1/e) - 1) * 120 + 80.
  EXPECT_NEAR(ComputeValueFromSigmoid(std::exp(1.0f), unit), 135.454f, 0.001f);
  EXPECT_NEAR(ComputeInvertSigmoid(136.0f, unit), 2.75f, 0.001f);
  for (float below : {0.0f, 0.5f, 0.999f}) EXPECT_EQ(ComputeValueFromSigmoid(below, {3.0f, 2.0f}), 80.0f) << below;
  // Coefficients that leave the range are clamped to it.
  EXPECT_EQ(ComputeClampedValueFromSigmoid(100.0f, {-5.0f, 1.0f}), 80.0f);
  // The exponential underflows to 0 here, so the curve reaches its top of 200 and must not pass
  // it.
  EXPECT_LE(ComputeClampedValueFromSigmoid(1e30f, {50.0f, 1.0f}), 200.0f);

  struct Case {
    double iq;
    double top;
  };
  // These lie on a normal curve with mean 100 and deviation 15: 115 is one deviation up, 130 two.
  for (const Case& c : std::vector<Case>{{80, 0.9087887}, {100, 0.5}, {115, 0.1586553}, {130, 0.0227501}}) {
    EXPECT_NEAR(static_cast<float>(ComputeTopPercentage(c.iq)), c.top, 2e-6) << c.iq;
  }
  // The approximation misses zero by 1e-9, and the test fixes that exact residue.
  EXPECT_NEAR(Erf(0), 0.000000001, 1e-12);
}

TEST(LexicalIQFormulas, TheCumulativeGivesTheMeanScoreAndTheNextWholePoints) {
  LexicalIQCurrentUserRecordedValuesCumulative nothing;
  const LexicalIQCurveValues curves{{1, 1}, {1, 1}, {1, 1}, {1, 1}, true};
  // With nothing played, all four scores sit at 80, so their mean is 80 and the next target is the
  // one for 81.
  const auto none = ComputeCumulativeLexicalIQ(nothing, curves);
  EXPECT_EQ(none.LexicalIQ, 80.0f);
  EXPECT_NEAR(none.TopPercentage, 0.9087887f, 1e-6f);
  EXPECT_NEAR(none.NextDuration, ComputeInvertSigmoid(81.0f, {1, 1}), 1e-6f);
  EXPECT_FALSE(none.Initialized);

  LexicalIQCurrentUserRecordedValuesCumulative played;
  // List and bonus words are chosen to add up to e, so vocabulary scores the same as brain
  // activity. 1e30 levels drive lexical agility to 200, the case without a next point.
  played.recordedValue = {std::exp(1.0f), 1.5f, std::exp(1.0f) - 1.5f, 1e30f, 0};
  const auto values = ComputeCumulativeLexicalIQ(played, curves);
  EXPECT_NEAR(values.ScoreBrainActivity, 135.454f, 0.001f);
  EXPECT_NEAR(values.ScoreVocabulary, 135.454f, 0.001f) << "vocabulary counts list and bonus words";
  EXPECT_NEAR(values.NextDuration, 2.75f, 0.001f);
  EXPECT_EQ(values.NextGameEnded, -1.0f) << "a score of 199 or more has no next point";
  EXPECT_FLOAT_EQ(values.CumulativeRangeVocabulary, std::exp(1.0f));
  EXPECT_FLOAT_EQ(values.LexicalIQ,
                  (((values.ScoreBrainActivity + values.ScoreLexicalAgility) + values.ScoreVisualization) + values.ScoreVocabulary) * 0.25f);

  const LexicalIQStatisticsWrapper wrapper(values);
  EXPECT_EQ(wrapper.Values.at(LexicalIQType::BrainActivity), 135);
  EXPECT_EQ(wrapper.LexicalIQ, static_cast<int32_t>(std::floor(values.LexicalIQ)));
}

TEST(LexicalIQFormulas, TodayCountsOnlyTheRecordsOfTodaysCalendarDay) {
  constexpr int64_t kDay = 864000000000;
  // Now is noon. The first record is noon yesterday, the second one tick after today's midnight,
  // and the third ten days ahead, so the second alone counts: 60 seconds and 5 + 2 = 7 words.
  const int64_t now = 739000 * kDay + kDay / 2;
  LexicalIQCurrentUserRecordedValuesHistory history;
  history.recordedValues = {{10, 2, 1, 1, now - kDay}, {60, 5, 2, 1, now - kDay / 2 + 1}, {30, 3, 0, 1, now + 10 * kDay}};
  const auto today = ComputeTodayValues(history, now);
  EXPECT_EQ(today.TodayBrainActivity, 60.0f);
  EXPECT_EQ(today.TodayVocabulary, 7.0f);
  EXPECT_EQ(today.TodayLexicalAgility, 1.0f);
  EXPECT_EQ(today.TodayVisualization, 2.0f);
}

TEST(LexicalIQRecords, TheTextsReadBackAndAcceptEitherNumberFormInAnyOrder) {
  LexicalIQCurrentUserRecordedValuesHistory history;
  // The extreme tick values show that rd survives as a full 64-bit integer, which a double could
  // not hold.
  history.recordedValues = {{90.5f, 18, 2, 2, std::numeric_limits<int64_t>::max()}, {0, 0, 0, 0, std::numeric_limits<int64_t>::min()}};
  EXPECT_EQ(WriteHistory(LexicalIQCurrentUserRecordedValuesHistory{}), R"({"recordedValues":[]})");
  EXPECT_EQ(ReadHistory(WriteHistory(history)).recordedValues, history.recordedValues);
  LexicalIQCurrentUserRecordedValuesCumulative cumulative;
  cumulative.recordedValue = {1e30f, 3, 4, 5, 6};
  // Whole floats keep a decimal point while rd has none, and 1e30f appears in its short form.
  EXPECT_EQ(WriteCumulative(cumulative), R"({"recordedValue":{"d":1e+30,"vp":3.0,"bw":4.0,"ge":5.0,"rd":6}})");
  EXPECT_EQ(ReadCumulative(WriteCumulative(cumulative)).recordedValue, cumulative.recordedValue);
  // The members are out of order, rd is written as a decimal, and the absent vp and bw read as 0.
  EXPECT_EQ(ReadCumulative(R"({"recordedValue":{"rd":7.0,"ge":2,"d":1.5}})").recordedValue,
            (LexicalIQCurrentUserRecordedValues{1.5f, 0, 0, 2, 7}));
  // Each text fails at a different check: syntax, top-level type, list type, a fractional rd, and
  // a number given as a string.
  for (const char* bad : {"nope", "[]", R"({"recordedValues":{}})", R"({"recordedValues":[{"rd":1.5}]})", R"({"recordedValues":[{"d":"1"}]})"}) {
    EXPECT_THROW(ReadHistory(bad), std::invalid_argument) << bad;
  }
  const auto curves = ReadCurveValues(R"({"dCoef":{"k":0.5,"j":2},"vpCoef":{"k":1}})");
  EXPECT_EQ(curves.dCoef, (SigmoidDescriptor{0.5f, 2.0f}));
  EXPECT_EQ(curves.vpCoef, (SigmoidDescriptor{1.0f, 0.0f})) << "a missing number stays 0";
  EXPECT_THROW(ReadCurveValues("{"), std::invalid_argument);
}

}  // namespace
