#pragma once
/// The quiz screen's rules that need no scene: the question text with its
/// blanks filled from an answer (rich text), the right answer's button, the
/// choice after a right answer, and the weighted draw of the "QuizRewards"
/// table. The answer map is shuffled with the collections' list shuffle.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundations/optional/optional.h"
#include "meta/quiz/quiz_data.h"

namespace Lettora::Scripts::Runtime::Quiz {

/// A monospaced blank; the text has no placeholder, so each part becomes one blank.
inline constexpr std::string_view QuestionBlankText = "<mspace=0.4em> _____ </mspace>";
inline constexpr std::string_view QuestionGreenText = "<color=#12C912>{0}</color>";
inline constexpr std::string_view QuestionRedText = "<color=#DB3737>{0}</color>";

/// The question with each placeholder {n} replaced by the answer's part n
/// (split at "/", trimmed) set into `insert` as its {0}. Throws
/// engine::core::FormatException (engine/core/format_exception.h) for a question or insert that is no format
/// text, or a placeholder the answer has no part for.
std::string FilledQuestion(std::string_view question, std::string_view answer, std::string_view insert);

/// The button that shows the entry's right answer: its position in the map; -1 when no button shows it.
int32_t CorrectButtonIndex(const std::vector<int32_t>& buttonToAnswer, int32_t rightAnswer);

/// What follows a right answer (or its anecdote) once the question is done.
enum class AfterRightAnswer : int32_t { NextQuestion = 0, EndQuizReward = 1, EndQuizNoReward = 2 };

/// The last question answered ends the quiz, with a reward unless this quiz was won before.
AfterRightAnswer AfterAnswer(int32_t currentQuizEntryIndex, int32_t questionCount, bool alreadyRewarded);

/// One weighted reward of the table, in its stored form: "rt", the "rc" object as JSON text, and "pc".
struct QuizRewardItem {
  int32_t RewardType = 0;
  std::string RewardConfiguration;
  int32_t Percent = 0;
  bool operator==(const QuizRewardItem&) const = default;
};

/// The items of "QuizRewards" ({"rws":[{"rw":{"rt":1,"rc":{...}},"pc":50}, ...]}),
/// in order. Throws std::invalid_argument for text of another form.
std::vector<QuizRewardItem> ParseQuizRewards(std::string_view text);

/// The sum of the weights: r is drawn from 0 to it less one (0 when it is 0 or less).
int64_t RewardDrawTotal(const std::vector<int32_t>& weights);

/// The entry drawn for r: walking in order, the first whose weight r is at most
/// before subtracting it. Empty for an empty table, or when negative weights leave none.
Common::Optional<size_t> DrawnReward(const std::vector<int32_t>& weights, int64_t r);

}  // namespace Lettora::Scripts::Runtime::Quiz
