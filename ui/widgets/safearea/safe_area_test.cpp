/*
 * Checks how SafeZoneScript and SafeZoneMarginsScript follow the screen's safe area, the banner
 * stream and the state of the canvas. Each test builds a SafeAreaBed, which sets the screen, loads
 * a scene wired through the container and runs one frame, so the first layout is done before the
 * test body reads anything. Tests that then change the safe area, the banner or the canvas run at
 * least one more frame before they expect new anchors, offsets, mask state or scaler resolution.
 */
#include "ui/widgets/safearea/safe_area.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/di/container.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"
#include "foundations/streams/subject_stream.h"

namespace Common::Component {
namespace {

using engine::core::Rect;
using engine::core::Vector2;
using engine::scene::SceneBuilder;
using engine::scene::UiRect;

// Lets a test push visibility values with OnNext while the container hands the same object out as
// IBannerVisibilityStream.
class ScriptedBanner final : public Common::SubjectStream<bool>, public IBannerVisibilityStream {
 public:
  using Common::SubjectStream<bool>::SubscribeObserver;
};

/// A 1080 x 2400 screen; a content root with a mask under a scaled canvas, and
/// four margins.
struct SafeAreaBed {
  // The raw pointers below refer to objects of the scene loaded into this bed, so they must not be
  // used after it is gone.
  engine::testing::TestBed bed;
  std::shared_ptr<ScriptedBanner> banner = std::make_shared<ScriptedBanner>();
  SafeZoneScript* zone = nullptr;
  SafeZoneMarginsScript* margins = nullptr;
  engine::scene::RectTransform* content = nullptr;
  engine::scene::RectMask2D* mask = nullptr;
  engine::scene::CanvasScaler* scaler = nullptr;
  engine::scene::Canvas* canvas = nullptr;

