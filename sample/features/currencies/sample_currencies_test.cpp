// The sample's balances over in-memory preferences: the first load of each
// currency (stored, legacy, welcome pack, nothing), the transaction rule, the
// reward hooks, the purchased totals, the reward factory and the counter.

#include "sample/features/currencies/sample_currencies.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clocks.h"
#include "engine/io/memory_preferences.h"
#include "engine/rx/subject.h"
#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"
#include "foundations/streams/subject_stream.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/localisation/localization_manager.h"
#include "sample/features/currencies/currency_display.h"

namespace SampleGame::Scripts::Currencies {
namespace {

// Configuration with a welcome pack for currencies 1 and 2 only, so that PrestigePoints falls
// through to Initialize with 0.
class IntValues final : public ::DefaultConfig::Runtime::IConfigValuesService {
 public:
  // Throws for a key that is not in the map, so a reader has to ask HasIntValue first.
  int32_t GetIntValue(std::string_view key) const override { return ints.at(std::string(key)); }
  std::string GetStringValue(std::string_view) const override { return {}; }
  int64_t GetLongValue(std::string_view) const override { return 0; }
  bool HasStringValue(std::string_view) const override { return false; }
  bool HasIntValue(std::string_view key) const override { return ints.contains(std::string(key)); }
  double GetDoubleValue(std::string_view) const override { return 0; }
  double GetFloatValue(std::string_view) const override { return 0; }
  bool GetBoolValue(std::string_view) const override { return false; }
  std::map<std::string, int32_t> ints{{"Currency1WelcomePack", 10}, {"Currency2WelcomePack", 1}};
};

class StepRequests final : public Common::SubjectStream<::Startup::WantToInitializeCurrenciesInfo> {};
// Joins the reward stream's interface to a subject, so a test plays the daily reward by calling
// OnNext.
class Rewards final : public DailyRewardConsumed, public Common::SubjectStream<::Rewardables::RewardablePtr> {};

/// The balances, their totals and their start-up step over one set of preferences.
struct Bed {
  // Declared first because the members below are initialised from it, in the order they are
  // written.
  engine::testing::TestBed bed;
  std::shared_ptr<engine::io::MemoryPreferences> preferences = bed.Preferences();
  std::shared_ptr<::Localization::LocalizationManager> texts = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(), std::make_shared<::Localization::test_kit::GameLanguages>(),
      std::make_shared<engine::core::Clocks>(std::make_shared<engine::core::FakeSystemClock>()));
  std::shared_ptr<StepRequests> requests = std::make_shared<StepRequests>();
  std::shared_ptr<Rewards> rewards = std::make_shared<Rewards>();
  // The step answers here, and the balances and the totals both listen to the same object.
  std::shared_ptr<CurrenciesInitializedStream> answers = std::make_shared<CurrenciesInitializedStream>();
  std::shared_ptr<CurrenciesPlayerPrefKeys> keys =
      std::make_shared<CurrenciesPlayerPrefKeys>(std::make_shared<CurrencyLocalizedService>(), texts);
  std::shared_ptr<CurrenciesCurrentValueController> balances;
  std::shared_ptr<CurrenciesPurchasedValueController> purchased;
  std::shared_ptr<CurrenciesInitilizationController> step;
  // Every update since construction or the last clear, in the order it arrived.
  std::vector<Update> updates;
  int refused = 0;
  engine::rx::Disposable watching, refusals;

