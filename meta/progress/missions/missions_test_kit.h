/*
 * Step, Mission and Config nest into one configuration text, which Parse runs through the real
 * parser and Progression hands to its asset loader. Progression wires the configuration and
 * progression controllers to fakes for languages, assets, signals and currencies, all on the bed's
 * clocks and loop. Its constructor builds only the configuration side; Start creates the
 * progression controller, subscribes and then pushes the signals, so a test can arrange
 * preferences between the two. Afterwards tests read the recorded updates, the saved text and the
 * log.
 */
#pragma once
/// Test kit of the daily missions: configuration texts built from rows, a
/// rewards registry that builds only currency rewards, and the progression
/// controller on a test bed whose clock starts on a chosen local date, its
/// configuration read from a text (or failing) and its updates recorded.

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/testing/test_bed.h"
#include "meta/progress/missions/missions_configuration.h"
#include "meta/progress/missions/missions_progression_controller.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/localisation/localization_manager.h"
#include "platform/testing/platform_test_kit.h"

namespace Lettora::Scripts::Runtime::Missions::test_kit {

using engine::core::DateTime;

/// Builds only currency rewards (type 1); every other type is refused, as an unknown factory would.
class CurrencyOnlyRewards final : public ::Rewardables::IRewardablesController {
 public:
  struct Coins final : ::Rewardables::IRewardable {
    int32_t GetRewardType() const override { return 1; }
  };
  void AddFactory(std::shared_ptr<::Rewardables::IRewardableFactory>) override {}
  Common::Optional<::Rewardables::RewardablePtr> GetRewardable(int32_t type, std::string_view) override {
    // An empty optional is the refusal; it lets a test see how a mission with an unbuildable
    // reward is handled.
    if (type != 1) return {};
    return Common::Optional<::Rewardables::RewardablePtr>(std::make_shared<Coins>(), true);
  }
  std::string GetRewardableName(const ::Rewardables::IRewardable&) override { return "coins"; }
};

// Step(2) gives {"sc":2,"rcoins":{"rt":1,"rc":{"ct":1,"ca":5}},"rcol":{"rt":1}}. Another rcolType
// writes a second reward of a type that CurrencyOnlyRewards refuses, while the coins stay valid.
inline std::string Step(int32_t count, int32_t rcolType = 1) {
  return R"({"sc":)" + std::to_string(count) + R"(,"rcoins":{"rt":1,"rc":{"ct":1,"ca":5}},"rcol":{"rt":)" +
         std::to_string(rcolType) + "}}";
}

// The days and steps are pasted in unquoted, so days must itself be a JSON array such as "[6,0]",
// and a malformed value gives a malformed configuration.
inline std::string Mission(int32_t type, const std::string& days, const std::vector<std::string>& steps) {
  std::string text = R"({"mt":)" + std::to_string(type) + R"(,"d":)" + days + R"(,"s":[)";
  for (size_t i = 0; i < steps.size(); ++i) text += (i ? "," : "") + steps[i];
  return text + "]}";
}

// An empty list gives {"m":[]}, which is still well-formed JSON.
inline std::string Config(const std::vector<std::string>& missions) {
  std::string text = R"({"m":[)";
  for (size_t i = 0; i < missions.size(); ++i) text += (i ? "," : "") + missions[i];
  return text + "]}";
}

// The registry lives only for this call, and the error text is written only for a caller that
// passes a string.
inline std::optional<MissionsV2Configuration> Parse(const std::string& text, std::string* error = nullptr) {
  CurrencyOnlyRewards rewards;
  return ParseMissionConfigurations(text, rewards, error);
}

// Counts log entries, not occurrences: an entry holding the text twice counts once, and an empty
// text matches every entry.
inline size_t LinesWith(engine::testing::TestBed& bed, const std::string& text) {
  size_t count = 0;
  for (const engine::core::LogEntry& entry : bed.Log().Entries())
    if (entry.message.find(text) != std::string::npos) ++count;
  return count;
}

// 2026-01-05 is a Monday.
inline DateTime Local(int day, int hour = 12, int minute = 0) {
  // With the 5th a Monday, Local(6) is Tuesday at noon and Local(11, 23, 59) is the last minute of
  // that Sunday.
  return DateTime(2026, 1, day, hour, minute, 0, 0, engine::core::DateTimeKind::Local);
}

// Knows a single key, the minimum level, with the value 11; lookups of other keys answer empty,
// zero or false.
class MinLevelConfig final : public ::DefaultConfig::Runtime::IConfigValuesService {
 public:
  std::string GetStringValue(std::string_view) const override { return {}; }
  int64_t GetLongValue(std::string_view) const override { return 0; }
  bool HasStringValue(std::string_view) const override { return false; }
  bool HasIntValue(std::string_view key) const override { return key == "mission_availability_min_level"; }
  int32_t GetIntValue(std::string_view key) const override { return HasIntValue(key) ? 11 : 0; }
  double GetDoubleValue(std::string_view) const override { return 0; }
  double GetFloatValue(std::string_view) const override { return 0; }
  bool GetBoolValue(std::string_view) const override { return false; }
};

// The subject is public so that a test can push currency updates straight to the subscribers.
class CurrencyFeed final : public Currencies::ICurrencyUpdateStream {
 public:
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Currencies::CurrencyUpdate> observer) override {
    return subject.SubscribeObserver(std::move(observer));
  }
  engine::rx::Subject<Currencies::CurrencyUpdate> subject;
};

