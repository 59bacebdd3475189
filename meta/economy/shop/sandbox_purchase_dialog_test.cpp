/*
 * Drives the sandbox's purchase sheet through its buttons, the back key and direct answers, and
 * checks whether each purchase ends up bought, failed or left pending. Every test builds a Sheet,
 * which puts a canvas, the exposer, a SandboxInAppStore and the SandboxPurchaseDialogStore on one
 * frame loop and runs frames until the data file has been read. A test then asks for a purchase,
 * answers it and runs frames again, because results arrive on the loop and not inside the call.
 * The store gets no data folder, so a purchase made in one Sheet is unknown to the next.
 */
#include "meta/economy/shop/sandbox_purchase_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/canvas.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/test_kit.h"
#include "engine/testing/test_bed.h"
#include "platform/testing/platform_test_kit.h"

namespace Lettora::Scripts::Runtime::Shop {
namespace sandbox_purchase_dialog_test {

using engine::sdk::ProductDefinition;
using engine::sdk::ProductType;
using engine::sdk::PurchaseFailureReason;

// Without an "answer", coins and noads take the default outcome, a confirmed purchase. Only waits
// carries "pending", so it is the one product for which AllowsPending is true.
constexpr const char* kData = R"({"products":[
  {"id":"coins","price":1.99,"priceText":"1,99 €","currency":"EUR"},
  {"id":"noads","price":3.99,"priceText":"3,99 €","currency":"EUR"},
  {"id":"declined","price":1,"priceText":"1,00 €","answer":"fail"},
  {"id":"waits","price":2.49,"priceText":"2,49 €","answer":"pending"}]})";

// The product types come from this list, not from the data file. noads is the only non-consumable,
// hence the only one that can be refused as already owned.
const std::vector<ProductDefinition> kProducts{{"coins", ProductType::Consumable},
                                               {"noads", ProductType::NonConsumable},
                                               {"declined", ProductType::Consumable},
                                               {"waits", ProductType::Consumable}};

/// The sheet in a scene of its own, the store behind it started on the data file above.
struct Sheet {
  // With `withView` false the scene is still built and `exposer` still set, so Up() keeps working;
  // just the dialog store goes without a view.
  explicit Sheet(bool withView = true) {
    bed.Load(
        [&](engine::scene::SceneBuilder& b) {
          engine::scene::Canvas& canvas = b.AddCanvas("SandboxStore");
          auto& view = canvas.GetGameObject().AddComponent<SandboxPurchaseDialogExposer>();
          engine::scene::GameObject& root = b.Ui("Dialog", canvas.GetGameObject(), engine::scene::UiRect::Stretch());
          view.Root = &root;
          view.ProductText = &b.AddText(root, "Product", engine::scene::UiRect::At({0, 300}, {800, 80}), "");
          view.PriceText = &b.AddText(root, "Price", engine::scene::UiRect::At({0, 200}, {800, 80}), "");
          view.ConfirmButton = &b.AddButton(root, "Confirm", engine::scene::UiRect::At({-300, 0}, {200, 100}));
          view.CancelButton = &b.AddButton(root, "Cancel", engine::scene::UiRect::At({-100, 0}, {200, 100}));
          view.FailButton = &b.AddButton(root, "Fail", engine::scene::UiRect::At({100, 0}, {200, 100}));
          view.PendingButton = &b.AddButton(root, "Pending", engine::scene::UiRect::At({300, 0}, {200, 100}));
          exposer = &view;
        },
        [](engine::di::Container&) {});
    // The data has to be in the loader before Initialize below starts the load.
    assets->Put("SandboxStore", kData);
    sandbox = std::make_shared<SandboxInAppStore>(bed.Loop(), assets, std::filesystem::path());
    std::shared_ptr<SandboxPurchaseDialogExposer> view;
    // The component was made by AddComponent and belongs to its game object, so the deleter does
    // nothing; a plain shared_ptr would delete it a second time.
    if (withView) view = std::shared_ptr<SandboxPurchaseDialogExposer>(exposer, [](SandboxPurchaseDialogExposer*) {});
    store = std::make_shared<SandboxPurchaseDialogStore>(bed.Loop(), sandbox, view);
    store->Common::AbstractController::Initialize();  // the store has an Initialize of its own
    // The subscriptions are made before Initialize so that nothing reported during the start is
    // missed.
    watch.Add(store->Purchased().Subscribe([this](const engine::sdk::StorePurchase& p) { bought.push_back(p.product.id); }));
    watch.Add(store->PurchaseFailed().Subscribe([this](const engine::sdk::PurchaseFailure& f) { failed.push_back(f.reason); }));
    watch.Add(store->PurchaseLeftPending().Subscribe([this](const engine::sdk::PendingPurchase& p) { pending.push_back(p.product.id); }));
    store->Initialize(kProducts, [](bool) {});
    // Frames for the load and the start that follows it. AsksTester is false until the store is
    // initialized, so a purchase made earlier would not bring the sheet up.
    bed.RunFrames(3);
  }
  // The callbacks write to `bought`, `failed` and `pending`, which are declared after `watch` and
  // so destroyed before it. Disposing here ends the subscriptions while those lists still exist.
  ~Sheet() {
    watch.Dispose();
    store->Dispose();
  }
  bool Up() const { return exposer->Root->ActiveSelf(); }
  void Tap(engine::scene::Ref<engine::scene::Button>& button) { engine::scene::testkit::InputSimulator(bed).TapOn(*button.Get()); }

