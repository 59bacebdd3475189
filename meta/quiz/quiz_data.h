#pragma once
/// The quiz library's value types: one question (QuizEntry), the per-language
/// question asset (QuizConfiguration), the save record of one quiz and of all
/// quizzes, the quiz signals and the two availability delegates. Shared by
/// the shipped game's quiz and the sample game's.
///
/// The asset "QuizConfiguration_<language>" is a JSON object:
///   {"QuizEntries": [{"Index": 1, "Id": "en_animals_01", "Category": "animals",
///                     "Question": "A young cat is a {0}.", "DidYouKnow": "...",
///                     "RightAnswer": 0, "Answers": ["kitten", "puppy", "foal"]}, ...]}
/// "DidYouKnow" may be absent; every other field is required.

#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "shared/startup/startup_signals.h"

namespace engine::io {
class AssetHandle;
}  // namespace engine::io

namespace Quiz::Runtime {

/// One question. `Index` (from 1) places it in a quiz; lookups go by it, never by position.
struct QuizEntry {
  int32_t Index = 0;
  std::string Id;
  std::string Category;
  /// A composite format text; each placeholder {0}, {1} ... is one blank.
  std::string Question;
  /// Empty: no anecdote after a right answer.
  std::string DidYouKnow;
  int32_t RightAnswer = 0;
  /// Each answer fills every blank: one part per placeholder, separated by "/".
  std::vector<std::string> Answers;
  bool operator==(const QuizEntry&) const = default;
};

/// The questions of one language, in asset order.
struct QuizConfiguration {
  std::vector<QuizEntry> QuizEntries;
  bool operator==(const QuizConfiguration&) const = default;

  /// Throws std::invalid_argument naming the entry and the field when a
  /// required field is missing or of the wrong type.
  static QuizConfiguration FromJson(const nlohmann::json& document);
  /// FromJson of a loaded asset's document (engine::io::JsonOf), so that the
  /// loader needs no JSON header of its own.
  static QuizConfiguration FromAsset(const engine::io::AssetHandle& handle);
};

/// How many blanks a question has: one more than its highest placeholder
/// number ("{{" and "}}" are literal braces); 0 for none.
int32_t BlankCount(std::string_view question);

/// The parts of an answer, one per blank: split on "/", each trimmed of blanks.
std::vector<std::string> AnswerParts(std::string_view answer);

/// What the quiz screen cannot show of an entry, one reason each (none: fine):
/// not exactly three answers, the right answer outside 0 to 2, an empty
/// question, id or answer part, an answer whose parts do not match the blanks.
std::vector<std::string> EntryFaults(const QuizEntry& entry);

enum class QuizEntryState : int32_t { NotPlayed = 0, Rewarded = 1, SkippedOrNotFinished = 2 };

/// The saved state of one quiz.
struct QuizEntrySave {
  int32_t QuizIndex = 0;
  QuizEntryState State = QuizEntryState::NotPlayed;
  /// Unlocked by payment.
  bool Paid = false;
  QuizEntrySave() = default;
  QuizEntrySave(int32_t quizIndex, QuizEntryState state, bool paid) : QuizIndex(quizIndex), State(state), Paid(paid) {}
  bool operator==(const QuizEntrySave&) const = default;
};

struct QuizSave {
  std::vector<QuizEntrySave> Entries;
  bool operator==(const QuizSave&) const = default;
};

enum class QuizPaidReason : int32_t { UnlockQuiz = 0 };

/// The start-up chain's quiz step: its request and its answer.
using WantToInitializeQuizConfiguration = ::Startup::WantToInitializeQuizConfiguration;
using QuizInitializedInfo = ::Startup::QuizInitializedInfo;

struct QuizStarted {
  int32_t QuizIndex = 0;
  bool operator==(const QuizStarted&) const = default;
};

template <class TQuizEndStatus>
struct QuizEnded {
  int32_t QuizIndex = 0;
  TQuizEndStatus Status{};
  bool operator==(const QuizEnded&) const = default;
};

struct QuizPaid {
  QuizPaidReason Reason = QuizPaidReason::UnlockQuiz;
  int32_t QuizIndex = 0;
  QuizPaid() = default;
  QuizPaid(int32_t quizIndex, QuizPaidReason reason) : Reason(reason), QuizIndex(quizIndex) {}
  bool operator==(const QuizPaid&) const = default;
};

struct QuizQuestionStarted {
  int32_t QuizIndex = 0;
  int32_t QuestionIndex = 0;
  bool operator==(const QuizQuestionStarted&) const = default;
};

struct QuizQuestionEnded {
  int32_t QuizIndex = 0;
  int32_t QuestionIndex = 0;
  int32_t AnswerIndex = 0;
  bool CorrectAnswer = false;
  bool operator==(const QuizQuestionEnded&) const = default;
};

/// Whether the quiz exists in a language; a null language is none. Bound by the game.
using QuizAvailableForLanguageDelegate = std::function<bool(const std::string* language)>;
/// Whether the quiz is open at the player's highest completed level index. Bound by the game.
using QuizAvailableForLevelDelegate = std::function<bool(int currentLevelIndex)>;

/// "QuizConfiguration_" + the language code.
std::string QuizConfigurationKey(std::string_view language);

}  // namespace Quiz::Runtime
