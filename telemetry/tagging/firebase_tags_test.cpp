// The tagging library against recording sinks: the tagging step, the player's
// properties at their edges, the level, advertising and tracking-status tags.
#include "telemetry/tagging/firebase_tags.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/testing/test_bed.h"
#include "platform/testing/platform_test_kit.h"
#include "telemetry/attribution/attribution_test_kit.h"
#include "shared/startup/startup_test_kit.h"
#include "telemetry/analytics/recording_event_logger.h"

namespace Common::FirebaseTag {
namespace firebase_tags_test {

using Analytics::NameValue;
using Analytics::RecordedEvent;
using Analytics::RecordingEventLogger;
using Common::iOSATTPopup::Runtime::iOSATTResult;
using Common::LevelConfig::LevelType;
using PlatformTestKit::SignalSource;
using Config = Common::LevelConfig::ILevelConfiguration<int>;

// Builds a level from the three values these tests vary; the remaining arguments are fixed fillers
// that no expectation here reads.
std::shared_ptr<Config> Level(int32_t index, std::string id, LevelType type = LevelType::Classic) {
  return std::make_shared<Common::LevelConfig::LevelConfiguration<int>>(
      index, std::move(id), "cat", type, engine::core::DateTime{}, 0, false, std::make_shared<const int>(0), false, 0,
      false);
}

// Makes a pushable fake out of any stream contract. TContract and SignalSource<T> meet in one
// virtual IObservable<T>, so the source's SubscribeObserver serves the contract as well, and the
// using-declaration keeps that name unambiguous.
template <class TContract, class T>
class Stream final : public TContract, public SignalSource<T> {
 public:
  Stream() : SignalSource<T>(false) {}
  using SignalSource<T>::SubscribeObserver;
};
using Completed = Stream<Transitions::IGameCompletedStream<int, float>, Transitions::EndGameResult<int, float>>;
using Loads = Stream<Transitions::ILoadGameLevelStream<int, float>, Transitions::LoadedLevelData<int, float>>;
using Rewarded = Stream<Common::Application::IAdRewardedResultStream<int>, Common::Application::AdRewardedResult<int>>;
using Interstitials = Stream<Common::Application::IAdInterstitialShownStream, Common::Application::AdInterstitialInfo>;
using Banners = Stream<IAdBannerLoadedStream, AdBannerInfo>;
using Impressions = Stream<IAppLovinAdImpressionStream, AppLovinRevenueInfo>;

// The id starts unset, as it does before the attribution SDK has answered; tests write to the
// public property to let it arrive.
class AdIds final : public Common::Adjust::IAdjustAdIdController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<std::optional<std::string>>& AdjustAdid() const override { return id; }
  engine::rx::ReactiveProperty<std::optional<std::string>> id{std::nullopt};
};
class OwnedAdRemoval final : public Lettora::Scripts::Runtime::Shop::IStopAdsPurchasedController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<Lettora::Scripts::Runtime::Shop::StopAdsPurchased>& StopAds() const override {
    return owned;
  }
  // The route a real purchase takes. A test that needs the not-owned value writes to owned
  // directly.
  void SetStopAdsPurchased() override { owned.SetValue({true}); }
  engine::rx::ReactiveProperty<Lettora::Scripts::Runtime::Shop::StopAdsPurchased> owned{{}};
};
class Storage final : public Brovik::Utils::Runtime::IStorageBridge {
 public:
  int64_t availableBytesInPersistentDataPath() override { return bytes; }
  // Public so that a test can replace it; -1 plays the part of unknown free space.
  int64_t bytes = 123456789;
};
class MenuController final : public Transitions::ICurrentMenuStateController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<Transitions::MenuState>& CurrentMenuState() const override { return state; }
  // Switches at once and fills in only Current; the rest of the state keeps its defaults, as the
  // tags need no more than the current menu.
  void TransitionToMenu(Transitions::MenuType menu) override {
    Transitions::MenuState next;
    next.Current = menu;
    state.SetValue(next);
  }
  engine::rx::ReactiveProperty<Transitions::MenuState> state{{}};
};
class TagNames final : public IGetFirebaseRewardedTagInfoForAdService<int> {
 public:
  // Builds the text from the source number, so an expectation of "Source2" also proves that the
  // right source was passed.
  std::string GetRewardedVideoTagFromSourceType(const int& source) const override { return "Source" + std::to_string(source); }
};
class Tracking final : public Common::iOSATTPopup::Runtime::IiOSATTResultProperty {
 public:
  const engine::rx::IReadOnlyReactiveProperty<iOSATTResult>& Result() const override { return result; }
  // Starts at the value that must not be sent, which lets a test look at the silence right after
  // subscribing.
  engine::rx::ReactiveProperty<iOSATTResult> result{iOSATTResult::NotInitialized};
};

