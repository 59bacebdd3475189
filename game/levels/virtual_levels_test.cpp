/*
 * Tests the loop generator alone and then behind a built configuration. The fixture joins a
 * hand-pushed ready signal and a table of configuration values to one controller, so a test first
 * pushes configReady, then changes the values and asks for indexes. The value table also counts
 * reads, which lets a test check when a setting is looked up and not just what the answer is.
 */
#include "game/levels/virtual_levels.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/levels/levels_test_kit.h"
#include "platform/config/key_errors.h"
#include "platform/testing/platform_test_kit.h"

namespace {

using namespace Lettora::Scripts::Runtime::Levels;
using Common::LevelConfig::VirtualLevelConfigurationInitializedInfo;
using Common::LevelConfig::VirtualLevelInfo;
using ::DefaultConfig::Runtime::ConfigValuesInitializedInfo;

/// Values a test sets; counts the reads of each key.
class CountingConfigValues final : public ::DefaultConfig::Runtime::IConfigValuesService {
 public:
  // The tests supply an int and a bool table. A read of another type throws, so an unexpected
  // lookup shows up as a failure.
  std::string GetStringValue(std::string_view key) const override { throw Common::KeyNotFoundException::ForKey(key); }
  int64_t GetLongValue(std::string_view key) const override { throw Common::KeyNotFoundException::ForKey(key); }
  bool HasStringValue(std::string_view) const override { return false; }
  bool HasIntValue(std::string_view key) const override { return ints.contains(std::string(key)); }
  int32_t GetIntValue(std::string_view key) const override { return Read(ints, key); }
  double GetDoubleValue(std::string_view key) const override { throw Common::KeyNotFoundException::ForKey(key); }
  double GetFloatValue(std::string_view key) const override { throw Common::KeyNotFoundException::ForKey(key); }
  bool GetBoolValue(std::string_view key) const override { return Read(bools, key); }

  std::map<std::string, int32_t> ints{{"virtual_level_generation_loop_start_level_index_to_loop_from", 200}};
  std::map<std::string, bool> bools{{"virtual_level_generation_loop_enabled", true}};
  // Mutable because the getters are const and still have to count.
  mutable std::map<std::string, int> reads;

 private:
  template <class V>
  V Read(const std::map<std::string, V>& table, std::string_view key) const {
    // Counted before the lookup, so a read that ends in KeyNotFoundException counts too.
    ++reads[std::string(key)];
    const auto found = table.find(std::string(key));
    if (found == table.end()) throw Common::KeyNotFoundException::ForKey(key);
    return found->second;
  }
};

constexpr const char* kStartKey = "virtual_level_generation_loop_start_level_index_to_loop_from";
constexpr const char* kEnabledKey = "virtual_level_generation_loop_enabled";

class VirtualLevelsTest : public ::testing::Test {
 protected:
  // The members below are already built when this body runs. Initialize makes the controller
  // listen to configReady; nothing has been pushed yet, so readySignals stays 0 until a test
  // pushes.
  VirtualLevelsTest() {
    controller->Initialize();
    ready = controller->Subscribe([this](const VirtualLevelConfigurationInitializedInfo&) { ++readySignals; });
  }
  ~VirtualLevelsTest() override { controller->Dispose(); }

  // Turns the answer into std::optional, so a table row can compare it with an expected info or
  // std::nullopt in one step.
  std::optional<VirtualLevelInfo> Ask(int wanted, int real) {
    const auto answer = controller->GetVirtualLevelInfo(wanted, real);
    if (!answer.HasValue()) return std::nullopt;
    return answer.Value();
  }

