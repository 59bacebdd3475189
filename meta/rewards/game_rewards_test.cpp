/*
 * Checks the star and id lookups against hand-worked tables, then the parser's refusals, the
 * building of rewards and the controller that loads the table from an asset. The lookup tests
 * create a GameRewards directly through Table, without the parser, and compare the three star
 * lookups row by row. The controller tests share TableLoad, which pushes the request as soon as it
 * starts, and then run frames so that the load can complete. The last test reads the packaged
 * asset through the engine's AssetLoader and walks its steps.
 */
#include "meta/rewards/game_rewards.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/asset_loader.h"
#include "engine/io/asset_manifest.h"
#include "engine/io/data_paths.h"
#include "engine/testing/test_bed.h"
#include "meta/rewards/end_game_rewards_configuration.h"
#include "meta/rewards/rewardables.h"
#include "meta/rewards/rewards_test_kit.h"
#include "platform/testing/platform_test_kit.h"

namespace Lettora::Scripts::Runtime::EndGame {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int kNone = -1;  // no current step

// Nothing is checked here, so a caller must keep to what the parser accepts: at least one step,
// spans above zero and a loop between 0 and the number of steps.
GameRewards Table(std::vector<std::pair<int32_t, int32_t>> idsAndStars, int32_t loop) {
  std::vector<Step> steps;
  for (const auto& [id, stars] : idsAndStars) steps.push_back({id, stars, {}});
  return GameRewards(std::move(steps), loop);
}

// One row: a star total, then what GetCurrentStep, ZeroStarsFromNbStars and MaxStarsStepFromStars
// must answer for it. Inside a step, `zero` is its first star and `max` the first star after it.
struct Lookup {
  int32_t stars;
  int current;  // the current step's id, or kNone
  int32_t zero;
  int32_t max;
};

void ExpectLookups(const GameRewards& table, const std::vector<Lookup>& lookups) {
  for (const Lookup& l : lookups) {
    // The expectations below are shared by all rows, so the trace is what tells which star total
    // failed.
    SCOPED_TRACE("n = " + std::to_string(l.stars));
    const auto step = table.GetCurrentStep(l.stars);
    EXPECT_EQ(step.HasValue() ? step.Value().Id : kNone, l.current);
    EXPECT_EQ(table.ZeroStarsFromNbStars(l.stars), l.zero);
    EXPECT_EQ(table.MaxStarsStepFromStars(l.stars), l.max);
  }
}

// Steps A (id 1, 5 stars), B (id 2, 10 stars), C (id 3, 15 stars).
TEST(GameRewards, AChainThatLoopsOnItsLastTwoStepsAlternatesThemAfterItsEnd) {
  // The first pass covers 0 to 29; after it each lap takes 25 stars, 10 for B and 15 for C, so 55
  // = 30 + 25 is B again. For kMax - 5, 85899344 whole laps lead to 2147483630; B ends at
  // 2147483640 and C would end at 2147483655, beyond int32, hence the clamped kMax.
  ExpectLookups(Table({{1, 5}, {2, 10}, {3, 15}}, 2), {
                                                          {0, 1, 0, 5},
                                                          {4, 1, 0, 5},
                                                          {5, 2, 5, 15},  // a step's end begins the next
                                                          {14, 2, 5, 15},
                                                          {15, 3, 15, 30},
                                                          {29, 3, 15, 30},
                                                          {30, 2, 30, 40},  // the loop window starts over
                                                          {39, 2, 30, 40},
                                                          {40, 3, 40, 55},
                                                          {55, 2, 55, 65},
                                                          {kMax - 5, 3, 2147483640, kMax},  // the end saturates
                                                          {-1, kNone, 0, 0},
                                                      });
}

// The spans add up to 30, so 29 is the last total inside a step. From 30 on, the zero follows the
// total while the maximum is 0, unlike a negative total, for which both are 0.
TEST(GameRewards, AChainWithoutLoopEndsAndPastItsEndTheZeroIsTheTotalItself) {
  ExpectLookups(Table({{1, 5}, {2, 10}, {3, 15}}, 0), {
                                                          {0, 1, 0, 5},
                                                          {29, 3, 15, 30},
                                                          {30, kNone, 30, 0},
                                                          {1000, kNone, 1000, 0},
                                                          {kMax, kNone, kMax, 0},
                                                      });
}

TEST(GameRewards, TheEdgesOfTheLoopWindowAndOfTheIdChain) {
  SCOPED_TRACE("A and B, the last step repeating");
  // After 15 stars the second step repeats alone, 10 stars at a time: 15 to 24, then 25 to 34.
  ExpectLookups(Table({{1, 5}, {2, 10}}, 1), {{15, 2, 15, 25}, {24, 2, 15, 25}, {25, 2, 25, 35}});
  // Earlier traces stay active until the test ends, so a failure prints them as well; the one set
  // last names the case.
  SCOPED_TRACE("the whole chain repeating");
  // The window is the whole table, so the total of 15 starts again at id 1 and not at id 2.
  ExpectLookups(Table({{1, 5}, {2, 10}}, 2), {{15, 1, 15, 20}, {20, 2, 20, 30}, {30, 1, 30, 35}});
  SCOPED_TRACE("a gap in the ids ends the chain although steps follow");
  ExpectLookups(Table({{1, 5}, {3, 10}}, 0), {{5, kNone, 5, 0}});
  // No step has id 2, so the walk jumps from id 1 straight to the window, which is id 4 alone. Id
  // 3 is never reached, and the laps of 20 stars begin at 5 and 25.
  ExpectLookups(Table({{1, 5}, {3, 10}, {4, 20}}, 1), {{5, 4, 5, 25}, {25, 4, 25, 45}});
  SCOPED_TRACE("one star a step, far into the loop");
  // A lap is one star, so walking lap by lap would take about two billion turns; the division in
  // Locate skips them. The end is exactly kMax, the largest value that needs no clamping.
  ExpectLookups(Table({{1, 1}}, 1), {{kMax - 1, 1, kMax - 1, kMax}});
}

TEST(GameRewards, TheNextStepFollowsTheIdsThenTheLoopWindow) {
  const GameRewards looping = Table({{1, 5}, {2, 10}, {3, 15}}, 2);
  const GameRewards ending = Table({{1, 5}, {2, 10}, {3, 15}}, 0);
  struct Case {
    int32_t id;
    int looping, ending;
  };
  // Id 3 is the last, so the looping table goes to index 3 - 2 = 1, the step of id 2. Id 0 is in
  // neither table but its successor is. kMax shows that the addition of one does not overflow: no
  // step follows it, so only the looping table gives an answer.
  for (const Case& c : {Case{1, 2, 2}, Case{2, 3, 3}, Case{3, 2, kNone}, Case{0, 1, 1}, Case{kMax, 2, kNone}}) {
    SCOPED_TRACE(c.id);
    const auto next = looping.GetNextStep(c.id);
    EXPECT_EQ(next.HasValue() ? next.Value().Id : kNone, c.looping);
    const auto last = ending.GetNextStep(c.id);
    EXPECT_EQ(last.HasValue() ? last.Value().Id : kNone, c.ending);
  }
  EXPECT_EQ(looping.FirstStep().Id, 1);
  EXPECT_EQ(looping.FirstStep().ToString(), "Id: 1 - MaxStarsConfig: 5 - NbRewards: 0");
}

TEST(GameRewardsJson, RefusesATableTheWalksCouldNotUseNamingTheFault) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // The first four texts fail on the shape of the whole table, the others on a span, a field, the
  // loop count or the rewards. Step numbers in the reasons count positions from 1. For the two
  // faulty reward entries, the reward reader gives the reason and Parse puts the step in front.
  const Case cases[] = {
      {"", "parse error"},
      {"[]", "is a JSON object"},
      {R"({"sl":0})", "at least one step"},
      {R"({"s":[]})", "at least one step"},
      {R"({"s":[{"id":1,"ms":0}]})", "step 1 spans no star"},
      {R"({"s":[{"id":1,"ms":5},{"id":2,"ms":-5}]})", "step 2 spans no star"},
      {R"({"s":[{"ms":5}]})", "step 1 needs \"id\""},
      {R"({"s":[{"id":1}]})", "step 1 needs \"ms\""},
      {R"({"s":[{"id":1,"ms":"5"}]})", "must be an integer"},
      {R"({"s":[{"id":1,"ms":5}],"sl":2})", "\"sl\" is 2, outside 0 to the 1 steps"},
      {R"({"s":[{"id":1,"ms":5}],"sl":-1})", "\"sl\" is -1"},
      {R"({"s":[{"id":1,"ms":5,"rws":[{"pc":-1,"rw":{"rt":1}}]}]})", "step 1: a reward's weight \"pc\" is negative"},
      {R"({"s":[{"id":1,"ms":5,"rws":[{"pc":10,"rw":{"rc":{}}}]}]})", "step 1: a reward needs its type"},
      {R"({"s":[{"id":1,"ms":5,"rws":{}}]})", "\"rws\" is an array"},
  };
  for (const Case& c : cases) {
    ::Rewardables::testkit::ExpectRefused([](const std::string& text) { GameRewardsJson::Parse(text); }, c.text, c.reason);
  }
}

