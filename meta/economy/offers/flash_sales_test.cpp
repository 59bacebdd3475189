// Flash sales in virtual time: their window from a wheel reward to its end,
// extensions, the stored end and its restore, the sales that end them, the
// debug panel's end and when the daily wheel should give them.
#include "meta/economy/offers/flash_sales.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/test_bed.h"
#include "meta/economy/discounts/timed_discount_end_time.h"
#include "meta/economy/shop/shop_controller.h"
#include "meta/economy/shop/shop_installer.h"
#include "meta/economy/offers/offers_test_kit.h"
#include "meta/economy/shop/shop_test_kit.h"
#include "platform/testing/platform_test_kit.h"

namespace Lettora::Scripts::Runtime::Shop {
namespace flash_sales_test {

using engine::core::DateTime;
using engine::core::DateTimeKind;
using engine::core::TimeKind;
using PlatformTestKit::SignalSource;
using Reason = ShopFlashSalesUpdateReason;
using TimedDiscounts::FormatEndTime;
using offers_test_kit::OffersCatalogue;
using offers_test_kit::OffersConfig;
using offers_test_kit::OffersStore;

// Both constants count seconds, the unit of Wait and InSeconds. Win takes minutes instead, so a
// day is 24 * kHour in one and 1440 in the other.
constexpr int64_t kMinute = 60;
constexpr int64_t kHour = 60 * kMinute;

class CatalogueReady final : public SignalSource<Startup::ShopRemoteInitializedInfo> {};
class WheelRewards final : public DailyReward::ISingleDailyRewardConsumedStream, public SignalSource<::Rewardables::RewardablePtr> {
 public:
  WheelRewards() : SignalSource<::Rewardables::RewardablePtr>(false) {}
};

/// The flash sales and the shop controller over one store, in one-second frames.
struct FlashBed : testkit::Registry {
  // The member initialisers below have run by the time this body does, so Start finds the store,
  // the catalogue and the signal sources in place.
  FlashBed() : Registry() { Start(); }
  // The watchers capture this and write to the vectors, so they are released before the members
  // are destroyed.
  ~FlashBed() { Stop(); }

  std::shared_ptr<OffersStore> store = std::make_shared<OffersStore>();
  std::shared_ptr<OffersCatalogue> catalogue = std::make_shared<OffersCatalogue>(
      ShopRemoteConfiguration::Build(ShopRemoteConfigurationJson::Parse(testkit::kCatalogue), *registry));
  std::shared_ptr<CatalogueReady> ready = std::make_shared<CatalogueReady>();
  std::shared_ptr<WheelRewards> wheel = std::make_shared<WheelRewards>();
  std::shared_ptr<testkit::RecordingBalances> balances = std::make_shared<testkit::RecordingBalances>();
  std::shared_ptr<ShopFlashSalesController> flash;
  std::shared_ptr<ShopController> shop;
  // Stop doesn't clear this list: after a Restart it still holds the updates of the earlier run,
  // followed by the new ones.
  std::vector<ShopFlashSalesUpdate> updates;
  std::vector<engine::sdk::PurchaseFailure> failures;
  engine::rx::CompositeDisposable watch;

