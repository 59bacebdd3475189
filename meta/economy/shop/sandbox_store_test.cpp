/*
 * Checks the sandbox store's prices and answers, and what its record on disk carries from one run
 * to the next. One Sandbox stands for one run: it fills a fake asset loader, builds the store,
 * collects its events and runs frames until the start is over. Another Sandbox on the same folder
 * plays the next start, with the record file as the only link between the two. Two tests leave the
 * store out and feed the JSON parsers directly.
 */
#include "meta/economy/shop/sandbox_store.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/io/files.h"
#include "engine/testing/test_bed.h"
#include "meta/rewards/rewards_test_kit.h"
#include "platform/testing/platform_test_kit.h"

namespace Lettora::Scripts::Runtime::Shop {
namespace sandbox_store_test {

using engine::sdk::ProductDefinition;
using engine::sdk::ProductType;
using engine::sdk::PurchaseFailureReason;

// Covers each kind of answer, with coins and noads relying on the default. The last three products
// have no price text or currency, which the parser accepts.
constexpr const char* kData = R"({"products":[
  {"id":"coins","price":1.99,"priceText":"1,99 €","currency":"EUR"},
  {"id":"noads","price":3.99,"priceText":"3,99 €","currency":"EUR"},
  {"id":"cancelled","price":1,"answer":"cancel"},
  {"id":"declined","price":1,"answer":"fail"},
  {"id":"waits","price":1,"answer":"pending"}]})";

// noads is the one non-consumable, so it alone can appear in the record's "owned" list.
const std::vector<ProductDefinition> kProducts{{"coins", ProductType::Consumable}, {"noads", ProductType::NonConsumable},
                                               {"cancelled", ProductType::Consumable}, {"declined", ProductType::Consumable},
                                               {"waits", ProductType::Consumable}};

struct Sandbox {
  // A reference, so that several runs in one test share a bed that outlives them. It is declared
  // first because the initializer of `assets` uses its loop.
  engine::testing::TestBed& bed;
  std::shared_ptr<PlatformTestKit::FrameAssetLoader> assets = std::make_shared<PlatformTestKit::FrameAssetLoader>(bed.Loop());
  std::unique_ptr<SandboxInAppStore> store;
  std::vector<engine::sdk::StorePurchase> bought;
  std::vector<engine::sdk::PurchaseFailure> failed;
  std::vector<engine::sdk::PendingPurchase> pending;
  engine::rx::CompositeDisposable watch;
  bool ready = false;

  // A null `data` makes the load itself fail, unlike a text that loads but is refused by the
  // parser. An empty `folder` switches the record off.
  Sandbox(engine::testing::TestBed& bed, const std::filesystem::path& folder, const char* data = kData) : bed(bed) {
    if (data) {
      assets->Put("SandboxStore", data);
    } else {
      assets->FailWith("SandboxStore", "no such asset");
    }
    store = std::make_unique<SandboxInAppStore>(bed.Loop(), assets, folder);
    // Subscribed before Initialize, because purchases left pending in an earlier run complete
    // during the start and would otherwise be missed.
    watch.Add(store->Purchased().Subscribe([this](const engine::sdk::StorePurchase& p) { bought.push_back(p); }));
    watch.Add(store->PurchaseFailed().Subscribe([this](const engine::sdk::PurchaseFailure& f) { failed.push_back(f); }));
    watch.Add(store->PurchaseLeftPending().Subscribe([this](const engine::sdk::PendingPurchase& p) { pending.push_back(p); }));
    store->Initialize(kProducts, [this](bool ok) { ready = ok; });
    // Enough frames for the load, the inner store's start and the purchases completed right after
    // it.
    bed.RunFrames(3);
  }
  ~Sandbox() { watch.Dispose(); }
  // The frame delivers the answer, so one Buy can follow another without meeting an unanswered
  // purchase.
  void Buy(const char* id) {
    store->Purchase(id);
    bed.RunFrames(1);
  }
};

