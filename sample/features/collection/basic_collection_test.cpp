// The sample's collection example: the placeholder colours repeat, the
// built-in configuration's table, and on a real save file the list's models
// (hidden categories left out) and the increment that completes an item and
// is refused, logged, once it is complete.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <tuple>

#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "engine/testing/test_bed.h"
#include "platform/io/io_service.h"
#include "sample/features/collection/basic_collection.h"

namespace SampleGame::Scripts::Collection {
namespace {

// Lets the test send the loading-completed signal by hand through the public subject.
class Loaded final : public ::Loading::ILoadingCompletedStream {
 public:
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<engine::rx::Unit> observer) override {
    return subject.SubscribeObserver(std::move(observer));
  }
  engine::rx::Subject<engine::rx::Unit> subject;
};

// Holds one default menu state for the whole test: transition requests are ignored, so nothing the
// controller does can change it.
class Menus final : public ::Transitions::ICurrentMenuStateController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<::Transitions::MenuState>& CurrentMenuState() const override { return state; }
  void TransitionToMenu(::Transitions::MenuType) override {}
  engine::rx::ReactiveProperty<::Transitions::MenuState> state{::Transitions::MenuState{}};
};

TEST(SampleCollectionColours, AreTheSameOnEveryCallAndDifferByPlace) {
  std::set<std::tuple<float, float, float>> seen;
  for (int32_t category = 0; category < 4; ++category) {
    // Item -1 asks for the category's own colour, so each category gives five places and the loops
    // visit 20 in all.
    for (int32_t item = -1; item < 4; ++item) {
      const auto colour = PlaceholderColour(category, item);
      // Exact float equality is intended: the same place must give the same bits, not merely a
      // close colour.
      EXPECT_EQ(colour.r, PlaceholderColour(category, item).r);
      EXPECT_EQ(colour.a, 1.0f);
      for (float channel : {colour.r, colour.g, colour.b}) {
        EXPECT_GE(channel, 0.0f);
        EXPECT_LE(channel, 1.0f);
      }
      seen.insert({colour.r, colour.g, colour.b});
    }
  }
  // A set keeps equal colours once, so of the 20 places at least 11 must differ; a few may still
  // coincide.
  EXPECT_GT(seen.size(), 10u) << "the noise varies with the place";
}

TEST(SampleCollectionDefault, HasFourCategoriesOfTargetsOneToFourTheThirdHidden) {
  const auto config = BasicCollectionConfigProvider::GetDefaultCollectionConfig();
  ASSERT_EQ(config.Categories.size(), 4u);
  const bool visible[] = {true, true, false, true};
  const int32_t progress[] = {0, -1, 0, 0};
  for (size_t c = 0; c < 4; ++c) {
    // Adds the category index to any failure message inside the loop.
    SCOPED_TRACE(c);
    EXPECT_EQ(config.Categories[c].Index, static_cast<int32_t>(c));
    EXPECT_EQ(config.Categories[c].IsVisible, visible[c]);
    EXPECT_TRUE(config.Categories[c].IsUnlocked);
    ASSERT_EQ(config.Categories[c].Items.size(), 4u);
    for (uint32_t i = 0; i < 4; ++i) {
      // Targets count from 1 while items count from 0, so item 3 needs 4.
      EXPECT_EQ(config.Categories[c].Items[i].Target, i + 1);
      EXPECT_EQ(config.Categories[c].Items[i].Progress, progress[c]);
    }
  }
}

TEST(SampleBasicCollection, HiddenCategoriesNeverReachTheListAndACompleteItemRefusesAnIncrement) {
  // Declared first, so it is destroyed last and its data folder and log outlast the service and
  // the controller.
  engine::testing::TestBed bed;
  auto provider = std::make_shared<CollectionConfigProviderFromAddressable>(kConfigKey);
  // Cats is visible and Ghosts hidden by "iv"; "p" is an item's progress and "t" its target, so
  // the first cat is one step from complete.
  provider->ParseConfig(R"({"c":[{"cid":"Cats","ci":0,"iv":true,"iu":true,"c":[{"p":0,"t":1},{"p":1,"t":3}]},
                                 {"cid":"Ghosts","ci":1,"iv":false,"iu":true,"c":[{"p":0,"t":2}]}]})");
  auto loaded = std::make_shared<Loaded>();
  BasicCollectionController::Dependencies deps;
  deps.service = std::make_shared<CollectionService>(std::make_shared<Common::IO::IoService>("CollBedKey012345", "CollBedIv0123456"),
                                                     bed.DataFolder() / kSaveFile);
  deps.provider = provider;
  deps.loadingCompleted = loaded;
  deps.menus = std::make_shared<Menus>();
  BasicCollectionController controller(deps);
  controller.Initialize();
  // The subject does not replay, so the signal goes out after Initialize; sent earlier, a
  // subscription made there would miss it.
  loaded->subject.OnNext({});

  auto models = controller.Models();
  // Two categories were configured and only Cats is left.
  ASSERT_EQ(models.size(), 1u);
  EXPECT_EQ(models[0].CollectionName, "Cats");
  ASSERT_EQ(models[0].Items.size(), 2u);
  EXPECT_EQ(models[0].Items[1].progress, 1);
  EXPECT_EQ(models[0].Items[1].Total, 3u);

  controller.IncrementItem(0, 0);
  EXPECT_TRUE(controller.Models()[0].Items[0].progress == Brovik::Multi::Collections::kCompletedProgress) << "target 1 reached: complete";
  // An empty error log here ties the single line expected below to the second increment.
  EXPECT_TRUE(bed.Log().Messages(engine::core::LogLevel::Error).empty());
  controller.IncrementItem(0, 0);
  EXPECT_EQ(bed.Log().Messages(engine::core::LogLevel::Error).size(), 1u) << "a complete item refuses, with a line";
  // The refusal must also leave the stored progress as it was.
  EXPECT_EQ(controller.Models()[0].Items[0].progress, Brovik::Multi::Collections::kCompletedProgress);
  controller.Dispose();
}

}  // namespace
}  // namespace SampleGame::Scripts::Collection
