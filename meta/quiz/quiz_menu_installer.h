#pragma once
/// The shipped game's quiz: the screen, the progression over the game's
/// table, the save, the unlock payment (100 Coins) and the flow status.
/// The screen is bound before the save so that it hears its own start first.
/// What moves the flow from the end-of-level menu is the game's to bind
/// (QuizFlowInputs over its closing signal).

#include <memory>

#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/quiz/quiz_flow.h"
#include "meta/quiz/quiz_menu_controller.h"
#include "meta/quiz/quiz_paid_controller.h"
#include "meta/quiz/quiz_progression_controller.h"
#include "meta/quiz/quiz_save_controller.h"
#include "shared/levels/level_config_data.h"

namespace Lettora::Scripts::Runtime::Quiz {

using QuizPaidController = ::Quiz::Runtime::QuizPaidController<Currencies::CurrencyType, Currencies::CurrencyUpdateReason>;

inline QuizPaidController::Price ShippedQuizPrice() {
  return {Currencies::CurrencyType::Coins, Currencies::CurrencyUpdateReason::SpendForUnlockQuiz, 100};
}

template <class TLevelConfigData>
class QuizMenuInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    using B = Common::BindingExtensions;
    container.Bind<::Quiz::Runtime::QuizTable>().FromInstance(
        std::make_shared<::Quiz::Runtime::QuizTable>(::Quiz::Runtime::ShippedQuizTable()));
    container.Bind<QuizPaidController::Price>().FromInstance(std::make_shared<QuizPaidController::Price>(ShippedQuizPrice()));
    B::BindController<QuizMenuController>(container);
    container.BindInterfacesTo<::Quiz::Runtime::QuizProgressionController<float>>().AsSingle().NonLazy();
    B::BindController<::Quiz::Runtime::QuizSaveController<TLevelConfigData, Levels::CategoryConfigurationData, QuizEndStatus>>(
        container);
    B::BindController<QuizPaidController>(container);
    container.Bind<QuizFlowController>().AsSingle();
  }
};

}  // namespace Lettora::Scripts::Runtime::Quiz
