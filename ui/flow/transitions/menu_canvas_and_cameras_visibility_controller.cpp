/*
 * Turns two independent streams into enabled flags: menu states drive the fifteen menu pairs, and
 * burger states drive the burger pair. The menu pairs are addressed by index alone, so one index
 * has to mean the same menu in kMenus, canvases_ and cameras_.
 */
#include "ui/flow/transitions/menu_canvas_and_cameras_visibility_controller.h"

#include <utility>

namespace Transitions {

// Both braced lists must follow kMenus: index 3 is OptionMenu, so optionsCanvas and optionsCamera
// come fourth. Two swapped entries still compile but show the wrong menu, and a missing last entry
// leaves a null pointer that Show would dereference.
MenuCanvasAndCamerasVisibilityController::MenuCanvasAndCamerasVisibilityController(Dependencies deps)
    : menuStates_(std::move(deps.menuStates)),
      burger_(std::move(deps.burger)),
      canvases_{std::move(deps.loadingCanvas), std::move(deps.splashCanvas), std::move(deps.levelCanvas),
                std::move(deps.optionsCanvas), std::move(deps.inGameCanvas), std::move(deps.pauseCanvas),
                std::move(deps.endGameCanvas), std::move(deps.advertisementCanvas), std::move(deps.shopCanvas),
                std::move(deps.themeCanvas), std::move(deps.quizCanvas), std::move(deps.dailyPuzzleCanvas),
                std::move(deps.leaderboardCanvas), std::move(deps.profileCanvas), std::move(deps.collectionCanvas)},
      cameras_{std::move(deps.loadingCamera), std::move(deps.splashCamera), std::move(deps.levelCamera),
               std::move(deps.optionsCamera), std::move(deps.inGameCamera), std::move(deps.pauseCamera),
               std::move(deps.endGameCamera), std::move(deps.advertisementCamera), std::move(deps.shopCamera),
               std::move(deps.themeCamera), std::move(deps.quizCamera), std::move(deps.dailyPuzzleCamera),
               std::move(deps.leaderboardCamera), std::move(deps.profileCamera), std::move(deps.collectionCamera)},
      burgerCanvas_(std::move(deps.burgerCanvas)),
      burgerCamera_(std::move(deps.burgerCamera)) {}

// The parameter type of each lambda picks the Show overload. Both lambdas capture this, so the
// subscriptions are handed to Disposable and must not outlive the controller.
void MenuCanvasAndCamerasVisibilityController::InitializeController() {
  Disposable.Add(menuStates_->Subscribe([this](const MenuState& state) { Show(state); }));
  Disposable.Add(burger_->Subscribe([this](const BurgerMenuInfos& burger) { Show(burger); }));
}

void MenuCanvasAndCamerasVisibilityController::Show(const MenuState& state) {
  // Writes true or false to every canvas, so nothing from the previous state has to be undone.
  // From SplashMenu to InGameMenu, indexes 1 and 4 become true and the other thirteen false.
  for (size_t i = 0; i < kMenus.size(); ++i) canvases_[i]->SetEnabled(state.IsVisible(kMenus[i]));
  // Reads the flag back from the canvas, so this loop has to come after the one that sets the
  // canvases.
  for (size_t i = 0; i < kMenus.size(); ++i) cameras_[i]->SetEnabled(canvases_[i]->Enabled());
}

void MenuCanvasAndCamerasVisibilityController::Show(const BurgerMenuInfos& burger) {
  // Tests for Closed alone, so any further state added to the enum would count as visible.
  const bool visible = burger.State != BurgerMenuState::Closed;
  burgerCamera_->SetEnabled(visible);
  burgerCanvas_->SetEnabled(visible);
}

}  // namespace Transitions
