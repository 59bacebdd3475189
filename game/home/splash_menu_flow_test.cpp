// The home screen on the real menu state machine, its animators and the
// popup queue: from the loading menu to the home menu, Play, and the in-game
// menu; then back home for a second life.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/home/splash_menu.h"
#include "engine/io/asset_loader.h"
#include "engine/io/data_paths.h"
#include "foundations/streams/silent_stream.h"
#include "foundations/streams/subject_stream.h"
#include "game/home/splash_menu_installer.h"
#include "game/home/splash_menu_test_kit.h"
#include "ui/flow/popups/popup_installer.h"
#include "ui/flow/popups/purchased_product.h"
#include "ui/flow/transitions/menu_flow_test_kit.h"

namespace Lettora::Scripts::Runtime::Menus::Splash {
namespace {

using ::Transitions::MenuType;
using ::Transitions::TransitionState;
using Popups::PopupType;
namespace kit = ::Transitions::testkit;

// Nothing in this file emits on these subjects; they are bound so that the popup queue has its
// request streams, and it sits idle behind the menu changes under test.
class ShowRequests final : public Common::SubjectStream<::Popups::WantToShowPopup<PopupType>> {};
class HideRequests final : public Common::SubjectStream<::Popups::WantToHidePopup> {};
class NoPurchases final : public Common::SilentStream<::Shop::PurchasedProduct> {};
class HideWhenChangingMenu final : public Common::SubjectStream<engine::rx::Unit>,
                                   public ::Popups::IWantToHidePopupWhenChangingMenuStream {};

// Fixture holding one loaded scene with its container. The constructor prepares what the two Load
// callbacks need, lets the first build objects and the second bind services, and resolves the
// controllers only once Load has returned. A test then pushes requests in through the requests and
// loading members and reads the result from State().
class SplashMenuFlowTest : public ::testing::Test {
 protected:
  SplashMenuFlowTest() {
    // The show and hide assets and the asset loader are made ahead of Load, because its callbacks
    // capture them by reference or through this.
    auto showHide = kit::PackagedShowHide(bed.Loop());
    assets = engine::io::AssetLoader::FromManifestFiles(engine::io::PackagedAssetManifests(), bed.Loop()).Value();
    bed.Load(
        [&](engine::scene::SceneBuilder& b) {
          // The menus have to exist before the next line, which looks up the splash menu's canvas
          // among them and builds the home screen under it.
          scene.Build(b, showHide);
          SceneDescription::BuildSplashMenu(b, scene.menus.at(MenuType::SplashMenu).canvas->GetGameObject());
        },
        [&](engine::di::Container& c) {
          container = &c;
          // The scheduler, tween manager and scene manager are the bed's own, so the bed's run and
          // advance calls drive the same objects that the menu uses.
          c.Bind<engine::rx::MainThreadScheduler>().FromInstance(testkit::Borrow(bed.Rx()));
          c.Bind<engine::tween::TweenManager>().FromInstance(testkit::Borrow(bed.Tweens()));
          c.Bind<engine::scene::SceneManager>().FromInstance(testkit::Borrow(bed.Scenes()));
          c.Bind<engine::io::IAssetLoader>().FromInstance(assets);
          c.Bind<engine::sdk::IPerformanceMonitoring>().FromInstance(
              std::make_shared<engine::sdk::RecordingPerformanceMonitoring>());
          c.Bind<Common::Web::IInternetAvailableController>().FromInstance(std::make_shared<kit::Connectivity>());
          requests.Bind(c);
          // One object answers both contracts, so whether an interstitial is ready and what came
          // of it are told by the same script.
          auto ads = std::make_shared<kit::ScriptedInterstitials>();
          c.Bind<AdsPackageToTemplateWrapper::IAdIsInterstitialReadyController>().FromInstance(ads);
          c.Bind<AdsPackageToTemplateWrapper::IAdInterstitialResultStream>().FromInstance(ads);
          requests.BindExtraInterstitial(c);
          c.Bind<Common::IObservable<::Transitions::BurgerMenuInfos>>().FromInstance(std::make_shared<kit::BurgerMenu>());
          kit::InstallMenuFlow(c);
          c.Bind<Common::IObservable<::Popups::WantToShowPopup<PopupType>>>().FromInstance(std::make_shared<ShowRequests>());
          c.Bind<Common::IObservable<::Popups::WantToHidePopup>>().FromInstance(std::make_shared<HideRequests>());
          c.Bind<::Popups::IWantToHidePopupWhenChangingMenuStream>().FromInstance(std::make_shared<HideWhenChangingMenu>());
          c.Bind<Common::IObservable<::Shop::PurchasedProduct>>().FromInstance(std::make_shared<NoPurchases>());
          c.Install<::Popups::PopupInstaller<PopupType>>();
          // The fixture keeps its own pointer to this stream, which lets a test decide when
          // loading has completed.
          c.Bind<::Loading::ILoadingCompletedStream>().FromInstance(loading);
          c.Bind<InGame::IBurgerMenuStateController>().FromInstance(std::make_shared<InGame::BurgerMenuClosingStandIn>());
          c.Bind<::User::ILastUserSaveDataStream<float>>().FromInstance(std::make_shared<testkit::LastSave>());
          c.Bind<Lettora::Scripts::Runtime::Popups::IGameLanguageTutorialController>().FromInstance(
              std::make_shared<Lettora::Scripts::Runtime::Popups::NoLanguageTutorialDue>());
          c.BindInterfacesTo<DailyReward::DailyRewardValuesStandIn>().AsSingle();
          c.Bind<::Transitions::IWantToBackStream>().FromInstance(std::make_shared<testkit::BackKey>());
          ::Localization::test_kit::BindLocalisedTexts(c);
          // InstallMenu alone leaves out the button looks, the presentation popups and the offer
          // buttons that InstallBindings would add; the fakes bound next stand in for the look
          // services.
          SplashMenuInstaller::InstallMenu(c);
          testkit::BindButtonLookFakes(c);
        });
    machine = container->Resolve<::Transitions::CurrentMenuStateController>();
    controller = container->Resolve<SplashMenuController<float>>();
    // Standing in for the navigation intent: Play asks for the in-game menu.
    play = container->Resolve<Common::IObservable<WantToPlayClassicFromSplashMenu>>()->Subscribe(
        [this](const WantToPlayClassicFromSplashMenu&) {
          // Clicks that were heard are counted apart from the menu state, so a test can tell an
          // ignored click from one that merely led to no visible change.
          ++plays;
          requests.Request(MenuType::InGameMenu);
        });
  }
  // The subscription's lambda holds this and touches plays and requests, so it is disposed in the
  // destructor body, before any member is destroyed.
  ~SplashMenuFlowTest() override { play.Dispose(); }

