/*
 * Builds the bar's streams and wires its two controllers. Menu requests move the highlight, and
 * the button stream compares each click with that highlight, so a tap alone changes no colour
 * here. Show and hide requests merge into one visibility value that drives the animator, while the
 * canvas and camera follow it.
 */
#include "ui/navigation_bar/navigation_menu_installer.h"

#include <vector>

#include "engine/di/container.h"
#include "engine/rx/distinct_until_changed.h"
#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/rx/start_with.h"
#include "engine/rx/switch.h"
#include "engine/rx/where.h"
#include "foundations/controllers/binding_extensions.h"

namespace Common::NavigationMenu {

using B = NavigationMenuButtonEnum;

// Repeated requests in one direction collapse: show, show, hide gives true, false.
engine::rx::Observable<bool> NavigationMenuVisibilityStream::Describe() {
  return engine::rx::Merge(wantToShowNavigationMenuStream->AsObservable() | engine::rx::Select([](engine::rx::Unit) { return true; }),
                           wantToHideNavigationMenuStream->AsObservable() | engine::rx::Select([](engine::rx::Unit) { return false; })) |
         engine::rx::DistinctUntilChanged();
}

engine::rx::Observable<NavigationMenuButtonEnum> NavigationMenuButtonClickedStream::Describe() {
  std::shared_ptr<NavigationMenu> bar = navigationMenu;
  std::vector<engine::rx::Observable<B>> clicks;
  auto add = [&clicks](engine::scene::Button* button, B value) {
    // An empty button adds no source. The value is captured by copy because the click handler
    // outlives this call of add.
    if (button) clicks.push_back(button->OnClick() | engine::rx::Select([value](engine::rx::Unit) { return value; }));
  };
  add(bar->SettingsButton.Get(), B::Settings);
  add(bar->HomeButton.Get(), B::Home);
  add(bar->AchievementsButton.Get(), B::Achievements);
  add(bar->ShopButton.Get(), B::Shop);
  add(bar->ThemeButton.Get(), B::Theme);
  // The premium button has no menu to lead to yet: its clicks are not reported.
  engine::rx::Observable<B> buttons = engine::rx::Merge(std::move(clicks));
  // Switch leaves the previous click stream when loading ends again, so one tap is not reported
  // twice. The filter reads the highlight as each value arrives, not when the stream is built.
  return loadingCompletedStream->AsObservable() |
         engine::rx::Select([buttons](const engine::rx::Unit&) { return buttons | engine::rx::StartWith(B::Home); }) |
         engine::rx::Switch() | engine::rx::Where([bar](B button) { return button != bar->CurrentSelectedButton(); });
}

void NavigationMenuController::InitializeController() {
  auto select = [this](B button) {
    // The handler outlives this function, so it holds its own copy of the button.
    return [this, button](const tr::WantToDisplayMenuParameters&) { deps.navigationMenu->SetSelectedButton(button); };
  };
  Disposable.Add(deps.wantToDisplayOptionMenuStream->Subscribe(select(B::Settings)));
  Disposable.Add(deps.wantToDisplaySplashMenuStream->Subscribe(select(B::Home)));
  Disposable.Add(deps.wantToDisplayShopMenuStream->Subscribe(select(B::Shop)));
  // Both checks matter: the stream is optional, and on a bar without a theme button the lookup
  // would fall back to the home image and highlight that.
  if (deps.wantToDisplayThemeMenuStream && deps.navigationMenu->ThemeButton.Get())
    Disposable.Add(deps.wantToDisplayThemeMenuStream->Subscribe(select(B::Theme)));
}

void NavigationMenuVisibilityController::InitializeController() {
  Disposable.Add(deps.navigationMenuVisibilityStream->Subscribe([this](bool shown) {
    if (!shown) {
      deps.showHideAcReceiver->HideSet();
      return;
    }
    // Canvas and camera come on before the trigger so that the show animation has something to be
    // drawn on.
    deps.canvas->SetEnabled(true);
    deps.camera->SetEnabled(true);
    deps.showHideAcReceiver->ShowSet();
  }));
  // Switching off waits until the animator enters its hidden state; doing it along with the hide
  // trigger would cut the animation short.
  Disposable.Add(deps.showHideAcDispatcher->BaseLayerHiddenEnterSubject.Subscribe([this](engine::rx::Unit) {
    deps.canvas->SetEnabled(false);
    deps.camera->SetEnabled(false);
  }));
}

void NavigationMenuInstaller::InstallBindings(engine::di::Container& container) {
  using Bind = Common::BindingExtensions;
  Bind::BindStream<WantToShowNavigationMenuStream>(container);
  Bind::BindStream<WantToHideNavigationMenuStream>(container);
  Bind::BindStream<NavigationMenuButtonClickedStream>(container);
  Bind::BindStream<NavigationMenuVisibilityStream>(container);
  Bind::BindController<NavigationMenuController>(container);
  Bind::BindController<NavigationMenuVisibilityController>(container);
}

}  // namespace Common::NavigationMenu
