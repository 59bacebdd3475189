// The two-for-one offer in virtual time: an offer's life from its start
// through its cooldown, the stored state read back at a restart, and the
// debug panel's reset and cooldown.
#include "meta/economy/offers/two_for_one_offer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/testing/test_bed.h"
#include "meta/economy/discounts/timed_discount_end_time.h"
#include "meta/economy/offers/offers_test_kit.h"
#include "platform/testing/platform_test_kit.h"

namespace Lettora::Scripts::Runtime::Shop::Controllers {
namespace two_for_one_offer_test {

using engine::core::DateTime;
using engine::core::TimeKind;
using Reason = ShopTwoForOneUpdateReason;
using TimedDiscounts::FormatEndTime;
using offers_test_kit::OffersCatalogue;
using offers_test_kit::OffersConfig;

// Seconds, the unit that InSeconds and Wait take.
constexpr int64_t kMinute = 60;
constexpr int64_t kHour = 60 * kMinute;

// Loading completes when the bed pushes, which lets Start choose the moment the controller reads
// its durations and stored state.
class TwoForOneLoading final : public Loading::ILoadingCompletedStream, public PlatformTestKit::SignalSource<engine::rx::Unit> {
 public:
  TwoForOneLoading() : SignalSource<engine::rx::Unit>(false) {}
};

// One controller at a time over a bed that outlives it. The preferences and the clock belong to
// the bed, so Stop followed by Start acts as closing and reopening the game with its stored state
// intact.
struct TwoForOneBed {
  engine::testing::TestBed bed{1.0};
  std::shared_ptr<OffersCatalogue> catalogue = std::make_shared<OffersCatalogue>();
  std::shared_ptr<TwoForOneLoading> loading;
  std::shared_ptr<TwoForOneShopOfferController> offer;
  std::vector<ShopTwoForOneUpdate> updates;
  engine::rx::Disposable watch;

  TwoForOneBed() { Start(); }
  ~TwoForOneBed() { Stop(); }
  void Start() {
    loading = std::make_shared<TwoForOneLoading>();
    // 480 minutes are the 8 hours and 5760 minutes the 96 hours that the waits in the tests are
    // built on.
    offer = std::make_shared<TwoForOneShopOfferController>(TwoForOneShopOfferController::Dependencies{
        std::make_shared<OffersConfig>(OffersConfig::Values{{"shop_2_for_1_offer_duration", 480}, {"shop_2_for_1_offer_min_delay", 5760}}),
        loading, catalogue, bed.Preferences(), bed.SharedClocks(), bed.SharedRx()});
    offer->Initialize();
    // Subscribed before the push, so the Initialize update is recorded as well.
    watch = offer->Subscribe([this](const ShopTwoForOneUpdate& u) { updates.push_back(u); });
    loading->Push();
  }
  void Stop() {
    watch.Dispose();
    // A test may call Stop itself before Restart or the destructor does, so the offer can already
    // be null.
    if (offer) offer->Dispose();
    offer.reset();
  }
  void Restart() {
    Stop();
    // Leaves only the updates of the new controller in the list.
    updates.clear();
    Start();
  }
  const ShopTwoForOne& State() const { return offer->ShopTwoForOne().Value(); }
  DateTime InSeconds(int64_t seconds) { return DateTime::Now(bed.Clocks()).AddTicks(seconds * engine::core::kTicksPerSecond); }
  // Advances unscaled time, the kind the controller's timers run on.
  void Wait(double seconds) { bed.Advance(engine::core::Seconds(seconds), TimeKind::Unscaled); }
  std::string Stored(const char* key) { return bed.Preferences()->GetString(key); }
};

TEST(TwoForOneOfferWindow, AnOfferRunsEightHoursThenRestsFourDaysThenNothingRuns) {
  struct Case {
    const char* moment;
    double waitSeconds;
    bool active;
    bool inCooldown;
  };
  // The waits add up from the start: 4 h, 8 h less 2 s, 8 h and 1 s, 56 h and 1 s, 104 h less 3 s,
  // 104 h and 2 s. The rows therefore straddle the offer's end at 8 h and the cooldown's end at
  // 104 h, and their order matters.
  const Case cases[] = {
      {"running", 4 * kHour, true, false},
      {"just before the offer's end", 4 * kHour - 2, true, false},
      {"after the offer's end", 3, false, true},
      {"in the cooldown", 48 * kHour, false, true},
      {"just before the cooldown's end", 48 * kHour - 4, false, true},
      {"after the cooldown's end", 5, false, false},
  };
  TwoForOneBed t;
  const ShopTwoForOne none{};
  EXPECT_EQ(t.updates, (std::vector<ShopTwoForOneUpdate>{{none, Reason::Initialize}})) << "before any offer";
  // Even with nothing running, the Initialize update writes all three keys; a default time is
  // stored as the first day of year 1.
  EXPECT_EQ(t.Stored(TwoForOneShopOfferController::ShopTwoForOneOfferEndTimeKey), "01/01/0001 00:00:00");
  EXPECT_TRUE(t.bed.Preferences()->HasKey(TwoForOneShopOfferController::ShopTwoForOneOfferProductIdKey));

  // Both expected ends are taken before StartOffer; the bed's clock does not advance between these
  // lines, so they match exactly.
  const DateTime end = t.InSeconds(8 * kHour);
  const DateTime cooldownEnd = t.InSeconds(8 * kHour + 96 * kHour);
  t.offer->StartOffer("pack2");
  EXPECT_EQ(t.State(), (ShopTwoForOne{true, false, end, cooldownEnd, "pack2", 480})) << "at the start";
  EXPECT_EQ(t.Stored(TwoForOneShopOfferController::ShopTwoForOneOfferCooldownEndTimeKey), FormatEndTime(cooldownEnd));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moment);
    t.Wait(c.waitSeconds);
    EXPECT_EQ(t.State().IsActive, c.active);
    EXPECT_EQ(t.State().IsInCooldown, c.inCooldown);
  }
  // Once both ends have passed, GetEntity returns a default entity, so the times, product and
  // duration are gone too, not just the flags.
  EXPECT_EQ(t.State(), none);
  EXPECT_EQ(t.updates.back().Reason, Reason::CooldownEndTime);
  EXPECT_EQ(t.Stored(TwoForOneShopOfferController::ShopTwoForOneOfferProductIdKey), "");
}

