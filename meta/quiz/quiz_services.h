#pragma once
/// What the quiz library offers the rest of the quiz: the questions of the
/// current language, whether the quiz is offered, the quiz save and the
/// progression from quiz to quiz.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/rx/reactive_property.h"
#include "foundations/optional/optional.h"
#include "meta/quiz/quiz_data.h"
#include "meta/quiz/quiz_progression.h"

namespace Quiz::Runtime {

class IQuizService {
 public:
  virtual ~IQuizService() = default;
  /// The entries of the loaded asset; 0 while none is loaded.
  virtual int32_t NumberOfEntries() const = 0;
  /// The first entry, in asset order, whose Index is `id`; empty when none or nothing is loaded.
  virtual Common::Optional<QuizEntry> GetQuizEntry(int32_t id) const = 0;
};

/// Each answer is empty while it is not known yet; callers take empty as "not available".
class IQuizAvailableService {
 public:
  virtual ~IQuizAvailableService() = default;
  /// Both answers below are known and true.
  virtual Common::Optional<bool> QuizAvailable() const = 0;
  /// Known once a user save exists: the level delegate on its highest completed level index.
  virtual Common::Optional<bool> QuizAvailableForLevel() const = 0;
  /// Known once localisation has started: the language delegate on the current language.
  virtual Common::Optional<bool> QuizAvailableForLanguage() const = 0;
};

class IQuizSaveController {
 public:
  virtual ~IQuizSaveController() = default;
  virtual void Save(const QuizSave& save) = 0;
  virtual QuizSave Load() = 0;
};

class ICurrentQuizSaveController {
 public:
  virtual ~ICurrentQuizSaveController() = default;
  virtual const engine::rx::IReadOnlyReactiveProperty<QuizSave>& CurrentSave() const = 0;
};

/// The progress towards the next quiz offer: CurrentProgress levels of
/// TotalSteps done, the offer coming after level LevelIndex.
struct QuizProgression {
  int32_t CurrentProgress = 0;
  int32_t TotalSteps = 0;
  int32_t LevelIndex = 0;
  bool operator==(const QuizProgression&) const = default;
};

/// Which quizzes exist, which comes next and after which level. The
/// end-of-level menu reads only its base's question.
class IQuizProgressionService : public Lettora::Scripts::Runtime::Quiz::IQuizProgressionService {
 public:
  /// The questions of the language divided by "quiz_question_count" (truncating; 0 when that is 0).
  virtual int32_t NumberOfQuizes() const = 0;
  /// The quiz to offer next; empty when none is left or there are no questions.
  virtual Common::Optional<int32_t> GetNextQuizIndexToUnlock() const = 0;
  /// The questions of the quiz that exist, in order (too few are logged).
  virtual std::vector<QuizEntry> GetQuizEntries(int32_t quizIndex) const = 0;
  /// The ids of the quiz's questions joined with "-".
  virtual std::string GetQuizId(int32_t quizIndex) const = 0;
  /// Empty when no quiz is next or the game ties no level to its quizzes.
  virtual Common::Optional<QuizProgression> GetNextQuizToUnlockProgression() const = 0;
  /// The level that unlocks the quiz; -1 when no quiz is next or no level is tied to quizzes.
  virtual int32_t GetLevelForUnlockQuizAtIndex(int32_t quizIndex) const = 0;
};

}  // namespace Quiz::Runtime
