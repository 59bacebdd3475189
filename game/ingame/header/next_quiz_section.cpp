/*
 * Turns quiz progress into one popup section: the end of loading opens two subscriptions, and both
 * lead to the same refresh. That refresh ignores the value it is handed and asks the services
 * again, so it can run at any time and in any order.
 */
#include "game/ingame/header/next_quiz_section.h"

#include <utility>

#include "engine/rx/take.h"

namespace Lettora::Scripts::Runtime::InGame {

void InGameRewardsPopupNextQuizSectionController::InitializeController() {
  Disposable.Add((deps.loadingCompletedStream->AsObservable() | engine::rx::Take(1)).Subscribe([this](engine::rx::Unit) {
    // Take(1) ends this subscription after the first signal; the flag also keeps the two below
    // from being added twice.
    if (following) return;
    following = true;
    Disposable.Add(deps.lastUserSaveDataStream->Subscribe([this](const std::shared_ptr<::User::IUserSaveData<float>>&) { Update(); }));
    if (deps.currentQuizSaveController) {
      Disposable.Add(deps.currentQuizSaveController->CurrentSave().Subscribe([this](const ::Quiz::Runtime::QuizSave&) { Update(); }));
    }
  }));
}

void InGameRewardsPopupNextQuizSectionController::Update() {
  Common::Optional<::Quiz::Runtime::QuizProgression> progression;
  if (deps.quizProgressionService) progression = deps.quizProgressionService->GetNextQuizToUnlockProgression();
  bool available = false;
  if (deps.quizAvailableService) {
    const auto known = deps.quizAvailableService->QuizAvailable();
    available = known.HasValue() && known.Value();
  }
  // An availability that is not known yet counts as not available.
  deps.sectionExposer->SetActive(progression.HasValue() && available);
  // The row keeps its last text and progress here, which stays unseen because the section has just
  // been hidden.
  if (!progression.HasValue()) return;
  const ::Quiz::Runtime::QuizProgression& next = progression.Value();
  auto& row = *deps.sectionContentExposer;
  row.UpdateProgress(next.CurrentProgress, next.TotalSteps);
  if (auto* text = row.Text.Get()) {
    text->SetText(deps.localizationManager->Get("InGame_Rewards_Popup_Next_Quiz_Text", "*CLEAR THE LEVEL {0} TO PLAY THE NEXT QUIZ*",
                                                {deps.localizationManager->GetNumberStringFormat(next.LevelIndex)}));
  }
}

}  // namespace Lettora::Scripts::Runtime::InGame