// The first offer would end at 8 h; the second starts at 6 h and ends at 14 h. The check at 8 h
// and 5 s fails if the first timer or end time survives, and the one at 14 h and 5 s shows the
// second end firing.
TEST(TwoForOneOfferWindow, ASecondStartLeavesOnlyItsOwnEnds) {
  TwoForOneBed t;
  t.offer->StartOffer("pack");
  t.Wait(6 * kHour);
  const DateTime end = t.InSeconds(8 * kHour);
  t.offer->StartOffer("pack2");
  t.Wait(2 * kHour + 5);
  EXPECT_TRUE(t.State().IsActive) << "the first offer's end was dropped";
  EXPECT_EQ(t.State().OfferEndTime, end);
  t.Wait(6 * kHour);
  EXPECT_TRUE(t.State().IsInCooldown);
  EXPECT_EQ(t.updates.back().Reason, Reason::OfferEndTime);
}

TEST(TwoForOneOfferWindow, AWallClockMovedBackProlongsTheOfferAsTheClockSays) {
  TwoForOneBed t;
  t.offer->StartOffer("pack2");
  // Only the wall clock moves. The 8 h timer still fires on time, but the clock then reads 7 h
  // after the start, so the controller finds the offer active and waits for the remaining hour.
  t.bed.SystemClock().SetUtcNowMs(t.bed.SystemClock().UtcNowMs() - kHour * 1000);
  t.Wait(8 * kHour + 2);
  EXPECT_TRUE(t.State().IsActive) << "the clock says an hour is left";
  t.Wait(kHour);
  EXPECT_TRUE(t.State().IsInCooldown);
}

