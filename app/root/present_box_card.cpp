/*
 * Writes a pack's amounts, name, title, prices and end time into the labels of an item the caller
 * passes in, and switches its parts on or off by offer kind. A fill drops the former countdown,
 * writes the amounts, then the kind's texts, and last sets the pictures and bottom panel. Between
 * fills only the handle of the running countdown is kept. Scene parts are reached through Refs,
 * and the helpers skip an empty one.
 */
#include "app/root/present_box_card.h"

#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "meta/economy/currencies/currency_rewardable.h"

namespace Lettora::Scripts::Runtime::Shop {

using Currencies::CurrencyType;
using engine::scene::Ref;
using engine::scene::Text;
using Kind = PresentBoxOfferType;

namespace {

void Set(const Ref<Text>& text, const std::string& value) {
  if (auto* t = text.Get()) t->SetText(value);
}

void Show(const Ref<engine::scene::GameObject>& part, bool shown) {
  if (auto* p = part.Get()) p->SetActive(shown);
}

void Show(const Ref<engine::scene::Image>& image, bool shown) {
  if (auto* i = image.Get()) i->GetGameObject().SetActive(shown);
}

// The countdown service is handed a shared pointer while a Ref gives a raw one, so ownership is
// taken from the object itself and cast back to Text; an empty Ref gives null.
std::shared_ptr<Text> Shared(const Ref<Text>& text) {
  Text* t = text.Get();
  return t ? std::dynamic_pointer_cast<Text>(t->SharedObject()) : nullptr;
}

}  // namespace

void PresentBoxCard::StopCountdown() {
  // Emptying the optional afterwards makes a repeated call do nothing, so refills and the popup's
  // disposal can both call this.
  if (remainingTimeTextEntity.HasValue()) deps.remainingTime->StopManagingText(remainingTimeTextEntity.Value());
  remainingTimeTextEntity = Common::Optionals::Empty<::Localization::RemainingTimeTextEntity>();
}

void PresentBoxCard::SetProduct(PresentBoxItemExposer& item, Kind offerType, const ShopProduct& product) {
  // Comes before the pack check, so a refused product ends the former countdown too. Only one
  // handle is held: overwriting it without stopping would leave the old label managed with no way
  // to end it.
  StopCountdown();
  if (!product.IsPack) {
    engine::core::Log::Warning("The product is not a pack !! Can't handle this");
    return;
  }
  auto& localization = *deps.localization;
  const bool twoForOne = offerType == Kind::TwoForOne;
  for (const auto& content : product.Contents) {
    const auto* currency = dynamic_cast<const Currencies::Currency*>(content.get());
    if (!currency) continue;
    const Ref<Text>* texts = nullptr;
    switch (currency->GetCurrencyType()) {
      case CurrencyType::Coins: texts = &item.boxCoinText; break;
      case CurrencyType::BonusHint: texts = &item.boxHintText; break;
      case CurrencyType::BonusRevealWord: texts = &item.boxRevealText; break;
      case CurrencyType::BonusShuffle: texts = &item.boxShuffleText; break;
      default: continue;
    }
    // The address in texts tells which currency was matched. The last branch can stand for shuffle
    // because the switch lets only four currencies through; a fifth one added there needs its own
    // branch here, or its half lands in the shuffle label.
    const Ref<Text>& crossed = texts == &item.boxCoinText     ? item.boxCrossedCoinText
                               : texts == &item.boxHintText   ? item.boxCrossedHintText
                               : texts == &item.boxRevealText ? item.boxCrossedRevealText
                                                              : item.boxCrossedShuffleText;
    // For an amount of 5 this label is given 5 and, on a two-for-one card, the crossed one is
    // given 2.5.
    Set(*texts, localization.GetNumberStringFormat(currency->Amount()));
    // Half the pack: an odd amount shows its half.
    if (twoForOne) Set(crossed, localization.GetNumberStringFormat(currency->Amount() * 0.5, 1, true));
  }
  // Set for every kind, not just switched on for two-for-one, because the same item may be
  // refilled with another kind.
  for (const auto* part : {&item.coinCrossContainer, &item.hintCrossContainer, &item.revealCrossContainer,
                           &item.shuffleCrossContainer, &item.hourglassIcon}) {
    Show(*part, twoForOne);
  }
  if (auto* duration = item.twoForOneDurationText.Get()) duration->GetGameObject().SetActive(twoForOne);

  const std::string name = localization.Get(product.Key);
  const auto regularTitle = [&] {
    return localization.Get("Popup_Present_Box_Bonus", "*{0}% OFFERTS*", {localization.GetNumberStringFormat(product.Bonus)});
  };
  // Keeps the handle so that StopCountdown can find it; with no label nothing starts and the
  // optional stays empty. At most one call per fill fits the single handle.
  const auto countdown = [&](const Ref<Text>& text, engine::core::DateTime end, const char* key) {
    if (auto field = Shared(text)) {
      remainingTimeTextEntity = Common::Optionals::Of(
          deps.remainingTime->ManageText(field, end, key, ::Localization::RemainingTimeTextFormat::Dynamic));
    }
  };
  switch (offerType) {
    case Kind::Starter:
      Set(item.titleText, localization.Get("Popup_Present_Box_Title_Starter", "*SPECIAL OFFER*"));
      Set(item.packNameText, name);
      Set(item.descriptionText, localization.Get("Popup_Present_Box_Desc_Starter", "*Desc starter*"));
      Set(item.buyButtonText, product.PriceString);
      break;
    case Kind::TwoForOne:
      Set(item.titleText, localization.Get("Popup_TwoForOne_Box_Offer", "*BUY 1 GET 1 FREE*"));
      Set(item.packNameText, localization.Get("Popup_TwoForOne_Box_Title", "*{0} X2*", {name}));
      Set(item.descriptionText, localization.Get("Popup_TwoForOne_Box_Description", "*Desc two for one*"));
      Set(item.buyButtonText, product.PriceString);
      // The end time is read once, at the fill; a later change reaches the label only through
      // another SetProduct.
      countdown(item.twoForOneDurationText, deps.twoForOne->ShopTwoForOne().Value().OfferEndTime, "");
      break;
    case Kind::Regular:
    case Kind::FlashSale:
      Set(item.titleText, regularTitle());
      Set(item.packNameText, name);
      Set(item.descriptionText, localization.Get("Popup_Present_Box_Desc_Classic", "*Desc classic*"));
      if (offerType == Kind::Regular) {
        Set(item.buyButtonText, product.PriceString);
      } else {
        Set(item.buyButtonText, product.DiscountPriceString);
        Set(item.bottomContainerFlashSalesOldPriceText, product.PriceString);
        countdown(item.bottomContainerFlashSalesEndTimeText, deps.flashSales->ShopFlashSales().Value().EndTime,
                  "RemainingTime_Text_1");
      }
      break;
    default: throw std::out_of_range("offerType");
  }
  // The pictures are drawn in the scene: one box, or two for a two-for-one.
  Show(item.singleBoxIcon, !twoForOne);
  Show(item.twoBoxesBox1Icon, twoForOne);
  Show(item.twoBoxesBox2Icon, twoForOne);
  // Opposite conditions keep exactly one bottom panel chosen; the classic one also serves Starter
  // and TwoForOne.
  Show(item.bottomContainerClassic, offerType != Kind::FlashSale);
  Show(item.bottomContainerFlashSales, offerType == Kind::FlashSale);
}

}  // namespace Lettora::Scripts::Runtime::Shop
