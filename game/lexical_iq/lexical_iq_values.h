#pragma once
/// The lexical IQ's values and arithmetic: the recorded play statistics (one
/// record per day and one cumulative record), the four dimensions' S-shaped
/// curves, the published statistics and the formulas that join them. Score
/// arithmetic is single precision, the top percentage double, as the curves
/// were tuned that way.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Lettora::Scripts::Runtime::LexicalIQ {

/// One record: play time in seconds, list words found, new bonus words,
/// levels finished, and the local time of its last update in ticks.
struct LexicalIQCurrentUserRecordedValues {
  LexicalIQCurrentUserRecordedValues() = default;
  LexicalIQCurrentUserRecordedValues(float d, float vp, float bw, float ge, int64_t rd) : d(d), vp(vp), bw(bw), ge(ge), rd(rd) {}
  float Duration() const { return d; }
  float ValidPlays() const { return vp; }
  float BonusWords() const { return bw; }
  float GameEnded() const { return ge; }
  int64_t RecordedDate() const { return rd; }
  bool operator==(const LexicalIQCurrentUserRecordedValues&) const = default;

  float d = 0;
  float vp = 0;
  float bw = 0;
  float ge = 0;
  int64_t rd = 0;
};

struct LexicalIQCurrentUserRecordedValuesHistory {
  std::vector<LexicalIQCurrentUserRecordedValues> recordedValues;
  bool initialized = false;
  bool Initialized() const { return initialized; }
  bool operator==(const LexicalIQCurrentUserRecordedValuesHistory&) const = default;
};

struct LexicalIQCurrentUserRecordedValuesCumulative {
  LexicalIQCurrentUserRecordedValues recordedValue;
  bool initialized = false;
  bool Initialized() const { return initialized; }
  bool operator==(const LexicalIQCurrentUserRecordedValuesCumulative&) const = default;
};

/// {"recordedValues":[{"d":..,"vp":..,"bw":..,"ge":..,"rd":..}, ...]}
std::string WriteHistory(const LexicalIQCurrentUserRecordedValuesHistory& history);
/// {"recordedValue":{...}}
std::string WriteCumulative(const LexicalIQCurrentUserRecordedValuesCumulative& cumulative);
/// std::invalid_argument for a text that is not one; members in any order,
/// numbers in integer or decimal form.
LexicalIQCurrentUserRecordedValuesHistory ReadHistory(std::string_view text);
LexicalIQCurrentUserRecordedValuesCumulative ReadCumulative(std::string_view text);

/// One dimension's curve: 1 / (1 + exp(-k · ln(x)^j)), spread onto 80..200.
struct SigmoidDescriptor {
  float k = 0;
  float j = 0;
  bool operator==(const SigmoidDescriptor&) const = default;
};

struct LexicalIQCurveValues {
  SigmoidDescriptor dCoef;
  SigmoidDescriptor vpCoef;
  SigmoidDescriptor bwCoef;
  SigmoidDescriptor egCoef;
  bool initialized = false;
  const SigmoidDescriptor& DurationCoeficient() const { return dCoef; }
  const SigmoidDescriptor& ValidePlayCoeficient() const { return vpCoef; }
  const SigmoidDescriptor& BonusWordCoeficient() const { return bwCoef; }
  const SigmoidDescriptor& GameEndedCoeficient() const { return egCoef; }
  bool Initialized() const { return initialized; }
  bool operator==(const LexicalIQCurveValues&) const = default;
};
/// The curve file: "dCoef", "vpCoef", "bwCoef", "egCoef", each {"k","j"};
/// a missing number stays 0. std::invalid_argument for a text that is not JSON.
LexicalIQCurveValues ReadCurveValues(std::string_view text);

enum class LexicalIQType : int32_t { BrainActivity = 0, LexicalAgility = 1, Vocabulary = 2, Visualization = 3 };

struct LexicalIQStatisticsValues {
  float LexicalIQ = 0;
  float TopPercentage = 0;
  float ScoreBrainActivity = 0;
  float ScoreLexicalAgility = 0;
  float ScoreVisualization = 0;
  float ScoreVocabulary = 0;
  float CumulativeRangeBrainActivity = 0;
  float CumulativeRangeLexicalAgility = 0;
  float CumulativeRangeVisualization = 0;
  float CumulativeRangeVocabulary = 0;
  float NextDuration = 0;
  float NextGameEnded = 0;
  float NextBonusWord = 0;
  float NextPlays = 0;
  float TodayBrainActivity = 0;
  float TodayLexicalAgility = 0;
  float TodayVisualization = 0;
  float TodayVocabulary = 0;
  bool Initialized = false;
  bool operator==(const LexicalIQStatisticsValues&) const = default;
  /// The labelled lines written to the log.
  std::string ToString() const;
};

/// The whole-number view the displays use: each score and the IQ rounded down.
struct LexicalIQStatisticsWrapper {
  explicit LexicalIQStatisticsWrapper(const LexicalIQStatisticsValues& values);
  std::map<LexicalIQType, int32_t> Values;
  int32_t LexicalIQ = 0;
};

namespace Formulas {
float ComputeValueFromSigmoid(float x, const SigmoidDescriptor& descriptor);
float ComputeClampedValueFromSigmoid(float x, const SigmoidDescriptor& descriptor);
float ComputeInvertSigmoid(float y, const SigmoidDescriptor& descriptor);
double Erf(double x);
double ComputeTopPercentage(double iq);
/// Whole days from the record's local calendar day to today's (`todayTicks`).
int64_t DaysBefore(int64_t recordTicks, int64_t todayTicks);
/// Today minus the record's day is at least 0 and below `daysRange`.
bool IsRecordValid(const LexicalIQCurrentUserRecordedValues& record, int32_t daysRange, int64_t nowTicks);
LexicalIQStatisticsValues ComputeCumulativeLexicalIQ(const LexicalIQCurrentUserRecordedValuesCumulative& cumulative,
                                                     const LexicalIQCurveValues& curves);
LexicalIQStatisticsValues ComputeTodayValues(const LexicalIQCurrentUserRecordedValuesHistory& history, int64_t nowTicks);
}  // namespace Formulas

}  // namespace Lettora::Scripts::Runtime::LexicalIQ
