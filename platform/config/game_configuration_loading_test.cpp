/*
 * Runs the game, daily and current-pair controllers against fakes of their neighbours, with time
 * moved by hand one frame at a time. A test first sets the assets and values it needs, calls Start
 * to bind and resolve everything, pushes the request signals and then runs frames before it checks
 * the properties, the signal counters, the loader's record and the captured log. The fixture owns
 * the fakes, so a test can change an asset or a value between two requests. One test builds the
 * game controller directly, to run several loop settings in separate loops.
 */
#include "platform/config/game_configuration_loading.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/scheduler.h"
#include "engine/tasks/scheduler.h"
#include "engine/testing/test_bed.h"
#include "platform/testing/platform_test_kit.h"
#include "platform/config/test_payloads.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/localisation/localization_manager.h"

namespace Common::LevelConfig {
namespace {

using engine::core::LogLevel;
using engine::core::ScopedLogCapture;
using nlohmann::json;
using PlatformTestKit::SignalSource;
using test_kit::CategoryPayload;
using test_kit::LevelPayload;

using GamePtr = GameConfigurationPtr<LevelPayload, CategoryPayload>;
using DailyPtr = DailyGameConfigurationPtr<LevelPayload>;
using Current = CurrentGameConfiguration<LevelPayload, CategoryPayload>;

/// Typed values from maps: the slice of the configuration values these loaders read.
class FakeConfigValues final : public DefaultConfig::Runtime::IConfigValuesService {
 public:
  std::string GetStringValue(std::string_view key) const override { return Find(strings, key); }
  // The long, double and float getters always throw: a load that came to read one would fail and
  // show up as an error line.
  int64_t GetLongValue(std::string_view key) const override { throw KeyNotFoundException::ForKey(key); }
  bool HasStringValue(std::string_view key) const override { return strings.contains(std::string(key)); }
  bool HasIntValue(std::string_view key) const override { return ints.contains(std::string(key)); }
  int32_t GetIntValue(std::string_view key) const override { return Find(ints, key); }
  double GetDoubleValue(std::string_view key) const override { throw KeyNotFoundException::ForKey(key); }
  double GetFloatValue(std::string_view key) const override { throw KeyNotFoundException::ForKey(key); }
  bool GetBoolValue(std::string_view key) const override { return Find(bools, key); }

  std::map<std::string, std::string> strings;
  std::map<std::string, int32_t> ints;
  std::map<std::string, bool> bools;

 private:
  template <class M>
  static typename M::mapped_type Find(const M& map, std::string_view key) {
    // The map compares std::string keys only, so the view has to be copied into a string for the
    // lookup.
    const auto it = map.find(std::string(key));
    // An absent key throws instead of giving a default, which lets a test prove that a value was
    // not read at all.
    if (it == map.end()) throw KeyNotFoundException::ForKey(key);
    return it->second;
  }
};

/// The game's generator in small: the loop of the configuration values.
class LoopGenerator final : public IVirtualLevelGenerationService {
 public:
  explicit LoopGenerator(std::shared_ptr<FakeConfigValues> values) : values_(std::move(values)) {}
  Common::Optional<VirtualLevelInfo> GetVirtualLevelInfo(int32_t wantedIndex, int32_t realLevelsCount) override {
    // The loop is built from the values again at each call, so a change to the fake's maps counts
    // from the next lookup on.
    return VirtualLevelLoop::FromConfigValues(*values_).GetVirtualLevelInfo(wantedIndex, realLevelsCount);
  }

