#include "ui/flow/transitions/menu_canvas_and_cameras_visibility_controller.h"

#include <utility>

namespace Transitions {

MenuCanvasAndCamerasVisibilityController::MenuCanvasAndCamerasVisibilityController(
    std::shared_ptr<ICurrentMenuStateStream> menuStates, std::shared_ptr<Common::IObservable<BurgerMenuInfos>> burger,
    Canvas loadingCanvas, Camera loadingCamera, Canvas splashCanvas, Camera splashCamera, Canvas levelCanvas,
    Camera levelCamera, Canvas optionsCanvas, Camera optionsCamera, Canvas inGameCanvas, Camera inGameCamera,
    Canvas pauseCanvas, Camera pauseCamera, Canvas endGameCanvas, Camera endGameCamera, Canvas advertisementCanvas,
    Camera advertisementCamera, Canvas shopCanvas, Camera shopCamera, Canvas themeCanvas, Camera themeCamera,
    Canvas quizCanvas, Camera quizCamera, Canvas dailyPuzzleCanvas, Camera dailyPuzzleCamera, Canvas leaderboardCanvas,
    Camera leaderboardCamera, Canvas profileCanvas, Camera profileCamera, Canvas collectionCanvas,
    Camera collectionCamera, Canvas burgerCanvas, Camera burgerCamera)
    : menuStates_(std::move(menuStates)),
      burger_(std::move(burger)),
      canvases_{std::move(loadingCanvas), std::move(splashCanvas),     std::move(levelCanvas),
                std::move(optionsCanvas), std::move(inGameCanvas),     std::move(pauseCanvas),
                std::move(endGameCanvas), std::move(advertisementCanvas), std::move(shopCanvas),
                std::move(themeCanvas),   std::move(quizCanvas),       std::move(dailyPuzzleCanvas),
                std::move(leaderboardCanvas), std::move(profileCanvas), std::move(collectionCanvas)},
      cameras_{std::move(loadingCamera), std::move(splashCamera),     std::move(levelCamera),
               std::move(optionsCamera), std::move(inGameCamera),     std::move(pauseCamera),
               std::move(endGameCamera), std::move(advertisementCamera), std::move(shopCamera),
               std::move(themeCamera),   std::move(quizCamera),       std::move(dailyPuzzleCamera),
               std::move(leaderboardCamera), std::move(profileCamera), std::move(collectionCamera)},
      burgerCanvas_(std::move(burgerCanvas)),
      burgerCamera_(std::move(burgerCamera)) {}

void MenuCanvasAndCamerasVisibilityController::InitializeController() {
  Disposable.Add(menuStates_->Subscribe([this](const MenuState& state) { Show(state); }));
  Disposable.Add(burger_->Subscribe([this](const BurgerMenuInfos& burger) { Show(burger); }));
}

void MenuCanvasAndCamerasVisibilityController::Show(const MenuState& state) {
  for (size_t i = 0; i < kMenus.size(); ++i) canvases_[i]->SetEnabled(state.IsVisible(kMenus[i]));
  for (size_t i = 0; i < kMenus.size(); ++i) cameras_[i]->SetEnabled(canvases_[i]->Enabled());
}

void MenuCanvasAndCamerasVisibilityController::Show(const BurgerMenuInfos& burger) {
  const bool visible = burger.State != BurgerMenuState::Closed;
  burgerCamera_->SetEnabled(visible);
  burgerCanvas_->SetEnabled(visible);
}

}  // namespace Transitions
