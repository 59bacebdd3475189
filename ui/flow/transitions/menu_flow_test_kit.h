#pragma once
/// Test kit of the menu flow: every menu of the scene with its camera,
/// canvas and animation root (the packaged show/hide animator, its receiver
/// and dispatcher) bound by the scene ids, the burger menu's canvas and camera,
/// the popup root; the game's "want to display" requests as subjects; a
/// device that is online or not; a scripted advert layer; and a bed that loads
/// all of it with the menu state machine, the animation roots and the
/// visibility controller bound as the transition installer binds them.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/di/container.h"
#include "engine/io/asset_loader.h"
#include "engine/io/data_paths.h"
#include "engine/rx/basic_sources.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "engine/scene/animator.h"
#include "engine/scene/scene_builder.h"
#include "engine/sdk/performance_monitoring.h"
#include "engine/testing/test_bed.h"
#include "foundations/controllers/binding_extensions.h"
#include "foundations/streams/subject_stream.h"
#include "monetisation/ads/ad_contracts.h"
#include "platform/net/internet_available_controller.h"
#include "ui/flow/transitions/current_menu_state_controller.h"
#include "ui/flow/transitions/menu_animation_roots.h"
#include "ui/flow/transitions/menu_canvas_and_cameras_visibility_controller.h"
#include "ui/widgets/animator/animator_asset.h"

namespace Transitions::testkit {

/// Each menu that has scene objects, with the first part of its ids.
struct MenuIds {
  MenuType menu;
  std::string_view prefix;
};
inline constexpr std::array<MenuIds, 15> kMenuIds{{
    {MenuType::LoadingMenu, "LoadingMenu"},         {MenuType::SplashMenu, "SplashMenu"},
    {MenuType::LevelMenu, "LevelMenu"},             {MenuType::OptionMenu, "OptionsMenu"},
    {MenuType::InGameMenu, "InGameMenu"},           {MenuType::PauseMenu, "PauseMenu"},
    {MenuType::EndGameMenu, "EndGameMenu"},         {MenuType::AdvertisementMenu, "AdvertisementMenu"},
    {MenuType::ShopMenu, "ShopMenu"},               {MenuType::ThemeMenu, "ThemeMenu"},
    {MenuType::QuizMenu, "QuizMenu"},               {MenuType::DailyPuzzleMenu, "DailyPuzzleMenu"},
    {MenuType::LeaderboardMenu, "LeaderboardMenu"}, {MenuType::ProfileMenu, "ProfileMenu"},
    {MenuType::CollectionMenu, "CollectionMenu"},
}};

inline std::shared_ptr<const engine::scene::AnimatorController> PackagedShowHide(engine::core::FrameLoop& loop) {
  auto loader = engine::io::AssetLoader::FromManifestFiles(engine::io::PackagedAssetManifests(), loop);
  return Kiv::AnimatorTools::LoadAnimatorControllerNow(*loader.Value(), Kiv::AnimatorTools::ShowHideAsset)
      .UnsafeUnwrap();
}

/// One animation root: an animator with the show/hide controller, its receiver and dispatcher.
struct AnimationRoot {
  engine::scene::Animator* animator = nullptr;
  ShowHideReceiver* receiver = nullptr;
  ShowHideDispatcher* dispatcher = nullptr;
  /// The name of the animator's current state ("" before its first update).
  std::string StateName() const {
    auto info = animator->GetCurrentAnimatorStateInfo(0);
    return info.name ? *info.name : std::string();
  }
};

struct MenuObjects {
  engine::scene::Camera* camera = nullptr;
  engine::scene::Canvas* canvas = nullptr;
  AnimationRoot root;
};

inline AnimationRoot AddAnimationRoot(engine::scene::SceneBuilder& b, engine::scene::GameObject& parent,
                                      const std::shared_ptr<const engine::scene::AnimatorController>& showHide,
                                      const std::string& id) {
  auto& object = b.Ui("AnimationRoot", parent, engine::scene::UiRect::Stretch());
  b.AddCanvasGroup(object);
  AnimationRoot root;
  root.animator = &object.AddComponent<engine::scene::Animator>();
  root.animator->SetRuntimeAnimatorController(showHide);
  root.receiver = &object.AddComponent<ShowHideReceiver>(*root.animator);
  root.dispatcher = &object.AddComponent<ShowHideDispatcher>();
  b.Bind(id, *root.receiver);
  b.Bind(id, *root.dispatcher);
  return root;
}

/// Every menu's objects, the burger menu's canvas and camera and the popup root.
struct MenuScene {
  std::map<MenuType, MenuObjects> menus;
  engine::scene::Canvas* burgerCanvas = nullptr;
  engine::scene::Camera* burgerCamera = nullptr;
  AnimationRoot popup;

