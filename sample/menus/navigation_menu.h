/*
 * Three flows meet around one NavigationMenu object. Taps become button values, filtered against
 * the button the bar currently highlights. The highlight itself is not set by the taps but by the
 * menu requests that NavigationMenuController listens to, so the filter follows requests from any
 * source. Separately, menu states become show or hide requests, are merged into one boolean
 * stream, and drive the animator, the canvas and the camera through
 * NavigationMenuVisibilityController.
 */
#pragma once
/// The bottom navigation bar: its buttons become menu requests, the button of
/// the last requested menu among settings, home, shop and themes is
/// highlighted, and the bar shows while the home screen, the options, the
/// achievements or the shop open and hides while a level, the pause, loading,
/// the end-of-level or the advertisement menu open (other menus leave it).
///
/// The button stream restarts at each end of loading with Home, then the
/// clicks; a button equal to the highlighted one is dropped, so the first
/// Home passes only while nothing else asked for the home screen.
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/di/inject.h"
#include "engine/rx/distinct_until_changed.h"
#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/rx/start_with.h"
#include "engine/rx/switch.h"
#include "engine/rx/where.h"
#include "engine/scene/camera.h"
#include "engine/scene/canvas.h"
#include "engine/scene/component.h"
#include "engine/scene/graphic.h"
#include "engine/scene/selectable.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/hot_streams.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/widgets/animator/generated_animators.h"

namespace SampleGame::Scripts::NavigationMenu {

namespace tr = ::Transitions;

// None stands for no highlight yet. It has no image of its own, and GetButtonImage answers it with
// the home image, so code that colours a button has to test for None first.
enum class NavigationMenuButtonEnum : int32_t { None = 0, Settings = 1, Home = 2, Achievements = 3, Premium = 4, Shop = 5, Theme = 6 };

class INavigationMenuButtonClickedStream : public virtual Common::IObservable<NavigationMenuButtonEnum> {};
class INavigationMenuVisibilityStream : public virtual Common::IObservable<bool> {};
// The show and hide requests carry the same empty payload. Separate interface types are what let
// the container, and the constructor of NavigationMenuVisibilityStream, tell one from the other.
class IWantToShowNavigationMenuStream : public virtual Common::IObservable<engine::rx::Unit> {};
class IWantToHideNavigationMenuStream : public virtual Common::IObservable<engine::rx::Unit> {};

/// The bar in the scene (bound "NavigationMenu"): its root, buttons and their images.
class NavigationMenu : public engine::scene::Behaviour {
 public:
  // Channels are 8-bit values scaled to the 0 to 1 range: 78 / 255 is about 0.31 and 128 / 255
  // about 0.50. The f suffix matters, as an integer division would give 0.
  static constexpr engine::core::Color SelectedButtonColor{78 / 255.f, 106 / 255.f, 1.f, 1.f};
  static constexpr engine::core::Color DefaultButtonColor{128 / 255.f, 128 / 255.f, 128 / 255.f, 1.f};

  engine::scene::Ref<engine::scene::RectTransform> Root;
  engine::scene::Ref<engine::scene::Button> SettingsButton, HomeButton, AchievementsButton, ShopButton, PremiumButton, ThemeButton;
  engine::scene::Ref<engine::scene::Image> SettingsImage, HomeImage, AchievementsImage, PremiumImage, ShopImage, ThemeImage;

  NavigationMenuButtonEnum CurrentSelectedButton() const { return currentSelectedButton; }
  // The old button is reset before the new one is coloured. In this order, selecting the
  // highlighted button again leaves it highlighted; the other way round it would end up in the
  // default colour.
  void SetSelectedButton(NavigationMenuButtonEnum button) {
    // On the first selection there is nothing to reset. Without this test None would resolve to
    // the home image and repaint it.
    if (currentSelectedButton != NavigationMenuButtonEnum::None) Colour(currentSelectedButton, DefaultButtonColor);
    currentSelectedButton = button;
    Colour(button, SelectedButtonColor);
  }
  // The result is borrowed from the scene and can be null when no image is assigned. Home has no
  // case of its own: it takes the default branch, together with None.
  engine::scene::Image* GetButtonImage(NavigationMenuButtonEnum button) const {
    switch (button) {
      case NavigationMenuButtonEnum::Settings: return SettingsImage.Get();
      case NavigationMenuButtonEnum::Achievements: return AchievementsImage.Get();
      case NavigationMenuButtonEnum::Premium: return PremiumImage.Get();
      case NavigationMenuButtonEnum::Shop: return ShopImage.Get();
      case NavigationMenuButtonEnum::Theme: return ThemeImage.Get();
      default: return HomeImage.Get();
    }
  }

