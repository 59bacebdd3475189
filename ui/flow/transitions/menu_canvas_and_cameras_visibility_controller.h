#pragma once
/// Enables exactly the canvases and cameras of the menus that are visible in
/// the current MenuState (both menus during a transition or an interstitial
/// try, only the current one once Done), and the burger menu's while it is
/// not Closed (so also while it opens and closes).

#include <array>
#include <memory>

#include "engine/di/inject.h"
#include "engine/scene/camera.h"
#include "engine/scene/canvas.h"
#include "foundations/controllers/abstract_controller.h"
#include "ui/flow/transitions/menu_models.h"
#include "ui/flow/transitions/menu_streams.h"

namespace Transitions {

class MenuCanvasAndCamerasVisibilityController final : public Common::AbstractController {
 public:
  using Canvas = std::shared_ptr<engine::scene::Canvas>;
  using Camera = std::shared_ptr<engine::scene::Camera>;
  template <engine::di::FixedString Name>
  using CanvasId = engine::di::Id<Name, engine::scene::Canvas>;
  template <engine::di::FixedString Name>
  using CameraId = engine::di::Id<Name, engine::scene::Camera>;

  using Inject = engine::di::Deps<
      ICurrentMenuStateStream, Common::IObservable<BurgerMenuInfos>,
      CanvasId<"LoadingMenu/Canvas">, CameraId<"LoadingMenu/Camera">, CanvasId<"SplashMenu/Canvas">,
      CameraId<"SplashMenu/Camera">, CanvasId<"LevelMenu/Canvas">, CameraId<"LevelMenu/Camera">,
      CanvasId<"OptionsMenu/Canvas">, CameraId<"OptionsMenu/Camera">, CanvasId<"InGameMenu/Canvas">,
      CameraId<"InGameMenu/Camera">, CanvasId<"PauseMenu/Canvas">, CameraId<"PauseMenu/Camera">,
      CanvasId<"EndGameMenu/Canvas">, CameraId<"EndGameMenu/Camera">, CanvasId<"AdvertisementMenu/Canvas">,
      CameraId<"AdvertisementMenu/Camera">, CanvasId<"ShopMenu/Canvas">, CameraId<"ShopMenu/Camera">,
      CanvasId<"ThemeMenu/Canvas">, CameraId<"ThemeMenu/Camera">, CanvasId<"QuizMenu/Canvas">,
      CameraId<"QuizMenu/Camera">, CanvasId<"DailyPuzzleMenu/Canvas">, CameraId<"DailyPuzzleMenu/Camera">,
      CanvasId<"LeaderboardMenu/Canvas">, CameraId<"LeaderboardMenu/Camera">, CanvasId<"ProfileMenu/Canvas">,
      CameraId<"ProfileMenu/Camera">, CanvasId<"CollectionMenu/Canvas">, CameraId<"CollectionMenu/Camera">,
      CanvasId<"BurgerMenu/Canvas">, CameraId<"BurgerMenu/Camera">>;

  /// The fifteen menus in the order of the constructor's canvas and camera pairs.
  static constexpr std::array<MenuType, 15> kMenus{
      MenuType::LoadingMenu,  MenuType::SplashMenu,  MenuType::LevelMenu,       MenuType::OptionMenu,
      MenuType::InGameMenu,   MenuType::PauseMenu,   MenuType::EndGameMenu,     MenuType::AdvertisementMenu,
      MenuType::ShopMenu,     MenuType::ThemeMenu,   MenuType::QuizMenu,        MenuType::DailyPuzzleMenu,
      MenuType::LeaderboardMenu, MenuType::ProfileMenu, MenuType::CollectionMenu};

  MenuCanvasAndCamerasVisibilityController(
      std::shared_ptr<ICurrentMenuStateStream> menuStates, std::shared_ptr<Common::IObservable<BurgerMenuInfos>> burger,
      Canvas loadingCanvas, Camera loadingCamera, Canvas splashCanvas, Camera splashCamera, Canvas levelCanvas,
      Camera levelCamera, Canvas optionsCanvas, Camera optionsCamera, Canvas inGameCanvas, Camera inGameCamera,
      Canvas pauseCanvas, Camera pauseCamera, Canvas endGameCanvas, Camera endGameCamera, Canvas advertisementCanvas,
      Camera advertisementCamera, Canvas shopCanvas, Camera shopCamera, Canvas themeCanvas, Camera themeCamera,
      Canvas quizCanvas, Camera quizCamera, Canvas dailyPuzzleCanvas, Camera dailyPuzzleCamera,
      Canvas leaderboardCanvas, Camera leaderboardCamera, Canvas profileCanvas, Camera profileCamera,
      Canvas collectionCanvas, Camera collectionCamera, Canvas burgerCanvas, Camera burgerCamera);

 protected:
  void InitializeController() override;

 private:
  void Show(const MenuState& state);
  void Show(const BurgerMenuInfos& burger);

  std::shared_ptr<ICurrentMenuStateStream> menuStates_;
  std::shared_ptr<Common::IObservable<BurgerMenuInfos>> burger_;
  std::array<Canvas, kMenus.size()> canvases_;
  std::array<Camera, kMenus.size()> cameras_;
  Canvas burgerCanvas_;
  Camera burgerCamera_;
};

}  // namespace Transitions
