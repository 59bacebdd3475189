/*
 * Holds the quiz screen's rules as free functions that keep no state between calls. Text and
 * weights come in as arguments, and each result depends on them, apart from the current culture
 * used to format the question. For a reward draw the caller takes r below RewardDrawTotal and
 * hands it to DrawnReward with the same weights, whose position then identifies the entry.
 */
#include "meta/quiz/quiz_menu_rules.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "engine/core/composite_format.h"
#include "engine/core/culture.h"
#include "engine/io/json_parse.h"

namespace Lettora::Scripts::Runtime::Quiz {

// The insert is applied to each part first, and the finished pieces become the question's
// arguments. Formatting the question last keeps braces inside an answer from being read as
// placeholders.
std::string FilledQuestion(std::string_view question, std::string_view answer, std::string_view insert) {
  std::vector<engine::core::FormatArg> parts;
  for (const std::string& part : ::Quiz::Runtime::AnswerParts(answer)) parts.emplace_back(engine::core::Format(insert, part));
  return engine::core::FormatComposite(engine::core::Culture::Current(), question, parts);
}

// The first match wins if the map repeats an answer.
int32_t CorrectButtonIndex(const std::vector<int32_t>& buttonToAnswer, int32_t rightAnswer) {
  for (size_t b = 0; b < buttonToAnswer.size(); ++b) {
    if (buttonToAnswer[b] == rightAnswer) return static_cast<int32_t>(b);
  }
  return -1;
}

AfterRightAnswer AfterAnswer(int32_t currentQuizEntryIndex, int32_t questionCount, bool alreadyRewarded) {
  // Widened before adding, since the largest int32_t plus one would overflow. The test is for
  // equality, so an index past the last question gives NextQuestion.
  if (int64_t{currentQuizEntryIndex} + 1 != questionCount) return AfterRightAnswer::NextQuestion;
  return alreadyRewarded ? AfterRightAnswer::EndQuizNoReward : AfterRightAnswer::EndQuizReward;
}

std::vector<QuizRewardItem> ParseQuizRewards(std::string_view text) {
  const auto document = engine::io::ParseJson(text);
  if (!document.is_object() || !document.contains("rws") || !document["rws"].is_array())
    throw std::invalid_argument("the quiz rewards are an object with a \"rws\" list");
  std::vector<QuizRewardItem> items;
  for (const auto& item : document["rws"]) {
    // The order matters: each contains or type check runs before the [] that relies on it, because
    // reading a missing key of a const JSON object is undefined.
    const bool fits = item.is_object() && item.contains("rw") && item["rw"].is_object() && item["rw"].contains("rt") &&
                      item["rw"]["rt"].is_number_integer() && item["rw"].contains("rc") && item["rw"]["rc"].is_object() &&
                      item.contains("pc") && item["pc"].is_number_integer();
    if (!fits) throw std::invalid_argument("a quiz reward needs \"rw\" with an integer \"rt\" and an object \"rc\", and an integer \"pc\"");
    // Read as 64 bits so the range check sees the real number. Narrowed at once, 4294967296 would
    // become 0 and pass.
    const auto type = item["rw"]["rt"].get<int64_t>();
    const auto percent = item["pc"].get<int64_t>();
    if (!std::in_range<int32_t>(type) || !std::in_range<int32_t>(percent))
      throw std::invalid_argument("a quiz reward's \"rt\" and \"pc\" are 32-bit integers");
    items.push_back({static_cast<int32_t>(type), item["rw"]["rc"].dump(), static_cast<int32_t>(percent)});
  }
  return items;
}

int64_t RewardDrawTotal(const std::vector<int32_t>& weights) {
  int64_t total = 0;
  for (const int32_t weight : weights) total += weight;
  return total;
}

// For weights 10, 20, 70 and r = 30, the remainders are 20, then 0, so index 1 is drawn. With r =
// 31 they are 21, 1 and -69, so index 2 is drawn.
Common::Optional<size_t> DrawnReward(const std::vector<int32_t>& weights, int64_t r) {
  for (size_t i = 0; i < weights.size(); ++i) {
    r -= weights[i];
    if (r <= 0) return Common::Optionals::Of(i);
  }
  return Common::Optionals::Empty<size_t>();
}

}  // namespace Lettora::Scripts::Runtime::Quiz