  void Build(engine::scene::SceneBuilder& b, const std::shared_ptr<const engine::scene::AnimatorController>& showHide) {
    float depth = 0;
    for (const auto& [menu, prefixView] : kMenuIds) {
      const std::string prefix(prefixView);
      MenuObjects objects;
      objects.camera = &b.AddCamera(prefix + "/Camera", {.depth = depth++});
      objects.canvas = &b.AddCanvas(prefix, {.camera = objects.camera});
      objects.root = AddAnimationRoot(b, objects.canvas->GetGameObject(), showHide, prefix + "/AnimationRoot");
      b.Bind(prefix + "/Camera", *objects.camera);
      b.Bind(prefix + "/Canvas", *objects.canvas);
      menus[menu] = objects;
    }
    burgerCamera = &b.AddCamera("BurgerMenu/Camera", {.depth = depth++});
    burgerCanvas = &b.AddCanvas("BurgerMenu", {.camera = burgerCamera});
    b.Bind("BurgerMenu/Camera", *burgerCamera);
    b.Bind("BurgerMenu/Canvas", *burgerCanvas);
    auto& popupCanvas = b.AddCanvas("Popup", {.sortingOrder = 10});
    popup = AddAnimationRoot(b, popupCanvas.GetGameObject(), showHide, "Popup/AnimationRoot");
  }
  MenuObjects& Of(MenuType menu) { return menus.at(menu); }
  /// The menus whose canvas is enabled, in the order of kMenuIds.
  std::vector<MenuType> EnabledCanvases() const {
    std::vector<MenuType> out;
    for (const auto& ids : kMenuIds) {
      if (menus.at(ids.menu).canvas->Enabled()) out.push_back(ids.menu);
    }
    return out;
  }
  std::vector<MenuType> EnabledCameras() const {
    std::vector<MenuType> out;
    for (const auto& ids : kMenuIds) {
      if (menus.at(ids.menu).camera->Enabled()) out.push_back(ids.menu);
    }
    return out;
  }
};

template <class I>
class RequestStream final : public Common::SubjectStream<WantToDisplayMenuParameters>, public I {
 public:
  using Interfaces = engine::di::Interfaces<I>;
};

class ExtraInterstitialRequests final : public Common::SubjectStream<engine::rx::Unit>,
                                        public IWantToShowExtraInterstitialStream {
 public:
  using Interfaces = engine::di::Interfaces<IWantToShowExtraInterstitialStream>;
};

/// The game's "want to display" requests, one subject per menu, and the extra interstitial.
class MenuRequests {
 public:
  void Bind(engine::di::Container& c) {
    Add<IWantToDisplaySplashMenuStream>(c, MenuType::SplashMenu);
    Add<IWantToDisplayOptionMenuStream>(c, MenuType::OptionMenu);
    Add<IWantToDisplayLevelMenuStream>(c, MenuType::LevelMenu);
    Add<IWantToDisplayInGameMenuStream>(c, MenuType::InGameMenu);
    Add<IWantToDisplayPauseMenuStream>(c, MenuType::PauseMenu);
    Add<IWantToDisplayEndGameMenuStream>(c, MenuType::EndGameMenu);
    Add<IWantToDisplayAdvertisementMenuStream>(c, MenuType::AdvertisementMenu);
    Add<IWantToDisplayShopMenuStream>(c, MenuType::ShopMenu);
    Add<IWantToDisplayThemeMenuStream>(c, MenuType::ThemeMenu);
    Add<IWantToDisplayQuizMenuStream>(c, MenuType::QuizMenu);
    Add<IWantToDisplayDailyPuzzleMenuStream>(c, MenuType::DailyPuzzleMenu);
    Add<IWantToDisplayLeaderboardMenuStream>(c, MenuType::LeaderboardMenu);
    Add<IWantToDisplayProfileMenuStream>(c, MenuType::ProfileMenu);
    Add<IWantToDisplayCollectionMenuStream>(c, MenuType::CollectionMenu);
  }
  void BindExtraInterstitial(engine::di::Container& c) {
    c.Bind<IWantToShowExtraInterstitialStream>().FromInstance(extra);
  }
  /// The game asks for `menu`, with or without an interstitial wish.
  void Request(MenuType menu, bool wish = false) { streams_.at(menu)->OnNext(WantToDisplayMenuParameters{wish}); }

  std::shared_ptr<ExtraInterstitialRequests> extra = std::make_shared<ExtraInterstitialRequests>();

 private:
  template <class I>
  void Add(engine::di::Container& c, MenuType menu) {
    auto stream = std::make_shared<RequestStream<I>>();
    streams_[menu] = stream;
    c.Bind<I>().FromInstance(stream);
  }
  std::map<MenuType, std::shared_ptr<Common::SubjectStream<WantToDisplayMenuParameters>>> streams_;
};

/// A device whose connectivity the test sets.
class Connectivity final : public Common::Web::IInternetAvailableController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<bool>& InternetAvailable() const override { return online; }
  engine::rx::ReactiveProperty<bool> online{true};
};

