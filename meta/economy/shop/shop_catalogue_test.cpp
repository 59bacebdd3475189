/*
 * Checks the shop catalogue from its text form to its use by the remote configuration controller.
 * The first tests parse and write the JSON alone. The next build offers through a test registry
 * and query them against a recording store. The last run the controller with a fake asset loader,
 * store and frame loop, pushing the start-up request and then running frames so that queued
 * answers arrive. Each table row that needs a fixture makes a new one, so purchases and logs do
 * not leak between rows.
 */
#include "meta/economy/shop/shop_catalogue.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/frame_loop.h"
#include "meta/economy/shop/shop_remote_configuration_controller.h"
#include "meta/economy/shop/shop_test_kit.h"
#include "meta/rewards/rewards_test_kit.h"
#include "platform/testing/platform_test_kit.h"

namespace Lettora::Scripts::Runtime::Shop {
namespace shop_catalogue_test {

using Currencies::CurrencyType;
using engine::sdk::ProductDefinition;
using engine::sdk::ProductType;

TEST(ShopCatalogueJson, RefusesACatalogueWithoutItsRequiredArraysOrWithMembersOfTheWrongKind) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // Offers are numbered from one in the messages, so the first array element is "offer 1". The
  // value 4294967296 is 2^32, one more than even an unsigned 32-bit integer can hold. The row with
  // a content lacking its type gives only the start of its message, leaving the rest open.
  const Case cases[] = {
      {R"([])", "a shop catalogue is a JSON object"},
      {R"({"sp":[]})", "the catalogue needs the array \"p\""},
      {R"({"p":[]})", "the catalogue needs the array \"sp\""},
      {R"({"p":[{"pid":"a"}],"sp":[]})", "offer 1 needs the array \"pc\""},
      {R"({"p":[{"pid":1,"pc":[]}],"sp":[]})", "offer 1: \"pid\" is a string"},
      {R"({"p":[{"pid":"a","pip":1,"pc":[]}],"sp":[]})", "offer 1: \"pip\" is a bool"},
      {R"({"p":[{"pid":"a","pb":4294967296,"pc":[]}],"sp":[]})", "offer 1: \"pb\" must be a 32-bit integer"},
      {R"({"p":[{"pid":"a","pc":[{"rc":{}}]}],"sp":[]})", "offer 1: "},
      {R"({"p":[],"sp":[3]})", "a starter pack is a product id string"},
  };
  for (const Case& c : cases) {
    ::Rewardables::testkit::ExpectRefused([](const std::string& text) { ShopRemoteConfigurationJson::Parse(text); }, c.text,
                                          c.reason);
  }
}

TEST(ShopCatalogueJson, AbsentMembersTakeTheirDefaultsAndExtremeValuesRoundTrip) {
  // The unknown member "extra" must be ignored, not refused, and each absent member must come back
  // as an empty string, 0 or false.
  const auto parsed = ShopRemoteConfigurationJson::Parse(R"({"p":[{"pid":"a","pc":[],"extra":1}],"sp":[]})");
  ASSERT_EQ(parsed.Products.size(), 1u);
  EXPECT_EQ(parsed.Products[0], (ShopProductJson{{"a", "", "", "", "", 0, false, false}, {}}));

  ShopRemoteConfigurationJson extreme;
  // Covers what is easily lost in writing: a quote and a backslash that need escaping, a two-byte
  // UTF-8 character, both ends of the 32-bit range, and a content whose configuration is itself
  // JSON text.
  extreme.Products.push_back({{"a\"\\\xc3\xa9", "b", "i", "t", "k", std::numeric_limits<int32_t>::min(), true, true},
                              {::Rewardables::RewardableJson{1, R"({"ca":2147483647,"ct":1})"}}});
  extreme.Products.push_back({{"", "", "", "", "", std::numeric_limits<int32_t>::max(), false, false}, {}});
  extreme.StarterPacks = {"a", ""};
  // Equality covers the whole structure, so a member that is written but not read, or the reverse,
  // fails here.
  EXPECT_EQ(ShopRemoteConfigurationJson::Parse(extreme.ToText()), extreme);
}

// Offers built from the kit's catalogue, with a store beside them. The base supplies the frame
// loop and the registry, which exist before these members are initialised from them.
struct Catalogue : testkit::Registry {
  engine::sdk::RecordingInAppStore store{bed.Loop()};
  ShopRemoteConfiguration catalogue =
      ShopRemoteConfiguration::Build(ShopRemoteConfigurationJson::Parse(testkit::kCatalogue), *registry);

