/*
 * Checks category typing, the grants and their analytics tags against a real CollectionService
 * that works on a test save. Each grant test builds its own beds, whose random source returns 0,
 * so the avatars drawn can be listed in advance and compared with stored progress, collected tags
 * and the new-avatar flag.
 */
#include "meta/collections/avatar_collection.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/preferences.h"
#include "shared/saves/saves_test_kit.h"

namespace avatar_collection_test {

using namespace Brovik::Multi::Collections;

// Each avatar starts at 0 and is complete after target fragments; the category passes the unlocked
// and visible checks as built.
CollectionCategoryInfo Avatars(std::string id, int32_t index, size_t count, uint32_t target) {
  return {std::move(id), index, true, true, false, std::vector<CollectionItemInfo>(count, {0, target})};
}

// Members are initialised in declaration order, so saves has to stay ahead of the preferences and
// collection built from it. The tag sink captures this, so a bed must not be copied or moved.
struct AvatarBed {
  User::testkit::SaveBed saves;
  std::shared_ptr<engine::io::IPreferences> preferences = saves.bed.Preferences();
  std::shared_ptr<CollectionService> collection =
      std::make_shared<CollectionService>(saves.io, saves.File("AvatarCollection.json"));
  std::vector<CollectionUnitTag> tags;
  // Always the first candidate: the draws are deterministic.
  AvatarFragmentDrawService draws{collection, preferences, [this](const CollectionUnitTag& tag) { tags.push_back(tag); },
                                  [](float) { return 0.0f; }};