/// A registry that builds themes only, so that any other reward is one it cannot build.
struct ThemesOnly {
  // Declared before the registry, so it is destroyed after it.
  engine::testing::TestBed bed;
  std::shared_ptr<Rewardables::RewardablesController> registry = std::make_shared<Rewardables::RewardablesController>(nullptr);
  ThemesOnly() {
    bed.Log();
    registry->Initialize();
  }
  // A derived fixture's destructor body runs before this one, so TableLoad disposes its controller
  // before the registry that the controller holds.
  ~ThemesOnly() { registry->Dispose(); }
};

// This registry builds the type 2 entry and not the type 12 one. Dropping the unbuilt entry would
// change the draw, making the theme 70 out of 70 instead of 70 out of 100, so it stays with its
// weight and a null reward.
TEST(GameRewards, EachEntryKeepsItsWeightAndAnUnbuiltRewardStaysAbsent) {
  ThemesOnly r;
  const GameRewards table = GameRewards::Build(
      GameRewardsJson::Parse(R"({"s":[{"id":1,"ms":5,"rws":[{"pc":70,"rw":{"rt":2,"rc":{"id":9}}},{"pc":30,"rw":{"rt":12}}]},)"
                             R"({"id":2,"ms":10}],"sl":1})"),
      *r.registry);
  // Asserted because the lines below index into the steps; going on after a wrong size would read
  // out of bounds.
  ASSERT_EQ(table.Steps().size(), 2u);
  const Step& first = table.Steps()[0];
  ASSERT_EQ(first.Rewards.size(), 2u);
  EXPECT_EQ(first.Rewards[0].Percent, 70);
  // Must hold before the next line, which dereferences the pointer and whose reference cast throws
  // for any other type.
  ASSERT_NE(dynamic_cast<const Rewardables::Theme*>(first.Rewards[0].Reward.get()), nullptr);
  EXPECT_EQ(dynamic_cast<const Rewardables::Theme&>(*first.Rewards[0].Reward).Id, 9);
  EXPECT_EQ(first.Rewards[1].Percent, 30);
  EXPECT_EQ(first.Rewards[1].Reward, nullptr);
  // The second step has no "rws" at all, which the parser accepts as an empty list.
  EXPECT_TRUE(table.Steps()[1].Rewards.empty());
}

