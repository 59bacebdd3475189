#pragma once
/// The quiz library's installer: the questions (QuizController, which also
/// answers the start-up chain's quiz step) and the availability rule. The two
/// availability delegates are the game's to bind.

#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/quiz/quiz_available_controller.h"
#include "meta/quiz/quiz_controller.h"

namespace Quiz::Runtime {

template <class TLevelSaveData>
class QuizInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    Common::BindingExtensions::BindController<QuizController>(container);
    Common::BindingExtensions::BindController<QuizAvailableController<TLevelSaveData>>(container);
  }
};

}  // namespace Quiz::Runtime