  explicit AvatarBed(CollectionInfo config) { EXPECT_TRUE(collection->Load(config).IsOk()); }
  std::string Error(const AvatarFragmentsResult& result) {
    std::exception_ptr error;
    if (!result.TryGetErr(error)) return "";
    return engine::core::ExceptionMessage(error);
  }
};

TEST(AvatarCategories, TypesAndFilters) {
  EXPECT_EQ(AvatarCategoryTypeHelper::CollectionGetCategoryType("Default"), CatergoryType::Default);
  EXPECT_EQ(AvatarCategoryTypeHelper::CollectionGetCategoryType("Zodiac"), CatergoryType::Trophy);
  EXPECT_EQ(AvatarCategoryTypeHelper::CollectionGetCategoryType("NewYear"), CatergoryType::Events);
  EXPECT_EQ(AvatarCategoryTypeHelper::CollectionGetCategoryType("Birds"), CatergoryType::Special);
  EXPECT_THROW(AvatarCategoryTypeHelper::CollectionGetCategoryType("birds"), std::invalid_argument);
  CollectionCategoryInfo other = Avatars("Robots", 0, 2, 3);
  EXPECT_TRUE(AvatarCategoryTypeHelper::CommonCategoryFilter(other)) << "an identifier of no list is common";
  other.IsUnlocked = false;
  EXPECT_FALSE(AvatarCategoryTypeHelper::CommonCategoryFilter(other));
}

TEST(AvatarGrants, TheWelcomePackCompletesTheLeastAdvancedAvatarThenSpreadsTheRest) {
  // Default stands at 1, 0, 0 with target 4. The pick among the least advanced is index 1, which
  // takes 4 of the 6 fragments; the other 2 go to the first open candidate, index 0, raising it
  // from 1 to 3.
  CollectionInfo config{{Avatars("Default", 0, 3, 4), Avatars("Zodiac", 1, 2, 1)}};
  config.Categories[0].Items[0].Progress = 1;  // more advanced: not the one completed
  AvatarBed b(config);
  AvatarFragmentsResult result = b.draws.SafeGetFragmentsAndIncrement(
      1, 6, &AvatarCategoryTypeHelper::CommonCategoryFilter, CollectionIncrementReason::ProfileWelcomePack);
  std::vector<AvatarFragment> granted;
  ASSERT_TRUE(result.TryUnwrap(granted)) << b.Error(result);
  EXPECT_EQ(granted, (std::vector<AvatarFragment>{{0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {0, 0}}));
  EXPECT_TRUE(b.collection->GetCategoryItem(0, 1).IsCompleted());
  EXPECT_EQ(b.collection->GetCategoryItem(0, 0).Progress, 3);
  EXPECT_EQ(b.collection->GetCategoryItem(1, 0).Progress, 0) << "the trophies are not common";
  EXPECT_TRUE(AvatarSetNewAvatarUnlockService::GetNewAvatarUnlocked(*b.preferences));
  ASSERT_EQ(b.tags.size(), 6u);
  // The fourth fragment completes the avatar at index 1, whose key ends in 02. Of 5 avatars 3 are
  // default and 2 are trophies, so the service passes 5 - 3 = 2 and 5 - 3 - 2 = 0.
  EXPECT_EQ(b.tags[3], (CollectionUnitTag{"avatar", -1, "ProfileWelcomePack", 6, "999", "Special.Default", "Default.02", 3,
                                          2, 0}));
}

TEST(AvatarGrants, ShortfallsAreErrorsAndWhatWasGrantedStays) {
  struct Case {
    const char* name;
    int32_t itemToComplete;
    int32_t fragments;
    uint32_t target;
    const char* error;
    int32_t completed;
  };
  // In the first case completing an avatar of target 8 uses 8 fragments, more than the 6 asked, so
  // the call fails with that avatar complete. In the second, 3 avatars of target 2 hold 6
  // fragments, so the seventh pass finds nothing to draw.
  for (const Case& c : {Case{"an avatar needs more than the pack", 1, 6, 8,
                             "Not enough fragment given to complete needed number of item", 1},
                        Case{"the collection runs out", 0, 7, 2,
                             "[LeaderboardMenuController] did not get the right amount of element (6 elements) for "
                             "animation element still rewarded",
                             3}}) {
    AvatarBed b({{Avatars("Pets", 0, 3, c.target)}});
    EXPECT_EQ(b.Error(c.itemToComplete > 0
                          ? b.draws.SafeGetFragmentsAndIncrement(c.itemToComplete, c.fragments,
                                                                 &AvatarCategoryTypeHelper::CommonCategoryFilter,
                                                                 CollectionIncrementReason::Leaderboard)
                          : b.draws.SafeGetCommonFragmentsAndIncrement(c.fragments, CollectionIncrementReason::Leaderboard)),
              c.error)
        << c.name;
    int32_t completed = 0;
    for (const auto& item : b.collection->GetCategory(0).Items) completed += item.IsCompleted() ? 1 : 0;
    EXPECT_EQ(completed, c.completed) << c.name;
  }
}

TEST(AvatarGrants, TheFragmentThatCompletesTheLastTrophyIsTaggedSpecial) {
  CollectionInfo config{{Avatars("Zodiac", 0, 2, 1)}};
  AvatarBed b(config);
  // Two avatars of target 1: the first fragment leaves Zodiac open, so its tag says Trophy; the
  // second completes the category, the trophy filter then rejects it and the tag says Special. The
  // third pass has nothing to draw and sends no tag.
  const AvatarFragmentsResult result =
      b.draws.SafeGetTrophyFragmentsAndIncrement(3, CollectionIncrementReason::Leaderboard);
  EXPECT_EQ(b.Error(result),
            "[LeaderboardMenuController] did not get the right amount of element (2 elements) for animation element still "
            "rewarded");
  ASSERT_EQ(b.tags.size(), 2u);
  EXPECT_EQ(b.tags[0].theme, "Trophy.Zodiac");
  EXPECT_EQ(b.tags[1].theme, "Special.Zodiac");
  EXPECT_EQ(b.tags[1].objectId, "Zodiac.02");
  // The debug panel's fragments are not tagged.
  AvatarBed quiet({{Avatars("Pets", 0, 1, 3)}});
  // One of three fragments leaves the avatar unfinished, so the flag stays down as well.
  ASSERT_TRUE(quiet.draws.IncrementItem(0, 0, 1, CollectionIncrementReason::DebugPanel).IsOk());
  EXPECT_TRUE(quiet.tags.empty());
  EXPECT_FALSE(AvatarSetNewAvatarUnlockService::GetNewAvatarUnlocked(*quiet.preferences));
}

TEST(CollectionAnalytics, TagTexts) {
  // Keys count from 1 and pad to two digits, so index 11 gives 12.
  EXPECT_EQ(CollectionAnalyticService::GetTagKey("Zodiac", 0), "Zodiac.01");
  EXPECT_EQ(CollectionAnalyticService::GetTagKey("Zodiac", 11), "Zodiac.12");
  EXPECT_EQ(CollectionAnalyticService::GetIncrementReasonString(CollectionIncrementReason::DebugPanel), "unknown");
  EXPECT_EQ(CollectionAnalyticService::ToTagString(CollectionType::Image), "collection");
  EXPECT_EQ(CollectionAnalyticService::ToTagString(static_cast<CollectionType>(7)), "unknown");
}

}  // namespace avatar_collection_test
