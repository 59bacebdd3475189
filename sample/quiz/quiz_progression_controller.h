#pragma once
/// The sample's quiz progression: quizzes are slices of "quiz_question_count"
/// questions of the language (read at every use), quiz n holding the
/// questions numbered n × count + 1 to (n + 1) × count, n from 0 to the
/// number of quizzes less one; the next quiz is the one after the highest
/// saved, offered only when it has its questions, and a quiz may follow only
/// an even level.

#include <memory>

#include "engine/di/inject.h"
#include "meta/quiz/quiz_services.h"
#include "platform/config/config_values.h"
#include "sample/quiz/quiz_signals.h"

namespace SampleGame::Scripts::Runtime::Quiz {

class QuizProgressionController final : public IQuizProgressionService {
 public:
  /// The save is reached lazily: it listens to the quiz menu, which asks this service.
  using Inject = engine::di::Deps<::DefaultConfig::Runtime::IConfigValuesService, ::Quiz::Runtime::IQuizService,
                                  engine::di::Lazy<::Quiz::Runtime::ICurrentQuizSaveController>>;
  using Interfaces = engine::di::Interfaces<IQuizProgressionService, Lettora::Scripts::Runtime::Quiz::IQuizProgressionService>;

  QuizProgressionController(std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValuesService,
                            std::shared_ptr<::Quiz::Runtime::IQuizService> quizService,
                            engine::di::LazyRef<::Quiz::Runtime::ICurrentQuizSaveController> currentQuizSaveController);

  int32_t NumberOfQuizes() const override;
  Common::Optional<int32_t> GetNextQuizIndex() const override;
  std::vector<::Quiz::Runtime::QuizEntry> GetQuizEntries(int32_t quizIndex) const override;
  std::string GetQuizId(int32_t quizIndex) const override;
  /// Never after an odd level; after an even one exactly when a next quiz exists.
  bool ShouldShowQuizMenuAfterLevelIndex(int32_t levelIndex) const override;

  /// The entry of the highest saved quiz number; empty when the save has none.
  Common::Optional<::Quiz::Runtime::QuizEntrySave> GetLastQuizSaved() const;
  /// No level is tied to a quiz in the sample: always -1.
  int32_t GetNextQuizLevelIndex() const { return -1; }

 private:
  int32_t QuestionCount() const;

  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValuesService;
  std::shared_ptr<::Quiz::Runtime::IQuizService> quizService;
  engine::di::LazyRef<::Quiz::Runtime::ICurrentQuizSaveController> currentQuizSaveController;
};

}  // namespace SampleGame::Scripts::Runtime::Quiz
