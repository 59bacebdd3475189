// The sample game's start-up chain over its answerers: the order of requests
// and moments, the ads request, the end of loading, early answers, what does
// not start it, silent steps and the watchdog, throwing listeners, and the
// configuration step answered by the real service with the sample table.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/config/default_config_values_service.h"
#include "platform/testing/platform_test_kit.h"
#include "sample/services/config_values/sample_config_values.h"
#include "sample/services/startup/premium_daily_reward_answer.h"
#include "sample/services/startup/sample_startup_test_kit.h"

namespace SampleGame::Scripts::Startup {
namespace {

using testkit::SampleStartupBed;

/// Adds "request <name>" to the bed's trace for every request and the ads one, and "loading completed" for the end.
struct RequestTrace {
  // The callbacks capture this object's address, so it must stay where it was built while they are
  // subscribed. They write into the bed's own trace, which puts requests in sequence with the
  // moments and breadcrumbs recorded there.
  explicit RequestTrace(SampleStartupBed& s)
      : trace(s.trace),
        subscriptions(::Startup::testkit::HearRequests(*s.requests,
                                                       [this](const std::string& name) { trace->push_back("request " + name); })) {
    // The requests object is observable as several signal types, and the cast picks the one for
    // the end of loading.
    subscriptions.push_back(static_cast<::Loading::ILoadingCompletedStream&>(*s.requests).Subscribe(
        [this](const engine::rx::Unit&) { trace->push_back("loading completed"); }));
  }
  // Keeps only the request lines, in trace order. The ads request is among them, so from step 9 on
  // a request's position in the result equals its step number, while before that it is one less.
  std::vector<std::string> Requests() const {
    std::vector<std::string> names;
    for (const auto& line : *trace)
      if (line.starts_with("request ")) names.push_back(line);
    return names;
  }
  // Declared before the subscriptions because members are initialised in this order: a request
  // replayed while subscribing already needs the trace.
  std::shared_ptr<std::vector<std::string>> trace;
  std::vector<engine::rx::Disposable> subscriptions;
};

// Written out from the table of steps, not from the code's table.
const std::vector<std::string> kFullTrace = {
    "start Init_Crashlytics", "request WantToInitializeFirebaseCrashlytics", "end Init_Crashlytics",
    "start Init_Adjust", "request WantToInitializeAdjustInfo", "end Init_Adjust",
    "start Init_Localization", "request WantToInitializeLocalizationInfo", "end Init_Localization",
    "start Init_FirebaseTag", "request WantToInitializeFirebaseTagInfo", "end Init_FirebaseTag",
    "request WantToInitializeiOSATTPopupInfo",
    "request WantToInitializeGdprInfo",
    "start Init_DefaultConfig", "request WantToInitializeConfigValuesInfo", "end Init_DefaultConfig",
    "start Init_Currencies", "request WantToInitializeCurrenciesInfo", "end Init_Currencies",
    "request ads",
    "start Init_GameConfiguration", "request WantToInitializeGameConfigurationInfo", "end Init_GameConfiguration",
    "start Init_DailyGameConfiguration", "request WantToInitializeDailyGameConfigurationInfo", "end Init_DailyGameConfiguration",
    "start Init_UserSaveData", "request WantToInitializeUserSaveDataInfo", "end Init_UserSaveData",
    "start Init_DailyGameSaveData", "request WantToInitializeDailyGameSaveDataInfo", "end Init_DailyGameSaveData",
    "start Init_Missions", "request WantToInitializeMissionsInfo", "end Init_Missions",
    "start Init_DailyReward", "request WantToInitializeDailyRewardInfo", "end Init_DailyReward",
    "start Init_PremiumDailyReward", "request WantToInitializePremiumDailyRewardInfo", "end Init_PremiumDailyReward",
    "start Init_QuizConfiguration", "request WantToInitializeQuizConfiguration", "end Init_QuizConfiguration",
    "start Init_Collections", "request WantToInitializeCollectionConfigs", "end Init_Collections",
    "breadcrumb Loading Completed", "loading completed",
};

TEST(SampleStartupChain, RunsItsSeventeenStepsInOrderOneFrameAfterTheLoadingMenuIsDone) {
  SampleStartupBed s;
  RequestTrace trace(s);
  // Frames alone must not start the chain; it waits for the menu signal.
  s.bed.RunFrames(5);
  EXPECT_TRUE(s.trace->empty()) << "nothing before the loading menu is shown";

  s.menuStates->LoadingDone();
  EXPECT_TRUE(s.trace->empty()) << "not in the frame the menu is done";
  s.bed.RunFrames(1);
  // The frame after the signal sends the first request and nothing more, since step 1 has not been
  // answered yet.
  ASSERT_EQ(*s.trace, (std::vector<std::string>{"start Init_Crashlytics", "request WantToInitializeFirebaseCrashlytics"}));

  // One request at a time: each stand-in answers a frame later, observed one more later.
  s.bed.RunFrames(2);
  EXPECT_EQ(trace.Requests().size(), 2u);
  ASSERT_TRUE(s.bed.RunUntil([&] { return s.Complete(); }, 200));
  // A complete run gives 50 lines: 17 requests, the ads request, 15 moment starts, 15 moment ends,
  // the breadcrumb and the end of loading.
  EXPECT_EQ(*s.trace, kFullTrace) << "moment n ends before moment n+1 starts; steps 5 and 6 have none";
  EXPECT_TRUE(s.performance->recording.RunningMoments().empty());
  EXPECT_EQ(s.user->loadings.Value().Count, 1);

  int completions = 0;
  auto late = static_cast<::Loading::ILoadingCompletedStream&>(*s.requests).Subscribe(
      [&](const engine::rx::Unit&) { ++completions; });
  // Checked with no frame in between, so the replay must arrive inside the Subscribe call.
  EXPECT_EQ(completions, 1) << "replayed to a late subscriber";
  int quizRequests = 0;
  auto lateService = static_cast<Common::IObservable<::Startup::WantToInitializeQuizConfiguration>&>(*s.requests)
                         .Subscribe([&](const ::Startup::WantToInitializeQuizConfiguration&) { ++quizRequests; });
  EXPECT_EQ(quizRequests, 1) << "a service that subscribes late still hears its request";

  // A second loading menu Done starts nothing; the counter stays.
  s.menuStates->LoadingDone();
  s.bed.RunFrames(10);
  EXPECT_EQ(*s.trace, kFullTrace);
  EXPECT_EQ(s.user->loadings.Value().Count, 1);
  // The chain's error lines carry this prefix, so a normal run must log none.
  EXPECT_FALSE(s.bed.Log().Contains("[Startup]"));
}

TEST(SampleStartupChain, OnlyTheLoadingMenuInItsDoneStateStartsIt) {
  SampleStartupBed s;
  using Transitions::MenuType;
  using Transitions::TransitionState;
  // A stored count other than zero shows that the chain adds to it instead of writing 1.
  s.user->loadings.SetValue({4});
  // Each state meets half of the condition: the first is the loading menu but still opening, the
  // second is Done but involves the splash menu.
  for (const Transitions::MenuState state : {
           Transitions::MenuState{MenuType::LoadingMenu, MenuType::LoadingMenu, TransitionState::Opening},
           Transitions::MenuState{MenuType::LoadingMenu, MenuType::SplashMenu, TransitionState::Done},
       }) {
    s.menuStates->Push(state);
    // A start shows one frame after its signal, so three frames are enough to reveal a wrong one.
    s.bed.RunFrames(3);
  }
  EXPECT_TRUE(s.trace->empty());
  // Zero means that no step has started; steps count from 1.
  EXPECT_EQ(s.chain->CurrentStep(), 0);
  s.menuStates->LoadingDone();
  ASSERT_TRUE(s.bed.RunUntil([&] { return s.Complete(); }, 200));
  EXPECT_EQ(s.user->loadings.Value().Count, 5) << "one more than the stored count";
}

TEST(SampleStartupChain, AnAnswerBeforeItsRequestEndsItsStepAsSoonAsItStartsAndKeepsTheOrder) {
  SampleStartupBed s;
  RequestTrace trace(s);
  auto missions = s.container->Resolve<::Startup::MissionsConfigurationStandIn>();
  missions->SetMode(::Startup::StartupStandInMode::Eager);
  s.bed.RunFrames(3);
  EXPECT_EQ(missions->Answers(), 1);
  EXPECT_TRUE(s.trace->empty()) << "an early answer starts nothing by itself";

  s.menuStates->LoadingDone();
  // Stops at the step after missions, to look at the last two requests before more are sent.
  ASSERT_TRUE(s.bed.RunUntil([&] { return s.chain->CurrentStep() == 14; }, 200));
  const auto requests = trace.Requests();
  EXPECT_EQ(requests.back(), "request WantToInitializeDailyRewardInfo") << "step 14 sent in the frame step 13 was";
  // By now 15 requests are listed, the ads one included, so this reads index 13, the request of
  // step 13. It was still sent although its answer was already there.
  EXPECT_EQ(requests[requests.size() - 2], "request WantToInitializeMissionsInfo");
  ASSERT_TRUE(s.bed.RunUntil([&] { return s.Complete(); }, 200));
  // The early answer leaves the trace unchanged: the missions moment still starts before its
  // request and ends after it.
  EXPECT_EQ(*s.trace, kFullTrace);
  EXPECT_EQ(missions->Answers(), 1) << "answered once";
}

TEST(SampleStartupChain, ThePremiumDailyRewardServiceAnswersEveryRequestAtOnceAndReplaysIt) {
  engine::testing::TestBed bed;
  auto requests =
      std::make_shared<PlatformTestKit::SignalSource<::Startup::WantToInitializePremiumDailyRewardInfo>>(false);
  PremiumDailyRewardConfigurationService service(requests);
  // Initialize subscribes the service to the requests, so it has to come before the push.
  service.Initialize();
  int answers = 0;
  auto early = service.Subscribe([&](const ::Startup::PremiumDailyRewardInitializedInfo&) { ++answers; });
  EXPECT_EQ(answers, 0) << "nothing before a request";
  requests->Push();
  EXPECT_EQ(answers, 1) << "inside the request's call";
  int late = 0;
  auto lateSubscription = service.Subscribe([&](const ::Startup::PremiumDailyRewardInitializedInfo&) { ++late; });
  // One request has been answered so far, so a late listener receives one answer.
  EXPECT_EQ(late, 1);
  // The service was built without a container, so the test disposes of it itself.
  service.Dispose();
}

// A silent step stops the chain there for good, and the watchdog names it once.
using SilentStep = ::Startup::testkit::SilentStep<SampleStartupBed>;
template <class T>
std::function<void(SampleStartupBed&)> Silence() {
  return ::Startup::testkit::Silence<T, SampleStartupBed>();
}

class SilentStepTest : public ::testing::TestWithParam<SilentStep> {};

// Runs once per row with a fresh bed, so one silent step cannot affect another.
TEST_P(SilentStepTest, StopsTheChainThereAndIsLoggedOnceAfterTenSecondsOfRealTime) {
  const auto& row = GetParam();
  SampleStartupBed s;
  RequestTrace trace(s);
  row.silence(s);
  s.menuStates->LoadingDone();
  ASSERT_TRUE(s.bed.RunUntil([&] { return s.chain->CurrentStep() == row.step; }, 200));
  // A step normally takes two frames, one for the answer and one to observe it, so five would show
  // the chain moving on.
  s.bed.RunFrames(5);
  EXPECT_EQ(s.chain->CurrentStep(), row.step);
  // Steps count from 1 and the table from 0: step 6 is entry 5. For step 8 this also shows that
  // the ads request is held back, because it would otherwise be the last one.
  EXPECT_EQ(trace.Requests().back(), "request " + std::string(kSampleStartupSteps[row.step - 1].request));

  ::Startup::testkit::ExpectLoggedOnceAfterTenSecondsOfRealTime(s.bed,
                                                               ::Startup::testkit::SilentStepLine(kSampleStartupSteps, row.step));
  // The watchdog only reports: after its line the chain still stands at the same step, and the
  // loading is not counted.
  EXPECT_EQ(s.chain->CurrentStep(), row.step);
  EXPECT_EQ(s.user->loadings.Value().Count, 0);
  EXPECT_NE(s.trace->back(), "loading completed");
}

// Step 2 is an early step with a moment, step 6 has no moment, step 8 comes just before the ads
// request, and step 17 is the last, where only the end of loading is missing. The test names come
// out as "Step2", "Step6" and so on.
INSTANTIATE_TEST_SUITE_P(
    Steps, SilentStepTest,
    ::testing::Values(SilentStep{2, Silence<::Startup::AdjustInitializationStandIn>()},
                      SilentStep{6, Silence<GdprInitialisationStandIn>()},
                      SilentStep{8, Silence<::Startup::CurrenciesStandIn>()},
                      SilentStep{17, Silence<::Startup::CollectionsLoadingStandIn>()}),
    [](const auto& info) { return "Step" + std::to_string(info.param.step); });

TEST(SampleStartupChain, TheConsentStepIsNotCountedWhileItsPopupIsOpen) {
  using SamplePopupType = Popups::Entities::PopupType;
  // Created before the bed and so destroyed after it. The test keeps its own pointer to open and
  // close the popup that the chain sees.
  auto popups = std::make_shared<::Startup::testkit::PopupStates<SamplePopupType>>();
  SampleStartupBed s({[&](engine::di::Container& c, engine::testing::TestBed&) {
    c.Bind<::Popups::IPopupController<SamplePopupType>>().FromInstance(popups);
  }});
  // Silence returns a function, which is applied to this bed at once. Consent then stays
  // unanswered, and step 6 lasts long enough to be timed.
  Silence<GdprInitialisationStandIn>()(s);
  s.menuStates->LoadingDone();
  ASSERT_TRUE(s.bed.RunUntil([&] { return s.chain->CurrentStep() == 6; }, 200));
  ::Startup::testkit::ExpectTheConsentPopupNotCounted(s.bed, *popups,
                                                     ::Startup::testkit::SilentStepLine(kSampleStartupSteps, 6));
}

// The menu signal is never sent, so no step is running: the watchdog must also time the wait
// before step 1.
TEST(SampleStartupChain, TheWatchdogNamesALoadingMenuThatNeverOpens) {
  SampleStartupBed s;
  ::Startup::testkit::ExpectTheLoadingMenuNamedAfterTenSeconds(s.bed);
}

TEST(SampleStartupChain, AListenerThatThrowsIsLoggedWithItsStepAndTheChainGoesOn) {
  SampleStartupBed s;
  // An additional listener on step 14's request. The bed's own answerer stays subscribed, so the
  // step can still be answered after the throw.
  auto throwing = static_cast<Common::IObservable<::Startup::WantToInitializeDailyRewardInfo>&>(*s.requests)
                      .Subscribe([](const ::Startup::WantToInitializeDailyRewardInfo&) {
                        throw std::runtime_error("broken listener");
                      });
  s.menuStates->LoadingDone();
  ASSERT_TRUE(s.bed.RunUntil([&] { return s.Complete(); }, 200));
  // The line gives the step's number and name, marks the error as a handler's, and ends with the
  // exception's own message.
  EXPECT_TRUE(s.bed.Log().Contains("[Startup] step 14 daily reward: handler: broken listener"));
  // The run still counts as one finished loading despite the error.
  EXPECT_EQ(s.user->loadings.Value().Count, 1);
}

TEST(SampleStartupChain, TheConfigurationStepIsAnsweredByTheServiceFilledFromTheSampleTable) {
  // The leading colons in the second install pick the global DefaultConfig namespace, while the
  // unqualified name in the first is looked up from this test's namespace outwards.
  SampleStartupBed s({[](engine::di::Container& c, engine::testing::TestBed&) {
                        c.Install<DefaultConfig::ConfigInstaller>();
                        c.Install<::DefaultConfig::Runtime::DefaultConfigInstaller>();
                      },
                      false});
  auto values = s.container->Resolve<::DefaultConfig::Runtime::IConfigValuesService>();
  // The value is absent before the chain runs, so the checks after it prove that the table was
  // filled during start-up and not while binding.
  EXPECT_FALSE(values->HasIntValue("quiz_min_level"));
  s.menuStates->LoadingDone();
  ASSERT_TRUE(s.bed.RunUntil([&] { return s.Complete(); }, 200));
  // The number and the flag come from the sample table and are readable once the chain has passed
  // step 7.
  EXPECT_EQ(values->GetIntValue("quiz_min_level"), 20);
  EXPECT_TRUE(values->GetBoolValue("enter_in_game_at_first_launch"));
}

}  // namespace
}  // namespace SampleGame::Scripts::Startup