  const ::Transitions::MenuState& State() const { return machine->CurrentMenuState().Value(); }
  // Reports whether the transition settled within the limit instead of failing by itself. Callers
  // wrap it in ASSERT_TRUE, which leaves the test at once, so later checks don't run on a
  // half-finished transition.
  bool RunUntilDone() {
    return bed.RunUntil([&] { return State().TransitionState == TransitionState::Done; }, 300, std::chrono::microseconds(0));
  }

  // Declared first and therefore destroyed last, after the asset loader made on its loop and the
  // controllers resolved from its container.
  engine::testing::TestBed bed;
  kit::MenuScene scene;
  kit::MenuRequests requests;
  std::shared_ptr<engine::io::AssetLoader> assets;
  // Initialised here so that it exists before the constructor body binds it.
  std::shared_ptr<testkit::LoadingCompleted> loading = std::make_shared<testkit::LoadingCompleted>();
  // Not owned. It is set while Load runs the binding callback and is null before that.
  engine::di::Container* container = nullptr;
  std::shared_ptr<::Transitions::CurrentMenuStateController> machine;
  std::shared_ptr<SplashMenuController<float>> controller;
  engine::rx::Disposable play;
  int plays = 0;
};

// Both lives run in one test because the second depends on what the first leaves behind: a
// subscription that outlived its menu would only show up on the next opening.
TEST_F(SplashMenuFlowTest, PlayOnTheHomeMenuReachesTheInGameMenuAndTheNextOpeningRunsANewLife) {
  ASSERT_TRUE(RunUntilDone());  // the loading menu is shown
  // Loading is completed by hand, after the loading menu has settled and before the home menu is
  // requested.
  loading->done.OnNext({});
  requests.Request(MenuType::SplashMenu);
  ASSERT_TRUE(RunUntilDone());
  ASSERT_EQ(State().Current, MenuType::SplashMenu);
  bed.Advance(2.0);  // appear animation, 0.1 s and the mascot's fade-in
  EXPECT_FALSE(controller->FirstEnterSplashMenu());

  testkit::HomeBed::ClickButton(*container->Resolve<Common::Component::Runtime::IButton>("SplashMenu/PlayButton"));
  // No frame is run between the click and this check, so the intent has to reach the subscriber
  // within the click itself.
  EXPECT_EQ(plays, 1);
  ASSERT_TRUE(RunUntilDone());
  // Previous shows that the in-game menu was entered straight from the home menu, with no other
  // menu in between.
  EXPECT_EQ(State().Previous, MenuType::SplashMenu);
  EXPECT_EQ(State().Current, MenuType::InGameMenu);
  // The life ended with the home menu: Play is no longer heard.
  testkit::HomeBed::ClickButton(*container->Resolve<Common::Component::Runtime::IButton>("SplashMenu/PlayButton"));
  // Two frames give a click that is delivered late the chance to arrive before the count is
  // checked to be still 1.
  bed.RunFrames(2);
  EXPECT_EQ(plays, 1);

  requests.Request(MenuType::SplashMenu);
  ASSERT_TRUE(RunUntilDone());
  bed.Advance(1.0);
  testkit::HomeBed::ClickButton(*container->Resolve<Common::Component::Runtime::IButton>("SplashMenu/PlayButton"));
  // The count goes from 1 to exactly 2. A menu that failed to listen again would leave it at 1,
  // and a listener left over from the first life would make it 3.
  EXPECT_EQ(plays, 2);
  ASSERT_TRUE(RunUntilDone());
  EXPECT_EQ(State().Current, MenuType::InGameMenu);
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Menus::Splash