/// An advert layer that answers only when the test says so.
class ScriptedInterstitials final : public AdsPackageToTemplateWrapper::IAdIsInterstitialReadyController,
                                    public AdsPackageToTemplateWrapper::IAdInterstitialResultStream {
 public:
  const engine::rx::IReadOnlyReactiveProperty<bool>& IsInterstitialReady() const override { return ready; }
  engine::rx::Disposable SubscribeObserver(
      engine::rx::ObserverPtr<AdsPackageToTemplateWrapper::AdInterstitialResultType> observer) override {
    return results.SubscribeObserver(std::move(observer));
  }
  void Answer(AdsPackageToTemplateWrapper::AdInterstitialResultType result =
                  AdsPackageToTemplateWrapper::AdInterstitialResultType::Completed) {
    results.OnNext(result);
  }
  engine::rx::ReactiveProperty<bool> ready{false};
  engine::rx::Subject<AdsPackageToTemplateWrapper::AdInterstitialResultType> results;
};

class BurgerMenu final : public Common::IObservable<BurgerMenuInfos> {
 public:
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<BurgerMenuInfos> observer) override {
    return state.SubscribeObserver(std::move(observer));
  }
  engine::rx::ReactiveProperty<BurgerMenuInfos> state{BurgerMenuInfos{BurgerMenuState::Closed}};
};

/// The menu state machine and the controllers around it, as the transition installer binds them.
inline void InstallMenuFlow(engine::di::Container& c) {
  c.BindInterfacesAndSelfTo<WantToShowInterstitialStream>().AsSingle();
  Common::BindingExtensions::BindController<CurrentMenuStateController>(c);
  using B = Common::BindingExtensions;
  B::BindController<LoadingMenuAnimationRootController>(c);
  B::BindController<SplashMenuAnimationRootController>(c);
  B::BindController<LevelMenuAnimationRootController>(c);
  B::BindController<OptionMenuAnimationRootController>(c);
  B::BindController<InGameMenuAnimationRootController>(c);
  B::BindController<PauseMenuAnimationRootController>(c);
  B::BindController<EndGameMenuAnimationRootController>(c);
  B::BindController<AdvertisementMenuAnimationRootController>(c);
  B::BindController<ShopMenuAnimationRootController>(c);
  B::BindController<ThemeMenuAnimationRootController>(c);
  B::BindController<QuizMenuAnimationRootController>(c);
  B::BindController<DailyPuzzleMenuAnimationRootController>(c);
  B::BindController<LeaderboardMenuAnimationRootController>(c);
  B::BindController<ProfileMenuAnimationRootController>(c);
  B::BindController<MenuCanvasAndCamerasVisibilityController>(c);
}

/// The whole menu flow in a loaded scene. With `scriptedAds` the advert layer
/// is ScriptedInterstitials, the extra interstitial MenuRequests::extra, the
/// device Connectivity and the burger menu BurgerMenu; otherwise `install`
/// binds the advert layer, the extra interstitial and the burger menu.
struct MenuFlowBed {
  engine::testing::TestBed bed;
  MenuScene scene;
  MenuRequests requests;
  std::shared_ptr<Connectivity> connectivity = std::make_shared<Connectivity>();
  std::shared_ptr<ScriptedInterstitials> ads = std::make_shared<ScriptedInterstitials>();
  std::shared_ptr<BurgerMenu> burger = std::make_shared<BurgerMenu>();
  std::shared_ptr<engine::sdk::RecordingPerformanceMonitoring> monitoring =
      std::make_shared<engine::sdk::RecordingPerformanceMonitoring>();
  std::shared_ptr<CurrentMenuStateController> machine;
  engine::di::Container* container = nullptr;

  void Load(bool scriptedAds = true, const std::function<void(engine::di::Container&)>& install = {}) {
    auto showHide = PackagedShowHide(bed.Loop());
    bed.Load([&](engine::scene::SceneBuilder& b) { scene.Build(b, showHide); },
             [&](engine::di::Container& c) {
               container = &c;
               c.Bind<engine::rx::MainThreadScheduler>().FromInstance(
                   std::shared_ptr<engine::rx::MainThreadScheduler>(std::shared_ptr<void>(), &bed.Rx()));
               c.Bind<engine::sdk::IPerformanceMonitoring>().FromInstance(monitoring);
               c.Bind<Common::Web::IInternetAvailableController>().FromInstance(connectivity);
               requests.Bind(c);
               if (scriptedAds) {
                 c.Bind<AdsPackageToTemplateWrapper::IAdIsInterstitialReadyController>().FromInstance(ads);
                 c.Bind<AdsPackageToTemplateWrapper::IAdInterstitialResultStream>().FromInstance(ads);
                 requests.BindExtraInterstitial(c);
                 c.Bind<Common::IObservable<BurgerMenuInfos>>().FromInstance(burger);
               }
               InstallMenuFlow(c);
               if (install) install(c);
             });
    machine = container->Resolve<CurrentMenuStateController>();
  }
  const MenuState& State() const { return machine->CurrentMenuState().Value(); }
  /// Runs frames until the state is Done (at most `seconds` of game time).
  bool RunUntilDone(double seconds = 2) {
    return bed.RunUntil([&] { return State().TransitionState == TransitionState::Done; },
                        static_cast<int>(seconds / bed.FrameSeconds()) + 1, std::chrono::microseconds(0));
  }
};

}  // namespace Transitions::testkit
