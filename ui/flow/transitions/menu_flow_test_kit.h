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
#include "shared/ads/ad_contracts.h"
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

std::shared_ptr<const engine::scene::AnimatorController> PackagedShowHide(engine::core::FrameLoop& loop);

/// One animation root: an animator with the show/hide controller, its receiver and dispatcher.
struct AnimationRoot {
  engine::scene::Animator* animator = nullptr;
  ShowHideReceiver* receiver = nullptr;
  ShowHideDispatcher* dispatcher = nullptr;
  /// The name of the animator's current state ("" before its first update).
  std::string StateName() const;
};

struct MenuObjects {
  engine::scene::Camera* camera = nullptr;
  engine::scene::Canvas* canvas = nullptr;
  AnimationRoot root;
};

AnimationRoot AddAnimationRoot(engine::scene::SceneBuilder& b, engine::scene::GameObject& parent,
                               const std::shared_ptr<const engine::scene::AnimatorController>& showHide,
                               const std::string& id);

/// Every menu's objects, the burger menu's canvas and camera and the popup root.
struct MenuScene {
  std::map<MenuType, MenuObjects> menus;
  engine::scene::Canvas* burgerCanvas = nullptr;
  engine::scene::Camera* burgerCamera = nullptr;
  AnimationRoot popup;

  void Build(engine::scene::SceneBuilder& b, const std::shared_ptr<const engine::scene::AnimatorController>& showHide);
  MenuObjects& Of(MenuType menu) { return menus.at(menu); }
  /// The menus whose canvas is enabled, in the order of kMenuIds.
  std::vector<MenuType> EnabledCanvases() const;
  std::vector<MenuType> EnabledCameras() const;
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
  MenuRequests();
  ~MenuRequests();
  void Bind(engine::di::Container& c);
  void BindExtraInterstitial(engine::di::Container& c);
  /// The game asks for `menu`, with or without an interstitial wish.
  void Request(MenuType menu, bool wish = false);

  std::shared_ptr<ExtraInterstitialRequests> extra;

 private:
  template <class I>
  void Add(engine::di::Container& c, MenuType menu);
  std::map<MenuType, std::shared_ptr<Common::SubjectStream<WantToDisplayMenuParameters>>> streams_;
};

/// A device whose connectivity the test sets.
class Connectivity final : public Common::Web::IInternetAvailableController {
 public:
  Connectivity();
  ~Connectivity() override;
  const engine::rx::IReadOnlyReactiveProperty<bool>& InternetAvailable() const override;
  engine::rx::ReactiveProperty<bool> online;
};

/// An advert layer that answers only when the test says so.
class ScriptedInterstitials final : public AdsPackageToTemplateWrapper::IAdIsInterstitialReadyController,
                                    public AdsPackageToTemplateWrapper::IAdInterstitialResultStream {
 public:
  ScriptedInterstitials();
  ~ScriptedInterstitials() override;
  const engine::rx::IReadOnlyReactiveProperty<bool>& IsInterstitialReady() const override;
  engine::rx::Disposable SubscribeObserver(
      engine::rx::ObserverPtr<AdsPackageToTemplateWrapper::AdInterstitialResultType> observer) override;
  void Answer(AdsPackageToTemplateWrapper::AdInterstitialResultType result =
                  AdsPackageToTemplateWrapper::AdInterstitialResultType::Completed);
  engine::rx::ReactiveProperty<bool> ready;
  engine::rx::Subject<AdsPackageToTemplateWrapper::AdInterstitialResultType> results;
};

class BurgerMenu final : public Common::IObservable<BurgerMenuInfos> {
 public:
  BurgerMenu();
  ~BurgerMenu() override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<BurgerMenuInfos> observer) override;
  engine::rx::ReactiveProperty<BurgerMenuInfos> state;
};

/// The menu state machine and the controllers around it, as the transition installer binds them.
void InstallMenuFlow(engine::di::Container& c);

/// The whole menu flow in a loaded scene. With `scriptedAds` the advert layer
/// is ScriptedInterstitials, the extra interstitial MenuRequests::extra, the
/// device Connectivity and the burger menu BurgerMenu; otherwise `install`
/// binds the advert layer, the extra interstitial and the burger menu.
struct MenuFlowBed {
  engine::testing::TestBed bed;
  MenuScene scene;
  MenuRequests requests;
  std::shared_ptr<Connectivity> connectivity;
  std::shared_ptr<ScriptedInterstitials> ads;
  std::shared_ptr<BurgerMenu> burger;
  std::shared_ptr<engine::sdk::RecordingPerformanceMonitoring> monitoring;
  std::shared_ptr<CurrentMenuStateController> machine;
  engine::di::Container* container = nullptr;

  MenuFlowBed();
  ~MenuFlowBed();
  void Load(bool scriptedAds = true, const std::function<void(engine::di::Container&)>& install = {});
  const MenuState& State() const;
  /// Runs frames until the state is Done (at most `seconds` of game time).
  bool RunUntilDone(double seconds = 2);
};

}  // namespace Transitions::testkit