// Fresh fakes and recording sinks for one test. Members are built from top to bottom, so their
// order is part of the set-up.
struct TagRig {
  // Has to stay first: the analytics fake below is built from its loop, and being first it is also
  // destroyed last.
  engine::testing::TestBed bed;
  std::shared_ptr<RecordingEventLogger> logger = std::make_shared<RecordingEventLogger>();
  std::shared_ptr<engine::sdk::RecordingAnalytics> analytics = std::make_shared<engine::sdk::RecordingAnalytics>(bed.Loop());
  std::shared_ptr<engine::sdk::RecordingAttribution> attribution = std::make_shared<engine::sdk::RecordingAttribution>();
  std::shared_ptr<engine::sdk::RecordingPerformanceMonitoring> performance =
      std::make_shared<engine::sdk::RecordingPerformanceMonitoring>();
  // The production pool and not a fake, so the tests can see whether lists come back.
  std::shared_ptr<Analytics::ParameterListPool> pool = std::make_shared<Analytics::ParameterListPool>();
  std::shared_ptr<Completed> completed = std::make_shared<Completed>();
  std::shared_ptr<AdIds> adIds = std::make_shared<AdIds>();
  std::shared_ptr<SignalSource<Startup::WantToInitializeFirebaseTagInfo>> requests =
      std::make_shared<SignalSource<Startup::WantToInitializeFirebaseTagInfo>>(false);
  std::shared_ptr<Startup::testkit::FakeUser> user = std::make_shared<Startup::testkit::FakeUser>();
  // Starts with a default assignment, which the controller must treat as not yet assigned.
  std::shared_ptr<engine::rx::ReactiveProperty<ABTesting::AssignedABTestId>> abTest =
      std::make_shared<engine::rx::ReactiveProperty<ABTesting::AssignedABTestId>>(ABTesting::AssignedABTestId{});
  std::shared_ptr<Storage> storage = std::make_shared<Storage>();
  std::shared_ptr<OwnedAdRemoval> stopAds = std::make_shared<OwnedAdRemoval>();
  std::shared_ptr<MenuController> menus = std::make_shared<MenuController>();
  // Accepts a null level, as the milestone handler may pass one. Quiz levels are not told apart;
  // they would come out as "normal".
  std::shared_ptr<GetLatticeTypeFromLevelConfigData<int>> lattice = std::make_shared<GetLatticeTypeFromLevelConfigData<int>>(
      [](const Config* level) -> std::string {
        return level && level->LevelType() == LevelType::DailyPuzzle ? "daily_puzzle" : "normal";
      });
  // Declared last, so it is destroyed before the fakes above that the controllers use.
  telemetry_testing::RunningControllers running;

  template <class T>
  std::shared_ptr<T> Run(std::shared_ptr<T> controller) {
    return running.Run(std::move(controller));
  }
  // Runs the controller on the rig's fakes. The lazy reference copies the user pointer into its
  // factory, so nothing is resolved until the controller asks for the account.
  std::shared_ptr<CustomUserPropertyController<int, float>> Properties(bool withStorage = true) {
    return Run(std::make_shared<CustomUserPropertyController<int, float>>(
        completed, adIds, requests,
        engine::di::LazyRef<User::IUserAccountAndPreferencesController>([u = user] { return std::shared_ptr<void>(u); }), abTest, logger, analytics, performance, bed.SharedRx(),
        withStorage ? storage : nullptr, stopAds));
  }
  // Joins the arguments of every recorded call of one operation, in call order. An expected {"0",
  // "3", "7"} thus checks both the values and the number of calls.
  std::vector<std::string> Args(const std::string& operation) const {
    std::vector<std::string> all;
    for (const auto& e : logger->Of(operation)) all.insert(all.end(), e.arguments.begin(), e.arguments.end());
    return all;
  }
  // Lists every write of one property, repeats included, where UserProperty answers with a single
  // value. Use it when a test has to show that something was not sent twice.
  std::vector<std::string> PropertyWrites(const std::string& name) const {
    std::vector<std::string> values;
    for (const auto& [written, value] : analytics->UserPropertyCalls())
      if (written == name) values.push_back(value);
    return values;
  }
};

