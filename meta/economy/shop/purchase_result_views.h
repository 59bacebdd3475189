#pragma once
/// The two popups that close a purchase: the success view, which lays out
/// what was bought each time its popup opens (one queued purchase per
/// opening, in order), and the failure view, whose text follows the failure
/// reason of the last failed purchase.

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "engine/di/inject.h"
#include "engine/rx/disposable.h"
#include "engine/scene/component.h"
#include "engine/scene/text.h"
#include "engine/sdk/in_app_store.h"
#include "meta/economy/shop/shop_controller.h"
#include "platform/localisation/localization_manager.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"

namespace Lettora::Scripts::Runtime::Shop {

using ShopPopups = ::Popups::IPopupController<Popups::PopupType>;

enum class PopupPurchaseSuccessfulState : int32_t {
  StopAds = 0,
  Classic = 1,
  Box = 2,
  TreasureChestKey = 3,
  StopAdsSpecialOffer = 4,
  InfiniteHourglass = 5,
  Hourglass = 6,
};

/// The layout a product takes, by the first rule its contents match.
PopupPurchaseSuccessfulState LayoutOf(const ShopProduct& product);

class PurchaseSuccessfulPopupScript final : public engine::scene::Behaviour {
 public:
  using Inject = engine::di::Deps<ShopPopups, ::Localization::ILocalizationManager,
                                  Common::IObservable<WantToShowPurchaseSuccessPopup>>;
  void Construct(std::shared_ptr<ShopPopups> popups, std::shared_ptr<::Localization::ILocalizationManager> localization,
                 std::shared_ptr<Common::IObservable<WantToShowPurchaseSuccessPopup>> requests);

  void InitWithProduct(const WantToShowPurchaseSuccessPopup& request) { queueConfig.push_back(request); }
  void SetShop(const ShopProduct& product);
  PopupPurchaseSuccessfulState PopupState() const { return state; }

  engine::scene::Ref<engine::scene::Text> titleText;
  /// What the purchase gave, one currency a line.
  engine::scene::Ref<engine::scene::Text> contentsText;

 protected:
  void OnDestroy() override { subscriptions.Dispose(); }

 private:
  std::shared_ptr<ShopPopups> popups;
  std::shared_ptr<::Localization::ILocalizationManager> localization;
  std::shared_ptr<Common::IObservable<WantToShowPurchaseSuccessPopup>> requests;
  std::deque<WantToShowPurchaseSuccessPopup> queueConfig;
  PopupPurchaseSuccessfulState state = PopupPurchaseSuccessfulState::Classic;
  bool opened = false;
  engine::rx::CompositeDisposable subscriptions;
};

class PurchaseFailedPopupScript final : public engine::scene::Behaviour {
 public:
  using Inject = engine::di::Deps<ShopPopups, ::Localization::ILocalizationManager,
                                  Common::IObservable<engine::sdk::PurchaseFailure>>;
  void Construct(std::shared_ptr<ShopPopups> popups, std::shared_ptr<::Localization::ILocalizationManager> localization,
                 std::shared_ptr<Common::IObservable<engine::sdk::PurchaseFailure>> failures);

  /// "PurchaseProductPopup_fail_text_reason_" and the reason's name.
  static std::string KeyOf(engine::sdk::PurchaseFailureReason reason);

  engine::scene::Ref<engine::scene::Text> description;

 protected:
  void OnDestroy() override { subscriptions.Dispose(); }

 private:
  std::shared_ptr<ShopPopups> popups;
  std::shared_ptr<::Localization::ILocalizationManager> localization;
  std::shared_ptr<Common::IObservable<engine::sdk::PurchaseFailure>> failures;
  std::optional<engine::sdk::PurchaseFailure> lastFailure;
  bool opened = false;
  engine::rx::CompositeDisposable subscriptions;
};

}  // namespace Lettora::Scripts::Runtime::Shop
