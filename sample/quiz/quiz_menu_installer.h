#pragma once
/// The sample's quiz feature: the quiz menu, and the quiz tree's save,
/// payment (50 Diamonds) and progression over the sample's table, installed
/// right before the quiz library's installer (which loads the questions and
/// answers the start-up chain's quiz step). The quiz menu is bound first so
/// it hears its own start before the save does.

#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/quiz/quiz_paid_controller.h"
#include "meta/quiz/quiz_progression_controller.h"
#include "meta/quiz/quiz_save_controller.h"
#include "sample/features/currencies/sample_currencies.h"
#include "sample/quiz/quiz_menu_controller.h"
#include "sample/root/sample_level_data.h"

namespace SampleGame::Scripts::Runtime::Quiz {

using QuizSaveController = ::Quiz::Runtime::QuizSaveController<Levels::LevelConfigData, Levels::CategoryConfigurationData, QuizEndStatus>;
using QuizPaidController = ::Quiz::Runtime::QuizPaidController<Currencies::CurrencyType, Currencies::CurrencyUpdateReason>;
using QuizProgressionController = ::Quiz::Runtime::QuizProgressionController<float>;

/// 50 Diamonds unlock a quiz.
inline QuizPaidController::Price SampleQuizPrice() {
  return {Currencies::CurrencyType::Diamonds, Currencies::CurrencyUpdateReason::SpendForUnlockQuiz, 50};
}

template <class TLevelConfigData>
class QuizMenuInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    using B = Common::BindingExtensions;
    container.Bind<::Quiz::Runtime::QuizTable>().FromInstance(std::make_shared<::Quiz::Runtime::QuizTable>(SampleQuizTable()));
    container.Bind<QuizPaidController::Price>().FromInstance(std::make_shared<QuizPaidController::Price>(SampleQuizPrice()));
    B::BindController<QuizMenuController<TLevelConfigData>>(container);
    B::BindController<QuizSaveController>(container);
    container.BindInterfacesAndSelfTo<QuizListChoices>().AsSingle();
    B::BindController<QuizPaidController>(container);
    container.BindInterfacesTo<QuizProgressionController>().AsSingle().NonLazy();
  }
};

}  // namespace SampleGame::Scripts::Runtime::Quiz