  void Start() {
    flash = std::make_shared<ShopFlashSalesController>(ShopFlashSalesController::Dependencies{
        .catalogueReady = ready, .dailyRewards = wheel, .store = store, .catalogue = catalogue,
        .preferences = bed.Preferences(), .clocks = bed.SharedClocks(), .scheduler = bed.SharedRx()});
    shop = std::make_shared<ShopController>(ShopController::Dependencies{
        .store = store, .catalogue = catalogue, .balances = balances,
        .stopAds = std::make_shared<StopAdsPurchasedController>(store)});
    flash->Initialize();
    shop->Initialize();
    // Subscribed before any test pushes the catalogue announce, so the Initialize update is
    // recorded as the first one of a run.
    watch.Add(flash->Subscribe([this](const ShopFlashSalesUpdate& u) { updates.push_back(u); }));
    watch.Add(static_cast<Common::IObservable<engine::sdk::PurchaseFailure>&>(*shop).Subscribe(
        [this](const engine::sdk::PurchaseFailure& f) { failures.push_back(f); }));
  }
  void Stop() {
    // The watchers go first, so nothing sent while the controllers are disposed of gets recorded.
    // The store, the balances and the preferences stay, which is what lets a restart find the
    // stored end.
    watch.Dispose();
    if (flash) flash->Dispose();
    if (shop) shop->Dispose();
    flash.reset();
    shop.reset();
  }
  /// A new run over the same preferences, up to the catalogue's announce.
  void Restart() {
    Stop();
    // A fresh source has announced nothing yet, so the new controller restores only at the push
    // below and not while it subscribes.
    ready = std::make_shared<CatalogueReady>();
    Start();
    ready->Push();
  }
  const ShopFlashSales& State() const { return flash->ShopFlashSales().Value(); }
  DateTime Now() { return DateTime::Now(bed.Clocks()); }
  DateTime InSeconds(int64_t seconds) { return Now().AddTicks(seconds * engine::core::kTicksPerSecond); }
  // Goes through the same stream as a real wheel reward, so the controller's cast to the flash
  // sales reward is tested too.
  void Win(int32_t minutes) { wheel->Push(std::make_shared<Rewardables::ShopFlashSalesRewardable>(minutes)); }
  // Unscaled time is what the controller's end timer runs on; advancing another kind would not be
  // a wait for it.
  void Wait(double seconds) { bed.Advance(engine::core::Seconds(seconds), TimeKind::Unscaled); }
  std::string Stored() { return bed.Preferences()->GetString(ShopFlashSalesController::kEndTimeKey); }
  // Adds up every recorded call whatever it credits, so a sale granted twice shows as a doubled
  // total.
  int32_t CoinsCredited() const {
    int32_t total = 0;
    for (const auto& call : balances->calls) total += call.amount;
    return total;
  }
};

TEST(FlashSalesWindow, ADayWonOnTheWheelRunsFromTheRewardToItsEndAndIsStoredThroughout) {
  struct Case {
    const char* moment;
    double waitSeconds;
    bool active;
  };
  // The waits add up: the rows are checked 12 hours, half a second short of 24 hours, exactly 24
  // hours and 26 hours after the reward.
  const Case cases[] = {
      {"running", 12 * kHour, true},
      {"just before the end", 12 * kHour - 0.5, true},
      {"at the end", 0.5, false},
      {"after the end", 2 * kHour, false},
  };
  FlashBed t;
  t.ready->Push();
  EXPECT_FALSE(t.State().IsActive) << "before the reward";
  EXPECT_EQ(t.State().EndTime, DateTime::MinValue());

  // Taken before the reward with no wait between them. Virtual time stands still, so the
  // controller computes exactly the same end and the tests can compare for equality.
  const DateTime end = t.InSeconds(24 * kHour);
  t.Win(1440);
  EXPECT_EQ(t.State(), (ShopFlashSales{true, end, 1440})) << "at the reward";
  EXPECT_EQ(t.Stored(), FormatEndTime(end));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moment);
    t.Wait(c.waitSeconds);
    EXPECT_EQ(t.State().IsActive, c.active);
    EXPECT_EQ(t.State().EndTime, end) << "the end time is kept";
    EXPECT_EQ(t.Stored(), FormatEndTime(end));
  }
  // The whole history, so a second EndTime update during the two hours after the end would fail
  // here. The last entry keeps the duration of 1440, as the timer copies it from the running
  // state.
  const std::vector<ShopFlashSalesUpdate> expected = {{{false, DateTime::MinValue(), 0}, Reason::Initialize},
                                                      {{true, end, 1440}, Reason::DailyReward},
                                                      {{false, end, 1440}, Reason::EndTime}};
  EXPECT_EQ(t.updates, expected);
}

TEST(FlashSalesWindow, ARewardWhileTheyRunExtendsFromTheirEndAndOneAfterTheEndCountsFromNow) {
  FlashBed t;
  t.ready->Push();
  const DateTime firstEnd = t.InSeconds(24 * kHour);
  t.Win(1440);
  // 16 of the first 24 hours are left at the second reward, which moves the end to 48 hours after
  // the first one.
  t.Wait(8 * kHour);
  t.Win(1440);
  EXPECT_EQ(t.State().EndTime, firstEnd.AddTicks(24 * kHour * engine::core::kTicksPerSecond)) << "won at 18:00 after 10:00";
  // One second past the first end, where a timer left over from the first reward would have
  // stopped the sales.
  t.Wait(16 * kHour + 1);
  EXPECT_TRUE(t.State().IsActive) << "the first reward's end was replaced";
  t.Wait(24 * kHour);
  EXPECT_FALSE(t.State().IsActive);

  // The sales ended a second ago, so the 90 minutes count from now and not from that past end.
  const DateTime fresh = t.InSeconds(90 * kMinute);
  t.Win(90);
  EXPECT_EQ(t.State(), (ShopFlashSales{true, fresh, 90}));
}

