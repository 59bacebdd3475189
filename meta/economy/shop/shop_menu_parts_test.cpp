/*
 * Checks three parts of the shop menu: the rule that picks the listed offers, the countdown's
 * wording and the coin counter. The first two are plain functions run over tables of cases. The
 * counter tests build a scene with one text, push balance changes and landing coins through
 * subjects they hold, and move time by hand, so the text can be compared between steps.
 */
#include <gtest/gtest.h>

#include "engine/di/container.h"
#include "engine/rx/subject.h"
#include "engine/scene/canvas.h"
#include "engine/scene/scene_builder.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/economy/shop/currency_counter.h"
#include "meta/economy/shop/shop_list.h"
#include "meta/economy/shop/shop_test_kit.h"
#include "platform/localisation/localisation_test_kit.h"

namespace Lettora::Scripts::Runtime::Shop {
namespace shop_menu_parts_test {

using Currencies::CurrencyType;
using Reason = Currencies::CurrencyUpdateReason;
using Update = CurrencyAnimationController::Update;

TEST(ShopList, ListsPricedOffersWithoutPromotionsAdRemovalUntilDoneAndStarterPacksUntilTheFirstPurchase) {
  testkit::Registry r;
  const auto catalogue = ShopRemoteConfiguration::Build(ShopRemoteConfigurationJson::Parse(R"({"p":[
    {"pid":"coins","pc":[{"rt":1,"rc":{"ct":1,"ca":100}}]},
    {"pid":"unpriced","pc":[{"rt":1,"rc":{"ct":1,"ca":100}}]},
    {"pid":"twoforone","pitfo":true,"pc":[{"rt":1,"rc":{"ct":1,"ca":100}}]},
    {"pid":"sand","pc":[{"rt":1,"rc":{"ct":9,"ca":3}}]},
    {"pid":"forever","pc":[{"rt":7}]},
    {"pid":"spin","pc":[{"rt":11}]},
    {"pid":"discount","pc":[{"rt":4,"rc":{"t":2,"d":30}}]},
    {"pid":"noads","pc":[{"rt":3}]},
    {"pid":"special","pc":[{"rt":3},{"rt":1,"rc":{"ct":1,"ca":100}}]},
    {"pid":"starter","pip":true,"pc":[{"rt":1,"rc":{"ct":1,"ca":100}}]},
    {"pid":"com.velmora.lettora.treasure.chest","pc":[{"rt":6}]}
  ],"sp":["starter"]})"), *r.registry);
  // Only one offer is left without a price, so that explains the absence of unpriced alone. The
  // sand, forever, spin, discount and treasure chest offers are priced and must still stay out of
  // all three lists.
  for (const auto& offer : catalogue.Products) offer->Price = offer->Id == "unpriced" ? 0 : 1.99;
  struct Case {
    bool showStarterPack;
    bool adsRemoved;
    std::vector<std::string> listed;
  };
  // Lists are compared in catalogue order. The offer special stays out even while ads are not
  // removed, although noads, with ad removal alone, is listed then. The last case differs from the
  // first in adsRemoved only, so noads goes and starter stays.
  const Case cases[] = {
      {true, false, {"coins", "noads", "starter"}},
      {false, false, {"coins", "noads"}},
      {true, true, {"coins", "starter"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.showStarterPack) + std::to_string(c.adsRemoved));
    std::vector<std::string> listed;
    for (const auto& offer : catalogue.Products) {
      if (IsListed(*offer, catalogue.StarterPacks, c.showStarterPack, c.adsRemoved)) listed.push_back(offer->Id);
    }
    EXPECT_EQ(listed, c.listed);
  }
}

TEST(ShopList, AFlashSalesCountdownReadsInHoursAndMinutesThenMinutesAndSecondsThenSeconds) {
  struct Case {
    double seconds;
    RemainingTimeText text;
  };
  // Values sit on both sides of each change of form. 3725 s is 1 h 2 min 5 s and loses the 5 s;
  // 90061 s gives 25 h, as hours do not roll over into days. 3599.9 is cut to 59 min 59 s, not
  // rounded up to a full hour. The seconds form leaves its second argument at 0, and a negative
  // time reads as 0.
  const Case cases[] = {
      {3725, {"ShopMenu_Item_RemainingTime_1", 1, 2}},
      {3600, {"ShopMenu_Item_RemainingTime_1", 1, 0}},
      {90061, {"ShopMenu_Item_RemainingTime_1", 25, 1}},
      {3599.9, {"ShopMenu_Item_RemainingTime_2", 59, 59}},
      {125, {"ShopMenu_Item_RemainingTime_2", 2, 5}},
      {60, {"ShopMenu_Item_RemainingTime_2", 1, 0}},
      {59, {"ShopMenu_Item_RemainingTime_3", 59, 0}},
      {0, {"ShopMenu_Item_RemainingTime_3", 0, 0}},
      {-4, {"ShopMenu_Item_RemainingTime_3", 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(ShopRemainingTime(c.seconds), c.text);
  }
}

class CoinUpdates final : public Currencies::ICurrencyUpdateStream {
 public:
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Update> observer) override {
    return subject.SubscribeObserver(std::move(observer));
  }
  engine::rx::Subject<Update> subject;
};

struct Counter {
  engine::testing::TestBed bed;
  std::shared_ptr<CoinUpdates> updates = std::make_shared<CoinUpdates>();
  std::shared_ptr<testkit::RecordingAnimations> animations = std::make_shared<testkit::RecordingAnimations>();
  engine::scene::Text* text = nullptr;
  std::shared_ptr<CurrencyAnimationController> controller;

  Counter() {
    bed.Load(
        [this](engine::scene::SceneBuilder& b) {
          text = &b.AddText(b.AddCanvas("Canvas").GetGameObject(), "Count", {}, "");
          b.Bind("GameMenuSoftCurrencyText", *text);
        },
        [this](engine::di::Container& c) {
          ::Localization::test_kit::BindLocalisedTexts(c);
          c.Bind<Currencies::ICurrencyUpdateStream>().FromInstance(updates);
          c.Bind<Animations::IAnimationRewardsController>().FromInstance(animations);
          c.Bind<engine::tween::TweenManager>().FromInstance(bed.SharedTweens());
          Common::BindingExtensions::BindController<CurrencyAnimationController>(c);
          container = &c;
        });
    // Load has to come first: its second function sets container, which is null until then.
    controller = container->Resolve<CurrencyAnimationController>();
  }
  // The amount is the signed change and final the balance after it, so spending 50 out of 200 is
  // passed as -50 and 150.
  void Change(Reason reason, int32_t amount, int32_t final, CurrencyType type = CurrencyType::Coins) {
    updates->subject.OnNext({reason, type, amount, final});
  }
  void Wait(double seconds) { bed.Advance(engine::core::Seconds(seconds)); }
  std::string Shown() const { return text->GetText(); }
  engine::di::Container* container = nullptr;
};

TEST(CurrencyCounter, ALoadIsWrittenAtOnceAndAPurchaseWaitsForTheFirstCoinThenCountsUp) {
  Counter c;
  c.Change(Reason::Loading, 50, 50);
  EXPECT_EQ(c.Shown(), "50");
  c.Change(Reason::EarnFromPurchase, 1000, 1050);
  // Three seconds is longer than a whole count takes, so a count that had not waited for a coin
  // would already show 1,050.
  c.Wait(3);
  EXPECT_EQ(c.Shown(), "50") << "no coin has landed";
  c.Change(Reason::Loading, 7, 7, CurrencyType::Stars);
  EXPECT_EQ(c.Shown(), "50") << "another currency is not counted";
  c.animations->coins.OnNext({});
  c.Wait(1);
  EXPECT_NE(c.Shown(), "50");
  EXPECT_NE(c.Shown(), "1,050");
  c.Wait(1.1);
  EXPECT_EQ(c.Shown(), "1,050");
  EXPECT_FALSE(c.controller->Waiting());
  // Nothing is waiting any more, so this coin must not start the 1,000 again.
  c.animations->coins.OnNext({});
  c.Wait(2.1);
  EXPECT_EQ(c.Shown(), "1,050") << "later coins only land";
}

TEST(CurrencyCounter, ASpendCountsAtOnceAndANewCountCompletesTheRunningOne) {
  Counter c;
  c.Change(Reason::Loading, 200, 200);
  c.Change(Reason::SpendForBonusRevealWord, -50, 150);
  c.Wait(0.5);
  EXPECT_NE(c.Shown(), "200");
  c.Change(Reason::SpendForBonusRevealWord, -50, 100);
  // No time passes between the second spend and this check, so the 150 is written while the change
  // is handled, not by a later frame.
  EXPECT_EQ(c.Shown(), "150") << "the running count jumped to its end, the next one starts from there";
  c.Wait(2.1);
  EXPECT_EQ(c.Shown(), "100");
}

TEST(CurrencyCounter, ASecondRewardBeforeAnyCoinReplacesTheFirst) {
  Counter c;
  c.Change(Reason::Loading, 10, 10);
  c.Change(Reason::EarnFromPurchase, 100, 110);
  // The waiting change is overwritten, not added to: the coin starts a count from 115 - 5 = 110 up
  // to 115, and the first reward's 100 appears at once without being counted.
  c.Change(Reason::EarnFromMission, 5, 115);
  c.animations->coins.OnNext({});
  EXPECT_EQ(c.Shown(), "110") << "counts from the final amount less the second change";
  c.Wait(2.1);
  EXPECT_EQ(c.Shown(), "115");
}

}  // namespace shop_menu_parts_test
}  // namespace Lettora::Scripts::Runtime::Shop
