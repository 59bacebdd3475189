/*
 * Checks the start-up frame by frame, from a pushed request to the announcement, and the language
 * choice and the change controller on their own. The fixture joins the real controller, ready
 * stream, table and language service to a loader, preferences, device and monitoring that a test
 * can steer and inspect. Tests alter the packaged text or the device language first, then push a
 * request and run frames. That works after construction because both are read during the load, not
 * when the objects are built.
 */
#include "platform/localisation/localization_startup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/memory_preferences.h"
#include "engine/rx/scheduler.h"
#include "engine/sdk/performance_monitoring.h"
#include "engine/sdk/system_language.h"
#include "engine/tasks/scheduler.h"
#include "engine/testing/test_bed.h"
#include "platform/testing/platform_test_kit.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/localisation/localization_helper_service.h"
#include "platform/localisation/localization_manager.h"

namespace Localization {
namespace {

using engine::core::LogLevel;
using engine::core::ScopedLogCapture;
using engine::sdk::SystemLanguage;

// The device language is French by default, so "Hello" is expected to read "Bonjour", from the
// fr_FR column.
constexpr const char* kHelloTable = "Key,en_US,fr_FR,de_DE,it_IT\nHello,Hello,Bonjour,Hallo,Ciao\n";

using test_kit::Borrow;

/// The localisation start-up over the real table and language service, with
/// the engine's services stood in for.
class LocalizationStartupTest : public ::testing::Test {
 protected:
  // All subscriptions are in place before a test pushes its request, so the counters and signals
  // see the whole run.
  LocalizationStartupTest() {
    loader->Put("Localization", kHelloTable);
    signalSubscription = languageService->Subscribe(
        [this](const DeviceLanguageNotAvailableSignal& signal) { signals.push_back(signal); });
    controller.Initialize();
    ready.Initialize();
    readySubscription = ready.Subscribe([this](const engine::rx::Unit&) { ++readies; });
    initializedSubscription = controller.Subscribe([this](const LocalizationInitializedInfo&) { ++initialized; });
  }
  // The ready stream goes first, since it listens to the controller.
  ~LocalizationStartupTest() override {
    ready.Dispose();
    controller.Dispose();
  }

