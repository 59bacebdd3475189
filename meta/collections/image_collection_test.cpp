// The collection menu's rows: an item's text and placeholder colour by its
// progress and position, the categories that get a row, and a row whose
// template has another number of items than its category.
#include "meta/collections/image_collection.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/canvas.h"
#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"

namespace image_collection_test {

using namespace Brovik::Multi::Collections;
using engine::scene::GameObject;
using engine::scene::SceneBuilder;
using engine::scene::UiRect;

TEST(ImageCollectionMenu, ItemTextFollowsProgress) {
  struct Case {
    int32_t progress;
    uint32_t target;
    std::string text;
  };
  // The edges are -1, the completed mark, 7 of 5, which is past the target, and 0 of 0, which
  // shows that completion is decided before the empty text for zero.
  const std::vector<Case> cases = {
      {0, 5, ""}, {3, 5, "3/5"}, {-1, 5, "COMPLETE"}, {5, 5, "COMPLETE"}, {7, 5, "COMPLETE"}, {0, 0, "COMPLETE"}, {1, 0, "COMPLETE"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ImageItemProgressText(c.progress, c.target), c.text) << c.progress << " of " << c.target;
  }
}

// Exact comparison of floats works here because both sides divide the same numbers by 255.0f, and
// 255 / 255 is exactly 1.
TEST(ImageCollectionMenu, PlaceholderColoursByPosition) {
  EXPECT_EQ(FakeImageColorAt(0), (engine::core::Color{1, 1, 1, 1}));
  EXPECT_EQ(FakeImageColorAt(1), (engine::core::Color{205 / 255.0f, 127 / 255.0f, 50 / 255.0f, 1}));
  EXPECT_EQ(FakeImageColorAt(3), (engine::core::Color{1, 215 / 255.0f, 0, 1}));
  EXPECT_EQ(FakeImageColorAt(4), (engine::core::Color{1, 0, 1, 1}));
}

// Gives each item a target of 5, so the progress list alone decides the texts and whether the
// category is complete.
CollectionCategoryInfo Category(std::string id, bool visible, bool unlocked, std::vector<int32_t> progress) {
  CollectionCategoryInfo category;
  category.Identifier = std::move(id);
  category.IsVisible = visible;
  category.IsUnlocked = unlocked;
  for (int32_t p : progress) category.Items.push_back({p, 5});
  return category;
}

TEST(ImageCollectionMenu, OnlyVisibleUnlockedCategoriesGetARow) {
  CollectionInfo collection;
  // Only "Pets" and "Done" pass both flags; the two between them fail one each. "Pets" has five
  // items so that index 4 reaches the fallback colour, and its unfinished items keep it from being
  // completed.
  collection.Categories = {Category("Pets", true, true, {0, 3, -1, 5, 1}), Category("Hidden", false, true, {-1}),
                           Category("Locked", true, false, {-1}), Category("Done", true, true, {-1, -1})};
  const auto rows = ImageRowModels(collection);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Name, "Pets");
  EXPECT_FALSE(rows[0].Completed);
  ASSERT_EQ(rows[0].Items.size(), 5u);
  EXPECT_EQ(rows[0].Items[4].FakeImageColor, (engine::core::Color{1, 0, 1, 1}));
  EXPECT_EQ(rows[0].Items[1].Progress, 3);
  // "Done" was the fourth category and is now row 1, so the order is kept and the gap closed.
  EXPECT_EQ(rows[1].Name, "Done");
  EXPECT_TRUE(rows[1].Completed);
  EXPECT_EQ(rows[1].Color, (engine::core::Color{158 / 255.0f, 176 / 255.0f, 1, 1}));
}

// Builds a row with the given number of item views in a test scene. The row pointer refers to a
// component of that scene, so it is good only as long as the bed lives.
struct RowBed {
  engine::testing::TestBed bed;
  CollectionImageScrollCategoryExposer* row = nullptr;
  explicit RowBed(int items) {
    // The builder lambda captures by reference and sets row while the scene loads, so the tests
    // can use the pointer straight after construction.
    bed.Load([&](SceneBuilder& b) {
      GameObject& root = b.Ui("Row", b.AddCanvas("Menu").GetGameObject());
      row = &root.AddComponent<CollectionImageScrollCategoryExposer>();
      row->Background = &b.AddImage(root, "Background", UiRect::Stretch());
      row->TitleText = &b.AddText(root, "Title", UiRect::Stretch(), "");
      for (int i = 0; i < items; ++i) {
        GameObject& cell = b.Ui("Item" + std::to_string(i), root);
        auto& item = cell.AddComponent<CollectionImageScrollItemExposer>();
        item.Background = &b.AddImage(cell, "Background", UiRect::Stretch());
        // The starting text differs from anything the fill writes. An untouched item can thus be
        // told from one at progress 0, whose text becomes empty.
        item.text = &b.AddText(cell, "Text", UiRect::Stretch(), "scene");
        row->itemExposers.push_back(&item);
      }
    });
  }
};

TEST(ImageCollectionMenu, RowFillWritesTitleTextsAndColours) {
  RowBed bed(4);
  CollectionInfo collection;
  // Four items for four views, one for each outcome: 0 gives no text, 3 gives "3/5", -1 is the
  // completed mark, and 9 is past the target of 5.
  collection.Categories = {Category("Pets", true, true, {0, 3, -1, 9})};
  FillImageRow(*bed.row, ImageRowModels(collection).at(0));
  EXPECT_EQ(bed.row->TitleText->GetText(), "Pets");
  EXPECT_EQ(bed.row->itemExposers[0]->text->GetText(), "");
  EXPECT_EQ(bed.row->itemExposers[1]->text->GetText(), "3/5");
  EXPECT_EQ(bed.row->itemExposers[2]->text->GetText(), "COMPLETE");
  EXPECT_EQ(bed.row->itemExposers[3]->text->GetText(), "COMPLETE");
  // Item 1 has the colour of position 1, whatever its progress.
  EXPECT_EQ(bed.row->itemExposers[1]->Background->GetColor(), FakeImageColorAt(1));
}

TEST(ImageCollectionMenu, RowWithOtherItemCountFailsAndLeavesItems) {
  RowBed bed(4);
  CollectionInfo collection;
  // Five items against the four views of the bed, which is the mismatch that FillImageRow refuses.
  collection.Categories = {Category("Pets", true, true, {1, 1, 1, 1, 1})};
  EXPECT_THROW(FillImageRow(*bed.row, ImageRowModels(collection).at(0)), std::invalid_argument);
  // The title is written before the count is checked, so it has changed although the call threw.
  EXPECT_EQ(bed.row->TitleText->GetText(), "Pets");
  // Still the text from the scene: the throw came before the first item was filled.
  EXPECT_EQ(bed.row->itemExposers[0]->text->GetText(), "scene");
}

}  // namespace image_collection_test