 private:
  std::shared_ptr<FakeConfigValues> values_;
};

// An A/B test setup whose one switch, levelTest, decides whether the game key gets a postfix.
// While it is false the controller does not ask for the postfix, so the assigned id has no effect
// on the key.
class ScriptedABTest final : public ABTesting::IABTestConfiguration {
 public:
  std::vector<std::string> AvailableExperimentsIdsForNewPlayers() const override { return {"default"}; }
  std::vector<std::string> AvailableExperimentsIdsForOldPlayers() const override { return {"default"}; }
  std::string ABTestName() const override { return "default"; }
  bool IsLevelGameConfigurationABTest() const override { return levelTest; }
  // With the id "b" the postfix is "_b", which turns the key language "fr_FR" into "fr_FR_b".
  std::string GetPostfixGameLevelConfigFile(const ABTesting::AssignedABTestId& id) const override {
    return "_" + id.Id();
  }
  bool levelTest = false;
};

// One level entry of a game asset. It carries no date, unlike the daily entries, so the date of a
// built level has to come from elsewhere: the controller passes in the clock's day.
json LevelJson(const std::string& id, const std::string& category) {
  return {{"LevelId", id},
          {"CategoryId", category},
          {"RequireAdDisplay", false},
          {"RequiredCompletedLevels", 0},
          {"Premium", false},
          {"LevelConfigData", {{"words", {"CAT"}}}}};
}

json GameAsset(int levels) {
  json list = json::array();
  // Ids count from 1 and the categories alternate: three levels give lvl1 in A, lvl2 in B and lvl3
  // in A.
  for (int i = 1; i <= levels; ++i) list.push_back(LevelJson("lvl" + std::to_string(i), i % 2 ? "A" : "B"));
  json categories = json::array();
  for (const char* id : {"A", "B"}) {
    categories.push_back({{"CategoryId", id},
                          {"ParentId", ""},
                          {"ProductId", ""},
                          {"SoftCurrencyCost", 5},
                          {"CategoryConfigData", json::object()}});
  }
  return {{"Version", "2"}, {"LevelConfigurations", list}, {"CategoryConfigurations", categories}};
}

// Two daily levels, of which only the second takes the given date. A bad date therefore sits
// behind a good entry, and the error has to name "d2".
json DailyAsset(const char* date) {
  return {{"Version", "3"},
          {"LevelConfigurations",
           {{{"LevelId", "d1"}, {"Date", "2026-01-01"}, {"LevelConfigData", {{"words", {"SUN"}}}}},
            {{"LevelId", "d2"}, {"Date", date}, {"LevelConfigData", {{"words", {"MOON"}}}}}}}};
}

/// A loader that breaks on the call itself.
class ThrowingAssetLoader final : public engine::io::IAssetLoader {
 public:
  std::shared_ptr<engine::io::AssetHandle> LoadAsync(std::string_view) override {
    // Thrown before any handle exists, so the load must turn it into an answer without having
    // anything to release.
    throw std::runtime_error("the asset bundle is gone");
  }
  bool Has(std::string_view) const override { return false; }
};

class GameConfigurationLoadingTest : public ::testing::Test {
 protected:
  GameConfigurationLoadingTest() {
    // The loop is on and starts at level 2 of the three levels below, a start inside the table, so
    // a normal load logs no warning.
    config->bools[std::string(VirtualLevelLoop::LoopEnabledKey)] = true;
    config->ints[std::string(VirtualLevelLoop::LoopStartKey)] = 2;
    // Only these two languages get assets. "de_DE" has none, which the missing-asset test depends
    // on.
    for (const char* lang : {"en_US", "fr_FR"}) {
      loader->PutJson(std::string("gameConfiguration-") + lang, GameAsset(3));
      loader->PutJson(std::string("dailyGameConfiguration-") + lang, DailyAsset("2026-01-02"));
    }
  }
  ~GameConfigurationLoadingTest() override {
    // Ends the controllers while the loop, the loader and the signal sources are still alive.
    // Tests that dispose the container themselves also reset it, so it is not disposed a second
    // time here.
    if (container) container->Dispose();
  }

