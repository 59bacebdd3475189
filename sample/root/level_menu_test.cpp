/*
 * Checks the click rules, the unlocking of levels and the list of categories to buy, against a
 * configuration built from JSON rows. LevelMenuBed wires the real click and unlock controllers to
 * one shared save, unlocked set and configuration, with hand-driven doubles for the menu state,
 * the finished games and the ad results. A test prepares the save, pushes a click or a result,
 * then reads the published infos or the unlocked set. Every push is handled inside its call, so
 * the tests never wait.
 */
#include "sample/root/level_menu.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/levels/category_controller.h"
#include "platform/config/game_configuration_asset.h"
#include "platform/config/test_payloads.h"
#include "sample/root/content_unlocking.h"
#include "ui/flow/levelflow/level_flow_test_kit.h"

namespace {

using namespace SampleGame::Scripts::Levels;
using Common::LevelConfig::GameConfiguration;
using ::Transitions::TransitionState;
using Info = LevelClickedInfo<LevelConfigData>;
using SampleConfiguration = GameConfiguration<LevelConfigData, CategoryConfigurationData>;
using ConfigurationPtr = Common::LevelConfig::GameConfigurationPtr<LevelConfigData, CategoryConfigurationData>;
using LevelPtr = std::shared_ptr<Level>;

// The defaults describe a free level: no ad and no saved levels required, so a row names only what
// its test is about.
struct MenuLevelRow {
  std::string id;
  std::string category;
  bool requireAd = false;
  int required = 0;
};
// An empty product leaves the category's ad-locked levels to the ad rule; any other text makes
// them playable without an ad.
struct MenuCategoryRow {
  std::string id;
  std::string product;
};

// Builds the configuration through the asset's JSON form. A row's place in the list sets its level
// index, counted from 1, so the first row is LevelAt(1).
std::shared_ptr<SampleConfiguration> BuildMenuConfiguration(const std::vector<MenuLevelRow>& levels, const std::vector<MenuCategoryRow>& categories,
                                        std::shared_ptr<Common::LevelConfig::IVirtualLevelGenerationService> generator = nullptr) {
  nlohmann::json levelList = nlohmann::json::array();
  for (const MenuLevelRow& row : levels) {
    levelList.push_back({{"LevelId", row.id},
                         {"CategoryId", row.category},
                         {"RequireAdDisplay", row.requireAd},
                         {"RequiredCompletedLevels", row.required},
                         {"Premium", false},
                         {"LevelConfigData", {{"name", row.id}}}});
  }
  nlohmann::json categoryList = nlohmann::json::array();
  for (const MenuCategoryRow& row : categories) {
    categoryList.push_back({{"CategoryId", row.id},
                            {"ParentId", ""},
                            {"ProductId", row.product},
                            {"SoftCurrencyCost", 0},
                            {"CategoryConfigData", nlohmann::json::object()}});
  }
  using Asset = Common::LevelConfig::GameConfigurationScriptableObject<LevelConfigData, CategoryConfigurationData>;
  // A test passes its own generator only when the answer for an index past the last row matters to
  // it.
  if (!generator) generator = std::make_shared<Common::LevelConfig::test_kit::ScriptedVirtualLevels>();
  return Common::LevelConfig::BuildGameConfiguration(
      Asset::FromJson({{"Version", "1"}, {"LevelConfigurations", levelList}, {"CategoryConfigurations", categoryList}}),
      std::move(generator), "en_US", engine::core::DateTime(2026, 1, 1));
}

// Value() returns whatever the field holds, while subscribers hear only what is pushed into the
// subject. Assigning the field therefore notifies nobody, so it has to be set before a controller
// reads it.
class MenuConfigurationProperty final : public Common::LevelConfig::IGameConfigurationReactiveProperty<LevelConfigData, CategoryConfigurationData> {
 public:
  const ConfigurationPtr& Value() const override { return value; }
  bool HasValue() const override { return true; }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<ConfigurationPtr> observer) override {
    return subject.SubscribeObserver(std::move(observer));
  }
  ConfigurationPtr value;
  engine::rx::Subject<ConfigurationPtr> subject;
};

