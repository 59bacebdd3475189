#pragma once
/// The sample's quiz feature: the quiz menu, the save, the payment and the
/// progression, installed right before the quiz library's installer (which
/// loads the questions and answers the start-up chain's quiz step). The quiz
/// menu is bound first so it hears its own start before the save does.

#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "foundations/controllers/binding_extensions.h"
#include "sample/quiz/quiz_list_stand_in.h"
#include "sample/quiz/quiz_menu_controller.h"
#include "sample/quiz/quiz_paid_controller.h"
#include "sample/quiz/quiz_progression_controller.h"
#include "sample/quiz/quiz_save_controller.h"

namespace SampleGame::Scripts::Runtime::Quiz {

template <class TLevelConfigData>
class QuizMenuInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    using B = Common::BindingExtensions;
    B::BindController<QuizMenuController<TLevelConfigData>>(container);
    B::BindController<QuizSaveController>(container);
    container.BindInterfacesTo<NoQuizChosenFromList>().AsSingle();
    B::BindController<QuizPaidController>(container);
    container.BindInterfacesTo<QuizProgressionController>().AsSingle().NonLazy();
  }
};

}  // namespace SampleGame::Scripts::Runtime::Quiz
