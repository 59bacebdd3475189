// Broken data on the chain: a step whose asset is missing or unreadable, or
// whose handler throws, writes one "[Startup] <step>: <what>: <reason>" line
// and still answers, so the chain reaches its end.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "shared/startup/startup_test_kit.h"
#include <fstream>

#include "shared/saves/config_paths.h"
#include "shared/saves/daily_game_save_data_controller.h"
#include "engine/core/log.h"
#include "engine/rx/reactive_property.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/crash_reporting.h"
#include "engine/sdk/system_language.h"
#include "monetisation/consent/gdpr.h"
#include "monetisation/consent/tracking_authorization.h"
#include "platform/config/game_configuration_loading.h"
#include "platform/testing/platform_test_kit.h"
#include "platform/config/test_payloads.h"
#include "platform/io/io_service.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/localisation/localization_helper_service.h"
#include "platform/localisation/localization_manager.h"
#include "platform/localisation/localization_startup.h"
#include "telemetry/ab_testing/ab_testing_controller.h"
#include "telemetry/crashlytics/firebase_crashlytics_controller.h"

namespace Startup {
namespace {

// A sound table: five header fields and a record of five. The malformed row uses its own text,
// with three header fields and a record of two.
constexpr const char* kTable = "Key,en_US,fr_FR,de_DE,it_IT\nHello,Hello,Bonjour,Hallo,Ciao\n";

// Fails in Start and accepts the other calls silently, so the one startup line expected can come
// from the start alone.
class ThrowingCrashReporting final : public engine::sdk::ICrashReporting {
 public:
  void Start() override { throw std::runtime_error("no crash directory"); }
  void Log(std::string_view) override {}
  void RecordException(const std::exception&) override {}
};

/// The packaged assets, except that asking for one key throws at the call.
class BreakingLoader final : public engine::io::IAssetLoader {
 public:
  // Takes a share in the real loader and the single key to break. Other keys go through untouched,
  // so the remaining steps load as usual.
  BreakingLoader(std::shared_ptr<engine::io::IAssetLoader> assets, std::string brokenKey)
      : assets_(std::move(assets)), brokenKey_(std::move(brokenKey)) {}
  std::shared_ptr<engine::io::AssetHandle> LoadAsync(std::string_view key) override {
    // Thrown from the call itself, before any handle exists. A caller that handled just failed
    // handles would let this escape, which is the difference from an asset that is missing.
    if (key == brokenKey_) throw std::runtime_error("the asset bundle is gone");
    return assets_->LoadAsync(key);
  }
  // Still answers from the wrapped loader, so a caller that checks first gets that loader's view
  // and no hint of the coming exception.
  bool Has(std::string_view key) const override { return assets_->Has(key); }

 private:
  std::shared_ptr<engine::io::IAssetLoader> assets_;
  std::string brokenKey_;
};

/// The level loop off: the level configuration reads nothing else.
class LoopOffValues final : public DefaultConfig::Runtime::IConfigValuesService {
 public:
  // Throws for whatever key it is given. Together with the other getters this turns an unexpected
  // read into an error, where a made-up default could go unnoticed.
  std::string GetStringValue(std::string_view key) const override { throw Missing(key); }
  int64_t GetLongValue(std::string_view key) const override { throw Missing(key); }
  bool HasStringValue(std::string_view) const override { return false; }
  bool HasIntValue(std::string_view) const override { return false; }
  int32_t GetIntValue(std::string_view key) const override { throw Missing(key); }
  double GetDoubleValue(std::string_view key) const override { throw Missing(key); }
  double GetFloatValue(std::string_view key) const override { throw Missing(key); }
  // The one key with a value. Answering false switches the level loop off, so no further loop
  // settings have to be supplied.
  bool GetBoolValue(std::string_view key) const override {
    if (key == Common::LevelConfig::VirtualLevelLoop::LoopEnabledKey) return false;
    throw Missing(key);
  }