// A parameter with a name and no value. It must not compare equal to NameValue(name, ""), which
// holds an empty text, and the expectations below use both.
NameValue Absent(const char* name) {
  NameValue value;
  value.Name = name;
  return value;
}

TEST(FirebaseTagHelper, OnlyATrailingLoopNumberIsStripped) {
  // The edges of the pattern: digits missing, a letter after the digits, wrong case, two suffixes
  // of which only the last goes, an empty id, and an id with no suffix.
  const std::pair<const char*, const char*> cases[] = {
      {"12_loop_3", "12"},        {"12_loop_", "12_loop_"},   {"12_loop_3a", "12_loop_3a"},
      {"12_LOOP_3", "12_LOOP_3"}, {"a_loop_1_loop_22", "a_loop_1"}, {"", ""}, {"12", "12"}};
  for (const auto& [id, stripped] : cases) EXPECT_EQ(FirebaseTagHelper::StripLoopPostFixFromLevelId(id), stripped) << id;
}

TEST(CustomUserProperty, TheTaggingStepSetsItsPropertiesAndAnswersOnceTheCheckEnds) {
  TagRig rig;
  auto properties = rig.Properties();
  int answers = 0;
  auto watching = properties->Subscribe([&](const Startup::FirebaseTagInitializedInfo&) { ++answers; });
  rig.requests->Push();
  // Pushing the request runs the handler at once, but the check reports through the loop. An
  // answer already at this point would mean the step had not waited for it.
  EXPECT_EQ(answers, 0) << "the dependency check answers later";
  rig.bed.RunFrames(2);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(rig.analytics->UserProperty("environment"), "prod");
  EXPECT_EQ(rig.analytics->UserProperty("stop_pub"), "None");
  // The recorder stores the enum as its number: "0" here stands beside the SDK's "None", as "3"
  // stands beside "Buy" in a later test.
  EXPECT_EQ(rig.Args("SetStopPub"), std::vector<std::string>{"0"});
  // Compared with the fake's own id and not with a literal, as what counts is that the id is
  // passed through unchanged.
  EXPECT_EQ(rig.analytics->UserProperty("embrace"), rig.performance->DeviceId());
  EXPECT_EQ(rig.analytics->UserProperty("device_available_bytes"), "123456789");
}

TEST(CustomUserProperty, AFailedCheckOrUnknownFreeSpaceStillAnswersTheStep) {
  {
    TagRig rig;
    // Set before the request, because the status is needed when the check runs.
    rig.analytics->SetDependencyStatus(engine::sdk::DependencyStatus::Missing);
    auto properties = rig.Properties();
    int answers = 0;
    auto watching = properties->Subscribe([&](const Startup::FirebaseTagInitializedInfo&) { ++answers; });
    rig.requests->Push();
    rig.bed.RunFrames(2);
    EXPECT_EQ(answers, 1) << "the chain has no time-out";
    // A failed check skips the step's properties altogether, while the answer above is still given
    // exactly once.
    EXPECT_FALSE(rig.analytics->UserProperty("environment"));
    EXPECT_FALSE(rig.analytics->UserProperty("device_available_bytes"));
    EXPECT_TRUE(rig.logger->Of("SetStopPub").empty());
  }
  {
    TagRig rig;
    // A second rig in its own scope, so nothing written in the first case can satisfy the
    // expectations of this one.
    rig.storage->bytes = -1;
    auto properties = rig.Properties();
    int answers = 0;
    auto watching = properties->Subscribe([&](const Startup::FirebaseTagInitializedInfo&) { ++answers; });
    rig.requests->Push();
    rig.bed.RunFrames(2);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(rig.analytics->UserProperty("device_available_bytes"));
    // Shows that only the free-space property is left out; the step does not stop at the unknown
    // reading.
    EXPECT_EQ(rig.analytics->UserProperty("environment"), "prod");
  }
}