TEST(TwoForOneOfferRestore, ARestartReadsTheStoredStateAsOfNow) {
  struct Case {
    const char* name;
    double closedSeconds;
    bool active;
    bool inCooldown;
  };
  // Times closed are set against the 8 h offer end and the 104 h cooldown end: 2 h falls before
  // both, 10 h between them and 200 h after both.
  const Case cases[] = {
      {"during the offer", 2 * kHour, true, false},
      {"within the cooldown", 10 * kHour, false, true},
      {"after both", 200 * kHour, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TwoForOneBed t;
    t.offer->StartOffer("pack2");
    // A copy, because State returns a reference into the controller that Stop releases.
    const ShopTwoForOne started = t.State();
    t.Stop();
    // The clock jumps while no controller exists, so no timer can take part and the restored state
    // comes from the stored times alone.
    t.bed.SystemClock().SetUtcNowMs(t.bed.SystemClock().UtcNowMs() + static_cast<int64_t>(c.closedSeconds * 1000));
    t.Restart();
    EXPECT_EQ(t.State().IsActive, c.active);
    EXPECT_EQ(t.State().IsInCooldown, c.inCooldown);
    // After both ends the entity is back to defaults, so there is nothing of the started offer to
    // compare.
    if (c.active || c.inCooldown) {
      EXPECT_EQ(t.State().ProductId, "pack2");
      EXPECT_EQ(t.State().OfferEndTime, started.OfferEndTime);
      EXPECT_EQ(t.State().CooldownEndTime, started.CooldownEndTime);
    }
  }
}

TEST(TwoForOneOfferRestore, MissingOrDamagedKeysAndAnOfferWithoutAProductStartClean) {
  struct Case {
    const char* name;
    const char* end;
    const char* productId;
    size_t warnings;
  };
  // The first two rows put the offer's end far ahead, so only the product can stop it from being
  // active. The third has a product but a date whose month and hour are out of range.
  const Case cases[] = {
      {"no product id key", "12/31/9999 23:59:59", nullptr, 0},
      {"an empty product id", "12/31/9999 23:59:59", "", 0},
      {"an end that does not read", "31/12/9999 24:00:00", "pack2", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TwoForOneBed t;
    // The bed's constructor has already started a controller and stored an idle state; the keys
    // must be deleted after it stops, or the product key would still be there.
    t.Stop();
    auto& log = t.bed.Log();
    const auto prefs = t.bed.Preferences();
    prefs->DeleteAll();
    prefs->SetString(TwoForOneShopOfferController::ShopTwoForOneOfferEndTimeKey, c.end);
    prefs->SetString(TwoForOneShopOfferController::ShopTwoForOneOfferCooldownEndTimeKey, "12/31/9999 23:59:59");
    // A null id leaves the key out, while an empty one writes it: two different ways into the same
    // idle result.
    if (c.productId) prefs->SetString(TwoForOneShopOfferController::ShopTwoForOneOfferProductIdKey, c.productId);
    t.Restart();
    EXPECT_FALSE(t.State().IsActive);
    EXPECT_EQ(log.Count(engine::core::LogLevel::Warning), c.warnings);
    if (c.warnings) {
      // The restart's own update overwrites the damaged key, so the original text survives only in
      // the backup.
      EXPECT_EQ(prefs->GetString(std::string(TwoForOneShopOfferController::ShopTwoForOneOfferEndTimeKey) + ".bak"), c.end);
      EXPECT_TRUE(t.State().IsInCooldown) << "a damaged end reads as long past; the cooldown still runs";
    }
  }
}

TEST(TwoForOneOfferDebugPanel, AResetClearsARunningOfferAndACooldownLastsTheOfferDuration) {
  TwoForOneBed t;
  t.offer->StartOffer("pack2");
  t.offer->ResetFromDebugPanel();
  EXPECT_EQ(t.updates.back(), (ShopTwoForOneUpdate{{}, Reason::ResetFromDebugPanel}));
  // Nine hours pass the 8 h end; a timer left armed would have added an OfferEndTime update.
  t.Wait(9 * kHour);
  EXPECT_EQ(t.updates.back().Reason, Reason::ResetFromDebugPanel) << "the offer's ends were dropped";

  t.offer->SetInCooldownFromDebugPanel();
  // Without a matching pack nothing is dispatched, so the reset is still the last update.
  EXPECT_EQ(t.updates.back().Reason, Reason::ResetFromDebugPanel) << "no two-for-one pack in the catalogue";
  // A plain pack and a starter two-for-one come first; the plain two-for-one is taken.
  for (const auto& [id, twoForOne] : {std::pair{"pack", false}, std::pair{"starter2", true}, std::pair{"pack2", true}}) {
    auto pack = std::make_shared<ShopProduct>();
    pack->Id = id;
    pack->IsPack = true;
    pack->IsTwoForOne = twoForOne;
    t.catalogue->catalogue.Products.push_back(pack);
  }
  t.catalogue->catalogue.StarterPacks = {"starter2"};
  const DateTime now = t.InSeconds(0);
  t.offer->SetInCooldownFromDebugPanel();
  // The offer's end is now and the cooldown runs 8 h, from the 480 minute offer duration rather
  // than the 5760 minute delay.
  EXPECT_EQ(t.State(), (ShopTwoForOne{false, true, now, t.InSeconds(8 * kHour), "pack2", 480}));
  t.Wait(8 * kHour + 2);
  EXPECT_EQ(t.State(), ShopTwoForOne{});
}

}  // namespace two_for_one_offer_test
}  // namespace Lettora::Scripts::Runtime::Shop::Controllers