 private:
  // A missing image is skipped, so the bar still records its selected button even when there is
  // nothing to colour.
  void Colour(NavigationMenuButtonEnum button, engine::core::Color color) const {
    if (auto* image = GetButtonImage(button)) image->SetColor(color);
  }
  // Starting at None means no button equals it, so the first value of the click stream is not
  // filtered out unless a menu request has set a highlight before.
  NavigationMenuButtonEnum currentSelectedButton = NavigationMenuButtonEnum::None;
};

class NavigationMenuButtonClickedStream final : public Common::AbstractHotStream<NavigationMenuButtonEnum>,
                                                public INavigationMenuButtonClickedStream {
 public:
  using Inject = engine::di::Deps<::Loading::ILoadingCompletedStream, engine::di::Id<"NavigationMenu", NavigationMenu>>;
  using Interfaces = engine::di::Interfaces<INavigationMenuButtonClickedStream>;
  NavigationMenuButtonClickedStream(std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted,
                                    std::shared_ptr<NavigationMenu> bar)
      : loadingCompleted(std::move(loadingCompleted)), bar(std::move(bar)) {}

 protected:
  engine::rx::Observable<NavigationMenuButtonEnum> Describe() override {
    using B = NavigationMenuButtonEnum;
    // The lambdas capture this copy of the shared pointer rather than the stream object, so the
    // bar lives as long as the pipeline that reads it.
    auto menu = bar;
    // Turns a button's clicks into its enum value. The button is dereferenced at once, so the five
    // buttons merged below must be assigned in the scene before the stream is described.
    auto clicks = [menu](engine::scene::Button* button, B value) {
      return button->OnClick() | engine::rx::Select([value](engine::rx::Unit) { return value; });
    };
    auto buttons = engine::rx::Merge(std::vector<engine::rx::Observable<B>>{
        clicks(menu->SettingsButton.Get(), B::Settings), clicks(menu->HomeButton.Get(), B::Home),
        clicks(menu->AchievementsButton.Get(), B::Achievements), clicks(menu->ShopButton.Get(), B::Shop),
        clicks(menu->ThemeButton.Get(), B::Theme)});
    // Each end of loading produces a new inner sequence, and Switch drops the previous one; with a
    // plain merge, a tap after the second loading would come out twice. The filter sits after
    // Switch, so it also covers the leading Home, and it reads the highlight at the moment of each
    // value: with Shop highlighted, a tap on Shop is dropped and a tap on Settings passes.
    return loadingCompleted->AsObservable() |
           engine::rx::Select([buttons](const engine::rx::Unit&) { return buttons | engine::rx::StartWith(B::Home); }) |
           engine::rx::Switch() |
           engine::rx::Where([menu](B button) { return button != menu->CurrentSelectedButton(); });
  }

 private:
  std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted;
  std::shared_ptr<NavigationMenu> bar;
};

/// One value each time a menu of `Menus` starts opening.
template <class TContract, tr::MenuType... Menus>
class NavigationMenuVisibilityRequest : public Common::AbstractHotStream<engine::rx::Unit>, public TContract {
 public:
  using Inject = engine::di::Deps<tr::ICurrentMenuStateStream>;
  using Interfaces = engine::di::Interfaces<TContract>;
  // The menu list is a template argument, so each request type carries its own list at compile
  // time and shares the filter below.
  static constexpr std::array<tr::MenuType, sizeof...(Menus)> States{Menus...};
  explicit NavigationMenuVisibilityRequest(std::shared_ptr<tr::ICurrentMenuStateStream> menuStates)
      : menuStates(std::move(menuStates)) {}

