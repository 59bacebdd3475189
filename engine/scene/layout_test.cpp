// Layout: sizes of elements, horizontal / vertical groups, grids, fitters and the frame pass.
#include "engine/scene/layout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/graphic.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/text.h"
#include "engine/testing/test_bed.h"
#include "engine/tween/helpers.h"

namespace engine::scene {
namespace {

using engine::testing::TestBed;

/// A child's place in its parent: offset from the parent's left and top edges, and size.
struct Frame {
  float left, top, width, height;
  friend bool operator==(const Frame&, const Frame&) = default;
};
// GoogleTest picks this operator up through argument-dependent lookup, so a failed EXPECT_EQ on
// two frames prints the four numbers instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Frame& f) {
  return out << "{" << f.left << ", " << f.top << ", " << f.width << ", " << f.height << "}";
}

// Works from world corners, so the result does not depend on the child's anchors or pivot. The
// child needs a parent, and that parent must be a RectTransform, because the pointer is
// dereferenced and cast without a check.
Frame FrameOf(const RectTransform& child) {
  const auto& parent = static_cast<const RectTransform&>(*child.Parent());
  const auto c = child.GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
  const auto p = parent.GetWorldCorners();
  // World y grows upwards while top counts downwards, so top is the parent's upper edge minus the
  // child's. A child whose upper edge is 90 below its parent's gives 90, and one that sticks out
  // above gives a negative top.
  return {c[0].x - p[0].x, p[1].y - c[1].y, c[2].x - c[0].x, c[1].y - c[0].y};
}

// A negative number leaves that size unset, so {-1, 100} asks for a preferred width of 100 with no
// minimum and no flexible share. The cases fill the members by position, so their order matters.
struct ChildSpec {
  float min = -1, preferred = -1, flexible = -1;  ///< along the group's axis (LayoutElement)
  Vector2 size{40, 40};                            ///< its own size (for groups that do not control it)
};

// One row layout and its expected result. The entries of lefts and widths belong to the child of
// the same index, so both need at least as many entries as children; the test indexes them without
// a check.
struct RowCase {
  const char* name;
  bool control = true;
  bool expand = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float width = 500;
  std::vector<ChildSpec> children;
  std::vector<float> lefts, widths;
};

class HorizontalGroup : public ::testing::TestWithParam<RowCase> {};

// A row 100 high, padding 10 left and right and 5 top and bottom, spacing 10.
TEST_P(HorizontalGroup, PlacesAndSizesItsChildren) {
  const RowCase& c = GetParam();
  TestBed bed;
  std::vector<RectTransform*> children;
  bed.Load([&](SceneBuilder& b) {
    Canvas& canvas = b.AddCanvas("Main");
    GameObject& row = b.Ui("Row", canvas.GetGameObject(), UiRect::At({0, 0}, {c.width, 100}));
    auto& group = row.AddComponent<HorizontalLayoutGroup>();
    group.SetPadding({10, 10, 5, 5});
    group.SetSpacing(10);
    group.SetChildControlWidth(c.control);
    group.SetChildForceExpandWidth(c.expand);
    // Height is neither controlled nor expanded, which keeps these cases to the horizontal axis
    // alone.
    group.SetChildControlHeight(false);
    group.SetChildForceExpandHeight(false);
    group.SetChildAlignment(c.alignment);
    for (size_t i = 0; i < c.children.size(); ++i) {
      GameObject& child = b.Ui("C" + std::to_string(i), row, UiRect::At({}, c.children[i].size));
      auto& element = child.AddComponent<LayoutElement>();
      element.SetMinWidth(c.children[i].min);
      element.SetPreferredWidth(c.children[i].preferred);
      element.SetFlexibleWidth(c.children[i].flexible);
      // The pointers are kept past the builder callback because the frames can only be measured
      // after layout has run.
      children.push_back(child.GetRectTransform());
    }
  });
  // The setters only describe the layout. Running a frame is what places the children, so the
  // measurements have to come after it.
  bed.RunFrames(1);
  for (size_t i = 0; i < children.size(); ++i) {
    const Frame f = FrameOf(*children[i]);
    EXPECT_FLOAT_EQ(f.left, c.lefts[i]) << "child " << i;
    EXPECT_FLOAT_EQ(f.width, c.widths[i]) << "child " << i;
  }
}

// With two children, padding and spacing take 30 of the width. Forced expansion: 500 - 30 - 150
// leaves 320, so each child gains 160, giving 260 and 210, and the second starts at 10 + 260 + 10
// = 280. Flexible 1 to 3: the 470 left splits into 117.5 and 352.5. Too narrow: both keep their
// minimum of 100, so the second runs from 120 to 220, past the row's 100. Without control the
// preferred 100 is ignored and the children's own 40 and 60 count.
INSTANTIATE_TEST_SUITE_P(
    Rows, HorizontalGroup,
    ::testing::Values(
        RowCase{"PreferredWidthsFromTheLeft", true, false, TextAnchor::UpperLeft, 500, {{-1, 100}, {-1, 50}}, {10, 120}, {100, 50}},
        // 180 of 500 used: the rest splits evenly around them.
        RowCase{"CentredWhenNothingFlexes", true, false, TextAnchor::MiddleCenter, 500, {{-1, 100}, {-1, 50}}, {170, 280}, {100, 50}},
        RowCase{"ForceExpandSharesTheSurplus", true, true, TextAnchor::UpperLeft, 500, {{-1, 100}, {-1, 50}}, {10, 280}, {260, 210}},
        RowCase{"FlexibleSizesShareInProportion", true, false, TextAnchor::UpperLeft, 500, {{-1, -1, 1}, {-1, -1, 3}}, {10, 137.5f}, {117.5f, 352.5f}},
        // Totals: minimum 230, preferred 630; at 500 each child is 27/40 of the way from 100 to 300.
        RowCase{"BetweenMinimumAndPreferredItBlends", true, false, TextAnchor::UpperLeft, 500, {{100, 300}, {100, 300}}, {10, 255}, {235, 235}},
        RowCase{"TooNarrowGivesMinimums", true, false, TextAnchor::UpperLeft, 100, {{100, 300}, {100, 300}}, {10, 120}, {100, 100}},
        RowCase{"WithoutControlSizesStay", false, false, TextAnchor::UpperLeft, 500, {{-1, 100, -1, {40, 40}}, {-1, 100, -1, {60, 40}}}, {10, 60}, {40, 60}}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

TEST(VerticalGroup, AFitterFollowsTheChildrensPreferredHeightsFrameByFrame) {
  TestBed bed;
  RectTransform* list = nullptr;
  std::vector<LayoutElement*> rows;
  GameObject* hidden = nullptr;
  RectTransform* ignored = nullptr;
  bed.Load([&](SceneBuilder& b) {
    Canvas& canvas = b.AddCanvas("Main");
    GameObject& content = b.Ui("Content", canvas.GetGameObject(), UiRect::At({0, 0}, {300, 10}));
    auto& group = content.AddComponent<VerticalLayoutGroup>();
    group.SetPadding({0, 0, 10, 10});
    group.SetSpacing(6);
    // With forced expansion off, a row's height comes from its preferred height alone, and the
    // fitter can size the list to the sum.
    group.SetChildForceExpandHeight(false);
    content.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i) {
      auto& element = b.Ui("Row" + std::to_string(i), content).AddComponent<LayoutElement>();
      element.SetPreferredHeight(74);
      rows.push_back(&element);
    }
    // Both extra children would change the total if they were counted: the hidden one by 500 and
    // its gap, the badge by at least a gap. They test two separate ways of being left out, being
    // inactive and asking to be ignored.
    hidden = &b.Ui("Hidden", content);
    hidden->AddComponent<LayoutElement>().SetPreferredHeight(500);
    hidden->SetActive(false);
    GameObject& badge = b.Ui("Badge", content, UiRect::At({0, 0}, {20, 20}));
    badge.AddComponent<LayoutElement>().SetIgnoreLayout(true);
    ignored = badge.GetRectTransform();
    list = content.GetRectTransform();
  });
  bed.RunFrames(1);
  // 10 + 222 + 12 + 10 = 254: three rows, but only two gaps, since the left-out children bring no
  // spacing either.
  EXPECT_FLOAT_EQ(list->Rect().height, 10 + 3 * 74 + 2 * 6 + 10) << "inactive and ignoring children take no room";
  // The second row starts below the top padding, one row and one gap: 10 + 74 + 6 = 90.
  EXPECT_EQ(FrameOf(*rows[1]->GetRectTransform()), (Frame{0, 90, 300, 74})) << "full width: force expand across";
  // The badge sits at the centre of the list and follows it as the list grows: (300 - 20) / 2 =
  // 140 from the left and (254 - 20) / 2 = 117 from the top.
  EXPECT_EQ(FrameOf(*ignored), (Frame{140, 117, 20, 20})) << "an ignoring child stays where it was put";
  rows[1]->SetPreferredSize({1, 0});  // a closing row, as a size tween leaves it
  EXPECT_FLOAT_EQ(list->Rect().height, 254) << "laid out at the end of the frame, not at once";
  bed.RunFrames(1);
  // A row of height 0 still counts as a child, so both gaps stay and the total is 180, not 174.
  EXPECT_FLOAT_EQ(list->Rect().height, 10 + 74 + 0 + 74 + 2 * 6 + 10);
  // The third row moves up to 96, with the two gaps round the closed row next to each other.
  EXPECT_FLOAT_EQ(FrameOf(*rows[2]->GetRectTransform()).top, 10 + 74 + 6 + 0 + 6);
  hidden->SetActive(true);
  // No frame runs between activating the child and the check, so this call alone has to bring the
  // height to 686. The extra 6 is the gap before the newly counted child.
  LayoutRebuilder::ForceRebuildLayoutImmediate(*list);
  EXPECT_FLOAT_EQ(list->Rect().height, 180 + 500 + 6) << "at once when asked";
}

// One grid set-up and its expected result. Only the left and top of each cell are listed, because
// the test gives every cell the same 100 × 100 size.
struct GridCase {
  const char* name;
  GridLayoutGroup::Constraint constraint;
  GridLayoutGroup::Corner corner;
  GridLayoutGroup::StartAxis axis;
  std::vector<std::pair<float, float>> cells;  ///< left, top of each child
  float fittedHeight;
};

class Grid : public ::testing::TestWithParam<GridCase> {};

// Five 100 × 100 cells, 10 apart, in a grid 330 wide whose height fits its content.
TEST_P(Grid, FillsCellsFromItsStartCorner) {
  const GridCase& c = GetParam();
  TestBed bed;
  std::vector<RectTransform*> cells;
  RectTransform* grid = nullptr;
  bed.Load([&](SceneBuilder& b) {
    Canvas& canvas = b.AddCanvas("Main");
    GameObject& object = b.Ui("Grid", canvas.GetGameObject(), UiRect::At({0, 0}, {330, 10}));
    auto& group = object.AddComponent<GridLayoutGroup>();
    group.SetCellSize({100, 100});
    group.SetSpacing({10, 10});
    group.SetConstraint(c.constraint);
    // Set for every case, though the flexible one does not follow it: it expects three columns.
    group.SetConstraintCount(2);
    group.SetStartCorner(c.corner);
    group.SetStartAxis(c.axis);
    // The grid starts 10 high, so the expected height can only come from the fitter reading the
    // row count back from the group.
    object.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 5; ++i) cells.push_back(b.Ui("Cell" + std::to_string(i), object).GetRectTransform());
    grid = object.GetRectTransform();
  });
  bed.RunFrames(1);
  EXPECT_FLOAT_EQ(grid->Rect().height, c.fittedHeight);
  for (size_t i = 0; i < cells.size(); ++i) {
    // Comparing whole frames also checks that the group gave each cell the cell size, since the
    // cells are created without one.
    EXPECT_EQ(FrameOf(*cells[i]), (Frame{c.cells[i].first, c.cells[i].second, 100, 100})) << "cell " << i;
  }
}

using G = GridLayoutGroup;
// Flexible: three columns need 3 × 100 + 2 × 10 = 320, which fits in 330, while four would need
// 430; five cells then make two rows, 210 high. Lower right: two columns make three rows, 320
// high. The first cell takes the lower right place of the 210 wide block, not of the 330 wide
// grid, hence left 110 and top 220; the next goes to its left, then the rows climb, and the fifth
// ends at the top right.
INSTANTIATE_TEST_SUITE_P(
    Grids, Grid,
    ::testing::Values(
        GridCase{"AsManyColumnsAsFit", G::Constraint::Flexible, G::Corner::UpperLeft, G::StartAxis::Horizontal,
                 {{0, 0}, {110, 0}, {220, 0}, {0, 110}, {110, 110}}, 210},
        GridCase{"TwoColumnsFromTheLowerRight", G::Constraint::FixedColumnCount, G::Corner::LowerRight,
                 G::StartAxis::Horizontal, {{110, 220}, {0, 220}, {110, 110}, {0, 110}, {110, 0}}, 320},
        // Two rows, filled down first; the three columns fit the width exactly.
        GridCase{"TwoRowsColumnByColumn", G::Constraint::FixedRowCount, G::Corner::UpperLeft, G::StartAxis::Vertical,
                 {{0, 0}, {0, 110}, {110, 0}, {110, 110}, {220, 0}}, 210}),
    [](const ::testing::TestParamInfo<GridCase>& info) { return std::string(info.param.name); });

// No frame is run here: the size queries answer from the components as they stand, so each setter
// shows in the next query.
TEST(LayoutSizes, TheHighestPriorityThatSetsASizeWins) {
  TestBed bed;
  Image* image = nullptr;
  LayoutElement* element = nullptr;
  Text* text = nullptr;
  bed.Load([&](SceneBuilder& b) {
    Canvas& canvas = b.AddCanvas("Main");
    image = &b.AddImage(canvas.GetGameObject(), "Picture", UiRect::At({0, 0}, {10, 10}));
    Sprite frame;
    frame.key = "ui/frame";
    frame.size = {200, 100};
    // Four different widths, so that only the right pairs give the sums expected below: 10 + 30 =
    // 40 across and 20 + 40 = 60 down.
    frame.border[0] = 10;
    frame.border[1] = 20;
    frame.border[2] = 30;
    frame.border[3] = 40;
    image->SetSprite(std::make_shared<const Sprite>(frame));
    element = &image->GetGameObject().AddComponent<LayoutElement>();
    text = &b.AddText(canvas.GetGameObject(), "Label", UiRect::At({0, 0}, {100, 50}), "abcd", 20);
  });
  const RectTransform& rect = *image->GetRectTransform();
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rect), 200) << "the image's, the element sets nothing";
  EXPECT_FLOAT_EQ(LayoutUtility::GetFlexibleWidth(rect), 0);
  element->SetPreferredWidth(50);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rect), 50) << "priority 1 over the image's 0";
  element->SetMinWidth(80);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rect), 80) << "never below the minimum";
  // With the element disabled, its 50 and 80 no longer count and the image's own sizes show again.
  element->SetEnabled(false);
  image->SetType(ImageType::Sliced);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rect), 40) << "a sliced image prefers its borders";
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(rect), 60);
  // Four characters at 0.55 of the font size 20 make 44. The height of 24 is one line at 1.2 times
  // the font size.
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(*text->GetRectTransform()), 4 * 0.55f * 20);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(*text->GetRectTransform()), 24);
}

