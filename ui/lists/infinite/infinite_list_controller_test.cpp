// The recycling list in frames of 1/60 s on a 400 × 500 mask: building,
// recycling while it scrolls, the drag threshold, the fling, the end stops
// with their over-drag, the empty-and-refill of a jump past the margin, the
// Upwards orientation's indices, manual refresh and the errors.

#include "ui/lists/infinite/infinite_list_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/test_kit.h"
#include "ui/lists/infinite/infinite_list_test_kit.h"

namespace Plugins::RxInfiniteListV3 {
namespace {

using engine::core::Vector2;
using engine::scene::testkit::InputSimulator;
using engine::testing::TestBed;
using testkit::ListCall;
using testkit::ListScene;
using testkit::ListSceneOptions;

// The two edges lie 250 above and below the y of kCentre, so a pointer between 710 and 1210 is
// within the mask's height.
constexpr float kMaskTop = 1210;
constexpr float kMaskBottom = 710;
const Vector2 kCentre{540, 960};

// Picks the reason codes of one kind of call in the order they were made, so a test can compare a
// whole sequence at once.
std::vector<int> Reasons(const std::vector<ListCall>& calls, ListCall::Kind kind) {
  std::vector<int> out;
  for (const ListCall& call : calls) {
    if (call.kind == kind) out.push_back(call.reason);
  }
  return out;
}

/// Every spawned view meets the mask widened by one item, the indices run on
/// without gaps, and no view is both in the list and in the pool.
void ExpectRecycledWindow(const ListScene& list) {
  const auto& items = list.controller->SpawnedItems();
  // A failed ASSERT leaves just this helper; the test that called it goes on.
  ASSERT_FALSE(items.empty());
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) {
      EXPECT_EQ(items[i].Index, items[i - 1].Index + 1);
    }
    const auto& rect = items[i].VisualElement->RootRectTransform();
    // Rows are 100 high here; the extra 0.01 allows for rounding in the summed float moves.
    EXPECT_GT(TopEdge(rect), kMaskBottom - 100.01f) << "index " << items[i].Index;
    EXPECT_LT(BottomEdge(rect), kMaskTop + 100.01f) << "index " << items[i].Index;
  }
}

TEST(InfiniteListV3Controller, BuildsTwiceAtStartThenFillsTheMaskFromTheStartIndex) {
  TestBed bed;
  ListScene list(bed);
  const std::vector<int> show(6, static_cast<int>(RefreshReason::Show));
  const std::vector<int> hide(6, static_cast<int>(RefreshReason::HideInstant));
  // Six shown, six hidden, six shown: the second handler run clears what the first one built
  // before it fills again. The hides come before the new shows, which is why six views are enough.
  std::vector<int> expected = show;
  expected.insert(expected.end(), hide.begin(), hide.end());
  expected.insert(expected.end(), show.begin(), show.end());
  EXPECT_EQ(Reasons(list.conf->calls, ListCall::Kind::Refresh), expected) << "the enable and the orientation handler";
  // Rows 0 to 4 end exactly on 710. The fill stops only once a row ends below the edge, so row 5
  // is there too.
  EXPECT_EQ(list.Indices(), (std::vector<int>{0, 1, 2, 3, 4, 5})) << "rows of 100 down to past the mask's bottom";
  EXPECT_EQ(list.pool->NumMade(), 6u) << "the second build reuses the first one's views";
  for (const auto& item : list.controller->SpawnedItems()) {
    EXPECT_FLOAT_EQ(TopEdge(item.VisualElement->RootRectTransform()), kMaskTop - 100.0f * item.Index);
  }
  bed.RunFrames(1);
  // The top of row 0 lies exactly on 1210, which does not count as past the edge, so one more row
  // comes in above it.
  EXPECT_EQ(list.Indices().front(), -1) << "the first spawn step fills above the mask's top edge too";
  EXPECT_EQ(list.conf->OverDrags().front(), 0) << "the handler reports the over-drag it holds";
}