// Start initializes the controller before it pushes the request, because the controller subscribes
// to requests as it initializes. Watch is a separate call, so a test can choose to subscribe
// before or after the table is read.
struct TableLoad : ThemesOnly {
  std::shared_ptr<PlatformTestKit::SignalSource<Startup::WantToInitializeEndGameRewardsCurrenciesInfo>> requests =
      std::make_shared<PlatformTestKit::SignalSource<Startup::WantToInitializeEndGameRewardsCurrenciesInfo>>();
  std::shared_ptr<EndGameRewardsNoThemeConfigurationController> controller;
  int signals = 0;
  engine::rx::Disposable watch;

  void Start(std::shared_ptr<engine::io::IAssetLoader> assets) {
    controller = std::make_shared<EndGameRewardsNoThemeConfigurationController>(requests, registry, std::move(assets));
    controller->Initialize();
    requests->Push();
  }
  void Watch() {
    watch = controller->Subscribe([this](const Startup::EndGameRewardsNoThemeInitializedInfo&) { ++signals; });
  }
  // The subscription ends before its controller is disposed; the null check covers a fixture that
  // was never started.
  ~TableLoad() {
    watch.Dispose();
    if (controller) controller->Dispose();
  }
};

TEST(EndGameRewardsNoThemeConfiguration, ReadsItsAssetOnceThenAnnouncesTheTableToLateSubscribersToo) {
  TableLoad l;
  auto assets = std::make_shared<PlatformTestKit::FrameAssetLoader>(l.bed.Loop());
  assets->Put("EndGameRewardsNoThemes", R"({"s":[{"id":1,"ms":5,"rws":[{"pc":1,"rw":{"rt":3}}]},{"id":2,"ms":10}],"sl":1})");
  l.Start(assets);
  EXPECT_FALSE(l.controller->GetCurrentStep(0).HasValue()) << "no table before its asset";
  l.bed.RunFrames(2);
  l.requests->Push();  // a second request reads nothing again
  l.bed.RunFrames(2);
  // Nobody was subscribed when the table was read, so the single signal counted here comes from
  // the replay.
  l.Watch();
  EXPECT_EQ(l.signals, 1);
  EXPECT_EQ(assets->Loads(), std::vector<std::string>{"EndGameRewardsNoThemes"});
  EXPECT_TRUE(assets->AllReleased());
  // The steps cover 0 to 4 and 5 to 14, then the second repeats alone: 17 lies in its first
  // repeat, 15 to 24.
  EXPECT_EQ(l.controller->GetCurrentStep(17).Value().Id, 2);
  EXPECT_EQ(l.controller->ZeroStarsFromNbStars(17), 15);
  EXPECT_EQ(l.controller->MaxStarsStepFromStars(17), 25);
  // No step has id 3, and a loop of 1 leads back to the last step, which is id 2 itself.
  EXPECT_EQ(l.controller->GetNextStep(2).Value().Id, 2);
  // The themes-only registry cannot build this type 3 reward, yet its entry is still counted.
  EXPECT_EQ(l.controller->FirstStep().Rewards.size(), 1u);
}

