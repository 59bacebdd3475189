/*
 * Drives the star multiplier against a built menu scene with in-memory wallet, boosters, timers
 * and tips, and checks both what the menu shows and what is credited. The multiplier tests build a
 * MultiplierBed, set boosters and owned items through Run where they matter, then call the step
 * under test. The fakes record calls in public vectors that are compared afterwards, and the
 * stored booster callback lets a test grant a discount by hand. The last test uses the full
 * end-of-level bed instead, to see how the menu flow goes on when nothing was credited.
 */
#include "game/levels/end/star_multiplier.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/levels/end/end_game_test_kit.h"
#include "game/levels/end/star_multiplier_neighbours_stand_in.h"

namespace Lettora::Scripts::Runtime::EndGame {
namespace {
namespace star_multiplier_test {

using testkit::Borrow;
using Currencies::CurrencyType;
using Currencies::CurrencyUpdateReason;
using VS = EndGameStarMultiplierExposer::VisualState;
using State = GameCompletedMenuState;

// One object serves both currency interfaces, so a debit made through the balance side shows at
// once on the value side. No transaction is refused and the balance has no floor, so a wrong debit
// ends up in the records and the balance.
class Wallet final : public Currencies::ICurrenciesCurrentValueController, public Currencies::ICurrenciesBalanceController {
 public:
  // Equality covers all three fields, and comparing whole vectors also fixes the order of the
  // transactions.
  struct Transaction {
    CurrencyType type;
    CurrencyUpdateReason reason;
    int32_t amount;
    bool operator==(const Transaction&) const = default;
  };
  void Init() override {}
  const engine::rx::IReadOnlyReactiveProperty<int32_t>& CurrencyCurrentValue(CurrencyType type) const override {
    return type == CurrencyType::TripleStars ? tripleStars : stars;
  }
  const std::vector<CurrencyType>& CurrencyTypes() const override { return types; }
  std::string GetBalancePrefKey(CurrencyType) const override { return ""; }
  std::string GetCurrencyName(CurrencyType) const override { return ""; }
  void TryTransaction(CurrencyType type, CurrencyUpdateReason reason, int32_t amount) override {
    // Recorded before the balance changes, so an observer of the balance already finds the
    // transaction listed.
    transactions.push_back({type, reason, amount});
    auto& balance = type == CurrencyType::TripleStars ? tripleStars : stars;
    balance.SetValue(balance.Value() + amount);
  }
  engine::rx::ReactiveProperty<int32_t> stars{0}, tripleStars{0};
  std::vector<CurrencyType> types{CurrencyType::Stars, CurrencyType::TripleStars};
  std::vector<Transaction> transactions;
};

class Boosters final : public IAdFreeStarMultiplierDiscounts {
 public:
  const engine::rx::IReadOnlyReactiveProperty<AdFreeStarMultiplierStatus>& AdFreeDoubleStarsTimedDiscountStatus() const override { return doubleStars; }
  const engine::rx::IReadOnlyReactiveProperty<AdFreeStarMultiplierStatus>& AdFreeTripleStarsTimedDiscountStatus() const override { return tripleStars; }
  engine::rx::Disposable SubscribeNewTimedDiscount(std::function<void(const TimedDiscount&)> onGranted) override {
    // Only the latest callback is kept, and since the returned subscription is empty, disposing it
    // does not clear the callback.
    granted = std::move(onGranted);
    return {};
  }
  engine::rx::ReactiveProperty<AdFreeStarMultiplierStatus> doubleStars{AdFreeStarMultiplierStatus{}};
  engine::rx::ReactiveProperty<AdFreeStarMultiplierStatus> tripleStars{AdFreeStarMultiplierStatus{}};
  std::function<void(const TimedDiscount&)> granted;
};

// Never counts down: it records which texts were handed over and which were given back, so the
// tests need no clock.
class Timers final : public ::Localization::IRemainingTimeTextController {
 public:
  ::Localization::RemainingTimeTextEntity ManageText(std::shared_ptr<engine::scene::Text> text, engine::core::DateTime end,
                                             std::string key, ::Localization::RemainingTimeTextFormat format) override {
    managed.push_back({std::move(text), end, std::move(key), format});
    return managed.back();
  }
  void StopManagingText(const ::Localization::RemainingTimeTextEntity& entity) override { stopped.push_back(entity); }
  std::vector<::Localization::RemainingTimeTextEntity> managed, stopped;
};

class RecordedTips final : public IEndGameTutorialService {
 public:
  engine::tasks::Task<bool> ShowTutorialWithGotItButton(std::string text, TutorialMessageZone zone, TutorialLifetime,
                                                        engine::scene::RectTransform* highlight, bool border,
                                                        engine::tasks::CancellationToken token) override {
    shown.push_back(text);
    EXPECT_EQ(zone, TutorialMessageZone::Middle);
    EXPECT_NE(highlight, nullptr);
    EXPECT_TRUE(border);
    // The tip stays open for three frames, ignoring its lifetime task, then answers false, the
    // answer for a tap on got it.
    co_await engine::tasks::DelayFrame(3, token);
    co_return false;
  }
  // Ends at once and records nothing, so a tip shown this way would be missing from shown.
  engine::tasks::Task<> ShowTutorial(std::string, TutorialMessageZone, TutorialLifetime, engine::scene::RectTransform*,
                                     bool, engine::tasks::CancellationToken) override {
    co_return;
  }
  std::vector<std::string> shown;
};

// Members are destroyed in reverse order, so the multiplier goes first and bed, whose scene and
// tweens it works on, goes last.
struct MultiplierBed {
  engine::testing::TestBed bed;
  EndGameMenuObjects menu;
  std::shared_ptr<testkit::BuiltInValues> values = std::make_shared<testkit::BuiltInValues>();
  std::shared_ptr<Wallet> wallet = std::make_shared<Wallet>();
  std::shared_ptr<Boosters> boosters = std::make_shared<Boosters>();
  std::shared_ptr<Timers> timers = std::make_shared<Timers>();
  std::shared_ptr<RecordedTips> tips = std::make_shared<RecordedTips>();
  std::shared_ptr<::Localization::LocalizationManager> localization;
  std::shared_ptr<EndGameStarMultiplier> multiplier;

