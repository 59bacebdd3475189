/*
 * Turns the play records and curve settings to and from JSON, and computes the scores from them. A
 * cumulative record passes through one sigmoid per dimension to give four scores between 80 and
 * 200, whose mean is the lexical IQ; the inverse curve then gives the total at which each score
 * gains its next whole point. Today's sums come separately from the history. The functions keep no
 * state and take the current time as ticks. The readers and formulas leave the initialized flags
 * false.
 */
#include "game/lexical_iq/lexical_iq_values.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/core/date_time.h"

namespace Lettora::Scripts::Runtime::LexicalIQ {

namespace {

using ordered = nlohmann::ordered_json;

// The float's own shortest text, so 1e30f is written 1e+30 and not as its widened double.
double AsWritten(float value) {
  char text[32];
  // to_chars writes no terminating zero, so the string is built from the range before strtod reads
  // it. 0.1f comes back as the double 0.1, where plain widening would be written
  // 0.10000000149011612.
  const auto end = std::to_chars(text, text + sizeof(text), value).ptr;
  return std::strtod(std::string(text, end).c_str(), nullptr);
}

// The ordered type keeps the members in this sequence, where the default JSON object would sort
// them by name. rd stays an integer, since a double would lose the low digits of large tick
// counts.
ordered RecordJson(const LexicalIQCurrentUserRecordedValues& r) {
  return ordered{{"d", AsWritten(r.d)}, {"vp", AsWritten(r.vp)}, {"bw", AsWritten(r.bw)}, {"ge", AsWritten(r.ge)}, {"rd", r.rd}};
}

// A missing member counts as 0, but one that is present with another type, null included, throws.
float ReadFloat(const nlohmann::json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end()) return 0;
  if (!it->is_number()) throw std::invalid_argument(std::string("\"") + key + "\" is not a number");
  return it->get<float>();
}

LexicalIQCurrentUserRecordedValues ReadRecord(const nlohmann::json& object) {
  if (!object.is_object()) throw std::invalid_argument("a record is not an object");
  int64_t rd = 0;
  if (const auto it = object.find("rd"); it != object.end()) {
    if (it->is_number_integer()) {
      // The parser stores non-negative integers as unsigned, so a value above INT64_MAX would turn
      // negative in the conversion below.
      if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
        throw std::invalid_argument("\"rd\" is past 64 bits");
      rd = it->get<int64_t>();
    } else if (it->is_number_float() && std::trunc(it->get<double>()) == it->get<double>() && std::abs(it->get<double>()) < 9.2e18) {
      // The 9.2e18 bound lies just under 2^63, about 9.223e18, so this cast cannot overflow. 7.0
      // is accepted as 7, while 1.5 goes to the throw.
      rd = static_cast<int64_t>(it->get<double>());
    } else {
      throw std::invalid_argument("\"rd\" is not a whole number");
    }
  }
  return {ReadFloat(object, "d"), ReadFloat(object, "vp"), ReadFloat(object, "bw"), ReadFloat(object, "ge"), rd};
}

nlohmann::json Parse(std::string_view text) {
  // With exceptions switched off, malformed text yields a discarded value. That is not an object
  // either, so one check covers both bad syntax and a wrong top-level type.
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (!root.is_object()) throw std::invalid_argument("the text is not a JSON object");
  return root;
}

SigmoidDescriptor ReadDescriptor(const nlohmann::json& root, const char* key) {
  const auto it = root.find(key);
  // A missing curve becomes k = 0 and j = 0, which makes the forward curve a flat 80.
  if (it == root.end() || !it->is_object()) return {};
  return {ReadFloat(*it, "k"), ReadFloat(*it, "j")};
}

float Floor(float value) { return std::floor(value); }

}  // namespace

std::string WriteHistory(const LexicalIQCurrentUserRecordedValuesHistory& history) {
  ordered list = ordered::array();
  for (const auto& record : history.recordedValues) list.push_back(RecordJson(record));
  return ordered{{"recordedValues", std::move(list)}}.dump();
}

std::string WriteCumulative(const LexicalIQCurrentUserRecordedValuesCumulative& cumulative) {
  return ordered{{"recordedValue", RecordJson(cumulative.recordedValue)}}.dump();
}

LexicalIQCurrentUserRecordedValuesHistory ReadHistory(std::string_view text) {
  const auto root = Parse(text);
  LexicalIQCurrentUserRecordedValuesHistory history;
  // An absent or null list reads as an empty history; any other type than a list throws.
  if (const auto it = root.find("recordedValues"); it != root.end() && !it->is_null()) {
    if (!it->is_array()) throw std::invalid_argument("\"recordedValues\" is not a list");
    for (const auto& record : *it) history.recordedValues.push_back(ReadRecord(record));
  }
  return history;
}