/// The progression controller on a test bed whose clock starts on `start` (local = UTC),
/// its configuration read from `config` (or failing), the preferences of the bed.
struct Progression {
  explicit Progression(DateTime start, std::optional<std::string> config,
                       std::shared_ptr<::Rewardables::IRewardablesController> rewards =
                           std::make_shared<CurrencyOnlyRewards>())
      : bed(Options(start)) {
    localization = std::make_shared<::Localization::LocalizationManager>(
        std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
        std::make_shared<::Localization::test_kit::GameLanguages>(), bed.SharedClocks());
    localization->LoadFromString("en_US", "Key,en_US\n");
    assets = std::make_shared<PlatformTestKit::FrameAssetLoader>(bed.Loop());
    // A missing config makes the load fail, whereas an empty string still loads and reaches the
    // parser as text.
    if (config) {
      assets->Put(MissionsV2ConfigurationController::kAssetKey, *config);
    } else {
      assets->FailWith(MissionsV2ConfigurationController::kAssetKey, "missing");
    }
    configuration = std::make_shared<MissionsV2ConfigurationController>(requests, std::move(rewards), localization, assets);
  }
  static engine::testing::TestBedOptions Options(DateTime start) {
    engine::testing::TestBedOptions options;
    options.utcNowMs = start.ToUnixMs();
    return options;
  }
  /// Starts both controllers and answers the start-up request.
  void Start() {
    // The configuration controller fills the first two parameters, so both roles are served by one
    // object and one state.
    controller = std::make_shared<MissionsV2ProgressionController>(
        configuration, configuration, currencies, bed.Preferences(), localization, localized,
        std::make_shared<MinLevelConfig>(), bed.SharedClocks(), bed.SharedRx());
    configuration->Initialize();
    controller->Initialize();
    // Subscribing before the two pushes puts the updates they cause into the record.
    subscription = controller->Subscribe([this](const MissionV2Update& update) { updates.push_back(update); });
    localized->Push();
    requests->Push();
    // The asset loader is built on the bed's loop, so frames have to run before the configuration
    // can arrive.
    bed.RunFrames(2);
  }
  // The subscription goes first because its callback writes into updates through this. The
  // controller is null when Start was never called, while the configuration exists from the
  // constructor on.
  ~Progression() {
    subscription.Dispose();
    if (controller) controller->Dispose();
    configuration->Dispose();
  }
  std::vector<MissionV2UpdateType> UpdateTypes() const {
    std::vector<MissionV2UpdateType> types;
    for (const MissionV2Update& update : updates) types.push_back(update.UpdateType);
    return types;
  }
  std::string Saved() { return bed.Preferences()->GetString("user_missionsV2_en_US"); }

  // Declared first, so it is built before the members that use its clocks and loop and destroyed
  // after them.
  engine::testing::TestBed bed;
  std::shared_ptr<::Localization::LocalizationManager> localization;
  std::shared_ptr<PlatformTestKit::FrameAssetLoader> assets;
  std::shared_ptr<PlatformTestKit::SignalSource<Startup::WantToInitializeMissionsInfo>> requests =
      std::make_shared<PlatformTestKit::SignalSource<Startup::WantToInitializeMissionsInfo>>();
  std::shared_ptr<PlatformTestKit::SignalSource<::Localization::LocalizationInitializedInfo>> localized =
      std::make_shared<PlatformTestKit::SignalSource<::Localization::LocalizationInitializedInfo>>();
  std::shared_ptr<CurrencyFeed> currencies = std::make_shared<CurrencyFeed>();
  std::shared_ptr<MissionsV2ConfigurationController> configuration;
  std::shared_ptr<MissionsV2ProgressionController> controller;
  engine::rx::Disposable subscription;
  std::vector<MissionV2Update> updates;
};

// Four missions over days 1, 2, 3, 6 and 0, leaving days 4 and 5 without one. The step counts add
// up: the first mission has thresholds 1, 2 and 3, and the last has 5, 10 and 15.
inline const std::string kWeek = Config({Mission(2, "[1]", {Step(1), Step(1), Step(1)}), Mission(3, "[2]", {Step(2)}),
                                  Mission(4, "[3]", {Step(2)}), Mission(5, "[6,0]", {Step(5), Step(5), Step(5)})});


}  // namespace Lettora::Scripts::Runtime::Missions::test_kit
