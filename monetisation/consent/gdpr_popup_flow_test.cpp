// The consent step inside the start-up chain, with the game's popup queue and
// the consent popup's scene objects: the popup opens at step 7, the player
// answers through the pointer, and the chain goes on.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "monetisation/consent/gdpr_popup.h"
#include "shared/startup/startup_test_kit.h"
#include "engine/io/asset_loader.h"
#include "engine/io/data_paths.h"
#include "engine/scene/test_kit.h"
#include "foundations/streams/subject_stream.h"
#include "meta/popups/streams/velmora_popup_installer.h"
#include "monetisation/consent/gdpr.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/localisation/localization_manager.h"
#include "ui/flow/popups/purchased_product.h"
#include "ui/flow/transitions/menu_flow_test_kit.h"
#include "ui/widgets/animator/animator_asset.h"

namespace Gdpr {
namespace {

using Lettora::Scripts::Runtime::Popups::PopupType;
using ::Popups::PopupTransitionState;

// A purchase stream that stays silent here: no test in this group pushes a product, so it only
// gives the popup installer's dependencies something to resolve.
class Purchases final : public Common::SubjectStream<Shop::PurchasedProduct> {};
class NoOpener final : public Common::Web::IOpenUrlService {
 public:
  // Drops the address, so a tap that hit a link in the consent text would have no effect on these
  // tests.
  void OpenUrl(const std::string&) override {}
};
/// The loading menu, shown for good.
class LoadingMenu final : public ::Transitions::ICurrentMenuStateController {
 public:
  // The property is built with LoadingMenu and Done, and TransitionToMenu ignores its argument, so
  // code waiting for a menu change sees one settled state from start to end.
  const engine::rx::IReadOnlyReactiveProperty<::Transitions::MenuState>& CurrentMenuState() const override { return state; }
  void TransitionToMenu(::Transitions::MenuType) override {}
  engine::rx::ReactiveProperty<::Transitions::MenuState> state{::Transitions::MenuState{
      ::Transitions::MenuType::LoadingMenu, ::Transitions::MenuType::LoadingMenu, ::Transitions::TransitionState::Done}};
};

// Builds the start-up chain with the real popup queue, the real consent bindings and the real
// popup objects. Only the edges are doubles: menus, purchases, languages and the browser. The
// order matters: the animators are loaded first because the scene callback hands them to the
// builders, then the chain is built, then the stored consent is set, and last the objects that the
// tests drive are resolved from the finished container.
struct FlowBed {
  explicit FlowBed(ConsentType stored) {
    loader = engine::io::AssetLoader::FromManifestFiles(engine::io::PackagedAssetManifests(), probe.Loop()).Value();
    showHide = Kiv::AnimatorTools::LoadAnimatorControllerNow(*loader, Kiv::AnimatorTools::ShowHideAsset).UnsafeUnwrap();
    commonButton = Kiv::AnimatorTools::LoadAnimatorControllerNow(*loader, Kiv::AnimatorTools::CommonButtonAsset).UnsafeUnwrap();
    chain = std::make_unique<Startup::testkit::StartupBed>(
        [this, stored](engine::di::Container& c, engine::testing::TestBed&) {
          using B = Common::BindingExtensions;
          B::BindController<Startup::testkit::CrashlyticsStandIn>(c);
          // The real tracking step runs here, not a double. It records Unavailable on its first
          // request, so tracking gives no consent of its own and the stored value decides whether
          // the popup is shown.
          c.Install<Common::iOSATTPopup::Runtime::iOSATTPopupInstaller>();
          c.Bind<::Transitions::ICurrentMenuStateController>().FromInstance(std::make_shared<LoadingMenu>());
          c.Bind<Common::IObservable<Shop::PurchasedProduct>>().FromInstance(std::make_shared<Purchases>());
          auto localization = std::make_shared<::Localization::LocalizationManager>(
              std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
              std::make_shared<::Localization::test_kit::GameLanguages>(),
              std::make_shared<engine::core::Clocks>(std::make_shared<engine::core::FakeSystemClock>()));
          c.Bind<::Localization::ILocalizationManager>().FromInstance(localization);
          c.Bind<::Localization::ILocalizationManagerReadyStream>().FromInstance(
              std::make_shared<::Localization::test_kit::ReadyTable>());
          c.Bind<Common::Web::IOpenUrlService>().FromInstance(std::make_shared<NoOpener>());
          c.Install<Lettora::Scripts::Runtime::Popups::VelmoraPopupInstaller<float, int>>();
          c.Install<GdprInstaller>();
          // Written while the bed is being built and read just after, once the chain's user exists
          // to receive it.
          storedAtStart = stored;
        },
        false,
        [this](engine::scene::SceneBuilder& b) {
          auto& canvas = b.AddCanvas("Popup", {.sortingOrder = 10});
          // The consent view hangs below the animated root, so it uses the same ShowHide
          // controller as the popup parent and CommonButton for the accept button.
          auto root = ::Transitions::testkit::AddAnimationRoot(b, canvas.GetGameObject(), showHide, "Popup/AnimationRoot");
          Lettora::Scripts::Runtime::SceneDescription::BuildGdprPopup(b, root.animator->GetGameObject(), commonButton);
        },
        false);
    // Must come before a test calls LoadingDone, so that the consent step reads this launch's
    // stored value and not the user double's initial one.
    chain->user->consent.SetValue({storedAtStart});
    popups = chain->container->Resolve<::Popups::IPopupController<PopupType>>();
    // Resolved by id as well as type, the same id under which the scene builder publishes the
    // accept button's dispatcher.
    acceptDispatcher = chain->container->Resolve<Lettora::Scripts::Runtime::Popups::Streams::GdprAcceptButtonDispatcher>(
        "Popup/Gdpr/AcceptButton");
    toggle = chain->container->Resolve<Common::UI::ToggleButtonScript>("Popup/Gdpr/ToggleConsent");
  }
  engine::testing::TestBed& Bed() { return chain->bed; }
  const ::Popups::PopupState<PopupType>& Popup() const { return popups->CurrentPopupState().Value(); }
  ConsentType Stored() const { return chain->user->consent.Value().ConsentType; }
  // Waits for both the kind and the Opened stage. The kind alone would already match while the
  // popup is still opening, when a tap on the accept button could come too early.
  bool GdprOpened() {
    return Bed().RunUntil([&] { return Popup().CustomInfo == PopupType::GDPR && Popup().TransitionState == PopupTransitionState::Opened; },
                          300, std::chrono::microseconds(0));
  }
  /// The accept button as the scene holds it: the dispatcher's object carries its engine button.
  engine::scene::Button& AcceptButton() const { return *acceptDispatcher->GetComponent<engine::scene::Button>(); }
  engine::scene::Button& ToggleButton() const { return *toggle->MainButton.Get(); }

