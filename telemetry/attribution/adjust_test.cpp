// The attribution glue over the recording SDK: its configuration, start, ids,
// once-only funnel events, purchases, milestones and the partner-sharing choice.
#include "telemetry/attribution/adjust.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/application_pause.h"
#include "engine/testing/test_bed.h"
#include "platform/config/common_config.h"
#include "platform/testing/platform_test_kit.h"
#include "telemetry/attribution/attribution_test_kit.h"
#include "shared/startup/startup_test_kit.h"

namespace Common::Adjust {
namespace adjust_test {

using engine::sdk::AttributionEvent;
using engine::sdk::PartnerSharing;
using engine::sdk::RecordingAttribution;
using PlatformTestKit::SignalSource;

class Menus final : public Transitions::ICurrentMenuStateStream, public SignalSource<Transitions::MenuState> {
 public:
  // Sources built without this argument replay: the uid test below pushes an account before its
  // controller subscribes and still expects it to arrive.
  Menus() : SignalSource<Transitions::MenuState>(false) {}
  using SignalSource<Transitions::MenuState>::SubscribeObserver;
  void Open(Transitions::MenuType menu) {
    Transitions::MenuState state;
    state.Current = menu;
    state.TransitionState = Transitions::TransitionState::Done;
    Push(state);
  }
};

// The first two long parts hold the lowest and highest int64 values, so a parser that loses a sign
// or a bit fails in the secret test. The long parts are written as text, and turning them into
// numbers is left to the code under test.
std::shared_ptr<Brovik::Config::CommonConfigScriptableObject> Config() {
  auto config = std::make_shared<Brovik::Config::CommonConfigScriptableObject>("AdjustConfig");
  config->OnEnable();
  config->SetString(AdjustConfigurationStream::ADJUST_APP_TOKEN_KEY, "app-token");
  config->SetString(AdjustConfigurationStream::ADJUST_APP_SECRET_ID_KEY, "7");
  config->SetString(AdjustConfigurationStream::ADJUST_APP_SECRET_LONG1_KEY, "-9223372036854775808");
  config->SetString(AdjustConfigurationStream::ADJUST_APP_SECRET_LONG2_KEY, "9223372036854775807");
  config->SetString(AdjustConfigurationStream::ADJUST_APP_SECRET_LONG3_KEY, "0");
  config->SetString(AdjustConfigurationStream::ADJUST_APP_SECRET_LONG4_KEY, "42");
  // Each token is "tok:" plus its own key, so a tracked token shows which key was looked up:
  // "revenue" gives "tok:revenue". The milestone keys are just the ones the milestone table
  // expects to fire; a new row that should fire needs its key added here.
  for (const char* key : {"adjust_event_First_Load", "adjust_event_Post_Privacy", "adjust_event_Ready", "revenue",
                          "game_started_10", "game_started_250", "fullscreen_ad_shown_25", "fullscreen_ad_shown_250"}) {
    config->SetString(key, std::string("tok:") + key);
  }
  return config;
}

// Keeps the order of tracking, which the funnel test relies on. Callers that don't care about
// order sort the result.
std::vector<std::string> Tokens(const RecordingAttribution& sdk) {
  std::vector<std::string> tokens;
  for (const auto& tracked : sdk.Events()) tokens.push_back(tracked.event.token);
  return tokens;
}

// Each test builds its own rig, so recorded SDK calls don't leak between tests. Within a test, one
// rig plays one install: its sources, SDK and preferences are shared by the controllers run on it.
struct AdjustRig {
  engine::testing::TestBed bed;
  std::shared_ptr<Brovik::Config::CommonConfigScriptableObject> config = Config();
  std::shared_ptr<RecordingAttribution> sdk = std::make_shared<RecordingAttribution>();
  std::shared_ptr<SignalSource<Startup::WantToInitializeAdjustInfo>> requests =
      std::make_shared<SignalSource<Startup::WantToInitializeAdjustInfo>>(false);
  std::shared_ptr<SignalSource<Startup::AdjustInitializedInfo>> started =
      std::make_shared<SignalSource<Startup::AdjustInitializedInfo>>();
  std::shared_ptr<SignalSource<Startup::GdprInitializedInfo>> gdpr = std::make_shared<SignalSource<Startup::GdprInitializedInfo>>();
  std::shared_ptr<SignalSource<::Shop::PurchasedProduct>> purchases =
      std::make_shared<SignalSource<::Shop::PurchasedProduct>>(false);
  std::shared_ptr<Menus> menus = std::make_shared<Menus>();
  std::shared_ptr<Startup::testkit::FakeUser> user = std::make_shared<Startup::testkit::FakeUser>();
  // Must stay the last member. Members are destroyed in reverse order, so the controllers are
  // disposed while the bed, the SDK and the sources they were given are still there.
  telemetry_testing::RunningControllers running;

