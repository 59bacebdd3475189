// What is drawn on top is what takes the touch: the draw list and the
// raycaster read one order, checked here on the same trees.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/draw_list.h"
#include "engine/scene/event_system.h"
#include "engine/scene/material.h"
#include "engine/scene/rect_mask.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/test_bed.h"

namespace engine::scene {
namespace {

using engine::testing::TestBed;

/// The names of the overlay pass's full-screen images, back to front.
std::vector<std::string> OverlayDrawOrder(const Scene& scene) {
  // Back-to-front names of the last pass. That is the overlay pass, since overlay canvases come
  // after every camera; back() needs at least one pass, which these trees give by having overlay
  // canvases.
  std::vector<DrawPass> passes;
  CollectDrawPasses(scene, passes);
  std::vector<std::string> names;
  for (const DrawItem& item : passes.back().items) names.push_back(item.component->GetGameObject().Name());
  return names;
}

/// The names RaycastAll gives at the screen's centre, top-most first.
std::vector<std::string> TouchOrder(SceneManager& scenes) {
  std::vector<RaycastResult> hits;
  // The point is the middle of the 1080 × 1920 screen, so every full-screen image in the tree is
  // hit and the list can be compared whole with the drawing.
  scenes.GetEventSystem().RaycastAll({540, 960}, hits);
  std::vector<std::string> names;
  for (const RaycastResult& hit : hits) names.push_back(hit.gameObject->Name());
  return names;
}

// One row of the table: the three sorting inputs that vary and the order expected from them. The
// tree itself is the same in every row.
struct NestedCase {
  const char* name;
  int nestedOrder;       ///< the nested canvas's own sorting order
  bool overrideSorting;  ///< whether it sorts on it
  int otherRootOrder;    ///< a second overlay canvas with one image ("Other")
  std::vector<std::string> drawn;  ///< back to front
};

// Holds no state; it only carries the parameter, and each row builds its own TestBed.
class NestedCanvasOrder : public ::testing::TestWithParam<NestedCase> {};

// Root "Main" (order 0): Back, then Popup (a nested canvas), then Band.
TEST_P(NestedCanvasOrder, DrawnOnTopIsTouched) {
  const NestedCase& c = GetParam();
  TestBed bed;
  bed.Load([&](SceneBuilder& b) {
    Canvas& main = b.AddCanvas("Main");
    b.AddImage(main.GetGameObject(), "Back", UiRect::Stretch());
    // Popup is an image and a nested canvas on one object, so its own picture sorts with the
    // nested canvas: in the expected lists Popup and PopupButton move together.
    Image& popup = b.AddImage(main.GetGameObject(), "Popup", UiRect::Stretch());
    Canvas& nested = popup.GetGameObject().AddComponent<Canvas>();
    // The order is set even when override is off, so the first row shows that a 5 without override
    // is ignored and tree order stands.
    nested.SetSortingOrder(c.nestedOrder);
    nested.SetOverrideSorting(c.overrideSorting);
    b.AddImage(popup.GetGameObject(), "PopupButton", UiRect::Stretch());
    // Band is a later sibling and covers Popup by tree order; only an overriding order above 0
    // lifts Popup over it.
    b.AddImage(main.GetGameObject(), "Band", UiRect::Stretch());
    // Added after Main, so when the sorting orders are equal its root comes second and is drawn on
    // top.
    Canvas& other = b.AddCanvas("OtherCanvas", {.sortingOrder = c.otherRootOrder});
    b.AddImage(other.GetGameObject(), "Other", UiRect::Stretch());
  });
  const std::vector<std::string> drawn = OverlayDrawOrder(*bed.Scenes().ActiveScene());
  EXPECT_EQ(drawn, c.drawn);
  // Reversed from the actual drawing, not from the expected list, so this second check still
  // compares drawing with touch when the first one fails.
  const std::vector<std::string> touched(drawn.rbegin(), drawn.rend());
  EXPECT_EQ(TouchOrder(bed.Scenes()), touched) << "touched top-most first, in the reverse of the drawing";
}

// In OverrideAboveAnotherRoot, Back and Band sort on 0, Other on 3, Popup and PopupButton on 5,
// which gives that order directly. In EqualOrdersKeepRootOrder everything sorts on 0, so Main's
// whole tree comes before Other, and tree order puts Popup between Back and Band.
INSTANTIATE_TEST_SUITE_P(
    Trees, NestedCanvasOrder,
    ::testing::Values(
        NestedCase{"NoOverrideKeepsTreeOrder", 5, false, 1, {"Back", "Popup", "PopupButton", "Band", "Other"}},
        NestedCase{"OverrideAboveItsSiblings", 5, true, -1, {"Other", "Back", "Band", "Popup", "PopupButton"}},
        NestedCase{"OverrideAboveAnotherRoot", 5, true, 3, {"Back", "Band", "Other", "Popup", "PopupButton"}},
        NestedCase{"OverrideBelowItsRoot", -2, true, 3, {"Popup", "PopupButton", "Back", "Band", "Other"}},
        NestedCase{"EqualOrdersKeepRootOrder", 0, true, 0, {"Back", "Popup", "PopupButton", "Band", "Other"}}),
    [](const ::testing::TestParamInfo<NestedCase>& info) { return std::string(info.param.name); });


// Gives the first item of that name, or null when it was left out of the pass. The pointer refers
// into pass.items, so the pass must be a named variable that outlives it.
const DrawItem* FindItem(const DrawPass& pass, std::string_view name) {
  for (const DrawItem& item : pass.items) {
    if (item.component->GetGameObject().Name() == name) return &item;
  }
  return nullptr;
}

// Back (full screen), then a 400 × 400 mask at the centre holding Inside,
// Partial (across the mask's right edge), Outside (above it) and a nested
// mask Inner (400 × 100, 100 px right) with one image.
class MaskedTree : public ::testing::Test {
 protected:
  MaskedTree() {
    bed.Load([&](SceneBuilder& b) {
      Canvas& canvas = b.AddCanvas("Main");
      b.AddImage(canvas.GetGameObject(), "Back", UiRect::Stretch());
      // Positions count from the parent's centre. The window is centred at (540, 960), so it spans
      // 340 to 740 across and 760 to 1160 up.
      GameObject& window = b.Ui("Window", canvas.GetGameObject(), UiRect::At({0, 0}, {400, 400}));
      mask = &window.AddComponent<RectMask2D>();
      b.AddImage(window, "Inside", UiRect::At({0, 0}, {100, 100}));
      // Centred at x = 540 + 250 = 790 and 200 wide, it spans 690 to 890; the part past 740 is cut
      // by the window.
      b.AddImage(window, "Partial", UiRect::At({250, 0}, {200, 200}));
      b.AddImage(window, "Outside", UiRect::At({0, 500}, {100, 100}));
      // Centred at x = 640, it spans 440 to 840 and 910 to 1010 up, so it too runs past the
      // window's right edge. As the last child it lies on top of its siblings.
      GameObject& inner = b.Ui("Inner", window, UiRect::At({100, 0}, {400, 100}));
      inner.AddComponent<RectMask2D>();
      b.AddImage(inner, "InInner", UiRect::Stretch());
    });
  }
  // Returns a copy, because the vector of passes dies here. It is a snapshot: after a change to
  // the scene, call it again. The pointers in its items still refer to the scene's objects.
  DrawPass Overlay() {
    std::vector<DrawPass> passes;
    CollectDrawPasses(*bed.Scenes().ActiveScene(), passes);
    return passes.back();
  }
  // A miss gives a string too, so a failed expectation prints a name mismatch instead of
  // dereferencing null.
  std::string TopAt(Vector2 point) {
    GameObject* hit = bed.Scenes().GetEventSystem().Raycast(point);
    return hit ? hit->Name() : "";
  }
  TestBed bed;
  // Points at the window's component, which belongs to the loaded scene; kept so that a test can
  // switch the clip off.
  RectMask2D* mask = nullptr;
};

TEST_F(MaskedTree, ItemsCarryTheirClipAndWhatLiesOutsideIsLeftOut) {
  const DrawPass pass = Overlay();
  const DrawItem* back = FindItem(pass, "Back");
  ASSERT_NE(back, nullptr);
  EXPECT_FALSE(back->clipped);
  EXPECT_EQ(back->screenRect, (core::Rect{0, 0, 1080, 1920}));
  const DrawItem* partial = FindItem(pass, "Partial");
  ASSERT_NE(partial, nullptr);
  EXPECT_TRUE(partial->clipped);
  // The rectangle is the full one, not cut to the clip: x = 790 - 100, y = 960 - 100. The cut is
  // carried apart, in clipRect.
  EXPECT_EQ(partial->screenRect, (core::Rect{690, 860, 200, 200}));
  EXPECT_EQ(partial->clipRect, (core::Rect{340, 760, 400, 400}));
  EXPECT_EQ(FindItem(pass, "Outside"), nullptr) << "wholly outside its clip";
  const DrawItem* inner = FindItem(pass, "InInner");
  ASSERT_NE(inner, nullptr);
  // Inner's 440 to 840 meets the window's 340 to 740 in 440 to 740, hence 300 wide; its height of
  // 100 lies wholly inside the window.
  EXPECT_EQ(inner->clipRect, (core::Rect{440, 910, 300, 100})) << "nested masks clip to their overlap";
  // Without the outer mask, Outside comes back and Partial has no clip left. This needs a second
  // collection, since the first pass does not follow the scene.
  mask->SetEnabled(false);
  const DrawPass unmasked = Overlay();
  ASSERT_NE(FindItem(unmasked, "Outside"), nullptr);
  EXPECT_FALSE(FindItem(unmasked, "Partial")->clipped);
}

TEST_F(MaskedTree, ATouchOutsideTheClipReachesWhatIsBelowTheMask) {
  // Inside Partial and left of the window's edge at 740. The height of 1040 matters: Inner ends at
  // 1010 and would otherwise take the touch.
  EXPECT_EQ(TopAt({700, 1040}), "Partial");
  EXPECT_EQ(TopAt({800, 1040}), "Back") << "Partial is cut off there";
  EXPECT_EQ(TopAt({540, 1460}), "Back") << "Outside is not shown";
  // Just right of Inner's left edge at 440 and left of Inside, which starts at 490.
  EXPECT_EQ(TopAt({450, 960}), "InInner");
}

TEST(DrawItems, GroupAlphaMaterialAndPayloadTravelWithTheItem) {
  TestBed bed;
  auto material = std::make_shared<Material>("Effects/Wave");
  material->SetFloat("_Speed", 2.5f);
  Image* ghost = nullptr;
  bed.Load([&](SceneBuilder& b) {
    Canvas& canvas = b.AddCanvas("Main");
    // The colour's alpha of 0.5 and the group's 0.4 must arrive as two values; the drawn alpha
    // would be 0.2, and neither field may already hold that product.
    Image& tinted = b.AddImage(canvas.GetGameObject(), "Tinted", UiRect::Stretch(), {}, {1, 0, 0, 0.5f});
    tinted.SetMaterial(material);
    b.AddCanvasGroup(tinted.GetGameObject(), 0.4f);
    b.AddText(canvas.GetGameObject(), "Label", UiRect::At({0, 0}, {300, 80}), "Hello");
    // The last sibling, covering the whole screen, so at the centre it lies over Label and Tinted
    // although its group alpha is 0.
    ghost = &b.AddImage(canvas.GetGameObject(), "Ghost", UiRect::Stretch());
    b.AddCanvasGroup(ghost->GetGameObject(), 0);
  });
  std::vector<DrawPass> passes;
  CollectDrawPasses(*bed.Scenes().ActiveScene(), passes);
  const DrawPass& overlay = passes.back();
  const DrawItem* tinted = FindItem(overlay, "Tinted");
  ASSERT_NE(tinted, nullptr);
  EXPECT_EQ(tinted->color, (core::Color{1, 0, 0, 0.5f})) << "the graphic's colour, untouched";
  EXPECT_FLOAT_EQ(tinted->groupAlpha, 0.4f);
  EXPECT_EQ(tinted->material, material.get());
  ASSERT_NE(tinted->mesh, nullptr);
  // Compared by address: the item borrows the graphic's own mesh and holds no copy, so it is
  // usable only while the graphic lives.
  EXPECT_EQ(tinted->mesh, &static_cast<const Graphic*>(tinted->component)->GetMesh());
  const DrawItem* label = FindItem(overlay, "Label");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->kind, DrawItem::Kind::Text);
  ASSERT_NE(label->text, nullptr);
  EXPECT_FALSE(label->text->glyphs.empty());
  EXPECT_EQ(label->material, nullptr) << "the front end's default";
  EXPECT_EQ(FindItem(overlay, "Ghost"), nullptr) << "a fully transparent group is not drawn";
  EXPECT_EQ(bed.Scenes().GetEventSystem().Raycast({540, 960}), &ghost->GetGameObject())
      << "but it still takes the touch";
}

TEST(Materials, AnImagesCopyChangesWithoutTouchingTheOriginal) {
  // A theme's effect is copied for each image that shows it, then tuned.
  Material theme("Effects/Glow", "Glow");
  theme.SetFloat("_Intensity", 1);
  theme.SetColor("_Tint", {1, 0, 0, 1});
  MaterialRef copy = theme.Copy();
  copy->SetFloat("_Intensity", 0.25f);
  // Set on the copy alone, so the theme's lack of it shows that the two keep separate parameter
  // tables.
  copy->SetFloat("_Speed", 3);
  EXPECT_FLOAT_EQ(theme.GetFloat("_Intensity"), 1);
  EXPECT_FALSE(theme.HasFloat("_Speed"));
  EXPECT_EQ(copy->Shader(), "Effects/Glow");
  EXPECT_EQ(copy->GetColor("_Tint"), (core::Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(copy->GetFloat("_Missing", -1), -1) << "an unset parameter reads as the fallback";
  // The copied _Intensity and the added _Speed; reading _Missing with a fallback must not have
  // added a third entry.
  EXPECT_EQ(copy->Floats().size(), 2u);
}

}  // namespace
}  // namespace engine::scene