TEST(EndGameRewardsNoThemeConfiguration, AnAssetThatFailsToLoadOrToParseIsLoggedAndNothingIsAnnounced) {
  struct Case {
    const char* name;
    const char* text;  // null: the load fails
    const char* logged;
  };
  // In the first case the load itself fails, so the loader's reason follows the prefix directly.
  // The other two load and are refused by the parser, so their messages also carry the asset's
  // key.
  const Case cases[] = {
      {"missing", nullptr, "Failed to Initialize EndGameRewardsCurrencies config. no such asset"},
      {"malformed", "{\"s\":", "Failed to Initialize EndGameRewardsCurrencies config. EndGameRewardsNoThemes: [json.exception.parse_error"},
      {"endless", R"({"s":[{"id":1,"ms":0}],"sl":1})",
       "Failed to Initialize EndGameRewardsCurrencies config. EndGameRewardsNoThemes: step 1 spans no star"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a new controller, since one that has started a load ignores later requests.
    TableLoad l;
    auto assets = std::make_shared<PlatformTestKit::FrameAssetLoader>(l.bed.Loop());
    if (c.text) {
      assets->Put("EndGameRewardsNoThemes", c.text);
    } else {
      assets->FailWith("EndGameRewardsNoThemes", "no such asset");
    }
    l.Start(assets);
    // Subscribed before the frames run, so a signal sent at the load's completion would be
    // counted.
    l.Watch();
    l.bed.RunFrames(2);
    EXPECT_EQ(l.signals, 0);
    EXPECT_TRUE(l.bed.Log().Contains(c.logged));
    EXPECT_TRUE(assets->AllReleased());
  }
}

TEST(EndGameRewardsNoThemeConfiguration, ThePackagedTableLoadsByItsKeyAndGrantsCurrenciesAtEveryStep) {
  TableLoad l;
  // The currencies' factory lives above this library: a stand-in that builds any type-1 reward.
  struct AnyCurrency final : ::Rewardables::IRewardableFactory {
    struct Coin final : ::Rewardables::IRewardable {
      int32_t GetRewardType() const override { return 1; }
    };
    // Types other than 1 are left unbuilt, so a different kind of reward in the packaged table
    // would reach the null check below.
    Common::Optional<::Rewardables::RewardablePtr> Get(int32_t type, std::string_view) override {
      if (type != 1) return {};
      return Common::Optionals::Of<::Rewardables::RewardablePtr>(std::make_shared<Coin>());
    }
    Common::Optional<std::string> GetRewardName(const ::Rewardables::IRewardable&) override { return {}; }
  };
  // Added before the start, so that the factory is there when the table's rewards are built.
  l.registry->AddFactory(std::make_shared<AnyCurrency>());
  auto manifest = engine::io::AssetManifest::Load(engine::io::SourceAssetsFolder() / "manifest.json");
  ASSERT_TRUE(manifest) << manifest.Error().message;
  auto assets = std::make_shared<engine::io::AssetLoader>(manifest.Value(), l.bed.Loop());
  l.Start(assets);
  l.Watch();
  // Waits for the signal itself, as the number of frames this loader needs is not fixed here.
  ASSERT_TRUE(l.bed.RunUntil([&] { return l.signals == 1; }));
  EXPECT_EQ(l.bed.Log().Count(engine::core::LogLevel::Error), 0u);
  // Walk far past the chain's end: every step spans stars and holds only rewards that were built.
  for (int32_t n = 0; n < 2000; n = l.controller->MaxStarsStepFromStars(n)) {
    // Each turn begins where the previous step ended, so no step is passed over. A table without a
    // loop that ended before 2000 stars would fail here, at its first total without a step.
    const auto step = l.controller->GetCurrentStep(n);
    ASSERT_TRUE(step.HasValue()) << n;
    ASSERT_FALSE(step.Value().Rewards.empty()) << step.Value().ToString();
    for (const EndGameReward& reward : step.Value().Rewards) {
      EXPECT_GT(reward.Percent, 0);
      // Build accepts an entry without a reward, but the packaged table must have none.
      ASSERT_NE(reward.Reward, nullptr) << step.Value().ToString();
      EXPECT_EQ(reward.Reward->GetRewardType(), 1);
    }
  }
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::EndGame
