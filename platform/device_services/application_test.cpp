/*
 * Runs the installed application services in a real container, with hand-pushed streams in place
 * of the level flow and the ad layer. A test calls Start, which binds the neighbours, installs,
 * starts the container and subscribes three recorders. It then changes the focus or pushes a
 * value, and reads the recorded vectors and the in-memory preferences. A neighbour that a test
 * wants to replace must be replaced before Start, because Start hands the current pointers to the
 * container.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/clocks.h"
#include "engine/di/container.h"
#include "engine/io/memory_preferences.h"
#include "engine/sdk/application_focus.h"
#include "engine/testing/test_bed.h"
#include "platform/testing/platform_test_kit.h"
#include "platform/config/test_payloads.h"
#include "platform/device_services/application_counters.h"

namespace Common::Application {
namespace {

using LevelPayload = LevelConfig::test_kit::LevelPayload;
using Loaded = LoadedLevelData<LevelPayload, float>;
// The installer is a template over the ad source type, so the tests supply a small one of their
// own.
enum class AdSource { LevelUnlock, EndGame };
using Rewarded = AdRewardedResult<AdSource>;

// The stream interface adds no member to its IObservable base. That base is inherited virtually,
// so the subscription code of SignalSource also serves the interface.
class LoadStream final : public PlatformTestKit::SignalSource<Loaded>,
                         public ILoadGameLevelStream<LevelPayload, float> {
 public:
  LoadStream() : PlatformTestKit::SignalSource<Loaded>(false) {}
};
class InterstitialStream final : public PlatformTestKit::SignalSource<AdInterstitialInfo>,
                                 public IAdInterstitialShownStream {
 public:
  InterstitialStream() : PlatformTestKit::SignalSource<AdInterstitialInfo>(false) {}
};
class RewardedStream final : public PlatformTestKit::SignalSource<Rewarded>, public IAdRewardedResultStream<AdSource> {
 public:
  RewardedStream() : PlatformTestKit::SignalSource<Rewarded>(false) {}
};

// Only the id varies; the other arguments are fixed filler. Each call makes a new object, so
// comparing two of these pointers tells whether it is the same level object, not an equal one.
std::shared_ptr<LevelConfig::ILevelConfiguration<LevelPayload>> Level(const std::string& id) {
  return std::make_shared<LevelConfig::LevelConfiguration<LevelPayload>>(1, id, "cat", LevelConfig::LevelType::Classic,
                                                                         engine::core::DateTime(2026, 1, 1), 0, false,
                                                                         nullptr, false, 0, false);
}

/// The scene of the installer: its neighbours bound, then installed and started.
class ApplicationTest : public ::testing::Test {
 protected:
  // Called by the test body rather than by gtest, which leaves room to swap preferences first.
  void Start() {
    container->Bind<engine::sdk::ApplicationFocusEvents>().FromInstance(focusEvents);
    container->Bind<engine::core::Clocks>().FromInstance(
        loop.SharedClocks());
    container->Bind<engine::io::IPreferences>().FromInstance(preferences);
    container->Bind<ILoadGameLevelStream<LevelPayload, float>>().FromInstance(loads);
    container->Bind<IAdInterstitialShownStream>().FromInstance(interstitials);
    container->Bind<IAdRewardedResultStream<AdSource>>().FromInstance(rewarded);
    container->Install<CommonApplicationInstaller<LevelPayload, float, AdSource>>();
    container->Start();
    // The recorders subscribe before the test acts, because values sent earlier are not replayed
    // to them.
    focus = container->Resolve<Common::IObservable<ApplicationFocus>>()->Subscribe(
        [this](const ApplicationFocus& value) { focusSeen.push_back(value); });
    games = container->Resolve<Common::IObservable<TotalGameCountInfo<LevelPayload>>>()->Subscribe(
        [this](const TotalGameCountInfo<LevelPayload>& value) { gamesSeen.push_back(value); });
    ads = container->Resolve<Common::IObservable<TotalFullScreenAdShown>>()->Subscribe(
        [this](const TotalFullScreenAdShown& value) { adsSeen.push_back(value.Count); });
  }
  // Disposes the container while everything it was given still exists. After this body the members
  // go in reverse order, the recording vectors before the subscriptions that write to them.
  ~ApplicationTest() override { container->Dispose(); }

  // Supplies the clock that the container is given. Declared first, it is destroyed last and so
  // outlives the container.
  engine::testing::TestBed loop;
  std::shared_ptr<engine::sdk::ApplicationFocusEvents> focusEvents =
      std::make_shared<engine::sdk::ApplicationFocusEvents>();
  std::shared_ptr<engine::io::MemoryPreferences> preferences = std::make_shared<engine::io::MemoryPreferences>();
  std::shared_ptr<LoadStream> loads = std::make_shared<LoadStream>();
  std::shared_ptr<InterstitialStream> interstitials = std::make_shared<InterstitialStream>();
  std::shared_ptr<RewardedStream> rewarded = std::make_shared<RewardedStream>();
  std::shared_ptr<engine::di::Container> container = engine::di::Container::Create();
  engine::rx::Disposable focus, games, ads;
  std::vector<ApplicationFocus> focusSeen;
  std::vector<TotalGameCountInfo<LevelPayload>> gamesSeen;
  std::vector<int32_t> adsSeen;
};

// A loss and a gain 2.5 seconds apart must give exactly two values: -1 at the loss and about 2500
// at the gain.
TEST_F(ApplicationTest, ReportsTheTimeSpentWithoutFocus) {
  Start();
  focusEvents->SetFocus(false);
  loop.Advance(2.5, engine::testing::TimeKind::Unscaled);
  focusEvents->SetFocus(true);
  ASSERT_EQ(focusSeen.size(), 2u);
  EXPECT_EQ(focusSeen[0], (ApplicationFocus{false, -1}));
  EXPECT_TRUE(focusSeen[1].AppHasFocus);
  // One millisecond of tolerance, since the time is reported in whole milliseconds and may be cut
  // just below 2500.
  EXPECT_NEAR(focusSeen[1].DurationUnfocus, 2500, 1);
  // The round trip through int64_t drops any fraction, so 2500.0 passes while 2499.6 would come
  // back as 2499 and fail.
  EXPECT_EQ(focusSeen[1].DurationUnfocus, static_cast<double>(static_cast<int64_t>(focusSeen[1].DurationUnfocus)));
}

// The four values are a gain of 0, a loss of -1, a gain of about 1000 and a second gain with that
// same time.
TEST_F(ApplicationTest, AGainWithoutALossReportsTheLastTime) {
  Start();
  focusEvents->SetFocus(true);  // as at start-up
  EXPECT_EQ(focusSeen.back(), (ApplicationFocus{true, 0}));
  focusEvents->SetFocus(false);
  loop.Advance(1.0, engine::testing::TimeKind::Unscaled);
  focusEvents->SetFocus(true);
  loop.Advance(3.0, engine::testing::TimeKind::Unscaled);  // with focus: not counted
  focusEvents->SetFocus(true);
  ASSERT_EQ(focusSeen.size(), 4u);
  // Exact equality holds because the stopwatch stands still between the two gains; had it kept
  // running, the last value would be near 4000.
  EXPECT_EQ(focusSeen[2].DurationUnfocus, focusSeen[3].DurationUnfocus);
  EXPECT_NEAR(focusSeen[3].DurationUnfocus, 1000, 1);
}

TEST_F(ApplicationTest, TheFirstLevelStartedCreatesTheCountAndStoresOne) {
  Start();
  // Looking the key up with at() throws when it is absent, so this line checks that the key was
  // created as well as that it is 0.
  EXPECT_EQ(std::get<int32_t>(preferences->LiveValues().at("adjust_total_game_started_count")), 0);
  EXPECT_FALSE(preferences->SavedValues().contains("adjust_total_game_started_count"));  // created, not saved
  const auto level = Level("animals_1");
  // The empty second field means that the level has no saved result; it is counted all the same.
  loads->Push({level, {}});
  ASSERT_EQ(gamesSeen.size(), 1u);
  EXPECT_EQ(gamesSeen[0].Count, 1);
  // Compares pointers: the observer gets the very level object that was pushed.
  EXPECT_EQ(gamesSeen[0].LevelConfiguration, level);
  // The increase itself saves the count, with no separate save by the test.
  EXPECT_EQ(std::get<int32_t>(preferences->SavedValues().at("adjust_total_game_started_count")), 1);
}

// Starts from stored counts of 41 and 7, so one more of each must report 42 and 8 instead of
// starting again at 1.
TEST_F(ApplicationTest, CountsContinueFromTheStoredValuesAfterARestart) {
  // Must come before Start, which binds whichever preferences object the fixture holds at that
  // moment.
  preferences = std::make_shared<engine::io::MemoryPreferences>(engine::io::MemoryPreferences::Values{
      {"adjust_total_game_started_count", int32_t{41}}, {"adjust_total_full_screen_reward_count", int32_t{7}}});
  Start();
  loads->Push({Level("x"), {}});
  interstitials->Push({});
  EXPECT_EQ(gamesSeen.at(0).Count, 42);
  EXPECT_EQ(adsSeen, (std::vector<int32_t>{8}));
  EXPECT_EQ(std::get<int32_t>(preferences->SavedValues().at("adjust_total_full_screen_reward_count")), 8);
}

// Rewarded ads and interstitials feed one shared count. Of the four pushes, Completed gives 1,
// Skipped gives 2, Error adds nothing and the interstitial gives 3.
TEST_F(ApplicationTest, CountsEveryFullScreenAdButFailedRewardedOnes) {
  Start();
  rewarded->Push({AdSource::EndGame, {}, "", AdRewardedResultType::Completed});
  rewarded->Push({AdSource::EndGame, {}, "", AdRewardedResultType::Skipped});
  rewarded->Push({AdSource::LevelUnlock, {}, "no fill", AdRewardedResultType::Error});
  interstitials->Push({"unit", "", ""});
  // Comparing the whole vector also shows that the failed ad sent no value at all; a repeated
  // count would appear as a second 2.
  EXPECT_EQ(adsSeen, (std::vector<int32_t>{1, 2, 3}));
}

// The late observer sees 2 and never 1: the count goes on from the first ad, but the stream does
// not replay it.
TEST_F(ApplicationTest, ALateObserverMissesEarlierIncreases) {
  Start();
  interstitials->Push({});
  // Declared before the subscription that writes to it, so that it is destroyed after it.
  std::vector<int32_t> late;
  auto subscription = container->Resolve<Common::IObservable<TotalFullScreenAdShown>>()->Subscribe(
      [&late](const TotalFullScreenAdShown& value) { late.push_back(value.Count); });
  EXPECT_TRUE(late.empty());
  interstitials->Push({});
  EXPECT_EQ(late, (std::vector<int32_t>{2}));
}

}  // namespace
}  // namespace Common::Application
