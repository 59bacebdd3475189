/*
 * Declares a controller that takes its streams and scene objects in one aggregate and sorts them
 * into arrays parallel to kMenus. Construction only stores them; InitializeController subscribes,
 * and from then on the two streams drive the Show overloads. A new menu needs a canvas and a
 * camera in Dependencies, an entry in kMenus and an entry in both constructor lists, all at the
 * matching position.
 */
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

// Shares ownership of the streams, canvases and cameras through shared pointers. It keeps no copy
// of the last state, since each notification carries all that Show needs.
class MenuCanvasAndCamerasVisibilityController final : public Common::AbstractController {
 public:
  using Canvas = std::shared_ptr<engine::scene::Canvas>;
  using Camera = std::shared_ptr<engine::scene::Camera>;
  // The id is part of the type, so the many canvases of one class stay distinct dependencies, and
  // a field declared with the wrong id names another menu's object.
  template <engine::di::FixedString Name>
  using CanvasId = engine::di::Id<Name, engine::scene::Canvas>;
  // The same scheme for cameras; a canvas and a camera differ in both class and id suffix.
  template <engine::di::FixedString Name>
  using CameraId = engine::di::Id<Name, engine::scene::Camera>;

  // Canvas and camera alternate here, while the constructor splits them by field name into two
  // arrays. Moving a field therefore doesn't change the arrays, but the constructor lists must
  // still name each field at its menu's index.
  struct Dependencies {
    std::shared_ptr<ICurrentMenuStateStream> menuStates;
    std::shared_ptr<Common::IObservable<BurgerMenuInfos>> burger;
    CanvasId<"LoadingMenu/Canvas"> loadingCanvas;
    CameraId<"LoadingMenu/Camera"> loadingCamera;
    CanvasId<"SplashMenu/Canvas"> splashCanvas;
    CameraId<"SplashMenu/Camera"> splashCamera;
    CanvasId<"LevelMenu/Canvas"> levelCanvas;
    CameraId<"LevelMenu/Camera"> levelCamera;
    // The id says OptionsMenu although the enum value is OptionMenu. It has to match the id under
    // which the scene binds the object, not the enum's spelling.
    CanvasId<"OptionsMenu/Canvas"> optionsCanvas;
    CameraId<"OptionsMenu/Camera"> optionsCamera;
    CanvasId<"InGameMenu/Canvas"> inGameCanvas;
    CameraId<"InGameMenu/Camera"> inGameCamera;
    CanvasId<"PauseMenu/Canvas"> pauseCanvas;
    CameraId<"PauseMenu/Camera"> pauseCamera;
    CanvasId<"EndGameMenu/Canvas"> endGameCanvas;
    CameraId<"EndGameMenu/Camera"> endGameCamera;
    CanvasId<"AdvertisementMenu/Canvas"> advertisementCanvas;
    CameraId<"AdvertisementMenu/Camera"> advertisementCamera;
    CanvasId<"ShopMenu/Canvas"> shopCanvas;
    CameraId<"ShopMenu/Camera"> shopCamera;
    CanvasId<"ThemeMenu/Canvas"> themeCanvas;
    CameraId<"ThemeMenu/Camera"> themeCamera;
    CanvasId<"QuizMenu/Canvas"> quizCanvas;
    CameraId<"QuizMenu/Camera"> quizCamera;
    CanvasId<"DailyPuzzleMenu/Canvas"> dailyPuzzleCanvas;
    CameraId<"DailyPuzzleMenu/Camera"> dailyPuzzleCamera;
    CanvasId<"LeaderboardMenu/Canvas"> leaderboardCanvas;
    CameraId<"LeaderboardMenu/Camera"> leaderboardCamera;
    CanvasId<"ProfileMenu/Canvas"> profileCanvas;
    CameraId<"ProfileMenu/Camera"> profileCamera;
    CanvasId<"CollectionMenu/Canvas"> collectionCanvas;
    CameraId<"CollectionMenu/Camera"> collectionCamera;
    // The burger pair has no entry in kMenus, because its visibility follows BurgerMenuInfos and
    // not MenuState.
    CanvasId<"BurgerMenu/Canvas"> burgerCanvas;
    CameraId<"BurgerMenu/Camera"> burgerCamera;
  };

  /// The fifteen menus in the order of the canvas and camera pairs of Dependencies.
  static constexpr std::array<MenuType, 15> kMenus{
      MenuType::LoadingMenu,  MenuType::SplashMenu,  MenuType::LevelMenu,       MenuType::OptionMenu,
      MenuType::InGameMenu,   MenuType::PauseMenu,   MenuType::EndGameMenu,     MenuType::AdvertisementMenu,
      MenuType::ShopMenu,     MenuType::ThemeMenu,   MenuType::QuizMenu,        MenuType::DailyPuzzleMenu,
      MenuType::LeaderboardMenu, MenuType::ProfileMenu, MenuType::CollectionMenu};

  // Takes the struct by value so that the constructor can move each pointer out of it.
  explicit MenuCanvasAndCamerasVisibilityController(Dependencies deps);

 protected:
  void InitializeController() override;

 private:
  // Sets all fifteen pairs on every call, so repeating a state gives the same result.
  void Show(const MenuState& state);
  // Touches the burger pair alone, so the two overloads can run in either order without undoing
  // each other.
  void Show(const BurgerMenuInfos& burger);

  std::shared_ptr<ICurrentMenuStateStream> menuStates_;
  std::shared_ptr<Common::IObservable<BurgerMenuInfos>> burger_;
  // Entry i belongs to kMenus[i]. The size comes from kMenus, so an initializer too many fails to
  // compile.
  std::array<Canvas, kMenus.size()> canvases_;
  std::array<Camera, kMenus.size()> cameras_;
  Canvas burgerCanvas_;
  Camera burgerCamera_;
};

}  // namespace Transitions