 private:
  // Returns the exception and leaves the throwing to the callers. Each getter then ends in a throw
  // expression of its own and needs no dummy return value.
  static std::out_of_range Missing(std::string_view key) { return std::out_of_range("no value " + std::string(key)); }
};

// Offers one group, the same for new and old players, so the assignment can't vary between runs.
// The empty postfix keeps the configuration file names free of a group suffix, which the asset
// keys below rely on.
class NoLevelABTest final : public ABTesting::IABTestConfiguration {
 public:
  std::vector<std::string> AvailableExperimentsIdsForNewPlayers() const override { return {"default"}; }
  std::vector<std::string> AvailableExperimentsIdsForOldPlayers() const override { return {"default"}; }
  std::string ABTestName() const override { return "default"; }
  bool IsLevelGameConfigurationABTest() const override { return false; }
  std::string GetPostfixGameLevelConfigFile(const ABTesting::AssignedABTestId&) const override { return ""; }
};

/// The parser's words for the cut-short document the rows put.
constexpr const char* kCutShort =
    "[json.exception.parse_error.101] parse error at line 1, column 13: syntax error while parsing value - unexpected "
    "end of input; expected '[', '{', or a literal";
// The suffix is the language the test's device setting leads to. If that setting changes, both
// keys, the daily save's file name and the expected lines have to change with it.
constexpr const char* kGameKey = "gameConfiguration-en_US";
constexpr const char* kDailyKey = "dailyGameConfiguration-en_US";

// The smallest document with a playable level: one free level that needs no completed levels, in
// one category without a parent. The extra pair of braces around each entry makes the value an
// array holding one object. Without it the pairs would form the object itself.
nlohmann::json GameAsset() {
  return {{"Version", "1"},
          {"LevelConfigurations",
           {{{"LevelId", "l1"},
             {"CategoryId", "A"},
             {"RequireAdDisplay", false},
             {"RequiredCompletedLevels", 0},
             {"Premium", false},
             {"LevelConfigData", {{"words", {"CAT"}}}}}}},
          {"CategoryConfigurations",
           {{{"CategoryId", "A"},
             {"ParentId", ""},
             {"ProductId", ""},
             {"SoftCurrencyCost", 0},
             {"CategoryConfigData", nlohmann::json::object()}}}}};
}

// One dated level, in the same nested-brace form as above. It has no category list, unlike the
// game's document.
nlohmann::json DailyAsset() {
  return {{"Version", "1"},
          {"LevelConfigurations", {{{"LevelId", "d1"}, {"Date", "2026-01-01"}, {"LevelConfigData", {{"words", {"SUN"}}}}}}}};
}

/// The daily save's neighbours that never speak during start-up.
using Payload = Common::LevelConfig::test_kit::LevelPayload;
// Built on a subject that nothing pushes to: a subscriber gets a valid subscription and then no
// values, so the daily save controller can be wired up without a game ever ending.
class NoGamesCompleted final : public Transitions::IGameCompletedStream<Payload, float> {
 public:
  engine::rx::Disposable SubscribeObserver(
      engine::rx::ObserverPtr<Transitions::EndGameResult<Payload, float>> observer) override {
    return never_.SubscribeObserver(std::move(observer));
  }

 private:
  engine::rx::Subject<Transitions::EndGameResult<Payload, float>> never_;
};
// The same silent arrangement for the clearing signal, so the daily save isn't wiped while a row
// is looking at it.
class NoDebugClear final : public User::IDebugPanelDailyGameSaveClearStream {
 public:
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<engine::rx::Unit> observer) override {
    return never_.SubscribeObserver(std::move(observer));
  }