LexicalIQCurrentUserRecordedValuesCumulative ReadCumulative(std::string_view text) {
  const auto root = Parse(text);
  LexicalIQCurrentUserRecordedValuesCumulative cumulative;
  if (const auto it = root.find("recordedValue"); it != root.end() && !it->is_null()) cumulative.recordedValue = ReadRecord(*it);
  return cumulative;
}

LexicalIQCurveValues ReadCurveValues(std::string_view text) {
  const auto root = Parse(text);
  LexicalIQCurveValues curves;
  curves.dCoef = ReadDescriptor(root, "dCoef");
  curves.vpCoef = ReadDescriptor(root, "vpCoef");
  curves.bwCoef = ReadDescriptor(root, "bwCoef");
  curves.egCoef = ReadDescriptor(root, "egCoef");
  return curves;
}

std::string LexicalIQStatisticsValues::ToString() const {
  std::ostringstream out;
  const std::pair<const char*, float> lines[] = {
      {"Lexical IQ          : ", LexicalIQ},
      {"ScoreBrainActivity  : ", ScoreBrainActivity},
      {"ScoreLexicalAgility : ", ScoreLexicalAgility},
      {"ScoreVisualization  : ", ScoreVisualization},
      {"ScoreVocabulary     : ", ScoreVocabulary},
      {"CumulativeRangeBrainActivity   : ", CumulativeRangeBrainActivity},
      {"CumulativeRangeLexicalAgility  : ", CumulativeRangeLexicalAgility},
      {"CumulativeRangeVisualization   : ", CumulativeRangeVisualization},
      {"CumulativeRangeVocabulary      : ", CumulativeRangeVocabulary},
      {"TodayBrainActivity  : ", TodayBrainActivity},
      {"TodayLexicalAgility : ", TodayLexicalAgility},
      {"TodayVisualization  : ", TodayVisualization},
      {"TodayVocabulary     : ", TodayVocabulary},
  };
  for (const auto& [label, value] : lines) out << label << value << '\n';
  return out.str();
}

LexicalIQStatisticsWrapper::LexicalIQStatisticsWrapper(const LexicalIQStatisticsValues& values)
    : Values{{LexicalIQType::BrainActivity, static_cast<int32_t>(Floor(values.ScoreBrainActivity))},
             {LexicalIQType::LexicalAgility, static_cast<int32_t>(Floor(values.ScoreLexicalAgility))},
             {LexicalIQType::Vocabulary, static_cast<int32_t>(Floor(values.ScoreVocabulary))},
             {LexicalIQType::Visualization, static_cast<int32_t>(Floor(values.ScoreVisualization))}},
      LexicalIQ(static_cast<int32_t>(Floor(values.LexicalIQ))) {}

