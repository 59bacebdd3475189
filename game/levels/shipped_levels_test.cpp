/*
 * Checks that the packaged configurations of four languages parse with the game's payload type and
 * loop past their end from level 200. One container wires the default configuration values to the
 * loop generator. A pushed request fills the values, which makes the generator ready, and that
 * same generator then serves the configuration built for each language.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "shared/config_values/default_config_values_service.h"
#include "engine/di/container.h"
#include "foundations/controllers/binding_extensions.h"
#include "game/levels/levels_test_kit.h"
#include "game/levels/virtual_levels.h"
#include "platform/config/default_config_values_service.h"
#include "platform/testing/platform_test_kit.h"

namespace {

using namespace Lettora::Scripts::Runtime::Levels;

// Looks under VELMORA_SOURCE_DIR, or the working directory when it is unset. For it_IT the name is
// gameConfiguration-it_IT.json. A file that does not open gives the parser empty input, so parse
// throws and the test fails.
nlohmann::json ShippedAsset(const std::string& lang) {
  const char* source = std::getenv("VELMORA_SOURCE_DIR");
  const std::filesystem::path root = source ? source : ".";
  std::ifstream file(root / "assets" / "config" / ("gameConfiguration-" + lang + ".json"));
  return nlohmann::json::parse(file);
}

// The shipped levels, read with the game's payload and looped with the built-in
// values once the configuration step has filled them.
TEST(ShippedLevels, ReadWithTheGamePayloadAndLoopFromTheBuiltInStart) {
  auto request = std::make_shared<PlatformTestKit::SignalSource<::DefaultConfig::Runtime::WantToInitializeConfigValuesInfo>>(false);
  auto container = engine::di::Container::Create();
  container->Bind<Common::IObservable<::DefaultConfig::Runtime::WantToInitializeConfigValuesInfo>>().FromInstance(request);
  container->Install<Lettora::Scripts::Runtime::DefaultConfig::ConfigInstaller>();
  container->Install<::DefaultConfig::Runtime::DefaultConfigInstaller>();
  Common::BindingExtensions::BindController<VirtualLevelGenerationLoopController>(*container);
  container->Start();
  const auto generator = container->Resolve<Common::LevelConfig::IVirtualLevelGenerationService>();
  int ready = 0;
  auto readySubscription =
      container->Resolve<Common::IObservable<Common::LevelConfig::VirtualLevelConfigurationInitializedInfo>>()
          ->Subscribe([&](const Common::LevelConfig::VirtualLevelConfigurationInitializedInfo&) { ++ready; });
  // The subscription above has to exist before this push, since the ready signal is not replayed
  // to late subscribers.
  request->Push();
  EXPECT_EQ(ready, 1);

  for (const std::string lang : {"en_US", "fr_FR", "de_DE", "it_IT"}) {
    SCOPED_TRACE(lang);
    const auto configuration = test_kit::Build(ShippedAsset(lang), generator);
    const auto& levels = configuration->LevelConfigurationsList();
    // Stops the test when there are too few levels, because levels[199] below would be out of
    // bounds.
    ASSERT_GE(levels.size(), 200u);
    for (const auto& level : levels) EXPECT_FALSE(level->LevelConfigData()->Words().empty()) << level->Id();
    const int32_t count = static_cast<int32_t>(levels.size());
    const auto first = configuration->GetLevelConfiguration(count + 1);
    EXPECT_EQ(first->Id(), levels[199]->Id() + "_loop_1");
    EXPECT_EQ(first->LevelConfigData(), levels[199]->LevelConfigData());
    // With 500 levels the loop runs from 200 to 500, which is 301 levels. Index 2 * 500 - 199 =
    // 801 is its last step, and 802 starts the second round at level 200.
    EXPECT_EQ(configuration->GetLevelConfiguration(2 * count - 199)->Id(), levels[count - 1]->Id() + "_loop_1");
    EXPECT_EQ(configuration->GetLevelConfiguration(2 * count - 198)->Id(), levels[199]->Id() + "_loop_2");
  }
  container->Dispose();
}

}  // namespace
