// The generator of levels past the last configured one as the sample game
// installs it, over its own table of values; and the composition root's three
// delegates.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "engine/testing/test_bed.h"
#include "platform/config/default_config_values_service.h"
#include "platform/config/key_errors.h"
#include "platform/testing/platform_test_kit.h"
#include "sample/root/level_menu_installer.h"
#include "sample/root/sample_delegates.h"
#include "sample/root/sample_level_test_kit.h"
#include "sample/services/config_values/sample_config_values.h"

namespace SampleGame::Scripts::Levels {
namespace {

using Common::LevelConfig::IVirtualLevelGenerationService;
using Common::LevelConfig::VirtualLevelInfo;
using ::DefaultConfig::Runtime::ConfigValuesInitializedInfo;
using ::DefaultConfig::Runtime::IConfigValuesService;
using ::DefaultConfig::Runtime::WantToInitializeConfigValuesInfo;

/// The level menu's installer over the sample's real configuration values, filled when `Fill` asks.
struct SampleValuesBed {
  // Declared first and so destroyed last, after the container and the request signal.
  engine::testing::TestBed bed;
  std::shared_ptr<PlatformTestKit::SignalSource<WantToInitializeConfigValuesInfo>> request =
      std::make_shared<PlatformTestKit::SignalSource<WantToInitializeConfigValuesInfo>>(false);
  std::shared_ptr<engine::di::Container> container = engine::di::Container::Create();

  // Binds the request signal first, then the installers and the one controller, and starts the
  // container last. No values are filled here; that waits for Fill, so a test can also look at the
  // state before it.
  SampleValuesBed() {
    container->Bind<Common::IObservable<WantToInitializeConfigValuesInfo>>().FromInstance(request);
    container->Install<DefaultConfig::ConfigInstaller>();
    container->Install<::DefaultConfig::Runtime::DefaultConfigInstaller>();
    // The level menu's generator alone: the rest of the menu needs the game's configuration.
    Common::BindingExtensions::BindController<Lettora::Scripts::Runtime::Levels::VirtualLevelGenerationLoopController>(*container);
    container->Start();
  }
  // The destructor body runs before any member is destroyed, so the signal and the bed still exist
  // while the container shuts down.
  ~SampleValuesBed() { container->Dispose(); }
  void Fill() { request->Push(WantToInitializeConfigValuesInfo{}); }
  IVirtualLevelGenerationService& Generator() { return *container->Resolve<IVirtualLevelGenerationService>(); }
};

// Puts all four fields in one string, so a single comparison covers them: {_loop_1,11,4,virtual}
// is postfix, virtual index, original index and kind. An empty postfix leaves nothing before the
// first comma, as in {,10,10,real}.
std::string Describe(const Common::Optional<VirtualLevelInfo>& info) {
  if (!info.HasValue()) return "none";
  const VirtualLevelInfo& v = info.Value();
  return "{" + v.virtualIDPostFix + "," + std::to_string(v.virtualIndex) + "," + std::to_string(v.originalIndex) + "," +
         (v.isVirtual ? "virtual" : "real") + "}";
}

TEST(SampleVirtualLevels, TheSampleTableKeepsTheLoopOffAndAsksWaitForTheValues) {
  SampleValuesBed values;
  EXPECT_THROW(values.Generator().GetVirtualLevelInfo(11, 10), std::logic_error) << "asked before the values are filled";
  int ready = 0;
  auto listening = values.container->Resolve<Common::IObservable<Common::LevelConfig::VirtualLevelConfigurationInitializedInfo>>()
                       ->Subscribe([&](const auto&) { ++ready; });
  values.Fill();
  EXPECT_EQ(ready, 1);
  EXPECT_EQ(Describe(values.Generator().GetVirtualLevelInfo(10, 10)), "{,10,10,real}");
  EXPECT_EQ(Describe(values.Generator().GetVirtualLevelInfo(11, 10)), "none") << "the loop is off by default";
  auto config = values.container->Resolve<IConfigValuesService>();
  // The table holds a start level although the loop is off, so the empty answer above is not for
  // want of a start value.
  EXPECT_EQ(config->GetIntValue("virtual_level_generation_loop_start_level_index_to_loop_from"), 4);
}

/// The loop's two values as a test sets them.
class LoopValues final : public IConfigValuesService {
 public:
  LoopValues(bool enabled, int32_t start) : enabled(enabled), start(start) {}
  // The getters that throw make a generator reading a value of another type fail the test instead
  // of getting a made-up answer.
  std::string GetStringValue(std::string_view key) const override { throw Common::KeyNotFoundException::ForKey(key); }
  int64_t GetLongValue(std::string_view key) const override { throw Common::KeyNotFoundException::ForKey(key); }
  bool HasStringValue(std::string_view) const override { return false; }
  bool HasIntValue(std::string_view) const override { return true; }
  // Answers start whatever the key, so key names are not checked here; the delegate test below
  // relies on this to serve "quiz_min_level".
  int32_t GetIntValue(std::string_view) const override { return start; }
  double GetDoubleValue(std::string_view key) const override { throw Common::KeyNotFoundException::ForKey(key); }
  double GetFloatValue(std::string_view key) const override { throw Common::KeyNotFoundException::ForKey(key); }
  bool GetBoolValue(std::string_view) const override { return enabled; }
  bool enabled;
  int32_t start;
};

TEST(SampleVirtualLevels, PassesRepeatFromTheStartLevelWithTheirNumberInTheId) {
  struct Case {
    bool enabled;
    int32_t start;
    int32_t wanted;
    int32_t levels;
    const char* expected;
  };
  // With start 4 and 10 levels a pass has 10 - 4 + 1 = 7 levels. Index 17 is 6 past the first
  // virtual index, 11, so it maps to 4 + 6 = 10 in pass 1; 18 is 7 past it and opens pass 2 at
  // level 4. With start 10 a pass is one level long, so each further index raises the pass number.
  const Case cases[] = {
      {true, 4, 11, 10, "{_loop_1,11,4,virtual}"},  {true, 4, 17, 10, "{_loop_1,17,10,virtual}"},
      {true, 4, 18, 10, "{_loop_2,18,4,virtual}"},  {true, 4, 25, 10, "{_loop_3,25,4,virtual}"},
      {true, 1, 21, 10, "{_loop_2,21,1,virtual}"},  {true, 10, 11, 10, "{_loop_1,11,10,virtual}"},
      {true, 10, 12, 10, "{_loop_2,12,10,virtual}"}, {true, 10, 13, 10, "{_loop_3,13,10,virtual}"},
      {true, 4, 10, 10, "{,10,10,real}"},           {false, 4, 10, 10, "{,10,10,real}"},
      {false, 4, 11, 10, "none"},
  };
  engine::testing::TestBed bed;
  for (const Case& c : cases) {
    auto signal = std::make_shared<PlatformTestKit::SignalSource<ConfigValuesInitializedInfo>>(false);
    Lettora::Scripts::Runtime::Levels::VirtualLevelGenerationLoopController generator(
        signal, std::make_shared<LoopValues>(c.enabled, c.start));
    // Initialize comes before the push, so the generator is listening when the values are
    // announced. A fresh signal and generator per row keep the cases apart.
    generator.Initialize();
    signal->Push(ConfigValuesInitializedInfo{});
    EXPECT_EQ(Describe(generator.GetVirtualLevelInfo(c.wanted, c.levels)), c.expected)
        << "start " << c.start << ", index " << c.wanted << (c.enabled ? "" : ", loop off");
    generator.Dispose();
  }
}

}  // namespace
}  // namespace SampleGame::Scripts::Levels

