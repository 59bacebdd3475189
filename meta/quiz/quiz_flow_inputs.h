#pragma once
/// What moves the quiz flow: the end-of-level menu closing towards the quiz
/// (the next quiz, then on to the next level), a quiz chosen in the list or
/// paid for (from and back to the home screen), and the end of the quiz.
/// The end-of-level menu's closing signal is the game's: its NextMenu and
/// NextLevel are read.

#include <memory>

#include "engine/core/log.h"
#include "engine/di/inject.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "meta/quiz/quiz_flow.h"
#include "meta/quiz/quiz_menu_signals.h"
#include "meta/quiz/quiz_services.h"

namespace Lettora::Scripts::Runtime::Quiz {

template <class TEndGameHide>
class QuizFlowInputs final : public Common::AbstractController {
 public:
  struct Dependencies {
    std::shared_ptr<Common::IObservable<TEndGameHide>> endGameClosing;
    engine::di::Optional<Common::IObservable<WantToShowQuizFromListPopup>> listChoices;
    std::shared_ptr<Common::IObservable<::Quiz::Runtime::QuizPaid>> paid;
    std::shared_ptr<Common::IObservable<QuizEnded>> ended;
    std::shared_ptr<::Quiz::Runtime::IQuizProgressionService> progression;
    std::shared_ptr<QuizFlowController> flow;
  };
  explicit QuizFlowInputs(Dependencies deps) : own(std::move(deps)) {}

 protected:
  void InitializeController() override {
    using ::Transitions::MenuType;
    Disposable.Add(own.endGameClosing->Subscribe([this](const TEndGameHide& hide) {
      if (hide.NextMenu != MenuType::QuizMenu) return;
      const auto next = own.progression->GetNextQuizIndexToUnlock();
      if (!next.HasValue()) {
        engine::core::Log::Error("The end of level led to the quiz, but no quiz is next");
        return;
      }
      own.flow->Start(next.Value(), MenuType::EndGameMenu, MenuType::InGameMenu, hide.NextLevel);
    }));
    if (own.listChoices) {
      Disposable.Add(own.listChoices->Subscribe([this](const WantToShowQuizFromListPopup& chosen) {
        own.flow->Start(chosen.QuizIndex, MenuType::SplashMenu, MenuType::SplashMenu, {});
      }));
    }
    Disposable.Add(own.paid->Subscribe([this](const ::Quiz::Runtime::QuizPaid& paid) {
      own.flow->Start(paid.QuizIndex, MenuType::SplashMenu, MenuType::SplashMenu, {});
    }));
    Disposable.Add(own.ended->Subscribe([this](const QuizEnded&) { own.flow->End(); }));
  }

 private:
  Dependencies own;
};

}  // namespace Lettora::Scripts::Runtime::Quiz