  /// The scene: every neighbour bound, then the installer; started.
  void Start(const char* language = "fr_FR") {
    // Loading the table is what selects the language; a null argument skips it and leaves the
    // manager without one.
    if (language) localization->LoadFromString(language, "Key,en_US,fr_FR,de_DE,it_IT\n");
    using namespace engine;
    container->Bind<::Localization::ILocalizationManager>().FromInstance(localization);
    container->Bind<Common::IObservable<VirtualLevelConfigurationInitializedInfo>>().FromInstance(virtualReady);
    container->Bind<IVirtualLevelGenerationService>().FromInstance(std::make_shared<LoopGenerator>(config));
    container->Bind<rx::IReadOnlyReactiveProperty<ABTesting::AssignedABTestId>>().FromInstance(abTestId);
    container->Bind<ABTesting::IABTestConfiguration>().FromInstance(abTest);
    container->Bind<Common::IObservable<WantToInitializeGameConfigurationInfo>>().FromInstance(wantGame);
    container->Bind<Common::IObservable<WantToInitializeDailyGameConfigurationInfo>>().FromInstance(wantDaily);
    // The loader is chosen at this moment: a test that swaps `loader` or sets `boundLoader` must
    // do so before Start.
    container->Bind<io::IAssetLoader>().FromInstance(boundLoader ? boundLoader : loader);
    container->Bind<DefaultConfig::Runtime::IConfigValuesService>().FromInstance(config);
    container->Bind<core::Clocks>().FromInstance(
        loop.SharedClocks());
    // The pointer is built on an empty owner, so it refers to the loop's scheduler without ever
    // deleting it. The test bed must outlive whatever holds it.
    container->Bind<rx::MainThreadScheduler>().FromInstance(
        std::shared_ptr<rx::MainThreadScheduler>(std::shared_ptr<void>(), &rxScheduler));
    container->Install<GameConfigurationInstaller<LevelPayload, CategoryPayload>>();
    container->Start();
    // Kept as members so that tests can still read the values after the container has been
    // disposed.
    game = container->Resolve<IGameConfigurationReactiveProperty<LevelPayload, CategoryPayload>>();
    daily = container->Resolve<IDailyLevelReactiveProperty<LevelPayload>>();
    current = container->Resolve<engine::rx::IReadOnlyReactiveProperty<Current>>();
    // Subscribed before a trigger is pushed, so the counters see each signal on the frame it is
    // delivered.
    gameSignals = container->Resolve<Common::IObservable<GameConfigurationInitializedInfo>>()->Subscribe(
        [this](const GameConfigurationInitializedInfo&) { ++gameInitialized; });
    dailySignals = container->Resolve<Common::IObservable<DailyGameConfigurationInitializedInfo>>()->Subscribe(
        [this](const DailyGameConfigurationInitializedInfo&) { ++dailyInitialized; });
  }
  /// The three triggers of the game configuration.
  void TriggerGame() {
    // The controller combines the latest value of all three sources, so nothing fires until the
    // last push, and the first call starts exactly one load. Afterwards a push of a single source
    // is enough to fire again.
    abTestId->SetValue({true, "b"});
    virtualReady->Push();
    wantGame->Push();
  }

