#pragma once
/// The navigation bar's streams and controllers, and the installer that binds
/// them. The bar shows while the home screen, the options, the achievements or
/// the shop open and hides while a level, the pause, loading, the game, the
/// end of a level or an advert open; other menus leave it as it is.
///
/// The button stream restarts at each end of loading with Home, then the
/// clicks; a button equal to the highlighted one is dropped, so the first
/// Home passes only while nothing else asked for the home screen.

#include <array>
#include <memory>
#include <utility>

#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/rx/observable.h"
#include "engine/rx/select.h"
#include "engine/rx/where.h"
#include "engine/scene/camera.h"
#include "engine/scene/canvas.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/hot_streams.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"
#include "ui/flow/transitions/menu_models.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/navigation_bar/navigation_menu.h"
#include "ui/widgets/animator/generated_animators.h"

namespace Common::NavigationMenu {

namespace tr = ::Transitions;

/// True when `state` starts opening one of `menus`.
template <size_t N>
bool OpensOneOf(const tr::MenuState& state, const std::array<tr::MenuType, N>& menus) {
  if (!state.HasState(tr::TransitionState::Opening)) return false;
  for (tr::MenuType menu : menus)
    if (state.Current == menu) return true;
  return false;
}

/// One value each time a menu of `Menus` starts opening.
template <class TContract, tr::MenuType... Menus>
class NavigationMenuVisibilityRequest : public Common::AbstractHotStream<engine::rx::Unit>, public TContract {
 public:
  using Inject = engine::di::Deps<tr::ICurrentMenuStateStream>;
  using Interfaces = engine::di::Interfaces<TContract>;
  static constexpr std::array<tr::MenuType, sizeof...(Menus)> States{Menus...};
  explicit NavigationMenuVisibilityRequest(std::shared_ptr<tr::ICurrentMenuStateStream> currentMenuStateStream)
      : currentMenuStateStream(std::move(currentMenuStateStream)) {}

 protected:
  engine::rx::Observable<engine::rx::Unit> Describe() override {
    return currentMenuStateStream->AsObservable() |
           engine::rx::Where([](const tr::MenuState& state) { return OpensOneOf(state, States); }) |
           engine::rx::Select([](const tr::MenuState&) { return engine::rx::Unit{}; });
  }

 private:
  std::shared_ptr<tr::ICurrentMenuStateStream> currentMenuStateStream;
};

class WantToShowNavigationMenuStream final
    : public NavigationMenuVisibilityRequest<IWantToShowNavigationMenuStream, tr::MenuType::SplashMenu, tr::MenuType::OptionMenu,
                                             tr::MenuType::AchievementsMenu, tr::MenuType::ShopMenu> {
 public:
  using NavigationMenuVisibilityRequest::NavigationMenuVisibilityRequest;
  static constexpr const auto& AvailableStates = States;
};
class WantToHideNavigationMenuStream final
    : public NavigationMenuVisibilityRequest<IWantToHideNavigationMenuStream, tr::MenuType::LevelMenu, tr::MenuType::PauseMenu,
                                             tr::MenuType::LoadingMenu, tr::MenuType::InGameMenu, tr::MenuType::EndGameMenu,
                                             tr::MenuType::AdvertisementMenu> {
 public:
  using NavigationMenuVisibilityRequest::NavigationMenuVisibilityRequest;
  static constexpr const auto& NonAvailableStates = States;
};

class NavigationMenuVisibilityStream final : public Common::AbstractHotStream<bool>, public INavigationMenuVisibilityStream {
 public:
  using Inject = engine::di::Deps<IWantToShowNavigationMenuStream, IWantToHideNavigationMenuStream>;
  using Interfaces = engine::di::Interfaces<INavigationMenuVisibilityStream>;
  NavigationMenuVisibilityStream(std::shared_ptr<IWantToShowNavigationMenuStream> show,
                                 std::shared_ptr<IWantToHideNavigationMenuStream> hide)
      : wantToShowNavigationMenuStream(std::move(show)), wantToHideNavigationMenuStream(std::move(hide)) {}

 protected:
  engine::rx::Observable<bool> Describe() override;

 private:
  std::shared_ptr<IWantToShowNavigationMenuStream> wantToShowNavigationMenuStream;
  std::shared_ptr<IWantToHideNavigationMenuStream> wantToHideNavigationMenuStream;
};

class NavigationMenuButtonClickedStream final : public Common::AbstractHotStream<NavigationMenuButtonEnum>,
                                                public INavigationMenuButtonClickedStream {
 public:
  using Inject = engine::di::Deps<::Loading::ILoadingCompletedStream, engine::di::Id<"NavigationMenu", NavigationMenu>>;
  using Interfaces = engine::di::Interfaces<INavigationMenuButtonClickedStream>;
  NavigationMenuButtonClickedStream(std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompletedStream,
                                    std::shared_ptr<NavigationMenu> navigationMenu)
      : loadingCompletedStream(std::move(loadingCompletedStream)), navigationMenu(std::move(navigationMenu)) {}

 protected:
  engine::rx::Observable<NavigationMenuButtonEnum> Describe() override;

 private:
  std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompletedStream;
  std::shared_ptr<NavigationMenu> navigationMenu;
};

/// The highlight follows the requests for the menus the bar has buttons for, whatever asked for them.
class NavigationMenuController final : public Common::AbstractController {
 public:
  struct Dependencies {
    engine::di::Id<"NavigationMenu", NavigationMenu> navigationMenu;
    std::shared_ptr<tr::IWantToDisplayOptionMenuStream> wantToDisplayOptionMenuStream;
    std::shared_ptr<tr::IWantToDisplaySplashMenuStream> wantToDisplaySplashMenuStream;
    std::shared_ptr<tr::IWantToDisplayShopMenuStream> wantToDisplayShopMenuStream;
    /// Followed only by a bar with a theme button.
    engine::di::Optional<tr::IWantToDisplayThemeMenuStream> wantToDisplayThemeMenuStream;
  };
  explicit NavigationMenuController(Dependencies deps) : deps(std::move(deps)) {}

 protected:
  void InitializeController() override;

 private:
  Dependencies deps;
};

class NavigationMenuVisibilityController final : public Common::AbstractController {
 public:
  using Receiver = Kiv::GeneratedParameterManipulation::ShowHideAC::ShowHideACReceiver;
  using Dispatcher = Kiv::GeneratedEventDispatcher::ShowHideAC::ShowHideACDispatcher;
  struct Dependencies {
    engine::di::Id<"NavigationMenu/AnimationRoot", Receiver> showHideAcReceiver;
    engine::di::Id<"NavigationMenu/AnimationRoot", Dispatcher> showHideAcDispatcher;
    std::shared_ptr<INavigationMenuVisibilityStream> navigationMenuVisibilityStream;
    engine::di::Id<"NavigationMenu/Canvas", engine::scene::Canvas> canvas;
    engine::di::Id<"NavigationMenu/Camera", engine::scene::Camera> camera;
  };
  explicit NavigationMenuVisibilityController(Dependencies deps) : deps(std::move(deps)) {}

 protected:
  void InitializeController() override;

 private:
  Dependencies deps;
};

class NavigationMenuInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Common::NavigationMenu
