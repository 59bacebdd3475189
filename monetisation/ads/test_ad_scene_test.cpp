// The ads' views: the test ads as the window shows them (the card's lines,
// its touch capture and its buttons, the banner strip at its edge) and the
// click interceptor while an ad runs.

#include "monetisation/ads/test_ad_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/container.h"
#include "engine/rx/reactive_property.h"
#include "engine/scene/camera.h"
#include "engine/scene/canvas.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/selectable.h"
#include "engine/scene/test_kit.h"
#include "engine/scene/text.h"
#include "engine/sdk/ad_mediation.h"
#include "engine/testing/test_bed.h"
#include "monetisation/ads/ad_click_interceptor.h"
#include "monetisation/ads/test_ad_view.h"

namespace AdsPackageToTemplateWrapper {
namespace test_ads_test {
namespace {

using engine::sdk::AdFormat;
using engine::sdk::TestAdCard;

// Part seconds round up, so 4.2 reads as 5 and 0.01 still reads as 1; the closing words appear
// only at 0. The 1e300 case checks that a huge value is capped at 1000000000 before it becomes a
// whole number.
TEST(TestAdCountdown, CountsWholeSecondsUpAndSaysWhenItIsOver) {
  struct Case {
    AdFormat format;
    double secondsLeft;
    const char* line;
  };
  for (const Case& c : std::vector<Case>{{AdFormat::Rewarded, 5, "Reward in 5"},
                                         {AdFormat::Rewarded, 4.2, "Reward in 5"},
                                         {AdFormat::Rewarded, 0.01, "Reward in 1"},
                                         {AdFormat::Rewarded, 0, "Reward earned"},
                                         {AdFormat::Interstitial, 3, "Closes in 3"},
                                         {AdFormat::Interstitial, 0, "Closing"},
                                         {AdFormat::Interstitial, 1e300, "Closes in 1000000000"}}) {
    const TestAdCard card{c.format, "unit", 5, c.secondsLeft};
    EXPECT_EQ(TestAdCountdownText(card), c.line) << c.secondsLeft;
  }
}

/// The test ads over a menu's button, with the network's events counted.
struct TestAdsBed {
  engine::testing::TestBed bed;
  std::shared_ptr<engine::sdk::TestAdNetwork> network;
  engine::scene::Scene* scene = nullptr;
  int menuClicks = 0, adClicks = 0, hidden = 0, rewards = 0;
  engine::rx::CompositeDisposable subscriptions;

