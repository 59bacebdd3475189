/*
 * Registers the navigation bar's four streams and two controllers in the container. The scene
 * objects they ask for by id, such as "NavigationMenu" and "NavigationMenu/Canvas", are not bound
 * here, so the container needs those bindings from elsewhere before it can build them.
 */
#pragma once
#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "foundations/controllers/binding_extensions.h"
#include "sample/menus/navigation_menu.h"

namespace SampleGame::Scripts::NavigationMenu {

class NavigationMenuInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    using B = Common::BindingExtensions;
    B::BindStream<WantToShowNavigationMenuStream>(container);
    B::BindStream<WantToHideNavigationMenuStream>(container);
    B::BindStream<NavigationMenuButtonClickedStream>(container);
    B::BindStream<NavigationMenuVisibilityStream>(container);
    B::BindController<NavigationMenuController>(container);
    B::BindController<NavigationMenuVisibilityController>(container);
  }
};

}  // namespace SampleGame::Scripts::NavigationMenu
