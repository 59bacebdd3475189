/*
 * Decides which group of the configured A/B test the player belongs to and announces it. The
 * stored name and id are read first; they either stand or are replaced by a random draw that is
 * written back. The resulting id goes to the performance SDK and then into a reactive value, whose
 * observers see nothing before that moment. The installers at the end bind the controller, alone
 * or with the default configuration.
 */
#include "telemetry/ab_testing/ab_testing_controller.h"

#include <algorithm>
#include <random>
#include <variant>

#include "engine/core/clocks.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/io/preferences.h"
#include "engine/rx/where.h"
#include "engine/sdk/performance_monitoring.h"
#include "foundations/controllers/binding_extensions.h"

namespace ABTesting {

namespace {

// Exact, case-sensitive match; an empty list offers nothing.
bool Offers(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

/// The stored text of a key. A value of another type is damaged data: it is
/// logged and read as absent, so the player still gets a group.
std::string StoredText(const engine::io::IPreferences& preferences, const char* key, std::string_view absent) {
  // A missing key quietly gives absent, while a value of the wrong type gives absent and an error
  // line.
  const auto found = preferences.Find(key);
  if (!found) return std::string(absent);
  if (const auto* text = std::get_if<std::string>(&*found)) return *text;
  engine::core::Log::Error(std::string("[Startup] A/B assignment: ") + key +
                           ": the stored value is not a text; read as absent");
  return std::string(absent);
}

}  // namespace

// The first parameter has the same name as its member. Inside the constructor that name means the
// parameter, which is empty once moved from, so code added to the body must use
// this->abTestConfiguration.
ABTestingController::ABTestingController(std::shared_ptr<IABTestConfiguration> abTestConfiguration,
                                         std::shared_ptr<engine::io::IPreferences> preferences,
                                         std::shared_ptr<engine::sdk::IPerformanceMonitoring> performance,
                                         std::shared_ptr<engine::core::Clocks> clocks)
    : abTestConfiguration(std::move(abTestConfiguration)),
      preferences_(std::move(preferences)),
      performance_(std::move(performance)),
      clocks_(std::move(clocks)) {}

// The property starts with an uninitialised value, which a subscriber would otherwise receive at
// once. The filter holds it back.
engine::rx::Observable<AssignedABTestId> ABTestingController::AsObservable() const {
  return assigned_.AsObservable() | engine::rx::Where([](const AssignedABTestId& id) { return id.isInitialized; });
}

engine::rx::Disposable ABTestingController::SubscribeObserver(engine::rx::ObserverPtr<AssignedABTestId> observer) const {
  return AsObservable().SubscribeObserver(std::move(observer));
}

// Example with new ids {n}, old ids {o} and test "words": stored ("words", "n") keeps n, stored
// ("words", "x") draws o, and nothing stored draws n.
void ABTestingController::TryAssignUserInExperiment() {
  const std::string name = abTestConfiguration->ABTestName();
  const std::string storedName = StoredText(*preferences_, kABTestNameKey, "");
  const std::string storedId = StoredText(*preferences_, kABTestIdKey, kDefaultABTestId);
  std::string id;
  // An empty stored name is the mark of a new player, so a configured test needs a non-empty name
  // to be recognised at the next launch.
  if (storedName.empty()) {
    id = AssignUserInExperiment(name, abTestConfiguration->AvailableExperimentsIdsForNewPlayers());
  } else if (storedName != name ||
             (!Offers(abTestConfiguration->AvailableExperimentsIdsForOldPlayers(), storedId) &&
              !Offers(abTestConfiguration->AvailableExperimentsIdsForNewPlayers(), storedId))) {
    id = AssignUserInExperiment(name, abTestConfiguration->AvailableExperimentsIdsForOldPlayers());
  } else {
    id = storedId;
  }
  // Set before the value is published, so an observer that reacts to the assignment finds the
  // session property in place.
  performance_->SetSessionProperty("experiment", id, true);
  assigned_.SetValue(AssignedABTestId{true, id});
}

std::string ABTestingController::AssignUserInExperiment(const std::string& abTestName,
                                                        const std::vector<std::string>& abTestIds) {
  // Stands when the list is empty; it also keeps size() - 1 below from wrapping round.
  std::string pick = kDefaultABTestId;
  if (!abTestIds.empty()) {
    std::mt19937 random(static_cast<uint32_t>(clocks_->MonotonicMs()));
    // Both bounds are inclusive, hence size() - 1. A list of one id gives the range 0 to 0 and so
    // that id, whatever the seed.
    pick = abTestIds[std::uniform_int_distribution<size_t>(0, abTestIds.size() - 1)(random)];
  }
  // Name and id are written as a pair: the name tells the next launch which test the id was drawn
  // for.
  preferences_->SetString(kABTestNameKey, abTestName);
  preferences_->SetString(kABTestIdKey, pick);
  preferences_->Save();
  return pick;
}

void ABTestingInstaller::InstallBindings(engine::di::Container& container) {
  Common::BindingExtensions::BindController<ABTestingController>(container);
}

void LettoraABTestInstaller::InstallBindings(engine::di::Container& container) {
  // The configuration is bound here because ABTestingInstaller binds the controller alone, and the
  // controller needs one.
  container.Bind<IABTestConfiguration>().FromInstance(std::make_shared<DefaultABTestConfiguration>());
  container.Install<ABTestingInstaller>();
}

}  // namespace ABTesting
