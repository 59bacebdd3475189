/*
 * Checks level, category and daily-puzzle configurations, their lookups, the looping of levels
 * past the last real one, and the building of configurations from JSON assets. Small helpers build
 * either finished objects by hand or JSON text, so a lookup test does not depend on asset parsing.
 * The builder tests send JSON through the asset type's FromJson and then the build function. A
 * scripted generator is shared between a test and the game it is given to, which lets the test
 * change the answer mid-run and inspect the calls. Many checks compare shared pointers, so they
 * tell the same object from an equal copy.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/io/json_parse.h"
#include "platform/config/game_configuration.h"
#include "platform/config/game_configuration_asset.h"
#include "platform/config/test_payloads.h"
#include "platform/config/virtual_level_loop.h"

namespace Common::LevelConfig {
namespace {

using engine::core::DateTime;
using nlohmann::json;
using test_kit::CategoryPayload;
using test_kit::LevelPayload;
using test_kit::ScriptedVirtualLevels;

using Level = std::shared_ptr<ILevelConfiguration<LevelPayload>>;
using Game = GameConfiguration<LevelPayload, CategoryPayload>;

// Serves as the date of the hand-built classic levels and as the date handed to the builder, whose
// levels are expected to carry it.
const DateTime kToday(2026, 3, 1);

// Each call allocates its own payload, so comparing payload pointers shows which level a copy was
// derived from, although the words are the same throughout.
Level Classic(int32_t index, std::string id) {
  return std::make_shared<LevelConfiguration<LevelPayload>>(
      index, std::move(id), "cat", LevelType::Classic, kToday, 0, false,
      std::make_shared<const LevelPayload>(LevelPayload{{"WORD"}}), false, 0, false);
}

// The index argument is a fixed 1; the level index that the tests expect of a daily level comes
// from the date instead.
Level Daily(DateTime date, std::string id) {
  return std::make_shared<LevelConfiguration<LevelPayload>>(1, std::move(id), "", LevelType::DailyPuzzle, date, 0,
                                                            false, std::make_shared<const LevelPayload>(), false, 0,
                                                            false);
}

// Ids and indices count from 1 while the list counts from 0, so "lvl7" sits at position 6. All the
// levels belong to the one category "cat".
std::shared_ptr<Game> Levels(int count, std::shared_ptr<IVirtualLevelGenerationService> generator) {
  std::vector<Level> levels;
  for (int i = 1; i <= count; ++i) levels.push_back(Classic(i, "lvl" + std::to_string(i)));
  Game::CategoryTable categories;
  // The category takes its copy of the list here, before the list is moved into the game below;
  // the other way round it would receive a moved-from vector.
  categories.Add("cat", std::make_shared<CategoryConfiguration<LevelPayload, CategoryPayload>>(
                            1, "cat", 0, std::make_shared<const CategoryPayload>(), levels, ""));
  return std::make_shared<Game>("1", std::move(levels), std::move(categories), std::move(generator), "en_US");
}

TEST(LevelConfiguration, DailyIndexIsTheDateAsDigitsAndFollowsACopy) {
  const Level daily = Daily(DateTime(2024, 3, 15), "d");
  // Year, month and day are packed as decimal digits: 2024 * 10000 + 3 * 100 + 15 = 20240315.
  EXPECT_EQ(daily->LevelIndex(), 20240315);
  // The second argument returns as DailyIndex and plays no part in LevelIndex, which follows the
  // new date.
  const Level copy = daily->CopyWithNewDate(DateTime(2024, 5, 2), 3);
  EXPECT_EQ(copy->LevelIndex(), 20240502);
  EXPECT_EQ(copy->DailyIndex(), 3);
  EXPECT_EQ(copy->LevelConfigData(), daily->LevelConfigData());  // the payload is shared, not copied
}

TEST(LevelConfiguration, EqualsComparesIdsOnly) {
  const Level a = Classic(1, "same");
  // Index, category, payload and flags all differ from the first level; only the id matches, so
  // equality can come from nothing else.
  const Level b = std::make_shared<LevelConfiguration<LevelPayload>>(
      7, "same", "other", LevelType::Classic, kToday, 0, true,
      std::make_shared<const LevelPayload>(LevelPayload{{"OTHER"}}), true, 3, true);
  EXPECT_TRUE(a->Equals(b.get()));
  EXPECT_FALSE(a->Equals(nullptr));
  // The temporary level lives until the end of the full statement, so the raw pointer taken from
  // it stays valid during the call.
  EXPECT_FALSE(a->Equals(Classic(1, "different").get()));
}

TEST(CategoryConfiguration, NamesItsLocalisationKey) {
  CategoryConfiguration<LevelPayload, CategoryPayload> category(1, "animals", 0, nullptr, {}, "");
  EXPECT_EQ(category.LocalizationKeyName(), "Category_animals_Name");
}

TEST(GameConfiguration, GetLevelConfigurationCoversEveryRange) {
  // The test keeps its own pointer to the generator because it sets the answer after the game has
  // been built.
  auto generator = std::make_shared<ScriptedVirtualLevels>();
  const auto game = Levels(500, generator);
  const auto& list = game->LevelConfigurationsList();
  // Indices start at 1, so zero and negative ones fall back to the first level instead of failing.
  EXPECT_EQ(game->GetLevelConfiguration(0), list.front());
  EXPECT_EQ(game->GetLevelConfiguration(-3), list.front());
  EXPECT_EQ(game->GetLevelConfiguration(500), list.back());

  EXPECT_EQ(game->GetLevelConfiguration(501), list.front());  // the generator answers nothing
  // The fields are the id postfix, the wanted index, the index of the original level and the
  // virtual flag.
  generator->answer = VirtualLevelInfo{"_loop_1", 501, 7, true};
  const Level generated = game->GetLevelConfiguration(501);
  // The id joins that of original 7 with the postfix, while the index is the wanted 501, not 7.
  EXPECT_EQ(generated->Id(), "lvl7_loop_1");
  EXPECT_EQ(generated->LevelIndex(), 501);
  EXPECT_TRUE(generated->IsVirtual());
  // Original index 7 is list position 6; the same payload pointer shows that the generated level
  // shares the original's content.
  EXPECT_EQ(generated->LevelConfigData(), list[6]->LevelConfigData());
  // The generator is told the wanted index and the number of real levels, in that order.
  EXPECT_EQ(generator->calls.back(), (std::pair<int32_t, int32_t>{501, 500}));

  generator->answer = VirtualLevelInfo{"_loop_1", 501, 900, true};  // no such original: the first level
  EXPECT_EQ(game->GetLevelConfiguration(501), list.front());
}

TEST(GameConfiguration, TryGetNextLevelGoesPastTheLastLevelOnlyThroughTheGenerator) {
  auto generator = std::make_shared<ScriptedVirtualLevels>();
  const auto game = Levels(500, generator);
  // The argument is the current index, not the wanted one: 499 yields level 500, which is still a
  // real level and needs no generator.
  EXPECT_EQ(game->TryGetNextLevel(499).Value(), game->LevelConfigurationsList().back());
  // Level 501 would have to be generated and no answer is set yet, so the result is empty.
  // GetLevelConfiguration differs here: it falls back to the first level.
  EXPECT_FALSE(game->TryGetNextLevel(500).HasValue());

  generator->answer = VirtualLevelInfo{"_loop_2", 501, 42, true};
  const auto next = game->TryGetNextLevel(500);
  ASSERT_TRUE(next.HasValue());
  EXPECT_EQ(next.Value()->Id(), "lvl42_loop_2");
  const auto again = game->TryGetNextLevel(500);
  EXPECT_NE(again.Value(), next.Value());                  // a new object each time...
  EXPECT_TRUE(again.Value()->Equals(next.Value().get()));  // ...equal by id

  // Earlier calls are dropped so that the emptiness check below speaks for the next request alone.
  generator->calls.clear();
  // Adding one to the largest int32_t would overflow, so the request has to end with an empty
  // result before the generator is asked.
  EXPECT_FALSE(game->TryGetNextLevel(std::numeric_limits<int32_t>::max()).HasValue()) << "no index past the last";
  EXPECT_TRUE(generator->calls.empty());
}

TEST(GameConfiguration, ARepeatedLevelIdRaisesDuplicateKey) {
  // Two separate objects with different indices share an id; the id alone makes them collide.
  std::vector<Level> levels{Classic(1, "a"), Classic(2, "a")};
  EXPECT_THROW(Game("1", levels, {}, std::make_shared<ScriptedVirtualLevels>(), "en_US"), DuplicateKeyException);
}

TEST(GameConfiguration, CategoryLookups) {
  const auto game = Levels(3, std::make_shared<ScriptedVirtualLevels>());
  EXPECT_TRUE(game->ContainsCategory("cat"));
  // Categories and levels are looked up separately, so a level id is not found among the
  // categories even though that level exists.
  EXPECT_FALSE(game->ContainsCategory("lvl1"));
  EXPECT_TRUE(game->ContainsLevel("lvl1"));
  EXPECT_THROW(game->GetCategoryConfiguration("lvl1"), KeyNotFoundException);
}

class DailyGameConfigurationTest : public ::testing::Test {
 protected:
  // Ids come from the day of the month alone (3 January gives "d3"), so the dates of one call must
  // differ in their day to get distinct ids.
  std::shared_ptr<DailyGameConfiguration<LevelPayload>> Days(const std::vector<DateTime>& dates) {
    DailyGameConfiguration<LevelPayload>::LevelTable table;
    for (const DateTime& date : dates)
      table.Add("d" + std::to_string(date.Day()), Daily(date, "d" + std::to_string(date.Day())));
    return std::make_shared<DailyGameConfiguration<LevelPayload>>("en_US", "1", std::move(table));
  }
};

TEST_F(DailyGameConfigurationTest, CyclesPastTheLastConfiguredDayInDateOrder) {
  // Listed out of date order: the cycle follows the dates, not the table.
  const auto daily = Days({DateTime(2024, 1, 3), DateTime(2024, 1, 1), DateTime(2024, 1, 2)});
  const auto& table = daily->LevelsById();
  // For a configured day the table's own object is returned, not a copy.
  EXPECT_EQ(daily->GetDailyPuzzleForDate(DateTime(2024, 1, 2, 18, 30), 0), table.At("d2"));  // time of day ignored

  // The expected ids fit the number of days after the last configured date, modulo 3, used as a
  // position from 0 in date order: 4 January is 1 day on, so "d2"; 6 January is 3 days on, 3 % 3 =
  // 0, so "d1".
  const struct {
    DateTime date;
    const char* reused;
  } cases[] = {{DateTime(2024, 1, 4), "d2"},
               {DateTime(2024, 1, 5), "d3"},
               {DateTime(2024, 1, 6), "d1"},
               {DateTime(2024, 1, 7), "d2"}};
  for (const auto& c : cases) {
    const Level level = daily->GetDailyPuzzleForDate(c.date, 0);
    EXPECT_EQ(level->Id(), c.reused) << c.date.Day();
    // The reused puzzle carries the requested date, not the date of the day it was taken from.
    EXPECT_EQ(level->Date(), c.date);
    EXPECT_NE(level, table.At(c.reused));  // a dated copy
  }
  // Another index of a configured day is not configured: it cycles too.
  EXPECT_EQ(daily->GetDailyPuzzleForDate(DateTime(2024, 1, 3), 1)->DailyIndex(), 1);
}

TEST_F(DailyGameConfigurationTest, AMissingDayBeforeTheLastRaisesOutOfRangeOnDate) {
  // The "G" date format depends on the current culture, so the culture is pinned for the whole
  // test to keep the message predictable.
  engine::core::ScopedCurrentCulture invariant(engine::core::Culture::Invariant());
  const auto daily = Days({DateTime(2024, 1, 1), DateTime(2024, 1, 3)});
  // One date lies before the first configured day and the other in the gap between the two.
  // Cycling starts only after the last day, so neither may borrow another day's puzzle.
  for (const DateTime& date : {DateTime(2023, 12, 31), DateTime(2024, 1, 2)}) {
    // A try block is used instead of EXPECT_THROW because the parameter name and the message are
    // inspected too.
    try {
      (void)daily->GetDailyPuzzleForDate(date, 0);
      // Without this line the test would pass silently if the call returned normally.
      ADD_FAILURE() << "no error";
    } catch (const Brovik::Common::ArgumentOutOfRangeException& error) {
      EXPECT_EQ(error.ParamName(), "date");
      // The message is searched, not compared whole, so further text around the sentence does not
      // matter.
      EXPECT_NE(std::string(error.what())
                    .find("Missing date " + engine::core::FormatDateTime(date, "G") + " in daily puzzle !"),
                std::string::npos)
          << error.what();
    }
  }
}

TEST_F(DailyGameConfigurationTest, OneDayServesEveryLaterDateAndNoneServesNothing) {
  const auto one = Days({DateTime(2024, 1, 1)});
  // With a single configured day the cycle has length 1, so any later date lands on it however far
  // away it is.
  EXPECT_EQ(one->GetDailyPuzzleForDate(DateTime(2030, 6, 9), 0)->Id(), "d1");
  // An empty table has no last day to cycle from and raises a different exception from the one for
  // a missing date.
  EXPECT_THROW(Days({})->GetDailyPuzzleForDate(DateTime(2024, 1, 1), 0), InvalidOperationException);
}

TEST(VirtualLevelLoop, ReplaysTheLevelsFromTheLoopStart) {
  // With 5 real levels a start of 3 repeats levels 3, 4 and 5, a span of 5 - 3 + 1 = 3. For wanted
  // index 9 the offset past the first virtual level is 9 - 6 = 3: 3 % 3 = 0 gives original 3, and
  // 3 / 3 + 1 = 2 gives "_loop_2".
  const VirtualLevelLoop loop{true, 3};
  const struct {
    int32_t wanted;
    int32_t original;
    const char* postfix;
  } cases[] = {{6, 3, "_loop_1"}, {7, 4, "_loop_1"}, {8, 5, "_loop_1"}, {9, 3, "_loop_2"}, {12, 3, "_loop_3"}};
  for (const auto& c : cases) {
    const auto info = loop.GetVirtualLevelInfo(c.wanted, 5);
    ASSERT_TRUE(info.HasValue());
    EXPECT_EQ(info.Value(), (VirtualLevelInfo{c.postfix, c.wanted, c.original, true})) << c.wanted;
  }
  // An index within the real levels maps to itself, with no postfix and not marked virtual.
  EXPECT_EQ(loop.GetVirtualLevelInfo(5, 5).Value(), (VirtualLevelInfo{"", 5, 5, false}));
  EXPECT_FALSE((VirtualLevelLoop{false, 3}.GetVirtualLevelInfo(6, 5).HasValue()));
  // Starting at the last level is allowed: the span is 1, so every further index repeats level 5.
  EXPECT_EQ((VirtualLevelLoop{true, 5}.GetVirtualLevelInfo(9, 5).Value().originalIndex), 5);
}

TEST(VirtualLevelLoop, AStartOutsideTheLevelsSwitchesTheLoopOffNotADivisionByZero) {
  // Valid starts run from 1 to the level count. A start of 6 with 5 levels is the critical one, as
  // the span 5 - 6 + 1 would be 0 and could not serve as a divisor.
  for (const int32_t start : {0, -2, 6, 100}) {
    const VirtualLevelLoop loop{true, start};
    // CheckStart holds a value when it objects to the start and is empty when the start is
    // acceptable.
    EXPECT_TRUE(loop.CheckStart(5).has_value()) << start;
    EXPECT_FALSE(loop.GetVirtualLevelInfo(6, 5).HasValue()) << start;
    // A bad start affects only indices past the last level; real levels still resolve to
    // themselves.
    EXPECT_EQ(loop.GetVirtualLevelInfo(5, 5).Value(), (VirtualLevelInfo{"", 5, 5, false})) << start;
  }
  // Both ends of the range, the first and the last level, are accepted.
  EXPECT_FALSE((VirtualLevelLoop{true, 1}.CheckStart(5).has_value()));
  EXPECT_FALSE((VirtualLevelLoop{true, 5}.CheckStart(5).has_value()));
  EXPECT_FALSE((VirtualLevelLoop{false, 0}.CheckStart(5).has_value()));  // off: the start is not used
}

// Both arguments are spliced in as raw JSON text, so each must be a complete array.
nlohmann::json GameAsset(const char* categories, const char* levels) {
  return engine::io::ParseJson(std::string(R"({"Version": "7", "CategoryConfigurations": )") + categories +
                               R"(, "LevelConfigurations": )" + levels + "}");
}

// The id is inserted without escaping, so it must not contain quotes or backslashes.
std::string CategoryJson(const char* id) {
  return std::string(R"({"CategoryId": ")") + id +
         R"(", "ParentId": "", "ProductId": "", "SoftCurrencyCost": 10, "CategoryConfigData": {}})";
}

// The fixed values (2 completed levels, premium, two words) are read back by the test that follows
// a level through the builder.
std::string LevelJson(const char* id, const char* category) {
  return std::string(R"({"LevelId": ")") + id + R"(", "CategoryId": ")" + category +
         R"(", "RequireAdDisplay": false, "RequiredCompletedLevels": 2, "Premium": true,
             "LevelConfigData": {"words": ["CAT", "DOG"]}})";
}

// The generator passed here has no answer set, so a game built this way offers no levels beyond
// those of its asset.
std::shared_ptr<Game> BuildFrom(const nlohmann::json& document) {
  return BuildGameConfiguration(GameConfigurationScriptableObject<LevelPayload, CategoryPayload>::FromJson(document),
                                std::make_shared<ScriptedVirtualLevels>(), "fr_FR", kToday);
}

TEST(BuildGameConfiguration, BuildsTheCategoryRingAndNumbersLevelsInAssetOrder) {
  const std::string categories = "[" + CategoryJson("A") + "," + CategoryJson("B") + "," + CategoryJson("C") + "]";
  // The levels alternate between categories on purpose: numbering follows the asset (l1, l2, l3),
  // while B must collect l1 and l3 in that same order.
  const std::string levels = "[" + LevelJson("l1", "B") + "," + LevelJson("l2", "A") + "," + LevelJson("l3", "B") + "]";
  const auto game = BuildFrom(GameAsset(categories.c_str(), levels.c_str()));
  const auto& a = game->GetCategoryConfiguration("A");
  const auto& b = game->GetCategoryConfiguration("B");
  const auto& c = game->GetCategoryConfiguration("C");
  // The ring closes at its ends: the first category's predecessor is the last one, and the last
  // one's successor is the first.
  EXPECT_EQ(a->PreviousCategory(), c);
  EXPECT_EQ(c->NextCategory(), a);
  EXPECT_EQ(b->PreviousCategory(), a);
  EXPECT_EQ(a->NextCategory(), b);
  EXPECT_EQ(b->Index(), 2);
  EXPECT_EQ(game->Version(), "7");
  EXPECT_EQ(game->Language(), "fr_FR");

  const Level first = game->GetLevelConfiguration(1);
  EXPECT_EQ(first->Id(), "l1");
  EXPECT_EQ(first->LevelIndex(), 1);
  // The asset gives this level no date, so it takes the one passed to the builder.
  EXPECT_EQ(first->Date(), kToday);
  EXPECT_EQ(first->RequiredCompletedLevels(), 2);
  EXPECT_TRUE(first->Premium());
  EXPECT_EQ(first->LevelConfigData()->words, (std::vector<std::string>{"CAT", "DOG"}));
  ASSERT_EQ(b->Levels().size(), 2u);
  EXPECT_EQ(b->Levels()[1]->Id(), "l3");
  EXPECT_EQ(game->CategoryConfigurations()[2].first, "C");
}

TEST(BuildGameConfiguration, ASingleCategoryIsItsOwnNeighbour) {
  const std::string categories = "[" + CategoryJson("only") + "]";
  const std::string levels = "[" + LevelJson("l1", "only") + "]";
  const auto game = BuildFrom(GameAsset(categories.c_str(), levels.c_str()));
  const auto& only = game->GetCategoryConfiguration("only");
  // With one category, wrapping round in either direction returns to the start, so the links are
  // neither null nor empty.
  EXPECT_EQ(only->NextCategory(), only);
  EXPECT_EQ(only->PreviousCategory(), only);
}

TEST(BuildGameConfiguration, ACategoryKeptAfterItsConfigurationStillLeadsRoundTheRing) {
  const std::string categories = "[" + CategoryJson("A") + "," + CategoryJson("B") + "," + CategoryJson("C") + "]";
  const std::string levels = "[" + LevelJson("l1", "B") + "]";
  std::shared_ptr<ICategoryConfiguration<LevelPayload, CategoryPayload>> kept;
  // A weak pointer watches the game without extending its life.
  std::weak_ptr<Game> freed;
  {
    const auto game = BuildFrom(GameAsset(categories.c_str(), levels.c_str()));
    kept = game->GetCategoryConfiguration("B");
    freed = game;
  }
  // Confirms that the game is really gone; otherwise the walk below could succeed merely because
  // the game still held the categories.
  ASSERT_TRUE(freed.expired());
  // Only B is held from outside, so each step depends on the ring itself to keep the other
  // categories alive.
  auto forward = kept;
  for (const char* id : {"C", "A", "B"}) {
    forward = forward->NextCategory();
    ASSERT_NE(forward, nullptr) << id;
    EXPECT_EQ(forward->Id(), id);
  }
  EXPECT_EQ(forward, kept);
  auto backward = kept;
  for (const char* id : {"A", "C", "B"}) {
    backward = backward->PreviousCategory();
    ASSERT_NE(backward, nullptr) << id;
    EXPECT_EQ(backward->Id(), id);
  }
  EXPECT_EQ(backward, kept);
  // The kept category also keeps its own levels, independently of the game's list.
  ASSERT_EQ(kept->Levels().size(), 1u);
  EXPECT_EQ(kept->Levels()[0]->Id(), "l1");
}

TEST(BuildGameConfiguration, ARepeatedCategoryIdReplacesTheEarlierOneInTheRingToo) {
  const struct {
    std::vector<const char*> entries;
    const char* ring;  // ids from the category of index 1, following NextCategory
  } cases[] = {{{"A", "B", "C", "B"}, "ABC"}, {{"A", "B", "A"}, "AB"}, {{"A", "A"}, "A"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ring);
    // Categories start empty and are appended below; the one level refers to A because A occurs in
    // every case.
    json document = GameAsset("[]", ("[" + LevelJson("l1", "A") + "]").c_str());
    for (size_t i = 0; i < c.entries.size(); ++i) {
      json entry = engine::io::ParseJson(CategoryJson(c.entries[i]));
      entry["ProductId"] = "entry " + std::to_string(i);  // tells the occurrences apart
      document["CategoryConfigurations"].push_back(entry);
    }
    const auto game = BuildFrom(document);
    const std::string ring = c.ring;
    ASSERT_EQ(game->CategoryConfigurations().size(), ring.size());
    for (size_t i = 0; i < ring.size(); ++i) {
      const auto& category = game->GetCategoryConfiguration(std::string(1, ring[i]));
      // Searching from the back finds the last occurrence. The std::string operand makes this a
      // comparison of text, not of character pointers.
      const auto last = std::find(c.entries.rbegin(), c.entries.rend(), std::string(1, ring[i]));
      // Turns the reverse iterator into a forward position: for B in A, B, C, B the distance to
      // rend is 4, and 4 - 1 = 3.
      EXPECT_EQ(category->ShopProductId(), "entry " + std::to_string(c.entries.rend() - last - 1));
      EXPECT_EQ(category->Index(), static_cast<int32_t>(i) + 1);
      EXPECT_EQ(game->CategoryConfigurations()[i].second, category);
      const auto next = category->NextCategory();
      ASSERT_NE(next, nullptr);
      // The modulo takes the last category back to the first: with three entries, (2 + 1) % 3 = 0.
      EXPECT_EQ(next, game->GetCategoryConfiguration(std::string(1, ring[(i + 1) % ring.size()])));
      EXPECT_EQ(next->PreviousCategory(), category);
    }
    // The level must hang on the A that survived, and be the same object as in the game's own
    // list.
    EXPECT_EQ(game->GetLevelConfiguration(1), game->GetCategoryConfiguration("A")->Levels().at(0));
  }
}

TEST(BuildGameConfiguration, ALinkLeadsOnlyToACategoryOfTheSameRing) {
  const std::string categories = "[" + CategoryJson("A") + "," + CategoryJson("B") + "," + CategoryJson("C") + "]";
  const std::string levels = "[" + LevelJson("l1", "A") + "]";
  const auto game = BuildFrom(GameAsset(categories.c_str(), levels.c_str()));
  // Built from the same asset, so its categories have the same ids; only belonging to another ring
  // sets them apart.
  const auto other = BuildFrom(GameAsset(categories.c_str(), levels.c_str()));
  const auto& a = game->GetCategoryConfiguration("A");
  // Relinking within the ring is allowed, even when it skips B.
  a->NextCategory(game->GetCategoryConfiguration("C"));
  EXPECT_EQ(a->NextCategory(), game->GetCategoryConfiguration("C"));

  // Declared by its interface type so that the braced list below has one element type, which its
  // deduction requires.
  const std::shared_ptr<ICategoryConfiguration<LevelPayload, CategoryPayload>> outside =
      std::make_shared<CategoryConfiguration<LevelPayload, CategoryPayload>>(1, "X", 0, nullptr,
                                                                             std::vector<Level>{}, "");
  EXPECT_EQ(outside->NextCategory(), nullptr);
  // Covers a category in no ring, one from another ring, and a null pointer; the setters refuse
  // them all in both directions.
  for (const auto& stranger : {outside, other->GetCategoryConfiguration("B"),
                               std::shared_ptr<ICategoryConfiguration<LevelPayload, CategoryPayload>>()}) {
    EXPECT_THROW(a->NextCategory(stranger), InvalidOperationException);
    EXPECT_THROW(a->PreviousCategory(stranger), InvalidOperationException);
  }
  // The rule holds from the other side too: a category without a ring cannot link into one.
  EXPECT_THROW(outside->NextCategory(a), InvalidOperationException);
}

TEST(BuildGameConfiguration, RefusesBrokenAssets) {
  const std::string one = "[" + CategoryJson("A") + "]";
  const std::string good = "[" + LevelJson("l1", "A") + "]";
  const std::string twice = "[" + LevelJson("l1", "A") + "," + LevelJson("l1", "A") + "]";
  // "Z" is not among the declared categories, so this level has nowhere to go.
  const std::string stray = "[" + LevelJson("l1", "Z") + "]";
  EXPECT_THROW(BuildFrom(GameAsset("[]", good.c_str())), GameConfigurationAssetException);
  EXPECT_THROW(BuildFrom(GameAsset(one.c_str(), "[]")), GameConfigurationAssetException);
  EXPECT_THROW(BuildFrom(GameAsset(one.c_str(), stray.c_str())), GameConfigurationAssetException);
  // A repeated level id is an error, unlike a repeated category id, which replaces the earlier
  // entry.
  EXPECT_THROW(BuildFrom(GameAsset(one.c_str(), twice.c_str())), DuplicateKeyException);
  auto missingMember = GameAsset(one.c_str(), good.c_str());
  missingMember["LevelConfigurations"][0].erase("Premium");
  EXPECT_THROW(BuildFrom(missingMember), nlohmann::json::exception);
  // Integers are read checked: a float or a number beyond 32 bits is refused, never cast.
  struct Number {
    const char* list;
    const char* member;
    nlohmann::json value;
  };
  // 1e10 is a float and also too large, 2.5 has a fraction, and 4294967296 is a true integer,
  // 2^32, just past what 32 bits can hold.
  const Number numbers[] = {{"LevelConfigurations", "RequiredCompletedLevels", 1e10},
                            {"LevelConfigurations", "RequiredCompletedLevels", 2.5},
                            {"CategoryConfigurations", "SoftCurrencyCost", 4294967296LL}};
  for (const Number& number : numbers) {
    // The asset is rebuilt on each pass, so exactly one bad number is present at a time.
    auto wide = GameAsset(one.c_str(), good.c_str());
    wide[number.list][0][number.member] = number.value;
    EXPECT_THROW(BuildFrom(wide), nlohmann::json::exception) << number.member << " = " << number.value.dump();
  }
}

TEST(BuildDailyGameConfiguration, DatesLevelsAndRefusesAnImpossibleDate) {
  const auto asset = [](const char* date) {
    return DailyGameConfigurationScriptableObject<LevelPayload>::FromJson(
        engine::io::ParseJson(std::string(R"({"Version": "3", "LevelConfigurations": [{"LevelId": "d1", "Date": ")") +
                              date + R"(", "LevelConfigData": {"words": ["SUN"]}}]})"));
  };
  // 29 February exists in 2024, a leap year, so this date must be accepted; the 30th below must
  // not.
  const auto daily = BuildDailyGameConfiguration(asset("2024-02-29"), "de_DE");
  const Level level = daily->LevelsById().At("d1");
  EXPECT_EQ(level->Date(), DateTime(2024, 2, 29));
  // The asset entry names neither type nor category; the builder supplies the daily type and an
  // empty category id.
  EXPECT_EQ(level->LevelType(), LevelType::DailyPuzzle);
  EXPECT_EQ(level->CategoryId(), "");
  EXPECT_EQ(daily->Language(), "de_DE");
  // A day that does not exist, another date notation and an empty string all raise the same asset
  // exception.
  for (const char* bad : {"2024-02-30", "01/02/2024", ""}) {
    EXPECT_THROW(BuildDailyGameConfiguration(asset(bad), "de_DE"), GameConfigurationAssetException) << bad;
  }
}

}  // namespace
}  // namespace Common::LevelConfig
