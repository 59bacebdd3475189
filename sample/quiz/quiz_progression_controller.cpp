/*
 * Works out quiz numbers and contents on demand from the configured question count, the question
 * service and the save. It keeps no results of its own, so a change in any of them shows at the
 * next call. The next quiz follows from the last saved entry and the number of quizzes, and the
 * level check rests on that answer.
 */
#include "sample/quiz/quiz_progression_controller.h"

#include <string>
#include <utility>

#include "engine/core/composite_format.h"
#include "engine/core/log.h"

namespace SampleGame::Scripts::Runtime::Quiz {

using ::Quiz::Runtime::QuizEntry;
using ::Quiz::Runtime::QuizEntrySave;

QuizProgressionController::QuizProgressionController(
    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValuesService,
    std::shared_ptr<::Quiz::Runtime::IQuizService> quizService,
    engine::di::LazyRef<::Quiz::Runtime::ICurrentQuizSaveController> currentQuizSaveController)
    : configValuesService(std::move(configValuesService)),
      quizService(std::move(quizService)),
      currentQuizSaveController(std::move(currentQuizSaveController)) {}

int32_t QuizProgressionController::QuestionCount() const { return configValuesService->GetIntValue("quiz_question_count"); }

int32_t QuizProgressionController::NumberOfQuizes() const {
  const int32_t count = QuestionCount();
  // Integer division drops an incomplete last quiz: 42 questions by 4 give 10. A count of 0 is
  // caught first because dividing by it is undefined.
  return count == 0 ? 0 : quizService->NumberOfEntries() / count;
}

Common::Optional<QuizEntrySave> QuizProgressionController::GetLastQuizSaved() const {
  const auto& entries = currentQuizSaveController.Get()->CurrentSave().Value().Entries;
  if (entries.empty()) return Common::Optionals::Empty<QuizEntrySave>();
  // The last entry stands for the highest quiz because QuizSaveController sorts by QuizIndex at
  // every replacement.
  return Common::Optionals::Of(entries.back());
}

Common::Optional<int32_t> QuizProgressionController::GetNextQuizIndex() const {
  const int32_t quizzes = NumberOfQuizes();
  // Without questions (none loaded, or an asset that failed) there is no quiz to offer, not even the first.
  if (quizzes == 0) return Common::Optionals::Empty<int32_t>();
  const auto last = GetLastQuizSaved();
  if (!last.HasValue()) return Common::Optionals::Of(int32_t{0});
  // Quizzes are numbered from 0: the one after the highest saved exists only below the count.
  if (last.Value().QuizIndex + 1 < quizzes) return Common::Optionals::Of(last.Value().QuizIndex + 1);
  return Common::Optionals::Empty<int32_t>();
}

std::vector<QuizEntry> QuizProgressionController::GetQuizEntries(int32_t quizIndex) const {
  const int32_t count = QuestionCount();
  std::vector<QuizEntry> found;
  for (int32_t i = 0; i < count; ++i) {
    // With a count of 4, quiz 1 asks for questions 5, 6, 7 and 8; a number without an entry is
    // skipped.
    const auto entry = quizService->GetQuizEntry(quizIndex * count + i + 1);
    if (entry.HasValue()) found.push_back(entry.Value());
  }
  // A short quiz is logged but still returned, so callers must not count on a full one.
  if (static_cast<int32_t>(found.size()) < count) {
    engine::core::Log::Error(engine::core::Format("Insufficient quiz entries found for Quiz Menu #{0} starting with Id{1}",
                                                  quizIndex, quizIndex * count + 1));
  }
  return found;
}

std::string QuizProgressionController::GetQuizId(int32_t quizIndex) const {
  std::string id;
  bool first = true;
  for (const QuizEntry& entry : GetQuizEntries(quizIndex)) {
    if (!first) id += '-';
    id += entry.Id;
    first = false;
  }
  return id;
}

bool QuizProgressionController::ShouldShowQuizMenuAfterLevelIndex(int32_t levelIndex) const {
  // Parity comes first, so an odd level is answered without reading the save; level 0 is even.
  if (levelIndex % 2 != 0) return false;
  return GetNextQuizIndex().HasValue();
}

}  // namespace SampleGame::Scripts::Runtime::Quiz
