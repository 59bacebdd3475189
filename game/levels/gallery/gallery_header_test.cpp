/*
 * Checks the header's count, its slide and the completion title against the gallery test kit.
 * Saves, loading, requests and animator states are pushed by hand, and the results are read from
 * the exposers' fields. Time moves only where a test advances its bed, which lets the slide be
 * looked at midway and after its end.
 */
#include "game/levels/gallery/gallery_header.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"
#include "game/levels/gallery/gallery_test_kit.h"

namespace Lettora::Scripts::Runtime::Levels::Components {
namespace {

using namespace gallery_kit;
using User::UserLevelStatus;
using LastSaves = ::Transitions::testkit::PushStream<CategoryMenuHeaderExposer::LastSaves>;

// The ids "saved0", "saved1" and so on match no level of the test's categories, whose ids are like
// "a1"; they show that the header counts every saved level.
std::vector<std::pair<std::string, UserLevelStatus>> Records(int count) {
  std::vector<std::pair<std::string, UserLevelStatus>> records;
  for (int i = 0; i < count; ++i) records.push_back({"saved" + std::to_string(i), UserLevelStatus::Win1Star});
  return records;
}

TEST(GalleryHeader, ShowsEverySavedLevelOverThePlayableLevelsAndFollowsSavesAndRebuilds) {
  Gallery gallery({{"a", 10}, {"b", 10}, {"c", 10}});
  auto lastSaves = std::make_shared<LastSaves>();
  CategoryMenuHeaderExposer header(gallery.controller, gallery.loading, gallery.save, lastSaves);
  header.Start();
  gallery.Saved(Records(12));
  EXPECT_EQ(header.Completion, "");  // nothing before loading completes
  // The kit's gallery already pushed this stream once while being built, before the header
  // subscribed, so the header needs a push of its own.
  gallery.loading->Push({});
  EXPECT_EQ(header.Completion, "12/30");
  EXPECT_FLOAT_EQ(header.ProgressBarScale.x, 0.4f);
  // Saved levels of no category count too: the bar may grow past full.
  gallery.Saved(Records(36));
  // The header does not listen to the save property itself; this push makes it read the 36 records
  // set just before.
  lastSaves->Push(gallery.save->Value().UserSaveData);
  EXPECT_EQ(header.Completion, "36/30");
  EXPECT_FLOAT_EQ(header.ProgressBarScale.x, 1.2f);
}

TEST(GalleryHeader, SlidesUpByItsHeightAndTheLastRequestDecidesWhereItEnds) {
  engine::testing::TestBed bed{0.05};
  Gallery gallery({{"a", 1}});
  auto header = std::make_shared<CategoryMenuHeaderExposer>(gallery.controller, gallery.loading, gallery.save,
                                                            std::make_shared<LastSaves>());
  header->RootHeight = 240;
  auto hides = std::make_shared<WantToHideGalleryAllCategoriesHeaderStream>();
  auto shows = std::make_shared<WantToShowGalleryAllCategoriesHeaderStream>();
  GalleryHeaderController controller(hides, shows, header, bed.Tweens());
  controller.Initialize();
  hides->Dispatch();
  // Half of the 0.5 slide: the header must have left 0, but the exact position depends on the
  // easing and is not checked.
  bed.Advance(0.25);
  EXPECT_GT(header->RootY, 0);
  // 0.25 + 0.3 = 0.55 is past the slide's end, so the position must be exactly the height.
  bed.Advance(0.3);
  EXPECT_EQ(header->RootY, 240);
  // Both requests come before time moves; the later one, the show, must win.
  hides->Dispatch();
  shows->Dispatch();
  bed.Advance(0.6);
  EXPECT_EQ(header->RootY, 0);
}

TEST(CategoryCompletedTitle, TakesTheCurrentCategorysColourAndOneOfTwentyFiveTitles) {
  engine::testing::TestBed bed;
  Gallery gallery({{"a", 1}, {"b", 1}});
  // Filled inside the load callback, where the scene builder exists, and declared before the
  // controller that uses its dispatcher so that it is destroyed after it.
  std::optional<gallery_kit::LevelMenuAnimator> menu;
  bed.Load([&](engine::scene::SceneBuilder& b) { menu.emplace(b.Object("LevelMenu"), "ListLevelMenu"); });
  auto exposer = std::make_shared<CategoryCompletedAnimationExposer>();
  std::vector<int32_t> bounds;
  // The highest number a draw may give; the lambda reads this variable by reference, so changing
  // it later changes the next draw.
  int32_t next = 24;
  CategoryCompletedAnimationController controller(
      Borrow(*menu->dispatcher), exposer, gallery.controller, {{1, 0, 0, 1}, {0, 1, 0, 1}},
      Texts(bed, "CategoryCompletedTitle_0,Well done\nCategoryCompletedTitle_24,Bravo\n"), [&](int32_t bound) {
        bounds.push_back(bound);
        return next;
      });
  controller.Initialize();
  gallery.Enter("b");
  EXPECT_EQ(exposer->CongratulationColor, (engine::core::Color{0, 1, 0, 1}));
  // No single category is current now, and the colour of "b" must stay.
  gallery.controller->SetCurrentCategory(Controllers::CategoryController<LevelConfigData, CategoryConfigurationData, float>::AllCategories);
  EXPECT_EQ(exposer->CongratulationColor, (engine::core::Color{0, 1, 0, 1}));
  Kiv::testkit::EnterNow(*menu->animator, "CompleteCategory");
  EXPECT_EQ(exposer->CongratulationText, "Bravo");
  next = 0;
  // A different state with a similar name: a draw here would turn the title into "Well done" and
  // add a third bound.
  Kiv::testkit::EnterNow(*menu->animator, "CategoryCompleted");
  EXPECT_EQ(exposer->CongratulationText, "Bravo");
  Kiv::testkit::EnterNow(*menu->animator, "CompleteCategory");
  EXPECT_EQ(exposer->CongratulationText, "Well done");
  EXPECT_EQ(bounds, (std::vector<int32_t>{25, 25}));
}

TEST(CategoryCompletedTitle, TheDefaultDrawStaysBelowTwentyFive) {
  engine::testing::TestBed bed;
  Gallery gallery({{"a", 1}});
  std::optional<gallery_kit::LevelMenuAnimator> menu;
  bed.Load([&](engine::scene::SceneBuilder& b) { menu.emplace(b.Object("LevelMenu"), "ListLevelMenu"); });
  auto exposer = std::make_shared<CategoryCompletedAnimationExposer>();
  std::string table;
  for (int i = 0; i < 25; ++i) table += "CategoryCompletedTitle_" + std::to_string(i) + ",T" + std::to_string(i) + "\n";
  // No draw is passed, so the clock-seeded default runs; the test can check only the range, not a
  // given number.
  CategoryCompletedAnimationController controller(Borrow(*menu->dispatcher), exposer, gallery.controller, {{1, 0, 0, 1}},
                                                  Texts(bed, table));
  controller.Initialize();
  for (int i = 0; i < 200; ++i) {
    Kiv::testkit::EnterNow(*menu->animator, "CompleteCategory");
    // Stops the test before `std::stoi` is given a text without a number.
    ASSERT_EQ(exposer->CongratulationText.substr(0, 1), "T");
    const int n = std::stoi(exposer->CongratulationText.substr(1));
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 25);
  }
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Levels::Components
