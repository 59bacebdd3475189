// The avatar list's views and rows: an avatar's look from its progress, a
// category laid out in lines of four (and a row with too few lines), the
// row models of the visible categories, and a picture that cannot be loaded
// showing its fallback.
#include "meta/collections/avatar_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_builder.h"
#include "engine/scene/canvas.h"
#include "engine/testing/test_bed.h"
#include "shared/saves/saves_test_kit.h"

namespace avatar_views_test {

using namespace Brovik::Multi::Collections;
using engine::scene::GameObject;
using engine::scene::SceneBuilder;
using engine::scene::UiRect;
using State = ProfileAvatarItemExposer::VisualState;

// Wires all the parts that SetVisualState and SetValueProgress touch, because those skip null
// parts silently and the tests would then have nothing to read.
ProfileAvatarItemExposer& AddItem(SceneBuilder& b, GameObject& line, int place) {
  GameObject& cell = b.Ui("Avatar" + std::to_string(place), line);
  auto& item = cell.AddComponent<ProfileAvatarItemExposer>();
  item.Button = &b.AddButton(cell, "Button", UiRect::Stretch());
  item.LockImageRoot = &b.Ui("Lock", cell);
  item.grayScaleImageLocked = &b.AddImage(cell, "GreyLocked", UiRect::Stretch());
  item.grayScaleImage = &b.AddImage(cell, "Grey", UiRect::Stretch());
  item.ProgressBarRoot = &b.Ui("Bar", cell);
  item.ProgressFill = &b.AddImage(*item.ProgressBarRoot, "Fill", UiRect::Stretch());
  item.progressText = &b.AddText(*item.ProgressBarRoot, "Text", UiRect::Stretch(), "");
  item.CheckImageRoot = &b.Ui("Check", cell);
  item.SelectedCircle = &b.Ui("Selected", cell);
  GameObject& picture = b.Ui("Picture", cell);
  // The container sits on a child of its own, so hiding the coloured image leaves the cell and its
  // grey copies untouched.
  item.PictureContainer = &picture.AddComponent<ProfilePictureContainerExposer>();
  item.PictureContainer->SimpleAvatarImage = &b.AddImage(picture, "Image", UiRect::Stretch());
  item.PictureContainer->Spinner = &b.Ui("Spinner", picture);
  item.PictureContainer->Shiny = &b.Ui("Shiny", picture);
  return item;
}

/// One category row of `lines` lines of four.
struct RowBed {
  // Owns the scene; `row` is a plain pointer into it and is valid only as long as the bed lives.
  engine::testing::TestBed bed;
  AvatarContainerExposer* row = nullptr;
  // No optionalDescription is created, so Init also runs here with that optional text missing.
  explicit RowBed(int lines) {
    bed.Load([&](SceneBuilder& b) {
      GameObject& root = b.Ui("Row", b.AddCanvas("Menu").GetGameObject());
      row = &root.AddComponent<AvatarContainerExposer>();
      row->title = &b.AddText(root, "Title", UiRect::Stretch(), "");
      for (int l = 0; l < lines; ++l) {
        GameObject& lineObject = b.Ui("Line" + std::to_string(l), root);
        auto& line = lineObject.AddComponent<ProfileAvatarRowExposer>();
        // Must match AvatarContainerExposer::kPerLine; with fewer places a full line would fail
        // its Init.
        for (int p = 0; p < 4; ++p) line.ItemExposers.push_back(&AddItem(b, lineObject, p));
        row->avatarRowExposers.push_back(&line);
      }
    }, [](engine::di::Container&) {});
  }
  // Indexes are zero-based while the ids count from one: index 0 of "Pets" becomes "Pets_01". The
  // target is 6 for all items, which the expected texts and fill ratios below rely on.
  static std::vector<CollectionAvatarItemInfo> Items(int count, int32_t progress = 0) {
    std::vector<CollectionAvatarItemInfo> items;
    for (int i = 0; i < count; ++i) items.push_back({GetAddressableKey("Pets", i), progress, 6});
    return items;
  }
};

// Goes through the row's Init rather than calling SetVisualState directly, so the mapping from
// progress to look is covered along with the parts each look shows.
TEST(AvatarItemView, EachStateShowsItsPartsAndOnlyACompletedAvatarTakesTaps) {
  struct Case {
    int32_t progress;
    State state;
    bool lock, greyLocked, grey, bar, check, picture, tappable;
    const char* text;
    float fill;
  };
  // The values sit around the borders of StateOfProgress: zero, a negative other than -1, a
  // partial count, a count above the target and the completed mark. The text keeps the raw number,
  // such as "9/6", while the fill is clamped to 0..1.
  for (const Case& c : {Case{0, State::NotStarted, true, true, false, true, false, false, false, "0/6", 0},
                        Case{-3, State::NotStarted, true, true, false, true, false, false, false, "-3/6", 0},
                        Case{2, State::Started, false, false, true, true, false, false, false, "2/6", 2.0f / 6},
                        Case{9, State::Started, false, false, true, true, false, false, false, "9/6", 1},
                        Case{-1, State::Completed, false, false, false, false, true, true, true, "-1/6", 0}}) {
    SCOPED_TRACE(c.progress);
    // A fresh scene per case, so no look can pass because of parts left over from the case before.
    RowBed b(1);
    b.row->Init(RowBed::Items(1, c.progress), "Pets", CatergoryType::Special);
    ProfileAvatarItemExposer& item = *b.row->GetAvatarItemExposer(0);
    EXPECT_EQ(item.State, c.state);
    EXPECT_EQ(item.LockImageRoot->ActiveSelf(), c.lock);
    EXPECT_EQ(item.grayScaleImageLocked->GetGameObject().ActiveSelf(), c.greyLocked);
    EXPECT_EQ(item.grayScaleImage->GetGameObject().ActiveSelf(), c.grey);
    EXPECT_EQ(item.ProgressBarRoot->ActiveSelf(), c.bar);
    EXPECT_EQ(item.CheckImageRoot->ActiveSelf(), c.check);
    EXPECT_EQ(item.PictureContainer->SimpleAvatarImage->GetGameObject().ActiveSelf(), c.picture);
    EXPECT_EQ(item.Button->Interactable(), c.tappable);
    // Holds in all cases, as progress alone never selects an avatar.
    EXPECT_FALSE(item.SelectedCircle->ActiveSelf());
    EXPECT_EQ(item.progressText->GetText(), c.text);
    EXPECT_FLOAT_EQ(item.ProgressFill->FillAmount(), c.fill);
    EXPECT_EQ(item.AvatarIdAndSprite, "Pets_01");
  }
  // Selected is reached from Completed here: the check mark stays, the circle appears and the
  // button stops taking taps.
  RowBed b(1);
  b.row->Init(RowBed::Items(1, -1), "Pets", CatergoryType::Special);
  ProfileAvatarItemExposer& item = *b.row->GetAvatarItemExposer(0);
  item.SetVisualState(State::Selected);
  EXPECT_TRUE(item.SelectedCircle->ActiveSelf());
  EXPECT_TRUE(item.CheckImageRoot->ActiveSelf());
  EXPECT_FALSE(item.Button->Interactable()) << "the current picture cannot be taken again";
}

// Nine avatars in four lines cover full lines, a partly filled one and an unused one in a single
// layout.
TEST(AvatarRowView, LaysItsAvatarsOutInLinesOfFourAndHidesTheRest) {
  RowBed b(4);
  b.row->Init(RowBed::Items(9), "Pets", CatergoryType::Special);
  EXPECT_EQ(b.row->title->GetText(), "Pets");
  const std::vector<bool> shownLines{true, true, true, false};
  for (size_t l = 0; l < 4; ++l) EXPECT_EQ(b.row->avatarRowExposers[l]->GetGameObject().ActiveSelf(), shownLines[l]) << l;
  // The third line holds only index 8, so its first place is shown and the other three are hidden.
  const auto& third = b.row->avatarRowExposers[2]->ItemExposers;
  EXPECT_TRUE(third[0]->GetGameObject().ActiveSelf());
  for (size_t p = 1; p < 4; ++p) EXPECT_FALSE(third[p]->GetGameObject().ActiveSelf()) << p;
  EXPECT_EQ(b.row->GetAvatarItemExposer(8)->AvatarIdAndSprite, "Pets_09");
  EXPECT_EQ(b.row->GetAvatarItemExposer(16), nullptr);
  // Counts all 4 x 4 places, the hidden ones included.
  EXPECT_EQ(b.row->Items().size(), 16u);

  // More avatars than the lines hold: the lines it has are shown, nothing fails.
  RowBed small(2);
  // Ten avatars need three lines and the bed has two, so Init logs an error at the third and
  // returns with indexes 0 to 7 in place.
  small.row->Init(RowBed::Items(10), "Pets", CatergoryType::Special);
  EXPECT_TRUE(small.row->avatarRowExposers[1]->GetGameObject().ActiveSelf());
  EXPECT_EQ(small.row->GetAvatarItemExposer(7)->AvatarIdAndSprite, "Pets_08");
}

// The categories are chosen so that each rule decides one outcome: Halloween and Pets each fail
// one of the two visibility and unlock flags, Zodiac is completed without its reward, and Birds
// has both.
TEST(AvatarRowModels, OnlyVisibleUnlockedCategoriesInOrderCompletedWhenRewarded) {
  User::testkit::SaveBed saves;
  CollectionLocalizationService names(saves.localization);
  CollectionInfo collection;
  collection.Categories = {{"Default", 0, true, true, false, {{-1, 4}, {2, 4}}},
                           {"Halloween", 1, false, true, false, {{0, 6}}},
                           {"Pets", 2, true, false, false, {{0, 6}}},
                           {"Zodiac", 3, true, true, false, {{-1, 1}}},
                           {"Birds", 4, true, true, true, std::vector<CollectionItemInfo>(10, {-1, 6})}};
  const auto rows = AvatarRowModels(collection, names);
  // Default, Zodiac and Birds remain, in collection order.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].Type, CatergoryType::Default);
  // The avatar id is built from the category identifier and the item's position, so the second
  // item gets number 02.
  EXPECT_EQ(rows[0].Items[1].avatarId, "Default_02");
  EXPECT_EQ(rows[0].Items[1].Progress, 2);
  EXPECT_FALSE(rows[0].Completed);
  EXPECT_EQ(rows[1].Type, CatergoryType::Trophy);
  EXPECT_FALSE(rows[1].Completed) << "completed but not rewarded";
  // The index is the category's own in the collection, not its place among the rows, which is 1
  // here.
  EXPECT_EQ(rows[1].CollectionIndex, 3);
  EXPECT_EQ(rows[2].Type, CatergoryType::Special);
  EXPECT_TRUE(rows[2].Completed);
  // The tenth item checks that a two-digit number gets no extra zero.
  EXPECT_EQ(rows[2].Items[9].avatarId, "Birds_10");

  // Robots is visible and unlocked, so it is not filtered out before its type is looked up; its
  // empty item list does not spare it the exception.
  collection.Categories.push_back({"Robots", 5, true, true, false, {}});
  EXPECT_THROW(AvatarRowModels(collection, names), std::invalid_argument);
}

}  // namespace avatar_views_test
