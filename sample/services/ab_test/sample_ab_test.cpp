/*
 * Binds the sample game's A/B test description and installs the library's assignment; the
 * installer builds the description and leaves both steps to the helper.
 */
#include "sample/services/ab_test/sample_ab_test.h"

#include "engine/di/container.h"
#include "telemetry/ab_testing/ab_testing_controller.h"

namespace SampleGame::Scripts::ABTest {

void BindConfigurationAndInstaller(engine::di::Container& container,
                                   std::shared_ptr<::ABTesting::IABTestConfiguration> config) {
  // The description is bound before the library's installer runs, and it is the caller's own
  // instance, not a copy.
  container.Bind<::ABTesting::IABTestConfiguration>().FromInstance(std::move(config));
  container.Install<::ABTesting::ABTestingInstaller>();
}

void SampleGameABTestInstaller::InstallBindings(engine::di::Container& container) {
  BindConfigurationAndInstaller(container, std::make_shared<::ABTesting::FullCustomABTestConfiguration>(
                                               std::vector<std::string>{"AN", "BN"},
                                               std::vector<std::string>{"AO"}, kSampleABTestName));
}

}  // namespace SampleGame::Scripts::ABTest
