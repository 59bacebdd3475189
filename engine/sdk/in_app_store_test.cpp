/*
 * Checks a store that answers initialisation, purchases and restores on a later frame. The
 * contract tests go through the interface and run on each implementation listed in the
 * instantiation, while the others drive the recording store directly, setting its catalogue and
 * outcomes. A test makes a request, runs frames on its bed and only then looks at what the
 * callbacks or a PurchaseLog gathered. Logs are subscribed before the requests they are to
 * observe.
 */
#include "engine/sdk/in_app_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rx/disposable.h"
#include "engine/sdk/contract_test_kit.h"

namespace engine::sdk {
namespace {

using testing::ContractTest;
using testing::Implementation;

// The game's list has stop_ads as NonConsumable while the catalogues below have it as Consumable,
// so a test can tell which of the two types the store goes by.
const std::vector<ProductDefinition> kProducts{{"coins_small", ProductType::Consumable},
                                                {"stop_ads", ProductType::NonConsumable}};

/// Every purchase answer as "Purchased:<id>" or "Failed:<id>:<reason>".
class PurchaseLog {
 public:
  explicit PurchaseLog(const IInAppStore& store) {
    // Restores arrive on the same stream as purchases and only the restored flag tells them apart,
    // so a restored stop_ads is logged as "Restored:stop_ads". The callback captures this, so the
    // log must stay where it is while subscribed.
    subs_.Add(store.Purchased().Subscribe([this](const StorePurchase& p) {
      entries.push_back((p.restored ? "Restored:" : "Purchased:") + p.product.id);
    }));
    subs_.Add(store.PurchaseFailed().Subscribe([this](const PurchaseFailure& f) {
      entries.push_back("Failed:" + f.productId + ":" + std::string(ToString(f.reason)));
    }));
  }
  std::vector<std::string> entries;

 private:
  // Declared after entries and so destroyed before it: the subscriptions go before the vector
  // their callbacks push into.
  rx::CompositeDisposable subs_;
};

class InAppStoreContract : public ContractTest<IInAppStore> {};

TEST_P(InAppStoreContract, InitialisationAnswersOnceLaterAndNeverAfterTheStoreIsGone) {
  // The success flag is ignored: the contract fixes when and how often the answer comes, and a
  // store that cannot initialise still has to answer.
  testing::ExpectOneLaterAnswer(bed, [&](auto answered) { sdk->Initialize(kProducts, [answered](bool) { answered(); }); });
  testing::ExpectNoAnswerAfterDestruction<IInAppStore>(bed, sdk, [](IInAppStore& store, auto answered) {
    store.Initialize(kProducts, [answered](bool) { answered(); });
  });
}

TEST_P(InAppStoreContract, APurchaseBeforeInitialisationFailsLaterAsUnavailable) {
  PurchaseLog log(*sdk);
  sdk->Purchase("coins_small");
  EXPECT_TRUE(log.entries.empty()) << "answered inside the call";
  // More frames than the recording store needs: an implementation may take up to three, and the
  // exact list also shows that no second answer follows within them.
  bed.RunFrames(3);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"Failed:coins_small:PurchasingUnavailable"}));
  EXPECT_FALSE(sdk->Product("coins_small").has_value());
}

TEST_P(InAppStoreContract, RestoreAnswersOnceLater) {
  testing::ExpectOneLaterAnswer(bed, [&](auto answered) {
    // A failure reason counts as an answer as much as success does, so it is not looked at.
    sdk->RestorePurchases([answered](std::optional<RestoreFailureReason>) { answered(); });
  });
}

// An implementation added to these values runs through all the contract tests above.
INSTANTIATE_TEST_SUITE_P(Sdk, InAppStoreContract,
                         ::testing::Values(Implementation<IInAppStore>{
                             "Recording",
                             [](core::FrameLoop& frames) { return std::make_unique<RecordingInAppStore>(frames); }}),
                         testing::ImplementationName{});