  // Stays the first member: the initializer of `assets` uses bed.Loop(), and members are destroyed
  // in reverse order, so the loop outlives the stores built on it.
  engine::testing::TestBed bed;
  SandboxPurchaseDialogExposer* exposer = nullptr;
  std::shared_ptr<PlatformTestKit::FrameAssetLoader> assets = std::make_shared<PlatformTestKit::FrameAssetLoader>(bed.Loop());
  std::shared_ptr<SandboxInAppStore> sandbox;
  std::shared_ptr<SandboxPurchaseDialogStore> store;
  engine::rx::CompositeDisposable watch;
  std::vector<std::string> bought;
  std::vector<PurchaseFailureReason> failed;
  std::vector<std::string> pending;
};

TEST(SandboxPurchaseDialog, EachButtonAnswersAsThePlatformsStoreWould) {
  struct Case {
    const char* product;
    // A pointer to member lets the table name a button before any Sheet exists;
    // `s.exposer->*c.button` finds it in the Sheet of that case.
    engine::scene::Ref<engine::scene::Button> SandboxPurchaseDialogExposer::*button;
    std::vector<std::string> bought;
    std::vector<PurchaseFailureReason> failed;
    std::vector<std::string> pending;
  };
  using E = SandboxPurchaseDialogExposer;
  const Case cases[] = {
      {"coins", &E::ConfirmButton, {"coins"}, {}, {}},
      {"declined", &E::ConfirmButton, {"declined"}, {}, {}},  // the tester's answer, not the data file's
      {"coins", &E::CancelButton, {}, {PurchaseFailureReason::UserCancelled}, {}},
      {"coins", &E::FailButton, {}, {PurchaseFailureReason::PaymentDeclined}, {}},
      {"waits", &E::PendingButton, {}, {}, {"waits"}},
      {"waits", &E::ConfirmButton, {"waits"}, {}, {}},
  };
  // Each case gets a fresh Sheet, so the three lists start empty and can be compared whole.
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE("case " + std::to_string(i));
    Sheet s;
    s.store->Purchase(c.product);
    EXPECT_TRUE(s.bought.empty() && s.failed.empty()) << "nothing is answered before the tester";
    ASSERT_TRUE(s.Up());
    EXPECT_EQ(s.exposer->ProductText->GetText(), c.product);
    // True for cases 4 and 5 alone, the two that buy waits.
    EXPECT_EQ(s.exposer->PendingButton->GetGameObject().ActiveSelf(), std::string(c.product) == "waits");
    s.Tap(s.exposer->*c.button);
    s.bed.RunFrames(2);
    EXPECT_FALSE(s.Up());
    EXPECT_FALSE(s.store->Asking().has_value());
    EXPECT_EQ(s.bought, c.bought);
    EXPECT_EQ(s.failed, c.failed);
    EXPECT_EQ(s.pending, c.pending);
  }
}