TEST(VerticalGroup, ARowWhosePreferredSizeIsTweenedClosesTheList) {
  TestBed bed;
  RectTransform* list = nullptr;
  LayoutElement* closing = nullptr;
  bed.Load([&](SceneBuilder& b) {
    Canvas& canvas = b.AddCanvas("Main");
    GameObject& content = b.Ui("Content", canvas.GetGameObject(), UiRect::At({0, 0}, {300, 10}));
    content.AddComponent<VerticalLayoutGroup>().SetChildForceExpandHeight(false);
    content.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 2; ++i) {
      auto& element = b.Ui("Row" + std::to_string(i), content).AddComponent<LayoutElement>();
      element.SetPreferredSize({1, 74});
      // Overwritten on each pass, so it ends up at the last row, the one that closes.
      closing = &element;
    }
    list = content.GetRectTransform();
  });
  bed.RunFrames(1);
  // Two rows of 74 without padding or spacing. The later numbers build on this height, so the test
  // stops here if it is wrong.
  ASSERT_FLOAT_EQ(list->Rect().height, 148);
  tween::PreferredSize(bed.Tweens(), *closing, {1, 0}, 0.5).SetEase(tween::Ease::Linear);
  bed.Advance(0.25);
  // Halfway through a linear tween the row is 37 high. The tolerance leaves room for time that
  // moves in whole frames.
  EXPECT_NEAR(list->Rect().height, 74 + 37, 0.5);
  // Runs well past the tween's end at 0.5 s, so the row must be at exactly 0.
  bed.Advance(0.5);
  EXPECT_FLOAT_EQ(list->Rect().height, 74);
}

