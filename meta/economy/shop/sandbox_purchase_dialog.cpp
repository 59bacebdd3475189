/*
 * Puts a confirm sheet between the game and the sandbox store. Purchase either passes the id
 * straight on, refuses it, or shows the sheet and keeps the id in `asking`; a button or the back
 * key then leads to Answer, which clears `asking` and hands the answer to the store. `asking` is
 * the one sign that a purchase waits.
 */
#include "meta/economy/shop/sandbox_purchase_dialog.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/rx/merge.h"

namespace Lettora::Scripts::Runtime::Shop {

SandboxPurchaseDialogStore::SandboxPurchaseDialogStore(engine::core::FrameLoop& loop, std::shared_ptr<SandboxInAppStore> sandbox,
                                                       std::shared_ptr<SandboxPurchaseDialogExposer> sheet)
    : sandbox(std::move(sandbox)), sheet(std::move(sheet)), answers(loop) {}

void SandboxPurchaseDialogStore::InitializeController() {
  if (!sheet) return;
  if (sheet->Root) sheet->Root->SetActive(false);
  auto on = [this](engine::scene::Button* button, SandboxAnswer answer) {
    if (button) Disposable.Add(button->OnClick().Subscribe([this, answer](const engine::rx::Unit&) { Answer(answer); }));
  };
  on(sheet->ConfirmButton.Get(), SandboxAnswer::Confirm);
  on(sheet->CancelButton.Get(), SandboxAnswer::Cancel);
  on(sheet->FailButton.Get(), SandboxAnswer::Fail);
  on(sheet->PendingButton.Get(), SandboxAnswer::Pending);
}

engine::rx::Observable<engine::sdk::PurchaseFailure> SandboxPurchaseDialogStore::PurchaseFailed() const {
  // Refusals made here never pass through the sandbox store, so listeners need both sources in one
  // stream.
  return engine::rx::Merge(
      std::vector<engine::rx::Observable<engine::sdk::PurchaseFailure>>{sandbox->PurchaseFailed(), refused.AsObservable()});
}

void SandboxPurchaseDialogStore::Purchase(std::string_view productId) {
  // The posted refusal runs after this call, when the caller's string_view may no longer be valid;
  // hence an owned copy.
  const std::string id(productId);
  if (!sheet || !sheet->Root) {
    sandbox->Purchase(id);
    return;
  }
  // Tested before the store is consulted, so while the sheet is up a second id gets
  // ExistingPurchasePending even if the store would have refused it for another reason.
  if (asking) {
    // The one waiting keeps its sheet; the platform's store refuses a second purchase the same way.
    answers.Post([this, id] {
      refused.OnNext({id, sandbox->Product(id), engine::sdk::PurchaseFailureReason::ExistingPurchasePending});
    });
    return;
  }
  if (!sandbox->AsksTester(id)) {
    sandbox->Purchase(id);  // refused by the store itself, as it would be before any sheet
    return;
  }
  Show(id);
}

void SandboxPurchaseDialogStore::Show(const std::string& productId) {
  asking = productId;
  const auto product = sandbox->Product(productId);
  if (auto* text = sheet->ProductText.Get()) text->SetText(productId);
  if (auto* text = sheet->PriceText.Get()) text->SetText(product ? product->localizedPriceString : "*Price Not Set!*");
  if (auto* pending = sheet->PendingButton.Get()) pending->GetGameObject().SetActive(sandbox->AllowsPending(productId));
  sheet->Root->SetActive(true);
  engine::core::Log::Info("[SandboxStore] asks to confirm " + productId);
}

void SandboxPurchaseDialogStore::Close() {
  if (sheet && sheet->Root) sheet->Root->SetActive(false);
}

bool SandboxPurchaseDialogStore::TakeBackKey() {
  // False leaves the key to others; true marks it as taken.
  if (!asking) return false;
  Answer(SandboxAnswer::Cancel);
  return true;
}

void SandboxPurchaseDialogStore::Answer(SandboxAnswer answer) {
  if (!asking) return;
  // Returns with `asking` untouched, so the sheet stays up and waits for another answer.
  if (answer == SandboxAnswer::Pending && !sandbox->AllowsPending(*asking)) return;
  // Emptied before the store hears the answer: a second click then stops at the first check, and a
  // new purchase no longer counts as overlapping.
  const std::string id = *std::exchange(asking, std::nullopt);
  Close();
  engine::core::Log::Info("[SandboxStore] " + id + " answered " + std::string(ToString(answer)));
  sandbox->PurchaseAnswered(id, answer);
}

}  // namespace Lettora::Scripts::Runtime::Shop
