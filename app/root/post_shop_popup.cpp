/*
 * Runs the popup that offers coins for a rewarded video and, depending on the running offers, a
 * way into the discounted shop or a two-for-one product. InitializeController connects the buttons
 * and streams to their handlers, and a change in either offer redraws the layout. A tap on the
 * video button leads through StartRewardedVideo and the result stream to GiveReward, and the end
 * of the coin animation closes the popup. The state field ties these steps together, while
 * openShop carries the discount tap over to the moment the popup has closed.
 */
#include "app/root/post_shop_popup.h"

#include <string>

#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/game_object.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/economy/currencies/currency_rewardable.h"
#include "meta/popups/streams/velmora_popup_installer.h"

namespace Lettora::Scripts::Runtime::Shop::Controllers {

using Popups::PopupType;
using ::Popups::PopupTransitionState;
using Common::Application::AdRewardedResultType;
using Currencies::CurrencyType;

namespace {

void ShowPart(const engine::scene::Ref<engine::scene::GameObject>& part, bool shown) {
  if (auto* p = part.Get()) p->SetActive(shown);
}

}  // namespace

PostShopPopupController::PostShopPopupController(Dependencies deps)
    : Base(Base::Dependencies{deps.wantToBackStream, deps.backButtonPopupController, deps.popupCurrentStateStream,
                              deps.scheduler}),
      own(deps),
      exposer(deps.exposer),
      card(PresentBoxCard::Dependencies{deps.localization, deps.remainingTime, deps.flashSales, deps.twoForOne}) {}

void PostShopPopupController::InitializeController() {
  myPopupType = PopupType::PostShopRewarded;
  // A shared pointer with an empty owner: it points at the scene's exposer without counting or
  // deleting it, so the exposer must outlive its use here.
  popupWithBackButtonExposer = std::shared_ptr<Popups::PopupWithBackButtonExposer>(
      std::shared_ptr<void>(), exposer->popupWithBackButtonExposer.Get());
  Base::InitializeController();
  if (auto* back = popupWithBackButtonExposer->BackButton.Get()) back->SetInteractable(false);
  // The handlers capture this, so their subscriptions are kept in Disposable and end with it; one
  // kept elsewhere could call into a destroyed controller.
  Disposable.Add(own.loadingCompleted->Subscribe([this](engine::rx::Unit) { SetRewardAmountLabel(); }));
  Disposable.Add(own.rewardedResults->Subscribe([this](const RewardedResult& result) {
    if (result.SourceInfo == Ads::RewardedAdSourceType::PostShop) GiveReward(result);
  }));
  if (exposer->rewardedButton) {
    Disposable.Add(exposer->rewardedButton->OnClickAsObservable().Subscribe([this](engine::rx::Unit) { StartRewardedVideo(); }));
  }
  if (exposer->discountButton) {
    Disposable.Add(exposer->discountButton->OnClickAsObservable().Subscribe([this](engine::rx::Unit) {
      openShop = true;
      ClosePopup();
    }));
  }
  if (auto* item = exposer->presentBoxItemExposer.Get(); item && item->BuyButton) {
    Disposable.Add(item->BuyButton->OnClickAsObservable().Subscribe([this](engine::rx::Unit) {
      // Nothing to buy until Layout has found the offer's product in the catalogue.
      if (!twoForOneProduct) return;
      ClosePopup();
      own.shop->AddPurchaseIntent(twoForOneProduct->Id);
    }));
  }
  Disposable.Add(OwnStates().Subscribe([this](const ::Popups::PopupState<PopupType>& s) { OnOwnState(s); }));
  Disposable.Add(own.animations->Status().AsObservable().Subscribe([this](const Animations::AnimationRewardsStatus& status) {
    // The state is checked too, so that an idle status from this source closes the popup only
    // after a video was started, not while it stands in Normal.
    if (!status.OnGoing && status.Source == Animations::AnimationSource::PostShopPopup && state == PostShopPopupState::Animation) {
      ClosePopup();
    }
  }));
  Disposable.Add(own.flashSales->ShopFlashSales().AsObservable().Subscribe([this](const ShopFlashSales&) { Layout(); }));
  Disposable.Add(own.twoForOne->ShopTwoForOne().AsObservable().Subscribe([this](const ShopTwoForOne&) { Layout(); }));
  Disposable.Add(engine::rx::Disposable::Create([this] {
    cancellation.Cancel();
    card.StopCountdown();
  }));
}

void PostShopPopupController::SetTwoForOneProduct(PresentBoxOfferType offerType, const ShopProduct& product) {
  if (auto* item = exposer->presentBoxItemExposer.Get()) card.SetProduct(*item, offerType, product);
}

void PostShopPopupController::SetRewardAmountLabel() {
  auto& localization = *own.localization;
  // GiveReward reads the same key, so the amount promised and the amount paid come from one
  // setting; change the two together.
  const std::string n = localization.GetNumberStringFormat(own.config->GetIntValue("ad_video_service_reward_currency_1"));
  const auto set = [](const engine::scene::Ref<engine::scene::Text>& text, const std::string& value) {
    if (auto* t = text.Get()) t->SetText(value);
  };
  set(exposer->description, localization.Get("PostShopPopup_DescriptionLabel", "{0}", {n}));
  const std::string plus = localization.Get("PostShopPopup_ButtonLabelPlusCoins", "+{0}", {n});
  set(exposer->rewardedAmountTextLabelButton, plus);
  set(exposer->rewardedAmount, plus);
}

// Two-for-one wins over a flash sale, and the free coins icon shows only when neither runs. With
// both active the discount part and the icon are hidden, the present box is shown and the tap text
// goes to the two-for-one anchor. Both offer streams call this, since the choice depends on the
// two together.
void PostShopPopupController::Layout() {
  const bool flashSales = own.flashSales->ShopFlashSales().Value().IsActive;
  const ShopTwoForOne& twoForOne = own.twoForOne->ShopTwoForOne().Value();
  ShowPart(exposer->DiscountPartRoot, flashSales && !twoForOne.IsActive);
  ShowPart(exposer->FreeCoinsIconRoot, !flashSales && !twoForOne.IsActive);
  if (auto* item = exposer->presentBoxItemExposer.Get()) item->GetGameObject().SetActive(twoForOne.IsActive);
  const auto& anchor = twoForOne.IsActive ? exposer->TapToContinuePositionFreeCoinsAndTwoForOne
                       : flashSales       ? exposer->TapToContinuePositionFreeCoinsAndDiscountCoupon
                                          : exposer->TapToContinuePositionFreeCoins;
  auto* text = popupWithBackButtonExposer->TapToContinueText.Get();
  if (text && anchor.Get()) {
    text->GetGameObject().GetRectTransform()->SetAnchoredPosition(anchor.Get()->GetRectTransform()->AnchoredPosition());
  }
  if (!twoForOne.IsActive) return;
  // The id is compared again so that a different product returned by Find is neither shown nor
  // sold.
  if (ShopProductPtr product = own.catalogue->ShopRemoteConfig().Find(twoForOne.ProductId); product && product->Id == twoForOne.ProductId) {
    twoForOneProduct = product;
    SetTwoForOneProduct(PresentBoxOfferType::TwoForOne, *product);
  }
}

void PostShopPopupController::OnOwnState(const ::Popups::PopupState<PopupType>& popupState) {
  // The window roads wait for these lines.
  if (popupState.TransitionState == PopupTransitionState::Opened) engine::core::Log::Info("PostShopRewarded opened", "[PostShop]");
  if (popupState.TransitionState == PopupTransitionState::Closed) engine::core::Log::Info("PostShopRewarded closed", "[PostShop]");
  switch (popupState.TransitionState) {
    case PopupTransitionState::Opening: {
      openShop = false;
      const ShopFlashSales& sales = own.flashSales->ShopFlashSales().Value();
      if (sales.IsActive) {
        const int64_t left = (sales.EndTime - engine::core::DateTime::Now(*own.clocks)).Ticks() / engine::core::kTicksPerSecond;
        // The hours of the day left: a sale a day and more away shows its remainder.
        const int64_t seconds = left < 0 ? 0 : left;
        // Whole hours and minutes, rounded down: 7384 seconds give 2 and 3, and 93784 seconds,
        // exactly a day more, give 2 and 3 as well. An end time already past gives 0 and 0.
        const std::string hours = std::to_string(seconds / 3600 % 24);
        const std::string minutes = std::to_string(seconds / 60 % 60);
        if (auto* t = exposer->remainingText.Get()) {
          t->SetText(own.localization->Get("Date_Hours_And_Minutes", "{0}h {1}m", {hours, minutes}));
        }
      }
      // Locked until Opened, the only state in which StartRewardedVideo accepts a tap.
      if (exposer->rewardedButton) exposer->rewardedButton->SetInteractable(false);
      state = PostShopPopupState::Normal;
      break;
    }
    case PopupTransitionState::Opened:
      if (exposer->rewardedButton) exposer->rewardedButton->SetInteractable(true);
      break;
    case PopupTransitionState::Closed:
      if (openShop) {
        // Cleared before the signal, so a subscriber that reacts at once finds the request already
        // taken.
        openShop = false;
        openShopSubject.OnNext({});
      }
      break;
    default: break;
  }
}

void PostShopPopupController::StartRewardedVideo() {
  const auto popups = own.popups.Get();
  if (!popups) return;
  const auto& current = popups->CurrentPopupState().Value();
  if (current.CustomInfo != PopupType::PostShopRewarded || current.TransitionState != PopupTransitionState::Opened) return;
  canBack = false;
  // Set before Play: if a failed result arrives during that call, GiveReward's return to Normal is
  // not overwritten afterwards.
  state = PostShopPopupState::Animation;
  own.rewardedPlayer->Play(Ads::RewardedAdSourceType::PostShop);
  if (exposer->rewardedButton) exposer->rewardedButton->SetInteractable(false);
}

// A video not completed closes the popup without coins. A completed one leaves it open: the Status
// subscription closes it when the animation ends.
void PostShopPopupController::GiveReward(const RewardedResult& result) {
  if (result.ResultType != AdRewardedResultType::Completed) {
    state = PostShopPopupState::Normal;
    canBack = true;
    ClosePopup();
    return;
  }
  state = PostShopPopupState::Animation;
  const int32_t n = own.config->GetIntValue("ad_video_service_reward_currency_1");
  own.animations->PlayRewardAnimation(
      Animations::AnimationRewardConfig(Animations::AnimationSource::PostShopPopup, Animations::Entities::AnimationType::Coins,
                                        std::make_shared<Currencies::Currency>(CurrencyType::Coins, n), false),
      cancellation.Token());
  // Asked for right after the animation is started, not at its end, so cancelling the animation
  // does not take the coins away.
  own.balances->TryTransaction(CurrencyType::Coins, Currencies::CurrencyUpdateReason::EarnFromPostShopRewarded, n);
}

void PostShopPopupInstaller::InstallBindings(engine::di::Container& container) {
  Common::BindingExtensions::BindController<PostShopPopupController>(container);
  // One shared view ties the popup type to its root object, which is looked up by this id when the
  // view is made.
  container.Bind<Popups::FeaturePopupView>()
      .FromMethod([](const engine::di::InjectContext& context) {
        return std::make_shared<Popups::FeaturePopupView>(Popups::FeaturePopupView{
            PopupType::PostShopRewarded, context.Resolve<engine::scene::GameObject>(engine::di::BindingId("Popup/PostShop/Root"))});
      })
      .AsSingle();
}

}  // namespace Lettora::Scripts::Runtime::Shop::Controllers