TEST(LayoutRoots, AGroupBelowAFitterReadsItsChildrenBeforeItPlacesThem) {
  // Outer group → fitter-only object → inner group: the inner group is laid out
  // from its current children even when one was destroyed since the last frame.
  TestBed bed;
  GameObject* inner = nullptr;
  RectTransform* holder = nullptr;
  bed.Load([&](SceneBuilder& b) {
    Canvas& canvas = b.AddCanvas("Main");
    GameObject& outer = b.Ui("Outer", canvas.GetGameObject(), UiRect::At({0, 0}, {400, 400}));
    outer.AddComponent<VerticalLayoutGroup>().SetChildForceExpandHeight(false);
    GameObject& fitted = b.Ui("Fitted", outer);
    fitted.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::MinSize);
    holder = fitted.GetRectTransform();
    inner = &b.Ui("Inner", fitted, UiRect::At({0, 0}, {400, 100}));
    // Left at its default settings, the group stretches its cells over the full width, although
    // each asks for no more than a minimum of 50.
    inner->AddComponent<HorizontalLayoutGroup>();
    for (int i = 0; i < 3; ++i) b.Ui("Cell" + std::to_string(i), *inner).AddComponent<LayoutElement>().SetMinWidth(50);
  });
  bed.RunFrames(1);
  bed.Scenes().ActiveScene()->Destroy(inner->Child(0));
  bed.RunFrames(2);
  // An assertion that stops the test, because the next line reads the child at index 1.
  ASSERT_EQ(inner->ChildCount(), 2u);
  // Had the group still counted three cells, the second would start at about 133 instead of 200.
  EXPECT_FLOAT_EQ(FrameOf(*inner->Child(1).GetRectTransform()).left, 200) << "two cells share the 400";
  // The fitted object carries no layout group or element of its own, and the inner group's minimum
  // is not passed up through it.
  EXPECT_FLOAT_EQ(holder->Rect().height, 0) << "the fitter found no minimum height";
}

}  // namespace
}  // namespace engine::scene
