// The grey layer behind popups over a queue whose states the test sets:
// consecutive popups that want it, a next one that does not, the fade-out
// over half a second and an opening that cuts it.

#include "meta/popups/streams/velmora_background_popup_controller.h"

#include <gtest/gtest.h>

#include "meta/popups/popup_test_kit.h"

#include <deque>
#include <memory>

#include "engine/scene/test_kit.h"
#include "engine/testing/test_bed.h"

namespace Lettora::Scripts::Runtime::Popups {
namespace {

using ::Popups::PopupTransitionState;

using Queue = testkit::StatesQueue;

struct BackgroundBed {
  BackgroundBed() {
    bed.Load([&](engine::scene::SceneBuilder& b) {
      auto& canvas = b.AddCanvas("Background");
      auto& root = b.Ui("Root", canvas.GetGameObject(), engine::scene::UiRect::Stretch());
      exposer = &root.AddComponent<BackgroundPopupExposer>();
      exposer->Root = &root;
      exposer->CanvasGroup = &b.AddCanvasGroup(root, 1);
      exposer->GreyBackGroundImage = &b.AddImage(root, "Grey", engine::scene::UiRect::Stretch(), {}, {0.2f, 0.3f, 0.4f, 1});
      exposer->BackgroundAlphaHeavy = 0.8f;
      exposer->BackgroundAlphaLight = 0.3f;
    });
    controller = std::make_shared<VelmoraBackgroundPopupController>(
        std::shared_ptr<BackgroundPopupExposer>(std::shared_ptr<void>{}, exposer), queue, bed.SharedTweens());
    controller->Initialize();
  }
  ~BackgroundBed() { controller->Dispose(); }
  float Alpha() const { return exposer->CanvasGroup->Alpha(); }
  float GreyAlpha() const { return exposer->GreyBackGroundImage->GetColor().a; }
  bool RootActive() const { return exposer->Root->ActiveSelf(); }
  void Wait(double seconds) { bed.Advance(engine::core::Seconds(seconds)); }

  engine::testing::TestBed bed;
  std::shared_ptr<Queue> queue = std::make_shared<Queue>();
  BackgroundPopupExposer* exposer = nullptr;
  std::shared_ptr<VelmoraBackgroundPopupController> controller;
};

TEST(PopupBackground, StartsHiddenAndFadesInBehindAKindThatWantsItWithItsOpacity) {
  BackgroundBed s;
  EXPECT_FALSE(s.RootActive());
  EXPECT_EQ(s.Alpha(), 0.0f);
  s.queue->Set(PopupType::StopAds, PopupTransitionState::Opening);
  EXPECT_TRUE(s.controller->Displayed());
  EXPECT_TRUE(s.RootActive());
  EXPECT_FLOAT_EQ(s.GreyAlpha(), 0.3f) << "light";
  EXPECT_FLOAT_EQ(s.exposer->GreyBackGroundImage->GetColor().r, 0.2f) << "the colour stays";
  s.Wait(0.25);
  EXPECT_GT(s.Alpha(), 0.1f);
  EXPECT_LT(s.Alpha(), 0.9f);
  s.Wait(0.3);
  EXPECT_FLOAT_EQ(s.Alpha(), 1.0f);
}

// Consecutive popups that both want the layer keep it; only the opacity follows.
// A next popup that does not want it lets it fade out while the first closes.
TEST(PopupBackground, StaysThroughConsecutiveAllowedPopupsAndFadesBeforeOneThatDoesNotWantIt) {
  struct Case {
    PopupType next;
    bool stays;
    float opacity;
  };
  const Case cases[] = {{PopupType::TimedDiscount, true, 0.8f}, {PopupType::GDPR, false, 0.3f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.next));
    BackgroundBed s;
    s.queue->Set(PopupType::StopAds, PopupTransitionState::Opening);
    s.queue->Set(PopupType::StopAds, PopupTransitionState::Opened);
    s.Wait(0.6);
    s.queue->waiting.push_back(c.next);
    s.queue->Set(PopupType::StopAds, PopupTransitionState::Closing);
    s.Wait(0.3);
    s.queue->Set(PopupType::StopAds, PopupTransitionState::Closed);
    s.queue->waiting.clear();
    s.queue->Set(c.next, PopupTransitionState::Opening);
    s.Wait(0.6);
    EXPECT_EQ(s.controller->Displayed(), c.stays);
    EXPECT_EQ(s.RootActive(), c.stays);
    EXPECT_FLOAT_EQ(s.Alpha(), c.stays ? 1.0f : 0.0f);
    EXPECT_FLOAT_EQ(s.GreyAlpha(), c.opacity);
  }
}

// The last popup's close fades the layer out over half a second, then its
// root goes; a popup opening within that time cuts the fade (the alpha
// jumps to 0) and fades in again from there, the root staying.
TEST(PopupBackground, TheLastCloseFadesOutUnlessAPopupOpensWithinHalfASecond) {
  BackgroundBed s;
  s.queue->Set(PopupType::ShopUnavailable, PopupTransitionState::Opening);
  s.Wait(0.6);
  s.queue->Set(PopupType::ShopUnavailable, PopupTransitionState::Closing);
  EXPECT_FALSE(s.exposer->CanvasGroup->BlocksRaycasts()) << "a fading layer lets taps through";
  s.Wait(0.25);
  EXPECT_TRUE(s.RootActive());
  EXPECT_GT(s.Alpha(), 0.1f);
  s.queue->Set(PopupType::ShopUnavailable, PopupTransitionState::Closed);
  s.queue->Set(PopupType::ApplicationQuit, PopupTransitionState::Opening);
  EXPECT_FLOAT_EQ(s.Alpha(), 0.0f) << "the fade-out completed at once";
  EXPECT_TRUE(s.RootActive());
  EXPECT_TRUE(s.exposer->CanvasGroup->BlocksRaycasts());
  s.Wait(0.6);
  EXPECT_TRUE(s.RootActive()) << "the cut fade-out does not hide the root";
  EXPECT_FLOAT_EQ(s.Alpha(), 1.0f);

  s.queue->Set(PopupType::ApplicationQuit, PopupTransitionState::Closing);
  s.Wait(0.45);
  EXPECT_TRUE(s.RootActive());
  s.Wait(0.1);
  EXPECT_FALSE(s.RootActive());
  EXPECT_FLOAT_EQ(s.Alpha(), 0.0f);
}

TEST(PopupBackground, KindsThatDoNotWantItNeverShowIt) {
  for (const PopupType kind : {PopupType::ThemeUnlock, PopupType::iOSATTPrePopup, PopupType::GDPR}) {
    SCOPED_TRACE(ToString(kind));
    BackgroundBed s;
    s.queue->Set(kind, PopupTransitionState::Opening);
    s.Wait(0.6);
    EXPECT_FALSE(s.controller->Displayed());
    EXPECT_FALSE(s.RootActive());
    EXPECT_EQ(s.Alpha(), 0.0f);
  }
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Popups
