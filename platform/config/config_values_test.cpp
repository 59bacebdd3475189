/*
 * Drives the configuration values service through a real container, with a fake request source and
 * a scripted filler standing in for the game. Pushing the request makes the service run the filler
 * over its six tables and then announce, so each test picks a fill, pushes, and checks reads,
 * announcements or logged errors. The fixture starts the container and subscribes before a test
 * body runs, so no push made there is missed. The last test builds its own container because its
 * push has to come before the start.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "platform/config/default_config_values_service.h"
#include "platform/config/key_errors.h"
#include "platform/testing/platform_test_kit.h"

namespace DefaultConfig::Runtime {
namespace {

/// The game's filler, as the test writes it.
class Filler final : public IDefaultConfigValuesInitializationService {
 public:
  using Fill =
      std::function<void(ConfigValueTable<std::string>&, ConfigValueTable<int32_t>&, ConfigValueTable<int64_t>&,
                         ConfigValueTable<double>&, ConfigValueTable<float>&, ConfigValueTable<bool>&)>;
  void Initialize(ConfigValueTable<std::string>& s, ConfigValueTable<int32_t>& i, ConfigValueTable<int64_t>& l,
                  ConfigValueTable<double>& d, ConfigValueTable<float>& f, ConfigValueTable<bool>& b) override {
    // Counted before the fill runs, so a fill that throws or is not set still counts as a call.
    ++calls;
    if (fill) fill(s, i, l, d, f, b);
  }
  Fill fill;
  int calls = 0;
};

class ConfigValuesTest : public ::testing::Test {
 protected:
  // Both instances are bound before Start, because the service is created and subscribes to the
  // request during it. `values` and `initialized` are two views of that one service.
  ConfigValuesTest() {
    container->Bind<Common::IObservable<WantToInitializeConfigValuesInfo>>().FromInstance(request);
    container->Bind<IDefaultConfigValuesInitializationService>().FromInstance(filler);
    container->Install<DefaultConfigInstaller>();
    container->Start();
    values = container->Resolve<IConfigValuesService>();
    initialized = container->Resolve<Common::IObservable<ConfigValuesInitializedInfo>>();
    // Announcements are not replayed, so this subscription has to exist before the first push.
    subscription = initialized->Subscribe([this](const ConfigValuesInitializedInfo&) { ++announcements; });
  }
  ~ConfigValuesTest() override { container->Dispose(); }

  /// The game's own filler shape: strings, integers and flags, with add operations.
  void UseGameFiller() {
    // The unnamed fourth parameter is the double table, which this filler leaves empty.
    filler->fill = [](auto& strings, auto& ints, auto& longs, auto&, auto& floats, auto& bools) {
      strings.Add("store_url", "https://example.invalid/app");
      ints.Add("ad_interstitial_min_delay", 45);
      ints.Add("Coins", 1);
      ints.Add("coins", 2);
      // 5,000,000,000 is above the int32 maximum of 2,147,483,647, so only the long table can hold
      // it.
      longs.Add("only_long", int64_t{5'000'000'000});
      floats.Add("speed", 2.2f);
      floats.Add("tenth", 0.1f);
      bools.Add("enter_in_game_at_first_launch", true);
    };
  }

  std::shared_ptr<engine::di::Container> container = engine::di::Container::Create();
  std::shared_ptr<PlatformTestKit::SignalSource<WantToInitializeConfigValuesInfo>> request =
      std::make_shared<PlatformTestKit::SignalSource<WantToInitializeConfigValuesInfo>>();
  std::shared_ptr<Filler> filler = std::make_shared<Filler>();
  std::shared_ptr<IConfigValuesService> values;
  std::shared_ptr<Common::IObservable<ConfigValuesInitializedInfo>> initialized;
  engine::rx::Disposable subscription;
  int announcements = 0;
};

// The filler is set but nothing is pushed: a call count of 0 shows that starting the container
// does not fill the tables by itself.
TEST_F(ConfigValuesTest, EveryReadFailsBeforeTheFill) {
  UseGameFiller();
  EXPECT_THROW(values->GetIntValue("ad_interstitial_min_delay"), Common::KeyNotFoundException);
  EXPECT_FALSE(values->HasIntValue("ad_interstitial_min_delay"));
  EXPECT_FALSE(values->HasStringValue("store_url"));
  EXPECT_THROW(values->GetBoolValue("enter_in_game_at_first_launch"), Common::KeyNotFoundException);
  EXPECT_EQ(filler->calls, 0);
}

TEST_F(ConfigValuesTest, TheRequestFillsTheTablesAndAnnouncesOnce) {
  UseGameFiller();
  request->Push();
  EXPECT_EQ(announcements, 1);
  EXPECT_EQ(values->GetStringValue("store_url"), "https://example.invalid/app");
  EXPECT_EQ(values->GetIntValue("ad_interstitial_min_delay"), 45);
  EXPECT_TRUE(values->GetBoolValue("enter_in_game_at_first_launch"));
  EXPECT_TRUE(values->HasStringValue("store_url"));
}

// A key is looked up only in the table of the getter's type, and its case matters: "Coins" gives
// 1, "coins" gives 2 and "COINS" is absent.
TEST_F(ConfigValuesTest, TablesAreSeparateAndKeysExact) {
  UseGameFiller();
  request->Push();
  EXPECT_EQ(values->GetLongValue("only_long"), 5'000'000'000);
  EXPECT_FALSE(values->HasIntValue("only_long"));
  EXPECT_THROW(values->GetIntValue("only_long"), Common::KeyNotFoundException);
  EXPECT_THROW(values->GetStringValue("ad_interstitial_min_delay"), Common::KeyNotFoundException);
  EXPECT_THROW(values->GetDoubleValue("speed"), Common::KeyNotFoundException);  // a float is not a double
  EXPECT_EQ(values->GetIntValue("Coins"), 1);
  EXPECT_EQ(values->GetIntValue("coins"), 2);
  EXPECT_FALSE(values->HasIntValue("COINS"));
}

TEST_F(ConfigValuesTest, FloatsWidenExactly) {
  UseGameFiller();
  request->Push();
  // 2.2f is stored as the nearest float, and widening keeps that value exactly, so the double read
  // back differs from the literal 2.2.
  EXPECT_EQ(values->GetFloatValue("speed"), 2.200000047683716);
  EXPECT_EQ(values->GetFloatValue("tenth"), 0.10000000149011612);
}

TEST_F(ConfigValuesTest, ALateObserverHearsNothing) {
  UseGameFiller();
  request->Push();
  int late = 0;
  // Subscribed after the only push, so the count stays 0; the values themselves can still be read
  // at this point.
  auto lateSubscription = initialized->Subscribe([&late](const ConfigValuesInitializedInfo&) { ++late; });
  EXPECT_EQ(late, 0);
}

// With no fill set the filler returns normally and the tables stay empty, yet the announcement
// goes out.
TEST_F(ConfigValuesTest, AnEmptyFillerStillAnnounces) {
  request->Push();
  EXPECT_EQ(announcements, 1);
  EXPECT_EQ(filler->calls, 1);
  EXPECT_THROW(values->GetStringValue("store_url"), Common::KeyNotFoundException);
}

// The first Add stores 1 and the second throws on the duplicate key, so "k" reads 1 and not 2.
TEST_F(ConfigValuesTest, AFailedFillIsLoggedOnceKeepsWhatItAddedAndStillAnnounces) {
  filler->fill = [](auto&, auto& ints, auto&, auto&, auto&, auto&) {
    ints.Add("k", 1);
    ints.Add("k", 2);
  };
  engine::core::ScopedLogCapture capture;
  // The service catches the error inside its request handler, so it does not travel back through
  // Push.
  EXPECT_NO_THROW(request->Push());
  EXPECT_EQ(announcements, 1);
  EXPECT_EQ(values->GetIntValue("k"), 1);
  const auto errors = capture->Messages(engine::core::LogLevel::Error);
  // The text is the service's own prefix followed by the exception's what().
  EXPECT_EQ(errors, std::vector<std::string>{"[Startup] configuration values: built-in values: An item with the same "
                                             "key has already been added. Key: k"});
}

TEST_F(ConfigValuesTest, ASecondRequestIsAnsweredToo) {
  UseGameFiller();
  request->Push();
  // Opened after the first push, so it records only the second fill. That fill throws at its first
  // Add, "store_url", which ends it with a single error.
  engine::core::ScopedLogCapture capture;
  request->Push();  // the game filler adds its keys again
  EXPECT_EQ(announcements, 2);
  EXPECT_EQ(capture->Count(engine::core::LogLevel::Error), 1u);
}

TEST_F(ConfigValuesTest, IsBoundToItsContractsOnlyAsOneInstance) {
  EXPECT_FALSE(container->HasBinding<DefaultConfigValuesService>());
  // The two contracts are unrelated pointer types, so both are cast to the concrete class to
  // compare identity.
  EXPECT_EQ(std::dynamic_pointer_cast<DefaultConfigValuesService>(values),
            std::dynamic_pointer_cast<DefaultConfigValuesService>(initialized));
  EXPECT_EQ(container->Resolve<IConfigValuesService>(), values);
}

TEST(ConfigValuesRequest, ARequestSentBeforeStartIsReplayedToTheService) {
  auto container = engine::di::Container::Create();
  auto request = std::make_shared<PlatformTestKit::SignalSource<WantToInitializeConfigValuesInfo>>();
  auto filler = std::make_shared<Filler>();
  // Pushed while nobody is subscribed; the call count of 1 below relies on the source handing this
  // push to the service when it subscribes during Start.
  request->Push();
  container->Bind<Common::IObservable<WantToInitializeConfigValuesInfo>>().FromInstance(request);
  container->Bind<IDefaultConfigValuesInitializationService>().FromInstance(filler);
  container->Install<DefaultConfigInstaller>();
  container->Start();
  EXPECT_EQ(filler->calls, 1);
  container->Dispose();
}

}  // namespace
}  // namespace DefaultConfig::Runtime