TEST(CustomUserProperty, TheDifficultyMaximumCountsOnlyNewClassicMaxima) {
  TagRig rig;
  // The returned pointer is dropped on purpose: the rig's running member keeps the controller
  // going.
  rig.Properties();
  auto complete = [&](int32_t index, LevelType type) {
    rig.completed->Push({User::UserLevelStatus::Win3Stars, Level(index, "l" + std::to_string(index), type), 0.f, 0});
  };
  // Index 0 equals the controller's starting maximum and must still be sent, as it is the first.
  complete(0, LevelType::Classic);
  // The highest index of all, but not a Classic level. If it counted, 3 and 7 would never be sent.
  complete(50, LevelType::DailyPuzzle);
  complete(3, LevelType::Classic);
  // An easier level and then an equal one: neither raises the maximum, so neither adds an entry
  // below.
  complete(2, LevelType::Classic);
  complete(3, LevelType::Classic);
  complete(7, LevelType::Classic);
  EXPECT_EQ(rig.Args("SetDifficultyMax"), (std::vector<std::string>{"0", "3", "7"}));
  EXPECT_EQ(rig.PropertyWrites("difficulty_max"), (std::vector<std::string>{"0", "3", "7"}));
}

TEST(CustomUserProperty, IdsConsentAdRemovalAndExperimentFollowTheirSources) {
  TagRig rig;
  // Set before the controller runs, so "local-1" can only reach the sinks through the value
  // delivered on subscription.
  rig.user->UserAccount().SetValue({"local-1"});
  rig.Properties();
  rig.adIds->id.SetValue(std::string{});
  rig.adIds->id.SetValue(std::string("adid-1"));
  rig.user->UserAccount().SetValue({"local-2"});
  // None stands between two real decisions, so a write for it would show up in the middle of the
  // expected lists.
  for (auto consent : {User::ConsentType::Close, User::ConsentType::None, User::ConsentType::Yes, User::ConsentType::No}) {
    rig.user->GdprConsentType().SetValue({consent});
  }
  // Neither a purchase that is not owned nor an experiment that is not initialised may leave a
  // trace in the expectations.
  rig.stopAds->owned.SetValue({false});
  rig.abTest->SetValue({false, "ignored"});
  rig.abTest->SetValue({true, "B"});
  rig.stopAds->SetStopAdsPurchased();

  EXPECT_EQ(rig.Args("SetAdid"), std::vector<std::string>{"adid-1"}) << "an empty id is never sent";
  EXPECT_EQ(rig.PropertyWrites("adjust_adid"), std::vector<std::string>{"adid-1"});
  EXPECT_EQ(rig.Args("SetUserId"), (std::vector<std::string>{"local-1", "local-2"}));
  EXPECT_EQ(rig.analytics->UserIds(), (std::vector<std::string>{"local-1", "local-2"}));
  EXPECT_EQ(rig.PropertyWrites("gdpr"), (std::vector<std::string>{"Close", "Yes", "No"}));
  // Close and No both count as not accepted, so the three decisions read false, true, false.
  EXPECT_EQ(rig.Args("SetGdprAccepted"), (std::vector<std::string>{"false", "true", "false"}));
  EXPECT_EQ(rig.Args("SetExperiment"), std::vector<std::string>{"B"});
  EXPECT_EQ(rig.analytics->UserProperty("experiment"), "B");
  EXPECT_EQ(rig.Args("SetStopPub"), std::vector<std::string>{"3"});
  EXPECT_EQ(rig.PropertyWrites("stop_pub"), std::vector<std::string>{"Buy"});
}

