// The debug panel's feeders through their installer in a scene container:
// currency balances set and added through the transaction rule, the last
// completed level following the saves and forced values, the clear requests.

#include "sample/services/debug_panel/debug_panel_feeders.h"

#include <gtest/gtest.h>

#include "sample/features/currencies/currencies_test_kit.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shared/saves/user_save_data.h"
#include "engine/di/container.h"
#include "engine/rx/replay_subject.h"
#include "engine/testing/test_bed.h"

namespace SampleGame::Scripts::DebugPanel {
namespace {

using Currencies::CurrencyType;
using Currencies::CurrencyUpdateReason;

// A save stream driven by hand. The units under test see it only through the bound interface,
// while the test keeps the concrete type so that it can call Push.
class LastSaves final : public User::ILastUserSaveDataStream<float> {
 public:
  engine::rx::Disposable SubscribeObserver(
      engine::rx::ObserverPtr<std::shared_ptr<User::IUserSaveData<float>>> observer) override {
    return saves.SubscribeObserver(std::move(observer));
  }
  // Only the level index varies between saves. The dictionary stays empty, because the level is
  // all these tests look at.
  void Push(int32_t maxLevelIndexCompleted) {
    saves.OnNext(std::make_shared<User::UserSaveData<float>>(User::UserSaveData<float>::Dictionary{}, "",
                                                             maxLevelIndexCompleted));
  }
  // With a depth of 1, a subscriber that arrives after a Push still gets the newest save, and one
  // that arrives before the first Push gets nothing. The level test needs the second case to see 0
  // at the start.
  engine::rx::ReplaySubject<std::shared_ptr<User::IUserSaveData<float>>> saves{1};
};

/// The feeders over the balances' stand-in and a last-save stream the test drives.
struct DebugPanelBed {
  // Load must come first, since the container address is set inside its callback and the Resolve
  // calls below go through it. The member initialisers have already run by then, so `saves` is
  // non-null when it is bound.
  DebugPanelBed() {
    bed.Load([](engine::scene::SceneBuilder&) {},
             [&](engine::di::Container& c) {
               c.BindInterfacesTo<Currencies::testkit::InMemoryBalances>().AsSingle().NonLazy();
               c.Bind<User::ILastUserSaveDataStream<float>>().FromInstance(saves);
               c.Install<SampleGameDebugPanelInstaller<float>>();
               // A plain address that is used after Load has returned, so it is valid only while
               // the bed holds the container.
               container = &c;
             });
    currencies = container->Resolve<IDebugPanelCurrenciesController>();
    balances = container->Resolve<Currencies::IBalances>();
    // Both observers capture `this`, so a DebugPanelBed must stay where it was built and not be
    // copied or moved.
    updateSubscription = container->Resolve<Currencies::IUpdates>()->Subscribe(
        [this](const Currencies::Update& update) { updates.push_back(update); });
    bankruptcySubscription = container->Resolve<Currencies::IBankruptcies>()->Subscribe(
        [this](const Currencies::Bankruptcy&) { ++bankruptcies; });
  }