  // Declared first so that it is destroyed last: the loader below was created on this bed's loop
  // and must go before it.
  engine::testing::TestBed probe;  // loads the packaged animators
  std::shared_ptr<engine::io::AssetLoader> loader;
  std::shared_ptr<const engine::scene::AnimatorController> showHide, commonButton;
  ConsentType storedAtStart = ConsentType::None;
  std::unique_ptr<Startup::testkit::StartupBed> chain;
  std::shared_ptr<::Popups::IPopupController<PopupType>> popups;
  std::shared_ptr<Lettora::Scripts::Runtime::Popups::Streams::GdprAcceptButtonDispatcher> acceptDispatcher;
  std::shared_ptr<Common::UI::ToggleButtonScript> toggle;
};

// Plays a first launch for both answers. The toggle starts on, so accepting without touching it
// stores Yes, and one tap before accepting turns it off and stores No. Each row gets a new
// FlowBed, so no toggle state or stored consent carries over.
TEST(GdprPopupFlow, FirstLaunchAsksAtStepSevenAndTheAnswerThroughThePointerLetsTheChainGoOn) {
  struct Row {
    int toggleClicks;
    ConsentType stored;
  };
  for (const Row row : {Row{0, ConsentType::Yes}, Row{1, ConsentType::No}}) {
    SCOPED_TRACE(row.toggleClicks);
    FlowBed s(ConsentType::None);
    // Bound to the chain's own bed, not to the probe, because the popup's canvas lives in that
    // scene.
    engine::scene::testkit::InputSimulator input(s.Bed());
    s.chain->menuStates->LoadingDone();
    ASSERT_TRUE(s.GdprOpened());
    EXPECT_EQ(s.chain->chain->CurrentStep(), 7);
    EXPECT_TRUE(s.toggle->CurrentState()) << "the toggle starts on";
    for (int i = 0; i < row.toggleClicks; ++i) input.TapOn(s.ToggleButton());
    // Gives the chain thirty frames to go wrong: flipping the switch must not count as an answer,
    // so the step has to be 7 still.
    s.Bed().RunFrames(30);
    EXPECT_EQ(s.chain->chain->CurrentStep(), 7) << "the chain waits for the answer";
    input.TapOn(s.AcceptButton());
    // Covers the whole way from the click through the button's animation and the popup's closing
    // to the stored consent and the remaining steps.
    ASSERT_TRUE(s.Bed().RunUntil([&] { return s.chain->Complete(); }, 300, std::chrono::microseconds(0)));
    EXPECT_EQ(s.Stored(), row.stored);
    EXPECT_EQ(s.Popup().ClosingReason, ::Popups::PopupClosingReason::Close);
  }
}

// Yes, No and Close all count as settled on a later launch, so the chain completes with no tap.
// The stored value is compared at the end too, since passing the step must not rewrite it.
TEST(GdprPopupFlow, AnAnswerOrACloseFromAnEarlierLaunchAsksNothing) {
  for (ConsentType stored : {ConsentType::Yes, ConsentType::No, ConsentType::Close}) {
    SCOPED_TRACE(ConsentTypeName(stored));
    FlowBed s(stored);
    s.chain->menuStates->LoadingDone();
    ASSERT_TRUE(s.Bed().RunUntil([&] { return s.chain->Complete(); }, 300, std::chrono::microseconds(0)));
    EXPECT_EQ(s.Popup().TransitionState, PopupTransitionState::Closed);
    // The Closed stage alone could also mean a popup that opened and closed again, so the kind is
    // checked as well: it still has the value from before the first popup.
    EXPECT_EQ(s.Popup().CustomInfo, PopupType::InGameRewarded) << "no popup was ever opened";
    EXPECT_EQ(s.Stored(), stored);
  }
}

}  // namespace
}  // namespace Gdpr
