// The start-up chain over stand-ins: its order, moments, the ads request, the
// end, early answers, a silent step and the watchdog, and handlers that throw.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "shared/startup/startup_test_kit.h"
#include "engine/scene/director.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/text.h"
#include "engine/scene/timeline.h"
#include "game/ingame/loading_menu_controller.h"

namespace Startup {
namespace {

using testkit::StartupBed;

/// Records the order in which the chain's requests reach a listener.
struct RequestLog {
  // The callback captures this, so a log must stay where it was built: a copy or a move would
  // leave the callback writing into the old object.
  explicit RequestLog(PluginInitializationRequests& chain)
      : subscriptions(testkit::HearRequests(chain, [this](const std::string& name) { names.push_back(name); })) {}
  // Declared before the subscriptions on purpose. Members are built in this order, and the chain
  // replays past requests, so a callback may push into the list while the subscriptions are still
  // being made.
  std::vector<std::string> names;
  std::vector<engine::rx::Disposable> subscriptions;
};

// Builds the full list a complete run must produce. Steps count from 1 and the array from 0, so
// step 1 reads entry 0. The adverts request isn't a step of its own: it is slotted in right after
// step kAdsAfterStep, which makes the list one longer than the step count.
std::vector<std::string> ExpectedRequests() {
  std::vector<std::string> names;
  for (int32_t step = 1; step <= kStartupStepCount; ++step) {
    names.emplace_back(kStartupSteps[step - 1].request);
    if (step == kAdsAfterStep) names.emplace_back("ads");
  }
  return names;
}

// Written out, not taken from the chain's declaration: the names the log and the
// performance moments have always used, the requests' and answers' their types'.
TEST(PluginInitializationOrder, TheStepsKeepTheirServicesMomentsAndSignalNames) {
  // The columns are service, moment, request and answer, and a row's place is its step number. An
  // empty moment, as in the sixth and seventh rows, means that the step is not measured.
  const std::vector<std::vector<std::string_view>> expected = {
      {"crash reporting", "Init_Crashlytics", "WantToInitializeFirebaseCrashlytics", "FirebaseCrashlyticsInitializedInfo"},
      {"attribution", "Init_Adjust", "WantToInitializeAdjustInfo", "AdjustInitializedInfo"},
      {"localisation", "Init_Localization", "WantToInitializeLocalizationInfo", "LocalizationInitializedInfo"},
      {"game analytics tags", "Init_CustomLTFirebaseTag", "WantToInitializeCustomLettoraFirebaseTagInfo", "CustomLettoraFirebaseTagInitializedInfo"},
      {"analytics tagging", "Init_FirebaseTag", "WantToInitializeFirebaseTagInfo", "FirebaseTagInitializedInfo"},
      {"tracking authorization", "", "WantToInitializeiOSATTPopupInfo", "iOSATTPopupInitializedInfo"},
      {"GDPR consent", "", "WantToInitializeGdprInfo", "GdprInitializedInfo"},
      {"configuration values", "Init_DefaultConfig", "WantToInitializeConfigValuesInfo", "ConfigValuesInitializedInfo"},
      {"currencies", "Init_Currencies", "WantToInitializeCurrenciesInfo", "CurrenciesInitializedInfo"},
      {"game configuration", "Init_GameConfiguration", "WantToInitializeGameConfigurationInfo", "GameConfigurationInitializedInfo"},
      {"daily game configuration", "Init_DailyGameConfiguration", "WantToInitializeDailyGameConfigurationInfo", "DailyGameConfigurationInitializedInfo"},
      {"player save data", "Init_UserSaveData", "WantToInitializeUserSaveDataInfo", "UserSaveDataInitializedInfo"},
      {"daily game save data", "Init_DailyGameSaveData", "WantToInitializeDailyGameSaveDataInfo", "DailyGameSaveDataInitialized"},
      {"end-of-level rewards", "Init_EndGameRewards", "WantToInitializeEndGameRewardsCurrenciesInfo", "EndGameRewardsNoThemeInitializedInfo"},
      {"shop configuration", "Init_ShopRemote", "WantToInitializeShopRemote", "ShopRemoteInitializedInfo"},
      {"daily reward", "Init_DailyRewardInfo", "WantToInitializeDailyRewardInfo", "DailyRewardInitializedInfo"},
      {"premium daily reward", "Init_PremiumDailyRewardInfo", "WantToInitializePremiumDailyRewardInfo", "PremiumDailyRewardInitializedInfo"},
      {"theme save data", "Init_ThemeSaveInfo", "WantToInitializeThemeSaveInfo", "ThemeSaveInitializedInfo"},
      {"end-of-level reward themes", "Init_EndGameRewardsThemes", "WantToInitializeEndGameRewardsThemesInfo", "EndGameRewardsThemesInitializedInfo"},
      {"missions", "Init_Missions", "WantToInitializeMissionsInfo", "MissionsInitializedInfo"},
      {"achievements", "Init_Achievements", "WantToInitializeAchievementsInfo", "AchievementsInitializedInfo"},
      {"quiz configuration", "Init_QuizConfiguration", "WantToInitializeQuizConfiguration", "QuizInitializedInfo"},
      {"collections", "Init_Collections", "WantToInitializeCollectionConfigs", "CollectionConfigsInitializedInfo"},
  };
  // Must be an ASSERT, since the loop indexes the table by step and would read past its end if the
  // chain had more steps than there are rows.
  ASSERT_EQ(expected.size(), static_cast<size_t>(kStartupStepCount));
  for (int32_t step = 1; step <= kStartupStepCount; ++step) {
    const StartupStepInfo& info = kStartupSteps[step - 1];
    EXPECT_EQ((std::vector<std::string_view>{info.service, info.moment, info.request, info.answer}), expected[step - 1])
        << "step " << step;
  }
  // Ties the compile-time lookup by request type to the same 1-based numbering: the consent
  // request sits in the seventh row.
  EXPECT_EQ(ShippedStartup::Steps::StepOf<WantToInitializeGdprInfo>(), 7) << "the consent step";
}

TEST(PluginInitializationOrder, RunsEveryStepInOrderOneFrameAfterTheLoadingMenuIsDone) {
  // The bed comes before the log, so the log's subscriptions are destroyed first, while the object
  // they listen to still exists.
  StartupBed s;
  RequestLog log(*s.requests);
  s.bed.RunFrames(5);
  EXPECT_TRUE(log.names.empty()) << "nothing before the loading menu is shown";

  s.menuStates->LoadingDone();
  EXPECT_TRUE(log.names.empty()) << "not in the frame the menu is done";
  // One frame is enough for the first request and too short for the second, so the list must hold
  // exactly one name.
  s.bed.RunFrames(1);
  ASSERT_EQ(log.names, std::vector<std::string>{"WantToInitializeFirebaseCrashlytics"});
  EXPECT_EQ(s.MomentNames(), std::vector<std::string>{"Init_Crashlytics"});

  // One request at a time: each stand-in answers a frame later, observed one more later.
  s.bed.RunFrames(2);
  // The two frames are the answer and its observation. The second request therefore goes out in
  // the second of them, and a chain that sent requests without waiting would show more than two
  // names here.
  EXPECT_EQ(log.names.size(), 2u);
  ASSERT_TRUE(s.bed.RunUntil([&] { return s.Complete(); }, 200));
  EXPECT_EQ(log.names, ExpectedRequests());

  // Taken from the declaration this time, since the literal names are checked in the test above.
  // With 23 steps and two empty moments, 21 names are expected.
  std::vector<std::string> moments;
  for (const auto& step : kStartupSteps)
    if (!step.moment.empty()) moments.emplace_back(step.moment);
  EXPECT_EQ(s.MomentNames(), moments) << "steps 6 and 7 have none";
  // A moment left running would mean that a step was started and its measurement not stopped when
  // the answer came.
  EXPECT_TRUE(s.performance->RunningMoments().empty());
  EXPECT_EQ(s.performance->Breadcrumbs().back(), "Loading Completed");
  EXPECT_EQ(s.user->loadings.Value().Count, 1);

  int completions = 0;
  // The cast picks one of the many streams that the requests object implements. Without it the
  // call would not say which signal is meant.
  auto late = static_cast<Common::IObservable<PluginInitializationComplete>&>(*s.requests).Subscribe(
      [&](const PluginInitializationComplete&) { ++completions; });
  EXPECT_EQ(completions, 1) << "replayed to a late subscriber";

  // A second loading menu shown later starts nothing; the counter stays.
  s.menuStates->LoadingDone();
  // Ten frames would be time for several steps, so a restarted chain would show up as extra names
  // in the log.
  s.bed.RunFrames(10);
  EXPECT_EQ(log.names, ExpectedRequests());
  EXPECT_EQ(s.user->loadings.Value().Count, 1);
  EXPECT_FALSE(s.bed.Log().Contains("[Startup]"));
}

TEST(PluginInitializationOrder, ARequestSentBeforeAServiceSubscribesStillReachesIt) {
  StartupBed s;
  s.menuStates->LoadingDone();
  ASSERT_TRUE(s.bed.RunUntil([&] { return s.Complete(); }, 200));
  int heard = 0;
  // Subscribes after the whole chain has ended. The count of 1 shows that the request is kept for
  // a service that turns up late, and that it is delivered once and not repeated.
  auto late = static_cast<Common::IObservable<WantToInitializeQuizConfiguration>&>(*s.requests).Subscribe(
      [&](const WantToInitializeQuizConfiguration&) { ++heard; });
  EXPECT_EQ(heard, 1);
}

TEST(PluginInitializationOrder, AnEarlyAnswerEndsItsStepAsSoonAsItStartsAndKeepsTheOrder) {
  StartupBed s;
  RequestLog log(*s.requests);
  auto shop = s.container->Resolve<ShopRemoteStandIn>();
  // Set before the first frame runs, so the shop's answer is already there long before step 15
  // asks for it.
  shop->SetMode(StartupStandInMode::Eager);
  s.bed.RunFrames(3);
  EXPECT_EQ(shop->Answers(), 1);
  EXPECT_TRUE(log.names.empty()) << "an early answer starts nothing by itself";

  s.menuStates->LoadingDone();
  // Stops at the moment step 16 becomes current, so the last two names in the log can be compared
  // directly. Were step 15 to wait for a new answer, its successor would come at least a frame
  // later.
  ASSERT_TRUE(s.bed.RunUntil([&] { return s.chain->CurrentStep() == 16; }, 200));
  EXPECT_EQ(log.names.back(), "WantToInitializeDailyRewardInfo") << "step 16 sent in the frame step 15 was";
  // The request of step 15 is still sent although its answer is already in. An early answer
  // shortens the wait and doesn't skip the step.
  EXPECT_EQ(log.names[log.names.size() - 2], "WantToInitializeShopRemote");
  ASSERT_TRUE(s.bed.RunUntil([&] { return s.Complete(); }, 200));
  EXPECT_EQ(log.names, ExpectedRequests());
  EXPECT_EQ(shop->Answers(), 1) << "answered once";
}

// A silent step stops the chain there, for good, and the watchdog names it once.
using SilentStep = testkit::SilentStep<StartupBed>;
template <class T>
std::function<void(StartupBed&)> Silence() {
  return testkit::Silence<T, StartupBed>();
}

/// The loading menu's bar and percentage over the chain, on a 2 s timeline.
struct LoadingBar {
  // Lays out the parts the loading menu needs and registers them under binding keys. The keys are
  // separate from the object names: the director sits on the object called ProgressBar but is
  // bound as ProgressBarTimeline, so renaming one does not rename the other.
  void Build(engine::scene::SceneBuilder& b) {
    auto& bar = b.Ui("ProgressBar", b.AddCanvas("LoadingMenu").GetGameObject());
    timeline = &bar.AddComponent<engine::scene::PlayableDirector>();
    auto asset = std::make_shared<engine::scene::TimelineAsset>("LoadingBar");
    // The asset has no tracks to take a length from, so the length is set by hand. The upper bound
    // in the silent-step test uses the same 2.0, and the two must change together.
    asset->SetFixedDuration(2.0);
    timeline->SetPlayableAsset(asset);
    text = &b.Ui("Text", bar).AddComponent<engine::scene::Text>();
    b.Bind("LoadingMenu/ProgressBarTimeline", *timeline);
    b.Bind("LoadingMenu/ProgressBar/Text", *text);
  }
  // Static, so it can be handed to the bed as a plain function. It shares the bed's clocks, which
  // makes the bar advance with the time the test drives.
  static void Install(engine::di::Container& c, engine::testing::TestBed& bed) {
    c.Bind<engine::core::Clocks>().FromInstance(
        bed.SharedClocks());
    c.Install<Lettora::Scripts::Runtime::InGame::LoadingMenuInstaller>();
  }
  // Both pointers are null until Build has run. They refer to components owned by the scene, so
  // they are valid no longer than the bed that holds it.
  engine::scene::PlayableDirector* timeline = nullptr;
  engine::scene::Text* text = nullptr;
};

class SilentStepTest : public ::testing::TestWithParam<SilentStep> {};

TEST_P(SilentStepTest, StopsTheChainThereLeavesTheBarShortAndIsLoggedOnceAfterTenSecondsOfRealTime) {
  const auto& row = GetParam();
  // Declared before the bed, because the scene callback captures it by reference and fills in its
  // pointers.
  LoadingBar bar;
  StartupBed s(LoadingBar::Install, true, [&](engine::scene::SceneBuilder& b) { bar.Build(b); });
  int loadingCompleted = 0;
  // Subscribed before the chain starts, so that a completion at any point of the run would be
  // counted.
  auto completed = s.container->Resolve<Loading::ILoadingCompletedStream>()->Subscribe(
      [&](engine::rx::Unit) { ++loadingCompleted; });
  RequestLog log(*s.requests);
  row.silence(s);
  s.menuStates->LoadingDone();
  ASSERT_TRUE(s.bed.RunUntil([&] { return s.chain->CurrentStep() == row.step; }, 200));
  // A step that is answered lasts about two frames, so five more without a change show that the
  // chain is held and not merely slow.
  s.bed.RunFrames(5);
  EXPECT_EQ(s.chain->CurrentStep(), row.step);
  EXPECT_EQ(log.names.back(), kStartupSteps[row.step - 1].request);

  testkit::ExpectLoggedOnceAfterTenSecondsOfRealTime(s.bed, testkit::SilentStepLine(kStartupSteps, row.step));
  EXPECT_EQ(s.chain->CurrentStep(), row.step);
  EXPECT_EQ(s.user->loadings.Value().Count, 0);
  // 2.0 * 15 / 19 is about 1.58 of the bar's 2 seconds. The same bound holds for all four rows,
  // even the one that falls silent at the last step, and the 1e-6 absorbs floating-point rounding.
  EXPECT_LT(bar.timeline->Time(), 2.0 * 15 / 19 + 1e-6) << "never past the last counted answer";
  EXPECT_NE(bar.text->GetText(), "100%");
  EXPECT_EQ(loadingCompleted, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SilentStepTest,
    ::testing::Values(SilentStep{2, Silence<AdjustInitializationStandIn>()}, SilentStep{9, Silence<CurrenciesStandIn>()},
                      SilentStep{15, Silence<ShopRemoteStandIn>()},
                      SilentStep{23, Silence<CollectionsLoadingStandIn>()}),
    [](const auto& info) { return "Step" + std::to_string(info.param.step); });

TEST(PluginInitializationOrder, TheGdprStepIsNotCountedWhileItsPopupIsOpen) {
  // Kept by the test as well as bound in the container, so that the popup's state can be changed
  // while the chain waits.
  auto popups = std::make_shared<testkit::PopupStates<Lettora::Scripts::Runtime::Popups::PopupType>>();
  StartupBed s([&](engine::di::Container& c, engine::testing::TestBed&) {
    c.Bind<GamePopupController>().FromInstance(popups);
  });
  s.container->Resolve<testkit::GdprStandIn>()->SetMode(StartupStandInMode::Never);
  s.menuStates->LoadingDone();
  ASSERT_TRUE(s.bed.RunUntil([&] { return s.chain->CurrentStep() == 7; }, 200));
  testkit::ExpectTheConsentPopupNotCounted(
      s.bed, *popups, "[Startup] step 7 GDPR consent: waited more than 10 s of unscaled time for GdprInitializedInfo");
}

// LoadingDone is not called here, so the chain has no first step to name and the watchdog has to
// report the menu itself.
TEST(PluginInitializationOrder, TheWatchdogNamesALoadingMenuThatNeverOpens) {
  StartupBed s;
  testkit::ExpectTheLoadingMenuNamedAfterTenSeconds(s.bed);
}

TEST(PluginInitializationOrder, AListenerThatThrowsIsLoggedWithItsStepAndTheChainGoesOn) {
  StartupBed s;
  // The exception is raised while the request of step 18 is being delivered. Completion below
  // therefore needs it to be caught there, and the step's own service must still get to answer.
  auto throwing = static_cast<Common::IObservable<WantToInitializeThemeSaveInfo>&>(*s.requests).Subscribe(
      [](const WantToInitializeThemeSaveInfo&) { throw std::runtime_error("broken listener"); });
  s.menuStates->LoadingDone();
  ASSERT_TRUE(s.bed.RunUntil([&] { return s.Complete(); }, 200));
  // The line is made of the step number, the service name, the word handler and the exception's
  // own text, so the listener's message has to come through unchanged.
  EXPECT_TRUE(s.bed.Log().Contains("[Startup] step 18 theme save data: handler: broken listener"));
}

}  // namespace
}  // namespace Startup
