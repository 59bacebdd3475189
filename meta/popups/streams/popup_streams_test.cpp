// The game's popup queue with its router and presenter: the consent popup's
// request, its accept button closing it once its click animation has played,
// and menu changes that leave it open.

#include "meta/popups/streams/velmora_popup_installer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/test_kit.h"
#include "engine/sdk/performance_monitoring.h"
#include "foundations/streams/subject_stream.h"
#include "ui/flow/popups/purchased_product.h"
#include "ui/flow/transitions/menu_flow_test_kit.h"

namespace Lettora::Scripts::Runtime::Popups {
namespace {

using ::Popups::PopupClosingReason;
using ::Popups::PopupTransitionState;
using ::Transitions::MenuState;
using ::Transitions::MenuType;
using ::Transitions::TransitionState;
using AcceptReceiver = Kiv::GeneratedParameterManipulation::CommonButtonAC::CommonButtonACReceiver;

class GdprRequests final : public Common::SubjectStream<Gdpr::WantToShowGdprPopup> {};
class Purchases final : public Common::SubjectStream<Shop::PurchasedProduct> {};

class Menus final : public ::Transitions::ICurrentMenuStateController, public ::Transitions::ICurrentMenuStateStream {
 public:
  const engine::rx::IReadOnlyReactiveProperty<MenuState>& CurrentMenuState() const override { return state; }
  void TransitionToMenu(MenuType) override {}
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<MenuState> observer) override {
    return state.SubscribeObserver(std::move(observer));
  }
  engine::rx::ReactiveProperty<MenuState> state{MenuState{MenuType::LoadingMenu, MenuType::LoadingMenu, TransitionState::Done}};
};

struct RouterBed {
  RouterBed() {
    auto showHide = ::Transitions::testkit::PackagedShowHide(bed.Loop());
    auto assets = engine::io::AssetLoader::FromManifestFiles(engine::io::PackagedAssetManifests(), bed.Loop());
    auto commonButton =
        Kiv::AnimatorTools::LoadAnimatorControllerNow(*assets.Value(), Kiv::AnimatorTools::CommonButtonAsset).UnsafeUnwrap();
    bed.Load(
        [&](engine::scene::SceneBuilder& b) {
          auto& canvas = b.AddCanvas("Popup", {.sortingOrder = 10});
          auto popupRoot = ::Transitions::testkit::AddAnimationRoot(b, canvas.GetGameObject(), showHide, "Popup/AnimationRoot");
          gdprRoot = &b.Ui("Gdpr", popupRoot.animator->GetGameObject(), engine::scene::UiRect::Stretch());
          gdprRoot->SetActive(false);
          accept = &b.AddButton(*gdprRoot, "AcceptButton", engine::scene::UiRect::At({0, -300}, {400, 120}));
          auto& animator = accept->GetGameObject().AddComponent<engine::scene::Animator>();
          animator.SetRuntimeAnimatorController(commonButton);
          receiver = &accept->GetGameObject().AddComponent<AcceptReceiver>(animator);
          auto& dispatcher = accept->GetGameObject().AddComponent<Streams::GdprAcceptButtonDispatcher>();
          b.Bind("Popup/Gdpr/Root", *gdprRoot);
          b.Bind("Popup/Gdpr/AcceptButton", dispatcher);
        },
        [&](engine::di::Container& c) {
          c.Bind<engine::rx::MainThreadScheduler>().FromInstance(
              std::shared_ptr<engine::rx::MainThreadScheduler>(std::shared_ptr<void>(), &bed.Rx()));
          c.Bind<engine::sdk::IPerformanceMonitoring>().FromInstance(std::make_shared<engine::sdk::RecordingPerformanceMonitoring>());
          c.Bind<::Transitions::ICurrentMenuStateController>().FromInstance(menus);
          c.Bind<::Transitions::ICurrentMenuStateStream>().FromInstance(menus);
          c.Bind<Common::IObservable<Gdpr::WantToShowGdprPopup>>().FromInstance(gdpr);
          c.Bind<Common::IObservable<Shop::PurchasedProduct>>().FromInstance(std::make_shared<Purchases>());
          c.Install<VelmoraPopupInstaller<float, int>>();
          container = &c;
        });
    popups = container->Resolve<::Popups::IPopupController<PopupType>>();
    click = accept->OnClick().Subscribe([this](engine::rx::Unit) { receiver->ClickSet(); });
    bed.RunFrames(1);
  }
  const ::Popups::PopupState<PopupType>& Popup() const { return popups->CurrentPopupState().Value(); }
  bool RunUntil(PopupTransitionState state) {
    return bed.RunUntil([&] { return Popup().TransitionState == state; }, 120, std::chrono::microseconds(0));
  }

  engine::testing::TestBed bed;
  engine::scene::testkit::InputSimulator input{bed};
  std::shared_ptr<Menus> menus = std::make_shared<Menus>();
  std::shared_ptr<GdprRequests> gdpr = std::make_shared<GdprRequests>();
  engine::di::Container* container = nullptr;
  std::shared_ptr<::Popups::IPopupController<PopupType>> popups;
  engine::scene::GameObject* gdprRoot = nullptr;
  engine::scene::Button* accept = nullptr;
  AcceptReceiver* receiver = nullptr;
  engine::rx::Disposable click;
};

TEST(PopupRouter, TheConsentRequestOpensTheGdprPopupWithItsView) {
  RouterBed s;
  EXPECT_EQ(s.Popup().TransitionState, PopupTransitionState::Closed) << "nothing is requested at start";
  s.gdpr->OnNext({});
  EXPECT_EQ(s.Popup().TransitionState, PopupTransitionState::Opening);
  EXPECT_EQ(s.Popup().CustomInfo, PopupType::GDPR);
  EXPECT_TRUE(s.gdprRoot->ActiveSelf());
  ASSERT_TRUE(s.RunUntil(PopupTransitionState::Opened));
}

TEST(PopupRouter, TheAcceptButtonClosesThePopupOnlyOnceItsClickAnimationHasPlayed) {
  RouterBed s;
  s.gdpr->OnNext({});
  ASSERT_TRUE(s.RunUntil(PopupTransitionState::Opened));
  s.input.TapOn(*s.accept);
  EXPECT_EQ(s.Popup().TransitionState, PopupTransitionState::Opened) << "the click animation is still playing";
  s.bed.Advance(engine::core::Seconds(0.1));
  EXPECT_EQ(s.Popup().TransitionState, PopupTransitionState::Opened);
  ASSERT_TRUE(s.RunUntil(PopupTransitionState::Closing));
  EXPECT_EQ(s.Popup().ClosingReason, PopupClosingReason::Close);
  EXPECT_TRUE(s.gdprRoot->ActiveSelf()) << "shown while it closes";
  ASSERT_TRUE(s.RunUntil(PopupTransitionState::Closed));
  EXPECT_FALSE(s.gdprRoot->ActiveSelf());
}

TEST(PopupRouter, AMenuThatStartsClosingLeavesThePopupOpen) {
  RouterBed s;
  s.gdpr->OnNext({});
  ASSERT_TRUE(s.RunUntil(PopupTransitionState::Opened));
  s.menus->state.SetValue({MenuType::LoadingMenu, MenuType::SplashMenu, TransitionState::Closing});
  s.bed.RunFrames(30);
  EXPECT_EQ(s.Popup().TransitionState, PopupTransitionState::Opened);
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Popups