  // The products are set before Initialize and a frame is run after it, so the store can answer
  // before the test goes on to read prices.
  void Ready(std::vector<engine::sdk::StoreProduct> products) {
    store.SetCatalogue(std::move(products));
    store.Initialize(catalogue.GetShopConfiguration(), [](bool) {});
    bed.RunFrames(1);
  }
};

TEST(ShopCatalogue, RegistersEveryIdThenEveryDiscountIdKeepingOnlyAdRemovalAndTheInfiniteHourglass) {
  Catalogue c;
  // Seven main ids in catalogue order, then the two discount ids. "special" is kept because it
  // holds an ad removal and "forever" because it holds the infinite hourglass, while
  // "forever.flash" is consumable like every discount id.
  const std::vector<ProductDefinition> expected{
      {"coins", ProductType::Consumable},
      {"pack", ProductType::Consumable},
      {"com.velmora.lettora.stopads", ProductType::NonConsumable},
      {"special", ProductType::NonConsumable},
      {"forever", ProductType::NonConsumable},
      {"com.velmora.lettora.treasure.chest", ProductType::Consumable},
      {"twice", ProductType::Consumable},
      {"coins.flash", ProductType::Consumable},
      {"forever.flash", ProductType::Consumable},
  };
  EXPECT_EQ(c.catalogue.GetShopConfiguration(), expected);
  EXPECT_EQ(c.catalogue.Products[6]->Contents.size(), 2u) << "the content no factory builds is dropped";
  // Products[2] also removes ads and comes earlier, but with a single content it fails the test
  // for two or more, so the answer is Products[3].
  EXPECT_EQ(c.catalogue.GetStopAdsSpecialOfferProduct(), c.catalogue.Products[3]);
  c.catalogue.Products.erase(c.catalogue.Products.begin() + 3);
  EXPECT_EQ(c.catalogue.GetStopAdsSpecialOfferProduct(), nullptr) << "the plain ad removal is never the special offer";
}

TEST(ShopCatalogue, CurrencyAmountsAnswerFromEitherIdAndTheFirstMatchingContent) {
  Catalogue c;
  const ShopRemoteConfiguration& s = c.catalogue;
  // "coins.flash" is the discount id of the offer "coins", so it answers with that offer's amount.
  EXPECT_EQ(s.GetCurrencyAmountFromProduct("coins.flash", CurrencyType::Coins), 100);
  EXPECT_EQ(s.GetCurrencyAmountFromProduct("twice", CurrencyType::Coins), 7);
  EXPECT_EQ(s.GetCurrencyAmountFromProduct("pack", CurrencyType::BonusHint), 4);
  // Here the offer exists but lacks the currency; in the next line the offer itself is missing.
  // Both give nullopt, never 0.
  EXPECT_EQ(s.GetCurrencyAmountFromProduct("pack", CurrencyType::BonusShuffle), std::nullopt);
  EXPECT_EQ(s.GetCurrencyAmountFromProduct("unknown", CurrencyType::Coins), std::nullopt);
  EXPECT_EQ(s.GetCurrencyAmountFromProduct("", CurrencyType::Coins), std::nullopt) << "an empty discount id sells nothing";
}

TEST(ShopCatalogue, StorePricesFillTheSharedOffersAndAnUnknownIdReadsZero) {
  Catalogue c;
  // Both pointers are taken before the prices arrive, to show that FillPrices updates these same
  // objects and does not replace them.
  const ShopProductPtr coins = c.catalogue.Products[0];
  const ShopProductPtr pack = c.catalogue.Products[1];
  c.Ready({{"coins", "", {}, 1.99, "1,99 €", "EUR", "", ""}, {"coins.flash", "", {}, 0.99, "0,99 €", "EUR", "", ""},
           {"pack", "", {}, 4.99, "4,99 €", "EUR", "", ""}});
  c.catalogue.FillPrices(c.store);
  EXPECT_EQ(coins->Price, 1.99);
  EXPECT_EQ(coins->PriceString, "1,99 €");
  EXPECT_EQ(coins->DiscountPrice, 0.99);
  EXPECT_EQ(coins->DiscountPriceString, "0,99 €");
  EXPECT_EQ(pack->DiscountPriceString, "") << "no discount id";
  EXPECT_TRUE(pack->PriceInitialisedFromIAP);
  EXPECT_FALSE(c.catalogue.Products[6]->PriceInitialisedFromIAP);
  EXPECT_EQ(c.catalogue.Products[6]->Price, 0);

  // Emptying the store's products and filling again shows that old prices are overwritten with
  // zero and do not linger.
  c.store.SetCatalogue({});
  c.catalogue.FillPrices(c.store);
  EXPECT_EQ(coins->Price, 0);
  EXPECT_EQ(coins->PriceString, "");
  EXPECT_TRUE(coins->PriceInitialisedFromIAP) << "never cleared";
}

TEST(ShopCatalogue, StarterPacksLastUntilTheFirstPurchaseOfAnOfferWithoutAdRemoval) {
  struct Case {
    const char* owned;  // null: nothing bought
    bool show;
  };
  // "special" leaves the packs showing because it includes an ad removal. "forever" is also
  // non-consumable but removes no ads, so it ends them, as does a purchase under a discount id
  // such as "coins.flash".
  const Case cases[] = {{nullptr, true}, {"com.velmora.lettora.stopads", true}, {"special", true},
                        {"coins", false}, {"coins.flash", false}, {"forever", false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.owned ? k.owned : "nothing");
    Catalogue c;
    if (k.owned) c.store.SetOwned(k.owned);
    EXPECT_EQ(c.catalogue.ShowStarterPack(c.store), k.show);
  }
}

// A controller with everything it needs, plus counters for the two signals it sends. The
// controller is declared after the request source, loader and store because members are
// initialised in order and it takes all three.
struct CatalogueLoad : testkit::Registry {
  std::shared_ptr<PlatformTestKit::SignalSource<Startup::WantToInitializeShopRemote>> requests =
      std::make_shared<PlatformTestKit::SignalSource<Startup::WantToInitializeShopRemote>>();
  std::shared_ptr<PlatformTestKit::FrameAssetLoader> assets = std::make_shared<PlatformTestKit::FrameAssetLoader>(bed.Loop());
  std::shared_ptr<engine::sdk::RecordingInAppStore> store = std::make_shared<engine::sdk::RecordingInAppStore>(bed.Loop());
  std::shared_ptr<ShopRemoteConfigurationController> controller =
      std::make_shared<ShopRemoteConfigurationController>(requests, registry, assets, store);
  int initialized = 0;
  int completed = 0;
  engine::rx::CompositeDisposable watch;