namespace SampleGame::Scripts::Game {
namespace {

TEST(SampleDelegates, LatticeTypeLanguagesAndTheQuizLevel) {
  auto lattice = MakeLatticeTypeDelegate<Levels::LevelConfigData>();
  EXPECT_EQ(lattice(testkit::MakeLevel(1, "L1").get()), "normal");
  EXPECT_EQ(lattice(testkit::MakeDaily(2025, 1, 1).get()), "daily_puzzle");
  EXPECT_EQ(lattice(nullptr), "normal");

  auto language = MakeQuizAvailableForLanguage();
  // "en_GB" shows that the language half alone is not enough, and "EN_US" that case counts.
  const std::pair<std::string, bool> languages[] = {{"en_US", true}, {"fr_FR", true}, {"it_IT", true}, {"de_DE", true},
                                                    {"pt_BR", false}, {"es_ES", false}, {"en_GB", false}, {"EN_US", false},
                                                    {"", false}};
  for (const auto& [code, open] : languages) EXPECT_EQ(language(&code), open) << code;
  EXPECT_FALSE(language(nullptr));

  // The minimum is 20, so 19, 20 and 21 cover both sides of the inclusive bound. The delegate does
  // not read the flag.
  auto values = std::make_shared<Levels::LoopValues>(false, 20);
  auto level = MakeQuizAvailableForLevel(values);
  EXPECT_FALSE(level(19));
  EXPECT_TRUE(level(20));
  EXPECT_TRUE(level(21));
  // The delegate shares this object, so the new minimum applies without making another: 21 passed
  // against 20 and fails against 25.
  values->start = 25;
  EXPECT_FALSE(level(21)) << "the value is read at each call";
}

}  // namespace
}  // namespace SampleGame::Scripts::Game
