/*
 * Exercises merging, JSON text, loading, increments, the weighted draw and item keys. Most cases
 * start from the PetsAndBirds configuration, and those that need a file run a real service over
 * the CollectionBed save location. Expected values are worked out by hand from that configuration,
 * so changing its counts, targets or flags shifts results in several tests.
 */
#include "meta/collections/collection_service.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "meta/collections/collection_draw.h"
#include "meta/collections/collection_json.h"
#include "shared/saves/saves_test_kit.h"

namespace collection_service_test {

using namespace Brovik::Multi::Collections;
using engine::core::LogLevel;

// The defaults describe a category that is open to the player and not yet rewarded. The values are
// passed on in the field order of CollectionCategoryInfo, so reordering those fields would break
// this helper.
CollectionCategoryInfo Category(std::string id, int32_t index, std::vector<CollectionItemInfo> items, bool visible = true,
                                bool unlocked = true, bool rewarded = false) {
  return {std::move(id), index, visible, unlocked, rewarded, std::move(items)};
}

// Two categories: Pets of three items (the second completed from the start) and Birds of two.
CollectionInfo PetsAndBirds() {
  // Each pair is progress and target. Birds is visible but locked, which the merge test relies on
  // to see a saved unlock take effect.
  return {{Category("Pets", 0, {{0, 4}, {-1, 4}, {0, 10}}), Category("Birds", 1, {{0, 3}, {0, 1}}, true, false)}};
}

// Member order matters: `path` and `service` are initialised from `saves`, so it has to be
// declared first, and it is destroyed last.
struct CollectionBed {
  User::testkit::SaveBed saves;
  std::filesystem::path path = saves.File("AvatarCollection.json");
  std::shared_ptr<CollectionService> service = std::make_shared<CollectionService>(saves.io, path);
  CollectionBed() { saves.bed.Log(); }
};

TEST(CollectionMerge, ASaveMeetsItsConfigurationByIdentifierAndIndex) {
  // One row of the table: what was saved, the progress expected for the three Pets items, and
  // whether Birds ends up unlocked.
  struct Case {
    const char* name;
    std::vector<CollectionSavedCategory> saved;
    std::vector<int32_t> petsProgress;
    bool birdsUnlocked;
  };
  // Against Pets targets 4, 4 and 10, saved counts 5, 0, 10 give -1, -1, -1: the first is past its
  // target, the second was completed by the configuration, and the third has just reached its
  // target. A row without a matching category must show the configured 0, -1, 0.
  const std::vector<Case> cases{
      {"no save", {}, {0, -1, 0}, false},
      {"counts kept below the target", {{"Pets", 0, {3, 0, 9}}}, {3, -1, 9}, false},
      // A target lowered under the count completes the item; a configured -1 stays completed.
      {"count at or past the target completes", {{"Pets", 0, {5, 0, 10}}}, {-1, -1, -1}, false},
      {"a saved -1 stays completed", {{"Pets", 0, {-1, 2, 1}}}, {-1, -1, 1}, false},
      {"a shorter saved list leaves the rest configured", {{"Pets", 0, {2}}}, {2, -1, 0}, false},
      {"extra saved counts are dropped", {{"Pets", 0, {1, 1, 1, 7, 7}}}, {1, -1, 1}, false},
      {"another identifier restarts the category", {{"Cats", 0, {3, 3, 3}}}, {0, -1, 0}, false},
      {"another index restarts the category", {{"Pets", 1, {3, 3, 3}}}, {0, -1, 0}, false},
      {"a saved flag stays set", {{"Birds", 1, {0, 0}, false, true, false}}, {0, -1, 0}, true},
  };
  for (const Case& c : cases) {
    const CollectionInfo live = CollectionJson::Merge(c.saved, PetsAndBirds());
    std::vector<int32_t> pets;
    for (const auto& item : live.GetCategory(0).Items) pets.push_back(item.Progress);
    EXPECT_EQ(pets, c.petsProgress) << c.name;
    EXPECT_EQ(live.GetCategory(1).IsUnlocked, c.birdsUnlocked) << c.name;
    EXPECT_EQ(live.GetCategory(0).Items[2].Target, 10u) << c.name << ": targets come from the configuration";
  }
  // A flag the configuration sets cannot be cleared by a save.
  const CollectionInfo live = CollectionJson::Merge({{"Pets", 0, {}, false, false, false}}, PetsAndBirds());
  // All three saved flags were false and no counts were given, yet the configured visible and
  // unlocked flags survive the OR.
  EXPECT_TRUE(live.GetCategory(0).IsVisible && live.GetCategory(0).IsUnlocked);
}

TEST(CollectionJsonText, ConfigurationReadsMissingKeysAsZeroAndRefusesWhatItCannotHold) {
  // Covers an unknown key "x", a category without "iu" or "ir", a target at the 32-bit limit, and
  // an empty item that must read as 0 of 0.
  const CollectionInfo config = CollectionJson::ParseConfig(
      R"({"c":[{"cid":"Pets","ci":0,"iv":true,"x":1,"c":[{"p":-1,"t":4},{"t":4294967295},{}]},{"cid":"Birds","ci":1,"c":[]}]})");
  ASSERT_EQ(config.Categories.size(), 2u);
  EXPECT_EQ(config.GetCategory(0), Category("Pets", 0, {{-1, 4}, {0, UINT32_MAX}, {0, 0}}, true, false));
  EXPECT_TRUE(config.GetCategory(1).Items.empty());
  // In order: a root that is not an object, a category list that is not a list, an index of 1 at
  // position 0, a negative target, a progress one past the int32_t maximum, and a number where a
  // boolean belongs.
  for (const char* bad : {R"([])", R"({"c":{}})", R"({"c":[{"cid":"A","ci":1,"c":[]}]})",
                          R"({"c":[{"cid":"A","ci":0,"c":[{"p":1,"t":-1}]}]})",
                          R"({"c":[{"cid":"A","ci":0,"c":[{"p":2147483648,"t":1}]}]})",
                          R"({"c":[{"cid":"A","ci":0,"iv":1,"c":[]}]})"}) {
    EXPECT_ANY_THROW(CollectionJson::ParseConfig(bad)) << bad;
  }
}

TEST(CollectionJsonText, SaveWritesItsVersionAndExtremeValuesReadBack) {
  const CollectionInfo live{{Category("Pets", 0, {{INT32_MAX, UINT32_MAX}, {-1, 1}, {0, 0}}, true, false, true)}};
  const std::string text = CollectionJson::ToSaveJson(live);
  // Compares the exact text, which also pins the key order and the absence of targets.
  EXPECT_EQ(text, R"({"v":20221011,"c":[{"cid":"Pets","ci":0,"c":[2147483647,-1,0],"iv":true,"iu":false,"ir":true}]})");
  EXPECT_EQ(CollectionJson::ParseSave(text),
            (std::vector<CollectionSavedCategory>{{"Pets", 0, {INT32_MAX, -1, 0}, true, false, true}}));
  // Below -1 a count would step into the completed marker without reaching its target.
  EXPECT_ANY_THROW(CollectionJson::ParseSave(R"({"v":1,"c":[{"cid":"Pets","ci":0,"c":[-2]}]})"));
}

TEST(CollectionLoad, AFirstStartWritesTheConfiguration) {
  CollectionBed b;
  ASSERT_TRUE(b.service->Load(PetsAndBirds()).IsOk());
  EXPECT_EQ(b.service->GetCollection(), PetsAndBirds());
  // Comparing with ToSaveJson shows that Load itself wrote the file, as no increment or other
  // change was made.
  EXPECT_EQ(b.saves.Read("AvatarCollection.json"), CollectionJson::ToSaveJson(PetsAndBirds()));
  // A missing save is an ordinary first start and must not be logged as an error.
  EXPECT_EQ(b.saves.bed.Log().Count(LogLevel::Error) + b.saves.bed.Log().Count(LogLevel::Exception), 0u);
}

TEST(CollectionLoad, ADamagedSaveIsKeptAsideAndTheCollectionStartsFromTheConfiguration) {
  // The first text breaks off in the middle and fails as JSON; the second is well-formed but holds
  // a count as a string, so it fails in ParseSave. Both must end the same way.
  for (const std::string& damaged : {std::string("{\"c\":[{\"cid\":\"Pets\""), std::string(R"({"c":[{"cid":"Pets","ci":0,"c":["3"]}]})")}) {
    // A new bed for each text keeps files and log counts of one case out of the next.
    CollectionBed b;
    b.saves.Write("AvatarCollection.json", damaged);
    ASSERT_TRUE(b.service->Load(PetsAndBirds()).IsOk());
    EXPECT_EQ(b.service->GetCollection(), PetsAndBirds()) << damaged;
    // The backup must equal the damaged text exactly, while the main file already holds the
    // configuration.
    EXPECT_EQ(b.saves.Read("AvatarCollection.json.bak"), damaged);
    EXPECT_EQ(b.saves.Read("AvatarCollection.json"), CollectionJson::ToSaveJson(PetsAndBirds()));
    EXPECT_EQ(b.saves.bed.Log().Count(LogLevel::Error) + b.saves.bed.Log().Count(LogLevel::Exception), 1u) << damaged;
  }
}

TEST(CollectionIncrement, CountsUpToTheTargetThenRefusesACompletedItem) {
  CollectionBed b;
  ASSERT_TRUE(b.service->Load(PetsAndBirds()).IsOk());
  CollectionItemInfo item;
  // Pets item 0 starts at 0 of 4, so three increments give plain counts and only the next one
  // gives the marker.
  for (int32_t expected : {1, 2, 3}) {
    ASSERT_TRUE(b.service->IncrementItem(0, 0).TryUnwrap(item));
    EXPECT_EQ(item.Progress, expected);
  }
  ASSERT_TRUE(b.service->IncrementItem(0, 0).TryUnwrap(item));
  EXPECT_EQ(item, (CollectionItemInfo{-1, 4})) << "the fourth fragment of four completes";
  // Birds is locked in this configuration, and the increment still succeeds: IncrementItem looks
  // at counts and positions, not at the category flags.
  ASSERT_TRUE(b.service->IncrementItem(1, 1).TryUnwrap(item));
  EXPECT_TRUE(item.IsCompleted()) << "a target of 1 completes on its first fragment";

  std::exception_ptr error;
  ASSERT_TRUE(b.service->IncrementItem(0, 0).TryGetErr(error));
  EXPECT_THROW(std::rethrow_exception(error), CollectionIncrementCompletedItemException);
  // Pets has items 0 to 2 and the collection has categories 0 and 1, so both calls are one past
  // the end.
  EXPECT_TRUE(b.service->IncrementItem(0, 3).IsErr());
  EXPECT_TRUE(b.service->IncrementItem(2, 0).IsErr());
  // Every change is on disk: a new service over the same file sees it.
  CollectionService reread(b.saves.io, b.path);
  ASSERT_TRUE(reread.Load(PetsAndBirds()).IsOk());
  // Equality holds because the saved counts are either below their targets or -1, and Merge passes
  // both on unchanged.
  EXPECT_EQ(reread.GetCollection(), b.service->GetCollection());
}

TEST(CollectionIncrement, ATargetOfZeroOrACountSetPastItCompletesInsteadOfCountingOn) {
  CollectionBed b;
  // No save exists yet, so the 0 of 0 item is taken from the configuration as it stands and is
  // still open, whereas Merge would complete it if a saved 0 were found.
  ASSERT_TRUE(b.service->Load({{Category("Pets", 0, {{0, 0}, {0, 5}})}}).IsOk());
  ASSERT_TRUE(b.service->SetCollectionCategoryItemProgress(0, 1, 9).IsOk());
  CollectionItemInfo item;
  ASSERT_TRUE(b.service->IncrementItem(0, 0).TryUnwrap(item));
  EXPECT_TRUE(item.IsCompleted());
  // The count is 9 of 5 here, and 9 + 1 is at or past 5. A test for equality with the target would
  // step over it.
  ASSERT_TRUE(b.service->IncrementItem(0, 1).TryUnwrap(item));
  EXPECT_TRUE(item.IsCompleted());
}

TEST(CollectionDraw, FiltersWeightsAndBoundariesFollowTheListOrder) {
  CollectionInfo collection = PetsAndBirds();
  // Birds starts locked and would be filtered out, leaving candidates from Pets alone.
  collection.Categories[1].IsUnlocked = true;
  // Replaces randomness with a fixed draw: `r` itself, or the full total when `r` is negative.
  const auto draw = [&](float r) {
    return CollectionDrawHelper::DrawItem(collection, &CollectionDrawHelper::VisibleUnlockedIncompleteCategoryFilter,
                                          &CollectionDrawHelper::NotCompletedItemFilter, nullptr,
                                          [r](float upTo) { return r < 0 ? upTo : r; });
  };
  // Four candidates of weight 1: Pets 0, Pets 2, Birds 0, Birds 1.
  EXPECT_EQ(draw(0.0f), (std::pair<int32_t, int32_t>{0, 0}));
  EXPECT_EQ(draw(1.0f), (std::pair<int32_t, int32_t>{0, 0})) << "a boundary belongs to the earlier entry";
  // The running sums are 1, 2, 3 and 4, and 2 is the first to reach 1.5. That is the second
  // candidate, reported as position 2 because the completed Pets item 1 is skipped but still
  // counts as a position.
  EXPECT_EQ(draw(1.5f), (std::pair<int32_t, int32_t>{0, 2}));
  EXPECT_EQ(draw(-1.0f), (std::pair<int32_t, int32_t>{1, 1})) << "the total itself is the last entry's";

  for (auto& category : collection.Categories) category.IsVisible = false;
  try {
    draw(0.0f);
    ADD_FAILURE() << "a draw with no candidate";
  } catch (const std::invalid_argument& error) {
    // The trailing space is part of the message.
    EXPECT_STREQ(error.what(), "weights shouldn't be null or empty ");
  }
}

TEST(CollectionModel, KeysAndTexts) {
  EXPECT_EQ(GetAddressableKey("Birds", 9), "Birds_10");
  // Two digits are a minimum width, so a hundredth item is not cut short.
  EXPECT_EQ(GetAddressableKey("Birds", 99), "Birds_100");
  EXPECT_EQ(GetAddressableKey("Pets", 2), "Pets_03");
  std::string identifier;
  int32_t index = -5;
  // Splits at the last underscore: "07" is number 7, hence position 6.
  ASSERT_TRUE(GetCollectionItem("New_Year_07", identifier, index));
  EXPECT_EQ(identifier, "New_Year");
  EXPECT_EQ(index, 6);
  // These fail for lack of an underscore, for an empty number, for a number below 1, for a leading
  // letter, and for a value too large for int32_t.
  for (const char* bad : {"Pets", "Pets_", "Pets_0", "Pets_x1", "Pets_99999999999"})
    EXPECT_FALSE(GetCollectionItem(bad, identifier, index)) << bad;
  EXPECT_EQ((CollectionItemInfo{2, 5}).ToString(), "2/5");
}

}  // namespace collection_service_test