 private:
  engine::rx::Subject<engine::rx::Unit> never_;
};
// Replaces a save when the new result is strictly greater. Old 3 and new 5 gives true, while 3 and
// 3 gives false and keeps the old one.
class KeepGreater final : public Transitions::ISaveService<float, float> {
 public:
  float ConvertToSaveData(const float& result) override { return result; }
  bool ReplaceSaveData(const float& oldSave, const float& newSave) override { return oldSave < newSave; }
};

/// What a row breaks; everything else is sound.
struct Faults {
  // Missing makes the loader report a failure for the table, while Malformed delivers a text whose
  // record is shorter than its header.
  enum class Table { Sound, Missing, Malformed } table = Table::Sound;
  // Missing means that the key is not put in the loader at all, Unparsable that its text breaks
  // off, and LoaderThrows that the load call itself raises an exception.
  enum class Asset { Sound, Missing, Unparsable, LoaderThrows };
  Asset game = Asset::Sound;
  Asset daily = Asset::Sound;
  // Swaps the crash reporter for the one that throws in Start. The rest of the crash reporting
  // set-up is the same in both cases.
  bool crashReporterThrows = false;
  bool trackingListenerThrows = false;
  bool consentPreferenceDamaged = false;  ///< a stored consent no kind has; the player then answers the popup
  // Null means that no file is written, which is the normal first start. An empty string would
  // still count as a text and create an empty file.
  const char* dailySaveText = nullptr;    ///< the daily save file's text, when there is one
  bool abTestIdNotText = false;           ///< the stored A/B group is a number
};

/// Puts a level configuration asset as a row wants it; the key the loader must throw on, if any.
std::string PutAsset(PlatformTestKit::FrameAssetLoader& loader, Faults::Asset fault, const std::string& key,
                     const nlohmann::json& sound) {
  // Missing has no branch here: nothing is put and the loader later answers with its unknown-key
  // error. LoaderThrows puts nothing either, as its exception comes before any lookup.
  if (fault == Faults::Asset::Sound) loader.PutJson(key, sound);
  // The text is 12 characters long and stops where a value should begin, so the parser reports
  // column 13, one past the end. Editing this text means editing the expected parser message too.
  if (fault == Faults::Asset::Unparsable) loader.Put(key, "{\"Version\": ");
  // An empty result means that no key has to throw, which the caller tests with empty().
  return fault == Faults::Asset::LoaderThrows ? key : "";
}

// The name becomes the test's suffix, so it has to be a valid identifier part. An empty line says
// that the row expects no startup error at all.
struct BrokenRow {
  const char* name;
  Faults faults;
  std::string line;
};

// Found by GoogleTest through the argument's namespace. Without it a failing row would be printed
// as raw bytes and not by its name.
void PrintTo(const BrokenRow& row, std::ostream* os) { *os << row.name; }

class BrokenDataTest : public ::testing::TestWithParam<BrokenRow> {};

TEST_P(BrokenDataTest, WritesOneStartupLineAndTheChainStillCompletes) {
  const Faults& faults = GetParam().faults;
  // Declared out here but created inside the callback, because it needs the bed's loop, which
  // doesn't exist earlier.
  std::shared_ptr<PlatformTestKit::FrameAssetLoader> loader;
  engine::rx::Disposable brokenListener;
  using LevelsReady = PlatformTestKit::SignalSource<Common::LevelConfig::VirtualLevelConfigurationInitializedInfo>;
  auto levelsReady = std::make_shared<LevelsReady>();
  // Pushed before there is a container to bind it in, so the level configuration does not depend
  // on a later moment of the test for it.
  levelsReady->Push();
  // Here the bed is given real services for the steps under test. The callback reads the row's
  // faults while it binds them, so each fault is in place before the chain can start.
  testkit::StartupBed s(
      [&](engine::di::Container& c, engine::testing::TestBed& bed) {
        loader = std::make_shared<PlatformTestKit::FrameAssetLoader>(bed.Loop());
        // At most one of the three conditions holds, so the table key gets either a text or a
        // failure, not both.
        if (faults.table == Faults::Table::Sound) loader->Put("Localization", kTable);
        if (faults.table == Faults::Table::Malformed) loader->Put("Localization", "Key,en_US,fr_FR\nHello,Hello\n");
        if (faults.table == Faults::Table::Missing) loader->FailWith("Localization", "no such file");
        auto languages = std::make_shared<::Localization::test_kit::GameLanguages>();
        // An English device language is what makes the game settle on en_US, the suffix of the
        // assets and the daily save in this test.
        auto helper = std::make_shared<::Localization::LocalizationHelperService>(
            languages, bed.Preferences(), std::make_shared<engine::sdk::DeviceLanguage>(engine::sdk::SystemLanguage::English));
        const std::string gameThrows = PutAsset(*loader, faults.game, kGameKey, GameAsset());
        const std::string dailyThrows = PutAsset(*loader, faults.daily, kDailyKey, DailyAsset());
        // There is room for one throwing key, and the game's would win if both were set. No row
        // sets both, so a new row that does needs a loader that can break two keys.
        const std::string throwingKey = gameThrows.empty() ? dailyThrows : gameThrows;
        // The sound case is converted to the interface pointer explicitly, because the two
        // branches are pointers to unrelated classes and the conditional needs a common type.
        c.Bind<engine::io::IAssetLoader>().FromInstance(
            throwingKey.empty() ? std::shared_ptr<engine::io::IAssetLoader>(loader)
                                : std::make_shared<BreakingLoader>(loader, throwingKey));
        c.Bind<::Localization::ILocalizationHelperService>().FromInstance(helper);
        // Shares the helper and the language list with the binding above, so that the manager and
        // the other services agree on the current language.
        c.Bind<::Localization::ILocalizationManager>().FromInstance(std::make_shared<::Localization::LocalizationManager>(
            helper, languages, bed.SharedClocks()));
        Common::BindingExtensions::BindController<::Localization::LocalizationManagerInitializeController>(c);

        auto analytics = std::make_shared<engine::sdk::RecordingAnalytics>(bed.Loop());
        c.Bind<engine::sdk::IAnalytics>().FromInstance(analytics);
        if (faults.crashReporterThrows) {
          c.Bind<engine::sdk::ICrashReporting>().FromInstance(std::make_shared<ThrowingCrashReporting>());
        } else {
          c.Bind<engine::sdk::ICrashReporting>().FromInstance(std::make_shared<engine::sdk::RecordingCrashReporting>());
        }
        c.Install<Crashlytics::FirebaseCrashlyticsInstaller>();
        c.Install<Common::iOSATTPopup::Runtime::iOSATTPopupInstaller>();
        // Bound under its own type too, since the test resolves the class directly further down to
        // listen for the popup request.
        c.BindInterfacesAndSelfTo<Gdpr::GdprInitialisationSignals>().AsSingle().NonLazy();
        Common::BindingExtensions::BindController<Gdpr::GdprInitialisationController>(c);

        using CategoryPayload = Common::LevelConfig::test_kit::CategoryPayload;
        c.Bind<Common::IObservable<Common::LevelConfig::VirtualLevelConfigurationInitializedInfo>>().FromInstance(
            levelsReady);
        c.Bind<Common::LevelConfig::IVirtualLevelGenerationService>().FromInstance(
            std::make_shared<Common::LevelConfig::test_kit::ScriptedVirtualLevels>());
        // Stores the same name that the test configuration reports, so the saved assignment
        // belongs to the current experiment.
        bed.Preferences()->SetString(ABTesting::kABTestNameKey, "default");
        // A number where the controller expects a text. It has to be treated as if nothing were
        // stored, with one line to say so, and the chain goes on with a fresh assignment.
        if (faults.abTestIdNotText) bed.Preferences()->SetInt(ABTesting::kABTestIdKey, 4);
        c.Bind<ABTesting::IABTestConfiguration>().FromInstance(std::make_shared<NoLevelABTest>());
        c.Bind<engine::io::IPreferences>().FromInstance(bed.Preferences());
        c.Install<ABTesting::ABTestingInstaller>();
        // Every getter but the one for the loop switch throws, so this binding also guards against
        // the level configuration starting to read further values.
        c.Bind<DefaultConfig::Runtime::IConfigValuesService>().FromInstance(std::make_shared<LoopOffValues>());
        c.Bind<engine::core::Clocks>().FromInstance(
            bed.SharedClocks());
        c.Install<Common::LevelConfig::GameConfigurationInstaller<Payload, CategoryPayload>>();

        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the daily save controller is bound and could read it.
        if (faults.dailySaveText) std::ofstream(bed.DataFolder() / "dailyGameSaveData-en_US.json") << faults.dailySaveText;
        c.Bind<Common::IO::IIoService>().FromInstance(
            std::make_shared<Common::IO::IoService>("0123456789abcdef", "fedcba9876543210"));
        // Points at the folder the file was just written to. With another folder the damaged save
        // would not be found, and the two daily save rows would log nothing.
        c.Bind<User::ConfigPaths>().FromInstance(std::make_shared<User::ConfigPaths>(bed.DataFolder()));
        c.Bind<Transitions::IGameCompletedStream<Payload, float>>().FromInstance(std::make_shared<NoGamesCompleted>());
        c.Bind<Transitions::ISaveService<float, float>>().FromInstance(std::make_shared<KeepGreater>());
        c.Bind<User::IDebugPanelDailyGameSaveClearStream>().FromInstance(std::make_shared<NoDebugClear>());
        Common::BindingExtensions::BindController<User::DailyGameSaveDataController<Payload, float, float>>(c);
      },
      false, {}, false, false, false, false);
  // The value 7 matches no consent kind, and it comes back in the expected line as "initialized
  // correctly : 7". Sound rows start with a Yes already given. It must be set before the chain
  // starts, as the consent step reads it.
  s.user->consent.SetValue({faults.consentPreferenceDamaged ? static_cast<User::ConsentType>(7) : User::ConsentType::Yes});
  auto signals = s.container->Resolve<Gdpr::GdprInitialisationSignals>();
  // Stands in for the player: as soon as the popup is asked for, it answers No through the same
  // consent property. Without it the damaged-consent row would wait at its step and the chain
  // would not complete. The qualified call picks the popup request among the streams of the
  // signals object.
  auto playerAnswers = signals->Common::IObservable<Gdpr::WantToShowGdprPopup>::Subscribe(
      [&](const Gdpr::WantToShowGdprPopup&) { s.user->consent.SetValue({User::ConsentType::No}); });
  if (faults.trackingListenerThrows) {
    auto tracking = s.container->Resolve<Common::iOSATTPopup::Runtime::IiOSATTResultProperty>();
    brokenListener = tracking->Result().Subscribe([](Common::iOSATTPopup::Runtime::iOSATTResult result) {
      // Throws for this one result, so that other values of the property pass quietly and the
      // failure falls inside the tracking step.
      if (result == Common::iOSATTPopup::Runtime::iOSATTResult::Unavailable) throw std::runtime_error("listener broke");
    });
  }

  s.menuStates->LoadingDone();
  // Completion is required of every row, broken or not. If one hangs, the message gives the step
  // where it stopped, which the row's name alone may not tell.
  ASSERT_TRUE(s.bed.RunUntil([&] { return s.Complete(); }, 300)) << "stopped at step " << s.chain->CurrentStep();
  std::vector<std::string> startupLines;
  // Collects error-level messages with the startup prefix. Errors from elsewhere are left out, so
  // they don't disturb the comparison.
  for (const auto& line : s.bed.Log().Messages(engine::core::LogLevel::Error))
    if (line.starts_with("[Startup]")) startupLines.push_back(line);
  // An empty line has to become an empty list and not a list with one empty string, or the sound
  // row would fail.
  const std::vector<std::string> expected =
      GetParam().line.empty() ? std::vector<std::string>{} : std::vector<std::string>{GetParam().line};
  // Comparing whole lists catches a missing line, a wrong one, a repeated one and an extra one
  // from another step.
  EXPECT_EQ(startupLines, expected);
  // The loading counter goes up once even when a step had bad data, just as in a sound run.
  EXPECT_EQ(s.user->loadings.Value().Count, 1);
  // The daily level is set exactly when its asset is sound. A broken game asset therefore must not
  // take the daily one down with it, and a broken daily asset must leave no half-built level
  // behind.
  EXPECT_EQ(s.container->Resolve<Common::LevelConfig::IDailyLevelReactiveProperty<Payload>>()->Value() != nullptr,
            faults.daily == Faults::Asset::Sound);
}

// Designated initialisers name the one fault of a row and leave the others sound, so a line can be
// traced to a single cause. The byte in the cut-short daily save follows from its text: the
// braces, quotes, name and colon make 22 characters, and the error is reported at byte 23, one
// past the end. Both daily save rows also expect the bad file to be kept under a .bak name.
INSTANTIATE_TEST_SUITE_P(
    Rows, BrokenDataTest,
    ::testing::Values(
        BrokenRow{"SoundData", {}, ""},
        BrokenRow{"TextTableMissing",
                  {.table = Faults::Table::Missing},
                  "[Startup] localisation: Localization: cannot be used for the language en_US: Impossible to load "
                  "localization ! No viable language found !"},
        BrokenRow{"TextTableMalformed",
                  {.table = Faults::Table::Malformed},
                  "[Startup] localisation: Localization: cannot be used for the language en_US: Malformed CSV at "
                  "line 2 (record 1): the record has 2 fields, the header 3"},
        BrokenRow{"CrashReporterStartThrows",
                  {.crashReporterThrows = true},
                  "[Startup] crash reporting: start: no crash directory"},
        BrokenRow{"TrackingResultListenerThrows",
                  {.trackingListenerThrows = true},
                  "[Startup] tracking authorization: handler: listener broke"},
        BrokenRow{"ConsentPreferenceDamaged",
                  {.consentPreferenceDamaged = true},
                  "[Startup] GDPR consent: gdpr_consent_type: Gdpr Consent Type is not initialized correctly : 7; "
                  "asking for the consent again"},
        BrokenRow{"DailySaveUnparsable",
                  {.dailySaveText = "{\"DailyLevelSaveData\":"},
                  "[Startup] daily game save data: dailyGameSaveData-en_US.json: Daily Game save is corrupted and got "
                  "exception : not JSON at byte 23 (after \"yLevelSaveData\\\":\"); kept as "
                  "\"dailyGameSaveData-en_US.json.bak\""},
        BrokenRow{"DailySaveInvalid",
                  {.dailySaveText = "{\"DailyLevelSaveData\":null}"},
                  "[Startup] daily game save data: dailyGameSaveData-en_US.json: Daily Game save is invalid; kept as "
                  "\"dailyGameSaveData-en_US.json.bak\""},
        BrokenRow{"ABTestGroupNotText",
                  {.abTestIdNotText = true},
                  "[Startup] A/B assignment: BVABTestId: the stored value is not a text; read as absent"},
        BrokenRow{"GameConfigurationMissing",
                  {.game = Faults::Asset::Missing},
                  "[Startup] game configuration: gameConfiguration-en_US: GameConfigurationScriptableObject is "
                  "corrupted and got exception : Unknown asset key gameConfiguration-en_US"},
        BrokenRow{"GameConfigurationUnparsable",
                  {.game = Faults::Asset::Unparsable},
                  "[Startup] game configuration: gameConfiguration-en_US: GameConfigurationScriptableObject is "
                  "corrupted and got exception : " + std::string(kCutShort)},
        BrokenRow{"GameConfigurationLoaderThrows",
                  {.game = Faults::Asset::LoaderThrows},
                  "[Startup] game configuration: gameConfiguration-en_US: GameConfigurationScriptableObject is "
                  "corrupted and got exception : the asset bundle is gone"},
        BrokenRow{"DailyConfigurationMissing",
                  {.daily = Faults::Asset::Missing},
                  "[Startup] daily game configuration: dailyGameConfiguration-en_US: "
                  "DailyGameConfigurationScriptableObject is corrupted and got exception : Unknown asset key "
                  "dailyGameConfiguration-en_US"},
        BrokenRow{"DailyConfigurationUnparsable",
                  {.daily = Faults::Asset::Unparsable},
                  "[Startup] daily game configuration: dailyGameConfiguration-en_US: "
                  "DailyGameConfigurationScriptableObject is corrupted and got exception : " + std::string(kCutShort)},
        BrokenRow{"DailyConfigurationLoaderThrows",
                  {.daily = Faults::Asset::LoaderThrows},
                  "[Startup] daily game configuration: dailyGameConfiguration-en_US: "
                  "DailyGameConfigurationScriptableObject is corrupted and got exception : the asset bundle is gone"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Startup
