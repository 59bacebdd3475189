/*
 * Three controllers subscribe when they are initialised and then follow the language, the menus
 * and the popups. The exit timeline waits for the localisation signal and mutes tracks by
 * language, the footer replays its reset on certain menu changes, and the camera is worked out
 * again after each menu or popup change. The decisions for the last two are free functions of
 * plain state, so they need no scene. Scene objects are kept as Ref and looked up at each use, and
 * a missing one makes the step do nothing.
 */
#include "board/surroundings/board_surroundings.h"

#include "engine/scene/game_object.h"
#include "engine/scene/timeline.h"
#include "engine/scene/transform.h"

namespace Lettora::Scripts::Runtime::Proto {

using ::Popups::PopupTransitionState;
using ::Transitions::MenuType;

// Done is required so that the reset plays after the change of menu, not during it. InGameMenu to
// SplashMenu gives true with Done and false with Opening.
bool FooterResetWanted(const ::Transitions::MenuState& menu) {
  return menu.TransitionState == ::Transitions::TransitionState::Done && menu.Previous == MenuType::InGameMenu &&
         (menu.Current == MenuType::SplashMenu || menu.Current == MenuType::LeaderboardMenu);
}

bool BonusRackCameraWanted(const ::Transitions::MenuState& menu, const ::Popups::PopupState<GamePopup>& popup) {
  const bool popupShown =
      popup.TransitionState == PopupTransitionState::Opened || popup.TransitionState == PopupTransitionState::Opening;
  // Away from the home screen this line alone decides, and the popup has no say.
  bool wanted = menu.IsOpen(MenuType::InGameMenu) || menu.IsOpening(MenuType::InGameMenu) ||
                menu.IsVisible(MenuType::EndGameMenu) || menu.IsVisible(MenuType::DailyPuzzleMenu);
  // A popup shown on the home screen overrides the menu result in both directions: DailyReward
  // gives true, another popup gives false. With no popup shown the menu result stands.
  if (menu.IsVisible(MenuType::SplashMenu) && popupShown) wanted = popup.CustomInfo == GamePopup::DailyReward;
  return wanted;
}

// The references are made from the objects themselves: the container's handles on scene objects do not own them.
EndGameExitPlayableController::EndGameExitPlayableController(
    std::shared_ptr<Common::IObservable<::Localization::LocalizationInitializedInfo>> localizationInitializedInfo,
    std::shared_ptr<::Localization::ILocalizationManager> localizationManager,
    const std::shared_ptr<EndGameExitPlayableExposer>& endGameExitPlayableExposer)
    : localizationInitializedInfo(std::move(localizationInitializedInfo)),
      localizationManager(std::move(localizationManager)),
      endGameExitPlayableExposer(endGameExitPlayableExposer.get()) {}

// The language is asked for when the signal arrives, not at initialisation, when the localisation
// may not be ready.
void EndGameExitPlayableController::InitializeController() {
  Disposable.Add(localizationInitializedInfo->Subscribe(
      [this](const ::Localization::LocalizationInitializedInfo&) { SetAnimation(localizationManager->GetLanguage()); }));
}

void EndGameExitPlayableController::SetAnimation(const std::string& trackName) {
  auto* exposer = endGameExitPlayableExposer.Get();
  auto* director = exposer ? exposer->exitGamePlayableDirector.Get() : nullptr;
  // Without an exposer, a director or an asset, nothing is muted and no graph is rebuilt.
  if (!director || !director->GetPlayableAsset()) return;
  for (const auto& track : director->GetPlayableAsset()->RootTracks()) {
    const auto* group = dynamic_cast<const engine::scene::GroupTrack*>(track.get());
    if (!group || group->Name() != LocalizationTracks) continue;
    // The flag is written for matching and other tracks alike, so a later call can choose another
    // language. With fr_FR, the child fr_FR is unmuted and en_US is muted.
    for (const auto& child : group->ChildTracks()) child->SetMuted(child->Name() != trackName);
  }
  // Comes after the flags are set, so that the new graph is built from them.
  director->RebuildGraph();
}

FooterElementsController::FooterElementsController(
    const std::shared_ptr<engine::scene::PlayableDirector>& resetElementsPositionTimeline,
    std::shared_ptr<::Transitions::ICurrentMenuStateController> currentMenuStateController)
    : resetElementsPositionTimeline(resetElementsPositionTimeline.get()),
      currentMenuStateController(std::move(currentMenuStateController)) {}

void FooterElementsController::InitializeController() {
  Disposable.Add(currentMenuStateController->CurrentMenuState().AsObservable().Subscribe(
      [this](const ::Transitions::MenuState& menu) {
        if (!FooterResetWanted(menu)) return;
        if (auto* director = resetElementsPositionTimeline.Get()) director->Play();
      }));
}

GameBonusRackCameraController::GameBonusRackCameraController(
    const std::shared_ptr<engine::scene::Camera>& bonusRackCamera,
    std::shared_ptr<::Popups::IPopupController<GamePopup>> popupController,
    std::shared_ptr<::Transitions::ICurrentMenuStateController> currentMenuStateController)
    : bonusRackCamera(bonusRackCamera.get()),
      popupController(std::move(popupController)),
      currentMenuStateController(std::move(currentMenuStateController)) {}

void GameBonusRackCameraController::Evaluate() {
  auto* camera = bonusRackCamera.Get();
  if (!camera) return;
  const auto& menu = currentMenuStateController->CurrentMenuState().Value();
  // Position and size are set before the camera can be switched on below. In other menus both are
  // left as they are.
  if (menu.IsVisible(MenuType::SplashMenu)) {
    camera->GetGameObject().GetTransform().SetPosition({0, 0, -10});
    camera->SetOrthographicSize(5);
  }
  camera->SetEnabled(BonusRackCameraWanted(menu, popupController->CurrentPopupState().Value()));
}

// Either source can change the answer. Evaluate reads both current values each time, so it does
// not matter which of the two reports first.
void GameBonusRackCameraController::InitializeController() {
  Disposable.Add(popupController->CurrentPopupState().AsObservable().Subscribe(
      [this](const ::Popups::PopupState<GamePopup>&) { Evaluate(); }));
  Disposable.Add(currentMenuStateController->CurrentMenuState().AsObservable().Subscribe(
      [this](const ::Transitions::MenuState&) { Evaluate(); }));
}

}  // namespace Lettora::Scripts::Runtime::Proto
