// The shipped game's debug layer over small fakes: the reward animation
// tester's table and its one pending test, the balances set by one change, the
// popup feeder's kinds, the loader's toggles and the fake players' names.
#include <gtest/gtest.h>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "debug/debug_feeders.h"
#include "debug/debug_options.h"
#include "debug/fake_users.h"
#include "engine/rx/subject.h"
#include "engine/testing/test_bed.h"
#include "meta/economy/currencies/currency_rewardable.h"

namespace Lettora::Scripts::Runtime::DebugPanel {
namespace {

using Animations::Entities::AnimationType;
using Currencies::CurrencyType;
using Currencies::CurrencyUpdateReason;
using A = IDebugPanelAnimationRewards;

// One accepted balance change. Keeping the reason lets a test tell a direct edit from the panel
// (DebugPanel) from a reward animation's credit (DebugPanelAnimation).
struct Transaction {
  CurrencyType type;
  CurrencyUpdateReason reason;
  int32_t amount;
  // Compares member by member, so a whole log can be checked with one EXPECT_EQ that also covers
  // the order of the entries.
  bool operator==(const Transaction&) const = default;
};

/// Balances that take every transaction that keeps them at 0 or above.
struct FakeBalances final : Currencies::ICurrenciesBalanceController, Currencies::ICurrenciesCurrentValueController {
  void TryTransaction(CurrencyType type, CurrencyUpdateReason reason, int32_t amount) override {
    auto& balance = values[static_cast<size_t>(type)];
    // A refused transaction returns before both the balance and the log are touched, so the log
    // holds only what was applied. With a balance of 500, a change of -500 passes because it lands
    // exactly on 0, while -501 would be dropped.
    if (balance.Value() + amount < 0) return;
    balance.SetValue(balance.Value() + amount);
    log.push_back({type, reason, amount});
  }
  void Init() override {}
  const engine::rx::IReadOnlyReactiveProperty<int32_t>& CurrencyCurrentValue(CurrencyType type) const override {
    return values[static_cast<size_t>(type)];
  }
  const std::vector<CurrencyType>& CurrencyTypes() const override { return Currencies::AllCurrencyTypes(); }
  std::string GetBalancePrefKey(CurrencyType type) const override {
    // Coins has the number 1, so its key is "currency_1", the one the currencies test fills in
    // beforehand.
    return "currency_" + std::to_string(static_cast<int>(type));
  }
  std::string GetCurrencyName(CurrencyType) const override { return {}; }
  // Indexed by the enum's number without a bounds check, so a type must lie between 0 and 10.
  // Tests read slots directly, slot 1 being Coins.
  std::array<engine::rx::ReactiveProperty<int32_t>, 11> values{};
  std::vector<Transaction> log;
};

struct FakeAnimation final : Animations::IAnimationRewardsController {
  // Records nothing, so played counts only the animations that were requested through
  // WaitForRewardAnimation.
  void PlayRewardAnimation(Animations::AnimationRewardConfig, engine::tasks::CancellationToken) override {}
  engine::tasks::Task<> WaitForRewardAnimation(Animations::AnimationRewardConfig config,
                                               engine::tasks::CancellationToken) override {
    played.push_back(config);
    // The body awaits nothing, so the reward animation takes no time of its own. Any delay a test
    // sees comes from the tester.
    co_return;
  }
  AnimationType GetGiftTypeFromCurrencyType(CurrencyType) const override { return AnimationType::None; }
  AnimationType GetNoGiftAnimationFromCurrencyType(CurrencyType) const override { return AnimationType::None; }
  AnimationType GetGiftAnimationFromTimedDiscountType(Animations::TimedDiscountType) const override {
    return AnimationType::None;
  }
  const engine::rx::IReadOnlyReactiveProperty<Animations::AnimationRewardsStatus>& Status() const override {
    return status;
  }
  engine::rx::Observable<Animations::AnimationRewardsStartCoinsIncrement> StartCoinsIncrement() const override {
    return never.AsObservable();
  }
  engine::rx::Observable<Animations::AnimationRewardsShowFlashSalesIcon> ShowFlashSalesIcon() const override {
    return flash.AsObservable();
  }
  engine::rx::ReactiveProperty<Animations::AnimationRewardsStatus> status;
  engine::rx::Subject<Animations::AnimationRewardsStartCoinsIncrement> never;
  // Like never above, this subject exists only to give the interface a valid stream. No test here
  // sends anything through it.
  engine::rx::Subject<Animations::AnimationRewardsShowFlashSalesIcon> flash;
  std::vector<Animations::AnimationRewardConfig> played;
};

struct FakeDiscounts final : IDebugPanelDiscountController {
  // Notes the request and runs no timer, so a test can check which discount was asked for without
  // waiting a minute.
  void SetTimedDiscountFor1Minute(Animations::TimedDiscountType type) override { started.push_back(type); }
  std::vector<Animations::TimedDiscountType> started;
};

// Checks the table through AnimationTestFor alone, so no clock, balance or animation object is
// involved.
TEST(RewardAnimationTester, EachActionCreditsItsTestRewardAndAsksForItsAnimation) {
  using C = CurrencyType;
  // One row per case. The rewards and addresses columns hold expected counts, not contents:
  // AvatarsWP expects 6 asset addresses and no rewards, whereas Bundle3Bonus expects 4 rewards to
  // match its 4 credits. An empty last column means the bundle type's zero value.
  const struct {
    A::Action action;
    bool discount;
    AnimationType type;
    std::vector<std::pair<C, int32_t>> credits;
    size_t rewards;
    size_t addresses;
    Animations::AnimationRewardBundleType bundle;
  } cases[] = {
      {A::Coins, false, AnimationType::Coins, {{C::Coins, 123}}, 1, 0, {}},
      {A::GiftHint, false, AnimationType::GiftHint, {{C::BonusHint, 1}}, 1, 0, {}},
      {A::GiftHint, true, AnimationType::GiftHint, {}, 1, 0, {}},
      {A::StopAds, false, AnimationType::StopAds, {}, 1, 0, {}},
      {A::StopAdsSpecial, false, AnimationType::StopAdsSpecial, {{C::Coins, 123}}, 2, 0, {}},
      {A::TripleStars, false, AnimationType::GiftTripleStars, {{C::TripleStars, 1}}, 1, 0, {}},
      {A::AvatarsWP, false, AnimationType::AvatarCommonMultiple, {}, 0, 6, {}},
      {A::AvatarsGold, false, AnimationType::AvatarGoldSingle, {}, 0, 1, {}},
      {A::Bundle3Bonus,
       false,
       AnimationType::Bundle,
       {{C::Coins, 123}, {C::BonusShuffle, 3}, {C::BonusHint, 1}, {C::BonusRevealWord, 2}},
       4,
       0,
       Animations::AnimationRewardBundleType::Gold},
      {A::Bundle1BonusNoCoin,
       false,
       AnimationType::Bundle,
       {{C::BonusHint, 2}},
       1,
       0,
       Animations::AnimationRewardBundleType::Jade},
  };
  for (const auto& c : cases) {
    const AnimationTest test = AnimationTestFor(c.action, c.discount);
    // Added to every failure message. The suffix is needed because GiftHint appears twice in the
    // table, once with and once without a discount.
    const std::string name = AnimationButtonName(c.action) + std::string(c.discount ? " with discount" : "");
    EXPECT_EQ(test.config.Source, Animations::AnimationSource::DebugPanel) << name;
    EXPECT_EQ(test.config.Type, c.type) << name;
    EXPECT_EQ(test.credits, c.credits) << name;
    EXPECT_EQ(test.config.Rewards.size(), c.rewards) << name;
    EXPECT_EQ(test.config.AssetsAddress.size(), c.addresses) << name;
    EXPECT_EQ(test.config.BundleType, c.bundle) << name;
  }
  // The table has no column for discounts, so the one discounted row gets its check here.
  EXPECT_EQ(AnimationTestFor(A::GiftHint, true).discounts, std::vector{Animations::TimedDiscountType::RevealLetter});
}

// The presses come at 0 s and 1 s. At 3.5 s the first test would already have played, so an empty
// list shows that the second press replaced it. The second is due at 4 s, and at 4.5 s exactly one
// animation has run.
TEST(RewardAnimationTester, TwoPressesWithinThreeSecondsCreditTwiceAndPlayOnceThreeSecondsAfterTheSecond) {
  engine::testing::TestBed bed;
  auto animation = std::make_shared<FakeAnimation>();
  auto balances = std::make_shared<FakeBalances>();
  auto discounts = std::make_shared<FakeDiscounts>();
  DebugPanelAnimationRewards tester(animation, balances, discounts);
  tester.Play(A::Coins);
  bed.Tick(1.0);
  tester.Play(A::Coins);
  // Credits are applied at the press and not when the animation plays, so two presses already give
  // 2 x 123 = 246 here.
  EXPECT_EQ(balances->values[1].Value(), 246);
  EXPECT_EQ(balances->log.back(), (Transaction{CurrencyType::Coins, CurrencyUpdateReason::DebugPanelAnimation, 123}));
  bed.Tick(2.5);
  EXPECT_TRUE(animation->played.empty()) << "the second test waits its own 3 seconds";
  bed.Tick(1.0);
  ASSERT_EQ(animation->played.size(), 1u);
  tester.Play(A::GiftShuffle, true);
  EXPECT_EQ(discounts->started, std::vector{Animations::TimedDiscountType::Shuffle});
  EXPECT_EQ(balances->values[4].Value(), 0) << "a discounted gift adds no item";
}

TEST(DebugPanelCurrencies, SetsABalanceByOneTransactionAndReadsTheStoredOneBeforeTheCurrencies) {
  engine::testing::TestBed bed;
  auto balances = std::make_shared<FakeBalances>();
  engine::rx::Subject<::Startup::CurrenciesInitializedInfo> initialised;
  // Wraps a subject as the IObservable that the feeder expects. The pointer is not owned, so the
  // subject must outlive the subscription, and s has to be set before Initialize.
  struct Stream final : Common::IObservable<::Startup::CurrenciesInitializedInfo> {
    engine::rx::Subject<::Startup::CurrenciesInitializedInfo>* s;
    engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Startup::CurrenciesInitializedInfo> o) override {
      return s->SubscribeObserver(std::move(o));
    }
  };
  auto stream = std::make_shared<Stream>();
  stream->s = &initialised;
  // The live balance is still 0 at this point, so reading 77 can only come from the preferences.
  bed.Preferences()->SetInt("currency_1", 77);
  // The same fake is passed twice because it implements both the transaction side and the current
  // value side.
  auto feeder = std::make_shared<DebugPanelCurrenciesController>(balances, balances, bed.Preferences(), stream);
  feeder->Initialize();
  EXPECT_EQ(feeder->GetCurrencyValue(1), 77) << "the stored balance before the currencies are up";
  initialised.OnNext({});
  // Sets the property directly and bypasses TryTransaction, so this step leaves no log entry.
  balances->values[1].SetValue(120);
  // The feeder turns a target into a difference: 500 - 120 = 380. The next call asks for -5, which
  // is treated as 0 and gives 0 - 500 = -500. Passing -505 on would be refused by the fake and
  // leave the balance at 500.
  feeder->SetCurrencyValue(1, 500);
  feeder->SetCurrencyValue(1, -5);
  EXPECT_EQ(balances->log, (std::vector<Transaction>{{CurrencyType::Coins, CurrencyUpdateReason::DebugPanel, 380},
                                                     {CurrencyType::Coins, CurrencyUpdateReason::DebugPanel, -500}}));
  EXPECT_EQ(balances->values[1].Value(), 0);
  feeder->Dispose();
}

struct FakeRate final : Popups::IRateTheGamePopupController {
  void Open(Popups::PopupType type) override { opened.push_back(static_cast<int32_t>(type)); }
  std::vector<int32_t> opened;
};

// Covers three outcomes: 24 and 20 are published as requests, 6 and 7 open the rating popup, and 8
// and 0 reach neither list.
TEST(DebugPanelPopups, RatingKindsOpenTheRatingPopupAndTheOthersReachTheRouter) {
  auto rate = std::make_shared<FakeRate>();
  DebugPanelPopupController popups(rate);
  std::vector<int32_t> requested;
  // The cast selects the Subscribe of the request interface, the side on which a router listens.
  auto sub = static_cast<Popups::Streams::IFeaturePopupRequests&>(popups).Subscribe(
      [&](const Popups::Streams::ShowRequest& r) { requested.push_back(static_cast<int32_t>(r.CustomInfo)); });
  for (int32_t kind : {24, 6, 8, 20, 0, 7}) popups.ShowPopup(kind);
  EXPECT_EQ(requested, (std::vector<int32_t>{24, 20}));
  EXPECT_EQ(rate->opened, (std::vector<int32_t>{6, 7}));
}

/// A category that only has a name.
struct NamedCategory final : IDebugPanelOptionsCategory {
  explicit NamedCategory(std::string n) : name(std::move(n)) {}
  std::string GetName() const override { return name; }
  std::vector<DebugOption> Options() override {
    // Files its single option under the prefixed name, so the number of options in "1 - Shop"
    // shows how often the category was added.
    return {DebugOption::Action(CategoryName(), "Do", [] {})};
  }
  std::string name;
};

struct FakeLevel final : IDebugPanelLastCompletedLevelIdController {
  void SetLastLevelIndex(int32_t v) override { index = v; }
  int32_t GetLastLevelIndex() const override { return index; }
  int32_t index = 0;
};
// Keeps one number for all currencies and ignores the id, which is enough for tests that only look
// at the options themselves.
struct FakeCurrencies final : IDebugPanelCurrenciesController {
  void SetCurrencyValue(int32_t, int32_t v) override { value = v; }
  void AddCurrencyValue(int32_t, int32_t v) override { value += v; }
  int32_t GetCurrencyValue(int32_t) override { return value; }
  int32_t value = 0;
};

TEST(DebugPanelOptionsLoader, OffersOneToggleAPerCategoryInOrdinalOrderAndShowsACategoryWhileItIsOn) {
  auto panel = std::make_shared<DebugPanelRegistry>();
  auto play = std::make_shared<DebugPlayValues>();
  engine::di::All<IDebugPanelOptionsCategory> categories;
  // The names are listed out of order, so the sorted toggles expected below have to come from the
  // loader.
  for (const char* n : {"Shop", "Acquisition", "A/B Testing", "Animation Rewards", "Leaderboard", "Lexical IQ"})
    categories.push_back(std::make_shared<NamedCategory>(n));
  DebugPanelOptions options(std::make_shared<FakeLevel>(), play, std::make_shared<FakeCurrencies>(), categories, panel);
  options.SetUpLoader();
  options.SetUpLoader();  // once only
  std::vector<std::string> toggles;
  for (const auto& o : panel->OptionsOf("9 - Load Options")) toggles.push_back(o.name);
  EXPECT_EQ(toggles, (std::vector<std::string>{"Load A/B Testing", "Load Acquisition", "Load Animation Rewards",
                                               "Load Leaderboard", "Load Lexical IQ", "Load Shop"}));
  const DebugOption* shop = panel->Find("9 - Load Options", "Load Shop");
  ASSERT_NE(shop, nullptr);
  // Copied because the calls below add and remove panel content. The copy stays callable whether
  // or not the pointer returned by Find remains valid.
  const auto setShop = shop->set;
  setShop(true);
  setShop(true);
  EXPECT_EQ(panel->OptionsOf("1 - Shop").size(), 1u);
  setShop(false);
  EXPECT_TRUE(panel->OptionsOf("1 - Shop").empty());
}

TEST(DebugPanelOptionsRoot, AutoplayWritesNotifyEvenWithoutAChange) {
  auto panel = std::make_shared<DebugPanelRegistry>();
  auto play = std::make_shared<DebugPlayValues>();
  DebugPanelOptions options(std::make_shared<FakeLevel>(), play, std::make_shared<FakeCurrencies>(), {}, panel);
  // The aliasing constructor with an empty owner gives a pointer that never deletes, which is
  // required because options lives on the stack. In return, options must stay alive for as long as
  // the panel uses it.
  panel->AddOptionContainer(std::shared_ptr<IDebugOptionsObject>(std::shared_ptr<void>(), &options));
  int heard = 0;
  auto sub = play->autoplay.Subscribe([&](const AutomaticPlayConfig&) { ++heard; });
  const DebugOption* start = panel->Find("02 - AutoPlay", "StartDelayInSeconds");
  ASSERT_NE(start, nullptr);
  start->set(2.0f);
  start->set(2.0f);
  // Only the start delay was written, so the other three fields must keep their initial values.
  // This catches a setter that rebuilds the whole config from defaults or partial data.
  EXPECT_EQ(play->autoplay.Value(), (AutomaticPlayConfig{2.0f, 1.5f, 0.05f, false}));
  EXPECT_EQ(heard, 3) << "the current value, then both writes";
  EXPECT_EQ(panel->OptionsOf("03 - Currencies").size(), 9u) << "every currency but the hourglass";
}

TEST(FakeLeaderboardUsers, NamesHaveThreePartsAndIdsTheirTextForm) {
  const std::regex name("[A-Z][a-z]+ [A-Z]\\. [A-Z][a-z]+");
  const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
  // Names and ids differ from call to call, so a single pass could miss a bad combination.
  for (int i = 0; i < 200; ++i) {
    const std::string n = DebugPanelFakeScoreController::GenerateFakeName();
    EXPECT_TRUE(std::regex_match(n, name)) << n;
    // The space, initial, full stop and space in the middle take 4 characters, which leaves at
    // most 16 for the first and last names together.
    EXPECT_LE(n.size(), 20u) << n << ": longer than the user service takes";
    const std::string id = NewGuidText();
    EXPECT_TRUE(std::regex_match(id, guid)) << id;
  }
  EXPECT_NE(NewGuidText(), NewGuidText());
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::DebugPanel
