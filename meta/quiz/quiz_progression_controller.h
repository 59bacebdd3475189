#pragma once
/// The quiz progression of both games: quizzes are slices of
/// "quiz_question_count" questions of the language (read at every use), quiz
/// q holding the questions numbered q × count + 1 to q × count + count. The
/// game's table says which quiz comes next and after which levels one is
/// offered. Without questions no quiz is offered, not even the first.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/inject.h"
#include "meta/quiz/quiz_services.h"
#include "meta/quiz/quiz_tables.h"
#include "platform/config/config_values.h"
#include "shared/saves/user_save_data.h"

namespace Quiz::Runtime {

/// The rules, apart from where the player's highest completed level comes from.
class QuizProgressionRules : public IQuizProgressionService {
 public:
  /// The highest completed level index; empty while no user save exists.
  using HighestLevel = std::function<Common::Optional<int32_t>()>;

  QuizProgressionRules(std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValuesService,
                       std::shared_ptr<IQuizService> quizService,
                       engine::di::LazyRef<ICurrentQuizSaveController> currentQuizSaveController,
                       engine::di::LazyRef<IQuizAvailableService> quizAvailableService, std::shared_ptr<const QuizTable> table,
                       HighestLevel highestLevel);

  int32_t NumberOfQuizes() const override;
  Common::Optional<int32_t> GetNextQuizIndexToUnlock() const override;
  std::vector<QuizEntry> GetQuizEntries(int32_t quizIndex) const override;
  std::string GetQuizId(int32_t quizIndex) const override;
  Common::Optional<QuizProgression> GetNextQuizToUnlockProgression() const override;
  int32_t GetLevelForUnlockQuizAtIndex(int32_t quizIndex) const override;
  bool ShouldShowQuizMenuAfterLevelIndex(int32_t levelIndex) const override;

  /// The remainder of a by f with the sign of a; f = 0 gives a, f = -1 gives 0.
  static int64_t LevelRemainder(int64_t a, int32_t f);

 private:
  int32_t QuestionCount() const;
  int32_t IntValue(std::string_view key, int32_t fallback) const;

  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValuesService;
  std::shared_ptr<IQuizService> quizService;
  engine::di::LazyRef<ICurrentQuizSaveController> currentQuizSaveController;
  engine::di::LazyRef<IQuizAvailableService> quizAvailableService;
  std::shared_ptr<const QuizTable> table;
  HighestLevel highestLevel;
};

template <class TLevelSaveData>
class QuizProgressionController final : public QuizProgressionRules {
 public:
  using CurrentSave = engine::rx::IReadOnlyReactiveProperty<User::CurrentUserSaveData<TLevelSaveData>>;
  /// The save is reached lazily: it listens to the quiz screen, which asks this service. The
  /// availability and the user save are read only by the level rule, so a game without it need not bind them.
  using Inject = engine::di::Deps<::DefaultConfig::Runtime::IConfigValuesService, IQuizService,
                                  engine::di::Lazy<ICurrentQuizSaveController>, engine::di::Lazy<IQuizAvailableService>,
                                  QuizTable, engine::di::Lazy<CurrentSave>>;
  using Interfaces = engine::di::Interfaces<IQuizProgressionService, Lettora::Scripts::Runtime::Quiz::IQuizProgressionService>;

  QuizProgressionController(std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValuesService,
                            std::shared_ptr<IQuizService> quizService,
                            engine::di::LazyRef<ICurrentQuizSaveController> currentQuizSaveController,
                            engine::di::LazyRef<IQuizAvailableService> quizAvailableService, std::shared_ptr<QuizTable> table,
                            engine::di::LazyRef<CurrentSave> currentUserSave)
      : QuizProgressionRules(std::move(configValuesService), std::move(quizService), std::move(currentQuizSaveController),
                             std::move(quizAvailableService), std::move(table), [currentUserSave]() {
                               const auto& save = currentUserSave.Get()->Value().UserSaveData;
                               if (!save) return Common::Optionals::Empty<int32_t>();
                               return Common::Optionals::Of(static_cast<int32_t>(save->MaxLevelIndexCompleted()));
                             }) {}
};

}  // namespace Quiz::Runtime