 protected:
  engine::rx::Observable<engine::rx::Unit> Describe() override {
    return menuStates->AsObservable() | engine::rx::Where([](const tr::MenuState& state) {
             // A state is reported for several phases of a transition. Keeping the opening phase
             // alone avoids a further request when the same menu moves on to its next phase.
             if (!state.HasState(tr::TransitionState::Opening)) return false;
             for (tr::MenuType menu : States)
               if (state.Current == menu) return true;
             return false;
           }) |
           engine::rx::Select([](const tr::MenuState&) { return engine::rx::Unit{}; });
  }

 private:
  std::shared_ptr<tr::ICurrentMenuStateStream> menuStates;
};

// A distinct class per list gives the container one type to bind for each interface. A menu added
// here must not be in the hide list as well, or a single opening would ask for both.
class WantToShowNavigationMenuStream final
    : public NavigationMenuVisibilityRequest<IWantToShowNavigationMenuStream, tr::MenuType::SplashMenu, tr::MenuType::OptionMenu,
                                             tr::MenuType::AchievementsMenu, tr::MenuType::ShopMenu> {
 public:
  using NavigationMenuVisibilityRequest::NavigationMenuVisibilityRequest;
};
// This list and the show list have no menu in common. ThemeMenu is in neither, so opening it
// leaves the bar in whatever state it was.
class WantToHideNavigationMenuStream final
    : public NavigationMenuVisibilityRequest<IWantToHideNavigationMenuStream, tr::MenuType::LevelMenu, tr::MenuType::PauseMenu,
                                             tr::MenuType::LoadingMenu, tr::MenuType::InGameMenu, tr::MenuType::EndGameMenu,
                                             tr::MenuType::AdvertisementMenu> {
 public:
  using NavigationMenuVisibilityRequest::NavigationMenuVisibilityRequest;
};

class NavigationMenuVisibilityStream final : public Common::AbstractHotStream<bool>, public INavigationMenuVisibilityStream {
 public:
  using Inject = engine::di::Deps<IWantToShowNavigationMenuStream, IWantToHideNavigationMenuStream>;
  using Interfaces = engine::di::Interfaces<INavigationMenuVisibilityStream>;
  NavigationMenuVisibilityStream(std::shared_ptr<IWantToShowNavigationMenuStream> show,
                                 std::shared_ptr<IWantToHideNavigationMenuStream> hide)
      : show(std::move(show)), hide(std::move(hide)) {}

 protected:
  engine::rx::Observable<bool> Describe() override {
    // Repeated answers are dropped, so moving between two menus of the same list does not trigger
    // the animator again. Opening SplashMenu, ShopMenu, InGameMenu, PauseMenu and SplashMenu in
    // turn gives true, false, true.
    return engine::rx::Merge(show->AsObservable() | engine::rx::Select([](engine::rx::Unit) { return true; }),
                             hide->AsObservable() | engine::rx::Select([](engine::rx::Unit) { return false; })) |
           engine::rx::DistinctUntilChanged();
  }

 private:
  std::shared_ptr<IWantToShowNavigationMenuStream> show;
  std::shared_ptr<IWantToHideNavigationMenuStream> hide;
};

/// The highlight follows the requests of the four menus the bar names.
class NavigationMenuController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<engine::di::Id<"NavigationMenu", NavigationMenu>, tr::IWantToDisplayOptionMenuStream, tr::IWantToDisplaySplashMenuStream,
                                  tr::IWantToDisplayShopMenuStream, tr::IWantToDisplayThemeMenuStream>;
  NavigationMenuController(std::shared_ptr<NavigationMenu> bar, std::shared_ptr<tr::IWantToDisplayOptionMenuStream> options,
                           std::shared_ptr<tr::IWantToDisplaySplashMenuStream> home,
                           std::shared_ptr<tr::IWantToDisplayShopMenuStream> shop,
                           std::shared_ptr<tr::IWantToDisplayThemeMenuStream> theme)
      : bar(std::move(bar)), options(std::move(options)), home(std::move(home)), shop(std::move(shop)), theme(std::move(theme)) {}