  Bed() {
    // The last dependency is the mission stream. It is null here, so only the daily reward hook is
    // subscribed.
    balances = std::make_shared<CurrenciesCurrentValueController>(CurrenciesCurrentValueController::Dependencies{
        preferences, std::make_shared<IntValues>(), texts, keys, answers, bed.SharedRx(), rewards, nullptr});
    // The balances go in twice because the totals take two of their interfaces.
    purchased = std::make_shared<CurrenciesPurchasedValueController>(balances, balances, answers, bed.SharedRx(), keys, preferences);
    step = std::make_shared<CurrenciesInitilizationController>(requests, balances, purchased, answers);
    // The balances and the totals are initialised before the step, so both are ready when a
    // request makes the step call them.
    balances->Initialize();
    purchased->Initialize();
    step->Initialize();
    // The balances carry more than one stream with a Subscribe, and the cast picks the one that is
    // meant.
    watching = static_cast<IUpdates&>(*balances).Subscribe([this](const Update& update) { updates.push_back(update); });
    refusals = static_cast<IBankruptcies&>(*balances).Subscribe([this](const Bankruptcy&) { ++refused; });
  }
  ~Bed() {
    // The two watchers go first, as their callbacks write into this object; the step goes before
    // the controllers it drives.
    watching.Dispose();
    refusals.Dispose();
    step->Dispose();
    purchased->Dispose();
    balances->Dispose();
  }
  // Plays the start-up chain's request. The load comes one frame after the Init, so a balance read
  // straight after OnNext would still be 0; running two frames takes the test past the load.
  void Start() {
    requests->OnNext({});
    bed.RunFrames(2);
  }
  int32_t Balance(CurrencyType type) { return balances->CurrencyCurrentValue(type).Value(); }
};

TEST(SampleCurrencies, TheFirstLoadOfEachCurrencyFollowsWhatIsStored) {
  using R = CurrencyUpdateReason;
  // One launch: the preferences before it, the exact updates it must send, and the keys to look at
  // afterwards. Keys left out of the last map are not checked.
  struct Case {
    const char* what;
    std::map<std::string, int32_t> stored;
    std::vector<Update> loaded;
    std::map<std::string, int32_t> after;
  };
  // The first case has nothing stored and takes both packs. The second finds only the legacy key,
  // so Diamonds get 40 and not the pack's 10. The third adds the two, 5 + 40 = 45, and shows that
  // a stored 0 counts as stored, so SkipAd gets no pack. The last keeps the 32-bit maximum and a
  // negative balance unchanged.
  const Case cases[] = {
      {"a first launch takes the welcome packs",
       {},
       {{R::WelcomePack, CurrencyType::Diamonds, 10, 10}, {R::WelcomePack, CurrencyType::SkipAd, 1, 1},
        {R::Initialize, CurrencyType::PrestigePoints, 0, 0}},
       {{"currency_1", 10}, {"currency_2", 1}, {"currency_3_<language>", 0}, {"purchased_currency_1", 0}}},
      {"the legacy balance is transferred without the pack",
       {{"user_soft_currency", 40}},
       {{R::InitializeByTransferringFromOldPlayerPref, CurrencyType::Diamonds, 40, 40}, {R::WelcomePack, CurrencyType::SkipAd, 1, 1},
        {R::Initialize, CurrencyType::PrestigePoints, 0, 0}},
       {{"currency_1", 40}}},
      {"a stored balance adds the legacy one",
       {{"currency_1", 5}, {"user_soft_currency", 40}, {"currency_2", 0}, {"currency_3_<language>", 7}},
       {{R::Loading, CurrencyType::Diamonds, 45, 45}, {R::Loading, CurrencyType::SkipAd, 0, 0},
        {R::Loading, CurrencyType::PrestigePoints, 7, 7}},
       {{"currency_1", 45}, {"currency_2", 0}}},
      {"extreme balances are kept as they are",
       {{"currency_1", 2147483647}, {"currency_2", -3}, {"currency_3_<language>", 0}},
       {{R::Loading, CurrencyType::Diamonds, 2147483647, 2147483647}, {R::Loading, CurrencyType::SkipAd, -3, -3},
        {R::Loading, CurrencyType::PrestigePoints, 0, 0}},
       {{"currency_1", 2147483647}, {"currency_2", -3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh bed for each case, so no preference or update is carried over from the one before.
    Bed b;
    // Prestige points are kept under the game language's own key.
    const std::string prestige = b.keys->GetCurrencyPlayerPrefKey(CurrencyType::PrestigePoints);
    EXPECT_TRUE(prestige.starts_with("currency_3_"));
    // The table cannot know the language part of the key, so its placeholder name is swapped for
    // the real key here.
    const auto key = [&](const std::string& named) { return named == "currency_3_<language>" ? prestige : named; };
    for (const auto& [named, value] : c.stored) b.preferences->SetInt(key(named), value);
    b.Start();
    // Comparing whole vectors also pins the order of the currencies and rules out an extra update.
    EXPECT_EQ(b.updates, c.loaded);
    for (const auto& [named, value] : c.after) EXPECT_EQ(b.preferences->GetInt(key(named)), value) << named;
    EXPECT_FALSE(b.preferences->HasKey("user_soft_currency")) << "the legacy key is read once";
  }
}

// The edge of the transaction rule with a spend of 50: from 50 it leaves 0 and is taken, from 49
// it would leave -1 and is refused.
TEST(SampleCurrencies, ASpendToZeroIsTakenAndOneBelowIsRefusedWithNoUpdate) {
  for (const int32_t balance : {50, 49}) {
    SCOPED_TRACE(balance);
    Bed b;
    b.preferences->SetInt("currency_1", balance);
    b.Start();
    // Drops the updates of the load, so the count below covers the spend alone.
    b.updates.clear();
    b.balances->TryTransaction(CurrencyType::Diamonds, CurrencyUpdateReason::SpendFromSplashMenuButton, -50);
    EXPECT_EQ(b.Balance(CurrencyType::Diamonds), balance == 50 ? 0 : 49);
    EXPECT_EQ(b.updates.size(), balance == 50 ? 1u : 0u);
    EXPECT_EQ(b.refused, balance == 50 ? 0 : 1);
    // The stored value must agree with the one in memory, both after a spend and after a refusal.
    EXPECT_EQ(b.preferences->GetInt("currency_1"), balance == 50 ? 0 : 49);
  }
}

TEST(SampleCurrencies, ChangesBeforeTheLoadAreRefusedAndNeverOverwriteTheStoredBalance) {
  Bed b;
  b.preferences->SetInt("currency_1", 30);
  // Sent before Start, so nothing is loaded yet. The balance must end on the stored 30, not on 130
  // or 100.
  b.balances->TryTransaction(CurrencyType::Diamonds, CurrencyUpdateReason::DebugPanel, 100);
  EXPECT_TRUE(b.updates.empty());
  b.Start();
  EXPECT_EQ(b.Balance(CurrencyType::Diamonds), 30);
}

// Starts from the welcome packs, 10 Diamonds and 1 SkipAd. The reward adds 1 SkipAd and must leave
// Diamonds alone.
TEST(SampleCurrencies, ADailyRewardCurrencyCreditsItsOwnCurrencyAndPurchasesFeedTheTotals) {
  Bed b;
  b.Start();
  b.rewards->OnNext(std::make_shared<Currency>(CurrencyType::SkipAd, 1));
  EXPECT_EQ(b.Balance(CurrencyType::SkipAd), 2);
  EXPECT_EQ(b.Balance(CurrencyType::Diamonds), 10);
  b.balances->TryTransaction(CurrencyType::Diamonds, CurrencyUpdateReason::EarnFromPurchase, 50);
  // The reason decides what counts as purchased: these 5 reach the balance, 10 + 50 + 5 = 65, but
  // the total stays at 50.
  b.balances->TryTransaction(CurrencyType::Diamonds, CurrencyUpdateReason::RewardedVideo, 5);
  EXPECT_EQ(b.purchased->CurrencyPurchasedValue(CurrencyType::Diamonds).Value(), 50);
  EXPECT_EQ(b.preferences->GetInt("purchased_currency_1"), 50);
  EXPECT_EQ(b.Balance(CurrencyType::Diamonds), 65);
}

TEST(SampleCurrencyFactory, ReadsItsOwnKindAndRefusesADamagedText) {
  Bed b;
  CurrencyFactory factory(b.balances);
  const auto read = factory.Get(1, R"({"ct":1,"ca":500})");
  ASSERT_TRUE(read.HasValue());
  const auto* currency = dynamic_cast<const Currency*>(read.Value().get());
  ASSERT_NE(currency, nullptr);
  EXPECT_EQ(currency->GetCurrencyType(), CurrencyType::Diamonds);
  EXPECT_EQ(currency->Amount(), 500);
  // Cut off in the middle, so the parser throws and the factory answers with an empty result.
  EXPECT_FALSE(factory.Get(1, R"({"ct":1,)").HasValue());
  // The same good text under kind 2 is refused before it is parsed.
  EXPECT_FALSE(factory.Get(2, R"({"ct":1,"ca":500})").HasValue());
}

TEST(SampleCurrencyCounter, TheLoadIsWrittenAtOnceAndTwoSpendsEndOnTheLastBalance) {
  Bed b;
  engine::scene::Text* made = nullptr;
  b.bed.Load([&](engine::scene::SceneBuilder& builder) {
    made = &builder.AddText(builder.AddCanvas("Canvas").GetGameObject(), "Counter", {}, "");
  });
  engine::scene::Text& text = *made;
  // Shares the text without owning it: the owner part is empty, so letting go of this pointer
  // never deletes an object that belongs to the scene.
  std::shared_ptr<engine::scene::Text> shared(std::shared_ptr<void>(), made);
  auto counter = std::make_shared<CurrencyAnimationController>(
      CurrencyAnimationController::Dependencies{shared, b.texts, b.balances, b.bed.SharedTweens(), nullptr});
  // Initialised before the load, so the counter is already listening when the first balance
  // arrives.
  counter->Initialize();
  b.preferences->SetInt("currency_1", 120);
  b.Start();
  EXPECT_EQ(text.GetText(), "120") << "no count at the load";
  b.balances->TryTransaction(CurrencyType::Diamonds, CurrencyUpdateReason::SpendFromSplashMenuButton, -50);
  // Half a second is meant to fall inside the count from 120 to 70, so the second spend arrives
  // while the first is still being shown.
  b.bed.Tick(0.5);
  EXPECT_NE(text.GetText(), "70") << "the count runs";
  b.balances->TryTransaction(CurrencyType::Diamonds, CurrencyUpdateReason::SpendFromSplashMenuButton, -50);
  // Three seconds in small steps let the count finish. It has to end on 120 - 50 - 50 = 20, not on
  // the first spend's 70.
  for (int i = 0; i < 30; ++i) b.bed.Tick(0.1);
  EXPECT_EQ(text.GetText(), "20");
  // The counter is not part of the bed, so it is ended by hand while the balances it follows still
  // exist.
  counter->Dispose();
}

}  // namespace
}  // namespace SampleGame::Scripts::Currencies
