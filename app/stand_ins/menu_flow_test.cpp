// The menu flow from the loading menu to a second level, on the real
// animators, with a scripted advert layer answering or never answering.

#include <gtest/gtest.h>

#include <vector>

#include "app/stand_ins/stand_ins_installer.h"
#include "foundations/controllers/binding_extensions.h"
#include "foundations/streams/silent_stream.h"
#include "meta/economy/economy_signals.h"
#include "ui/flow/popups/purchased_product.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_installer.h"
#include "ui/flow/transitions/menu_flow_test_kit.h"

namespace Lettora::Scripts::Runtime::StandIns {
namespace {

/// How the scripted interstitials answer a request.
enum class AdsMode { Answers, Never };
using Popups::PopupType;
using Transitions::MenuState;
using Transitions::MenuType;
using Transitions::TransitionState;
// Both flags at once: the old menu closes while the next one opens. The test expects this value as
// soon as the advert's result is in.
constexpr auto kClosingOpening = TransitionState::Closing | TransitionState::Opening;

// The test pushes popup requests through this one, so the fixture keeps a pointer to it. The two
// hide streams below are bound to satisfy the popup installer, and nothing in this test emits on
// them.
class ShowRequests final : public Common::SubjectStream<::Popups::WantToShowPopup<PopupType>> {};
class HideRequests final : public Common::SubjectStream<::Popups::WantToHidePopup> {};
class HideWhenChangingMenu final : public Common::SubjectStream<engine::rx::Unit>,
                                   public ::Popups::IWantToHidePopupWhenChangingMenuStream {};

// Both modes run the same steps up to the second level request and part only there, so a failure
// before that point shows up under both parameter values.
class MenuFlowTest : public ::testing::TestWithParam<AdsMode>, public Transitions::testkit::MenuFlowBed {
 protected:
  // Bindings go in through the callback given to Load. The subscriptions come after it because
  // they resolve their streams from the finished container.
  void SetUp() override {
    Load(true, [this](engine::di::Container& c) {
      c.Install<StandInsInstaller>();
      // No store here: it never gets ready and nothing is ever bought.
      c.Bind<Common::IObservable<::Shop::PurchasedProduct>>().FromInstance(
          std::make_shared<Common::SilentStream<::Shop::PurchasedProduct>>());
      c.Bind<Common::IObservable<::Shop::IAPInitializedInfo>>().FromInstance(
          std::make_shared<Common::SilentStream<::Shop::IAPInitializedInfo>>());
      // The same object the test later calls OnNext on. Binding a fresh one here would leave the
      // test's popup request without a listener.
      c.Bind<Common::IObservable<::Popups::WantToShowPopup<PopupType>>>().FromInstance(show);
      c.Bind<Common::IObservable<::Popups::WantToHidePopup>>().FromInstance(std::make_shared<HideRequests>());
      c.Bind<::Popups::IWantToHidePopupWhenChangingMenuStream>().FromInstance(std::make_shared<HideWhenChangingMenu>());
      c.Install<::Popups::PopupInstaller<PopupType>>();
    });
    // Plays the advert layer's part. A request is counted and uses up the ready advert, so a
    // further one would need ready to be set again.
    interstitialRequests = container->Resolve<AdsPackageToTemplateWrapper::IWantToShowInterstitialStream>()->Subscribe(
        [this](engine::rx::Unit) {
          ++requested;
          ads->ready.SetValue(false);
        });
    missedRecording = container->Resolve<Common::IObservable<Transitions::InterstitialOpportunityMissed>>()->Subscribe(
        [this](const Transitions::InterstitialOpportunityMissed&) { ++missed; });
  }
  // Asks for a menu and runs the transition to its end, so it suits steps whose in-between states
  // don't matter. A failed ASSERT here leaves this helper but not the calling test, which goes on
  // with its next line.
  void Go(MenuType menu, bool wish = false) {
    requests.Request(menu, wish);
    ASSERT_TRUE(RunUntilDone());
    ASSERT_EQ(State().Current, menu);
  }

  std::shared_ptr<ShowRequests> show = std::make_shared<ShowRequests>();
  engine::rx::Disposable interstitialRequests;
  engine::rx::Disposable missedRecording;
  int requested = 0;
  int missed = 0;
};

TEST_P(MenuFlowTest, FromLoadingToASecondLevelWithAnInterstitialBetweenThem) {
  // Lets the opening transition of the loading menu finish first, so that the splash request
  // starts from a settled state.
  ASSERT_TRUE(RunUntilDone());
  Go(MenuType::SplashMenu);
  Go(MenuType::InGameMenu, true);
  // The wish is made with no advert ready, so the opportunity counts as missed, no advert is
  // requested and the level opens all the same.
  EXPECT_EQ(missed, 1) << "wished, none ready, online";
  EXPECT_TRUE(State().TryToShowInterstitial);
  EXPECT_EQ(requested, 0);

  // A popup over the level, with the shipped game's popup kinds.
  show->OnNext({PopupType::ApplicationQuit});
  auto popups = container->Resolve<::Popups::IPopupController<PopupType>>();
  EXPECT_EQ(popups->CurrentPopupState().Value().OriginMenu, MenuType::InGameMenu);
  EXPECT_EQ(monitoring->Breadcrumbs().back(), "Popup : ApplicationQuit in InGameMenu, Opening because NotClosedByUser");

  Go(MenuType::EndGameMenu);
  // Set before the request, because readiness decides between the two outcomes: the earlier level
  // request without it ended as missed, this one goes to the advert.
  ads->ready.SetValue(true);
  // Sent directly and not through Go, which would run the transition to its end and skip the
  // waiting state checked next.
  requests.Request(MenuType::InGameMenu, true);
  EXPECT_EQ(State(), (MenuState{MenuType::EndGameMenu, MenuType::InGameMenu, TransitionState::TryingToShowInterstitial,
                                true}));
  EXPECT_EQ(requested, 1);

  if (GetParam() == AdsMode::Answers) {
    ads->Answer();
    bed.RunFrames(1);
    EXPECT_EQ(State(), (MenuState{MenuType::EndGameMenu, MenuType::InGameMenu, kClosingOpening, true}))
        << "the result comes one frame later";
    ASSERT_TRUE(RunUntilDone());
    EXPECT_EQ(scene.EnabledCanvases(), std::vector<MenuType>{MenuType::InGameMenu});
  } else {
    // Neither the passing of time nor a competing menu request may release the transition. The
    // splash request leaves the state as it was.
    bed.Advance(10);
    requests.Request(MenuType::SplashMenu);
    EXPECT_EQ(State().TransitionState, TransitionState::TryingToShowInterstitial) << "held until a result comes";
    // Both canvases stay on while the result is awaited. In the other branch the finished
    // transition leaves the in-game one alone.
    EXPECT_EQ(scene.EnabledCanvases(), (std::vector<MenuType>{MenuType::InGameMenu, MenuType::EndGameMenu}));
  }
  EXPECT_FALSE(scene.burgerCanvas->Enabled());
  EXPECT_FALSE(scene.burgerCamera->Enabled());
}

// The generator supplies the suffix of each test name, which GoogleTest requires to be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Modes, MenuFlowTest,
                         ::testing::Values(AdsMode::Answers, AdsMode::Never),
                         [](const auto& info) { return info.param == AdsMode::Answers ? "Answers" : "Never"; });

}  // namespace
}  // namespace Lettora::Scripts::Runtime::StandIns