  engine::testing::TestBed loop;
  engine::rx::MainThreadScheduler& rxScheduler = loop.Rx();
  engine::tasks::Scheduler& taskScheduler = loop.Tasks();
  ScopedLogCapture log;
  std::shared_ptr<engine::io::MemoryPreferences> preferences = std::make_shared<engine::io::MemoryPreferences>();
  std::shared_ptr<engine::sdk::DeviceLanguage> device =
      std::make_shared<engine::sdk::DeviceLanguage>(SystemLanguage::French);
  std::shared_ptr<test_kit::GameLanguages> languages = std::make_shared<test_kit::GameLanguages>();
  std::shared_ptr<LocalizationHelperService> languageService =
      std::make_shared<LocalizationHelperService>(languages, preferences, device);
  std::shared_ptr<LocalizationManager> table =
      std::make_shared<LocalizationManager>(languageService, languages, Borrow(loop.Clocks()));
  std::shared_ptr<PlatformTestKit::FrameAssetLoader> loader =
      std::make_shared<PlatformTestKit::FrameAssetLoader>(loop.Loop());
  std::shared_ptr<engine::sdk::RecordingPerformanceMonitoring> monitoring =
      std::make_shared<engine::sdk::RecordingPerformanceMonitoring>();
  std::shared_ptr<PlatformTestKit::SignalSource<WantToInitializeLocalizationInfo>> request =
      std::make_shared<PlatformTestKit::SignalSource<WantToInitializeLocalizationInfo>>();
  LocalizationManagerInitializeController controller{request, table,      languageService,
                                                     loader,  monitoring, Borrow(rxScheduler)};
  // An aliasing pointer with an empty owner: it points at the controller without owning it, as the
  // controller is a plain member. The controller therefore has to be declared before the ready
  // stream, so that it is destroyed after it.
  LocalizationManagerReadyStream ready{std::shared_ptr<Common::IObservable<LocalizationInitializedInfo>>(
      std::shared_ptr<void>(), static_cast<Common::IObservable<LocalizationInitializedInfo>*>(&controller))};
  std::vector<DeviceLanguageNotAvailableSignal> signals;
  // Declared after the controllers and the signal list, so these are destroyed before the objects
  // they refer to.
  engine::rx::Disposable signalSubscription, readySubscription, initializedSubscription;
  int readies = 0;
  int initialized = 0;
};

TEST_F(LocalizationStartupTest, AFirstLaunchLoadsTheDeviceLanguageAndSavesIt) {
  request->Push();
  loop.RunFrames(1);  // the asset arrives at this dispatch: the table fills
  EXPECT_EQ(table->Get("Hello"), "Bonjour");
  EXPECT_EQ(initialized, 0);  // the announcement hops to the next dispatch
  loop.RunFrames(1);
  EXPECT_EQ(initialized, 1);
  EXPECT_EQ(readies, 1);
  EXPECT_EQ(std::get<std::string>(preferences->SavedValues().at("CurrentLang")), "fr_FR");
  EXPECT_EQ(monitoring->SessionProperty("game_lang"),
            (engine::sdk::RecordingPerformanceMonitoring::Property{"fr_FR", true}));
  EXPECT_TRUE(signals.empty());
  EXPECT_TRUE(loader->AllReleased());
}

// Spanish maps to es_ES, which the game does not offer, so en_US is chosen, saved and loaded. The
// false in the signal marks a refused device language; a refused saved one carries true.
TEST_F(LocalizationStartupTest, ADeviceLanguageTheGameDoesNotOfferLoadsTheDefault) {
  device->Set(SystemLanguage::Spanish);
  request->Push();
  loop.RunFrames(2);
  EXPECT_EQ(table->GetLanguage(), "en_US");
  EXPECT_EQ(std::get<std::string>(preferences->SavedValues().at("CurrentLang")), "en_US");
  EXPECT_EQ(signals, (std::vector<DeviceLanguageNotAvailableSignal>{{"es_ES", false}}));
}

// The device asks for fr_FR but the text has only en_US. The property was written before the table
// was read and keeps fr_FR, while the table reports the language it really loaded.
TEST_F(LocalizationStartupTest, TheSessionPropertyKeepsTheChoiceMadeBeforeTheTableFallsBack) {
  loader->Put("Localization", "Key,en_US\nHello,Hello\n");
  request->Push();
  loop.RunFrames(2);
  EXPECT_EQ(monitoring->SessionProperty("game_lang")->value, "fr_FR");
  EXPECT_EQ(table->GetLanguage(), "en_US");
  EXPECT_EQ(initialized, 1);
}

// The first two errors come from the failed wait, the last from filling the table with the empty
// text.
TEST_F(LocalizationStartupTest, AFailedLoadLogsItsCausesAndIsStillAnswered) {
  loader->FailWith("Localization", "disk on fire");
  request->Push();
  loop.RunFrames(3);
  EXPECT_EQ(initialized, 1) << "the chain must not wait for good";
  const auto errors = log->Messages(LogLevel::Error);
  // Must stop the test on failure, since the lines below index into the list. More than three
  // errors are accepted, so the final one is read with back().
  ASSERT_GE(errors.size(), 3u);
  EXPECT_EQ(errors[0], "Error loading localization file");
  EXPECT_EQ(errors[1], "Localization loading error: disk on fire");
  // The empty text has no column:
  EXPECT_EQ(errors.back(),
            "[Startup] localisation: Localization: cannot be used for the language fr_FR: Impossible to load "
            "localization ! No viable language found !");
}

TEST_F(LocalizationStartupTest, AMalformedTableIsReportedWithTheAssetAndTheLanguage) {
  loader->Put("Localization", "Key,en_US,fr_FR\nHello,Hello\n");
  request->Push();
  loop.RunFrames(3);
  EXPECT_EQ(initialized, 1);
  EXPECT_EQ(log->Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log->Contains(
      "[Startup] localisation: Localization: cannot be used for the language fr_FR: Malformed CSV at line 2"));
}

// Holding the asset keeps the first load pending when the second request arrives. Both loads were
// started, hence two entries, but the first is cancelled and gives no answer. Both handles are
// released, one on the cancel path and one after the fill.
TEST_F(LocalizationStartupTest, ANewerRequestReplacesAPendingLoad) {
  loader->Hold("Localization");
  request->Push();
  request->Push();
  loader->Complete("Localization");
  loop.RunFrames(2);
  EXPECT_EQ(initialized, 1);
  EXPECT_EQ(loader->Loads().size(), 2u);
  EXPECT_TRUE(loader->AllReleased());
}

// No frame runs after the late subscription, so the replay has to arrive within Subscribe itself.
TEST_F(LocalizationStartupTest, TheReadyStreamReplaysTheLastLoadToLateSubscribers) {
  request->Push();
  loop.RunFrames(2);
  int late = 0;
  auto subscription = ready.Subscribe([&late](const engine::rx::Unit&) { ++late; });
  EXPECT_EQ(late, 1);
}

// Each row gives the saved id, the device language, the expected choice and the expected signals.
// A saved id that is known but not offered is the only one signalled, even if the device language
// fails too: nl_NL on a Turkish device ends at en_US with just {nl_NL, true}. In the last row the
// es_ES signal proves that "EN_US" was not accepted as saved; the choice alone would not show it,
// as the default is also en_US.
TEST(LocalizationHelperService, ChoosesTheSavedThenTheDeviceThenTheDefaultLanguage) {
  const struct {
    const char* saved;  // nullptr: nothing saved
    SystemLanguage device;
    const char* choice;
    std::vector<DeviceLanguageNotAvailableSignal> signals;
  } cases[] = {
      {nullptr, SystemLanguage::French, "fr_FR", {}},
      {nullptr, SystemLanguage::Spanish, "en_US", {{"es_ES", false}}},
      {nullptr, SystemLanguage::Japanese, "en_US", {{"NONE", false}}},
      {"de_DE", SystemLanguage::French, "de_DE", {}},
      {"nl_NL", SystemLanguage::Italian, "it_IT", {{"nl_NL", true}}},
      {"nl_NL", SystemLanguage::Turkish, "en_US", {{"nl_NL", true}}},
      // Not a known id: treated as absent, so no signal about it.
      {"../x", SystemLanguage::German, "de_DE", {}},
      {"EN_US", SystemLanguage::Spanish, "en_US", {{"es_ES", false}}},
  };
  for (const auto& c : cases) {
    // Fresh for each row: a choice can be saved, and shared preferences would let one row's result
    // decide the next.
    auto preferences = std::make_shared<engine::io::MemoryPreferences>();
    if (c.saved) (void)preferences->SetString("CurrentLang", c.saved);
    LocalizationHelperService service(std::make_shared<test_kit::GameLanguages>(), preferences,
                                      std::make_shared<engine::sdk::DeviceLanguage>(c.device));
    std::vector<DeviceLanguageNotAvailableSignal> seen;
    // Subscribed before the choice is made, because the signals are sent during that call and
    // compared straight after it.
    auto subscription = service.Subscribe([&seen](const DeviceLanguageNotAvailableSignal& s) { seen.push_back(s); });
    EXPECT_EQ(service.GetLanguageFromPlayerPrefOrPhoneSettings(), c.choice) << (c.saved ? c.saved : "none");
    EXPECT_EQ(seen, c.signals) << (c.saved ? c.saved : "none");
  }
}

TEST(LocalizationHelperService, SavesAndNamesLanguages) {
  auto preferences = std::make_shared<engine::io::MemoryPreferences>();
  LocalizationHelperService service(std::make_shared<test_kit::GameLanguages>(), preferences,
                                    std::make_shared<engine::sdk::DeviceLanguage>());
  service.SaveLanguagePlayerPref("it_IT");
  EXPECT_EQ(std::get<std::string>(preferences->SavedValues().at("CurrentLang")), "it_IT");
  // The lookup by name accepts other letter case, unlike the check on a saved id, where "EN_US"
  // counts as absent.
  EXPECT_EQ(service.GetLanguageId("EN_US"), 0);
  // An id without a language gives the name "NONE" rather than an error.
  EXPECT_EQ(service.GetLanguageName(9), "NONE");
  EXPECT_EQ(service.GetLanguageName(3), "de_DE");
}

// Lets a test push language ids through the same interface the controller subscribes to.
class LanguageRequests final : public PlatformTestKit::SignalSource<std::string>, public IWantToChangeLocalizationStream {
 public:
  LanguageRequests() : PlatformTestKit::SignalSource<std::string>(false) {}
};

// The empty id is pushed first, so the later "de_DE" also proves that ignoring a request does not
// end the subscription.
TEST(LocalizationChangeLanguageController, HandsARequestToTheActionAndIgnoresAnEmptyOne) {
  ScopedLogCapture log;
  auto requests = std::make_shared<LanguageRequests>();
  std::vector<std::string> changes;
  auto action = std::make_shared<OnChangeLanguage>(
      OnChangeLanguage{[&changes](const std::string& lang) { changes.push_back(lang); }});
  // A null language service is enough here, as the request handler does not touch it.
  LocalizationChangeLanguageController controller(requests, nullptr, action);
  controller.Initialize();
  requests->Push("");
  requests->Push("de_DE");
  EXPECT_EQ(changes, (std::vector<std::string>{"de_DE"}));
  EXPECT_EQ(log->Messages(LogLevel::Error),
            (std::vector<std::string>{"Impossible to update language, new lang is null or empty"}));
  // Disposing ends the subscription, so the "fr_FR" pushed afterwards does not reach the action
  // and the count stays at one.
  controller.Dispose();
  requests->Push("fr_FR");
  EXPECT_EQ(changes.size(), 1u);
}

}  // namespace
}  // namespace Localization