TEST(LevelTags, LevelsAreTaggedByTheIdTheyRepeatAndMilestonesEveryTenthStart) {
  TagRig rig;
  auto loads = std::make_shared<Loads>();
  auto counts = std::make_shared<SignalSource<Common::Application::TotalGameCountInfo<int>>>(false);
  rig.Run(std::make_shared<GameStartedTagController<int, float>>(loads, rig.lattice, rig.logger, counts, rig.analytics));
  rig.Run(std::make_shared<GameEndedTagController<int, float>>(rig.completed, rig.lattice, rig.logger));

  loads->Push({Level(12, "12_loop_3"), {}});
  loads->Push({Level(4, "daily", LevelType::DailyPuzzle), {}});
  // The status says Started on purpose, to show that the end tag doesn't look at it.
  rig.completed->Push({User::UserLevelStatus::Started, Level(12, "12_loop_3"), 0.f, 37});
  const auto started = rig.logger->Of("GameStarted");
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[0].arguments, (std::vector<std::string>{"12", "12", "normal"}));
  EXPECT_EQ(started[1].arguments[2], "daily_puzzle");
  EXPECT_EQ(rig.Args("GameEnded"), (std::vector<std::string>{"12", "12", "normal", "37"})) << "whatever the status";

  // Seven counts of which three are milestones. 9 and 11 lie on either side of one, 260 is a
  // multiple of ten above the limit, and 0 is a multiple that is no start at all. Count 20 comes
  // with a daily puzzle to show that the lattice type follows the level.
  const std::pair<int32_t, LevelType> milestones[] = {
      {9, LevelType::Classic}, {10, LevelType::Classic}, {11, LevelType::Classic}, {20, LevelType::DailyPuzzle},
      {250, LevelType::Classic}, {260, LevelType::Classic}, {0, LevelType::Classic}};
  for (const auto& [count, type] : milestones) counts->Push({count, Level(1, "x", type)});
  std::vector<engine::sdk::RecordingAnalytics::Event> expected{
      {"game_started_10", {{"lattice_type", std::string("normal")}}},
      {"game_started_20", {{"lattice_type", std::string("daily_puzzle")}}},
      {"game_started_250", {{"lattice_type", std::string("normal")}}}};
  // Compares the full event list, so an extra milestone fails the test just as a missing one does.
  EXPECT_EQ(rig.analytics->Events(), expected);
}

TEST(AdTags, DisplaysCarryTheirParametersAndTheScreenTheyShowedOn) {
  TagRig rig;
  auto rewarded = std::make_shared<Rewarded>();
  auto interstitials = std::make_shared<Interstitials>();
  auto banners = std::make_shared<Banners>();
  auto missed = std::make_shared<SignalSource<Transitions::InterstitialOpportunityMissed>>(false);
  rig.Run(std::make_shared<AdvertisementDisplayTagController<int>>(rewarded, rig.menus, std::make_shared<TagNames>(),
                                                                   banners, interstitials, rig.logger, rig.pool));
  rig.Run(std::make_shared<AdvertisementOpportunityMissedTagController>(missed, rig.menus, rig.logger));
  // The menu is set before any ad arrives, since the tags read it when the event comes in.
  rig.menus->TransitionToMenu(Transitions::MenuType::InGameMenu);

  banners->Push({"banner-unit", {"Net", "net-place", "place", "creative"}});
  interstitials->Push({"inter-unit", "", ""});
  // Identical to the next push but for the result type, so the single RewardedDisplay expected
  // below must come from the Skipped one.
  rewarded->Push({2, Common::Optional<std::string>(), "", Common::Application::AdRewardedResultType::Error});
  rewarded->Push({2, Common::Optional<std::string>(), "", Common::Application::AdRewardedResultType::Skipped});
  // Changes the screen between the displays and the missed opportunity. A controller that had
  // cached the menu at start-up would report the wrong one.
  rig.menus->TransitionToMenu(Transitions::MenuType::EndGameMenu);
  missed->Push();

  // The order inside the lists is checked too. Rewarded ads begin with the placement, the other
  // two with the unit, and only the banner carries "post_screen" in its list.
  const std::vector<RecordedEvent> expected{
      {"BannerDisplay",
       {},
       {NameValue("ad_unit", "banner-unit"), NameValue("ad_network", "Net"), NameValue("network_placement", "net-place"),
        NameValue("ad_identifier", "creative"), NameValue("placement", "place"), NameValue("post_screen", "InGameMenu"),
        NameValue("video_type", "")}},
      {"InterstitialDisplay",
       {"InGameMenu"},
       {NameValue("ad_unit", "inter-unit"), Absent("ad_network"), Absent("network_placement"), Absent("ad_identifier"),
        Absent("placement"), NameValue("video_type", "")}},
      {"RewardedDisplay",
       {"Source2"},
       {Absent("placement"), Absent("ad_network"), Absent("ad_unit"), Absent("ad_identifier"),
        Absent("network_placement")}},
      {"InterstitialOpportunityMissed", {"EndGameMenu"}, {}}};
  EXPECT_EQ(rig.logger->Events(), expected) << "an Error result sends nothing";
  // The lists are borrowed one after another, never two at once, so a single pooled list is enough
  // for all three tags.
  EXPECT_EQ(rig.pool->Pooled(), 1u) << "every list borrowed went back";
}

