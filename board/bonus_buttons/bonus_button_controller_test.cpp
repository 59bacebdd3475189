/*
 * Drives the controller through a pushed currency stream and settable discount properties, then
 * reads the plain button copies it was given. There is no scene button and no config service, so
 * the in-game copy is written directly and the expected prices are the built-in ones. Each test
 * begins with a load of 0, so the badge is hidden and the price shows.
 */
#include "board/bonus_buttons/bonus_button_controller.h"

#include <gtest/gtest.h>

#include <memory>

#include "ui/flow/levelflow/level_flow_test_kit.h"

namespace Lettora::Scripts::Runtime::Proto {
namespace {

using Currencies::CurrencyType;
using Currencies::CurrencyUpdate;
using Currencies::CurrencyUpdateReason;
namespace td = TimedDiscounts;

// The properties are public so that a test can set a discount directly; the controller sees them
// only through the read-only interface.
class Discounts final : public td::ITimedDiscountStatusProperties {
 public:
  const engine::rx::IReadOnlyReactiveProperty<td::TimedDiscountStatus>& BonusWordStarBoost() const override { return star; }
  const engine::rx::IReadOnlyReactiveProperty<td::TimedDiscountStatus>& RevealWord() const override { return word; }
  const engine::rx::IReadOnlyReactiveProperty<td::TimedDiscountStatus>& RevealLetter() const override { return letter; }
  const engine::rx::IReadOnlyReactiveProperty<td::TimedDiscountStatus>& Shuffle() const override { return shuffle; }
  engine::rx::ReactiveProperty<td::TimedDiscountStatus> star, word, letter, shuffle;
};

// The controller keeps raw pointers to the counts, so they are declared before it and outlive it.
// Only the reveal-word hint has copies; the other hints' null copies must be skipped without
// effect.
struct ButtonsBed {
  BonusButtonCount inGame, purchase, animation, triple;
  std::shared_ptr<::Transitions::testkit::PushStream<Currencies::ICurrencyUpdateStream, CurrencyUpdate>> updates =
      std::make_shared<::Transitions::testkit::PushStream<Currencies::ICurrencyUpdateStream, CurrencyUpdate>>();
  std::shared_ptr<Discounts> discounts = std::make_shared<Discounts>();
  std::unique_ptr<BonusButtonController> controller;
  ButtonsBed() {
    BonusButtonController::Dependencies d;
    d.revealWord = {&inGame, &purchase, &animation};
    d.tripleStars = &triple;
    d.userBonusUpdateStream = updates;
    d.discounts = discounts;
    controller = std::make_unique<BonusButtonController>(d);
    controller->Initialize();
  }
  ~ButtonsBed() { controller->Dispose(); }
  // `amount` is the final count, not a difference: pushing 3 and then 4 leaves 4.
  void Update(CurrencyUpdateReason reason, int32_t amount, CurrencyType type = CurrencyType::BonusRevealWord) {
    updates->Push(CurrencyUpdate{reason, type, 0, amount});
  }
};

TEST(BonusButtonController, TheLoadResetsEveryCopyAndAPurchaseWaitsOnlyOnThePopupsCopy) {
  ButtonsBed b;
  b.Update(CurrencyUpdateReason::Loading, 0);
  for (auto* copy : {&b.inGame, &b.purchase, &b.animation}) {
    EXPECT_TRUE(copy->PriceShown());
    EXPECT_EQ(copy->PriceText(), "120");
  }
  // For a purchase only IsAnimationPurchase is true, so the popup's copy holds 3 as pending while
  // the other two apply it.
  b.Update(CurrencyUpdateReason::EarnFromPurchase, 3);
  EXPECT_EQ(b.inGame.Shown(), 3) << "the in-game badge at once";
  EXPECT_EQ(b.purchase.Shown(), 0) << "the popup's badge waits for its animation";
  EXPECT_EQ(b.animation.Shown(), 3);
  // Now the roles swap: the reward animation's copy keeps 3 with 4 pending, and the in-game copy
  // applies 4.
  b.Update(CurrencyUpdateReason::EarnFromMission, 4);
  EXPECT_EQ(b.inGame.Shown(), 4);
  EXPECT_EQ(b.animation.Shown(), 3) << "the reward animation updates its copy on arrival";
  b.Update(CurrencyUpdateReason::Loading, 2, CurrencyType::TripleStars);
  EXPECT_TRUE(b.triple.BadgeShown());
  b.Update(CurrencyUpdateReason::Loading, 2, CurrencyType::Coins);  // other currencies change nothing
  EXPECT_EQ(b.inGame.Shown(), 4);
}

TEST(BonusButtonController, ADiscountChangesThePriceOnTheInGameAndPopupCopiesAtOnce) {
  ButtonsBed b;
  b.Update(CurrencyUpdateReason::Loading, 0);
  EXPECT_EQ(b.controller->GetRevealWordCurrencyCost(), 120);
  // Setting the property runs OnDiscount before the next line, with no currency update needed.
  b.discounts->word.SetValue({.Active = true});
  EXPECT_EQ(b.controller->GetRevealWordCurrencyCost(), 60);
  EXPECT_EQ(b.inGame.PriceText(), "60");
  EXPECT_TRUE(b.inGame.Discounted());
  EXPECT_TRUE(b.purchase.Discounted());
  // This copy received the new price text through SetCoinAmount, but not the discount flag.
  EXPECT_FALSE(b.animation.Discounted()) << "kept until its animation plays the discount";
  // Each hint reads its own property, so the word discount leaves these at full price.
  EXPECT_EQ(b.controller->GetRevealLetterCurrencyCost(), 70);
  EXPECT_EQ(b.controller->GetShuffleCurrentCost(), 80);
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Proto
