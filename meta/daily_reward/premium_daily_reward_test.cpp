/*
 * Tests the premium wheel's table, draw, spin counts and dates, and the rules that open and close
 * its popup. PremiumBed wires the configuration, status and generator to a test clock and to
 * preferences, and Start plays the two start-up signals in the order the model needs. OpenCloseBed
 * works without that model: tests push signals and popup states by hand, and the bed records what
 * the controller emits as short strings in one list, so that the order across its three streams
 * can be compared.
 */
#include "meta/daily_reward/premium_daily_reward.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/date_format.h"
#include "meta/daily_reward/daily_reward_test_kit.h"
#include "meta/daily_reward/premium_wheel_open_close.h"
#include "meta/economy/shop/shop_catalogue.h"
#include "platform/testing/platform_test_kit.h"
#include "shared/config_values/default_config_keys.h"

namespace Lettora::Scripts::Runtime::DailyReward {
namespace premium_daily_reward_test {

using engine::core::DateTime;
using Keys = DefaultConfig::DefaultConfigKeys;
using Prefs = PremiumDailyRewardPlayerPrefKeys;
using ::Popups::PopupState;
using ::Popups::PopupTransitionState;
using Popups::PopupType;

DateTime Utc(int y, int mo, int d, int h, int mi, int s = 0) { return DateTime(y, mo, d, h, mi, s, 0, engine::core::DateTimeKind::Utc); }

// The cast is to a reference, so a reward that is not a Currency throws std::bad_cast instead of
// giving a wrong amount.
int32_t AmountOf(const ::Rewardables::RewardablePtr& reward) { return dynamic_cast<const Currencies::Currency&>(*reward).Amount(); }

/// The premium model over the built-in values, on a bed whose wall clock starts at `utcNowMs`.
struct PremiumBed {
  explicit PremiumBed(int64_t utcNowMs = Utc(2026, 12, 24, 10, 0).ToUnixMs()) : bed(engine::testing::TestBedOptions{.utcNowMs = utcNowMs}) {
    configuration = std::make_shared<PremiumDailyRewardConfigurationController>(config, rewards, initialize, bed.SharedRx());
    status = std::make_shared<PremiumDailyRewardStatusController>(bed.Preferences(), bed.SharedClocks(), bed.SharedRx(), configuration,
                                                                   loading, signals, purchased);
    generator = std::make_shared<PremiumDailyRewardRewardGenerator>(configuration, bed.SharedClocks(), random);
    configuration->Initialize();
    status->Initialize();
    generator->Initialize();
  }
  ~PremiumBed() {
    // Reverse of the order of creation: the status and the generator use the configuration, and
    // the bed under them is destroyed only after this body.
    generator->Dispose();
    status->Dispose();
    configuration->Dispose();
  }
  // The first push has the configuration read and the second has the first status computed, so
  // that status uses the configured interval. Until Start is called, the generator has no
  // configuration to draw from.
  void Start() {
    initialize->Push();
    bed.RunFrames(2);
    loading->source.Push();
    bed.RunFrames(1);
  }
  void SetUtc(const DateTime& utc) { bed.SystemClock().SetUtcNowMs(utc.ToUnixMs()); }
  // The status last pushed to subscribers, which can lag behind GetStatus, computed at each call.
  PremiumDailyRewardStatus Published() const { return status->StatusUpdate().Value().Status; }