// Requests to change menu are ignored, so the state moves only when a test calls Set.
class MenuStates final : public ::Transitions::ICurrentMenuStateController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<::Transitions::MenuState>& CurrentMenuState() const override { return state; }
  void TransitionToMenu(::Transitions::MenuType) override {}
  // The click controller reads the transition state alone, so the menu named here has no effect on
  // these tests.
  void Set(TransitionState transition) {
    ::Transitions::MenuState value;
    value.Current = ::Transitions::MenuType::SplashMenu;
    value.TransitionState = transition;
    state.SetValue(value);
  }
  engine::rx::ReactiveProperty<::Transitions::MenuState> state{::Transitions::MenuState{}};
};

using Completed = ::Transitions::IGameCompletedStream<LevelConfigData, float>;
using Result = ::Transitions::EndGameResult<LevelConfigData, float>;
using Rewarded = Common::Application::IAdRewardedResultStream<RewardedAdSourceType>;
using RewardedResult = Common::Application::AdRewardedResult<RewardedAdSourceType>;

// The click controller and the unlocking over one configuration, one save and one level set.
struct LevelMenuBed {
  std::shared_ptr<MenuConfigurationProperty> configuration = std::make_shared<MenuConfigurationProperty>();
  // Held as a writable property and given to the controllers, so levels saved by a test are seen
  // at the next click or result.
  std::shared_ptr<engine::rx::ReactiveProperty<::User::CurrentUserSaveData<float>>> save =
      std::make_shared<engine::rx::ReactiveProperty<::User::CurrentUserSaveData<float>>>(
          ::User::CurrentUserSaveData<float>{::User::UserSaveData<float>::CreateDefault()});
  // Shared by both controllers: what the unlocking adds here is what the next click consults.
  std::shared_ptr<Lettora::Scripts::Runtime::Levels::UnlockableLevelService> unlocked =
      std::make_shared<Lettora::Scripts::Runtime::Levels::UnlockableLevelService>();
  std::shared_ptr<MenuStates> menus = std::make_shared<MenuStates>();
  std::shared_ptr<::Transitions::testkit::PushStream<Completed, Result>> completed =
      std::make_shared<::Transitions::testkit::PushStream<Completed, Result>>();
  std::shared_ptr<::Transitions::testkit::PushStream<Rewarded, RewardedResult>> rewarded =
      std::make_shared<::Transitions::testkit::PushStream<Rewarded, RewardedResult>>();
  std::shared_ptr<LevelClickedController<LevelConfigData, CategoryConfigurationData, float>> clicks;
  std::shared_ptr<LevelUnlockedController<LevelConfigData, CategoryConfigurationData, float, float>> unlocking;
  // Every click outcome in order, without the initial empty one.
  std::vector<Info> published;
  engine::rx::Disposable listening;

  // The configuration and the Done state are in place before either controller is initialized. The
  // click controller is made first because the unlocking one takes it as a dependency.
  explicit LevelMenuBed(ConfigurationPtr config) {
    configuration->value = std::move(config);
    menus->Set(TransitionState::Done);
    clicks = std::make_shared<LevelClickedController<LevelConfigData, CategoryConfigurationData, float>>(configuration, save, unlocked, menus);
    clicks->Initialize();
    unlocking = std::make_shared<LevelUnlockedController<LevelConfigData, CategoryConfigurationData, float, float>>(
        unlocked, rewarded, clicks, completed, save, configuration);
    unlocking->Initialize();
    listening = clicks->LastClickedLevel().Subscribe([this](const Info& info) {
      // The property's starting value has a null level. Skipping it keeps the count equal to the
      // number of clicks that got through.
      if (info.LevelConfiguration) published.push_back(info);
    });
  }
  // The listener captures this bed and is cut first. The unlocking goes before the click
  // controller it was given.
  ~LevelMenuBed() {
    listening.Dispose();
    unlocking->Dispose();
    clicks->Dispose();
  }
  // The index starts at 1.
  LevelPtr LevelAt(int index) const { return configuration->value->GetLevelConfiguration(index); }
  // Forces the notification, so clicking the same level twice is two clicks and not one unchanged
  // value.
  void Click(const LevelPtr& level) { clicks->LastRawClickedLevel().SetValueAndForceNotify(level); }
  /// Saves `count` levels of the configuration (ids L1..), with a losing status.
  void SavePlayedLevels(int count) {
    // The ids are P1, P2 and so on, which match no configured level, so only the number of saved
    // levels matters. A later call with a larger count starts again from P1 and reuses the earlier
    // ids.
    for (int i = 1; i <= count; ++i)
      save->Value().UserSaveData->SaveLevel("P" + std::to_string(i),
                                            std::make_shared<::User::LevelSaveData<float>>(::User::UserLevelStatus::Lose, 0.0f));
  }
  // Pushes the result of a perfect win but saves nothing. A test that depends on the number of
  // saved levels calls SavePlayedLevels first.
  void Complete(int index) { completed->Push(Result(::User::UserLevelStatus::WinPerfect, LevelAt(index), 1.0f, 1)); }
};