  // Kept above the controller, as is values: members are initialized in declaration order, and the
  // controller's initializer takes both.
  std::shared_ptr<PlatformTestKit::SignalSource<ConfigValuesInitializedInfo>> configReady =
      std::make_shared<PlatformTestKit::SignalSource<ConfigValuesInitializedInfo>>(false);
  std::shared_ptr<CountingConfigValues> values = std::make_shared<CountingConfigValues>();
  std::shared_ptr<VirtualLevelGenerationLoopController> controller =
      std::make_shared<VirtualLevelGenerationLoopController>(configReady, values);
  engine::rx::Disposable ready;
  int readySignals = 0;
};

TEST_F(VirtualLevelsTest, RefusesToAnswerBeforeTheConfigurationValues) {
  // Index 3 lies within the 500 levels and still throws, because the ready check comes before the
  // range check.
  EXPECT_THROW(controller->GetVirtualLevelInfo(3, 500), VirtualLevelsNotReadyException);
  EXPECT_THROW(controller->GetVirtualLevelInfo(600, 500), VirtualLevelsNotReadyException);
  EXPECT_EQ(readySignals, 0);
  configReady->Push();
  EXPECT_EQ(readySignals, 1);
  EXPECT_TRUE(Ask(3, 500).has_value());
  // Each further signal is passed on; a late subscriber hears nothing of the earlier ones.
  int late = 0;
  auto lateSubscription = controller->Subscribe([&](const VirtualLevelConfigurationInitializedInfo&) { ++late; });
  EXPECT_EQ(late, 0);
  configReady->Push();
  EXPECT_EQ(readySignals, 2);
  EXPECT_EQ(late, 1);
}

TEST_F(VirtualLevelsTest, LoopsFromTheStartOverTheConfiguredLevels) {
  configReady->Push();
  struct Case {
    int start;
    bool enabled;
    int wanted;
    int real;
    std::optional<VirtualLevelInfo> answer;
  };
  // Past the end, the offset is wanted - 1 - real and the loop length is real - start + 1. For
  // start 1, wanted 10 and real 3, the offset is 6 and the length 3: two rounds are done, so level
  // 1 opens loop 3. For start 3 and real 3 the length is 1, so wanted 5 replays level 3 as loop 2.
  const std::vector<Case> cases = {
      {200, true, 500, 500, VirtualLevelInfo{"", 500, 500, false}},
      {200, true, 1, 500, VirtualLevelInfo{"", 1, 1, false}},
      {200, true, 501, 500, VirtualLevelInfo{"_loop_1", 501, 200, true}},
      {200, true, 801, 500, VirtualLevelInfo{"_loop_1", 801, 500, true}},
      {200, true, 802, 500, VirtualLevelInfo{"_loop_2", 802, 200, true}},
      {1, true, 4, 3, VirtualLevelInfo{"_loop_1", 4, 1, true}},
      {1, true, 10, 3, VirtualLevelInfo{"_loop_3", 10, 1, true}},
      {3, true, 5, 3, VirtualLevelInfo{"_loop_2", 5, 3, true}},
      // The loop switched off: nothing past the end, the configured levels still answer.
      {200, false, 501, 500, std::nullopt},
      {200, false, 5, 500, VirtualLevelInfo{"", 5, 5, false}},
      // A start that leaves no level to loop over: nothing, whatever the index.
      {501, true, 501, 500, std::nullopt},
      {501, true, 900, 500, std::nullopt},
      {700, true, 501, 500, std::nullopt},
      {0, true, 501, 500, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("start " + std::to_string(c.start) + ", level " + std::to_string(c.wanted));
    // One controller serves all the cases, which works because it reads the values afresh when
    // asked and keeps no earlier start or switch.
    values->ints[kStartKey] = c.start;
    values->bools[kEnabledKey] = c.enabled;
    EXPECT_EQ(Ask(c.wanted, c.real), c.answer);
  }
}

TEST_F(VirtualLevelsTest, ReadsTheStartAtEveryCallAndTheSwitchOnlyPastTheEnd) {
  configReady->Push();
  // With the switch missing, an index within the levels still answers, since the switch is not
  // read for it. At 501 it is read, and the missing key throws.
  values->bools.clear();
  EXPECT_TRUE(Ask(10, 500).has_value());
  EXPECT_EQ(values->reads[kStartKey], 1);
  EXPECT_EQ(values->reads[kEnabledKey], 0);
  EXPECT_THROW(controller->GetVirtualLevelInfo(501, 500), Common::KeyNotFoundException);

  // The start is read before the range check, so without it even index 10 throws.
  values->ints.clear();
  EXPECT_THROW(controller->GetVirtualLevelInfo(10, 500), Common::KeyNotFoundException);
}

TEST_F(VirtualLevelsTest, TheConfigurationBuildsTheLoopedLevels) {
  configReady->Push();
  // Start 2 over three levels loops b and c: index 4 is b, 5 is c, and 6 is b again in loop 2.
  values->ints[kStartKey] = 2;
  std::vector<test_kit::LevelRow> rows = {{"a", "animals"}, {"b", "animals"}, {"c", "animals"}};
  const auto configuration = test_kit::Build(test_kit::Asset(rows, {"animals"}), controller);

  struct Case {
    int index;
    const char* id;
    const char* replays;
  };
  // The one-letter ids follow the index order, so replays[0] - 'a' + 1 turns b into 2, the index
  // of its source level.
  for (const Case& c : std::vector<Case>{{4, "b_loop_1", "b"}, {5, "c_loop_1", "c"}, {6, "b_loop_2", "b"}}) {
    SCOPED_TRACE(c.index);
    const auto level = configuration->GetLevelConfiguration(c.index);
    EXPECT_EQ(level->Id(), c.id);
    EXPECT_EQ(level->LevelIndex(), c.index);
    EXPECT_TRUE(level->IsVirtual());
    // The replayed level's very payload object.
    const auto source = configuration->GetLevelConfiguration(c.replays[0] - 'a' + 1);
    EXPECT_EQ(level->LevelConfigData(), source->LevelConfigData());
    EXPECT_FALSE(source->IsVirtual());
  }
  // Level 3 is the last configured one, so the next index, 4, is already a generated level.
  const auto next = configuration->TryGetNextLevel(3);
  ASSERT_TRUE(next.HasValue());
  EXPECT_EQ(next.Value()->Id(), "b_loop_1");

  // A start past the last level: no next level, and the first level by index.
  values->ints[kStartKey] = 4;
  // The configuration was built before this change and still sees it: the same question gave
  // b_loop_1 above, so the answer is asked for again rather than kept.
  EXPECT_FALSE(configuration->TryGetNextLevel(3).HasValue());
  EXPECT_EQ(configuration->GetLevelConfiguration(5)->Id(), "a");
}

}  // namespace