// Four purchases are sorted into three lists: coins is bought, cancelled and declined fail in that
// order, and waits only adds to `pending`, leaving the other two counts at 1 and 2.
TEST(SandboxStore, PricesAndAnswersComeFromItsDataFile) {
  engine::testing::TestBed bed;
  engine::testing::TempDir folder;
  Sandbox s(bed, folder.Path());
  ASSERT_TRUE(s.ready);
  EXPECT_EQ(s.store->Product("coins")->localizedPriceString, "1,99 €");
  EXPECT_EQ(s.store->Product("noads")->type, ProductType::NonConsumable);
  s.Buy("coins");
  s.Buy("cancelled");
  s.Buy("declined");
  ASSERT_EQ(s.bought.size(), 1u);
  EXPECT_EQ(s.bought[0].product.id, "coins");
  // The flag follows from SetTestEnvironment(true) in Configure.
  EXPECT_TRUE(s.bought[0].test);
  ASSERT_EQ(s.failed.size(), 2u);
  EXPECT_EQ(s.failed[0].reason, PurchaseFailureReason::UserCancelled);
  EXPECT_EQ(s.failed[1].reason, PurchaseFailureReason::PaymentDeclined);
  s.Buy("waits");
  EXPECT_EQ(s.bought.size(), 1u);
  EXPECT_EQ(s.failed.size(), 2u);
  ASSERT_EQ(s.pending.size(), 1u) << "a pending answer is reported as pending, neither bought nor failed";
  EXPECT_EQ(s.pending[0].product.id, "waits");
}

// Three runs on one folder: the first leaves waits pending, the second completes it under the same
// transaction, and the third finds nothing left to complete.
TEST(SandboxStore, APendingPurchaseIsRememberedAndCompletesOnceAtTheNextStartWithItsTransaction) {
  engine::testing::TestBed bed;
  engine::testing::TempDir folder;
  std::string transaction;
  {
    // The inner block ends the first run before the second begins, so whatever the second knows
    // must come from the file.
    Sandbox first(bed, folder.Path());
    first.Buy("waits");
    ASSERT_EQ(first.pending.size(), 1u);
    transaction = first.pending[0].transactionId;
    first.Buy("coins");
    EXPECT_EQ(first.bought.size(), 1u) << "a pending purchase does not block the next one";
    EXPECT_NE(first.bought[0].transactionId, transaction);
  }
  const auto record = folder.Path() / SandboxInAppStore::kOwnedFile;
  // Read before the next store starts, since that start completes the purchase and removes the
  // entry.
  const auto stored = SandboxOwnedJson::Parse(engine::io::ReadTextFile(record).Value());
  ASSERT_EQ(stored.PendingPurchases.size(), 1u);
  EXPECT_EQ(stored.PendingPurchases[0], (SandboxOwnedJson::Pending{"waits", transaction}));

  Sandbox next(bed, folder.Path());
  ASSERT_TRUE(next.ready);
  ASSERT_EQ(next.bought.size(), 1u) << "approved while the game was closed";
  EXPECT_EQ(next.bought[0].product.id, "waits");
  // The record holds just the id and the transaction; the price text is looked up in this run's
  // catalogue.
  EXPECT_EQ(next.bought[0].product.localizedPriceString, next.store->Product("waits")->localizedPriceString);
  EXPECT_EQ(next.bought[0].transactionId, transaction);
  // A late approval is a purchase in its own right, not a restore.
  EXPECT_FALSE(next.bought[0].restored);
  EXPECT_TRUE(SandboxOwnedJson::Parse(engine::io::ReadTextFile(record).Value()).PendingPurchases.empty());
  next.Buy("coins");
  ASSERT_EQ(next.bought.size(), 2u);
  // Holds because the transaction prefix contains the start time and a count of stores, even when
  // both runs fall in the same millisecond.
  EXPECT_NE(next.bought[1].transactionId, transaction) << "this run's ids differ from an earlier run's";

  // Starts with an empty list also because coins, bought in the run before, is a consumable and
  // leaves no entry.
  Sandbox third(bed, folder.Path());
  EXPECT_TRUE(third.bought.empty()) << "completed once";
}