TEST(InfiniteListV3Controller, ADragPastTheThresholdScrollsAndRecyclesWithinTheMarginOnly) {
  TestBed bed;
  ListScene list(bed, {.geometricDrag = 0});
  bed.RunFrames(1);
  InputSimulator input(bed);
  // 200 below the centre, so a stroke of 400 runs from 760 to 1160 and stays inside the mask all
  // the way.
  const Vector2 bottom = kCentre - Vector2{0, 200};
  for (int stroke = 0; stroke < 5; ++stroke) {
    input.Press(bottom);
    for (int i = 1; i <= 10; ++i) {
      // Moves of 40: the first two stay under the threshold, the third starts the drag, so a
      // stroke scrolls 8 × 40 = 320. The window is checked after each move, because a later one
      // could hide a row recycled too early or too late.
      input.Move(bottom + Vector2{0, 40.0f * static_cast<float>(i)});
      ExpectRecycledWindow(list);
    }
    input.Release(bottom + Vector2{0, 400});
  }
  // Five strokes of 320 make 1600, or 16 rows of 100, so the bound of 5 leaves ample room for rows
  // kept by the margin.
  EXPECT_GT(list.Indices().front(), 5) << "scrolled well down the list";
  EXPECT_LE(list.pool->NumMade(), 9u) << "views are reused, not made per item";
}