  engine::testing::TestBed bed;
  engine::di::Container* container = nullptr;
  std::shared_ptr<LastSaves> saves = std::make_shared<LastSaves>();
  std::shared_ptr<IDebugPanelCurrenciesController> currencies;
  std::shared_ptr<Currencies::IBalances> balances;
  std::vector<Currencies::Update> updates;
  int bankruptcies = 0;
  // Declared after the list and the counter that the observers write to. Members are destroyed in
  // reverse order, so the subscription handles go first.
  engine::rx::Disposable updateSubscription;
  engine::rx::Disposable bankruptcySubscription;
};

// One action on a balance that starts at 30, with the balance and the signed change expected from
// it.
struct CurrencyRow {
  // Also the suffix of the generated test name, so it must be unique in the suite and made of
  // letters and digits.
  const char* name;
  std::function<void(IDebugPanelCurrenciesController&)> act;
  int32_t balance;
  std::optional<int32_t> updateAmount;  ///< none: refused
};

class DebugPanelCurrenciesTest : public ::testing::TestWithParam<CurrencyRow> {};

TEST_P(DebugPanelCurrenciesTest, ChangesTheBalanceThroughOneTransactionOfTheDebugReason) {
  const auto& row = GetParam();
  DebugPanelBed d;
  d.balances->TryTransaction(CurrencyType::SkipAd, CurrencyUpdateReason::Loading, 30);
  // Drops what the opening grant of 30 reported, so that the comparison below sees the row's
  // action alone.
  d.updates.clear();

  row.act(*d.currencies);
  EXPECT_EQ(d.currencies->GetCurrencyValue(CurrencyType::SkipAd), row.balance);
  EXPECT_EQ(d.currencies->GetCurrencyValue(CurrencyType::Diamonds), 0) << "other currencies untouched";
  // Tests whether an amount is present, not whether it is non-zero. The row that sets 30 on 30
  // holds the amount 0 and still expects an update.
  if (row.updateAmount) {
    // Comparing the whole list also fixes the count: a set done as two steps, such as down to zero
    // and up again, would fail here even with the right final balance.
    EXPECT_EQ(d.updates, (std::vector<Currencies::Update>{
                             {CurrencyUpdateReason::DebugPanel, CurrencyType::SkipAd, *row.updateAmount, row.balance}}));
    EXPECT_EQ(d.bankruptcies, 0);
  } else {
    EXPECT_TRUE(d.updates.empty());
    EXPECT_EQ(d.bankruptcies, 1);
  }
}

// For a set, the amount is the target minus 30: 120 gives 90 and 4 gives -26. A target of -5 is
// raised to 0 first, so its amount is -30 and not -35. Spending 30 reaches exactly 0 and is
// accepted; spending 31 is one too many and leaves the balance alone.
INSTANTIATE_TEST_SUITE_P(
    Rows, DebugPanelCurrenciesTest,
    ::testing::Values(
        CurrencyRow{"SetAbove", [](auto& c) { c.SetCurrencyValue(CurrencyType::SkipAd, 120); }, 120, 90},
        CurrencyRow{"SetBelow", [](auto& c) { c.SetCurrencyValue(CurrencyType::SkipAd, 4); }, 4, -26},
        CurrencyRow{"SetNegativeGivesZero", [](auto& c) { c.SetCurrencyValue(CurrencyType::SkipAd, -5); }, 0, -30},
        CurrencyRow{"SetToTheCurrentValue", [](auto& c) { c.SetCurrencyValue(CurrencyType::SkipAd, 30); }, 30, 0},
        CurrencyRow{"Add", [](auto& c) { c.AddCurrencyValue(CurrencyType::SkipAd, 15); }, 45, 15},
        CurrencyRow{"SpendAll", [](auto& c) { c.AddCurrencyValue(CurrencyType::SkipAd, -30); }, 0, -30},
        CurrencyRow{"SpendMoreThanHeldIsRefused", [](auto& c) { c.AddCurrencyValue(CurrencyType::SkipAd, -31); }, 30,
                    std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DebugPanelLastCompletedLevelId, FollowsTheSavesAndTheForcedValuesFromZero) {
  DebugPanelBed d;
  auto controller = d.container->Resolve<IDebugPanelLastCompletedLevelIdController>();
  auto stream = d.container->Resolve<User::IDebugPanelLastCompletedLevelIdStream>();
  EXPECT_EQ(controller->GetLastLevelIndex(), 0) << "before any save";
  std::vector<int32_t> heard;
  auto listening = stream->Subscribe([&](int32_t index) { heard.push_back(index); });
  EXPECT_EQ(heard, std::vector<int32_t>{0}) << "a new observer first gets the current value";

  // Saves and forced values feed one current value and the latest writer wins. The forced 3
  // replaces the higher 7 and holds until the next save brings 9.
  d.saves->Push(7);
  controller->SetLastLevelIndex(3);
  EXPECT_EQ(controller->GetLastLevelIndex(), 3);
  d.saves->Push(9);
  EXPECT_EQ(heard, (std::vector<int32_t>{0, 7, 3, 9}));

  std::vector<int32_t> late;
  auto lateListening = stream->Subscribe([&](int32_t index) { late.push_back(index); });
  // A late observer gets the newest value alone, not the history 0, 7, 3.
  EXPECT_EQ(late, std::vector<int32_t>{9});
}

TEST(DebugPanelDailyGameSaveClear, EachClearIsOneValueForThoseListeningAndIsNotReplayed) {
  DebugPanelBed d;
  auto controller = d.container->Resolve<IDebugPanelDailyGameSaveClearController>();
  auto stream = d.container->Resolve<User::IDebugPanelDailyGameSaveClearStream>();
  int heard = 0;
  auto listening = stream->Subscribe([&](const engine::rx::Unit&) { ++heard; });
  controller->ClearDailyGameSave();
  controller->ClearDailyGameSave();
  // Two clears in a row count as two, so equal requests are not merged.
  EXPECT_EQ(heard, 2);
  int late = 0;
  auto lateListening = stream->Subscribe([&](const engine::rx::Unit&) { ++late; });
  // Unlike the level stream, this one carries requests and not a state, so a late listener must
  // not be handed an old one.
  EXPECT_EQ(late, 0);
}

}  // namespace
}  // namespace SampleGame::Scripts::DebugPanel