// waits is bought twice so that two entries differ only by transaction. Both must complete in
// order and leave the record, or the next run would deliver them again.
TEST(SandboxStore, APendingPurchaseCompletesInTheSameRunWhenTheStoreApprovesIt) {
  engine::testing::TestBed bed;
  engine::testing::TempDir folder;
  Sandbox s(bed, folder.Path());
  s.Buy("waits");
  s.Buy("waits");
  ASSERT_EQ(s.store->PendingPurchases().size(), 2u);
  s.store->CompletePendingPurchases();
  bed.RunFrames(1);
  ASSERT_EQ(s.bought.size(), 2u);
  EXPECT_EQ(s.bought[0].transactionId, s.pending[0].transactionId);
  EXPECT_EQ(s.bought[1].transactionId, s.pending[1].transactionId);
  EXPECT_TRUE(s.store->PendingPurchases().empty());
  Sandbox next(bed, folder.Path());
  EXPECT_TRUE(next.bought.empty());
}

TEST(SandboxStore, ADataFileThatFailsLeavesAStoreThatSellsNothing) {
  // The cast gives both entries the type const char*, without which the braced list has no common
  // type. The second text is refused for its negative price.
  for (const char* data : {static_cast<const char*>(nullptr), "{\"products\":[{\"id\":\"coins\",\"price\":-1}]}"}) {
    SCOPED_TRACE(data ? data : "missing");
    engine::testing::TestBed bed;
    bed.Log();
    Sandbox s(bed, {}, data);
    EXPECT_FALSE(s.ready);
    // The tag followed by the asset key begins the message of both failures, the load's and the
    // parser's.
    EXPECT_TRUE(bed.Log().Contains("[SandboxStore] SandboxStore: "));
    s.Buy("coins");
    EXPECT_TRUE(s.bought.empty());
  }
}

// Of the two products bought, only noads is restored, so the next run sees exactly one purchase
// and it is marked as restored.
TEST(SandboxStore, OwnedProductsAreRememberedInTheDataFolderForTheNextRunsRestore) {
  engine::testing::TestBed bed;
  engine::testing::TempDir folder;
  {
    Sandbox first(bed, folder.Path());
    first.Buy("noads");
    first.Buy("coins");
  }
  Sandbox next(bed, folder.Path());
  EXPECT_TRUE(next.store->HasPurchased("noads"));
  EXPECT_FALSE(next.store->HasPurchased("coins")) << "a consumable is used up";
  next.store->RestorePurchases([](auto) {});
  bed.RunFrames(1);
  // The count of 1 also shows that reading the record marks noads as owned without reporting a
  // purchase.
  ASSERT_EQ(next.bought.size(), 1u);
  EXPECT_TRUE(next.bought[0].restored);
}

// A number in place of a product id makes the parser throw. The file is then renamed and the store
// goes on as if nothing had been bought.
TEST(SandboxStore, ADamagedRecordIsKeptAsideWithOneLineAndTheStoreStartsClean) {
  engine::testing::TestBed bed;
  bed.Log();
  engine::testing::TempDir folder;
  const auto record = folder.Path() / SandboxInAppStore::kOwnedFile;
  ASSERT_TRUE(engine::io::WriteTextFileAtomically(record, "{\"owned\":[1]}"));
  Sandbox s(bed, folder.Path());
  EXPECT_FALSE(s.store->HasPurchased("noads"));
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "sandbox_store_owned.json.bak"));
  EXPECT_TRUE(bed.Log().Contains("[SandboxStore] sandbox_store_owned.json: an owned product is a product id string; kept as "
                                 "sandbox_store_owned.json.bak"));
  s.Buy("noads");
  // The damaged file was moved away, so this is a new record with noads as its only entry.
  EXPECT_EQ(SandboxOwnedJson::Parse(engine::io::ReadTextFile(record).Value()).Owned, std::vector<std::string>{"noads"});
}

