/*
 * Drives the balances, their start-up step and the purchased totals through whole starts of the
 * game and checks balances, updates, log lines and stored keys. Most tests choose a language, call
 * Start to wire the controllers, then Load to push the start-up request and run the frames the
 * delayed load needs. Stop ends a start but leaves the preferences in place, so a second Start
 * plays the next launch on the same data. Signals from other features are pushed by hand through
 * fakes, and the last fixture test builds the same parts through the installers instead.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/io/sqlite_preferences.h"
#include "meta/economy/currencies/currencies_game_installer.h"
#include "engine/testing/test_bed.h"
#include "meta/economy/currencies/currencies_current_value_controller.h"
#include "meta/economy/currencies/currencies_purchased_value_controller.h"
#include "meta/economy/currencies/currency_rewardable.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/rewards/rewardables.h"
#include "platform/testing/platform_test_kit.h"
#include "platform/localisation/localisation_test_kit.h"

namespace {

using namespace Lettora::Scripts::Runtime::Currencies;
using Lettora::Scripts::Runtime::Levels::LevelConfigData;
using PlatformTestKit::SignalSource;
using Reason = CurrencyUpdateReason;
using Type = CurrencyType;
using Level = Common::LevelConfig::LevelConfiguration<LevelConfigData>;
using Result = GameCompletedStream::ValueType;

// Knows a single value, the welcome pack of 200 coins. The text, long, double, float and bool
// readers throw, so a test fails loudly if the code under test begins to read its configuration
// another way.
class Config final : public DefaultConfig::Runtime::IConfigValuesService {
 public:
  std::string GetStringValue(std::string_view) const override { throw std::logic_error("unused"); }
  int64_t GetLongValue(std::string_view) const override { throw std::logic_error("unused"); }
  bool HasStringValue(std::string_view) const override { return false; }
  bool HasIntValue(std::string_view key) const override { return ints.contains(std::string(key)); }
  int32_t GetIntValue(std::string_view key) const override { return ints.at(std::string(key)); }
  double GetDoubleValue(std::string_view) const override { throw std::logic_error("unused"); }
  double GetFloatValue(std::string_view) const override { throw std::logic_error("unused"); }
  bool GetBoolValue(std::string_view) const override { throw std::logic_error("unused"); }
  std::map<std::string, int32_t> ints{{"Currency1WelcomePack", 200}};
};

// Joins the side a test pushes into with the stream interface the balances subscribe to, so one
// object serves both.
class Completed final : public SignalSource<Result>, public GameCompletedStream {
 public:
  Completed() : SignalSource<Result>(false) {}
};
class DailyRewards final : public SignalSource<Rewardables::RewardablePtr>,
                           public Lettora::Scripts::Runtime::DailyReward::ISingleDailyRewardConsumedStream {
 public:
  DailyRewards() : SignalSource<Rewardables::RewardablePtr>(false) {}
};

// Only the level type varies between the tests; the other arguments are fixed filler.
std::shared_ptr<Level> LevelOf(Common::LevelConfig::LevelType type) {
  return std::make_shared<Level>(4, "level-4", "cat", type, engine::core::DateTime(2026, 1, 2), 0, false, nullptr,
                                 false, 0, false);
}

/// The balances, their start-up step and the purchased totals on one set of
/// preferences; Start() is one start of the game up to the load, Stop() its end.
class CurrenciesTest : public ::testing::Test {
 protected:
  CurrenciesTest() { bed.Log(); }
  ~CurrenciesTest() override { Stop(); }

  // The table has a name for currency 5 only, so a name lookup for another currency has no row to
  // find. Call it before Start, since the key builder takes its language from this manager.
  void UseLanguage(const std::string& language) {
    localization->LoadFromString(language, "Key,en_US,fr_FR,de_DE,it_IT\nCurrency5_Name,Stars,Etoiles,Sterne,Stelle\n");
  }

  // Without a store the test bed's own preferences are used, which is how values set up before
  // Start, or left by an earlier start, reach the controllers.
  void Start(std::shared_ptr<engine::io::IPreferences> store = nullptr) {
    preferences = store ? store : bed.Preferences();
    requests = std::make_shared<SignalSource<Startup::WantToInitializeCurrenciesInfo>>();
    auto keys = std::make_shared<CurrenciesPlayerPrefKeys>(std::make_shared<CurrencyLocalizedService>(), localization);
    current = std::make_shared<CurrenciesCurrentValueController>(
        preferences, config, localization, keys, answers, scheduler, dailyRewards, puzzleGifts, premiumSpins, completed);
    // The balances are passed twice: once as the source of the currency list and once as the
    // stream of updates that purchases are picked from.
    purchased =
        std::make_shared<CurrenciesPurchasedValueController>(current, current, answers, scheduler, keys, preferences);
    init = std::make_shared<CurrenciesInitilizationController>(requests, current, purchased, answers);
    // The controllers subscribe here, before Load pushes the request, so none of them misses it.
    current->Initialize();
    init->Initialize();
    purchased->Initialize();
    // Leftovers of an earlier start are dropped, so updates.front() belongs to this one.
    updates.clear();
    bankrupt.clear();
    // The controller is several streams at once, and the cast picks the one to subscribe to.
    subscriptions.Add(static_cast<ICurrencyUpdateStream&>(*current).Subscribe([this](const CurrencyUpdate& u) { updates.push_back(u); }));
    subscriptions.Add(static_cast<IBankruptcyNotification&>(*current).Subscribe([this](const CurrencyBankruptcySignal& s) { bankrupt.push_back(s.CurrencyType); }));
  }
  void Load() {
    // The answer comes within the push itself, while the load waits one frame behind it; two
    // frames leave a frame to spare.
    requests->Push();
    bed.RunFrames(2);
  }
  // May run before the first Start and twice in a row, because the pointers are checked and then
  // reset. The test's own subscriptions go first, so nothing sent during disposal is recorded, and
  // the purchased totals go before the balances they listen to.
  void Stop() {
    subscriptions.Clear();
    for (Common::AbstractController* c : std::vector<Common::AbstractController*>{purchased.get(), init.get(), current.get()}) {
      if (c) c->Dispose();
    }
    purchased.reset();
    current.reset();
    init.reset();
    // The stream replays its answer to late subscribers, so keeping the old one would set off the
    // next start's load before its request.
    answers = std::make_shared<CurrenciesInitializedStream>();
  }
  int32_t Balance(Type type) { return current->CurrencyCurrentValue(type).Value(); }

  // Declared first and so destroyed last: the members below borrow its clocks, scheduler and
  // preferences.
  engine::testing::TestBed bed;
  std::shared_ptr<::Localization::LocalizationManager> localization = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
      std::make_shared<::Localization::test_kit::GameLanguages>(),
      bed.SharedClocks());
  std::shared_ptr<Config> config = std::make_shared<Config>();
  // Points at the bed's scheduler without owning it. The empty owner means that releasing this
  // pointer deletes nothing.
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler{std::shared_ptr<void>(), &bed.Rx()};
  std::shared_ptr<DailyRewards> dailyRewards = std::make_shared<DailyRewards>();
  std::shared_ptr<SignalSource<Lettora::Scripts::Runtime::DailyPuzzle::DailyPuzzleEndGameReward>> puzzleGifts =
      std::make_shared<SignalSource<Lettora::Scripts::Runtime::DailyPuzzle::DailyPuzzleEndGameReward>>(false);
  std::shared_ptr<SignalSource<Lettora::Scripts::Runtime::DailyReward::PremiumDailyRewardSpinConsumed>> premiumSpins =
      std::make_shared<SignalSource<Lettora::Scripts::Runtime::DailyReward::PremiumDailyRewardSpinConsumed>>(false);
  std::shared_ptr<Completed> completed = std::make_shared<Completed>();
  std::shared_ptr<engine::io::IPreferences> preferences;
  std::shared_ptr<SignalSource<Startup::WantToInitializeCurrenciesInfo>> requests;
  std::shared_ptr<CurrenciesInitializedStream> answers = std::make_shared<CurrenciesInitializedStream>();
  std::shared_ptr<CurrenciesInitilizationController> init;
  std::shared_ptr<CurrenciesCurrentValueController> current;
  std::shared_ptr<CurrenciesPurchasedValueController> purchased;
  std::vector<CurrencyUpdate> updates;
  std::vector<Type> bankrupt;
  engine::rx::CompositeDisposable subscriptions;
};

// Leaves the amounts out, so a test can compare just the order of reasons and currencies.
std::vector<std::pair<Reason, Type>> Kinds(const std::vector<CurrencyUpdate>& updates) {
  std::vector<std::pair<Reason, Type>> kinds;
  for (const auto& u : updates) kinds.emplace_back(u.Reason, u.Type);
  return kinds;
}

TEST_F(CurrenciesTest, FirstStartGrantsTheWelcomePackOnceAndTheSecondStartLoadsEveryBalance) {
  UseLanguage("en_US");
  Start();
  Load();
  // Coins come first with the pack's reason, and the other currencies follow in table order as
  // plain initialisations at first start.
  std::vector<std::pair<Reason, Type>> first{{Reason::WelcomePack, Type::Coins}};
  for (Type t : AllCurrencyTypes()) {
    if (t != Type::Coins) first.emplace_back(Reason::Initialize, t);
  }
  EXPECT_EQ(Kinds(updates), first);
  EXPECT_EQ(updates.front().Amount, 200);
  EXPECT_EQ(updates.front().FinalAmount, 200);
  // SavedValues shows what has been flushed to storage, while HasKey below also sees values that
  // are only set.
  const auto saved = bed.Preferences()->SavedValues();
  for (const char* key : {"currency_1", "currency_5", "currency_10_en_US"}) EXPECT_TRUE(saved.contains(key)) << key;
  // The totals reach storage with the next balance flush.
  for (const char* key : {"purchased_currency_1", "purchased_currency_10_en_US"}) {
    EXPECT_TRUE(bed.Preferences()->HasKey(key)) << key;
  }

  Stop();
  bed.Preferences()->SimulateRestart();
  Start();
  Load();
  // Ten Loading updates, one per currency, leave no room for a second WelcomePack, so the stored
  // 200 is read and not granted again.
  ASSERT_EQ(updates.size(), 10u);
  for (size_t i = 0; i < updates.size(); ++i) {
    EXPECT_EQ(updates[i].Reason, Reason::Loading);
    EXPECT_EQ(updates[i].Type, AllCurrencyTypes()[i]);
  }
  EXPECT_EQ(Balance(Type::Coins), 200);
}

TEST_F(CurrenciesTest, TheLoadComesOneFrameAfterTheStartUpAnswer) {
  UseLanguage("en_US");
  Start();
  // Pushes the request without running a frame, which Load would do, to look at the moment between
  // the answer and the load.
  requests->Push();
  EXPECT_EQ(Balance(Type::Coins), 0);  // the balances exist from the answer on
  EXPECT_TRUE(updates.empty());
  bed.RunFrames(1);
  EXPECT_EQ(Balance(Type::Coins), 200) << "loaded at the very next frame, not later";
  EXPECT_FALSE(updates.empty());
}

TEST_F(CurrenciesTest, LegacyCoinsAndPurchasedCoinsAreMergedOnceAndTheirKeysDeleted) {
  struct Case {
    const char* name;
    // An empty optional leaves the current key unset, so that only the legacy key exists.
    std::optional<int32_t> stored, storedPurchased;
    Reason reason;
    int32_t coins, purchasedCoins;
  };
  // With the legacy key alone, 350 coins and 500 purchased carry over as they are. With both, the
  // sums are 350 + 100 = 450 and 500 + 200 = 700, and the reason is an ordinary Loading because a
  // current balance was already there.
  const Case cases[] = {
      {"legacy only", std::nullopt, std::nullopt, Reason::InitializeByTransferringFromOldPlayerPref, 350, 500},
      {"both", 100, 200, Reason::Loading, 450, 700},
  };
  UseLanguage("en_US");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The earlier case's controllers are gone before the store is emptied, so they cannot write
    // into the next case's data.
    Stop();
    bed.Preferences()->DeleteAll();
    bed.Preferences()->SetInt("user_soft_currency", 350);
    bed.Preferences()->SetInt("user_purchased_soft_currency", 500);
    if (c.stored) bed.Preferences()->SetInt("currency_1", *c.stored);
    if (c.storedPurchased) bed.Preferences()->SetInt("purchased_currency_1", *c.storedPurchased);
    Start();
    Load();
    EXPECT_EQ(updates.front().Reason, c.reason);
    EXPECT_EQ(updates.front().Amount, c.coins);
    EXPECT_EQ(Balance(Type::Coins), c.coins);
    EXPECT_EQ(purchased->CurrencyPurchasedValue(Type::Coins).Value(), c.purchasedCoins);
    EXPECT_FALSE(bed.Preferences()->HasKey("user_soft_currency"));
    EXPECT_FALSE(bed.Preferences()->HasKey("user_purchased_soft_currency"));
    EXPECT_EQ(bed.Preferences()->GetInt("purchased_currency_1"), c.purchasedCoins);
    // Checks the flushed value, not just the one in memory: the legacy key is gone, so an unsaved
    // sum could not be rebuilt.
    EXPECT_EQ(bed.Preferences()->SavedValues().at("currency_1"), engine::io::PreferenceValue(c.coins));
  }
}

TEST_F(CurrenciesTest, ATransactionBelowZeroIsRefusedWithOnlyTheBankruptcySignal) {
  bed.Preferences()->SetInt("currency_1", 30);
  UseLanguage("en_US");
  Start();
  Load();
  updates.clear();
  int notified = 0;
  auto watch = current->CurrencyCurrentValue(Type::Coins).AsObservable().Subscribe([&](int32_t) { ++notified; });
  // Subscribing can deliver the current balance at once; the count restarts so that it covers the
  // transactions alone.
  notified = 0;

  // 30 - 80 would be -50, so the whole transaction is refused and the 30 coins stay; nothing is
  // spent in part.
  current->TryTransaction(Type::Coins, Reason::SpendForBonusShuffle, -80);
  EXPECT_EQ(bankrupt, std::vector<Type>{Type::Coins});
  EXPECT_TRUE(updates.empty());
  EXPECT_EQ(Balance(Type::Coins), 30);

  // 30 - 30 = 0 is allowed, as the limit is below zero and not at it. The amount of 0 that follows
  // still counts as a transaction and sends its own update.
  current->TryTransaction(Type::Coins, Reason::SpendForBonusShuffle, -30);
  current->TryTransaction(Type::Coins, Reason::SpendForBonusShuffle, 0);
  ASSERT_EQ(updates.size(), 2u);
  EXPECT_EQ(updates[0], (CurrencyUpdate{Reason::SpendForBonusShuffle, Type::Coins, -30, 0}));
  EXPECT_EQ(updates[1].Amount, 0);
  EXPECT_EQ(notified, 2);  // the unchanged balance notifies too
  EXPECT_EQ(Balance(Type::Coins), 0);
  EXPECT_EQ(bed.Preferences()->SavedValues().at("currency_1"), engine::io::PreferenceValue(0));
  watch.Dispose();
}

TEST_F(CurrenciesTest, WhatComesBeforeTheLoadOrForNoBalanceIsRefusedWithAnErrorLine) {
  UseLanguage("en_US");
  Start();
  requests->Push();  // the balances exist, but are not loaded yet
  current->TryTransaction(Type::Stars, Reason::EndGameStars, 3);
  // The refused credit must leave no key behind, or the load that follows would read it as a
  // stored balance.
  EXPECT_FALSE(bed.Preferences()->HasKey("currency_5"));
  EXPECT_TRUE(bed.Log().Contains("refused: the balances are not loaded yet"));
  bed.RunFrames(2);
  EXPECT_EQ(Balance(Type::Stars), 0);

  updates.clear();
  // 0 and 11 lie just outside the currencies 1 to 10. A credit or transaction for them is logged
  // and ignored, while reading their balance throws.
  dailyRewards->Push(std::make_shared<Currency>(static_cast<Type>(0), 10));
  current->TryTransaction(static_cast<Type>(11), Reason::DebugPanel, 10);
  EXPECT_TRUE(updates.empty());
  EXPECT_TRUE(bed.Log().Contains("A credit of currency 0 ignored: it has no balance"));
  EXPECT_TRUE(bed.Log().Contains("A transaction of currency 11 ignored: it has no balance"));
  EXPECT_THROW(current->CurrencyCurrentValue(static_cast<Type>(0)), std::logic_error);
}

TEST_F(CurrenciesTest, AStoredBalanceThatIsNoWholeNumberIsLoggedAndReadAsZero) {
  const struct {
    const char* key;
    bool asText;
  } cases[] = {{"currency_1", true}, {"currency_5", false}, {"user_soft_currency", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Stop();
    // Sound numbers are stored first and one key is then spoilt, so the other balance shows that
    // the damage stays with its own key.
    bed.Preferences()->SetInt("currency_1", 7);
    bed.Preferences()->SetInt("currency_5", 3);
    if (c.asText) {
      // The text spells a number, yet it still counts as damaged: the stored type decides, not the
      // content.
      bed.Preferences()->SetString(c.key, "12");
    } else {
      bed.Preferences()->SetFloat(c.key, 2.5f);
    }
    UseLanguage("en_US");
    Start();
    // Opened after Start and before Load, so it holds the lines of the start-up request and the
    // load.
    engine::core::ScopedLogCapture capture;
    int answered = 0;
    auto answer = answers->Subscribe([&](const Startup::CurrenciesInitializedInfo&) { ++answered; });
    Load();
    // Damaged data must not hold up the start-up chain, which gets its one answer as usual.
    EXPECT_EQ(answered, 1);
    const bool coins = std::string(c.key) == "currency_1";
    const bool legacy = std::string(c.key) == "user_soft_currency";
    EXPECT_EQ(Balance(Type::Coins), coins ? 0 : 7) << "a damaged legacy balance adds nothing";
    EXPECT_EQ(Balance(Type::Stars), std::string(c.key) == "currency_5" ? 0 : 3);
    // Other error lines may be captured too, so only those with the start-up prefix are compared,
    // and exactly one is expected.
    std::vector<std::string> startupLines;
    for (const auto& line : capture->Messages(engine::core::LogLevel::Error)) {
      if (line.starts_with("[Startup]")) startupLines.push_back(line);
    }
    EXPECT_EQ(startupLines, std::vector<std::string>{"[Startup] currencies: " + std::string(c.key) +
                                                     ": the stored balance is not a whole number; read as 0"});
    if (legacy) {
      // The unreadable legacy value is deleted like a good one, so the next start does not meet it
      // again.
      EXPECT_FALSE(bed.Preferences()->HasKey("user_soft_currency"));
    }
    bed.Preferences()->DeleteKey(c.key);
  }
}

TEST_F(CurrenciesTest, SumsBeyondThe32BitRangeHoldAtTheBoundAndStoredNegativesStayAsRead) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // Five below the maximum, so the credit of 10 further down would overshoot by 5 and is held at
  // the maximum instead.
  bed.Preferences()->SetInt("currency_1", kMax - 5);
  bed.Preferences()->SetInt("currency_5", -5);
  UseLanguage("en_US");
  Start();
  Load();
  EXPECT_EQ(Balance(Type::Stars), -5);
  current->TryTransaction(Type::Coins, Reason::EarnFromAchievement, 10);
  EXPECT_EQ(updates.back().FinalAmount, kMax);
  EXPECT_EQ(Balance(Type::Coins), kMax);
  EXPECT_TRUE(bed.Log().Contains("leaves the 32-bit range"));
  // A negative balance refuses spending and takes credits as it is.
  current->TryTransaction(Type::Stars, Reason::DebugPanel, -1);
  EXPECT_EQ(bankrupt, std::vector<Type>{Type::Stars});
}

TEST_F(CurrenciesTest, TheFourCreditsOfOtherFeatures) {
  using Lettora::Scripts::Runtime::DailyPuzzle::DailyPuzzleEndGameReward;
  using Lettora::Scripts::Runtime::DailyReward::PremiumDailyRewardSpinConsumed;
  // A reward of another type, pushed among the real ones to show that it is passed over without
  // stopping the rest.
  struct NotACurrency final : Rewardables::IRewardable {
    int32_t GetRewardType() const override { return 2; }
  };
  UseLanguage("en_US");
  Start();
  Load();
  updates.clear();
  completed->Push(Result(User::UserLevelStatus::Win3Stars, LevelOf(Common::LevelConfig::LevelType::Classic), 0.f, 3));
  // A win of a daily puzzle level earns no stars here: the expected list holds one EndGameStars
  // update, from the classic level before it.
  completed->Push(Result(User::UserLevelStatus::Win3Stars, LevelOf(Common::LevelConfig::LevelType::DailyPuzzle), 0.f, 3));
  dailyRewards->Push(std::make_shared<Currency>(Type::Coins, 50));
  dailyRewards->Push(std::make_shared<NotACurrency>());
  puzzleGifts->Push(DailyPuzzleEndGameReward{std::make_shared<Currency>(Type::BonusHint, 2)});
  premiumSpins->Push(PremiumDailyRewardSpinConsumed{{std::make_shared<Currency>(Type::Coins, 100),
                                                     std::make_shared<NotACurrency>(),
                                                     std::make_shared<Currency>(Type::BonusShuffle, 1)}});
  // The last number is the balance afterwards. Coins start from the welcome pack: 200 + 50 = 250,
  // then 250 + 100 = 350. The spin's two currencies arrive as separate updates in the order of its
  // list.
  const std::vector<CurrencyUpdate> expected{
      {Reason::EndGameStars, Type::Stars, 3, 3},
      {Reason::EarnFromDailyReward, Type::Coins, 50, 250},
      {Reason::EarnFromDailyPuzzleReward, Type::BonusHint, 2, 2},
      {Reason::EarnFromPremiumDailyReward, Type::Coins, 100, 350},
      {Reason::EarnFromPremiumDailyReward, Type::BonusShuffle, 1, 1},
  };
  EXPECT_EQ(updates, expected);
}

TEST_F(CurrenciesTest, PurchasedTotalsCountOnlyPurchases) {
  UseLanguage("en_US");
  Start();
  Load();
  current->TryTransaction(Type::Coins, Reason::EarnFromPurchase, 1000);
  current->TryTransaction(Type::BonusRevealWord, Reason::EarnFromPurchase, 3);
  // Raises the balance but not the purchased total, which stays at 1000.
  current->TryTransaction(Type::Coins, Reason::EarnFromAchievement, 40);
  EXPECT_EQ(purchased->CurrencyPurchasedValue(Type::Coins).Value(), 1000);
  EXPECT_EQ(purchased->CurrencyPurchasedValue(Type::BonusRevealWord).Value(), 3);
  // Written with the balance update's flush.
  EXPECT_EQ(bed.Preferences()->SavedValues().at("purchased_currency_2"), engine::io::PreferenceValue(3));
}

TEST_F(CurrenciesTest, PrestigePointsAreKeptPerLanguage) {
  UseLanguage("en_US");
  Start();
  Load();
  current->TryTransaction(Type::PrestigePoints, Reason::DebugPanel, 7);
  // The first start ends before the language changes, so the 7 points are stored under the English
  // key alone.
  Stop();
  UseLanguage("fr_FR");
  Start();
  Load();
  // Prestige points are last in the currency list, so the final update is theirs. They begin at 0
  // because the French key does not exist yet, and the English 7 stays stored beside it.
  EXPECT_EQ(updates.back(), (CurrencyUpdate{Reason::Initialize, Type::PrestigePoints, 0, 0}));
  EXPECT_EQ(bed.Preferences()->GetInt("currency_10_en_US"), 7);
  EXPECT_TRUE(bed.Preferences()->HasKey("currency_10_fr_FR"));
  EXPECT_EQ(current->GetCurrencyName(Type::Stars), "Etoiles");
}

TEST_F(CurrenciesTest, BalancesSurviveARestartInTheSqlitePreferences) {
  UseLanguage("en_US");
  const auto file = bed.DataFolder() / std::string(engine::io::SqlitePreferences::kFileName);
  {
    auto store = engine::io::SqlitePreferences::Open(file);
    ASSERT_TRUE(store.Ok());
    Start(store.Value());
    Load();
    current->TryTransaction(Type::Coins, Reason::SpendForUnlockTheme, -150);
    current->TryTransaction(Type::Stars, Reason::EndGameStars, 12);
    Stop();
    preferences.reset();
  }
  auto reopened = engine::io::SqlitePreferences::Open(file);
  ASSERT_TRUE(reopened.Ok());
  Start(reopened.Value());
  Load();
  // 200 from the welcome pack less the 150 spent leaves 50.
  EXPECT_EQ(updates.front(), (CurrencyUpdate{Reason::Loading, Type::Coins, 50, 50}));
  EXPECT_EQ(Balance(Type::Stars), 12);
  Stop();
  preferences.reset();
}

TEST_F(CurrenciesTest, TheInstallersBindTheBalancesTheirStartUpStepAndTheCurrencyReward) {
  UseLanguage("en_US");
  requests = std::make_shared<SignalSource<Startup::WantToInitializeCurrenciesInfo>>();
  // Filled in by the callback below, so the test can resolve from the container once the bed has
  // loaded.
  engine::di::Container* container = nullptr;
  bed.Load([](engine::scene::SceneBuilder&) {},
           [&](engine::di::Container& c) {
             container = &c;
             c.Bind<engine::rx::MainThreadScheduler>().FromInstance(scheduler);
             c.Bind<engine::io::IPreferences>().FromInstance(bed.Preferences());
             c.Bind<DefaultConfig::Runtime::IConfigValuesService>().FromInstance(config);
             c.Bind<::Localization::ILocalizationManager>().FromInstance(localization);
             c.Bind<Common::IObservable<Startup::WantToInitializeCurrenciesInfo>>().FromInstance(requests);
             c.Bind<GameCompletedStream>().FromInstance(completed);
             // Binds the reward streams that the balances read, which this test does not supply
             // itself.
             c.Install<CurrenciesStandInsInstaller>();
             // The currency installer registers its factory with this registry, so the registry
             // has to be bound as well.
             Common::BindingExtensions::BindController<Lettora::Scripts::Runtime::Rewardables::RewardablesController>(c);
             c.Install<CurrenciesGameInstaller>();
           });
  std::vector<Startup::CurrenciesInitializedInfo> answered;
  auto watch = container->Resolve<Common::IObservable<Startup::CurrenciesInitializedInfo>>()->Subscribe(
      [&](const Startup::CurrenciesInitializedInfo& info) { answered.push_back(info); });
  requests->Push();
  // The answer is there before a frame has run; only the load needs the frames that follow.
  EXPECT_EQ(answered.size(), 1u);
  bed.RunFrames(2);
  const auto balances = container->Resolve<ICurrenciesCurrentValueController>();
  EXPECT_EQ(balances->CurrencyCurrentValue(Type::Coins).Value(), 200);
  EXPECT_EQ(container->Resolve<ICurrenciesPurchasedValues>()->CurrencyPurchasedValue(Type::Coins).Value(), 0);
  // The total moves from 0 to 5 only if the purchased totals listen to the same balances that this
  // interface resolves to.
  container->Resolve<ICurrenciesBalanceController>()->TryTransaction(Type::Coins, Reason::EarnFromPurchase, 5);
  EXPECT_EQ(container->Resolve<ICurrenciesPurchasedValues>()->CurrencyPurchasedValue(Type::Coins).Value(), 5);
  const auto reward = container->Resolve<Rewardables::IRewardablesController>()->GetRewardable(1, R"({"ct":1,"ca":2})");
  ASSERT_TRUE(reward.HasValue());
  // The language table has no row for currency 1, so the name that comes back is the key itself.
  EXPECT_EQ(container->Resolve<Rewardables::IRewardablesController>()->GetRewardableName(*reward.Value()), "Currency1_Name");
  watch.Dispose();
}

TEST(CurrencyTypeService, CategoriesAndTheValuesOutsideTheList) {
  EXPECT_EQ(CurrencyTypeService::GetCurrencyCategory(Type::Coins), CurrencyTypeCategory::HardCurrency);
  EXPECT_EQ(CurrencyTypeService::GetCurrencyCategory(Type::Hourglass), CurrencyTypeCategory::HardCurrency);
  EXPECT_EQ(CurrencyTypeService::GetCurrencyCategory(Type::PrestigePoints), CurrencyTypeCategory::SoftCurrency);
  // The values directly below and above the list, where an off-by-one in the range check would
  // show.
  for (int32_t outside : {0, 11}) {
    EXPECT_THROW(CurrencyTypeService::GetCurrencyCategory(static_cast<Type>(outside)), std::out_of_range);
  }
}

}  // namespace