  // Must stay the first member: the two scheduler references, the loader and the localisation
  // manager are initialised from it, and members are destroyed in reverse order, so it also goes
  // last.
  engine::testing::TestBed loop;
  engine::rx::MainThreadScheduler& rxScheduler = loop.Rx();
  engine::tasks::Scheduler& taskScheduler = loop.Tasks();
  // Captures from the fixture's construction on, so error counts in the tests include whatever was
  // logged during Start.
  ScopedLogCapture log;
  std::shared_ptr<PlatformTestKit::FrameAssetLoader> loader =
      std::make_shared<PlatformTestKit::FrameAssetLoader>(loop.Loop());
  std::shared_ptr<::Localization::LocalizationManager> localization = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
      std::make_shared<::Localization::test_kit::GameLanguages>(),
      loop.SharedClocks());
  std::shared_ptr<engine::io::IAssetLoader> boundLoader;  ///< when set, bound instead of `loader`
  std::shared_ptr<FakeConfigValues> config = std::make_shared<FakeConfigValues>();
  std::shared_ptr<ScriptedABTest> abTest = std::make_shared<ScriptedABTest>();
  std::shared_ptr<engine::rx::ReactiveProperty<ABTesting::AssignedABTestId>> abTestId =
      std::make_shared<engine::rx::ReactiveProperty<ABTesting::AssignedABTestId>>();
  std::shared_ptr<SignalSource<VirtualLevelConfigurationInitializedInfo>> virtualReady =
      std::make_shared<SignalSource<VirtualLevelConfigurationInitializedInfo>>(false);
  std::shared_ptr<SignalSource<WantToInitializeGameConfigurationInfo>> wantGame =
      std::make_shared<SignalSource<WantToInitializeGameConfigurationInfo>>();
  std::shared_ptr<SignalSource<WantToInitializeDailyGameConfigurationInfo>> wantDaily =
      std::make_shared<SignalSource<WantToInitializeDailyGameConfigurationInfo>>();
  std::shared_ptr<engine::di::Container> container = engine::di::Container::Create();
  std::shared_ptr<IGameConfigurationReactiveProperty<LevelPayload, CategoryPayload>> game;
  std::shared_ptr<IDailyLevelReactiveProperty<LevelPayload>> daily;
  std::shared_ptr<engine::rx::IReadOnlyReactiveProperty<Current>> current;
  engine::rx::Disposable gameSignals;
  engine::rx::Disposable dailySignals;
  int gameInitialized = 0;
  int dailyInitialized = 0;
};

TEST_F(GameConfigurationLoadingTest, LoadsBothConfigurationsOfTheLanguageAndAnnouncesThemOnALaterFrame) {
  Start("fr_FR");
  TriggerGame();
  loop.RunFrames(1);  // the load completes at this dispatch; the signal hops to the next
  ASSERT_NE(game->Value(), nullptr);
  // Value() reads the property directly and shows the configuration at once, while signal
  // subscribers are served through the main-thread hop. A feature that reads the value on the
  // signal therefore finds it set.
  EXPECT_EQ(gameInitialized, 0);
  loop.RunFrames(1);
  EXPECT_EQ(gameInitialized, 1);
  EXPECT_EQ(game->Value()->Language(), "fr_FR");
  EXPECT_EQ(game->Value()->Version(), "2");
  EXPECT_TRUE(game->HasValue());

  // The game triggers do not touch the daily configuration; it waits for its own request.
  EXPECT_EQ(daily->Value(), nullptr);
  wantDaily->Push();
  // One frame completes the load, the second delivers the signal.
  loop.RunFrames(2);
  ASSERT_NE(daily->Value(), nullptr);
  EXPECT_EQ(daily->Value()->Language(), "fr_FR");
  EXPECT_EQ(dailyInitialized, 1);
  // One load for each request, in the order of the requests.
  EXPECT_EQ(loader->Loads(), (std::vector<std::string>{"gameConfiguration-fr_FR", "dailyGameConfiguration-fr_FR"}));
  EXPECT_TRUE(loader->AllReleased());
  EXPECT_EQ(log->Count(LogLevel::Error), 0u);
}

TEST_F(GameConfigurationLoadingTest, WaitsForAllThreeTriggers) {
  Start();
  wantGame->Push();
  abTestId->SetValue({false, ""});  // not initialised: does not count
  virtualReady->Push();
  // Every source has pushed by now, but the uninitialised id was filtered out before the
  // combination, which therefore still lacks one of its three values.
  loop.RunFrames(3);
  EXPECT_TRUE(loader->Loads().empty());
  // The request and the readiness pushed earlier are remembered, so the initialised id alone
  // completes the set and neither has to be sent again.
  abTestId->SetValue({true, "a"});
  loop.RunFrames(2);
  EXPECT_EQ(gameInitialized, 1);
}

TEST_F(GameConfigurationLoadingTest, ALevelABTestChangesTheKeyButNotTheLanguage) {
  abTest->levelTest = true;
  // The asset without the postfix is there too, so the check of the loaded key shows which of the
  // two was chosen.
  loader->PutJson("gameConfiguration-fr_FR_b", GameAsset(2));
  Start("fr_FR");
  TriggerGame();
  loop.RunFrames(2);
  EXPECT_EQ(loader->Loads().at(0), "gameConfiguration-fr_FR_b");
  ASSERT_NE(game->Value(), nullptr);
  // The postfix is added to a copy used for the key; the plain language goes to the configuration
  // builder.
  EXPECT_EQ(game->Value()->Language(), "fr_FR");
}

// The language check throws while the key is computed, before any load, and this is the case in
// which the default language is tried. Both controllers share that step, so both end up with the
// "en_US" asset.
TEST_F(GameConfigurationLoadingTest, ALanguageThatIsNoKnownIdFallsBackToTheDefault) {
  Start(nullptr);  // the table was never loaded: no language yet
  TriggerGame();
  wantDaily->Push();
  loop.RunFrames(2);
  EXPECT_EQ(loader->Loads(), (std::vector<std::string>{"gameConfiguration-en_US", "dailyGameConfiguration-en_US"}));
  EXPECT_TRUE(log->Contains("No Game Configuration found for language , switching to default : en_US"));
  ASSERT_NE(game->Value(), nullptr);
  EXPECT_EQ(game->Value()->Language(), "en_US");
}

TEST_F(GameConfigurationLoadingTest, TheModelFollowsTheAsset) {
  Start();
  TriggerGame();
  loop.RunFrames(2);
  // Level indices start at 1, so this is the first entry of the asset.
  const auto first = game->Value()->GetLevelConfiguration(1);
  EXPECT_EQ(first->Id(), "lvl1");
  EXPECT_EQ(first->LevelIndex(), 1);
  EXPECT_EQ(first->Date(), engine::core::DateTime(2026, 1, 1));  // the test clock's day
  // Past the three levels, the loop of the configuration values (from level 2) takes over.
  const auto next = game->Value()->TryGetNextLevel(3);
  ASSERT_TRUE(next.HasValue());
  EXPECT_EQ(next.Value()->Id(), "lvl2_loop_1");
}

// The two properties differ for subscribers: the daily one hands over its current value
// synchronously, even when null, while the game one skips null and delivers on a later frame.
TEST_F(GameConfigurationLoadingTest, LateAndEarlySubscribersSeeWhatTheirPropertiesPromise) {
  Start();
  std::vector<DailyPtr> dailySeen;
  auto early = daily->Subscribe([&](const DailyPtr& value) { dailySeen.push_back(value); });
  ASSERT_EQ(dailySeen.size(), 1u);
  EXPECT_EQ(dailySeen[0], nullptr);  // the absent value, at once

  TriggerGame();
  loop.RunFrames(2);
  std::vector<GamePtr> gameSeen;
  auto late = game->Subscribe([&](const GamePtr& value) { gameSeen.push_back(value); });
  EXPECT_TRUE(gameSeen.empty());  // delivered through the main thread
  loop.RunFrames(1);
  ASSERT_EQ(gameSeen.size(), 1u);
  EXPECT_EQ(gameSeen[0], game->Value());

  int lateSignals = 0;
  // This subscriber arrives after the signal was sent. The subject replays it, so a feature that
  // starts late does not wait forever.
  auto replayed = container->Resolve<Common::IObservable<GameConfigurationInitializedInfo>>()->Subscribe(
      [&](const GameConfigurationInitializedInfo&) { ++lateSignals; });
  loop.RunFrames(1);
  // One request was answered so far, so one signal is replayed; after a reload a late subscriber
  // would receive two.
  EXPECT_EQ(lateSignals, 1);
}

// The pair is first set when both streams have given a value. The daily stream gives null at once,
// but the game stream holds back until a configuration exists, so the game half always comes
// first.
TEST_F(GameConfigurationLoadingTest, TheCurrentPairGoesThroughThreeValuesAndNeverHoldsDailyAlone) {
  Start();
  std::vector<Current> seen;
  auto subscription = current->Subscribe([&](const Current& pair) { seen.push_back(pair); });
  TriggerGame();
  loop.RunFrames(2);
  wantDaily->Push();
  loop.RunFrames(2);
  ASSERT_EQ(seen.size(), 3u);
  // The property's own initial value, seen before the controller has combined anything.
  EXPECT_EQ(seen[0], Current{});
  EXPECT_EQ(seen[1], (Current{game->Value(), nullptr}));
  EXPECT_EQ(seen[2], (Current{game->Value(), daily->Value()}));
  for (const Current& pair : seen) EXPECT_FALSE(pair.DailyGameConfiguration && !pair.Configuration);
}

TEST_F(GameConfigurationLoadingTest, AnImpossibleDailyDateFailsTheLoadWithOneClearErrorAndStillAnswers) {
  // The date has the right shape, but February 2024 ends on the 29th. The failure comes from
  // building the configuration, after the asset itself was loaded and parsed.
  loader->PutJson("dailyGameConfiguration-fr_FR", DailyAsset("2024-02-30"));
  Start();
  wantDaily->Push();
  loop.RunFrames(3);
  EXPECT_EQ(daily->Value(), nullptr);
  EXPECT_EQ(dailyInitialized, 1);
  EXPECT_EQ(log->Messages(LogLevel::Error),
            (std::vector<std::string>{"[Startup] daily game configuration: dailyGameConfiguration-fr_FR: "
                                      "DailyGameConfigurationScriptableObject is corrupted and got exception : the "
                                      "daily level \"d2\" has the date \"2024-02-30\", which is not a valid "
                                      "yyyy-MM-dd date"}));
  wantDaily->Push();  // every request is answered: it loads again
  loop.RunFrames(3);
  EXPECT_EQ(loader->Loads().size(), 2u);
  EXPECT_EQ(dailyInitialized, 2);
  // The handle is released on the failure path as well, here after two failed builds.
  EXPECT_TRUE(loader->AllReleased());
}

TEST_F(GameConfigurationLoadingTest, AMissingAssetIsACorruptLoadAndIsNotRetriedInTheDefault) {
  // "de_DE" is a known language id, so the key is computed without the fallback. That the asset is
  // missing only shows in the load, where no other language is tried.
  Start("de_DE");
  TriggerGame();
  loop.RunFrames(3);
  EXPECT_EQ(game->Value(), nullptr);
  EXPECT_EQ(gameInitialized, 1);
  EXPECT_EQ(log->Messages(LogLevel::Error),
            (std::vector<std::string>{"[Startup] game configuration: gameConfiguration-de_DE: "
                                      "GameConfigurationScriptableObject is corrupted and got exception : Unknown "
                                      "asset key gameConfiguration-de_DE"}));
  virtualReady->Push();  // another trigger: the same language again, answered again
  loop.RunFrames(3);
  // Two entries for the same key: a failure is not remembered, and neither attempt asked for
  // "en_US".
  EXPECT_EQ(loader->Loads(), (std::vector<std::string>{"gameConfiguration-de_DE", "gameConfiguration-de_DE"}));
  EXPECT_EQ(gameInitialized, 2);
}

TEST_F(GameConfigurationLoadingTest, AFailedReloadKeepsTheConfigurationItHad) {
  Start();
  TriggerGame();
  loop.RunFrames(3);
  const GamePtr loaded = game->Value();
  ASSERT_NE(loaded, nullptr);
  // Replaces the good asset, so the next load of the same key fails in the parser.
  loader->Put("gameConfiguration-fr_FR", "{ broken");
  virtualReady->Push();
  loop.RunFrames(3);
  // Compares pointers: the failed load did not set the property, so it still holds the very same
  // object.
  EXPECT_EQ(game->Value(), loaded);
  // The failed reload is announced like the first load. The signal means that a request was
  // answered, not that a new configuration arrived.
  EXPECT_EQ(gameInitialized, 2);
  EXPECT_EQ(log->Count(LogLevel::Error), 1u);
}

// Three places where a load can break: the key is unknown to the loader, the text is no valid
// JSON, or the call to the loader throws before it returns a handle.
enum class LoadFault { Missing, Unparsable, LoaderThrows };
struct FailedLoadCase {
  const char* name;
  LoadFault fault;
  bool daily;
  std::string reason;  ///< empty: the parser's own words
};

// Reuses the whole fixture, with one FailedLoadCase for each run.
class FailedLoadTest : public GameConfigurationLoadingTest, public ::testing::WithParamInterface<FailedLoadCase> {};

/// Both steps over the ways their asset can fail: the request gets one
/// answer, one error line names the step and the asset, nothing is published.
TEST_P(FailedLoadTest, AnswersOnceWithOneStartupLine) {
  const FailedLoadCase& c = GetParam();
  const std::string key = c.daily ? "dailyGameConfiguration-fr_FR" : "gameConfiguration-fr_FR";
  // A fresh loader drops the assets stored by the fixture's constructor. Left as it is, it gives
  // the Missing case; this has to happen before Start binds it.
  loader = std::make_shared<PlatformTestKit::FrameAssetLoader>(loop.Loop());
  // The text stops after the colon, so the parser meets the end of input where a value should be.
  if (c.fault == LoadFault::Unparsable) loader->Put(key, "{\"Version\": ");
  if (c.fault == LoadFault::LoaderThrows) boundLoader = std::make_shared<ThrowingAssetLoader>();
  Start();
  if (c.daily) {
    wantDaily->Push();
  } else {
    TriggerGame();
  }
  loop.RunFrames(3);
  EXPECT_EQ(c.daily ? dailyInitialized : gameInitialized, 1);
  // The two steps are independent: a failure of one sends no signal for the other.
  EXPECT_EQ(c.daily ? gameInitialized : dailyInitialized, 0);
  EXPECT_EQ(game->Value(), nullptr);
  EXPECT_EQ(daily->Value(), nullptr);
  const auto errors = log->Messages(LogLevel::Error);
  // Must stop the test on a mismatch, because the lines below read errors[0].
  ASSERT_EQ(errors.size(), 1u);
  const std::string head = std::string("[Startup] ") + (c.daily ? "daily game configuration" : "game configuration") +
                           ": " + key + ": " +
                           (c.daily ? "DailyGameConfigurationScriptableObject" : "GameConfigurationScriptableObject") +
                           " is corrupted and got exception : ";
  // The JSON parser's wording belongs to the library, so these cases check only the fixed head of
  // the line and that some reason follows it.
  if (c.reason.empty()) {
    EXPECT_TRUE(errors[0].starts_with(head)) << errors[0];
    EXPECT_GT(errors[0].size(), head.size());
  } else {
    EXPECT_EQ(errors[0], head + c.reason);
  }
  EXPECT_TRUE(loader->AllReleased());
}

// GoogleTest builds the test names from the name field, so each must be unique and made of letters
// and digits only.
INSTANTIATE_TEST_SUITE_P(
    Faults, FailedLoadTest,
    ::testing::Values(FailedLoadCase{"GameMissing", LoadFault::Missing, false,
                                     "Unknown asset key gameConfiguration-fr_FR"},
                      FailedLoadCase{"GameUnparsable", LoadFault::Unparsable, false, ""},
                      FailedLoadCase{"GameLoaderThrows", LoadFault::LoaderThrows, false, "the asset bundle is gone"},
                      FailedLoadCase{"DailyMissing", LoadFault::Missing, true,
                                     "Unknown asset key dailyGameConfiguration-fr_FR"},
                      FailedLoadCase{"DailyUnparsable", LoadFault::Unparsable, true, ""},
                      FailedLoadCase{"DailyLoaderThrows", LoadFault::LoaderThrows, true, "the asset bundle is gone"}),
    [](const auto& info) { return std::string(info.param.name); });

// With three levels the valid starts are 1 to 3. Starts 4 and 0 lie outside and cost a warning and
// the virtual levels, but the table itself still loads. With the loop off, start 4 is not
// complained about.
TEST_F(GameConfigurationLoadingTest, ALoopStartOutsideTheLoadedLevelsOnlySwitchesTheVirtualLevelsOff) {
  const struct {
    bool enabled;
    int32_t start;
    bool loops;
  } cases[] = {{true, 3, true}, {true, 1, true}, {true, 4, false}, {true, 0, false}, {false, 4, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + (c.enabled ? " on" : " off"));
    // Each case gets its own loop, loader and sources, so no frame, load or signal of one case
    // reaches the next.
    engine::testing::TestBed caseLoop;
    engine::rx::MainThreadScheduler& caseRx = caseLoop.Rx();
    auto caseLoader = std::make_shared<PlatformTestKit::FrameAssetLoader>(caseLoop.Loop());
    caseLoader->PutJson("gameConfiguration-en_US", GameAsset(3));
    auto values = std::make_shared<FakeConfigValues>();
    values->bools[std::string(VirtualLevelLoop::LoopEnabledKey)] = c.enabled;
    values->ints[std::string(VirtualLevelLoop::LoopStartKey)] = c.start;
    // The id is initialised from the start, so only the readiness and the request remain to be
    // pushed.
    auto property = std::make_shared<engine::rx::ReactiveProperty<ABTesting::AssignedABTestId>>(
        ABTesting::AssignedABTestId{true, "a"});
    auto ready = std::make_shared<SignalSource<VirtualLevelConfigurationInitializedInfo>>();
    auto want = std::make_shared<SignalSource<WantToInitializeGameConfigurationInfo>>();
    localization->LoadFromString("en_US", "Key,en_US\n");
    GameConfigurationFromScriptableObjectController<LevelPayload, CategoryPayload> controller(
        localization, ready, std::make_shared<LoopGenerator>(values), property, abTest, want, caseLoader, values,
        caseLoop.SharedClocks(),
        std::shared_ptr<engine::rx::MainThreadScheduler>(std::shared_ptr<void>(), &caseRx));
    // No container owns this controller, so the test has to call Initialize before the pushes and
    // Dispose at the end itself.
    controller.Initialize();
    ready->Push();
    want->Push();
    // The start of the loop is checked when the asset is built, which happens inside RunFrames, so
    // a capture opened after the pushes still sees the warning.
    ScopedLogCapture caseLog;
    caseLoop.RunFrames(2);
    ASSERT_NE(controller.Value(), nullptr) << "every configured level stays playable";
    EXPECT_EQ(controller.Value()->GetLevelConfiguration(3)->LevelIndex(), 3);
    // Level 3 is the last configured one, so a next level exists only if the loop supplies it.
    EXPECT_EQ(controller.Value()->TryGetNextLevel(3).HasValue(), c.loops);
    // A warning is due only when the loop is on and its start is unusable: true for starts 4 and
    // 0, false for the case with the loop off.
    const bool bad = c.enabled && !c.loops;
    EXPECT_EQ(caseLog->Count(engine::core::LogLevel::Warning), bad ? 1u : 0u);
    EXPECT_EQ(caseLog->Contains("virtual level loop starts at level " + std::to_string(c.start)), bad);
    EXPECT_EQ(caseLog->Count(engine::core::LogLevel::Error), 0u);
    controller.Dispose();
  }
}

TEST_F(GameConfigurationLoadingTest, TheLoopStartIsReadOnlyWhenTheLoopIsOn) {
  // With the key gone, reading the start would throw in the middle of the build, and the load
  // would end with an error line and no configuration.
  config->ints.erase(std::string(VirtualLevelLoop::LoopStartKey));
  config->bools[std::string(VirtualLevelLoop::LoopEnabledKey)] = false;
  Start();
  TriggerGame();
  loop.RunFrames(2);
  ASSERT_NE(game->Value(), nullptr);
  EXPECT_EQ(log->Count(LogLevel::Error), 0u);
  EXPECT_FALSE(game->Value()->TryGetNextLevel(3).HasValue());  // off: nothing past the last level

  config->bools[std::string(VirtualLevelLoop::LoopEnabledKey)] = true;
  // The counterpart: once the loop is on, the same missing key is read and does throw.
  EXPECT_THROW(VirtualLevelLoop::FromConfigValues(*config), KeyNotFoundException);
}

TEST_F(GameConfigurationLoadingTest, ARequestAfterDisposeStartsNoLoad) {
  Start();
  container->Dispose();
  // The sources belong to the fixture and still work after the container's end. The controllers
  // have dropped their subscriptions, so the pushes reach nobody.
  EXPECT_NO_THROW(TriggerGame());
  EXPECT_NO_THROW(wantDaily->Push());
  loop.RunFrames(3);
  EXPECT_TRUE(loader->Loads().empty());
  EXPECT_EQ(game->Value(), nullptr);
  EXPECT_EQ(daily->Value(), nullptr);
  EXPECT_EQ(gameInitialized + dailyInitialized, 0);
  // Keeps the fixture's destructor from disposing the container again.
  container.reset();
}

TEST_F(GameConfigurationLoadingTest, DisposingDropsALoadInFlight) {
  // The load for this key stays pending until Complete is called, however many frames run.
  loader->Hold("gameConfiguration-fr_FR");
  Start();
  TriggerGame();
  loop.RunFrames(2);
  // Disposing cancels the token the load is waiting with. The coroutine then releases its handle
  // and returns without an answer.
  container->Dispose();
  // The asset arrives after the end of its controller; the result must neither reach the property
  // nor send the signal.
  loader->Complete("gameConfiguration-fr_FR");
  loop.RunFrames(2);
  EXPECT_EQ(game->Value(), nullptr);
  EXPECT_EQ(gameInitialized, 0);
  // A cancelled load is not a failed one, so it leaves no error line.
  EXPECT_EQ(log->Count(LogLevel::Error), 0u);
  container.reset();
}

}  // namespace
}  // namespace Common::LevelConfig