// The records cover empty lists, empty strings, a non-ASCII letter, a quote and a backslash that
// need escaping, long runs of digits that must stay text, and a transaction of 4096 characters.
TEST(SandboxOwnedJson, ReadsBackWhatItWritesAndRefusesABadPendingEntry) {
  const SandboxOwnedJson records[] = {
      {{}, {}},
      {{"noads"}, {}},
      {{}, {{"", ""}}},
      {{"\u00e9\"\\"}, {{"waits", "sandbox-9223372036854775807-2147483647"}, {"\u00e9\"\\", std::string(4096, 'x')}}},
  };
  for (const auto& record : records) {
    const auto again = SandboxOwnedJson::Parse(record.ToText());
    EXPECT_EQ(again.Owned, record.Owned) << record.ToText();
    EXPECT_EQ(again.PendingPurchases, record.PendingPurchases) << record.ToText();
  }
  EXPECT_TRUE(SandboxOwnedJson::Parse(R"({"owned":["a"]})").PendingPurchases.empty()) << "an older record has none";
  // In turn: an object instead of a list, an entry without its transaction, a number as id, and a
  // bare string as entry. ReadOwned catches the exception as a std::exception and sets the file
  // aside.
  for (const char* text : {R"({"owned":[],"pending":{}})", R"({"owned":[],"pending":[{"id":"a"}]})",
                           R"({"owned":[],"pending":[{"id":1,"transaction":"t"}]})", R"({"owned":[],"pending":["a"]})"}) {
    EXPECT_THROW(SandboxOwnedJson::Parse(text), std::invalid_argument) << text;
  }
}

// One bad entry rejects the whole record, although its "owned" list is valid. Parsing throws
// before `pendingAtStart` is filled, so the start has nothing to complete.
TEST(SandboxStore, ADamagedRecordWithPendingPurchasesIsKeptAsideAndNothingCompletes) {
  engine::testing::TestBed bed;
  bed.Log();
  engine::testing::TempDir folder;
  const auto record = folder.Path() / SandboxInAppStore::kOwnedFile;
  ASSERT_TRUE(engine::io::WriteTextFileAtomically(record, R"({"owned":[],"pending":[{"id":"waits"}]})"));
  Sandbox s(bed, folder.Path());
  EXPECT_TRUE(s.bought.empty());
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "sandbox_store_owned.json.bak"));
  EXPECT_TRUE(bed.Log().Contains("kept as sandbox_store_owned.json.bak"));
}

// Each text breaks one rule and is paired with the words that name it. Products are counted from 1
// in these messages, so the first entry is "product 1".
TEST(SandboxStoreJson, RefusesProductsWithoutAnIdOrAPriceOrWithAnUnknownAnswer) {
  struct Case {
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      {R"({})", "needs \"products\""},
      {R"({"products":[{"price":1}]})", "product 1 needs its \"id\""},
      {R"({"products":[{"id":"a"}]})", "product 1: \"price\" is a number of at least 0"},
      {R"({"products":[{"id":"a","price":1,"answer":"maybe"}]})", "\"answer\" is confirm, cancel, fail or pending"},
      {R"({"products":[{"id":"a","price":1,"priceText":2}]})", "\"priceText\" is a string"},
  };
  for (const Case& c : cases) {
    ::Rewardables::testkit::ExpectRefused([](const std::string& text) { SandboxStoreJson::Parse(text); }, c.text, c.reason);
  }
}

}  // namespace sandbox_store_test
}  // namespace Lettora::Scripts::Runtime::Shop