TEST(AdTags, AnImpressionReachesTheThreeSinksWithItsRevenue) {
  TagRig rig;
  auto impressions = std::make_shared<Impressions>();
  rig.Run(std::make_shared<ILRDTagController>(impressions, rig.logger, rig.analytics, rig.attribution));
  // Every text is different, so two fields swapped on their way to a sink can't go unnoticed.
  impressions->Push({"unit", "rewarded", "Net", "net-place", "place", "creative", 0.0012, "exact"});
  EXPECT_EQ(rig.attribution->AdRevenues(),
            (std::vector<engine::sdk::AttributionAdRevenue>{{"applovin_max_sdk", 0.0012, "USD", "Net", "unit", "place"}}));
  // "value" is expected as a number and the rest as text; sending the revenue as "0.0012" would
  // fail the comparison.
  const std::vector<engine::sdk::AnalyticsParameter> parameters{
      {"ad_platform", std::string("AppLovin")}, {"ad_source", std::string("Net")}, {"ad_unit_name", std::string("unit")},
      {"ad_format", std::string("rewarded")},  {"value", 0.0012},                  {"currency", std::string("USD")},
      {"precision", std::string("exact")}};
  EXPECT_EQ(rig.analytics->Events(), (std::vector<engine::sdk::RecordingAnalytics::Event>{{"ad_impression", parameters}}));
  ASSERT_EQ(rig.logger->Of("AdvertisementRevenueEvent").size(), 1u);
  EXPECT_EQ(rig.logger->Of("AdvertisementRevenueEvent")[0].arguments[0], "unit");
}

TEST(TrackingTag, TheStatusIsSentOnceKnownAndAnAnswerWithItsCurrentValue) {
  TagRig rig;
  auto tracking = std::make_shared<Tracking>();
  auto answered = std::make_shared<SignalSource<Common::iOSATTPopup::Runtime::iOSATTPopupAnswered>>(false);
  rig.Run(std::make_shared<iOSATTPopupTagController>(tracking, answered, rig.logger, rig.analytics));
  EXPECT_TRUE(rig.logger->Events().empty()) << "NotInitialized sends nothing";
  // Pushed while the status is still NotInitialized, to pin down what an answer that arrives too
  // early is recorded as.
  answered->Push();
  tracking->result.SetValue(iOSATTResult::Unavailable);
  EXPECT_EQ(rig.Args("AttResponse"), std::vector<std::string>{"3"}) << "an early answer is NotDetermined";
  // A single entry: neither the initial NotInitialized nor the early answer wrote a status.
  EXPECT_EQ(rig.Args("SetTrackingStatus"), std::vector<std::string>{"4"});
  EXPECT_EQ(rig.PropertyWrites("tracking_status"), std::vector<std::string>{"unavailable"});

  // NotDetermined and NotInitialized share one response, so the mapping can't be reversed; the
  // other four results keep their own.
  const std::pair<iOSATTResult, Analytics::AttResponseType> mapping[] = {
      {iOSATTResult::NotDetermined, Analytics::AttResponseType::NotDetermined},
      {iOSATTResult::NotInitialized, Analytics::AttResponseType::NotDetermined},
      {iOSATTResult::Restricted, Analytics::AttResponseType::Restricted},
      {iOSATTResult::Denied, Analytics::AttResponseType::Denied},
      {iOSATTResult::Authorized, Analytics::AttResponseType::Authorized},
      {iOSATTResult::Unavailable, Analytics::AttResponseType::Unavailable}};
  for (const auto& [result, response] : mapping) EXPECT_EQ(FromAttResult(result), response) << int(result);
  // 7 matches no case of the mapping. Such a value has to throw and not pass quietly as some known
  // response.
  EXPECT_THROW((void)FromAttResult(static_cast<iOSATTResult>(7)), std::out_of_range);
}

}  // namespace firebase_tags_test
}  // namespace Common::FirebaseTag