  // Subscribes before pushing the request, so that neither signal can be missed, then runs three
  // frames for the load and the store's answer.
  void Start() {
    controller->Initialize();
    // The controller is observable for more than one type; the cast picks the stream to subscribe
    // to.
    watch.Add(static_cast<Common::IObservable<Startup::ShopRemoteInitializedInfo>&>(*controller)
                  .Subscribe([this](const Startup::ShopRemoteInitializedInfo&) { ++initialized; }));
    watch.Add(static_cast<Common::IObservable<ShopRemoteConfigCompletedInfo>&>(*controller)
                  .Subscribe([this](const ShopRemoteConfigCompletedInfo&) { ++completed; }));
    requests->Push();
    bed.RunFrames(3);
  }
  // The subscriptions capture this fixture, so they are ended before the controller is disposed
  // and before the counters go away.
  ~CatalogueLoad() {
    watch.Dispose();
    controller->Dispose();
  }
};

TEST(ShopRemoteConfiguration, ReadsItsAssetThenSetsTheStoreUpWithItsProductsAndPricesThem) {
  CatalogueLoad l;
  l.assets->Put("ShopConfig", testkit::kCatalogue);
  // The store knows one product of the catalogue, which is enough to show that pricing ran after
  // the store was set up.
  l.store->SetCatalogue({{"coins", "", {}, 1.99, "1,99 €", "EUR", "", ""}});
  l.Start();
  EXPECT_EQ(l.initialized, 1);
  EXPECT_EQ(l.completed, 1);
  EXPECT_TRUE(l.assets->AllReleased());
  ASSERT_EQ(l.store->InitializeCalls().size(), 1u);
  // Seven offers plus two discount ids make nine definitions, while the built catalogue below
  // still counts seven products.
  EXPECT_EQ(l.store->InitializeCalls()[0].size(), 9u);
  ASSERT_EQ(l.controller->ShopRemoteConfig().Products.size(), 7u);
  EXPECT_EQ(l.controller->ShopRemoteConfig().Products[0]->PriceString, "1,99 €");
  EXPECT_EQ(l.controller->ShopRemoteConfig().StarterPacks, std::vector<std::string>{"pack"});
}

TEST(ShopRemoteConfiguration, StarterPacksEndAtTheFirstSaleOfAConsumableWithoutAdRemovalAndStayEnded) {
  struct Case {
    const char* sold;
    bool declined;
    bool show;
  };
  // The store keeps no record of consumables: only the sales themselves tell.
  const Case cases[] = {{"coins", false, false}, {"coins.flash", false, false}, {"pack", false, false},
                        {"com.velmora.lettora.stopads", false, true}, {"special", false, true}, {"coins", true, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.sold) + (k.declined ? " declined" : ""));
    CatalogueLoad l;
    auto preferences = l.bed.Preferences();
    // Replaces the fixture's controller before Start with one that has preferences, where the end
    // of the starter packs can be remembered.
    l.controller = std::make_shared<ShopRemoteConfigurationController>(l.requests, l.registry, l.assets, l.store, preferences);
    l.assets->Put("ShopConfig", testkit::kCatalogue);
    l.store->SetCatalogue({{k.sold, "", {}, 1.99, "1,99 €", "EUR", "", ""}});
    if (k.declined) l.store->SetPurchaseOutcome(k.sold, {engine::sdk::PurchaseFailureReason::PaymentDeclined});
    l.Start();
    // Shows that the packs are offered before the sale, so a false result afterwards comes from
    // the sale itself.
    ASSERT_TRUE(l.controller->ShowStarterPack());
    l.store->Purchase(k.sold);
    l.bed.RunFrames(3);
    EXPECT_EQ(l.controller->ShowStarterPack(), k.show);
    // Built after the sale over the same preferences, so it cannot have heard the sale and must
    // answer from what was kept.
    auto again = std::make_shared<ShopRemoteConfigurationController>(l.requests, l.registry, l.assets, l.store, preferences);
    EXPECT_EQ(again->ShowStarterPack(), k.show) << "at the next launch";
  }
}

