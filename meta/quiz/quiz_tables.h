#pragma once
/// Where the two games' quizzes differ: which quiz comes next, after which
/// levels one is offered, whether a won quiz stays won, the old progression
/// preference to migrate, and the price of unlocking a quiz. Each game binds
/// its own table; the shipped game's is here.

#include <cstdint>
#include <string>

namespace Quiz::Runtime {

enum class NextQuizRule : int32_t {
  /// The smallest quiz number without a record (a skipped gap is offered first).
  FirstWithoutRecord = 0,
  /// One past the highest quiz number with a record.
  AfterHighestRecord = 1,
};

enum class QuizOfferRule : int32_t {
  /// After level "quiz_min_level" (default 20) and every "quiz_level_frequency"
  /// (default 10) levels from it, once the quiz is available.
  LevelFrequency = 0,
  /// After every even level index; no level is tied to a quiz.
  EvenLevels = 1,
};

struct QuizTable {
  NextQuizRule NextQuiz = NextQuizRule::FirstWithoutRecord;
  QuizOfferRule Offer = QuizOfferRule::LevelFrequency;
  /// A Rewarded record never changes again.
  bool RewardedIsFinal = true;
  /// The preference an older version kept the progression in, "{0}" standing
  /// for the language; read once into the save and deleted. Empty: none.
  std::string LegacyProgressionKey;
};

/// The price of unlocking a quiz: its currency, the reason of the spending and the amount.
template <class TCurrencyType, class TUpdateReason>
struct QuizUnlockPrice {
  TCurrencyType Currency{};
  TUpdateReason Reason{};
  int32_t Amount = 0;
};

inline QuizTable ShippedQuizTable() {
  return {NextQuizRule::FirstWithoutRecord, QuizOfferRule::LevelFrequency, true, "quiz_progression_index_{0}"};
}

}  // namespace Quiz::Runtime
