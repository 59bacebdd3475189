#pragma once
/// The questions of the current language: loaded on each start-up request,
/// announced by QuizInitializedInfo, looked up by their number.
///
/// | frame | what happens                                                        |
/// |-------|---------------------------------------------------------------------|
/// | N     | WantToInitializeQuizConfiguration: "QuizConfiguration_<lang>" loads  |
/// | N+k   | dispatch: parsed, kept (replacing any earlier one), handle released, |
/// |       | QuizInitializedInfo pushed                                           |
/// | N+k+1 | dispatch: subscribers receive it (main-thread hop)                   |
///
/// A subscriber that comes after the signal does not receive it. An asset
/// that cannot be loaded or parsed logs "Error loading quiz configuration !"
/// and "Loading quiz error: \"<reason>\"", keeps the earlier questions (none
/// at first) and still answers, so the start-up chain, which waits without a
/// time-out, goes on with no quiz.

#include <memory>
#include <optional>

#include "engine/di/inject.h"
#include "engine/io/assets.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/subject.h"
#include "engine/tasks/task.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "meta/quiz/quiz_services.h"
#include "platform/localisation/localization_manager.h"

namespace Quiz::Runtime {

class QuizController final : public Common::AbstractController,
                             public IQuizService,
                             public virtual Common::IObservable<QuizInitializedInfo> {
 public:
  /// Also given: the asset loader and the main-thread scheduler.
  using Inject = engine::di::Deps<::Localization::ILocalizationManager, Common::IObservable<WantToInitializeQuizConfiguration>,
                                  engine::io::IAssetLoader, engine::rx::MainThreadScheduler>;
  using Interfaces = engine::di::Interfaces<IQuizService, Common::IObservable<QuizInitializedInfo>>;

  QuizController(std::shared_ptr<::Localization::ILocalizationManager> localizationManager,
                 std::shared_ptr<Common::IObservable<WantToInitializeQuizConfiguration>> wantToInitializeQuizConfiguration,
                 std::shared_ptr<engine::io::IAssetLoader> assetLoader,
                 std::shared_ptr<engine::rx::MainThreadScheduler> scheduler);

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<QuizInitializedInfo> observer) override;
  int32_t NumberOfEntries() const override;
  Common::Optional<QuizEntry> GetQuizEntry(int32_t id) const override;

 protected:
  void InitializeController() override;

 private:
  engine::tasks::Task<> Load(engine::tasks::CancellationToken token);

  std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
  std::shared_ptr<Common::IObservable<WantToInitializeQuizConfiguration>> wantToInitializeQuizConfiguration;
  std::shared_ptr<engine::io::IAssetLoader> assetLoader_;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler_;
  std::optional<QuizConfiguration> configuration_;
  engine::rx::Subject<QuizInitializedInfo> quizInitializedInfoSubject;
};

}  // namespace Quiz::Runtime