  MultiplierBed() {
    localization = testkit::EnglishTexts(bed);
    // Load runs the builder that fills menu, so the multiplier, which is given menu's objects, can
    // only be made afterwards.
    bed.Load(
        [this](engine::scene::SceneBuilder& b) { menu = testkit::BuildMenuOnCanvas(b); },
        [this](engine::di::Container& c) { c.Bind<engine::tween::TweenManager>().FromInstance(Borrow(bed.Tweens())); });
    multiplier = std::make_shared<EndGameStarMultiplier>(Borrow(*menu.starMultiplier), Borrow(*menu.buyBooster), values,
                                                         localization, wallet, wallet, boosters, timers, tips);
  }
  // Both boosters get the same end time even when they do not run, so only Active tells a running
  // one. The item count is set straight on the balance and leaves no transaction behind.
  void Run(bool doubleBooster, bool tripleBooster, int32_t tripleStars) {
    const engine::core::DateTime end(2027, 1, 1);
    boosters->doubleStars.SetValue({end, doubleBooster});
    boosters->tripleStars.SetValue({end, tripleBooster});
    wallet->tripleStars.SetValue(tripleStars);
  }
  GameResult Result(int32_t score) const { return GameResult(User::UserLevelStatus::Win3Stars, nullptr, 1.0f, score); }
  // Reads the state back from the scene, independently of GetStarMultiplierVisualState. AdsX2 is
  // the remainder, returned when none of the four roots asked before it is active.
  VS Shown() const {
    const EndGameStarMultiplierExposer& m = *menu.starMultiplier;
    if (m.rewardedStarsCanvasGroup->GetGameObject().ActiveSelf()) return VS::RewardedStars;
    if (m.boosterX3ButtonRoot->ActiveSelf()) return VS::BoosterX3;
    if (m.boosterX2ButtonRoot->ActiveSelf()) return VS::BoosterX2;
    if (m.adsX3ButtonRoot->ActiveSelf()) return VS::AdsX3;
    return VS::AdsX2;
  }
};

// The triple booster outranks the double one, and either outranks the ad button: four owned items
// with the double booster running still give BoosterX2. Without a booster, one owned item turns
// AdsX2 into AdsX3. The level alone decides whether the offer is shown, and a running booster
// disables it.
TEST(EndGameStarMultiplier, TheBlockShowsTheBoosterThatRunsOrTheAdButtonAndTheOfferFromLevel30) {
  const struct {
    bool doubleBooster, tripleBooster;
    int32_t tripleStars, level;
    VS state;
    bool offerShown, offerEnabled;
  } cases[] = {
      {false, false, 0, 29, VS::AdsX2, false, false},  {false, false, 1, 30, VS::AdsX3, true, true},
      {true, false, 4, 30, VS::BoosterX2, true, false}, {true, true, 0, 31, VS::BoosterX3, true, false},
      {false, true, 0, 5, VS::BoosterX3, false, false},
  };
  for (const auto& c : cases) {
    MultiplierBed b;
    b.Run(c.doubleBooster, c.tripleBooster, c.tripleStars);
    b.multiplier->ResetAndPrepareButton(c.level);
    const std::string name = "level " + std::to_string(c.level) + " state " + std::to_string(static_cast<int>(c.state));
    EXPECT_EQ(b.multiplier->GetStarMultiplierVisualState(), c.state) << name;
    EXPECT_EQ(b.Shown(), c.state) << name;
    EXPECT_EQ(b.menu.starMultiplier->rewardedStarsTimerRoot->ActiveSelf(), c.doubleBooster || c.tripleBooster) << name;
    EXPECT_EQ(b.menu.buyBooster->buyBoosterPopupButtonRoot->ActiveSelf(), c.offerShown) << name;
    if (c.offerShown) {
      EXPECT_EQ(b.menu.buyBooster->buyBoosterPopupButton->IsInteractable(), c.offerEnabled) << name;
    }
    // Preparing picks the buttons but leaves the block itself invisible and not interactable.
    EXPECT_FLOAT_EQ(b.menu.starMultiplier->canvasGroup->Alpha(), 0.0f) << name;
    EXPECT_FALSE(b.menu.starMultiplier->canvasGroup->Interactable()) << name;
    if (c.state == VS::AdsX3) {
      EXPECT_EQ(b.menu.starMultiplier->adsX3ButtonCountText->GetText(), "1") << name;
    }
  }
}

// The credit is the score times the multiplier less one. With a score of 5, triple adds 5 * (3 -
// 1) = 10, double adds 5 * (2 - 1) = 5, and a configured 150 adds 5 * 149 = 745, so the label's
// cap of 99 does not limit it. An owned item is spent only when no booster runs, and before the
// stars are credited.
TEST(EndGameStarMultiplier, TheCreditMultipliesTheLevelsStarsOnce) {
  using T = Wallet::Transaction;
  const struct {
    const char* name;
    bool doubleBooster, tripleBooster;
    int32_t tripleStars, tripleValue;
    std::vector<T> transactions;
    int32_t tripleStarsLeft;
  } cases[] = {
      {"ad, two items owned", false, false, 2, 3,
       {{CurrencyType::TripleStars, CurrencyUpdateReason::EndGameStarsRewardedAd, -1},
        {CurrencyType::Stars, CurrencyUpdateReason::EndGameStarsRewardedAd, 10}},
       1},
      {"ad, none owned", false, false, 0, 3, {{CurrencyType::Stars, CurrencyUpdateReason::EndGameStarsRewardedAd, 5}}, 0},
      {"triple booster keeps the items", false, true, 2, 3,
       {{CurrencyType::Stars, CurrencyUpdateReason::EndGameStarsAdFreeMultiplier, 10}}, 2},
      {"both boosters: the triple wins", true, true, 0, 3,
       {{CurrencyType::Stars, CurrencyUpdateReason::EndGameStarsAdFreeMultiplier, 10}}, 0},
      {"double booster", true, false, 3, 3, {{CurrencyType::Stars, CurrencyUpdateReason::EndGameStarsAdFreeMultiplier, 5}}, 3},
      {"configured 150", false, true, 0, 150,
       {{CurrencyType::Stars, CurrencyUpdateReason::EndGameStarsAdFreeMultiplier, 745}}, 0},
  };
  for (const auto& c : cases) {
    MultiplierBed b;
    // Set after the multiplier was constructed, so the value has to be read when it is used and
    // not kept from construction.
    b.values->ints["end_game_rewarded_multiplier_triple_stars"] = c.tripleValue;
    b.Run(c.doubleBooster, c.tripleBooster, c.tripleStars);
    b.multiplier->ResetAndPrepareButton(30);
    EXPECT_TRUE(b.multiplier->ApplyMultiplier(b.Result(5))) << c.name;
    EXPECT_EQ(b.wallet->transactions, c.transactions) << c.name;
    EXPECT_EQ(b.wallet->tripleStars.Value(), c.tripleStarsLeft) << c.name;
    EXPECT_EQ(b.Shown(), VS::RewardedStars) << c.name;
    // The credit also closes the offer, including in the ad rows, where level 30 without a booster
    // had enabled it.
    EXPECT_FALSE(b.menu.buyBooster->buyBoosterPopupButton->IsInteractable()) << c.name;
  }
}

// A multiplier of one would add 5 * (1 - 1) = 0 stars; no zero transaction may be made, and the
// false return reports it.
TEST(EndGameStarMultiplier, AMultiplierOfOneCreditsNothingAndSaysSo) {
  MultiplierBed b;
  b.values->ints["end_game_rewarded_multiplier"] = 1;
  b.multiplier->ResetAndPrepareButton(3);
  EXPECT_FALSE(b.multiplier->ApplyMultiplier(b.Result(5)));
  EXPECT_TRUE(b.wallet->transactions.empty());
}

TEST(EndGameStarMultiplier, TheTripleLabelIsCappedAt99AndTheDoubleIsNot) {
  MultiplierBed b;
  b.values->ints["end_game_rewarded_multiplier"] = 120;
  b.values->ints["end_game_rewarded_multiplier_triple_stars"] = 150;
  b.multiplier->PrepareLabels();
  const EndGameStarMultiplierExposer& m = *b.menu.starMultiplier;
  EXPECT_EQ(m.adsX2ButtonText->GetText(), "x120");
  EXPECT_EQ(m.boosterX2ButtonText->GetText(), "x120");
  EXPECT_EQ(m.adsX3ButtonText->GetText(), "x99");
  EXPECT_EQ(m.boosterX3ButtonText->GetText(), "x99");
}

TEST(EndGameStarMultiplier, ABoosterRunsTwoCountdownsUntilTheMenuCloses) {
  MultiplierBed b;
  b.bed.Log();
  b.Run(false, true, 0);
  b.multiplier->ResetAndPrepareButton(30);
  const EndGameStarMultiplierExposer& m = *b.menu.starMultiplier;
  // A running booster has one countdown on its button and one beside the rewarded stars, managed
  // in that order and with the same end time.
  ASSERT_EQ(b.timers->managed.size(), 2u);
  EXPECT_EQ(b.timers->managed[0].Textfield.get(), m.boosterX3ButtonTimerText.Get());
  EXPECT_EQ(b.timers->managed[1].Textfield.get(), m.rewardedStarsTimerText.Get());
  for (const auto& entity : b.timers->managed) {
    EXPECT_EQ(entity.EndDate, engine::core::DateTime(2027, 1, 1));
    EXPECT_EQ(entity.Format, ::Localization::RemainingTimeTextFormat::DigitalTimer);
  }
  b.multiplier->PrepareStarMultiplierButton();  // again, without the menu closing
  EXPECT_TRUE(b.bed.Log().Contains("Trying to prepare ad-free timer twice"));
  b.multiplier->StopTimers();
  // Two preparations managed two texts each, so four entities must have been given back by now.
  // The second StopTimers finds none left and adds nothing.
  EXPECT_EQ(b.timers->stopped.size(), 4u);
  b.multiplier->StopTimers();
  EXPECT_EQ(b.timers->stopped.size(), 4u);
}

TEST(EndGameStarMultiplier, TheActivationShowsTheBoosterAndItsDurationThenWaitsForGotIt) {
  MultiplierBed b;
  b.multiplier->ResetAndPrepareButton(30);
  // Calls the callback the multiplier subscribed; if none had been stored, the empty std::function
  // would throw std::bad_function_call.
  b.boosters->granted({TimedDiscountType::AdFreeTripleStars, 45});
  // The 999 must not replace the 45 minutes, which the tip text below confirms.
  b.boosters->granted({static_cast<TimedDiscountType>(2), 999});  // another kind of discount
  b.Run(false, true, 0);
  // No frame runs between this call and the next two checks, so the new state and the tip must
  // both come before the activation's first wait.
  auto activation = b.multiplier->HandleAdFreeStarMultiplierActivation(engine::tasks::CancellationToken::None());
  EXPECT_EQ(b.Shown(), VS::BoosterX3);
  EXPECT_EQ(b.tips->shown, (std::vector<std::string>{"Your stars will be boosted for 45 minutes."}));
  // The fake tip lasts three frames: after two the activation is still waiting, after four it has
  // ended.
  b.bed.RunFrames(2);
  EXPECT_FALSE(activation.IsCompleted());
  b.bed.RunFrames(2);
  EXPECT_TRUE(activation.IsCompletedSuccessfully());
}

TEST(EndGameStarMultiplier, AnUnknownVisualStateIsRefused) {
  MultiplierBed b;
  // Caught by hand so that the parameter name can be checked too; reaching FAIL means the value
  // was accepted.
  try {
    b.menu.starMultiplier->SetVisualState(static_cast<VS>(7));
    FAIL() << "no exception";
  } catch (const Brovik::Common::ArgumentOutOfRangeException& e) {
    EXPECT_EQ(e.ParamName(), "visualState");
  }
}

// The scripted tips answer with HandleStarMultiplier, ApplyMultiplier returns false, and the flow
// must still arrive at WaitingWithTimer rather than stay with the multiplier.
TEST(GameCompletedController, AMultiplierThatCreditsNothingReturnsToTheCountdown) {
  testkit::EndGameBed b;
  b.tips = std::make_shared<testkit::ScriptedTips>();
  b.Load();  // the hidden multiplier credits nothing
  b.WinLevel(5);
  b.OpenMenu();
  ASSERT_TRUE(b.RunUntil(State::WaitingForTutorials));
  b.tips->Answer(GameCompletedMenuEvent::HandleStarMultiplier);
  EXPECT_EQ(b.Now(), State::WaitingWithTimer);  // there is no row from the tips straight to the countdown
}

}  // namespace star_multiplier_test
}  // namespace
}  // namespace Lettora::Scripts::Runtime::EndGame