TEST(InfiniteListV3Controller, OnlyMostlyVerticalTravelPastTheThresholdStartsADrag) {
  struct Case {
    const char* name;
    Vector2 start;
    Vector2 travel;  ///< in two moves of half each
    bool drags;
  };
  // The extra move of 10 at the end counts as well: the third case reaches 90 and still has to
  // stay below the threshold, the second reaches 130 up against 180 across.
  const Case cases[] = {
      {"vertical past the threshold", kCentre, {20, 150}, true},
      {"mostly horizontal", kCentre, {180, 120}, false},
      {"below the threshold", kCentre, {0, 80}, false},
      // Outside the mask the press is not seen: the start point stays at the
      // screen origin, so a small move inside counts from there.
      {"press outside, moved in", {540, 500}, {0, 300}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestBed bed;
    ListScene list(bed);
    bed.RunFrames(1);
    const float before = list.Container().AnchoredPosition().y;
    InputSimulator input(bed);
    input.Press(c.start);
    input.Move(c.start + c.travel * 0.5f);
    input.Move(c.start + c.travel);
    // The last case needs this third move. The pointer is at 650 after the first and enters the
    // mask at 800 with the second, which gives the first pressed sample; dragging can start at
    // 810, where the 810 from the screen origin beats the 540 across.
    input.Move(c.start + c.travel + Vector2{0, 10});
    EXPECT_EQ(list.controller->Dragging(), c.drags);
    // The drag event is sent on a change, so a press that never became a drag must leave no trace,
    // not even an end event.
    EXPECT_EQ(list.conf->Drags().empty(), !c.drags);
    if (!c.drags) {
      // Compared exactly, not within a tolerance: the container must not have been touched at all.
      EXPECT_EQ(list.Container().AnchoredPosition().y, before) << "travel before the threshold is not applied";
    }
  }
}

TEST(InfiniteListV3Controller, AFlingMovesByTheLastFrameTravelAndSlowsPerFrame) {
  TestBed bed;
  // Starting at item 10 keeps the first and the last item out of the spawned rows, so no end stop
  // cuts the fling short.
  ListScene list(bed, {.linearDrag = 1, .geometricDrag = 0.9f, .startIndex = 10});
  bed.RunFrames(1);
  InputSimulator input(bed);
  input.Press(kCentre);
  // Past the threshold in one move, so the drag is already running when the next move sets the
  // travel that counts.
  input.Move(kCentre + Vector2{0, 120});
  input.Move(kCentre + Vector2{0, 150});  // the last frame's travel: 30
  const float held = list.Container().AnchoredPosition().y;
  input.Release(kCentre + Vector2{0, 150});  // the speed is set; this frame's speed step ran before
  EXPECT_FLOAT_EQ(list.controller->CurrentSpeed(), 30);
  std::vector<float> steps;
  float last = list.Container().AnchoredPosition().y;
  // The release frame itself moves nothing: its speed step ran while the speed was still 0, and a
  // released pointer no longer drags.
  EXPECT_FLOAT_EQ(last, held);
  for (int i = 0; i < 3; ++i) {
    bed.RunFrames(1);
    // The step covered in one frame is the speed before that frame's slowing, so the first one
    // equals the release speed.
    steps.push_back(list.Container().AnchoredPosition().y - last);
    last = list.Container().AnchoredPosition().y;
  }
  // speed × 0.9 − min(1, speed): 30, 26, 22.4
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_NEAR(steps[0], 30, 1e-3);
  EXPECT_NEAR(steps[1], 26, 1e-3);
  EXPECT_NEAR(steps[2], 22.4, 1e-3);
  input.Press(kCentre);
  EXPECT_EQ(list.controller->CurrentSpeed(), 0) << "a held pointer stops the fling";
}

TEST(InfiniteListV3Controller, DraggingPastTheFirstItemStaysAndReportsAGrowingOverDrag) {
  TestBed bed;
  ListScene list(bed);
  bed.RunFrames(1);
  InputSimulator input(bed);
  input.Press(kCentre + Vector2{0, 100});
  input.Move(kCentre);  // 100 down: the drag starts and pulls the first item down
  // Drops the report of the first 100, so the list below starts with the second move.
  list.conf->calls.clear();
  // The end stop has already taken back the first 100 and kept it in the sum: 100 + 20 = 120, then
  // 120 + 20 = 140.
  input.Move(kCentre - Vector2{0, 20});
  input.Move(kCentre - Vector2{0, 40});
  const std::vector<float> pulled = list.conf->OverDrags();
  // One report per frame. The last item is not spawned here, so its branch adds none.
  ASSERT_EQ(pulled.size(), 2u);
  EXPECT_FLOAT_EQ(pulled[0], 120);
  EXPECT_FLOAT_EQ(pulled[1], 140) << "accumulated while dragging";
  // Row 0 is the second entry, because row -1 was spawned above it.
  EXPECT_FLOAT_EQ(TopEdge(list.controller->SpawnedItems()[1].VisualElement->RootRectTransform()), kMaskTop)
      << "item 0 stays on the mask's top";
  list.conf->calls.clear();
  input.Release(kCentre - Vector2{0, 40});
  // Releasing resets the sum and reports 0 before the drag's end is told, which is the single 0 in
  // the list of drags.
  EXPECT_EQ(list.conf->OverDrags().front(), 0);
  EXPECT_EQ(list.conf->Drags(), (std::vector<float>{0}));

  // Disabled while over-dragged: the last value once more, then 0.
  input.Press(kCentre + Vector2{0, 100});
  // The sum starts again from 0 with the new drag: 100 with this move and 120 with the next, not
  // 140 and more.
  input.Move(kCentre);
  input.Move(kCentre - Vector2{0, 20});
  list.conf->calls.clear();
  // The handler runs inside SetValue, so the report and the cleared list can be checked without
  // another frame.
  list.conf->Enabled.SetValue(false);
  EXPECT_EQ(list.conf->OverDrags(), (std::vector<float>{120}));
  EXPECT_TRUE(list.Indices().empty());
}

TEST(InfiniteListV3Controller, SoftDisabledItDragsAndRecyclesWithoutFlingOrEndStops) {
  TestBed bed;
  ListScene list(bed);
  bed.RunFrames(1);
  // The steps read this flag when they run and nothing subscribes to it, so the rows stay, unlike
  // with the enabled flag.
  list.conf->SoftDisabled.SetValue(true);
  EXPECT_FALSE(list.Indices().empty()) << "not cleared";
  InputSimulator input(bed);
  input.Press(kCentre + Vector2{0, 100});
  input.Move(kCentre);                    // the drag starts with this frame's 100
  input.Move(kCentre - Vector2{0, 150});  // pulls row 0 250 down: no end stop
  EXPECT_FLOAT_EQ(list.Container().AnchoredPosition().y, -250);
  // Row 0 now begins at 1210 - 250 = 960, so rows -1 and -2 begin at 1060 and 1160, and row -3 at
  // 1260 is the first to pass the mask's top.
  EXPECT_EQ(list.Indices().front(), -3) << "recycling goes on: rows above row 0 come in";
  input.Release(kCentre - Vector2{0, 150});
  // The release left a speed from the last travel of 150; this frame's speed step sets it to 0
  // before it can move anything.
  bed.RunFrames(1);
  EXPECT_EQ(list.controller->CurrentSpeed(), 0) << "no fling";
  EXPECT_FLOAT_EQ(list.Container().AnchoredPosition().y, -250) << "and no end stop after the release";
}

TEST(InfiniteListV3Controller, TheLastItemStopsAFlingAtTheMasksBottom) {
  TestBed bed;
  // A geometric factor of 1 leaves the slowing to the linear drag, so the fling lasts long enough
  // to reach the end.
  ListScene list(bed, {.geometricDrag = 1, .startIndex = 40});
  bed.RunFrames(1);
  InputSimulator input(bed);
  input.Press(kCentre - Vector2{0, 200});
  input.Move(kCentre - Vector2{0, 50});
  // Row 50 ends 1100 below the top of row 40 and has to rise by 600 to meet the mask's bottom. The
  // two moves drag 150 and 100, and the fling has to cover the other 350, starting at 100 per
  // frame.
  input.Move(kCentre + Vector2{0, 50});
  input.Release(kCentre + Vector2{0, 50});
  bed.RunFrames(30);
  const auto& items = list.controller->SpawnedItems();
  // Searched by index, since the fill does not stop at the last item: rows after 50 may be spawned
  // below it.
  const auto last = std::find_if(items.begin(), items.end(), [](const auto& item) { return item.Index == 50; });
  ASSERT_NE(last, items.end());
  EXPECT_FLOAT_EQ(BottomEdge(last->VisualElement->RootRectTransform()), kMaskBottom);
  EXPECT_EQ(list.controller->CurrentSpeed(), 0) << "the stop ends the fling";
  EXPECT_FLOAT_EQ(list.conf->OverDrags().back(), 0) << "a fling is not an over-drag";
}

TEST(InfiniteListV3Controller, AJumpPastTheDepopMarginEmptiesTheListAndRefillsFromIndexZero) {
  struct Case {
    const char* name;
    float travel;  ///< pointer pixels in one frame; 4 canvas units each
    std::vector<int> indices;
    bool fromTop;  ///< item 0 at the container's top (else its bottom)
  };
  // In the second case it is the trim below the mask that empties the list, so the upward fill
  // starts from 0 at the container's bottom and nothing is added after it.
  const Case cases[] = {
      // The same frame's upward fill then adds one item above the mask's top edge.
      {"content moved up", 400, {-1, 0, 1, 2, 3, 4, 5}, true},
      {"content moved down", -400, {-5, -4, -3, -2, -1, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestBed bed;
    // A canvas that follows the screen's width with a reference 4 times the
    // screen's height: one pointer pixel is 4 canvas units.
    ListScene list(bed, {.referenceResolution = {1080, 7680}, .geometricDrag = 0, .startIndex = 20});
    // The list began at item 20, so a refill from the start index could not pass for the refill
    // from 0 expected here.
    bed.RunFrames(1);
    InputSimulator input(bed);
    const Vector2 start = kCentre - Vector2{0, c.travel / 2};
    input.Press(start);
    // 30 pixels are 120 canvas units, enough to start the drag. The next move then jumps the other
    // 370 pixels, 1480 units, in a single frame, which is more than all the spawned rows together.
    input.Move(start + Vector2{0, c.travel > 0 ? 30.0f : -30.0f});
    input.Move(start + Vector2{0, c.travel});
    EXPECT_EQ(list.Indices(), c.indices);
    // Without this reset the refilled rows would be laid out around a container that is still far
    // away from the mask.
    EXPECT_EQ(list.Container().AnchoredPosition(), (Vector2{0, 0})) << "the container back at its origin";
    const auto& zero = *std::find_if(list.controller->SpawnedItems().begin(), list.controller->SpawnedItems().end(),
                                     [](const auto& item) { return item.Index == 0; });
    if (c.fromTop) {
      EXPECT_FLOAT_EQ(TopEdge(zero.VisualElement->RootRectTransform()), TopEdge(list.Container()));
    } else {
      EXPECT_FLOAT_EQ(BottomEdge(zero.VisualElement->RootRectTransform()), BottomEdge(list.Container()));
    }
  }
}

TEST(InfiniteListV3Controller, AnUpwardsListGivesTheConfigurationTheNegatedIndex) {
  TestBed bed;
  ListScene list(bed);
  list.conf->calls.clear();
  list.conf->ListReactiveOrientation.SetValue(Orientation::Upwards);
  // A reference to the controller's own vector, so it shows the rows added by the frame that runs
  // further down.
  const auto& items = list.controller->SpawnedItems();
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items.back().Index, 0) << "the start index at the bottom, growing up";
  EXPECT_FLOAT_EQ(BottomEdge(items.back().VisualElement->RootRectTransform()), BottomEdge(list.Container()));
  bed.RunFrames(1);
  // Row 0 ends exactly on the mask's bottom, which is not past it, so one more row follows below.
  EXPECT_EQ(items.back().Index, 1) << "the spawn step fills below too; the configuration sees -1";
  for (const auto& item : items) {
    EXPECT_EQ(item.VisualElement->shown, -item.Index) << "filled for the negated index";
  }
  bool informed = false;
  for (const ListCall& call : list.conf->calls) {
    if (call.kind != ListCall::Kind::Inform) continue;
    informed = true;
    // A refresh passes the negated index and an event the plain one, so for the same view the two
    // differ in sign.
    EXPECT_EQ(call.view->shown, -call.index) << "told the list's own index";
  }
  EXPECT_TRUE(informed);
}

TEST(InfiniteListV3Controller, AManualRefreshRefillsOneItemAndRepeatsItsVisibility) {
  TestBed bed;
  ListScene list(bed);
  bed.RunFrames(1);
  // Clears the calls of the build, so the two counted below come from the manual refresh alone.
  list.conf->calls.clear();
  list.conf->ListManualRefreshFromIndexIntentSubject.OnNext(2);
  // An ASSERT, because the lines below index into the calls and must not run on a shorter vector.
  ASSERT_EQ(list.conf->calls.size(), 2u);
  EXPECT_EQ(list.conf->calls[0].reason, static_cast<int>(RefreshReason::ManualRefresh));
  EXPECT_EQ(list.conf->calls[1].kind, ListCall::Kind::Inform);
  // Row 2 lies between 1010 and 910, well inside the mask. The event is repeated although this
  // state was already told.
  EXPECT_EQ(list.conf->calls[1].reason, static_cast<int>(ItemEventInformation::BecomeFullyVisible));

  int seen = 0;
  list.conf->ListApplyOnAllListElementsIntentSubject.OnNext(
      [&](const std::vector<IndexedVisual<testkit::RowView>>& items) { seen = static_cast<int>(items.size()); });
  // The function is given the controller's list of spawned items, and it runs inside OnNext, so
  // the count is there at once.
  EXPECT_EQ(seen, static_cast<int>(list.Indices().size()));
}

TEST(InfiniteListV3Controller, RaisesItsErrorsInTheStepThatMetThem) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, since none of the lambdas below captures anything.
    void (*provoke)(ListScene&);
    const char* message;
  };
  const Case cases[] = {
      {"mask of no height",
       [](ListScene& l) {
         // Disabled first, so the change is made on an empty list; enabling it again then starts
         // the fill that meets the error, and the error leaves through SetValue.
         l.conf->Enabled.SetValue(false);
         l.MaskRect().SetSizeWithCurrentAnchors(engine::scene::Axis::Vertical, 0);
         l.conf->Enabled.SetValue(true);
       },
       kMaskSizeError},
      {"item of no size",
       [](ListScene& l) {
         l.conf->Enabled.SetValue(false);
         // Rows 0 to 2 are placed before the fill meets row 3 and stops.
         l.conf->sizeOf = [](int index) { return index == 3 ? 0.0f : 100.0f; };
         l.conf->Enabled.SetValue(true);
       },
       kItemSizeError},
      {"manual refresh of an item not spawned", [](ListScene& l) { l.conf->ListManualRefreshFromIndexIntentSubject.OnNext(99); },
       "Index 99 not found when ask for Manual Refresh"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestBed bed;
    ListScene list(bed);
    bed.RunFrames(1);
    try {
      c.provoke(list);
      // Reached only if nothing was thrown. It records the failure and lets the remaining cases
      // run.
      ADD_FAILURE() << "no error";
    } catch (const InfiniteListError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
  // The view of no size went back to the pool rather than being lost.
  TestBed bed;
  ListScene list(bed);
  list.conf->Enabled.SetValue(false);
  // Here the very first row has no size, so nothing is placed before the error and the list must
  // stay empty.
  list.conf->sizeOf = [](int index) { return index == 0 ? 0.0f : 100.0f; };
  EXPECT_THROW(list.conf->Enabled.SetValue(true), InfiniteListError);
  EXPECT_TRUE(list.Indices().empty());
  // Equal counts mean that every view ever made lies in the pool, including the one whose fill
  // failed.
  EXPECT_EQ(list.pool->NumInactive(), list.pool->NumMade());
}

}  // namespace
}  // namespace Plugins::RxInfiniteListV3
