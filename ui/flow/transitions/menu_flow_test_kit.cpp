// Compiled once for every test target that uses the menu flow kit: the scene,
// the request subjects and the flow's container bindings are built here.
#include "ui/flow/transitions/menu_flow_test_kit.h"

namespace Transitions::testkit {

// Loads the show/hide controller from the packaged assets, using the given loop for the loader.
// Neither result is tested before it is unwrapped, so the manifests and the asset must be
// available to the test target.
std::shared_ptr<const engine::scene::AnimatorController> PackagedShowHide(engine::core::FrameLoop& loop) {
  auto loader = engine::io::AssetLoader::FromManifestFiles(engine::io::PackagedAssetManifests(), loop);
  return Kiv::AnimatorTools::LoadAnimatorControllerNow(*loader.Value(), Kiv::AnimatorTools::ShowHideAsset)
      .UnsafeUnwrap();
}

// Reads layer 0 and turns a missing state name into an empty string, so callers can compare the
// result directly.
std::string AnimationRoot::StateName() const {
  auto info = animator->GetCurrentAnimatorStateInfo(0);
  return info.name ? *info.name : std::string();
}

// Puts a stretched child with a canvas group under the parent and fits it with the animator parts.
// The animator comes first because the receiver is constructed on it. The returned pointers own
// nothing; they refer to components of the new object.
AnimationRoot AddAnimationRoot(engine::scene::SceneBuilder& b, engine::scene::GameObject& parent,
                               const std::shared_ptr<const engine::scene::AnimatorController>& showHide,
                               const std::string& id) {
  auto& object = b.Ui("AnimationRoot", parent, engine::scene::UiRect::Stretch());
  b.AddCanvasGroup(object);
  AnimationRoot root;
  root.animator = &object.AddComponent<engine::scene::Animator>();
  root.animator->SetRuntimeAnimatorController(showHide);
  root.receiver = &object.AddComponent<ShowHideReceiver>(*root.animator);
  root.dispatcher = &object.AddComponent<ShowHideDispatcher>();
  // Receiver and dispatcher share one id and are told apart by their type.
  b.Bind(id, *root.receiver);
  b.Bind(id, *root.dispatcher);
  return root;
}

// Creates camera, canvas and animation root for each entry of kMenuIds, then the burger pair and
// the popup root. The camera precedes its canvas, which refers to it, and the root needs the
// canvas's object as its parent.
void MenuScene::Build(engine::scene::SceneBuilder& b,
                      const std::shared_ptr<const engine::scene::AnimatorController>& showHide) {
  // Counts up once per camera: LoadingMenu gets 0, CollectionMenu 14 and the burger menu 15.
  float depth = 0;
  for (const auto& [menu, prefixView] : kMenuIds) {
    const std::string prefix(prefixView);
    MenuObjects objects;
    objects.camera = &b.AddCamera(prefix + "/Camera", {.depth = depth++});
    objects.canvas = &b.AddCanvas(prefix, {.camera = objects.camera});
    // The id must equal the one in the menu's root controller type, so OptionMenu uses the prefix
    // OptionsMenu here too.
    objects.root = AddAnimationRoot(b, objects.canvas->GetGameObject(), showHide, prefix + "/AnimationRoot");
    b.Bind(prefix + "/Camera", *objects.camera);
    b.Bind(prefix + "/Canvas", *objects.canvas);
    // Stores a copy, so all pointers have to be filled in before this line.
    menus[menu] = objects;
  }
  burgerCamera = &b.AddCamera("BurgerMenu/Camera", {.depth = depth++});
  burgerCanvas = &b.AddCanvas("BurgerMenu", {.camera = burgerCamera});
  b.Bind("BurgerMenu/Camera", *burgerCamera);
  b.Bind("BurgerMenu/Canvas", *burgerCanvas);
  // The popup canvas gets a sorting order but no camera, and it is neither bound nor kept; tests
  // reach the popup through its animation root.
  auto& popupCanvas = b.AddCanvas("Popup", {.sortingOrder = 10});
  popup = AddAnimationRoot(b, popupCanvas.GetGameObject(), showHide, "Popup/AnimationRoot");
}

// Follows kMenuIds rather than the map, so expected lists are written in that order. Before Build
// has filled the map, at() throws.
std::vector<MenuType> MenuScene::EnabledCanvases() const {
  std::vector<MenuType> out;
  for (const auto& ids : kMenuIds) {
    if (menus.at(ids.menu).canvas->Enabled()) out.push_back(ids.menu);
  }
  return out;
}
// Reads the cameras' own flags, so a test can catch a camera that doesn't agree with its canvas.
std::vector<MenuType> MenuScene::EnabledCameras() const {
  std::vector<MenuType> out;
  for (const auto& ids : kMenuIds) {
    if (menus.at(ids.menu).camera->Enabled()) out.push_back(ids.menu);
  }
  return out;
}

// The extra stream exists from construction, whether or not it is ever bound.
MenuRequests::MenuRequests() : extra(std::make_shared<ExtraInterstitialRequests>()) {}
MenuRequests::~MenuRequests() = default;

// Creates one stream and registers it twice: in the map as a subject that Request can push to, and
// in the container as interface I. Both refer to the same object, so a request reaches whoever was
// injected with I.
template <class I>
void MenuRequests::Add(engine::di::Container& c, MenuType menu) {
  auto stream = std::make_shared<RequestStream<I>>();
  streams_[menu] = stream;
  c.Bind<I>().FromInstance(stream);
}

// Covers the fourteen menus other than LoadingMenu, which has no request stream.
void MenuRequests::Bind(engine::di::Container& c) {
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

// Kept apart from Bind because Load calls it only with scripted adverts.
void MenuRequests::BindExtraInterstitial(engine::di::Container& c) {
  c.Bind<IWantToShowExtraInterstitialStream>().FromInstance(extra);
}

// Throws std::out_of_range for a menu without a stream, which means LoadingMenu, or any menu
// before Bind has run.
void MenuRequests::Request(MenuType menu, bool wish) { streams_.at(menu)->OnNext(WantToDisplayMenuParameters{wish}); }

// Starts online, so a test has to set only the offline case.
Connectivity::Connectivity() : online{true} {}
Connectivity::~Connectivity() = default;
const engine::rx::IReadOnlyReactiveProperty<bool>& Connectivity::InternetAvailable() const { return online; }

// Starts with no interstitial ready; a test that wants a try sets ready before its request.
ScriptedInterstitials::ScriptedInterstitials() : ready{false} {}
ScriptedInterstitials::~ScriptedInterstitials() = default;
const engine::rx::IReadOnlyReactiveProperty<bool>& ScriptedInterstitials::IsInterstitialReady() const { return ready; }
engine::rx::Disposable ScriptedInterstitials::SubscribeObserver(
    engine::rx::ObserverPtr<AdsPackageToTemplateWrapper::AdInterstitialResultType> observer) {
  // Observers join the results subject, so Answer reaches those subscribed at the time of the
  // call.
  return results.SubscribeObserver(std::move(observer));
}
void ScriptedInterstitials::Answer(AdsPackageToTemplateWrapper::AdInterstitialResultType result) {
  results.OnNext(result);
}

// Starts Closed, so the burger canvas and camera stay disabled until a test sets another state.
BurgerMenu::BurgerMenu() : state{BurgerMenuInfos{BurgerMenuState::Closed}} {}
BurgerMenu::~BurgerMenu() = default;
engine::rx::Disposable BurgerMenu::SubscribeObserver(engine::rx::ObserverPtr<BurgerMenuInfos> observer) {
  return state.SubscribeObserver(std::move(observer));
}

// Binds no root controller for CollectionMenu, since that one belongs to its feature. The
// visibility controller still needs the collection canvas and camera, so the scene must bind them.
void InstallMenuFlow(engine::di::Container& c) {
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

// Creates the fakes before any scene exists, so a test can set online, ready or the burger state
// ahead of Load.
MenuFlowBed::MenuFlowBed()
    : connectivity(std::make_shared<Connectivity>()),
      ads(std::make_shared<ScriptedInterstitials>()),
      burger(std::make_shared<BurgerMenu>()),
      monitoring(std::make_shared<engine::sdk::RecordingPerformanceMonitoring>()) {}
MenuFlowBed::~MenuFlowBed() = default;

// Loads the show/hide asset first, because building the scene needs it, then hands the bed one
// callback for the scene and one for the bindings. It must run before State or RunUntilDone, which
// both use the machine resolved at its end.
void MenuFlowBed::Load(bool scriptedAds, const std::function<void(engine::di::Container&)>& install) {
  auto showHide = PackagedShowHide(bed.Loop());
  bed.Load([&](engine::scene::SceneBuilder& b) { scene.Build(b, showHide); },
           [&](engine::di::Container& c) {
             // Kept so that the machine can be resolved after loading and tests can resolve
             // further objects.
             container = &c;
             c.Bind<engine::rx::MainThreadScheduler>().FromInstance(
                 bed.SharedRx());
             c.Bind<engine::sdk::IPerformanceMonitoring>().FromInstance(monitoring);
             c.Bind<Common::Web::IInternetAvailableController>().FromInstance(connectivity);
             requests.Bind(c);
             // Connectivity, monitoring and the menu requests are bound in both modes. Without
             // this branch, `install` has to supply readiness, results, the extra interstitial and
             // the burger stream.
             if (scriptedAds) {
               c.Bind<AdsPackageToTemplateWrapper::IAdIsInterstitialReadyController>().FromInstance(ads);
               c.Bind<AdsPackageToTemplateWrapper::IAdInterstitialResultStream>().FromInstance(ads);
               requests.BindExtraInterstitial(c);
               c.Bind<Common::IObservable<BurgerMenuInfos>>().FromInstance(burger);
             }
             InstallMenuFlow(c);
             // Runs after the flow's own bindings, and an empty function is skipped.
             if (install) install(c);
           });
  // The container pointer is set inside the binding callback, so this line depends on bed.Load
  // having run it.
  machine = container->Resolve<CurrentMenuStateController>();
}

const MenuState& MenuFlowBed::State() const { return machine->CurrentMenuState().Value(); }

// Turns game time into a frame limit: the cast drops the fraction and the added 1 makes up for it.
// With frames of 0.25 s, 2 s gives 8 + 1 = 9 frames.
bool MenuFlowBed::RunUntilDone(double seconds) {
  return bed.RunUntil([&] { return State().TransitionState == TransitionState::Done; },
                      static_cast<int>(seconds / bed.FrameSeconds()) + 1, std::chrono::microseconds(0));
}

}  // namespace Transitions::testkit