  explicit SafeAreaBed(bool withoutInjection = false, Rect safeArea = {0, 0, 1080, 2400}) {
    Screen().SetSize(1080, 2400);
    // Set before Load, so that the layout of the first frame already sees the area under test.
    Screen().SetSafeArea(safeArea);
    bed.Load(
        [&](SceneBuilder& b) {
          canvas = &b.AddCanvas("Menu");
          scaler = canvas->GetGameObject().GetComponent<engine::scene::CanvasScaler>();
          // Covers both cases, a canvas that comes with a scaler and one that does not, so the
          // reference resolution below has a component to go to.
          if (scaler == nullptr) scaler = &canvas->GetGameObject().AddComponent<engine::scene::CanvasScaler>();
          scaler->SetReferenceResolution({1080, 1920});
          auto& root = b.Ui("Content", canvas->GetGameObject(), UiRect::Stretch());
          content = root.GetRectTransform();
          mask = &root.AddComponent<engine::scene::RectMask2D>();
          zone = &root.AddComponent<SafeZoneScript>();
          // The flag and the references are filled in while the scene is being built, before the
          // first frame runs the component.
          zone->withoutInjection = withoutInjection;
          zone->rectTransform = content;
          zone->rectMask2D = mask;
          zone->canvasScaler = scaler;
          auto& edges = b.Ui("Margins", canvas->GetGameObject(), UiRect::Stretch());
          margins = &edges.AddComponent<SafeZoneMarginsScript>();
          margins->withoutInjection = withoutInjection;
          margins->topRectTransform = b.Ui("Top", edges).GetRectTransform();
          margins->bottomRectTransform = b.Ui("Bottom", edges).GetRectTransform();
          margins->leftRectTransform = b.Ui("Left", edges).GetRectTransform();
          margins->rightRectTransform = b.Ui("Right", edges).GetRectTransform();
        },
        [this](engine::di::Container& c) {
          c.Bind<engine::scene::SceneManager>().FromInstance(
              bed.SharedScenes());
          c.BindInterfacesAndSelfTo<SafeAreaProviderController>().AsSingle();
          c.Bind<IBannerVisibilityStream>().FromInstance(banner);
        });
    // Runs the first layout; the tests that assert straight after construction depend on it.
    bed.RunFrames(1);
  }
  engine::scene::Screen& Screen() { return bed.Scenes().GetScreen(); }
  void ExpectAnchors(const engine::scene::Ref<engine::scene::RectTransform>& rect, Vector2 min, Vector2 max) const {
    EXPECT_NEAR(rect.Get()->AnchorMin().x, min.x, 1e-5f);
    EXPECT_NEAR(rect.Get()->AnchorMin().y, min.y, 1e-5f);
    EXPECT_NEAR(rect.Get()->AnchorMax().x, max.x, 1e-5f);
    EXPECT_NEAR(rect.Get()->AnchorMax().y, max.y, 1e-5f);
  }
};

TEST(SafeZoneScript, FitsTheContentAndKeepsItsScale) {
  struct Case {
    Rect area;
    bool masked;
    Vector2 min, max, reference;
  };
  // Anchors are the area divided by the screen: 80 / 2400 at the bottom and (80 + 2200) / 2400 at
  // the top. The reference resolution grows by the inverse of the safe share, so the content keeps
  // its authored size in canvas units: 1080 * 1080 / 972 = 1200 wide, of which 0.9 is 1080 again.
  const Case cases[] = {
      {{0, 0, 1080, 2400}, false, {0, 0}, {1, 1}, {1080, 1920}},
      {{0, 80, 1080, 2200}, true, {0, 80.f / 2400}, {1, 2280.f / 2400}, {1080, 1920.f / 2200 * 2400}},
      {{54, 0, 972, 2400}, true, {0.05f, 0}, {0.95f, 1}, {1080.f / 972 * 1080, 1920}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(testing::Message() << row.area.x << "," << row.area.y << " " << row.area.width << "x" << row.area.height);
    // A fresh bed per row, so no row starts from the anchors or the enlarged resolution of the one
    // before.
    SafeAreaBed s(false, row.area);
    EXPECT_EQ(s.mask->Enabled(), row.masked);
    s.ExpectAnchors(s.content, row.min, row.max);
    EXPECT_NEAR(s.scaler->ReferenceResolution().x, row.reference.x, 1e-3f);
    EXPECT_NEAR(s.scaler->ReferenceResolution().y, row.reference.y, 1e-3f);
    // The fit is made by anchors alone; with no banner shown, both offsets stay zero.
    EXPECT_EQ(s.content->AnchoredPosition(), (Vector2{0, 0}));
    EXPECT_EQ(s.content->SizeDelta(), (Vector2{0, 0}));
  }
}

TEST(SafeZoneScript, FollowsAChangedSafeAreaInTheNextFrame) {
  SafeAreaBed s;
  s.Screen().SetSafeArea({0, 80, 1080, 2200});
  s.bed.RunFrames(1);
  EXPECT_TRUE(s.mask->Enabled());
  s.ExpectAnchors(s.content, {0, 80.f / 2400}, {1, 2280.f / 2400});
  // Going back must start from the authored 1920 and not from the enlarged height of the previous
  // frame, or the resolution would drift with each change.
  s.Screen().ResetSafeArea();
  s.bed.RunFrames(1);
  EXPECT_FALSE(s.mask->Enabled());
  s.ExpectAnchors(s.content, {0, 0}, {1, 1});
  EXPECT_NEAR(s.scaler->ReferenceResolution().y, 1920, 1e-3f) << "back to the authored resolution";
}

TEST(SafeZoneScript, ADisabledRootCanvasTurnsTheMaskOff) {
  // A reduced area turns the mask on first, so the later change can only come from the canvas.
  SafeAreaBed s(false, {0, 80, 1080, 2200});
  ASSERT_TRUE(s.mask->Enabled());
  s.canvas->SetEnabled(false);
  s.bed.RunFrames(1);
  EXPECT_FALSE(s.mask->Enabled()) << "whatever the safe area";
  s.canvas->SetEnabled(true);
  s.bed.RunFrames(1);
  EXPECT_TRUE(s.mask->Enabled());
}

TEST(SafeZoneScript, TheBannerRaisesTheBottomEdgeOnAnUnchangedSafeArea) {
  SafeAreaBed s(false, {0, 80, 1080, 2200});
  // The safe area stays as it was, so the new layout has to be triggered by the banner value
  // alone.
  s.banner->OnNext(true);
  EXPECT_EQ(s.content->SizeDelta(), (Vector2{0, 0})) << "laid out in the next frame";
  s.bed.RunFrames(1);
  // With stretched anchors and a central pivot, a height change of -60 moved up by 30 leaves the
  // top edge in place (30 - 30 = 0) and raises the bottom edge by 60 (30 + 30).
  EXPECT_EQ(s.content->AnchoredPosition(), (Vector2{0, 30}));
  EXPECT_EQ(s.content->SizeDelta(), (Vector2{0, -60}));
  s.ExpectAnchors(s.content, {0, 80.f / 2400}, {1, 2280.f / 2400});
  s.banner->OnNext(false);
  s.bed.RunFrames(1);
  EXPECT_EQ(s.content->AnchoredPosition(), (Vector2{0, 0}));
  EXPECT_EQ(s.content->SizeDelta(), (Vector2{0, 0}));
}

TEST(SafeZoneScript, WithoutInjectionReadsTheScreenAndIgnoresTheBanner) {
  SafeAreaBed s(true, {0, 80, 1080, 2200});
  s.ExpectAnchors(s.content, {0, 80.f / 2400}, {1, 2280.f / 2400});
  // The stream is still bound in the container here, so the unchanged offsets show that the
  // component does not listen to it in this mode.
  s.banner->OnNext(true);
  s.bed.RunFrames(2);
  EXPECT_EQ(s.content->SizeDelta(), (Vector2{0, 0}));
  s.ExpectAnchors(s.margins->topRectTransform, {0, 2280.f / 2400}, {1, 1});
}

TEST(SafeZoneMarginsScript, StretchesTheFourMarginsOverTheUnsafeEdges) {
  SafeAreaBed s(false, {0, 80, 1080, 2200});
  // The top margin starts where the safe area ends, at 2280 / 2400 = 0.95, and the bottom one ends
  // at 80 / 2400. The left and right margins have no width, because the area spans the full screen
  // width.
  s.ExpectAnchors(s.margins->topRectTransform, {0, 0.95f}, {1, 1});
  s.ExpectAnchors(s.margins->bottomRectTransform, {0, 0}, {1, 0.033333f});
  s.ExpectAnchors(s.margins->leftRectTransform, {0, 0}, {0, 1});
  s.ExpectAnchors(s.margins->rightRectTransform, {1, 0}, {1, 1});
  // Now the sides are unsafe instead: the left margin ends at 100 / 1080 and the right one starts
  // at (100 + 880) / 1080, while the top margin has to shrink back to a line at 1.
  s.Screen().SetSafeArea({100, 0, 880, 2400});
  s.bed.RunFrames(1);
  s.ExpectAnchors(s.margins->leftRectTransform, {0, 0}, {100.f / 1080, 1});
  s.ExpectAnchors(s.margins->rightRectTransform, {980.f / 1080, 0}, {1, 1});
  s.ExpectAnchors(s.margins->topRectTransform, {0, 1}, {1, 1});
}

}  // namespace
}  // namespace Common::Component
