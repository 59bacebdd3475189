/*
 * Checks the JSON forms of rewards, the factory's refusals, the naming of rewards and the save of
 * won themes. Two fixtures carry the state. One wraps a registry over a small localization table;
 * the other pushes values into the two streams of the save controller and records the lists it
 * publishes. The tests then compare written text, log lines and published lists, so the exact
 * wording and key order are part of what they fix.
 */
#include "meta/rewards/rewardables.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "meta/rewards/rewardable_json.h"
#include "meta/rewards/rewardables_current_value_controller.h"
#include "meta/rewards/rewards_test_kit.h"
#include "shared/saves/saves_test_kit.h"
#include "ui/flow/levelflow/level_flow_test_kit.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"

namespace Lettora::Scripts::Runtime::Rewardables {
namespace {

using ::Rewardables::RewardableJson;
using ::Rewardables::RewardableProbabilityJson;
using ::Rewardables::RewardablePtr;
using engine::core::LogLevel;
using Transitions::testkit::PushStream;

// The two ends of int32_t serve as theme ids, to show that the save keeps the full range.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

struct Registry : User::testkit::SaveBed {
  Registry() {
    // The table has rows for reward type 2, for discount type 3 and for the ad removal only; the
    // other names expected in the naming test are what the lookup gives without a row.
    localization->LoadFromString("en_US",
                                 "Key,en_US,fr_FR,de_DE,it_IT\n"
                                 "Rewardable_2_Name,Theme,Thème,Thema,Tema\n"
                                 "TimedDiscount_3_Type,Discount,Remise,Rabatt,Sconto\n"
                                 "Shop_StopAd_Text,No ads,Sans pub,Ohne Werbung,Senza pubblicità\n");
    bed.Log();
    controller->Initialize();
  }
  // Disposing in the destructor also covers a test that a failed ASSERT leaves early.
  ~Registry() { controller->Dispose(); }
  // Takes two steps: the outer form is parsed, then its type and config text go to the registry. A
  // malformed outer form throws, while a config that the factory refuses comes back as an empty
  // Optional.
  Common::Optional<RewardablePtr> Read(std::string_view text) {
    const RewardableJson json = RewardableJson::Parse(text);
    return controller->GetRewardable(json.Type, json.Config);
  }
  // Base classes are constructed first, so `localization` already exists when this initializer
  // uses it.
  std::shared_ptr<RewardablesController> controller = std::make_shared<RewardablesController>(localization);
};

TEST(RewardableJson, EveryTypeOfTheGamesFactoryRoundTripsThroughTheRegistry) {
  struct Case {
    const char* stored;   // as a configuration holds it
    const char* written;  // as the game writes it back
  };
  const Case cases[] = {
      {R"({"rt":2,"rc":{"id":4}})", R"({"rt":2,"rc":{"id":4}})"},
      {R"({"rt":2,"rc":{"id":-2147483648}})", R"({"rt":2,"rc":{"id":-2147483648}})"},
      {R"({"rt":3})", R"({"rt":3})"},
      {R"({"rt":3,"rc":{"ignored":true}})", R"({"rt":3})"},  // its config is never read
      {R"({"rt":4,"rc":{"t":3,"d":60}})", R"({"rt":4,"rc":{"t":3,"d":60}})"},
      {R"({"rt":4,"rc":{"d":2147483647,"t":-1}})", R"({"rt":4,"rc":{"t":-1,"d":2147483647}})"},
      {R"({"rt":5,"rc":{"d":0}})", R"({"rt":5,"rc":{"d":0}})"},
      {R"({"rt":6})", R"({"rt":6})"},
      {R"({"rt":7,"rc":null})", R"({"rt":7})"},
      {R"({"rt":8,"rc":{}})", R"({"rt":8,"rc":{"a":0}})"},  // a missing key reads 0
      {R"({"rt":9,"rc":{"a":2147483647}})", R"({"rt":9,"rc":{"a":2147483647}})"},
      {R"({"rt":10,"rc":{"a":3}})", R"({"rt":10,"rc":{"a":3}})"},
      {R"({"rt":11})", R"({"rt":11})"},
  };
  Registry r;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    const auto reward = r.Read(c.stored);
    // ASSERT and not EXPECT, because Value() is used next and an empty result has to end the test
    // before that.
    ASSERT_TRUE(reward.HasValue());
    const auto written = RewardableFactory::ToJson(*reward.Value());
    ASSERT_TRUE(written.HasValue());
    // Comparing text fixes the key order as well: the case stored as "d" then "t" must be written
    // as "t" then "d".
    EXPECT_EQ(written.Value().ToText(), c.written);
    // The written text is fed back in, and the second reward must give the same form, so a value
    // lost on the way out would show up here.
    const auto again = r.Read(written.Value().ToText());
    ASSERT_TRUE(again.HasValue());
    EXPECT_EQ(RewardableFactory::ToJson(*again.Value()).Value(), written.Value());
  }
  // One registry serves the whole table, so this count covers every case at once.
  EXPECT_EQ(r.bed.Log().Count(LogLevel::Error), 0u);
}

TEST(RewardableJson, AnAbsentConfigReadsAsNullAndTheFormIsRefusedWhenItCannotNameAType) {
  EXPECT_EQ(RewardableJson::Parse(R"({"rt":3})"), (RewardableJson{3, "null"}));
  // The config is parsed and written again, not copied: the space goes, and "ca" comes before "ct"
  // because nlohmann's default object sorts its keys.
  EXPECT_EQ(RewardableJson::Parse(R"({"rt":1,"rc":{"ct":1, "ca":50}})"), (RewardableJson{1, R"({"ca":50,"ct":1})"}))
      << "the config is passed on as compact text";
  struct Case {
    const char* text;
    const char* reason;
  };
  // 2147483648 is one more than int32_t can hold, so its reason speaks of a range, while "2" and
  // 2.5 are refused for not being integers.
  const Case refused[] = {
      {"{}", "needs its type"},
      {R"({"rc":{"id":1}})", "needs its type"},
      {R"({"rt":"2"})", "must be an integer"},
      {R"({"rt":2.5})", "must be an integer"},
      {R"({"rt":2147483648})", "must be an integer from"},
      {"[2]", "is a JSON object"},
      {"null", "is a JSON object"},
  };
  for (const Case& c : refused) {
    ::Rewardables::testkit::ExpectRefused([](const std::string& text) { RewardableJson::Parse(text); }, c.text, c.reason);
  }
}

TEST(RewardableProbabilityJson, ReadsItsWeightAndRefusesANegativeOneOrAMissingReward) {
  const auto weighted = RewardableProbabilityJson::FromJson(nlohmann::json::parse(R"({"pc":70,"rw":{"rt":6}})"));
  EXPECT_EQ(weighted, (RewardableProbabilityJson{{6, "null"}, 70}));
  EXPECT_EQ(RewardableProbabilityJson::FromJson(weighted.ToJson()), weighted);
  // A missing weight is accepted and reads as 0, unlike a missing reward. Below, {"pc":10,"rw":{}}
  // fails because the reward inside has no type.
  EXPECT_EQ(RewardableProbabilityJson::FromJson(nlohmann::json::parse(R"({"rw":{"rt":6}})")).Percent, 0);
  for (const char* text : {R"({"pc":-1,"rw":{"rt":6}})", R"({"pc":10})", R"({"pc":10,"rw":{}})", R"({"pc":"x","rw":{"rt":6}})"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(RewardableProbabilityJson::FromJson(nlohmann::json::parse(text)), std::invalid_argument);
  }
}

TEST(RewardableFactory, RefusesBrokenConfigsWithOneErrorLineAndUnknownTypesSilently) {
  struct Case {
    const char* stored;
    const char* logged;  // null: nothing logged
  };
  // 4294967296 is 2 to the power 32, which a plain cast to 32 bits would turn into 0, a valid
  // amount; the case demands an error line instead. Types 0, 1 and 12 have no factory here, which
  // is an ordinary empty answer and not an error.
  const Case cases[] = {
      {R"({"rt":2})", "Error Rewardable factory parse json: the config of reward type 2 is a JSON object, not null"},
      {R"({"rt":10,"rc":null})", "Error Rewardable factory parse json: the config of reward type 10 is a JSON object"},
      {R"({"rt":8,"rc":{"a":-3}})", "Error Rewardable factory parse json: \"a\" is negative: -3"},
      {R"({"rt":4,"rc":{"t":3,"d":-60}})", "Error Rewardable factory parse json: \"d\" is negative: -60"},
      {R"({"rt":5,"rc":{"d":-1}})", "\"d\" is negative: -1"},
      {R"({"rt":2,"rc":{"id":"4"}})", "Error Rewardable factory parse json: "},
      {R"({"rt":9,"rc":{"a":4294967296}})", "Error Rewardable factory parse json: "},
      {R"({"rt":12,"rc":{}})", nullptr},
      {R"({"rt":0})", nullptr},
      {R"({"rt":1,"rc":{"ct":1,"ca":5}})", nullptr},  // the currencies' type, and their factory is not added here
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // A fresh registry for each case starts with an empty log, which the count of exactly one
    // error depends on.
    Registry r;
    EXPECT_FALSE(r.Read(c.stored).HasValue());
    const auto errors = r.bed.Log().Messages(LogLevel::Error);
    if (!c.logged) {
      EXPECT_TRUE(errors.empty());
    } else {
      // ASSERT keeps errors[0] from being read when nothing was logged.
      ASSERT_EQ(errors.size(), 1u);
      // A search and not an equality: some cases quote only the start of the message and leave the
      // details after it open.
      EXPECT_NE(errors[0].find(c.logged), std::string::npos) << errors[0];
    }
  }
}

// Claims type 2 without being a Theme, so the type number matches but the object cannot be named.
class NotATheme final : public ::Rewardables::IRewardable {
 public:
  int32_t GetRewardType() const override { return 2; }
};

TEST(RewardablesController, NamesEachRewardByItsKeyWithTheFallbackOfItsType) {
  Registry r;
  struct Case {
    const char* stored;
    const char* name;
  };
  // Discount type 3 has a row in the table and type 7 has none, so the same reward type gives
  // "Discount" once and "*TimedDiscount*" once.
  const Case cases[] = {
      {R"({"rt":2,"rc":{"id":4}})", "Theme"},
      {R"({"rt":3})", "No ads"},
      {R"({"rt":4,"rc":{"t":3,"d":60}})", "Discount"},
      {R"({"rt":4,"rc":{"t":7,"d":60}})", "*TimedDiscount*"},
      {R"({"rt":5,"rc":{"d":60}})", "*ShopFlashSales*"},
      {R"({"rt":6})", "Shop_Treasure_Chest_Key_Product_Name"},
      {R"({"rt":7})", "InfiniteHourGlass_Name"},
      {R"({"rt":8,"rc":{"a":1}})", "AvatarPart_Name"},
      {R"({"rt":9,"rc":{"a":1}})", "CollectionImagePart_Name"},
      {R"({"rt":10,"rc":{"a":1}})", "LeaderboardTrophy_Name"},
      {R"({"rt":11})", "PremiumDailyReward_Name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(r.controller->GetRewardableName(*r.Read(c.stored).Value()), c.name);
  }
  // Has to come before the NotATheme lookup, which logs a warning itself.
  EXPECT_EQ(r.bed.Log().Count(LogLevel::Warning), 0u);
  EXPECT_EQ(r.controller->GetRewardableName(NotATheme{}), "*REWARD NAME*");
  EXPECT_TRUE(r.bed.Log().Contains("Cannot find the name of rewardable 2 !"));
}

// Plays one or more sessions over the same files. Start builds a new controller and signals the
// end of loading, Win emits a reward, and Stop drops the controller but leaves the files, so a
// second Start shows what was really saved.
struct WheelThemes : User::testkit::SaveBed {
  std::shared_ptr<PushStream<Loading::ILoadingCompletedStream>> loaded =
      std::make_shared<PushStream<Loading::ILoadingCompletedStream>>();
  std::shared_ptr<PushStream<DailyReward::ISingleDailyRewardConsumedStream>> won =
      std::make_shared<PushStream<DailyReward::ISingleDailyRewardConsumedStream>>();
  std::shared_ptr<RewardablesCurrentValueController> controller;
  // One entry per notification, the value delivered on subscribing included.
  std::vector<std::vector<int32_t>> seen;
  engine::rx::Disposable watch;

  WheelThemes() { bed.Log(); }
  ~WheelThemes() { Stop(); }
  void Start() {
    controller = std::make_shared<RewardablesCurrentValueController>(loaded, won, io, paths);
    controller->Initialize();
    // Subscribing before the loading signal is pushed makes `seen` begin with the empty initial
    // list, followed by whatever the load publishes.
    watch = controller->Themes().Subscribe([this](const std::vector<Theme>& themes) {
      seen.emplace_back();
      for (const Theme& theme : themes) seen.back().push_back(theme.Id);
    });
    loaded->Push({});
  }
  void Stop() {
    // The watch ends before the controller does, so nothing is added to `seen` during teardown.
    // The null check below lets the destructor call Stop again after a test has done so, or when
    // Start never ran.
    watch.Dispose();
    if (controller) controller->Dispose();
    controller.reset();
  }
  void Win(RewardablePtr reward) { won->Push(std::move(reward)); }
  const std::string kFile = "rewardables.json";
};

TEST(RewardablesSave, EveryThemeWonIsWrittenInOrderDuplicatesKeptAndReadBackAtTheNextStart) {
  WheelThemes w;
  w.Start();
  EXPECT_FALSE(w.Exists(w.kFile)) << "no theme won, no file";
  w.Win(std::make_shared<Theme>(4));
  w.Win(std::make_shared<RewardableStopAds>());  // only themes are recorded
  w.Win(std::make_shared<Theme>(4));
  w.Win(std::make_shared<Theme>(kMax));
  w.Win(std::make_shared<Theme>(kMin));
  // Both wins of 4 stay, and the ad removal between them leaves no trace.
  EXPECT_EQ(w.Read(w.kFile), R"({"Theme":{"AllTheme":[{"id":4},{"id":4},{"id":2147483647},{"id":-2147483648}]}})");
  w.Stop();

  // Cleared so that the list checked below can only come from the second session, whose new
  // controller knows nothing but the file.
  w.seen.clear();
  w.Start();
  EXPECT_EQ(w.seen.back(), (std::vector<int32_t>{4, 4, kMax, kMin}));
  EXPECT_EQ(w.bed.Log().Count(LogLevel::Error), 0u);
}

TEST(RewardablesSave, AFileWithoutAThemeSectionLeavesTheListEmptyAndUnnotified) {
  for (const char* text : {"{}", R"({"Theme":null})"}) {
    SCOPED_TRACE(text);
    WheelThemes w;
    w.Write(w.kFile, text);
    w.Start();
    // The inner braces stand for one empty list, so this expects exactly one notification and not
    // none.
    EXPECT_EQ(w.seen, (std::vector<std::vector<int32_t>>{{}})) << "only the initial value";
    // Loading alone does not rewrite the file: {} stays {} and is not turned into {"Theme":null}.
    EXPECT_EQ(w.Read(w.kFile), text);
  }
  WheelThemes nullList;
  nullList.Write(nullList.kFile, R"({"Theme":{"AllTheme":null}})");
  nullList.Start();
  nullList.Win(std::make_shared<Theme>(2));
  EXPECT_EQ(nullList.seen.back(), std::vector<int32_t>{2}) << "a null list takes the next win";
}

TEST(RewardablesSave, ADamagedFileIsKeptAsideWithOneLogLineAndTheListStartsEmpty) {
  // The first text is not JSON at all. The others parse but have a wrong shape at the root, in an
  // id, in the list, in the section and in an element.
  for (const char* text : {"not json", "[1]", R"({"Theme":{"AllTheme":[{"id":"4"}]}})",
                           R"({"Theme":{"AllTheme":{"id":4}}})", R"({"Theme":[1]})", R"({"Theme":{"AllTheme":[7]}})"}) {
    SCOPED_TRACE(text);
    WheelThemes w;
    w.Write(w.kFile, text);
    w.Start();
    EXPECT_EQ(w.Read("rewardables.json.bak"), text);
    // The damaged file is moved, not copied, which leaves its name free for the next save.
    EXPECT_FALSE(w.Exists(w.kFile));
    const auto errors = w.bed.Log().Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // Only the start and the end of the line are fixed, since the fault named between them differs
    // from case to case.
    EXPECT_TRUE(errors[0].starts_with("[Startup] rewardables: rewardables.json: ")) << errors[0];
    EXPECT_TRUE(errors[0].ends_with("; kept as \"rewardables.json.bak\"")) << errors[0];
    EXPECT_TRUE(w.controller->Themes().Value().empty());
    // The next win starts from the empty list and writes a complete new file, with nothing carried
    // over from the damaged one.
    w.Win(std::make_shared<Theme>(1));
    EXPECT_EQ(w.Read(w.kFile), R"({"Theme":{"AllTheme":[{"id":1}]}})");
  }
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Rewardables
