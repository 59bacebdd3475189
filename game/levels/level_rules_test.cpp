/*
 * Checks how level payloads are read and printed, when a level is playable or completed, what a
 * click leads to, when two click infos are equal, and that the item animation stream does not
 * replay. The rule tests build a configuration from small rows, put a save in a reactive property
 * and pass it with a set of unlocked levels to LevelService. Levels are fetched by an index that
 * starts at 1, in row order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/di/container.h"
#include "shared/levels/level_config_data.h"
#include "game/levels/level_service.h"
#include "game/levels/level_menu.h"
#include "game/levels/levels_test_kit.h"

namespace {

using namespace Lettora::Scripts::Runtime::Levels;
using User::UserLevelStatus;
using json = nlohmann::json;
using SaveProperty = engine::rx::ReactiveProperty<User::CurrentUserSaveData<float>>;

TEST(LevelConfigData, ReadsTheEightAuthoredMembers) {
  // The call supplies the index and the words; the batch, the themes and the other amounts come
  // from the test kit.
  const auto payload = test_kit::Payload(7, {"CAT", "DOG"}).get<LevelConfigData>();
  EXPECT_EQ(payload.Batch(), "b1");
  EXPECT_EQ(payload.Index(), 7);
  EXPECT_EQ(payload.NbWords(), 2);
  EXPECT_EQ(payload.NbLetters(), 9);
  EXPECT_EQ(payload.Theme(), "Animals");
  EXPECT_EQ(payload.SubTheme(), "Pets");
  EXPECT_EQ(payload.Words(), (std::vector<std::string>{"CAT", "DOG"}));
  EXPECT_EQ(payload.TreasureAmount(), 2);
}

// Each case spoils one member of an otherwise valid payload, so the exception can only come from
// that member.
TEST(LevelConfigData, RefusesAPayloadWithAMissingOrMistypedMember) {
  struct Case {
    const char* what;
    const char* member;
    json value;  // null: the member is removed
  };
  // A plain numeric conversion would quietly turn 2.5 into 2, and 4294967296, cut to 32 bits, into
  // 0. The reader has to refuse such values itself.
  const std::vector<Case> cases = {
      {"missing words", "words", nullptr},
      {"missing batch", "batch", nullptr},
      {"a fractional index", "index", 2.5},
      {"a coin count past 32 bits", "treasureAmount", 4294967296LL},
      {"a text for a count", "nbLetters", "9"},
      {"a number for a text", "theme", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json payload = test_kit::Payload(1, {"CAT"});
    // Null marks removal, so this table cannot express a member that is present but null.
    if (c.value.is_null()) {
      payload.erase(c.member);
    } else {
      payload[c.member] = c.value;
    }
    // json::exception is the base of the library's errors, so a missing key and a wrong type both
    // satisfy this check.
    EXPECT_THROW(payload.get<LevelConfigData>(), json::exception);
  }
  // Category data has no required member, but it must still be an object: an empty object is read,
  // an array is refused.
  EXPECT_THROW(json::array().get<CategoryConfigurationData>(), json::exception);
  EXPECT_NO_THROW(json::object().get<CategoryConfigurationData>());
}

TEST(LevelConfigData, TextFormCountsTheWordsAndLeavesTheBatchOut) {
  // The word count of 5 deliberately disagrees with the two words listed, which shows that NbWords
  // prints the stored number and Words size the length of the list.
  const LevelConfigData payload("batch-7", 12, 5, 6, "Animals", "Pets", {"cat", "dog"}, 3);
  EXPECT_EQ(payload.ToString(),
            "Index: 12 - NbWords: 5 - NbLetters: 6 - Theme: Animals - SubTheme: Pets - Words size: 2 - "
            "Treasure amount: 3 - Words: \"cat, dog\"");
}

// The two conditions are independent and both must hold. In the last case the unlock is there, but
// 2 saved levels against 3 required still refuse the level.
TEST(LevelService, PlayableNeedsEnoughSavedLevelsThenTheAdUnlock) {
  struct Case {
    const char* what;
    int required;
    bool requireAd;
    int savedLevels;
    bool unlocked;
    bool playable;
  };
  const std::vector<Case> cases = {
      {"one saved level short", 5, false, 4, false, false},
      {"exactly as many as required", 5, false, 5, false, true},
      {"no requirement, no ad", 0, false, 0, false, true},
      {"ad level not unlocked", 0, true, 0, false, false},
      {"ad level unlocked", 0, true, 0, true, true},
      {"unlocked, but too few saved levels", 3, true, 2, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<test_kit::LevelRow> rows = {{"target", "animals", c.requireAd, c.required}};
    // The saved ids differ from the target's, so the rule is seen to count records and not to look
    // for the level's own.
    std::vector<std::pair<std::string, UserLevelStatus>> records;
    // Any status counts as a saved level, a lost one included.
    for (int i = 0; i < c.savedLevels; ++i) records.emplace_back("saved" + std::to_string(i), UserLevelStatus::Lose);
    const auto configuration = test_kit::Build(test_kit::Asset(rows, {"animals"}));
    auto property = std::make_shared<SaveProperty>(User::CurrentUserSaveData<float>{test_kit::Save(records)});
    auto unlocked = std::make_shared<UnlockableLevelService>();
    // The unlock is stored under the level's id, the same key the playable rule asks for.
    if (c.unlocked) unlocked->UnlockContent("target", UnlockableContents::UnlockSource::RewardedAd);
    const LevelService service(property, unlocked);
    EXPECT_EQ(service.IsLevelPlayable(*configuration->GetLevelConfiguration(1)), c.playable);
  }
}

// A click on a level says what it leads to: play a playable one, else more
// levels to complete, else the ad that unlocks it; the same level clicked
// twice is told twice.
TEST(LevelClickedController, EachClickGivesTheLevelAndWhatItLeadsTo) {
  // The save is empty, so the count is 0. "free" needs 0 and no ad: playable. "ad" needs 0 but is
  // locked: the ad is offered. "later" and "both" need 3, so more levels are asked for, and for
  // "both" that comes before its ad.
  const auto configuration = test_kit::Build(test_kit::Asset(
      {{"free", "animals"}, {"ad", "animals", true, 0}, {"later", "animals", false, 3}, {"both", "animals", true, 3}},
      {"animals"}));
  auto property = std::make_shared<SaveProperty>(User::CurrentUserSaveData<float>{test_kit::Save({})});
  // The controller and its service share one save property, so the playable test and the level
  // count cannot come from different saves.
  auto clicks = std::make_shared<LevelClickedController<LevelConfigData>>(
      std::make_shared<LevelService>(property, std::make_shared<UnlockableLevelService>()), property);
  // The controller subscribes to the raw clicks during initialization; before that, a click would
  // change the raw property and tell nobody.
  clicks->Initialize();
  std::vector<std::pair<std::string, ClickedLevelIntent>> told;
  auto watch = clicks->LastClickedLevel().Subscribe([&](const LevelClickedInfo<LevelConfigData>& info) {
    // The initial info carries no level and is not a click, so it is left out of the list.
    if (info.LevelConfiguration) told.emplace_back(info.LevelConfiguration->Id(), info.ClickedLevelIntent);
  });
  // Level 1 comes round again at the end and must be told a second time.
  for (int index : {1, 2, 3, 4, 1}) clicks->LastRawClickedLevel().SetValueAndForceNotify(configuration->GetLevelConfiguration(index));
  using I = ClickedLevelIntent;
  const std::vector<std::pair<std::string, I>> expected = {{"free", I::LevelIsPlayable},
                                                           {"ad", I::DisplayRewardedAd},
                                                           {"later", I::MustCompleteMoreLevels},
                                                           {"both", I::MustCompleteMoreLevels},
                                                           {"free", I::LevelIsPlayable}};
  EXPECT_EQ(told, expected);
  watch.Dispose();
  clicks->Dispose();
}

TEST(LevelService, ReadsTheSaveOfTheMomentAndOnlyWinPerfectCompletes) {
  const auto configuration = test_kit::Build(test_kit::Asset({{"l1", "animals"}, {"l2", "animals", false, 1}}, {"animals"}));
  const auto& level = *configuration->GetLevelConfiguration(1);
  // The property starts with no save object in it, the state the service must handle before
  // loading.
  auto property = std::make_shared<SaveProperty>();
  const LevelService service(property, std::make_shared<UnlockableLevelService>());

  // Before any save is loaded nothing is completed and nothing is saved.
  EXPECT_FALSE(service.IsLevelCompleted(level));
  // The second level needs one saved level; a missing save counts as 0, and 0 is less than 1.
  EXPECT_FALSE(service.IsLevelPlayable(*configuration->GetLevelConfiguration(2)));

  const auto save = test_kit::Save({});
  property->SetValue({save});
  // A save now exists but holds no record for this level, which is another way of not being
  // completed.
  EXPECT_FALSE(service.IsLevelCompleted(level));
  for (const UserLevelStatus status : {UserLevelStatus::Win1Star, UserLevelStatus::Win2Stars, UserLevelStatus::Win3Stars,
                                       UserLevelStatus::WinPerfect, UserLevelStatus::Lose, UserLevelStatus::Locked,
                                       UserLevelStatus::Started}) {
    SCOPED_TRACE(static_cast<int>(status));
    // The same save object changed in place: the service sees it without a new value.
    save->SaveLevel("l1", std::make_shared<User::LevelSaveData<float>>(status, 100.0f));
    // Even three stars do not complete a level; only WinPerfect does, and a later status written
    // over it takes completion away again.
    EXPECT_EQ(service.IsLevelCompleted(level), status == UserLevelStatus::WinPerfect);
  }
  // The loop wrote one id over and over, so the save holds one level, exactly what the second
  // level needs. Its last status, Started, counts like any other.
  EXPECT_TRUE(service.IsLevelPlayable(*configuration->GetLevelConfiguration(2)));
}

// Builds the service through the container, which also checks that its declared dependencies can
// be met by these two bindings.
TEST(LevelService, AnEmptyUnlockedLevelSetNeverOpensAnAdLevel) {
  auto container = engine::di::Container::Create();
  container->Bind<LevelService::SaveProperty>().FromInstance(std::make_shared<SaveProperty>());
  container->Bind<LevelService::UnlockedLevels>().FromInstance(std::make_shared<UnlockableLevelService>());
  container->BindInterfacesTo<LevelService>().AsSingle();
  container->Start();
  const auto configuration =
      test_kit::Build(test_kit::Asset({{"free", "animals"}, {"ad", "animals", true, 0}}, {"animals"}));
  const auto service = container->Resolve<ILevelService>();
  EXPECT_TRUE(service->IsLevelPlayable(*configuration->GetLevelConfiguration(1)));
  // This level requires 0 saved levels, so the missing unlock alone keeps it closed.
  EXPECT_FALSE(service->IsLevelPlayable(*configuration->GetLevelConfiguration(2)));
  container->Dispose();
}

// Equality follows the identity of the configuration object, not its content, so infos from two
// builds of the same asset differ.
TEST(LevelClickedInfo, EqualOnlyForTheSameConfigurationObjectAndIntent) {
  const auto first = test_kit::Build(test_kit::Asset({{"l1", "animals"}}, {"animals"}));
  const auto second = test_kit::Build(test_kit::Asset({{"l1", "animals"}}, {"animals"}));
  const auto level = first->GetLevelConfiguration(1);
  const LevelClickedInfo<LevelConfigData> click{level, ClickedLevelIntent::DisplayRewardedAd};
  EXPECT_EQ(click, (LevelClickedInfo<LevelConfigData>{level, ClickedLevelIntent::DisplayRewardedAd}));
  EXPECT_NE(click, (LevelClickedInfo<LevelConfigData>{level, ClickedLevelIntent::LevelIsPlayable}));
  // Same id, same content, another object.
  EXPECT_NE(click,
            (LevelClickedInfo<LevelConfigData>{second->GetLevelConfiguration(1), ClickedLevelIntent::DisplayRewardedAd}));
}

TEST(PlayingLevelListItemAnimationStream, SubscribersHearOnlyLaterValues) {
  PlayingLevelListItemAnimationStream stream;
  // Sent before anyone subscribes, so it is lost: of three dispatched values, two are heard.
  stream.Dispatch(true);
  std::vector<bool> heard;
  auto subscription = stream.Subscribe([&](bool playing) { heard.push_back(playing); });
  stream.Dispatch(false);
  stream.Dispatch(true);
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

}  // namespace