TEST(ShopRemoteConfiguration, ADamagedOrMissingAssetIsLoggedAndStartUpGoesOnWithAnEmptyShop) {
  struct Case {
    const char* name;
    const char* text;  // null: the load fails
    const char* logged;
  };
  // Three ways to fail: the load itself, text that is cut off, and valid JSON that lacks a
  // required array. The malformed row stops at the JSON library's error name, so the library's
  // exact wording does not matter.
  const Case cases[] = {
      {"missing", nullptr, "Failed to Initialize ShopRemote config. no such asset"},
      {"malformed", "{\"p\":", "Failed to Initialize ShopRemote config. ShopConfig: [json.exception.parse_error"},
      {"incomplete", R"({"p":[{"pid":"a"}],"sp":[]})", "Failed to Initialize ShopRemote config. ShopConfig: offer 1 needs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CatalogueLoad l;
    if (c.text) {
      l.assets->Put("ShopConfig", c.text);
    } else {
      l.assets->FailWith("ShopConfig", "no such asset");
    }
    l.Start();
    // The initialised signal must be sent even after a failure, and the asset must still be
    // released.
    EXPECT_EQ(l.initialized, 1);
    EXPECT_TRUE(l.bed.Log().Contains(c.logged));
    EXPECT_TRUE(l.controller->ShopRemoteConfig().Products.empty());
    EXPECT_TRUE(l.assets->AllReleased());
    EXPECT_EQ(l.completed, 1) << "the store still answers, with nothing to price";
  }
}

}  // namespace shop_catalogue_test
}  // namespace Lettora::Scripts::Runtime::Shop