class RecordingInAppStoreTest : public ::testing::Test {
 protected:
  RecordingInAppStoreTest() {
    // The catalogue is in place before the frame that answers Initialize, so each test body starts
    // with an initialised store.
    store.SetCatalogue({{"coins_small", "store.coins_small", ProductType::Consumable, 4.99, "4,99 €", "EUR", "Coins", "A few coins"},
                        {"stop_ads", "store.stop_ads", ProductType::Consumable, 2.99, "2,99 €", "EUR", "No ads", ""}});
    store.Initialize(kProducts, [this](bool ok) { initialised = ok; });
    bed.RunFrames(1);
  }
  engine::testing::TestBed bed;
  // Built on the bed's loop, so it must stay declared after bed: it is then constructed later and
  // destroyed earlier than the loop it uses.
  RecordingInAppStore store{bed.Loop()};
  bool initialised = false;
};

TEST_F(RecordingInAppStoreTest, KnowsTheInitialisedProductsWithTheirPricesAndTheGamesTypes) {
  EXPECT_TRUE(initialised);
  const auto product = store.Product("stop_ads");
  ASSERT_TRUE(product.has_value());
  EXPECT_EQ(product->localizedPriceString, "2,99 €");
  EXPECT_EQ(product->type, ProductType::NonConsumable) << "the type comes from the game's list";
  EXPECT_FALSE(store.Product("unknown").has_value());
}

TEST_F(RecordingInAppStoreTest, InitialisationFailsWhenTheStoreKnowsNoneOfTheProducts) {
  engine::testing::TestBed other;
  RecordingInAppStore empty(other.Loop());
  // The optional tells a missing answer from a negative one: an empty optional does not equal
  // false, so the check below fails if the callback never ran.
  std::optional<bool> result;
  empty.Initialize(kProducts, [&](bool ok) { result = ok; });
  other.RunFrames(1);
  EXPECT_EQ(result, false);
  EXPECT_FALSE(empty.IsInitialized());
}

TEST_F(RecordingInAppStoreTest, AnswersPurchasesByTheirRules) {
  const struct {
    const char* name;
    std::vector<std::string> purchases;
    std::vector<std::string> expected;
  } cases[] = {
      {"a consumable twice", {"coins_small", "coins_small"},
       {"Purchased:coins_small", "Purchased:coins_small"}},
      {"an owned non-consumable", {"stop_ads", "stop_ads"},
       {"Purchased:stop_ads", "Failed:stop_ads:DuplicateTransaction"}},
      {"a product the store does not know", {"unknown"}, {"Failed:unknown:ProductUnavailable"}},
  };
  // Each row gets its own bed and store, because stop_ads bought in one row would still be owned
  // in the next.
  for (const auto& c : cases) {
    engine::testing::TestBed caseBed;
    RecordingInAppStore caseStore(caseBed.Loop());
    // The catalogue calls stop_ads consumable, so the DuplicateTransaction in the second row also
    // shows that the game's own type decides whether a product can be bought again.
    caseStore.SetCatalogue({{"coins_small", "s1", ProductType::Consumable, 1, "1 €", "EUR", "", ""},
                            {"stop_ads", "s2", ProductType::Consumable, 1, "1 €", "EUR", "", ""}});
    caseStore.Initialize(kProducts, [](bool) {});
    caseBed.RunFrames(1);
    PurchaseLog log(caseStore);
    for (const auto& id : c.purchases) {
      caseStore.Purchase(id);
      // The frame completes one purchase before the next is made. Without it the second would be
      // refused as ExistingPurchasePending instead of being judged by its product's type.
      caseBed.RunFrames(1);
    }
    EXPECT_EQ(log.entries, c.expected) << c.name;
  }
}

TEST_F(RecordingInAppStoreTest, RefusesASecondPurchaseWhileOneWaits) {
  PurchaseLog log(store);
  store.Purchase("coins_small");
  store.Purchase("stop_ads");
  EXPECT_TRUE(store.PurchasePending());
  bed.RunFrames(1);
  // The refusal is delivered through the failure stream in the same frame, after the answer to the
  // purchase that was made first.
  EXPECT_EQ(log.entries, (std::vector<std::string>{"Purchased:coins_small", "Failed:stop_ads:ExistingPurchasePending"}));
  EXPECT_FALSE(store.PurchasePending());
}