// The back key must end like the Cancel button, with UserCancelled, and once the sheet is down the
// key is free for the game again.
TEST(SandboxPurchaseDialog, TheBackKeyIsTheSheetsOnlyWhileItIsUpAndCancels) {
  Sheet s;
  EXPECT_FALSE(s.store->TakeBackKey()) << "no sheet: the game's back key";
  s.store->Purchase("coins");
  ASSERT_TRUE(s.Up());
  EXPECT_TRUE(s.store->TakeBackKey());
  s.bed.RunFrames(2);
  EXPECT_FALSE(s.Up());
  EXPECT_EQ(s.failed, std::vector<PurchaseFailureReason>{PurchaseFailureReason::UserCancelled});
  EXPECT_FALSE(s.store->TakeBackKey());
}

// The refusal of noads must leave the question about coins untouched, so the test goes on to
// answer it and expects coins as the single purchase.
TEST(SandboxPurchaseDialog, ASecondPurchaseWhileTheSheetIsUpIsRefusedAndTheFirstStillWaits) {
  Sheet s;
  s.store->Purchase("coins");
  s.store->Purchase("noads");
  EXPECT_TRUE(s.failed.empty()) << "answered later, never inside the call";
  s.bed.RunFrames(1);
  EXPECT_EQ(s.failed, std::vector<PurchaseFailureReason>{PurchaseFailureReason::ExistingPurchasePending});
  EXPECT_TRUE(s.Up());
  EXPECT_EQ(s.store->Asking(), std::optional<std::string>("coins"));
  // The price is still that of coins; 3,99 € here would mean the refused noads had replaced the
  // text.
  EXPECT_EQ(s.exposer->PriceText->GetText(), "1,99 €");
  s.store->Answer(SandboxAnswer::Pending);  // coins may not wait: the sheet stays
  EXPECT_TRUE(s.Up());
  s.Tap(s.exposer->ConfirmButton);
  s.bed.RunFrames(2);
  EXPECT_EQ(s.bought, std::vector<std::string>{"coins"});
}

// Buying noads first makes it owned, so AsksTester turns false for it; for "unknown" it is false
// because the store has no such product. Both go straight to the store's own refusal.
TEST(SandboxPurchaseDialog, WhatTheStoreRefusesByItselfNeverReachesTheSheet) {
  Sheet s;
  s.store->Purchase("noads");
  s.Tap(s.exposer->ConfirmButton);
  s.bed.RunFrames(2);
  ASSERT_EQ(s.bought, std::vector<std::string>{"noads"});
  struct Case {
    const char* product;
    PurchaseFailureReason reason;
  };
  const Case cases[] = {{"noads", PurchaseFailureReason::DuplicateTransaction},
                        {"unknown", PurchaseFailureReason::ProductUnavailable}};
  // Both cases share one Sheet on purpose, since the ownership of noads lives in that store alone;
  // just the failures are cleared in between.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.product);
    s.failed.clear();
    s.store->Purchase(c.product);
    EXPECT_FALSE(s.Up());
    s.bed.RunFrames(1);
    EXPECT_EQ(s.failed, std::vector<PurchaseFailureReason>{c.reason});
  }
}

// The same three products give three different results here: coins is bought, declined fails with
// PaymentDeclined and waits is left pending, each as its entry in the data file says.
TEST(SandboxPurchaseDialog, WithoutAViewTheDataFileAnswers) {
  Sheet s(false);
  for (const char* id : {"coins", "declined", "waits"}) {
    s.store->Purchase(id);
    // Each answer is delivered before the next purchase, so no request meets one that is still
    // awaited.
    s.bed.RunFrames(2);
  }
  EXPECT_FALSE(s.store->Asking().has_value());
  EXPECT_EQ(s.bought, std::vector<std::string>{"coins"});
  EXPECT_EQ(s.failed, std::vector<PurchaseFailureReason>{PurchaseFailureReason::PaymentDeclined});
  EXPECT_EQ(s.pending, std::vector<std::string>{"waits"});
}

}  // namespace sandbox_purchase_dialog_test
}  // namespace Lettora::Scripts::Runtime::Shop