namespace Formulas {

float ComputeValueFromSigmoid(float x, const SigmoidDescriptor& descriptor) {
  // Below 1 the logarithm is negative, and raising it to a fractional j would give NaN, so such
  // totals score the minimum of 80.
  const float a = x >= 1.0f ? std::pow(std::log(x), descriptor.j) : 0.0f;
  // 2 / (1 + e^-ka) - 1 runs from 0 towards 1 for positive k, and is then stretched by 120 and
  // lifted by 80. With k = j = 1 and x = e, a is 1, the fraction 0.46212 and the score 135.454.
  return (2.0f / (std::exp(-(descriptor.k * a)) + 1.0f) - 1.0f) * 120.0f + 80.0f;
}

// Coefficients can push the raw curve out of range, as a negative k does by dropping it below 80.
float ComputeClampedValueFromSigmoid(float x, const SigmoidDescriptor& descriptor) {
  return std::clamp(ComputeValueFromSigmoid(x, descriptor), 80.0f, 200.0f);
}

// Undoes ComputeValueFromSigmoid step by step, so a change to either must be mirrored in the
// other. y must be at least 80 and below 200, because at 200 the logarithm is taken of 0. For y =
// 136 and k = j = 1: 56 / 120 + 1 = 1.46667, 2 / 1.46667 - 1 = 0.36364, minus its logarithm is
// 1.0116, and the exponential gives 2.75.
float ComputeInvertSigmoid(float y, const SigmoidDescriptor& descriptor) {
  float value = y + -80.0f;
  value /= 120.0f;
  value += 1.0f;
  value = 2.0f / value;
  value -= 1.0f;
  value = std::log(value);
  value /= -descriptor.k;
  value = std::pow(value, 1.0f / descriptor.j);
  return std::exp(value);
}

// A polynomial approximation of the error function, good to about 1.5e-7. It works on |x| and
// restores the sign, as erf is odd. Its coefficients add up to 0.999999999, so Erf(0) is 1e-9 and
// not exactly 0.
double Erf(double x) {
  const double sign = x < 0 ? -1.0 : 1.0;
  const double t = 1.0 / (1.0 + 0.3275911 * std::abs(x));
  return sign * (1.0 - t * (t * (t * (t * (t * 1.061405429 - 1.453152027) + 1.421413741) - 0.284496736) + 0.254829592) *
                           std::exp(-x * x));
}

// The upper tail of a normal distribution with mean 100 and deviation 15, the divisor being 15
// times the square root of 2. The result is a fraction: an IQ of 115 gives about 0.159.
double ComputeTopPercentage(double iq) { return (1.0 - Erf((iq - 100.0) / 21.213203435596427)) * 0.5; }

int64_t DaysBefore(int64_t recordTicks, int64_t todayTicks) {
  // Each time is cut to its day number before subtracting, so a record from 23:59 yesterday is one
  // day old at 00:01, not zero.
  return todayTicks / engine::core::kTicksPerDay - recordTicks / engine::core::kTicksPerDay;
}

bool IsRecordValid(const LexicalIQCurrentUserRecordedValues& record, int32_t daysRange, int64_t nowTicks) {
  const int64_t days = DaysBefore(record.rd, nowTicks);
  // A record dated after today gives a negative count and is refused. A range of 1 accepts today
  // alone.
  return days >= 0 && days < daysRange;
}

LexicalIQStatisticsValues ComputeCumulativeLexicalIQ(const LexicalIQCurrentUserRecordedValuesCumulative& cumulative,
                                                     const LexicalIQCurveValues& curves) {
  const auto& r = cumulative.recordedValue;
  // Vocabulary counts bonus words as well as list words, so one bonus word feeds both the
  // visualization and vocabulary scores, and NextPlays is a target for this sum.
  const float words = r.vp + r.bw;
  LexicalIQStatisticsValues out;
  out.ScoreBrainActivity = ComputeClampedValueFromSigmoid(r.d, curves.dCoef);
  out.ScoreLexicalAgility = ComputeClampedValueFromSigmoid(r.ge, curves.egCoef);
  out.ScoreVisualization = ComputeClampedValueFromSigmoid(r.bw, curves.bwCoef);
  out.ScoreVocabulary = ComputeClampedValueFromSigmoid(words, curves.vpCoef);
  auto next = [](float score, const SigmoidDescriptor& descriptor) {
    // The target is a total to reach, not the amount still missing. A score of 199 or more gets
    // -1, meaning no further point, which also keeps the inverse's argument at 199 or less.
    return score + 1.0f >= 200.0f ? -1.0f : ComputeInvertSigmoid(Floor(score) + 1.0f, descriptor);
  };
  out.NextDuration = next(out.ScoreBrainActivity, curves.dCoef);
  out.NextGameEnded = next(out.ScoreLexicalAgility, curves.egCoef);
  out.NextBonusWord = next(out.ScoreVisualization, curves.bwCoef);
  out.NextPlays = next(out.ScoreVocabulary, curves.vpCoef);
  out.LexicalIQ = (((out.ScoreBrainActivity + out.ScoreLexicalAgility) + out.ScoreVisualization) + out.ScoreVocabulary) * 0.25f;
  out.TopPercentage = static_cast<float>(ComputeTopPercentage(out.LexicalIQ));
  out.CumulativeRangeBrainActivity = r.d;
  out.CumulativeRangeLexicalAgility = r.ge;
  out.CumulativeRangeVisualization = r.bw;
  out.CumulativeRangeVocabulary = words;
  return out;
}

// Fills in just the Today fields and leaves the rest at their defaults. Several records of the
// same day are added together.
LexicalIQStatisticsValues ComputeTodayValues(const LexicalIQCurrentUserRecordedValuesHistory& history, int64_t nowTicks) {
  LexicalIQStatisticsValues out;
  for (const auto& record : history.recordedValues) {
    if (!IsRecordValid(record, 1, nowTicks)) continue;
    out.TodayBrainActivity += record.d;
    out.TodayLexicalAgility += record.ge;
    out.TodayVisualization += record.bw;
    out.TodayVocabulary += record.vp + record.bw;
  }
  return out;
}

}  // namespace Formulas

}  // namespace Lettora::Scripts::Runtime::LexicalIQ