// Walks through the branches of the click decision, including both sides of the required count and
// the precedence between the count, the shop product and the ad.
TEST(SampleLevelClicks, EachClickBecomesTheIntentOfTheLevelsRules) {
  // L3 needs 3 saved levels and an ad; L2 an ad; the shop category lets its ad levels be played.
  const std::vector<MenuLevelRow> levels = {
      {"L1", "plain"}, {"L2", "plain", true}, {"L3", "plain", true, 3}, {"S1", "shop", true}, {"S2", "shop", true, 3}};
  // levelIndex is the 1-based place in the rows above: 3 is L3 and 4 is S1.
  struct Case {
    const char* what;
    int levelIndex;
    int savedLevels;
    bool unlocked;
    ClickedLevelIntent intent;
  };
  // L3 shows the boundary: 2 saved is below 3 and asks for more levels, while 3 saved passes on to
  // the ad rule. S2 with 2 saved shows that a shop product waives the ad but not the count.
  const std::vector<Case> cases = {
      {"a free level", 1, 0, false, ClickedLevelIntent::LevelIsPlayable},
      {"an ad level", 2, 0, false, ClickedLevelIntent::DisplayRewardedAd},
      {"an ad level once unlocked", 2, 0, true, ClickedLevelIntent::LevelIsPlayable},
      {"too few saved levels, also ad-locked", 3, 2, false, ClickedLevelIntent::MustCompleteMoreLevels},
      {"exactly enough saved levels", 3, 3, false, ClickedLevelIntent::DisplayRewardedAd},
      {"an ad level of a shop category", 4, 0, false, ClickedLevelIntent::LevelIsPlayable},
      {"too few levels in a shop category", 5, 2, false, ClickedLevelIntent::MustCompleteMoreLevels},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new bed for each case keeps saves, unlocks and published clicks from leaking into the next
    // one.
    LevelMenuBed bed(BuildMenuConfiguration(levels, {{"plain", ""}, {"shop", "com.sample.shop"}}));
    bed.SavePlayedLevels(c.savedLevels);
    const LevelPtr level = bed.LevelAt(c.levelIndex);
    // Written straight into the set, so this case does not depend on the ad result handling.
    if (c.unlocked) bed.unlocked->UnlockContent(level->Id(), UnlockableContents::UnlockSource::RewardedAd);
    bed.Click(level);
    // An assertion rather than an expectation, because the lines below index the first element.
    ASSERT_EQ(bed.published.size(), 1u);
    EXPECT_EQ(bed.published[0].ClickedLevelIntent, c.intent);
    // Compares pointers: fetching a configured level again by its index yields the same object
    // that was clicked.
    EXPECT_EQ(bed.published[0].LevelConfiguration, level);
  }
}