  template <class T>
  std::shared_ptr<T> Run(std::shared_ptr<T> controller) {
    return running.Run(std::move(controller));
  }
  // Each call builds and starts a new controller over the same preferences, so a second call acts
  // as a relaunch. The earlier controller isn't stopped; it keeps listening until the rig goes.
  std::shared_ptr<AdjustEventController> Events() {
    return Run(std::make_shared<AdjustEventController>(purchases, config, started, gdpr, menus, sdk, bed.Preferences()));
  }
};

struct SecretCase {
  // Used as the suffix of the generated test name, so it must be unique and hold no spaces or
  // punctuation.
  const char* name;
  const char* value;
  bool parses;
};

class AdjustSecretTest : public ::testing::TestWithParam<SecretCase> {};

TEST_P(AdjustSecretTest, EachSecretPartIsASigned64BitDecimal) {
  AdjustRig rig;
  // Just this part varies. The other parts keep the values from Config(), so a throw can be put
  // down to the case's value.
  rig.config->SetString(AdjustConfigurationStream::ADJUST_APP_SECRET_LONG3_KEY, GetParam().value);
  AdjustConfigurationStream stream(rig.config, rig.requests);
  if (!GetParam().parses) {
    // Stricter than a bare std::stoll, which would read "12a" as 12, skip the blank in " 12" and
    // throw std::out_of_range for the value past the range. The stream must refuse all of these
    // with std::invalid_argument.
    EXPECT_THROW((void)stream.GetAdjustConfig(), std::invalid_argument);
    return;
  }
  const auto config = stream.GetAdjustConfig();
  EXPECT_EQ(config.appToken, "app-token");
  EXPECT_EQ(config.environment, engine::sdk::AttributionEnvironment::Production);
  EXPECT_EQ(config.logLevel, engine::sdk::AttributionLogLevel::Info);
  EXPECT_FALSE(config.allowSuppressLogLevel || config.sendInBackground || config.eventBuffering ||
               config.launchDeferredDeepLinks);
  // ASSERT rather than EXPECT, because the lines below dereference the optional.
  ASSERT_TRUE(config.appSecret);
  EXPECT_EQ(config.appSecret->id, 7);
  EXPECT_EQ(config.appSecret->parts[0], std::numeric_limits<int64_t>::min());
  EXPECT_EQ(config.appSecret->parts[1], std::numeric_limits<int64_t>::max());
  // std::stoll is good enough here since only the cases that parse get this far: "0" and "-5".
  EXPECT_EQ(config.appSecret->parts[2], std::stoll(GetParam().value));
  EXPECT_EQ(config.appSecret->parts[3], 42);
}

// PastTheRange is the int64 maximum plus one, the smallest positive value that must be refused.
INSTANTIATE_TEST_SUITE_P(Values, AdjustSecretTest,
                         ::testing::Values(SecretCase{"Zero", "0", true}, SecretCase{"Negative", "-5", true},
                                           SecretCase{"Empty", "", false}, SecretCase{"Letters", "12a", false},
                                           SecretCase{"Spaces", " 12", false},
                                           SecretCase{"PastTheRange", "9223372036854775808", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdjustStart, TheFirstRequestStartsTheSdkOnceAndAnswersTheStep) {
  AdjustRig rig;
  auto stream = std::make_shared<AdjustConfigurationStream>(rig.config, rig.requests);
  auto start = rig.Run(std::make_shared<AdjustInitializationController>(stream, rig.sdk));
  int answers = 0;
  auto watching = start->Subscribe([&](const Startup::AdjustInitializedInfo&) { ++answers; });
  EXPECT_EQ(answers, 0);
  rig.requests->Push();
  // A repeated request must cause neither a second start nor a second answer; both counts are
  // checked below.
  rig.requests->Push();
  // Stops the test on a wrong count, so that indexing element 0 below can't run on an empty list.
  ASSERT_EQ(rig.sdk->Starts().size(), 1u);
  EXPECT_EQ(rig.sdk->Starts()[0].appToken, "app-token");
  EXPECT_EQ(answers, 1);
  int late = 0;
  auto lateWatch = start->Subscribe([&](const Startup::AdjustInitializedInfo&) { ++late; });
  EXPECT_EQ(late, 1) << "the answer is replayed to a later subscriber";
}

TEST(AdjustAdId, TheDeviceIdIsTakenAtTheFirstPollAfterTheSdkHasOne) {
  AdjustRig rig;
  auto ids = rig.Run(std::make_shared<AdjustAdIdController>(rig.started, rig.sdk, rig.bed.SharedRx()));
  std::vector<std::optional<std::string>> seen;
  auto watching = ids->AdjustAdid().Subscribe([&](const std::optional<std::string>& id) { seen.push_back(id); });
  rig.started->Push();
  // Six polling periods without an id: the value must stay empty and polling must go on, or the id
  // set next would be missed.
  rig.bed.RunFrames(30);
  EXPECT_FALSE(ids->AdjustAdid().Value());
  rig.sdk->SetDeviceId("adid-1");
  // With a poll every 5 frames, any 5 frames in a row contain one, so the test needn't know at
  // which frame the polling began.
  rig.bed.RunFrames(5);
  EXPECT_EQ(ids->AdjustAdid().Value(), std::optional<std::string>("adid-1")) << "polled every 5 frames";
  rig.sdk->SetDeviceId("adid-2");
  rig.bed.RunFrames(20);
  // The leading nullopt is the current value, handed over on subscribing. The empty polls add no
  // entries, and "adid-2" doesn't show up although four more periods have passed.
  EXPECT_EQ(seen, (std::vector<std::optional<std::string>>{std::nullopt, std::string("adid-1")})) << "set once";
}

TEST(AdjustUid, TheReportIdFollowsThePlayersIdOneFrameLater) {
  AdjustRig rig;
  auto accounts = std::make_shared<SignalSource<User::UserAccount>>();
  // Pushed before the controller exists, so "local-1" can reach it only by replay, as for a player
  // already known at launch.
  accounts->Push(User::UserAccount{"local-1"});
  rig.Run(std::make_shared<AdjustUidController>(accounts, rig.started, rig.sdk, rig.bed.SharedRx()));
  rig.bed.RunFrames(3);
  EXPECT_TRUE(rig.sdk->ReportParameters().empty()) << "nothing before the SDK started";
  rig.started->Push();
  // One frame for the delay and one to spare. The same margin is used after the account changes.
  rig.bed.RunFrames(2);
  // at() throws when the key is absent, so a missing "uid" fails the test instead of adding an
  // empty entry.
  EXPECT_EQ(rig.sdk->ReportParameters().at("uid"), "local-1");
  accounts->Push(User::UserAccount{"local-2"});
  EXPECT_EQ(rig.sdk->ReportParameters().at("uid"), "local-1") << "not in the same frame";
  rig.bed.RunFrames(2);
  EXPECT_EQ(rig.sdk->ReportParameters().at("uid"), "local-2");
}

TEST(AdjustPause, PausesAndResumesReachTheSdkOnlyOnceItStarted) {
  AdjustRig rig;
  auto pauses = std::make_shared<engine::sdk::ApplicationPauseEvents>();
  rig.Run(std::make_shared<AdjustApplicationPauseController>(rig.started, rig.sdk, pauses));
  // This pair comes before the start and must be dropped, not queued: a queue would leave four
  // recorded calls instead of two.
  pauses->SetPaused(true);
  pauses->SetPaused(false);
  rig.started->Push();
  pauses->SetPaused(true);
  pauses->SetPaused(false);
  // The recorder notes false for a pause and true for a resume, the reverse of the SetPaused
  // argument.
  EXPECT_EQ(rig.sdk->PauseAndResumeCalls(), (std::vector<bool>{false, true}));
}

TEST(AdjustEvents, TheFunnelEventsAreTrackedOncePerInstall) {
  AdjustRig rig;
  rig.Events();
  rig.menus->Open(Transitions::MenuType::LoadingMenu);
  rig.started->Push();
  // A repeated start signal must not add an event; the exact list below would show it.
  rig.started->Push();
  rig.gdpr->Push();
  rig.menus->Open(Transitions::MenuType::SplashMenu);
  rig.menus->Open(Transitions::MenuType::InGameMenu);
  EXPECT_EQ(Tokens(*rig.sdk), (std::vector<std::string>{"tok:adjust_event_First_Load", "tok:adjust_event_Post_Privacy",
                                                        "tok:adjust_event_Ready"}));
  // The config key of each event doubles as the preference key that marks it as tracked. Renaming
  // one would make existing installs track that event again.
  for (const char* key : {"adjust_event_First_Load", "adjust_event_Post_Privacy", "adjust_event_Ready"}) {
    EXPECT_TRUE(rig.bed.Preferences()->HasKey(key)) << key;
  }
  // The next launch over the same preferences.
  rig.Events();
  // The start and GDPR signals need no new push, as their sources replay to the new controller.
  // Both controllers hear this menu, so a repeat from either would raise the count above 3.
  rig.menus->Open(Transitions::MenuType::InGameMenu);
  EXPECT_EQ(rig.sdk->Events().size(), 3u) << "nothing is tracked again";
}

TEST(AdjustEvents, APurchaseIsTrackedWithItsPriceCurrencyAndTransaction) {
  AdjustRig rig;
  rig.Events();
  ::Shop::PurchasedProduct bought;
  bought.Product.product.localizedPrice = 4.99;
  bought.Product.product.isoCurrencyCode = "EUR";
  bought.Product.transactionId = "tx-1";
  rig.purchases->Push(bought);
  // The same purchase with the same transaction id is pushed again on purpose: the controller
  // doesn't filter duplicates, unlike the funnel events.
  rig.purchases->Push(bought);
  ASSERT_EQ(rig.sdk->Events().size(), 2u) << "every purchase is tracked";
  const AttributionEvent& event = rig.sdk->Events()[0].event;
  EXPECT_EQ(event.token, "tok:revenue");
  EXPECT_EQ(event.revenue, (AttributionEvent::Revenue{4.99, "EUR"}));
  EXPECT_EQ(event.transactionId, std::optional<std::string>("tx-1"));
}

// One count is fed to both the game and the ad stream; nullopt means that stream must track
// nothing.
struct MilestoneCase {
  int32_t count;
  std::optional<std::string> gameStarted;
  std::optional<std::string> fullScreenAd;
};

// Games step by 10 and ads by 25. The counts 0 and -10 divide evenly yet must not fire, so a
// remainder check alone isn't enough. 250 fires on both streams, while 260 and 275 are on a step
// but past the limit.
TEST(AdjustMilestones, OnlyTheSteppedCountsUpTo250AreTracked) {
  const MilestoneCase cases[] = {
      {0, std::nullopt, std::nullopt},
      {-10, std::nullopt, std::nullopt},
      {9, std::nullopt, std::nullopt},
      {10, "game_started_10", std::nullopt},
      {11, std::nullopt, std::nullopt},
      {24, std::nullopt, std::nullopt},
      {25, std::nullopt, "fullscreen_ad_shown_25"},
      {26, std::nullopt, std::nullopt},
      {250, "game_started_250", "fullscreen_ad_shown_250"},
      {260, std::nullopt, std::nullopt},
      {275, std::nullopt, std::nullopt},
      {std::numeric_limits<int32_t>::max(), std::nullopt, std::nullopt},
  };
  for (const auto& row : cases) {
    // A fresh rig for each row, or tokens from earlier rows would pile up in the recorder.
    AdjustRig rig;
    auto started = std::make_shared<SignalSource<Common::Application::TotalGameCountInfo<int>>>(false);
    auto ads = std::make_shared<SignalSource<Common::Application::TotalFullScreenAdShown>>(false);
    rig.Run(std::make_shared<AdjustCustomEventController<int>>(rig.config, started, ads, rig.sdk));
    started->Push({row.count, nullptr});
    ads->Push({row.count});
    std::vector<std::string> expected;
    if (row.fullScreenAd) expected.push_back("tok:" + *row.fullScreenAd);
    if (row.gameStarted) expected.push_back("tok:" + *row.gameStarted);
    std::vector<std::string> tokens = Tokens(*rig.sdk);
    // Both lists are sorted because the order of the two events at 250 isn't part of the contract.
    std::sort(tokens.begin(), tokens.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(tokens, expected) << "count " << row.count;
  }
}

TEST(AdjustConsent, EachConsentAfterTheGdprStepSetsPartnerSharing) {
  AdjustRig rig;
  auto actions = std::make_shared<AdUserConsentActionStream>(rig.gdpr, rig.user);
  rig.Run(std::make_shared<AdjustTrackAdConsentActionController>(rig.started, actions, rig.sdk));
  rig.started->Push();
  rig.user->GdprConsentType().SetValue({User::ConsentType::Yes});
  // The SDK start was already signalled, so the GDPR step is the one thing still holding the call
  // back.
  EXPECT_TRUE(rig.sdk->PartnerSharingCalls().empty()) << "nothing before the GDPR step is done";
  rig.gdpr->Push();
  rig.user->GdprConsentType().SetValue({User::ConsentType::Close});
  rig.user->GdprConsentType().SetValue({User::ConsentType::No});
  rig.user->GdprConsentType().SetValue({User::ConsentType::None});
  // Four consent values were set but three calls are expected, so not every value leads to a call.
  EXPECT_EQ(rig.sdk->PartnerSharingCalls(),
            (std::vector<PartnerSharing>{PartnerSharing::On, PartnerSharing::On, PartnerSharing::Off}));
  EXPECT_EQ(PartnerSharingOf(AdConsentAction::Ask), PartnerSharing::Unspecified);
  // A value outside the mapping must throw rather than fall back to some sharing setting.
  EXPECT_THROW((void)PartnerSharingOf(static_cast<AdConsentAction>(3)), std::out_of_range);
}

}  // namespace adjust_test
}  // namespace Common::Adjust
