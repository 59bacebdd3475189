// A purchase the sandbox store leaves pending, in the composed game: the shop
// is free again at once and nothing is granted, the data folder remembers the
// purchase, and the next launch completes it and grants it once.

#include <gtest/gtest.h>

#include <memory>

#include "app/root/start_bed.h"
#include "engine/io/files.h"
#include "engine/sdk/in_app_store.h"
#include "meta/economy/shop/sandbox_store.h"
#include "meta/economy/shop/shop_controller.h"
#include "meta/economy/shop/shop_json.h"
#include "shared/currencies/currencies_contracts.h"
#include "shared/currencies/currency_type.h"

namespace Lettora::Scripts::Runtime::Root {
namespace pending_purchase_road_test {

using Currencies::CurrencyType;

// The sandbox's data file lets this pack's purchase wait for an approval.
constexpr const char* kPendingPack = "com.velmora.lettora.hourglass.10";

int32_t Hourglasses(StartBed& s) {
  return s.Scene()->Resolve<Currencies::ICurrenciesCurrentValueController>()->CurrencyCurrentValue(CurrencyType::Hourglass).Value();
}

// Waits for the scene before resolving the store from it, then for the store to list this pack; an
// initialised store without the product would not be enough for the purchase below. A wait that
// runs out gives false rather than a failure, so the caller's ASSERT can print the menu it stopped
// at.
bool StoreReady(StartBed& s) {
  if (!s.bed.RunUntil([&] { return s.Scene() != nullptr; }, 3000)) return false;
  auto store = s.Scene()->Resolve<engine::sdk::IInAppStore>();
  return s.bed.RunUntil([&] { return store->IsInitialized() && store->Product(kPendingPack).has_value(); }, 3000);
}

TEST(PendingPurchaseRoad, APendingPurchaseFreesTheShopAndIsGrantedOnceAtTheNextLaunch) {
  StartBed first;
  first.bed.RunUntil([&] { return first.Report().stepsAnswered == 6; }, 1200);
  first.AcceptConsent();
  ASSERT_TRUE(first.ReachesMenu("InGameMenu")) << first.Report().menu;
  ASSERT_TRUE(StoreReady(first)) << first.Report().menu;
  auto shop = first.Scene()->Resolve<Shop::IShopController>();
  std::vector<engine::sdk::PendingPurchase> pending;
  // Subscribed before the purchase is asked for, so the pending signal cannot be missed.
  auto watch = first.Scene()->Resolve<Common::IObservable<engine::sdk::PendingPurchase>>()->Subscribe(
      [&](const engine::sdk::PendingPurchase& p) { pending.push_back(p); });
  const int32_t before = Hourglasses(first);
  shop->AddPurchaseIntent(kPendingPack);
  ASSERT_TRUE(first.AnswerSandbox(Shop::SandboxAnswer::Pending));
  first.bed.RunFrames(5);
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_FALSE(shop->PurchaseOnGoing().Value()) << "the shop sells again";
  EXPECT_EQ(Hourglasses(first), before) << "nothing granted while it waits";
  // Read back from the file rather than from the running store, because the file is what the
  // second launch has to work from.
  const auto record = first.bed.DataFolder() / Shop::SandboxInAppStore::kOwnedFile;
  const auto stored = Shop::SandboxOwnedJson::Parse(engine::io::ReadTextFile(record).Value());
  ASSERT_EQ(stored.PendingPurchases.size(), 1u);
  EXPECT_EQ(stored.PendingPurchases[0].Id, kPendingPack);
  // The handler writes to the local list by reference; it is ended before the second launch
  // starts.
  watch.Dispose();

  auto next = std::make_unique<StartBed>(engine::sdk::SystemLanguage::English, first.bed.DataFolder(), first.bed.Preferences());
  ASSERT_TRUE(StoreReady(*next)) << next->Report().menu;
  ASSERT_TRUE(next->bed.RunUntil([&] { return Hourglasses(*next) == before + 10; }, 600)) << Hourglasses(*next);
  // The wait above stops as soon as the balance shows ten more, for example 15 from 5. These
  // further frames give a second grant time to show, which would make it 25.
  next->bed.RunFrames(30);
  EXPECT_EQ(Hourglasses(*next), before + 10) << "granted once";
  // An entry left here would still be pending for a later launch.
  EXPECT_TRUE(Shop::SandboxOwnedJson::Parse(engine::io::ReadTextFile(record).Value()).PendingPurchases.empty());
}

}  // namespace pending_purchase_road_test
}  // namespace Lettora::Scripts::Runtime::Root
