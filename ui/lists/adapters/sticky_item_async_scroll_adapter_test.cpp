// The sticky adapter: its copy pinned to the viewport's top or bottom edge
// when the sticky row is out of sight, on the row's own (hidden) view when it
// is in sight, filled as sticky like that view; its errors and an empty list.

#include "ui/lists/adapters/sticky_item_async_scroll_adapter.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "ui/lists/adapters/adapter_test_kit.h"

namespace Brovik::UI {
namespace {

using engine::testing::TestBed;
using testkit::AdapterScene;
using testkit::Rows;
using testkit::StickyAdapter;

// Checks where the sticky copy ends up, which views are hidden, and what a failed or an empty
// repopulation leaves behind. The adapter places the copy in LateUpdate, so the tests scroll first
// and run a frame before they read positions. Edges are compared in world space, because the copy
// lives under the viewport while the rows live under the moving content.
// GetItemViewsHolderIfVisible goes by the row a view is bound to, so it still finds the sticky
// row's hidden view.
float TopOf(engine::scene::RectTransform& rect) { return rect.GetWorldCorners()[1].y; }
float BottomOf(engine::scene::RectTransform& rect) { return rect.GetWorldCorners()[0].y; }

TEST(StickyItemAsyncScrollAdapter, TheCopyFollowsTheStickyRowOrPinsToTheNearestEdge) {
  enum class Where { Top, Bottom, OnItsView };
  struct Case {
    const char* name;
    int scrollTo;       ///< the row brought to the viewport's top
    float extra;        ///< a further scroll, in content units
    Where where;
  };
  // With rows 100 high in a 400 high viewport, scrolling to 20 shows rows 20 to 23 and scrolling
  // to 0 shows rows 0 to 3, so row 10 lies above or below. At 8 it starts 200 below the top. The
  // extra 40 lifts its top edge 40 above the viewport's, which pins the copy although the row is
  // still in sight.
  const Case cases[] = {
      {"scrolled out above", 20, 0, Where::Top},
      {"scrolled out below", 0, 0, Where::Bottom},
      {"in sight", 8, 0, Where::OnItsView},
      {"first in sight, partly above the top", 10, 40, Where::Top},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestBed bed;
    AdapterScene<StickyAdapter> list(bed);
    list.adapter->RepopulateList(Rows(100), std::optional<int>(10));
    list.adapter->ScrollTo(c.scrollTo);
    if (c.extra != 0) {
      auto& content = *list.scroll->Content();
      // Moves the content without ScrollTo, so the views catch up in the LateUpdate of the frame
      // run below.
      content.SetAnchoredPosition(content.AnchoredPosition() + engine::core::Vector2{0, c.extra});
    }
    bed.RunFrames(1);
    ASSERT_TRUE(list.adapter->StickyExternalExposer);
    testkit::RowView& copy = *list.adapter->StickyExternalExposer;
    engine::scene::RectTransform& viewport = *list.scroll->Viewport();
    EXPECT_TRUE(copy.GetGameObject().ActiveSelf());
    EXPECT_EQ(copy.text, "row 10");
    EXPECT_TRUE(copy.sticky);
    switch (c.where) {
      case Where::Top:
        EXPECT_FLOAT_EQ(TopOf(copy.RootRectTransform()), TopOf(viewport));
        break;
      case Where::Bottom:
        EXPECT_FLOAT_EQ(BottomOf(copy.RootRectTransform()), BottomOf(viewport));
        break;
      case Where::OnItsView: {
        auto* own = list.adapter->GetItemViewsHolderIfVisible(10);
        ASSERT_NE(own, nullptr);
        EXPECT_FALSE(own->root->ActiveSelf()) << "the row's own view is hidden";
        EXPECT_EQ(copy.RootRectTransform().Position(), own->rootRect->Position());
        EXPECT_TRUE(own->Exposer->sticky) << "the in-list view is filled as the sticky row too";
        break;
      }
    }
  }
}

/// The list of `rows` rows with its sticky row, scrolled to `to` and placed once.
void PlacedAt(TestBed& bed, AdapterScene<StickyAdapter>& list, int rows, int sticky, int to) {
  list.adapter->RepopulateList(Rows(rows), std::optional<int>(sticky));
  // Repopulating an active adapter ends with a scroll to item 0, so this scroll has to come after
  // it.
  list.adapter->ScrollTo(to);
  bed.RunFrames(1);
}

TEST(StickyItemAsyncScrollAdapter, TheCopyTakesTheRowsSizeAndPositionButKeepsItsOwnPivot) {
  TestBed bed;
  AdapterScene<StickyAdapter> list(bed);
  PlacedAt(bed, list, 100, 10, 20);
  ASSERT_TRUE(list.adapter->StickyExternalExposer);
  engine::scene::RectTransform& copy = list.adapter->StickyExternalExposer->RootRectTransform();
  const engine::core::Vector2 pivot{0.25f, 0.75f};
  copy.SetPivot(pivot);
  // Makes the sizes differ by 30 by 40, a squared length of 2500, far over the threshold below
  // which PlaceSticky leaves the copy's size alone.
  copy.SetSizeDelta(copy.SizeDelta() + engine::core::Vector2{30, 40});
  list.adapter->ScrollTo(21);
  bed.RunFrames(1);
  // The size is taken from the first view in sight, here row 21, since sticky row 10 has no view
  // at this offset.
  auto* first = list.adapter->GetItemViewsHolder(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(copy.Pivot(), pivot);
  EXPECT_EQ(copy.SizeDelta(), first->rootRect->SizeDelta());
  EXPECT_EQ(copy.Rect().width, first->rootRect->Rect().width);
  EXPECT_EQ(copy.Rect().height, first->rootRect->Rect().height);
}

TEST(StickyItemAsyncScrollAdapter, TheOwnViewShowsAgainWhenBoundToAnotherRow) {
  TestBed bed;
  AdapterScene<StickyAdapter> list(bed);
  list.adapter->RepopulateList(Rows(100), std::optional<int>(2));
  bed.RunFrames(1);
  auto* own = list.adapter->GetItemViewsHolderIfVisible(2);
  ASSERT_NE(own, nullptr);
  testkit::RowView* hidden = own->Exposer.get();
  EXPECT_FALSE(hidden->GetGameObject().ActiveSelf());
  list.adapter->ScrollTo(40);
  bed.RunFrames(1);
  // The hidden view is bound to one of rows 40 to 43 and activated by that binding. Checking them
  // all avoids relying on the order in which the bin hands out views.
  for (int i = 0; i < list.adapter->VisibleItemsCount(); ++i) {
    EXPECT_TRUE(list.adapter->GetItemViewsHolder(i)->root->ActiveSelf()) << "row " << list.Visible()[static_cast<size_t>(i)];
  }
}

TEST(StickyItemAsyncScrollAdapter, ErrorsAndAnEmptyListLeaveTheCopyAlone) {
  TestBed bed;
  AdapterScene<StickyAdapter> list(bed);
  PlacedAt(bed, list, 30, 5, 20);
  testkit::RowView& copy = *list.adapter->StickyExternalExposer;
  const engine::core::Vector3 placed = copy.RootRectTransform().Position();

  try {
    // Four rows allow indices 0 to 3. The range check runs after the models are stored but before
    // the sticky index or the shown list changes, and the checks below hold that order.
    list.adapter->RepopulateList(Rows(4), std::optional<int>(7));
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "stickyIndex should be null or in listItemsInfos range");
  }
  EXPECT_EQ(list.adapter->StoredModels().size(), 4u) << "the new models are stored already";
  EXPECT_EQ(list.adapter->StickyIdx, std::optional<int>(5)) << "the sticky state is unchanged";
  EXPECT_EQ(list.adapter->GetData().Count(), 30) << "and so is the shown list";

  list.adapter->RepopulateList(std::vector<testkit::RowModel>{}, std::optional<int>());
  // With no sticky index PlaceSticky returns at once, so two more LateUpdates must not move the
  // copy.
  bed.RunFrames(2);
  EXPECT_EQ(list.adapter->VisibleItemsCount(), 0);
  EXPECT_EQ(copy.RootRectTransform().Position(), placed) << "no views: the copy is left as it was";
  EXPECT_EQ(list.adapter->StickyExternalExposer.get(), &copy) << "made once, kept";
}

}  // namespace
}  // namespace Brovik::UI