TEST(FlashSalesWindow, AWallClockMovedBackKeepsThemRunningUntilTheStoredEnd) {
  FlashBed t;
  t.ready->Push();
  const DateTime end = t.InSeconds(kHour);
  t.Win(60);
  // Only the wall clock goes back by 30 minutes; the timer that is already waiting still fires
  // after one hour of played time. The controller then finds 1800 seconds left and waits for those
  // as well.
  t.bed.SystemClock().SetUtcNowMs(t.bed.SystemClock().UtcNowMs() - 30 * kMinute * 1000);
  t.Wait(kHour);
  EXPECT_TRUE(t.State().IsActive) << "the wall clock says half an hour is left";
  EXPECT_EQ(t.State().EndTime, end);
  // Stops one second short of the second wait's end; the two seconds after it step over that end.
  t.Wait(30 * kMinute - 1);
  EXPECT_TRUE(t.State().IsActive);
  t.Wait(2);
  EXPECT_FALSE(t.State().IsActive);
  // The end is still the one set by the reward: the longer wait changes neither the stored time
  // nor the duration.
  EXPECT_EQ(t.updates.back(), (ShopFlashSalesUpdate{{false, end, 60}, Reason::EndTime}));
}

TEST(FlashSalesRestore, TheStoredEndComesBackWhenTheCatalogueIsFirstAnnounced) {
  struct Case {
    const char* name;
    const char* stored;  // null: no key; empty: the end below
    int64_t endFromNowSeconds;
    bool active;
  };
  const Case cases[] = {
      {"running", "", 2 * kHour, true},
      {"ended while the game was closed", "", -2 * kHour, false},
      {"no key", nullptr, 0, false},
      {"not a date", "31/31/2026 25:00:00", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FlashBed t;
    const DateTime end = t.InSeconds(c.endFromNowSeconds);
    // An empty text in the row stands for a well-formed end written by FormatEndTime, other text
    // is stored as it is, and null leaves the key out.
    if (c.stored) t.bed.Preferences()->SetString(ShopFlashSalesController::kEndTimeKey, *c.stored ? c.stored : FormatEndTime(end));
    t.ready->Push();
    // The second announce must change nothing, or the list below would hold two updates.
    t.ready->Push();
    ASSERT_EQ(t.updates.size(), 1u) << "the stored end is read once";
    EXPECT_EQ(t.updates[0].Reason, Reason::Initialize);
    EXPECT_EQ(t.State().IsActive, c.active);
    // Only the end is stored, so a restored state has no duration, even while the sales are
    // running.
    EXPECT_EQ(t.State().Duration, 0);
    if (c.stored && *c.stored) {
      // Text that can't be read counts as no end at all: the state gets the minimum date and is
      // inactive. The text itself is kept under the key with ".bak" added, and one warning is
      // logged.
      EXPECT_EQ(t.State().EndTime, DateTime::MinValue());
      EXPECT_EQ(t.bed.Preferences()->GetString(std::string(ShopFlashSalesController::kEndTimeKey) + ".bak"), c.stored);
      EXPECT_EQ(t.bed.Log().Count(engine::core::LogLevel::Warning), 1u);
    } else if (c.stored) {
      EXPECT_EQ(t.State().EndTime, end);
      // For the running row this is 7201 seconds, one past the end. The row that has already ended
      // waits one second and must stay inactive.
      t.Wait(static_cast<double>(c.endFromNowSeconds > 0 ? c.endFromNowSeconds : 0) + 1);
      EXPECT_FALSE(t.State().IsActive) << "ends at the stored time";
    }
  }
}

TEST(FlashSalesRestore, ARestartBeforeTheEndResumesThemAndExtremeEndsRoundTrip) {
  FlashBed t;
  t.ready->Push();
  const DateTime end = t.InSeconds(24 * kHour);
  t.Win(1440);
  t.Wait(kHour);
  t.Restart();
  // Same end as before the restart, but a duration of 0 in place of 1440.
  EXPECT_EQ(t.State(), (ShopFlashSales{true, end, 0}));
  // With the hour played before the restart this makes 24 hours and one second since the reward.
  t.Wait(23 * kHour + 1);
  EXPECT_FALSE(t.State().IsActive);

  // A reward that would pass the calendar's end stops on its last second, and is read back as stored.
  t.flash->SetEndTimeFromDebugPanel(DateTime(9999, 12, 31, 23, 0, 0, 0, DateTimeKind::Local));
  // Two thousand million minutes are about four thousand years, added to an end one hour before
  // the calendar's last midnight. The sum has to be held at 23:59:59 rather than overflow.
  t.Win(std::numeric_limits<int32_t>::max());
  EXPECT_EQ(TimedDiscounts::ParseEndTime(t.Stored()), DateTime(9999, 12, 31, 23, 59, 59));
  t.Restart();
  EXPECT_TRUE(t.State().IsActive);
  EXPECT_EQ(t.State().EndTime, DateTime(9999, 12, 31, 23, 59, 59));
}

TEST(FlashSalesPurchase, OnlyASaleUnderADiscountIdEndsThem) {
  using Failure = engine::sdk::PurchaseFailureReason;
  // `restored` sends the sale as a restored purchase, `refused` sends a failure in place of a
  // sale, and `coins` is the total that the shop should have credited afterwards.
  struct Case {
    const char* name;
    const char* id;
    bool restored;
    bool refused;
    bool stillActive;
    int32_t coins;
  };
  // The normal id grants the same 100 coins as the discount id but leaves the sales running, so
  // it's the id that decides and not the offer. The third row shows that any offer's discount id
  // ends them for the whole shop.
  const Case cases[] = {
      {"the normal id", "coins", false, false, true, 100},
      {"the discount id", "coins.flash", false, false, false, 100},
      {"another offer's discount id", "forever.flash", false, false, false, 50},
      {"a discount id restored", "forever.flash", true, false, true, 0},
      {"a discount id cancelled", "coins.flash", false, true, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FlashBed t;
    t.ready->Push();
    t.Win(1440);
    t.Wait(kHour);
    t.shop->AddPurchaseIntent(c.id);
    // Read right before the sale; no time passes until the answer, so the end written by the
    // controller equals it exactly.
    const DateTime now = t.Now();
    if (c.refused) {
      t.store->Refuse(c.id, Failure::UserCancelled);
    } else {
      t.store->Sell(c.id, "t-1", c.restored);
    }
    EXPECT_EQ(t.State().IsActive, c.stillActive);
    if (!c.stillActive) {
      EXPECT_EQ(t.updates.back(), (ShopFlashSalesUpdate{{false, now, 0}, Reason::PurchaseDiscount}));
      EXPECT_EQ(t.Stored(), FormatEndTime(now)) << "the end is stored as now";
    }
    EXPECT_EQ(t.CoinsCredited(), c.coins);
    EXPECT_EQ(t.failures.size(), c.refused ? 1u : 0u) << "a refused sale shows its popup";
  }
}

TEST(FlashSalesPurchase, ADiscountSaleAnsweredTwiceGrantsOnceAndEndsThemOnce) {
  FlashBed t;
  t.ready->Push();
  t.Win(1440);
  t.shop->AddPurchaseIntent("coins.flash");
  t.store->Sell("coins.flash", "t-7");
  // Same transaction id as the line above: the shop has to recognise it, or the total would be
  // 200.
  t.store->Sell("coins.flash", "t-7");
  EXPECT_EQ(t.CoinsCredited(), 100);
  EXPECT_FALSE(t.State().IsActive);
  // Past the 24 hours of the reward, when a timer that survived the sale would have added an
  // EndTime update.
  t.Wait(25 * kHour);
  EXPECT_EQ(t.updates.back().Reason, Reason::PurchaseDiscount) << "no end comes after the sale stopped them";
}

TEST(FlashSalesDebugPanel, AnEndInThePastGivesAnInactiveUpdateAndOneInTheFutureRunsToIt) {
  FlashBed t;
  t.ready->Push();
  const DateTime past = t.InSeconds(-kMinute);
  t.flash->SetEndTimeFromDebugPanel(past);
  EXPECT_EQ(t.updates.back(), (ShopFlashSalesUpdate{{false, past, 0}, Reason::DebugPanel}));
  const DateTime soon = t.InSeconds(10 * kMinute);
  t.flash->SetEndTimeFromDebugPanel(soon);
  EXPECT_TRUE(t.State().IsActive);
  // Exactly the length of the run, with no second to spare: an end that equals the current time
  // already counts as reached.
  t.Wait(10 * kMinute);
  EXPECT_EQ(t.updates.back(), (ShopFlashSalesUpdate{{false, soon, 0}, Reason::EndTime}));
}

TEST(FlashSalesWheelPriority, TheWheelGivesThemOnlyOnceTheLastOnesEndedMoreThanTheDelayAgo) {
  struct Case {
    const char* name;
    int64_t endFromNowSeconds;  // 0 with `never`: the minimum date
    bool never;
    bool due;
  };
  const Case cases[] = {
      {"never had any", 0, true, true},
      {"running", kHour, false, false},
      {"ended three days ago", -72 * kHour, false, false},
      {"ended exactly the delay ago", -96 * kHour, false, false},
      {"ended just over the delay ago", -96 * kHour - 1, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FlashBed t;
    t.ready->Push();
    // The debug panel accepts an end in the past, which puts the last end at a chosen distance
    // without playing through the days.
    if (!c.never) t.flash->SetEndTimeFromDebugPanel(t.InSeconds(c.endFromNowSeconds));
    // 5760 minutes are 96 hours, the border that the last two rows sit on. No two-for-one
    // controller is passed, so the delay alone decides.
    FlashSalesWheelPriority priority(t.flash, std::make_shared<OffersConfig>(OffersConfig::Values{{"shop_flash_sales_min_delay", 5760}}),
                                     t.bed.SharedClocks());
    EXPECT_EQ(priority.FlashSalesRewardDue(), c.due);
  }
}

}  // namespace flash_sales_test
}  // namespace Lettora::Scripts::Runtime::Shop
