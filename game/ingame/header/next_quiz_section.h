#pragma once
/// The in-game rewards popup's next quiz section: the levels still to clear
/// before the next quiz is offered. From the end of loading on it follows
/// every save and every change of the quiz save; it hides while the quiz is
/// not available or no quiz is left to unlock (its row is written meanwhile).
#include <memory>

#include "engine/di/inject.h"
#include "engine/scene/game_object.h"
#include "foundations/controllers/abstract_controller.h"
#include "game/ingame/header/ingame_rewards_views.h"
#include "meta/quiz/quiz_services.h"
#include "platform/localisation/localization_manager.h"
#include "shared/user/user_contracts.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"

namespace Lettora::Scripts::Runtime::InGame {

class InGameRewardsPopupNextQuizSectionController final : public Common::AbstractController {
 public:
  struct Dependencies {
    engine::di::Id<"Popups/InGameRewardsPopup/NextQuizSectionExposer", engine::scene::GameObject> sectionExposer;
    engine::di::Id<"Popups/InGameRewardsPopup/NextQuiz/ContentExposer", InGameRewardsPopupSectionContentExposer> sectionContentExposer;
    engine::di::Optional<::Quiz::Runtime::IQuizProgressionService> quizProgressionService;
    engine::di::Optional<::Quiz::Runtime::ICurrentQuizSaveController> currentQuizSaveController;
    engine::di::Optional<::Quiz::Runtime::IQuizAvailableService> quizAvailableService;
    std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
    std::shared_ptr<Loading::ILoadingCompletedStream> loadingCompletedStream;
    std::shared_ptr<::User::ILastUserSaveDataStream<float>> lastUserSaveDataStream;
  };
  explicit InGameRewardsPopupNextQuizSectionController(Dependencies deps) : deps(std::move(deps)) {}

 protected:
  void InitializeController() override;

 private:
  void Update();
  Dependencies deps;
  bool following = false;
};

}  // namespace Lettora::Scripts::Runtime::InGame