TEST_F(RecordingInAppStoreTest, PlaysTheOutcomeSetForAProductAndMarksTestPurchases) {
  // The first value is the failure to answer with, or nullopt for success; true as the second
  // withholds the answer, as the end of this test uses it.
  store.SetPurchaseOutcome("stop_ads", {PurchaseFailureReason::UserCancelled, false});
  store.SetTestEnvironment(true);
  PurchaseLog log(store);
  std::vector<StorePurchase> bought;
  // The log keeps only ids, so a second subscription collects the whole purchases for their test
  // flag and transaction id.
  auto subscription = store.Purchased().Subscribe([&](const StorePurchase& p) { bought.push_back(p); });
  store.Purchase("stop_ads");
  bed.RunFrames(1);
  store.Purchase("coins_small");
  bed.RunFrames(1);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"Failed:stop_ads:UserCancelled", "Purchased:coins_small"}));
  EXPECT_FALSE(store.HasPurchased("stop_ads"));
  ASSERT_EQ(bought.size(), 1u);
  EXPECT_TRUE(bought[0].test);
  EXPECT_FALSE(bought[0].transactionId.empty());

  store.SetPurchaseOutcome("coins_small", {std::nullopt, true});
  store.Purchase("coins_small");
  bed.RunFrames(20);
  EXPECT_TRUE(store.PurchasePending()) << "a purchase set never to answer keeps waiting";
}

TEST_F(RecordingInAppStoreTest, APurchaseLeftPendingIsReportedThenCompletedWithItsTransactionWithoutBlockingOthers) {
  // The third value leaves the purchase pending: it is announced on its own stream and counts
  // neither as bought nor as failed, so the log below holds coins_small alone.
  store.SetPurchaseOutcome("stop_ads", {std::nullopt, false, true});
  PurchaseLog log(store);
  std::vector<PendingPurchase> pending;
  std::vector<StorePurchase> bought;
  auto left = store.PurchaseLeftPending().Subscribe([&](const PendingPurchase& p) { pending.push_back(p); });
  auto done = store.Purchased().Subscribe([&](const StorePurchase& p) { bought.push_back(p); });
  store.Purchase("stop_ads");
  EXPECT_TRUE(pending.empty()) << "answered inside the call";
  bed.RunFrames(1);
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].product.id, "stop_ads");
  EXPECT_FALSE(store.PurchasePending()) << "the store takes another purchase meanwhile";
  EXPECT_FALSE(store.HasPurchased("stop_ads"));
  store.Purchase("coins_small");
  bed.RunFrames(1);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"Purchased:coins_small"}));

  store.CompletePendingPurchases();
  EXPECT_EQ(bought.size(), 1u) << "answered inside the call";
  bed.RunFrames(1);
  ASSERT_EQ(bought.size(), 2u);
  EXPECT_EQ(bought[1].product.id, "stop_ads");
  // The purchase completes under the transaction id it was announced with, which lets a caller
  // match the two.
  EXPECT_EQ(bought[1].transactionId, pending[0].transactionId);
  EXPECT_NE(bought[0].transactionId, bought[1].transactionId);
  EXPECT_FALSE(bought[1].restored);
  EXPECT_TRUE(store.PendingPurchases().empty());
  store.CompletePendingPurchases();
  bed.RunFrames(1);
  EXPECT_EQ(bought.size(), 2u) << "completed once";
}

TEST_F(RecordingInAppStoreTest, RestoresOwnedProductsBeforeAnsweringOrAnswersTheFailure) {
  store.SetOwned("stop_ads");
  PurchaseLog log(store);
  std::vector<std::string> order;
  store.RestorePurchases([&](std::optional<RestoreFailureReason> failure) {
    // Copies the log at the moment of the answer. Had the answer come before the restored
    // products, order would be empty even though the log fills up later in the frame.
    order = log.entries;
    EXPECT_FALSE(failure.has_value());
  });
  bed.RunFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"Restored:stop_ads"}));

  store.SetRestoreFailure(RestoreFailureReason::NoInternet);
  std::optional<RestoreFailureReason> failure;
  store.RestorePurchases([&](std::optional<RestoreFailureReason> f) { failure = f; });
  bed.RunFrames(1);
  EXPECT_EQ(failure, RestoreFailureReason::NoInternet);
  // The one entry is left from the successful restore above.
  EXPECT_EQ(log.entries.size(), 1u) << "a failed restore delivers nothing";
}

}  // namespace
}  // namespace engine::sdk