 protected:
  void InitializeController() override {
    using B = NavigationMenuButtonEnum;
    // Builds one handler per button; the request's parameters are ignored, as the stream it comes
    // from already tells which menu is wanted. The handlers capture this, so their subscriptions
    // are kept in Disposable and must not outlive the controller.
    auto select = [this](B button) { return [this, button](const tr::WantToDisplayMenuParameters&) { bar->SetSelectedButton(button); }; };
    // The highlight changes when the menu is requested, before and independently of its opening.
    // Achievements has no subscription here, so this controller never highlights it and the click
    // filter does not drop a second tap on it on that account.
    Disposable.Add(options->Subscribe(select(B::Settings)));
    Disposable.Add(home->Subscribe(select(B::Home)));
    Disposable.Add(shop->Subscribe(select(B::Shop)));
    Disposable.Add(theme->Subscribe(select(B::Theme)));
  }

 private:
  std::shared_ptr<NavigationMenu> bar;
  std::shared_ptr<tr::IWantToDisplayOptionMenuStream> options;
  std::shared_ptr<tr::IWantToDisplaySplashMenuStream> home;
  std::shared_ptr<tr::IWantToDisplayShopMenuStream> shop;
  std::shared_ptr<tr::IWantToDisplayThemeMenuStream> theme;
};

class NavigationMenuVisibilityController final : public Common::AbstractController {
 public:
  using Receiver = Kiv::GeneratedParameterManipulation::ShowHideAC::ShowHideACReceiver;
  using Dispatcher = Kiv::GeneratedEventDispatcher::ShowHideAC::ShowHideACDispatcher;
  using Inject = engine::di::Deps<engine::di::Id<"NavigationMenu/AnimationRoot", Receiver>,
                                  engine::di::Id<"NavigationMenu/AnimationRoot", Dispatcher>, INavigationMenuVisibilityStream,
                                  engine::di::Id<"NavigationMenu/Canvas", engine::scene::Canvas>,
                                  engine::di::Id<"NavigationMenu/Camera", engine::scene::Camera>>;
  NavigationMenuVisibilityController(std::shared_ptr<Receiver> receiver, std::shared_ptr<Dispatcher> dispatcher,
                                     std::shared_ptr<INavigationMenuVisibilityStream> visibility,
                                     std::shared_ptr<engine::scene::Canvas> canvas, std::shared_ptr<engine::scene::Camera> camera)
      : receiver(std::move(receiver)),
        dispatcher(std::move(dispatcher)),
        visibility(std::move(visibility)),
        canvas(std::move(canvas)),
        camera(std::move(camera)) {}

 protected:
  void InitializeController() override {
    // Hiding sets the animator parameter and nothing else. The canvas and camera stay on for now,
    // since turning them off here would cut the hide animation before it could be seen.
    Disposable.Add(visibility->Subscribe([this](bool shown) {
      if (!shown) {
        receiver->HideSet();
        return;
      }
      // Drawing is switched back on before the animation is asked for, because an earlier hide may
      // have left both disabled and the bar would then animate unseen.
      canvas->SetEnabled(true);
      camera->SetEnabled(true);
      receiver->ShowSet();
    }));
    // The second half of hiding: once the animator enters its hidden state there is nothing left
    // to draw, so the canvas and the camera are released.
    Disposable.Add(dispatcher->BaseLayerHiddenEnterSubject.Subscribe([this](engine::rx::Unit) {
      canvas->SetEnabled(false);
      camera->SetEnabled(false);
    }));
  }

 private:
  std::shared_ptr<Receiver> receiver;
  std::shared_ptr<Dispatcher> dispatcher;
  std::shared_ptr<INavigationMenuVisibilityStream> visibility;
  std::shared_ptr<engine::scene::Canvas> canvas;
  std::shared_ptr<engine::scene::Camera> camera;
};

}  // namespace SampleGame::Scripts::NavigationMenu
