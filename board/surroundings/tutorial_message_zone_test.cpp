/*
 * Drives a zone through its fades on the bed's clock and checks, at moments chosen around the fade
 * lengths, what is active, opaque and blocking touches.
 */
#include "board/surroundings/tutorial_message_zone.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"

namespace Lettora::Scripts::Runtime::Proto {
namespace {

using engine::testing::Borrow;

// A zone with a text and a separate highlight object, all made in the bed's scene. The bed is
// declared before the zone, so it outlives the zone's references.
struct ZoneBed {
  engine::testing::TestBed bed;
  TutorialMessageZoneExposer zone;
  engine::scene::GameObject* highlight = nullptr;

  ZoneBed() {
    bed.Load(
        [this](engine::scene::SceneBuilder& b) {
          auto& root = b.Object("Zone");
          zone.Root = &root;
          zone.CanvasGroup = &root.AddComponent<engine::scene::CanvasGroup>();
          zone.Textfield = &b.Object("Text", &root).AddComponent<engine::scene::Text>();
          highlight = &b.Object("Highlight");
          highlight->AddComponent<engine::scene::CanvasGroup>().SetAlpha(0);
          // Both objects start inactive and transparent, so a test that finds them active and
          // opaque knows Show did it.
          root.SetActive(false);
          highlight->SetActive(false);
        },
        [](engine::di::Container&) {});
    zone.CanvasGroup.Get()->SetAlpha(0);
    zone.tweens = Borrow(bed.Tweens());
  }
};

TEST(TutorialMessageZone, ShowWithoutABackgroundFadesTheZoneAloneAndHideEndsWithTheCallback) {
  ZoneBed z;
  z.zone.Show("Tip");
  EXPECT_TRUE(z.zone.Root.Get()->ActiveSelf());
  EXPECT_EQ(z.zone.Textfield.Get()->GetText(), "Tip");
  EXPECT_FALSE(z.highlight->ActiveSelf());
  // 0.15 seconds is past the fade-in of 0.1.
  z.bed.Advance(0.15);
  EXPECT_FLOAT_EQ(z.zone.CanvasGroup.Get()->Alpha(), 1);

  int done = 0;
  z.zone.Hide([&] { ++done; });
  // 0.2 seconds is short of the fade-out of 0.3. The second step brings the total to 0.4, which
  // ends it and runs the callback once.
  z.bed.Advance(0.2);
  EXPECT_TRUE(z.zone.Root.Get()->ActiveSelf()) << "still fading";
  EXPECT_EQ(done, 0);
  z.bed.Advance(0.2);
  EXPECT_FALSE(z.zone.Root.Get()->ActiveSelf());
  EXPECT_EQ(done, 1);
}

TEST(TutorialMessageZone, ABackgroundWithAFadeGroupBlocksTouchesWhileShownAndGoesWithTheZone) {
  ZoneBed z;
  z.zone.Show("Tip", z.highlight);
  auto* group = z.highlight->GetComponent<engine::scene::CanvasGroup>();
  EXPECT_TRUE(z.highlight->ActiveSelf());
  EXPECT_TRUE(group->BlocksRaycasts());
  z.bed.Advance(0.15);
  EXPECT_FLOAT_EQ(group->Alpha(), 1);
  z.zone.Hide();
  // No time has passed since Hide, so touches are let through at the start of the fade, not at its
  // end.
  EXPECT_FALSE(group->BlocksRaycasts());
  z.bed.Advance(0.4);
  EXPECT_FALSE(z.highlight->ActiveSelf());
  EXPECT_FLOAT_EQ(group->Alpha(), 0);
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Proto
