#pragma once
/// What the shipped game's quiz screen tells the rest of the game: the end
/// status of a quiz, the analytics values of quizzes and questions, and the
/// timed discount it grants (the discounts service starts it and answers with
/// QuizDiscountStarted, as the quiz tree sits beside the economy).

#include <cstdint>
#include <string>

#include "meta/quiz/quiz_data.h"
#include "meta/rewards/rewardable_contracts.h"

namespace Lettora::Scripts::Runtime::Quiz {

enum class QuizEndStatus : int32_t { Unreached = 0, Skipped = 1, Rewarded = 2 };

using QuizEnded = ::Quiz::Runtime::QuizEnded<QuizEndStatus>;

/// The answer's index in the entry's answers.
enum class UserQuestionEndedInfoResponse : int32_t { A = 0, B = 1, C = 2 };
enum class UserQuestionEndedInfoStatus : int32_t { Right = 0, Continue = 1, Try_again = 2, Quit = 3 };

struct UserQuizStartedInfo {
  int32_t LevelIndex = 0;
  std::string LevelId;
  bool operator==(const UserQuizStartedInfo&) const = default;
};

struct UserQuizEndedInfo {
  int32_t LevelIndex = 0;
  int32_t Score = 0;
  std::string LevelId;
  bool operator==(const UserQuizEndedInfo&) const = default;
};

struct UserQuestionStartedInfo {
  std::string QuestionId;
  std::string LevelId;
  int32_t LevelIndex = 0;
  bool operator==(const UserQuestionStartedInfo&) const = default;
};

struct UserQuestionEndedInfo {
  std::string QuestionId;
  std::string LevelId;
  int32_t LevelIndex = 0;
  UserQuestionEndedInfoResponse Response = UserQuestionEndedInfoResponse::A;
  UserQuestionEndedInfoStatus Status = UserQuestionEndedInfoStatus::Right;
  bool operator==(const UserQuestionEndedInfo&) const = default;
};

/// The drawn reward is a timed discount: its kind ("t") and minutes ("d").
struct TimedDiscountRewardFromQuiz {
  ::Rewardables::RewardablePtr TimedDiscount;
  int32_t DiscountType = 0;
  int32_t Minutes = 0;
  bool operator==(const TimedDiscountRewardFromQuiz&) const = default;
};

/// A timed discount granted by the quiz has started.
struct QuizDiscountStarted {
  bool operator==(const QuizDiscountStarted&) const = default;
};

/// The burger menu's quiz badge: some started quiz can still be won from the list.
inline bool HasQuizToWin(const ::Quiz::Runtime::QuizSave& save) {
  for (const auto& record : save.Entries) {
    if (record.State == ::Quiz::Runtime::QuizEntryState::SkippedOrNotFinished) return true;
  }
  return false;
}

/// "A", "B" or "C".
std::string ResponseName(UserQuestionEndedInfoResponse response);
/// "right", "continue", "try_again" or "quit".
std::string StatusName(UserQuestionEndedInfoStatus status);

}  // namespace Lettora::Scripts::Runtime::Quiz
