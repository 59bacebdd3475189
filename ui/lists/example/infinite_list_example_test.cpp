// The example scene built from its builder and installer: two lists of rows
// 0 to 50, the keys and finger counts that switch them, the drag image and
// the over-drag marks, and a click or R that refreshes rows.

#include "ui/lists/example/infinite_list_example.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/scene_builder.h"
#include "engine/scene/test_kit.h"
#include "engine/testing/test_bed.h"
#include "ui/lists/infinite/infinite_list_installer.h"

namespace Plugins::RxInfiniteListV3::Example::Scripts {
namespace {

using engine::core::Vector2;
using engine::scene::KeyCode;
using engine::testing::TestBed;

using engine::testing::Borrow;

// Loads the scene with its installer and keeps both configurations at hand. The bed lends its
// scheduler and tween manager and is held by pointer, so it must outlive this object.
struct ExampleScene {
  explicit ExampleScene(TestBed& bed) : bed(&bed) {
    bed.Load(BuildInfiniteListExampleScene, [&bed](engine::di::Container& c) {
      c.Bind<engine::rx::MainThreadScheduler>().FromInstance(Borrow(bed.Rx()));
      c.Bind<engine::tween::TweenManager>().FromInstance(Borrow(bed.Tweens()));
      c.Install<DummyInfiniteSceneInstaller>();
    });
    // The builder names each configuration object "List" followed by the list's id.
    for (const char* id : {"Listtest1", "Listtest2"}) {
      lists.push_back(bed.Scenes().ActiveScene()->FindByName(id)->GetComponent<DummyVisualListConfiguration>());
    }
    // Lets the lists start and spawn their rows before a test looks at them.
    bed.RunFrames(1);
  }
  /// The rows of a list that are shown, by their label.
  std::vector<DummyVisualExposer*> ShownRows(int list) const {
    std::vector<DummyVisualExposer*> rows;
    // Hidden rows are switched off by RefreshVisualElement, and this search leaves inactive
    // objects out.
    lists[static_cast<size_t>(list)]->Container->GetGameObject().GetComponentsInChildren<DummyVisualExposer>(rows);
    return rows;
  }
  Vector2 ListCentre(int list) const {
    return engine::scene::testkit::ScreenCenterOf(*lists[static_cast<size_t>(list)]->Mask->GetRectTransform());
  }