// Covers the paths around the decision: a repeated click, a click in mid-transition, an imported
// level and a level of an unknown category.
TEST(SampleLevelClicks, RepeatsTwiceDropsDuringAMenuChangeAndPassesImportedLevelsAsTheyAre) {
  LevelMenuBed bed(BuildMenuConfiguration({{"L1", "plain"}}, {{"plain", ""}}));
  bed.Click(bed.LevelAt(1));
  bed.Click(bed.LevelAt(1));
  EXPECT_EQ(bed.published.size(), 2u);

  // The click that follows is the same as the two that were published; the transition state alone
  // makes the difference.
  bed.menus->Set(TransitionState::Opening);
  bed.Click(bed.LevelAt(1));
  EXPECT_EQ(bed.published.size(), 2u);
  // Back to Done, so the clicks below are judged by their category and not dropped by the menu
  // filter.
  bed.menus->Set(TransitionState::Done);

  // Neither looked up nor fetched again: the very object clicked is played.
  const LevelPtr imported = std::make_shared<Common::LevelConfig::LevelConfiguration<LevelConfigData>>(
      7, "X", "Imported", Common::LevelConfig::LevelType::Classic, engine::core::DateTime(2026, 1, 1), 0, false,
      std::make_shared<const LevelConfigData>(), true, 99, false);
  bed.Click(imported);
  ASSERT_EQ(bed.published.size(), 3u);
  EXPECT_EQ(bed.published[2], (Info{imported, ClickedLevelIntent::LevelIsPlayable}));

  // Its category is absent from the configuration and is not the imported one, so the click ends
  // in a warning and the count stays at 3.
  const LevelPtr stray = std::make_shared<Common::LevelConfig::LevelConfiguration<LevelConfigData>>(
      1, "Y", "nowhere", Common::LevelConfig::LevelType::Classic, engine::core::DateTime(2026, 1, 1), 0, false,
      std::make_shared<const LevelConfigData>(), false, 0, false);
  bed.Click(stray);
  EXPECT_EQ(bed.published.size(), 3u);
}

// Each finished game compares the saved count with what the levels require: nothing opens at 1
// saved, L3 and L4 open at 2, and L5 at 4.
TEST(SampleLevelUnlocking, PlayedLevelsUnlockTheLevelsThatAskedForThem) {
  LevelMenuBed bed(BuildMenuConfiguration(
      {{"L1", "c", true, 0}, {"L2", "c", true, 0}, {"L3", "c", true, 2}, {"L4", "c", true, 2}, {"L5", "c", true, 4}}, {{"c", ""}}));
  bed.SavePlayedLevels(1);
  // One saved level is short of the 2 that L3 asks for, so this result unlocks nothing there.
  bed.Complete(1);
  EXPECT_FALSE(bed.unlocked->HasUnlockedContent("L3"));
  bed.SavePlayedLevels(2);
  bed.Complete(2);
  for (const char* id : {"L3", "L4"}) {
    ASSERT_TRUE(bed.unlocked->GetContent(id).HasValue()) << id;
    // The source tells this unlock apart from one earned by watching an ad.
    EXPECT_EQ(bed.unlocked->GetContent(id).Value().Source, UnlockableContents::UnlockSource::CompletedLevels);
  }
  // L1 and L2 require no saved levels, so the count never opens them and their ad remains. L5
  // still lacks two of its four.
  for (const char* id : {"L1", "L2", "L5"}) EXPECT_FALSE(bed.unlocked->HasUnlockedContent(id)) << id;
  bed.SavePlayedLevels(4);
  // Which level was finished does not matter for L5: the result at index 3 triggers the check, and
  // the 4 saved levels satisfy it.
  bed.Complete(3);
  EXPECT_TRUE(bed.unlocked->HasUnlockedContent("L5"));
}

// Two levels are configured, so index 3 is the first that the generator answers for. The unlocking
// must handle indexes 1 and 2 and end there.
TEST(SampleLevelUnlocking, TheWalkStopsAtTheFirstMissingIndexOrVirtualLevel) {
  auto generator = std::make_shared<Common::LevelConfig::test_kit::ScriptedVirtualLevels>();
  // The answer is marked as virtual and carries the id suffix that the last expectation looks for.
  generator->answer = Common::LevelConfig::VirtualLevelInfo{"_loop_1", 3, 1, true};
  LevelMenuBed bed(BuildMenuConfiguration({{"L1", "c", false, 1}, {"L2", "c", false, 1}}, {{"c", ""}}, generator));
  bed.SavePlayedLevels(1);
  bed.Complete(1);
  // Neither level asks for an ad, yet both enter the set: the required count alone puts them
  // there.
  EXPECT_TRUE(bed.unlocked->HasUnlockedContent("L1"));
  EXPECT_TRUE(bed.unlocked->HasUnlockedContent("L2"));
  // This id would be in the set had the walk gone on into the generated levels.
  EXPECT_FALSE(bed.unlocked->HasUnlockedContent("L1_loop_1"));
}