  TestAdsBed() {
    engine::sdk::TestAdSettings instant;
    // Loads have no delay to wait out, so a few frames are enough for an ad to be ready.
    instant.loadDelaySeconds = 0;
    network = std::make_shared<engine::sdk::TestAdNetwork>(bed.Loop(), instant);
    scene = &bed.Load(
        [this](engine::scene::SceneBuilder& b) {
          // The menu's button fills the screen, so any touch that the ad lets through raises
          // menuClicks.
          engine::scene::Canvas& menu = b.AddCanvas("Menu");
          auto& under = b.AddButton(menu.GetGameObject(), "Under", engine::scene::UiRect::Stretch());
          subscriptions.Add(under.OnClick().Subscribe([this](engine::rx::Unit) { ++menuClicks; }));
          BuildTestAds(b);
        },
        [this](engine::di::Container& c) { c.Bind<engine::sdk::IAdMediation>().FromInstance(network); });
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
      subscriptions.Add(network->Clicked(format).Subscribe([this](const engine::sdk::AdInfo&) { ++adClicks; }));
      subscriptions.Add(network->Hidden(format).Subscribe([this](const engine::sdk::AdInfo&) { ++hidden; }));
    }
    subscriptions.Add(network->RewardReceived().Subscribe([this](const engine::sdk::AdRewardReceived&) { ++rewards; }));
    // Comes after the subscriptions, so no event of the network can be missed by the counters.
    network->Initialize({"inter", "rewarded", "banner"});
    bed.RunFrames(2);
  }
  // Throws with the path when nothing is found, so a renamed object fails the test with a readable
  // message instead of a null dereference.
  engine::scene::GameObject& Object(const char* path) const {
    auto* object = scene->Find(path);
    if (!object) throw std::logic_error(std::string("no ") + path);
    return *object;
  }
  std::string Line(const char* path) const { return Object(path).GetComponent<engine::scene::Text>()->GetText(); }
  // The frames after Load let the network report the ad as loaded before Show asks for it; those
  // after Show let the view put up the card.
  void ShowRewarded() {
    network->Load(AdFormat::Rewarded, "rewarded");
    bed.RunFrames(2);
    network->Show(AdFormat::Rewarded, "rewarded");
    bed.RunFrames(2);
  }
};

// Runs the same show twice. Closed early, the ad ends with one hidden event and no reward; closed
// after the countdown, it ends with one hidden event and one reward.
TEST(TestAdsView, TheRewardedCardTakesEveryTouchAndItsCloseEndsItWithTheRewardOnlyOnceItsCountdownIsOver) {
  for (const bool waitForTheCountdown : {false, true}) {
    SCOPED_TRACE(waitForTheCountdown ? "closed after the countdown" : "closed early");
    TestAdsBed a;
    // With this on, the card waits for its close button even after the countdown is over. The
    // interstitial test leaves it off and sees the ad end by itself.
    a.network->SetPlayerCloses(true);
    EXPECT_FALSE(a.Object("TestAds/Card").ActiveSelf()) << "no card before a show";
    a.ShowRewarded();
    ASSERT_TRUE(a.Object("TestAds/Card").ActiveInHierarchy());
    EXPECT_EQ(a.Line("TestAds/Card/Title"), "Rewarded test ad");
    EXPECT_EQ(a.Line("TestAds/Card/Countdown"), "Reward in 5");

    // A tap on the card is the ad's click, never the menu's below it.
    engine::scene::testkit::InputSimulator input(a.bed);
    input.TapOn(*a.Object("TestAds/Card").GetRectTransform());
    a.bed.RunFrames(1);
    EXPECT_EQ(a.adClicks, 1);
    EXPECT_EQ(a.menuClicks, 0);

    if (waitForTheCountdown) {
      // Just past the 5 seconds of the countdown, so the line has changed but the card is still up
      // to be closed.
      a.bed.Advance(5.1, engine::core::TimeKind::Unscaled);
      EXPECT_EQ(a.Line("TestAds/Card/Countdown"), "Reward earned");
    }
    input.TapOn(*a.Object("TestAds/Card/Close").GetRectTransform());
    a.bed.RunFrames(2);
    EXPECT_FALSE(a.Object("TestAds/Card").ActiveSelf());
    EXPECT_EQ(a.hidden, 1);
    EXPECT_EQ(a.rewards, waitForTheCountdown ? 1 : 0);
    // The close button also lies over the menu's button, so this checks that the closing tap did
    // not fall through.
    EXPECT_EQ(a.menuClicks, 0);

    // Once the card is gone the menu hears its touches again.
    input.TapOn(*a.Object("Menu/Under").GetRectTransform());
    EXPECT_EQ(a.menuClicks, 1);
    EXPECT_EQ(a.hidden, 1) << "the show ended once";
  }
}

TEST(TestAdsView, TheInterstitialEndsByItselfUnlessThePlayerClosesIt) {
  TestAdsBed a;
  a.network->Load(AdFormat::Interstitial, "inter");
  a.bed.RunFrames(2);
  a.network->Show(AdFormat::Interstitial, "inter");
  a.bed.RunFrames(2);
  EXPECT_EQ(a.Line("TestAds/Card/Title"), "Test ad");
  EXPECT_EQ(a.Line("TestAds/Card/Countdown"), "Closes in 3");
  // The countdown starts at 3, so 3.1 seconds carry it past its end with no tap on the close
  // button.
  a.bed.Advance(3.1, engine::core::TimeKind::Unscaled);
  a.bed.RunFrames(1);
  EXPECT_FALSE(a.Object("TestAds/Card").ActiveSelf());
  EXPECT_EQ(a.hidden, 1);
  EXPECT_EQ(a.rewards, 0);
}

// The strip needs two things to appear: a banner that is filled and a call to show it. It is then
// moved from bottom to top while on screen, and hidden again.
TEST(TestAdsView, TheBannerStripFollowsTheBannerShownAndFilledAtItsEdge) {
  TestAdsBed a;
  auto& strip = a.Object("TestAds/Banner");
  a.network->CreateBanner("banner", engine::sdk::BannerPosition::BottomCenter);
  a.bed.RunFrames(2);
  EXPECT_FALSE(strip.ActiveSelf()) << "filled but not shown";
  a.network->ShowBanner("banner");
  a.bed.RunFrames(1);
  ASSERT_TRUE(strip.ActiveSelf());
  // At the bottom edge both anchor and pivot have y 0, and at the top both have y 1. Moving them
  // together keeps the strip inside the screen; a top anchor with the bottom pivot would push it
  // out above.
  EXPECT_EQ(strip.GetRectTransform()->AnchorMax().y, 0);
  EXPECT_EQ(strip.GetRectTransform()->Pivot().y, 0);
  a.network->UpdateBannerPosition("banner", engine::sdk::BannerPosition::TopCenter);
  a.bed.RunFrames(1);
  EXPECT_EQ(strip.GetRectTransform()->AnchorMin().y, 1);
  EXPECT_EQ(strip.GetRectTransform()->Pivot().y, 1);
  a.network->HideBanner("banner");
  a.bed.RunFrames(1);
  EXPECT_FALSE(strip.ActiveSelf());
}

// The container is left without an IAdMediation, so the view must cope with having no network and
// keep both roots inactive.
TEST(TestAdsView, ShowsNothingWithoutTheTestNetwork) {
  engine::testing::TestBed bed;
  auto& scene = bed.Load([](engine::scene::SceneBuilder& b) { BuildTestAds(b); }, [](engine::di::Container&) {});
  bed.RunFrames(2);
  EXPECT_FALSE(scene.Find("TestAds/Card")->ActiveSelf());
  EXPECT_FALSE(scene.Find("TestAds/Banner")->ActiveSelf());
}

// Stands in for the ad layer: the test sets `playing` by hand, and the interceptor's controller
// sees it through IsPlayingAd.
class ScriptedRunningAd final : public IRunningAdController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<bool>& IsPlayingAd() const override { return playing; }
  engine::rx::ReactiveProperty<bool> playing{false};
};

TEST(AdClickInterceptor, TakesEveryTouchOfTheMenusWhileAnAdRunsAndNoneOtherwise) {
  engine::testing::TestBed bed;
  int menuClicks = 0;
  engine::rx::CompositeDisposable clicks;
  engine::scene::Button* under = nullptr;
  auto& scene = bed.Load([&](engine::scene::SceneBuilder& b) {
    engine::scene::Camera& menuCamera = b.AddCamera("Menu/Camera", {.depth = 0});
    engine::scene::Canvas& menu = b.AddCanvas("Menu", {.camera = &menuCamera});
    under = &b.AddButton(menu.GetGameObject(), "Under", engine::scene::UiRect::Stretch());
    clicks.Add(under->OnClick().Subscribe([&](engine::rx::Unit) { ++menuClicks; }));
    // The greater depth puts the foreground above the menu, so the interceptor is hit before the
    // button under it.
    engine::scene::Camera& foregroundCamera = b.AddCamera("Foreground/Camera", {.depth = 1});
    engine::scene::Canvas& foreground = b.AddCanvas("Foreground", {.camera = &foregroundCamera});
    BuildAdClickInterceptor(b, foreground.GetGameObject());
  });
  auto* interceptor = scene.Find("Foreground/AdClickInterceptorRoot");
  ASSERT_NE(interceptor, nullptr);
  auto running = std::make_shared<ScriptedRunningAd>();
  AdClickInterceptorController controller(
      running, std::shared_ptr<engine::scene::GameObject>(std::shared_ptr<void>(), interceptor));
  controller.Initialize();
  bed.RunFrames(1);

  engine::scene::testkit::InputSimulator input(bed);
  // True comes first, so the second pass also proves that the interceptor goes away again when the
  // ad ends.
  for (const bool playing : {true, false}) {
    SCOPED_TRACE(playing ? "an ad runs" : "no ad runs");
    running->playing.SetValue(playing);
    bed.RunFrames(1);
    EXPECT_EQ(interceptor->ActiveSelf(), playing);
    // The counter runs on across both passes, so each pass compares the change, not the total.
    const int before = menuClicks;
    input.TapOn(*under);
    EXPECT_EQ(menuClicks - before, playing ? 0 : 1);
  }
  controller.Dispose();
}

}  // namespace
}  // namespace test_ads_test
}  // namespace AdsPackageToTemplateWrapper