  TestBed* bed;
  std::vector<DummyVisualListConfiguration*> lists;
};

TEST(InfiniteListExample, BothListsShowNumberedRowsOfRandomHeightsFromRowZero) {
  TestBed bed;
  ExampleScene scene(bed);
  for (int list = 0; list < 2; ++list) {
    SCOPED_TRACE(list);
    const auto rows = scene.ShownRows(list);
    // Eight rows of at most 149 cover no more than 1,192 of the 1,200 units, so a filled window
    // cannot hold fewer.
    ASSERT_GE(rows.size(), 8u) << "1,200 high, rows of 30 to 149";
    bool sawZero = false;
    for (DummyVisualExposer* row : rows) {
      const int index = std::stoi(row->text->GetText());
      EXPECT_GE(index, 0) << "rows outside 0 to 50 are hidden";
      EXPECT_LE(index, 50);
      EXPECT_GE(row->Size(), 30);
      EXPECT_LT(row->Size(), 150);
      // RefreshVisualElement stores the size and applies it to the rectangle in separate steps;
      // this checks that they agree.
      EXPECT_FLOAT_EQ(row->RootRectTransform().Rect().height, row->Size());
      sawZero = sawZero || index == 0;
    }
    EXPECT_TRUE(sawZero);
  }
  // Longer than the 0.2 s that a label takes to grow.
  bed.Advance(0.5);
  for (DummyVisualExposer* row : scene.ShownRows(0)) {
    if (row->text->GetText() == "0") {
      EXPECT_FLOAT_EQ(row->text->GetTransform().LocalScale().x, 1) << "fully visible: grown in";
    }
  }
}

TEST(InfiniteListExample, KeysAndFingerCountsSwitchTheLists) {
  TestBed bed;
  ExampleScene scene(bed);
  engine::scene::testkit::InputSimulator input(bed);
  input.Key(KeyCode::Return);
  EXPECT_FALSE(scene.lists[0]->ManualDragEnabled.Value());
  input.Key(KeyCode::RightShift);
  EXPECT_EQ(scene.lists[0]->ListReactiveOrientation.Value(), Orientation::Upwards);
  // Comes last of the three keys because switching the list off clears its rows.
  input.Key(KeyCode::Space);
  EXPECT_FALSE(scene.lists[0]->Enabled.Value());
  EXPECT_TRUE(scene.ShownRows(0).empty()) << "a disabled list is cleared";
  EXPECT_FALSE(scene.lists[1]->Enabled.Value()) << "both lists hear the keys";

  // Two fingers held: the condition holds every frame, so it toggles every frame.
  bed.GetInput().PointerDown({100, 100}, 0);
  // A second pointer with its own id brings the touch count to two.
  bed.GetInput().PointerDown({200, 100}, 1);
  std::vector<bool> enabled;
  for (int i = 0; i < 3; ++i) {
    bed.RunFrames(1);
    enabled.push_back(scene.lists[0]->Enabled.Value());
  }
  // Space left the list off, so the first toggle turns it on.
  EXPECT_EQ(enabled, (std::vector<bool>{true, false, true}));
}

TEST(InfiniteListExample, RMakesTheLabelsRedAndRefreshesThem) {
  TestBed bed;
  ExampleScene scene(bed);
  // The labels must be fully grown first; otherwise a scale below 1 would say nothing about the
  // refresh.
  bed.Advance(0.5);
  engine::scene::testkit::InputSimulator(bed).Key(KeyCode::R);
  for (DummyVisualExposer* row : scene.ShownRows(0)) {
    EXPECT_EQ(row->text->GetColor().r, 1);
    EXPECT_EQ(row->text->GetColor().g, 0);
    EXPECT_LT(row->text->GetTransform().LocalScale().x, 1) << "hidden by the refresh, growing back";
  }
  // Growing back changes the scale alone, so the colour set by R stays until a refresh with
  // another reason paints the label black.
  bed.Advance(0.5);
  for (DummyVisualExposer* row : scene.ShownRows(0)) {
    EXPECT_EQ(row->text->GetColor().g, 0) << "red until shown again";
  }
}

TEST(InfiniteListExample, DragColoursTheDragImageAndPullingPastTheTopShowsTheMark) {
  TestBed bed;
  ExampleScene scene(bed);
  bed.Log();
  auto* dragImage = bed.Scenes().ActiveScene()->FindByName("DragImage")->GetComponent<engine::scene::Image>();
  engine::scene::testkit::InputSimulator input(bed);
  const Vector2 centre = scene.ListCentre(0);
  input.Press(centre + Vector2{0, 200});
  // The two moves add up to 300 pixels downwards, the first to get past the scroll threshold of
  // 100 canvas units and the second to pull further.
  input.Move(centre + Vector2{0, 50});
  input.Move(centre - Vector2{0, 100});  // pulls row 0 down past the top
  EXPECT_EQ(dragImage->GetColor().g, 1);
  // White has full green as well, so it is the red channel that tells dragging from resting.
  EXPECT_EQ(dragImage->GetColor().r, 0) << "green while dragging";
  // The mark grows over 0.05 s, so it needs a few frames before its scale can be seen.
  bed.RunFrames(3);
  EXPECT_GT(scene.lists[0]->overDragTopElement->LocalScale().y, 0);
  input.Release(centre - Vector2{0, 100});
  EXPECT_EQ(dragImage->GetColor().r, 1) << "white again";
  EXPECT_TRUE(bed.Log().Contains("True"));
  EXPECT_TRUE(bed.Log().Contains("False"));
  // Covers the whole pulse of 1.25 s: growth, wait and shrinking.
  bed.Advance(2.0);
  EXPECT_FLOAT_EQ(scene.lists[0]->overDragTopElement->LocalScale().y, 0) << "the mark shrinks back";
}

TEST(InfiniteListExample, AClickOnARowLogsItsIndexAndRefreshesIt) {
  TestBed bed;
  ExampleScene scene(bed);
  // Lets the labels reach full scale, so that a smaller one after the tap must come from the
  // refresh.
  bed.Advance(0.5);
  bed.Log();
  DummyVisualExposer* first = nullptr;
  for (DummyVisualExposer* row : scene.ShownRows(1)) {
    // Row 2 ends at 447 units at the latest, three rows of 149, and so lies well inside the window
    // of 1,200 where it can be tapped.
    if (row->text->GetText() == "2") first = row;
  }
  ASSERT_NE(first, nullptr);
  engine::scene::testkit::InputSimulator(bed).TapOn(*first->image);
  EXPECT_TRUE(bed.Log().Contains("2"));
  // The click handler pushes the index on the manual refresh subject, and the refresh sets the
  // label's scale to 0 before it grows again.
  EXPECT_LT(first->text->GetTransform().LocalScale().x, 1) << "the refresh hid the label";
}

}  // namespace
}  // namespace Plugins::RxInfiniteListV3::Example::Scripts