  engine::testing::TestBed bed;
  std::shared_ptr<testkit::DailyWheelConfig> config = std::make_shared<testkit::DailyWheelConfig>();
  std::shared_ptr<testkit::WheelRewards> rewards = std::make_shared<testkit::WheelRewards>();
  std::shared_ptr<testkit::SetDraws> random = std::make_shared<testkit::SetDraws>();
  std::shared_ptr<PlatformTestKit::SignalSource<WantToInitializePremiumDailyRewardInfo>> initialize =
      std::make_shared<PlatformTestKit::SignalSource<WantToInitializePremiumDailyRewardInfo>>();
  std::shared_ptr<testkit::LoadingDone> loading = std::make_shared<testkit::LoadingDone>();
  std::shared_ptr<PremiumDailyRewardSignals> signals = std::make_shared<PremiumDailyRewardSignals>();
  std::shared_ptr<PlatformTestKit::SignalSource<Shop::PremiumDailyRewardSpinPurchased>> purchased =
      std::make_shared<PlatformTestKit::SignalSource<Shop::PremiumDailyRewardSpinPurchased>>(false);
  std::shared_ptr<PremiumDailyRewardConfigurationController> configuration;
  std::shared_ptr<PremiumDailyRewardStatusController> status;
  std::shared_ptr<PremiumDailyRewardRewardGenerator> generator;
};

TEST(PremiumWheelConfiguration, TheBuiltInTableIsABundleThenSevenCurrenciesInSlotOrder) {
  PremiumBed m;
  m.Start();
  const auto read = m.configuration->Configuration().Value();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->TimeInterval, 24);
  EXPECT_EQ(read->AvailableFromLevel, 4);
  ASSERT_EQ(read->RewardsAndWeights.size(), 8u);
  EXPECT_EQ(read->RewardsAndWeights[0].Rewards.size(), 4u);
  // Amounts start at slot 1, since slot 0 holds the bundle of four, so slot i reads amounts[i -
  // 1]. The weights cover all eight slots and add up to 100.
  const int32_t amounts[] = {1000, 20, 1200, 10, 1300, 15, 1400};
  const int32_t weights[] = {5, 20, 10, 15, 15, 10, 20, 5};
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(read->RewardsAndWeights[i].Weight, weights[i]) << i;
  for (size_t i = 1; i < 8; ++i) {
    ASSERT_EQ(read->RewardsAndWeights[i].Rewards.size(), 1u) << i;
    EXPECT_EQ(AmountOf(read->RewardsAndWeights[i].Rewards[0]), amounts[i - 1]) << i;
  }
}

TEST(PremiumWheelConfiguration, ARefusedRewardLeavesItsEntryAndAMalformedTableIsRefused) {
  testkit::WheelRewards rewards;
  // The first entry's only reward is refused, yet the entry stays with its weight of 7, so the
  // entries after it keep their slot numbers. The second has no pc and reads as weight 0.
  const auto kept = ReadPremiumDailyRewardValues(R"({"confs":[{"rws":[{"rt":99}],"pc":7},{"rws":[{"rt":1,"rc":{"ct":1,"ca":5}}]}]})", rewards);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_TRUE(kept[0].Rewards.empty());
  EXPECT_EQ(kept[0].Weight, 7);
  EXPECT_EQ(kept[1].Weight, 0);
  // Between them the texts break the root, the confs array, its entries, the sign and type of pc,
  // and the type of rws.
  for (const char* text : {"", "{", "[]", R"({"rws":[]})", R"({"confs":{}})", R"({"confs":[1]})", R"({"confs":[{"pc":-1}]})",
                           R"({"confs":[{"pc":"5"}]})", R"({"confs":[{"rws":{}}]})"}) {
    EXPECT_THROW(ReadPremiumDailyRewardValues(text, rewards), std::invalid_argument) << text;
  }
}

TEST(PremiumWheelDraw, TheRunningSumAtLeastTheDrawPicksTheSlot) {
  struct Case {
    const char* table;
    int32_t draw;
    int32_t slot;
  };
  const char* kTwo = R"({"confs":[{"rws":[{"rt":1,"rc":{"ct":1,"ca":1}}],"pc":0},{"rws":[{"rt":1,"rc":{"ct":1,"ca":2}}],"pc":10}]})";
  // A null table stands for the built-in one, whose running sums are 5, 25, 35, 50, 65, 75, 95 and
  // 100. A slot wins draws up to and including its sum, so 5 gives slot 0, 6 gives slot 1, and 96
  // to 99 give slot 7.
  const Case cases[] = {
      {nullptr, 0, 0}, {nullptr, 5, 0},  {nullptr, 6, 1},  {nullptr, 25, 1}, {nullptr, 26, 2},
      {nullptr, 50, 3}, {nullptr, 51, 4}, {nullptr, 95, 6}, {nullptr, 96, 7}, {nullptr, 99, 7},
      // A weight of 0 still wins at a draw of 0.
      {kTwo, 0, 0},    {kTwo, 1, 1},     {kTwo, 9, 1},
  };
  for (const Case& c : cases) {
    PremiumBed m;
    if (c.table) m.config->strings[std::string(Keys::PremiumDailyRewardValues)] = c.table;
    m.Start();
    m.random->draws = {c.draw};
    const RewardsAndIndex drawn = m.generator->GetRandomReward();
    EXPECT_EQ(drawn.WheelIndex, c.slot) << c.draw;
    // The generator must be asked for the whole weight: 100 for the built-in table, 0 + 10 for
    // kTwo.
    EXPECT_EQ(m.random->lastMax, c.table ? 10 : 100) << c.draw;
    EXPECT_EQ(drawn.Rewards, m.configuration->Configuration().Value()->RewardsAndWeights[static_cast<size_t>(c.slot)].Rewards);
  }
}

TEST(PremiumWheelDraw, NoConfigurationOrAnEmptyTableIsAnError) {
  PremiumBed before;
  EXPECT_THROW(before.generator->GetRandomReward(), std::logic_error);
  PremiumBed empty;
  empty.config->strings[std::string(Keys::PremiumDailyRewardValues)] = R"({"confs":[]})";
  empty.Start();
  EXPECT_THROW(empty.generator->GetRandomReward(), std::logic_error);
}

TEST(PremiumWheelStatus, SpinsPurchasesAndTheIntervalFollowTheTable) {
  enum class Step { Start, Purchase, Spin, AddSpin, At };
  struct Row {
    const char* name;
    Step step;
    int32_t amount;  // spins to add, or for At the seconds the game and its clock go on
    bool buy;
    int32_t spins;
    DateTime next;
  };
  // A fresh install stores the smallest date, so the next purchase date is one day after it, long
  // past for the test clock.
  const DateTime kMinNext = DateTime::MinValue().AddHours(24);
  const DateTime kDayAfter = Utc(2026, 12, 25, 10, 0);
  // The rows form one story on a single bed, each starting from the state the row before left, so
  // they cannot be reordered. The At rows advance 86399 s and then 2 s, 86401 in all: the 24 hours
  // plus the extra second after which the timer fires.
  const Row rows[] = {
      {"fresh install: a purchase is open", Step::Start, 0, true, 0, kMinNext},
      {"a purchase grants one spin", Step::Purchase, 0, true, 1, kMinNext},
      {"a second purchase grants another", Step::Purchase, 0, true, 2, kMinNext},
      {"a spin at 10:00 closes the purchase for a day", Step::Spin, 0, false, 1, kDayAfter},
      {"the last spin", Step::Spin, 0, false, 0, kDayAfter},
      {"removing a spin never goes below 0", Step::AddSpin, -1, false, 0, kDayAfter},
      {"a second before the end", Step::At, 24 * 3600 - 1, false, 0, kDayAfter},
      {"the end, and its timer reopens the purchase", Step::At, 2, true, 0, kDayAfter},
  };
  PremiumBed m;
  for (const Row& row : rows) {
    switch (row.step) {
      case Step::Start: m.Start(); break;
      case Step::Purchase: m.purchased->Push({}); break;
      case Step::Spin: m.signals->SpinConsumed({}); break;
      case Step::AddSpin: m.status->AddSpin(row.amount); break;
      case Step::At: m.bed.Advance(engine::core::Seconds(row.amount), engine::core::TimeKind::Unscaled); break;
    }
    // Read without asking for a computation, so the last row passes only if the timer itself has
    // published.
    const PremiumDailyRewardStatus published = m.Published();
    EXPECT_EQ(published.BuyAvailable, row.buy) << row.name;
    EXPECT_EQ(published.SpinAvailable, row.spins) << row.name;
    ASSERT_TRUE(published.NextAvailableBuySpinDate) << row.name;
    EXPECT_EQ(published.NextAvailableBuySpinDate->Ticks(), row.next.Ticks()) << row.name;
    EXPECT_EQ(m.status->GetStatus(), published) << row.name;
    EXPECT_EQ(m.bed.Preferences()->GetInt(Prefs::AvailableSpinCount), row.spins) << row.name;
  }
  EXPECT_EQ(m.bed.Preferences()->GetString(Prefs::LastConsumedDateTime), "12/24/2026 10:00:00");
  // A clock set back closes the purchase again until the stored time comes round.
  m.SetUtc(Utc(2026, 12, 24, 11, 0));
  // Adding 0 leaves the count alone and forces a computation, which moving the clock does not. At
  // 11:00 on the 24th the stored spin is one hour old, short of the 24 hours.
  m.status->AddSpin(0);
  EXPECT_FALSE(m.Published().BuyAvailable);
}

TEST(PremiumWheelStatus, AStoredTimeThatDoesNotReadOpensThePurchaseAndIsRepaired) {
  // Text that holds no date, a month of 13 and the smallest date itself must each end as the
  // smallest date in the preferences, which leaves the purchase open.
  for (const char* stored : {"not a date", "", "13/45/2026 99:00:00", "01/01/0001 00:00:00"}) {
    PremiumBed m;
    m.bed.Preferences()->SetString(Prefs::LastConsumedDateTime, stored);
    m.Start();
    EXPECT_TRUE(m.Published().BuyAvailable) << stored;
    EXPECT_EQ(m.bed.Preferences()->GetString(Prefs::LastConsumedDateTime), "01/01/0001 00:00:00") << stored;
  }
}

TEST(PremiumWheelStatus, ExtremeCountsAndDatesStayInRange) {
  PremiumBed m;
  // Both stored values sit at their upper limit, so one more spin or one more day would overflow
  // without the clamps in AddSpin and NextAvailableDailyTime.
  m.bed.Preferences()->SetInt(Prefs::AvailableSpinCount, INT32_MAX);
  m.bed.Preferences()->SetString(Prefs::LastConsumedDateTime, "12/31/9999 23:59:59");
  m.Start();
  m.status->AddSpin(1);
  EXPECT_EQ(m.Published().SpinAvailable, INT32_MAX);
  EXPECT_FALSE(m.Published().BuyAvailable);
  EXPECT_EQ(m.Published().NextAvailableBuySpinDate->Ticks(), DateTime::MaxValue().Ticks());
  // Written without going through AddSpin, so here the count is raised to 0 on reading.
  m.bed.Preferences()->SetInt(Prefs::AvailableSpinCount, -5);
  EXPECT_EQ(m.status->GetStatus().SpinAvailable, 0);
}

/// The open and close rules, against a popup queue whose state a test sets.
struct OpenCloseBed {
  OpenCloseBed() {
    std::shared_ptr<PremiumDailyRewardOpenClosePopupController::PopupController> queueSource = queue;
    controller = std::make_shared<PremiumDailyRewardOpenClosePopupController>(
        engine::di::LazyRef<PremiumDailyRewardOpenClosePopupController::PopupController>([queueSource] { return queueSource; }), classic,
        backButtons, failures);
    controller->Initialize();
    // The controller offers three observables, and a reference to each one picks which Subscribe
    // is called.
    Common::IObservable<WantToOpenPremiumDailyReward>& opens = *controller;
    Common::IObservable<WantToClosePremiumDailyReward>& closes = *controller;
    Common::IObservable<PremiumDailyRewardLeftToClassic>& left = *controller;
    subscriptions.Add(opens.Subscribe([this](const WantToOpenPremiumDailyReward& open) {
      events.push_back("open " + std::to_string(static_cast<int>(open.Source)));
    }));
    subscriptions.Add(closes.Subscribe([this](const WantToClosePremiumDailyReward& close) {
      events.push_back("close " + std::to_string(static_cast<int>(close.Reason)));
    }));
    subscriptions.Add(left.Subscribe([this](const PremiumDailyRewardLeftToClassic&) { events.push_back("classic back"); }));
  }
  ~OpenCloseBed() {
    // The callbacks write to events, which is declared after subscriptions and so destroyed before
    // it; dropping them here keeps a late signal from reaching a dead list.
    subscriptions.Dispose();
    controller->Dispose();
  }
  void Fail(const std::string& product) {
    engine::sdk::PurchaseFailure failure;
    failure.productId = product;
    failure.product = engine::sdk::StoreProduct{};
    failure.product->id = product;
    failures->Push(failure);
  }
  std::shared_ptr<testkit::QueueState> queue = std::make_shared<testkit::QueueState>();
  std::shared_ptr<PlatformTestKit::SignalSource<WantToOpenPremiumDailyRewardFromClassicDailyReward>> classic =
      std::make_shared<PlatformTestKit::SignalSource<WantToOpenPremiumDailyRewardFromClassicDailyReward>>(false);
  std::shared_ptr<PlatformTestKit::SignalSource<Popups::WantToClosePopupWithBackButton>> backButtons =
      std::make_shared<PlatformTestKit::SignalSource<Popups::WantToClosePopupWithBackButton>>(false);
  std::shared_ptr<PlatformTestKit::SignalSource<engine::sdk::PurchaseFailure>> failures =
      std::make_shared<PlatformTestKit::SignalSource<engine::sdk::PurchaseFailure>>(false);
  std::shared_ptr<PremiumDailyRewardOpenClosePopupController> controller;
  engine::rx::CompositeDisposable subscriptions;
  std::vector<std::string> events;
};

TEST(PremiumWheelOpenClose, OpensFromTheDailyWheelOnceAndItsBackButtonReturnsThere) {
  OpenCloseBed t;
  t.classic->Push({});
  // No real popup answers the open request here, so the test reports the resulting state by hand.
  t.queue->Set(PopupType::PremiumDailyReward, PopupTransitionState::Opened);
  t.classic->Push({});  // already open: dropped
  t.backButtons->Push({PopupType::PremiumDailyReward});
  t.queue->Set(PopupType::PremiumDailyReward, PopupTransitionState::Closed);
  t.backButtons->Push({PopupType::PremiumDailyReward});  // closed: nothing
  // The numbers are enum values: open 1 is an opening from the daily wheel, and close 0 a close by
  // the back button. In the next test, close 1 is a close after a failed purchase.
  EXPECT_EQ(t.events, (std::vector<std::string>{"open 1", "close 0", "classic back"}));
}

TEST(PremiumWheelOpenClose, AFailedPurchaseClosesWaitsForTheFailurePopupAndReopens) {
  OpenCloseBed t;
  t.Fail(Shop::PremiumDailyRewardProductId());  // before any opening: dropped
  t.classic->Push({});
  t.queue->Set(PopupType::PremiumDailyReward, PopupTransitionState::Opened);
  t.Fail("com.velmora.lettora.coins.small");  // another product: ignored
  t.Fail(Shop::PremiumDailyRewardProductId());
  t.Fail(Shop::PremiumDailyRewardProductId());  // a newer failure restarts the wait
  EXPECT_EQ(t.events, (std::vector<std::string>{"open 1", "close 1", "close 1"}));
  t.queue->Set(PopupType::PremiumDailyReward, PopupTransitionState::Closed);
  t.queue->Set(PopupType::PurchaseProductFail, PopupTransitionState::Opened);
  t.queue->Set(PopupType::PurchaseProductFail, PopupTransitionState::Closed);
  // One reopening, from where it was first opened; a close for a failure never sends the player back to the daily wheel.
  EXPECT_EQ(t.events, (std::vector<std::string>{"open 1", "close 1", "close 1", "open 1"}));
  t.queue->Set(PopupType::PremiumDailyReward, PopupTransitionState::Opened);
  // The wait ended with the reopening, so another closing of the failure popup must add no fifth
  // event.
  t.queue->Set(PopupType::PurchaseProductFail, PopupTransitionState::Closed);
  EXPECT_EQ(t.events.size(), 4u);
}

}  // namespace premium_daily_reward_test
}  // namespace Lettora::Scripts::Runtime::DailyReward
