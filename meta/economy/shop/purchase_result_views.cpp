/*
 * Fills the two purchase popups from what arrived before they opened. The success view queues
 * requests and takes one off at each opening, picks a layout for the product and writes a title
 * and a list of currencies; the failure view remembers the last failure and turns its reason into
 * a text. Both subscribe in Construct, write their texts at the Opening state, and log once the
 * popup is Opened and again when it has Closed.
 */
#include "meta/economy/shop/purchase_result_views.h"

#include "engine/core/log.h"
#include "meta/economy/currencies/currency_rewardable.h"

namespace Lettora::Scripts::Runtime::Shop {
namespace {

using ::Rewardables::RewardableType;
using PopupType = Popups::PopupType;

// Opening comes before Opened, so texts set on this state are in place before the popup is fully
// shown.
bool Opening(const ::Popups::PopupState<PopupType>& state, PopupType kind) {
  return state.CustomInfo == kind && state.TransitionState == ::Popups::PopupTransitionState::Opening;
}

// The window roads wait for these lines.
void LogOpenAndClose(const ::Popups::PopupState<PopupType>& state, PopupType kind, bool& opened) {
  const bool mine = state.CustomInfo == kind;
  // `opened` keeps the line to one per opening, even if the Opened state is reported again.
  if (mine && state.TransitionState == ::Popups::PopupTransitionState::Opened && !opened) {
    opened = true;
    engine::core::Log::Info(Popups::ToString(kind) + " opened", "[PurchasePopups]");
  } else if (opened && state.TransitionState == ::Popups::PopupTransitionState::Closed) {
    // The kind is not compared here: once this popup has opened, the next Closed state ends it,
    // whatever popup that state names.
    opened = false;
    engine::core::Log::Info(Popups::ToString(kind) + " closed", "[PurchasePopups]");
  }
}

// Null means the currency has no line in the success popup; SetShop then skips it.
const char* CurrencyKey(Currencies::CurrencyType type) {
  switch (type) {
    case Currencies::CurrencyType::Coins: return "PurchaseProductPopup_Coins";
    case Currencies::CurrencyType::BonusHint: return "PurchaseProductPopup_Hints";
    case Currencies::CurrencyType::BonusRevealWord: return "PurchaseProductPopup_Reveals";
    case Currencies::CurrencyType::BonusShuffle: return "PurchaseProductPopup_Shuffles";
    default: return nullptr;
  }
}

}  // namespace

// The order of the tests decides. StopAds wins over everything else: alone it gives StopAds, and
// with 250 coins beside it, two contents, StopAdsSpecialOffer. An hourglass next to coins gives
// Hourglass, not Box, because the count is looked at last.
PopupPurchaseSuccessfulState LayoutOf(const ShopProduct& product) {
  if (product.HasContent(RewardableType::StopAds)) {
    return product.Contents.size() > 1 ? PopupPurchaseSuccessfulState::StopAdsSpecialOffer
                                       : PopupPurchaseSuccessfulState::StopAds;
  }
  if (product.HasContent(RewardableType::InfiniteHourglass)) return PopupPurchaseSuccessfulState::InfiniteHourglass;
  for (const auto& content : product.Contents) {
    // Contents that are not currencies give a null pointer here and are passed over.
    const auto* currency = dynamic_cast<const Currencies::Currency*>(content.get());
    if (currency && currency->GetCurrencyType() == Currencies::CurrencyType::Hourglass) {
      return PopupPurchaseSuccessfulState::Hourglass;
    }
  }
  // A product with no contents at all also ends up as Box, since only a count of exactly 1 is
  // Classic.
  return product.Contents.size() == 1 ? PopupPurchaseSuccessfulState::Classic : PopupPurchaseSuccessfulState::Box;
}

void PurchaseSuccessfulPopupScript::Construct(std::shared_ptr<ShopPopups> popups,
                                              std::shared_ptr<::Localization::ILocalizationManager> localization,
                                              std::shared_ptr<Common::IObservable<WantToShowPurchaseSuccessPopup>> requests) {
  // The parameters share the members' names and are empty after the move, so the code below has to
  // reach the members through `this->`.
  this->popups = std::move(popups);
  this->localization = std::move(localization);
  this->requests = std::move(requests);
  // The popup's objects stay inactive until it opens: its requests are heard from injection on.
  subscriptions.Add(this->requests->Subscribe([this](const WantToShowPurchaseSuccessPopup& request) { InitWithProduct(request); }));
  subscriptions.Add(this->popups->CurrentPopupState().AsObservable().Subscribe([this](const ::Popups::PopupState<PopupType>& s) {
    // Has to run before the early return, which drops the Opened and Closed states that the log
    // lines depend on.
    LogOpenAndClose(s, PopupType::PurchaseProductSuccess, opened);
    if (!Opening(s, PopupType::PurchaseProductSuccess) || queueConfig.empty()) return;
    // Copied out, because pop_front destroys the queued element. A request without a product still
    // uses up its place in the queue and leaves the former texts standing.
    const WantToShowPurchaseSuccessPopup request = queueConfig.front();
    queueConfig.pop_front();
    if (request.Product) SetShop(*request.Product);
  }));
}

void PurchaseSuccessfulPopupScript::SetShop(const ShopProduct& product) {
  state = LayoutOf(product);
  std::string title;
  switch (state) {
    case PopupPurchaseSuccessfulState::InfiniteHourglass: title = localization->Get("InfiniteHourGlass_Name"); break;
    case PopupPurchaseSuccessfulState::Hourglass: title = localization->Get("Hourglass_name"); break;
    case PopupPurchaseSuccessfulState::Classic:
    case PopupPurchaseSuccessfulState::Box: title = product.Key.empty() ? std::string() : localization->Get(product.Key, product.Key); break;
    // Reached by both StopAds layouts, which share the general success title.
    default: title = localization->Get("PurchaseProductPopup_success_title");
  }
  std::string contents;
  for (const auto& content : product.Contents) {
    const auto* currency = dynamic_cast<const Currencies::Currency*>(content.get());
    const char* key = currency ? CurrencyKey(currency->GetCurrencyType()) : nullptr;
    // Contents without a key add no line: 250 coins together with StopAds give a single line, the
    // one for the coins.
    if (!key) continue;
    if (!contents.empty()) contents += "\n";
    contents += localization->Get(key, "{0}", {localization->GetNumberStringFormat(currency->Amount())});
  }
  if (auto* text = titleText.Get()) text->SetText(title);
  if (auto* text = contentsText.Get()) text->SetText(contents);
}

// The reason's name is part of the localization key, so a changed name looks up another text.
std::string PurchaseFailedPopupScript::KeyOf(engine::sdk::PurchaseFailureReason reason) {
  return "PurchaseProductPopup_fail_text_reason_" + std::string(engine::sdk::ToString(reason));
}

void PurchaseFailedPopupScript::Construct(std::shared_ptr<ShopPopups> popups,
                                          std::shared_ptr<::Localization::ILocalizationManager> localization,
                                          std::shared_ptr<Common::IObservable<engine::sdk::PurchaseFailure>> failures) {
  this->popups = std::move(popups);
  this->localization = std::move(localization);
  this->failures = std::move(failures);
  // As the success view: listening from injection, while the popup's objects are still inactive.
  subscriptions.Add(this->failures->Subscribe([this](const engine::sdk::PurchaseFailure& failure) { lastFailure = failure; }));
  subscriptions.Add(this->popups->CurrentPopupState().AsObservable().Subscribe([this](const ::Popups::PopupState<PopupType>& s) {
    LogOpenAndClose(s, PopupType::PurchaseProductFail, opened);
    // `lastFailure` is not cleared after use; a further opening without a new failure shows the
    // same reason again.
    if (!Opening(s, PopupType::PurchaseProductFail) || !lastFailure) return;
    const std::string key = KeyOf(lastFailure->reason);
    std::string text;
    // A failure may carry no product; its text is then fetched without arguments. Otherwise title,
    // description and price are passed in that order, which the localized texts have to match.
    if (const auto& product = lastFailure->product) {
      text = this->localization->Get(key, "", {product->localizedTitle, product->localizedDescription, product->localizedPriceString});
    } else {
      text = this->localization->Get(key, "");
    }
    if (auto* shown = description.Get()) shown->SetText(text);
  }));
}

}  // namespace Lettora::Scripts::Runtime::Shop
