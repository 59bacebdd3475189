/*
 * Feeds the currency analytics controller hand-made streams and compares what a recording logger
 * received, argument by argument. The Tags fixture builds the controller over small fakes,
 * initializes it at once and disposes it at the end. Change and InLevel push into the fakes'
 * subjects, and Of reads back the arguments of one operation. A test has to push `ready` before it
 * expects events, since a change made earlier leaves none.
 */
#include "meta/economy/shop/currencies_analytics.h"

#include <gtest/gtest.h>

#include "engine/rx/subject.h"
#include "platform/testing/platform_test_kit.h"
#include "telemetry/analytics/recording_event_logger.h"

namespace Lettora::Scripts::Runtime::Shop {
namespace currencies_analytics_test {

using Currencies::CurrencyType;
using Reason = Currencies::CurrencyUpdateReason;
using Update = CurrenciesAnalyticController::Update;
using Args = std::vector<std::string>;

class Updates final : public Currencies::ICurrencyUpdateStream {
 public:
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Update> observer) override {
    return subject.SubscribeObserver(std::move(observer));
  }
  engine::rx::Subject<Update> subject;
};

class Levels final : public CurrenciesAnalyticController::CurrentLevel {
 public:
  engine::rx::Disposable SubscribeObserver(
      engine::rx::ObserverPtr<::Transitions::LevelConfigurationPtr<Runtime::Levels::LevelConfigData>> observer) override {
    return subject.SubscribeObserver(std::move(observer));
  }
  engine::rx::Subject<::Transitions::LevelConfigurationPtr<Runtime::Levels::LevelConfigData>> subject;
};

class Gauge final : public Currencies::ILeaderboardCurrentPrestigePointsMaxGaugeProvider {
 public:
  int32_t GetMaxGauge() const override { return value; }
  int32_t value = 0;
};

class Intent final : public IShopController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<std::string>& ProductIdPurchaseIntent() const override { return id; }
  void AddPurchaseIntent(const std::string&) override {}
  const engine::rx::IReadOnlyReactiveProperty<bool>& PurchaseOnGoing() const override { return onGoing; }
  // Set from the start, yet the first test expects this id in the purchase row alone; the other
  // rows end in a level id or an empty string.
  engine::rx::ReactiveProperty<std::string> id{std::string("com.velmora.lettora.coins.small")};
  engine::rx::ReactiveProperty<bool> onGoing{false};
};

struct Tags {
  std::shared_ptr<Updates> updates = std::make_shared<Updates>();
  std::shared_ptr<PlatformTestKit::SignalSource<Startup::FirebaseTagInitializedInfo>> ready =
      std::make_shared<PlatformTestKit::SignalSource<Startup::FirebaseTagInitializedInfo>>();
  std::shared_ptr<::Analytics::RecordingEventLogger> events = std::make_shared<::Analytics::RecordingEventLogger>();
  std::shared_ptr<Levels> levels = std::make_shared<Levels>();
  std::shared_ptr<Gauge> season = std::make_shared<Gauge>();
  // Has to stay below the members its initializer reads, as members are built in the order of
  // declaration. The gauge service wraps `season`, so a test can alter the gauge after the
  // controller exists.
  std::shared_ptr<CurrenciesAnalyticController> controller = std::make_shared<CurrenciesAnalyticController>(
      CurrenciesAnalyticController::Dependencies{.updates = updates, .taggingReady = ready, .events = events,
                                                 .shop = std::make_shared<Intent>(), .levels = levels, .analytics = nullptr,
                                                 .gauge = std::make_shared<Currencies::SoftCurrencyMaxGaugeService>(season)});
  Tags() { controller->Initialize(); }
  ~Tags() { controller->Dispose(); }
  // `amount` is the signed change and `final` the balance after it: -80 with 120 means the balance
  // was 200. Both are int32_t and go by position, so swapping them would still compile.
  void Change(Reason reason, CurrencyType type, int32_t amount, int32_t final) {
    updates->subject.OnNext({reason, type, amount, final});
  }
  std::vector<Args> Of(const std::string& operation) const {
    std::vector<Args> calls;
    for (const auto& event : events->Of(operation)) calls.push_back(event.arguments);
    return calls;
  }
  void InLevel(int32_t index, const std::string& id) {
    levels->subject.OnNext(std::make_shared<Common::LevelConfig::LevelConfiguration<Runtime::Levels::LevelConfigData>>(
        index, id, "animals", Common::LevelConfig::LevelType::Classic, engine::core::DateTime(), 0, false, nullptr, false, 0,
        false));
  }
};