// An ad result does not name a level, so the unlocking has to combine it with the last click. The
// source and the result type must both match.
TEST(SampleLevelUnlocking, OnlyACompletedLevelUnlockAdUnlocksTheLevelClickedLast) {
  LevelMenuBed bed(BuildMenuConfiguration({{"L1", "c"}, {"L2", "c", true}}, {{"c", ""}}));
  auto result = [](RewardedAdSourceType source, Common::Application::AdRewardedResultType type) {
    RewardedResult r;
    r.SourceInfo = source;
    r.ResultType = type;
    return r;
  };
  using Type = Common::Application::AdRewardedResultType;
  bed.rewarded->Push(result(RewardedAdSourceType::LevelUnlock, Type::Completed));  // nothing clicked yet
  // Makes L2 the last clicked level, so each result below could unlock it if its source and type
  // were accepted.
  bed.Click(bed.LevelAt(2));
  // Three refusals: the right source with a skipped ad, the right source with a failed ad, and a
  // completed ad from another source.
  bed.rewarded->Push(result(RewardedAdSourceType::LevelUnlock, Type::Skipped));
  bed.rewarded->Push(result(RewardedAdSourceType::LevelUnlock, Type::Error));
  bed.rewarded->Push(result(RewardedAdSourceType::InGameHint, Type::Completed));
  EXPECT_FALSE(bed.unlocked->HasUnlockedContent("L2"));

  bed.rewarded->Push(result(RewardedAdSourceType::LevelUnlock, Type::Completed));
  ASSERT_TRUE(bed.unlocked->GetContent("L2").HasValue());
  EXPECT_EQ(bed.unlocked->GetContent("L2").Value().Source, UnlockableContents::UnlockSource::RewardedAd);
  // The same click that asked for an ad before now finds the id in the shared set, which shows
  // both controllers working on it together.
  bed.Click(bed.LevelAt(2));
  EXPECT_EQ(bed.published.back().ClickedLevelIntent, ClickedLevelIntent::LevelIsPlayable);
}

// Uses the category controller directly, without the bed, since neither clicks nor unlocks take
// part.
TEST(SampleCategories, TheCategoriesToBuyAreThoseWithAProductInRingOrder) {
  auto config = BuildMenuConfiguration({{"L1", "a"}, {"L2", "b"}, {"L3", "c"}, {"L4", "d"}},
                                       {{"a", ""}, {"b", ""}, {"c", "com.sample.c"}, {"d", ""}});
  auto property = std::make_shared<MenuConfigurationProperty>();
  property->value = config;
  // The category service reads this property while the controller reads the other one, so both are
  // given the same configuration.
  auto current = std::make_shared<engine::rx::ReactiveProperty<Common::LevelConfig::CurrentGameConfiguration<LevelConfigData, CategoryConfigurationData>>>(
      Common::LevelConfig::CurrentGameConfiguration<LevelConfigData, CategoryConfigurationData>{config, nullptr});
  auto loads = std::make_shared<::Transitions::testkit::PushStream<::Transitions::ILoadGameLevelStream<LevelConfigData, float>>>();
  auto loaded = std::make_shared<::Transitions::testkit::PushStream<::Loading::ILoadingCompletedStream>>();
  Lettora::Scripts::Runtime::Levels::Controllers::CategoryController<LevelConfigData, CategoryConfigurationData, float> categories(
      loads, property, std::make_shared<Lettora::Scripts::Runtime::Levels::CategoryService<LevelConfigData, CategoryConfigurationData>>(current),
      loaded);
  categories.Initialize();
  // Initializing is not enough: the list is filled only once the loading has completed.
  EXPECT_TRUE(categories.CategoriesToBuy().empty());
  loaded->Push(engine::rx::Unit{});
  ASSERT_EQ(categories.CategoriesToBuy().size(), 1u);
  EXPECT_EQ(categories.CategoriesToBuy()[0]->Id(), "c");
  ASSERT_TRUE(categories.PlayableCategories().Value());
  // All four are listed as playable, c among them: having a product does not take a category out
  // of this list.
  EXPECT_EQ(categories.PlayableCategories().Value()->size(), 4u);
  categories.Dispose();
}

}  // namespace
