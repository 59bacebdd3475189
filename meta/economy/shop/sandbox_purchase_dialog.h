#pragma once
/// The sandbox's confirm sheet, as a store's sandbox asks its tester: each
/// purchase the store would carry out first shows what is bought and its
/// price, and the tester answers Buy (success), Cancel (cancelled), Fail (the
/// payment declined) or, where the data file lets the product wait for an
/// approval, Pending. The store then answers as the platform's would. One
/// class for both games; each draws its own view of it.
///
/// | state          | Purchase(id)                                  | a button        |
/// |----------------|-----------------------------------------------|-----------------|
/// | no view bound  | the data file's answer                        | -               |
/// | sheet down     | the sheet shows (or the store refuses first)  | nothing         |
/// | sheet up       | ExistingPurchasePending, the sheet stays      | answers, closes |
///
/// The back key while the sheet is up is the sheet's: it cancels, and the game hears no press.
///
/// Main thread only; every answer comes at a later dispatch, never inside the call.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/di/inject.h"
#include "engine/rx/subject.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"
#include "engine/sdk/in_app_store.h"
#include "engine/sdk/main_thread_answers.h"
#include "foundations/controllers/abstract_controller.h"
#include "meta/economy/shop/sandbox_store.h"
#include "ui/flow/transitions/menu_streams.h"

namespace Lettora::Scripts::Runtime::Shop {

/// The sheet's parts; each button may be left out of a game's view.
class SandboxPurchaseDialogExposer : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::scene::GameObject> Root;
  engine::scene::Ref<engine::scene::Text> ProductText;
  engine::scene::Ref<engine::scene::Text> PriceText;
  engine::scene::Ref<engine::scene::Button> ConfirmButton;
  engine::scene::Ref<engine::scene::Button> CancelButton;
  engine::scene::Ref<engine::scene::Button> FailButton;
  /// Shown only for a product the data file lets wait.
  engine::scene::Ref<engine::scene::Button> PendingButton;
};

class SandboxPurchaseDialogStore final : public Common::AbstractController,
                                         public engine::sdk::IInAppStore,
                                         public ::Transitions::IBackKeyTaker {
 public:
  /// The id under which a game binds its view.
  static constexpr const char* kViewId = "SandboxStore/Dialog";
  using Interfaces = engine::di::Interfaces<engine::sdk::IInAppStore, ::Transitions::IBackKeyTaker>;
  /// `sheet` null: every purchase gets the data file's answer.
  SandboxPurchaseDialogStore(engine::core::FrameLoop& loop, std::shared_ptr<SandboxInAppStore> sandbox,
                             std::shared_ptr<SandboxPurchaseDialogExposer> sheet);

  void Initialize(const std::vector<engine::sdk::ProductDefinition>& products, std::function<void(bool)> done) override {
    sandbox->Initialize(products, std::move(done));
  }
  bool IsInitialized() const override { return sandbox->IsInitialized(); }
  std::optional<engine::sdk::StoreProduct> Product(std::string_view id) const override { return sandbox->Product(id); }
  bool HasPurchased(std::string_view id) const override { return sandbox->HasPurchased(id); }
  void Purchase(std::string_view productId) override;
  void RestorePurchases(std::function<void(std::optional<engine::sdk::RestoreFailureReason>)> done) override {
    sandbox->RestorePurchases(std::move(done));
  }
  void OpenSubscriptionManagement() override { sandbox->OpenSubscriptionManagement(); }
  engine::rx::Observable<engine::sdk::StorePurchase> Purchased() const override { return sandbox->Purchased(); }
  engine::rx::Observable<engine::sdk::PurchaseFailure> PurchaseFailed() const override;
  engine::rx::Observable<engine::sdk::PendingPurchase> PurchaseLeftPending() const override {
    return sandbox->PurchaseLeftPending();
  }

  /// The product the sheet asks about, while it is up.
  const std::optional<std::string>& Asking() const { return asking; }
  /// The tester's answer; nothing while the sheet is down. Pending counts only where the product allows it.
  void Answer(SandboxAnswer answer);
  /// The back key while the sheet is up cancels the purchase, as a platform's sheet does.
  bool TakeBackKey() override;
  SandboxInAppStore& Sandbox() { return *sandbox; }

 protected:
  void InitializeController() override;

 private:
  void Show(const std::string& productId);
  void Close();

  std::shared_ptr<SandboxInAppStore> sandbox;
  std::shared_ptr<SandboxPurchaseDialogExposer> sheet;
  engine::sdk::MainThreadAnswers answers;
  std::optional<std::string> asking;
  engine::rx::Subject<engine::sdk::PurchaseFailure> refused;
};

}  // namespace Lettora::Scripts::Runtime::Shop
