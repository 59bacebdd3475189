// The async item adapter on the recycling scroll view: views only for the
// rows in sight, refilled as they are recycled; a slow fill recycled
// mid-fill writes nothing; repopulating cancels and waits for an enable;
// views are reused only for models of their own kind; its argument errors.

#include "ui/lists/adapters/item_async_scroll_adapter.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/scene/test_kit.h"
#include "ui/lists/adapters/adapter_test_kit.h"

namespace Brovik::UI {
namespace {

using engine::testing::TestBed;
using testkit::AdapterScene;
using testkit::PlainAdapter;
using testkit::RowModel;
using testkit::Rows;

// Checks three things: which rows have views, what text those views end up with, and when the
// token given to a fill is cancelled. The tests repopulate a list in an AdapterScene, then scroll,
// disable or update it and read the result through Visible, ViewOf and the fill log. A fill delay
// counted in frames lets a test act while fills are running, so the numbers passed to RunFrames
// matter.
TEST(ItemAsyncScrollAdapter, KeepsViewsOnlyForTheRowsInSightAndFillsThemAsTheyScroll) {
  TestBed bed;
  AdapterScene<PlainAdapter> list(bed);
  list.adapter->RepopulateList(Rows(1000), 0);
  EXPECT_EQ(list.Visible(), (std::vector<int>{0, 1, 2, 3})) << "400 high, rows of 100, from item 0";
  EXPECT_EQ(list.ViewOf(3).text, "row 3");

  engine::scene::testkit::InputSimulator input(bed);
  const engine::core::Vector2 centre = engine::scene::testkit::ScreenCenterOf(*list.scroll->Viewport());
  for (int stroke = 0; stroke < 4; ++stroke) {
    input.Drag(centre - engine::core::Vector2{0, 150}, centre + engine::core::Vector2{0, 150}, 10);
    bed.RunFrames(20);  // the glide
    const std::vector<int> visible = list.Visible();
    ASSERT_FALSE(visible.empty());
    // Four rows fit exactly, but a fifth shows between row edges: at offset 250 the viewport
    // covers 250 to 650, which meets rows 2 to 6.
    EXPECT_LE(visible.size(), 5u);
    for (int index : visible) EXPECT_EQ(list.ViewOf(index).text, "row " + std::to_string(index));
  }
  EXPECT_GT(list.Visible().front(), 10) << "scrolled down the list";
  // RefreshVisible recycles the rows that left before it takes views for those coming in, so the
  // number made follows the rows in sight, not the distance scrolled.
  EXPECT_LE(list.adapter->ViewsMade(), 6) << "views are recycled";
}

TEST(ItemAsyncScrollAdapter, ASlowFillRecycledMidFillWritesNothing) {
  TestBed bed;
  AdapterScene<PlainAdapter> list(bed, /*delayFrames=*/10);
  list.adapter->RepopulateList(Rows(100), 0);
  ASSERT_EQ(list.log->calls.size(), 4u);
  const engine::tasks::CancellationToken first = list.log->calls[0].token;
  bed.RunFrames(2);
  list.adapter->ScrollTo(50);  // every view is recycled to rows 50 to 53, mid-fill
  EXPECT_TRUE(first.IsCancellationRequested()) << "recycling cancels the view's fill";
  // Eleven frames have now passed for the first fills, beyond their delay of 10, but nine for rows
  // 50 to 53, so any write found here would come from a cancelled fill.
  bed.RunFrames(9);
  EXPECT_TRUE(list.log->writes.empty()) << "the first fills woke cancelled and wrote nothing";
  bed.RunFrames(5);
  EXPECT_EQ(list.log->writes, (std::vector<std::string>{"row 50", "row 51", "row 52", "row 53"}));
  EXPECT_EQ(list.ViewOf(50).text, "row 50");
  EXPECT_FALSE(list.log->calls.back().token.IsCancellationRequested());

  list.adapter->ScrollTo(0);  // back: row 0 is filled anew, under a new token
  const engine::tasks::CancellationToken again = list.log->calls.back().token;
  EXPECT_FALSE(again.IsCancellationRequested());
  EXPECT_FALSE(again == first);
  bed.RunFrames(12);
  EXPECT_EQ(list.ViewOf(0).text, "row 0");
}

TEST(ItemAsyncScrollAdapter, RepopulatingCancelsRunningFillsAndAnInactiveAdapterWaitsForItsEnable) {
  TestBed bed;
  AdapterScene<PlainAdapter> list(bed, /*delayFrames=*/5);
  list.adapter->RepopulateList(Rows(10, "old "), 0);
  const engine::tasks::CancellationToken old = list.log->calls[0].token;
  list.adapter->RepopulateList(Rows(10, "new "), 0);
  EXPECT_TRUE(old.IsCancellationRequested());
  bed.RunFrames(10);
  EXPECT_EQ(list.ViewOf(0).text, "new 0");
  for (const std::string& write : list.log->writes) EXPECT_EQ(write.rfind("new ", 0), 0u) << write;

  list.adapter->SetEnabled(false);
  // Moves the shown list off the top, so that finding item 0 in front after the enable proves that
  // the refresh scrolled back.
  list.adapter->ScrollTo(5);
  list.adapter->RepopulateList(Rows(20, "later "), 0);
  EXPECT_EQ(list.adapter->StoredModels().size(), 20u);
  EXPECT_EQ(list.adapter->GetData().Count(), 10) << "not shown while inactive";
  list.adapter->SetEnabled(true);
  bed.RunFrames(10);
  EXPECT_EQ(list.adapter->GetData().Count(), 20);
  EXPECT_EQ(list.Visible().front(), 0) << "shown from item 0";
  EXPECT_EQ(list.ViewOf(0).text, "later 0");
}

TEST(ItemAsyncScrollAdapter, AViewIsReusedOnlyForAModelOfItsOwnKind) {
  TestBed bed;
  AdapterScene<PlainAdapter> list(bed);
  std::vector<RowModel> rows;
  for (int i = 0; i < 60; ++i) rows.push_back({(i / 10) % 2, "row " + std::to_string(i)});  // kinds in runs of 10
  list.adapter->RepopulateList(rows, 0);
  std::set<int> kindsMade;
  // Steps of 3 put some windows across a change of kind: from row 9 the list shows row 9 of kind 0
  // beside rows 10 to 12 of kind 1.
  for (int index = 0; index < 60; index += 3) {
    list.adapter->ScrollTo(index);
    for (int shown : list.Visible()) EXPECT_EQ(list.ViewOf(shown).kind, rows[static_cast<size_t>(shown)].kind) << shown;
  }
  // Rows 0 to 3 need four views of kind 0 at once, and rows 12 to 15 need four of kind 1, hence
  // the lower bound of 8.
  EXPECT_GE(list.adapter->ViewsMade(), 8) << "rows of the other kind needed views of their own";
  EXPECT_LE(list.adapter->ViewsMade(), 12);
}

TEST(ItemAsyncScrollAdapter, UpdateItemModelAndTheArgumentErrors) {
  TestBed bed;
  AdapterScene<PlainAdapter> list(bed);
  list.adapter->RepopulateList(Rows(3), 0);
  // Disabling holds the shown data at three rows while the next call stores six, so index 4 is
  // inside the stored models but past the shown ones.
  list.adapter->SetEnabled(false);
  list.adapter->RepopulateList(Rows(6), 0);
  list.adapter->UpdateItemModel({0, "changed"}, 4, false);
  EXPECT_EQ(list.adapter->StoredModels()[4].text, "changed");
  EXPECT_EQ(list.adapter->GetData().Count(), 3) << "past the shown list: only the stored models change";
  list.adapter->UpdateItemModel({0, "first"}, 0, false);
  EXPECT_EQ(list.adapter->GetData()[0].text, "first");

  try {
    list.adapter->RepopulateList(nullptr, 0);
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "listItemsInfos should never be null");
  }
  EXPECT_EQ(list.adapter->StoredModels().size(), 6u) << "nothing changes";
}

}  // namespace
}  // namespace Brovik::UI