TEST(CurrenciesAnalytics, NothingIsTaggedBeforeTheTaggingStepThenEachChangeIsTaggedWithItsPlace) {
  Tags t;
  // This change is not made up for later: the expected lists below start with the changes that
  // follow the push.
  t.Change(Reason::WelcomePack, CurrencyType::Coins, 200, 200);
  EXPECT_TRUE(t.events->Events().empty()) << "before the tagging step";
  t.ready->Push();
  t.Change(Reason::Loading, CurrencyType::Coins, 200, 200);
  t.Change(Reason::WelcomePack, CurrencyType::Coins, 200, 200);
  t.InLevel(12, "animals_12");
  // The shuffle takes 200 to 120 while level 12 is current, so its row ends in "12" and
  // "animals_12". The purchase after it falls in the same level but is expected with -1 and the
  // product id.
  t.Change(Reason::SpendForBonusShuffle, CurrencyType::Coins, -80, 120);
  t.Change(Reason::EarnFromPurchase, CurrencyType::Coins, 250, 370);
  t.Change(Reason::TreasureChestNewMaxValue, CurrencyType::Safe, 500, 500);
  t.Change(Reason::DebugPanel, CurrencyType::Coins, 5, 375);
  EXPECT_EQ(t.Of("VirtualCurrency"),
            (std::vector<Args>{{"WelcomePack", "Coins", "200", "200", "true", "normal", "-1", ""},
                               {"BonusShuffle", "Coins", "-80", "120", "true", "normal", "12", "animals_12"},
                               {"Purchase", "Coins", "250", "370", "true", "normal", "-1", "com.velmora.lettora.coins.small"},
                               {"TreasureChestNewMaxValue", "Safe", "500", "500", "true", "normal", "-1", ""}}));
  // Five Coins changes follow the push, hence five entries; the Safe change of 500 adds none.
  // Loading and DebugPanel show up here though they have no row above.
  EXPECT_EQ(t.Of("SetStockCoins"), (std::vector<Args>{{"200"}, {"200"}, {"120"}, {"370"}, {"375"}}))
      << "the coin stock follows every coin change, loads and debug included";
}

TEST(CurrenciesAnalytics, PrestigeChangesCarryTheSeasonsGaugeAsItStandsAtEachChange) {
  Tags t;
  t.ready->Push();
  // The gauge is still 0 here, so the row says "0"; the next two changes come after it is set to
  // 350. A gauge value kept from start-up would fail the second row.
  t.Change(Reason::EarnFromLeaderboard, CurrencyType::PrestigePoints, 30, 30);
  t.season->value = 350;
  t.Change(Reason::EarnFromLeaderboard, CurrencyType::PrestigePoints, 20, 50);
  t.Change(Reason::ResetAfterSeasonChange, CurrencyType::PrestigePoints, -50, 0);
  EXPECT_EQ(t.Of("SoftCurrency"), (std::vector<Args>{{"30", "PrestigePoints", "0", "true"},
                                                     {"20", "PrestigePoints", "350", "true"},
                                                     {"-50", "PrestigePoints", "350", "true"}}));
  EXPECT_TRUE(t.Of("VirtualCurrency").empty());
  // Coins throws even with a provider present, while prestige points without a provider give 0
  // instead of failing.
  EXPECT_THROW((void)Currencies::SoftCurrencyMaxGaugeService(t.season).GetMaxGauge(CurrencyType::Coins), std::out_of_range);
  EXPECT_EQ(Currencies::SoftCurrencyMaxGaugeService(nullptr).GetMaxGauge(CurrencyType::PrestigePoints), 0);
}

TEST(CurrenciesAnalytics, AReasonAHardCurrencyNeverHasIsAnError) {
  EXPECT_THROW(CurrenciesAnalyticController::ReasonName(Reason::ResetAfterSeasonChange), std::logic_error);
  // std::out_of_range derives from std::logic_error, so this check is narrower than the one above.
  EXPECT_THROW(CurrenciesAnalyticController::ReasonName(static_cast<Reason>(20)), std::out_of_range);
  // The name holds neither "SpendFor" nor "EarnFrom" and comes back whole.
  EXPECT_EQ(CurrenciesAnalyticController::ReasonName(Reason::EndGameStars), "EndGameStars");
}

}  // namespace currencies_analytics_test
}  // namespace Lettora::Scripts::Runtime::Shop
