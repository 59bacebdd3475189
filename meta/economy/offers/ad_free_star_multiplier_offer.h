#pragma once
/// The end of level's offer to buy a star multiplier rather than watch an
/// advert: the shop's lone ad-free double or triple star discounts, one per
/// item of its popup, ordered by kind then minutes; a click buys once per
/// opening; the popup closes on a sale and reopens behind the queue after a
/// failure; its close reason is sent only when no other popup waits.
///
///   own popup Opening: buttons off, purchased = false   Opened: buttons on
///   Closing: buttons off   Closed, queue empty: AdFreeStarMultiplierOfferClosed{purchased}
///   sale of a listed product: purchased, hide
///   failure of a listed product: next frame reopen (queued show), the frame after hide

#include <memory>
#include <vector>

#include "engine/di/inject.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/subject.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"
#include "engine/sdk/in_app_store.h"
#include "foundations/controllers/abstract_controller.h"
#include "meta/economy/shop/shop_controller.h"
#include "meta/economy/shop/shop_remote_configuration_controller.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"

namespace Lettora::Scripts::Runtime::Shop {

struct WantToShowAdFreeStarMultiplierPopup {
  bool operator==(const WantToShowAdFreeStarMultiplierPopup&) const = default;
};
struct WantToHideAdFreeStarMultiplierPopup {
  bool operator==(const WantToHideAdFreeStarMultiplierPopup&) const = default;
};
/// The offer closed with nothing waiting behind it.
struct AdFreeStarMultiplierOfferClosed {
  bool purchased = false;
  bool operator==(const AdFreeStarMultiplierOfferClosed&) const = default;
};

/// One product's place in the popup; its picture and name are scene content.
struct AdFreeStarMultiplierItem {
  engine::scene::Ref<engine::scene::Button> button;
  engine::scene::Ref<engine::scene::Text> priceText;
};

/// The catalogue's offers of exactly one ad-free star discount, priced by the store, by kind then minutes.
std::vector<ShopProductPtr> GetStarMultiplierShopProducts(const ShopRemoteConfiguration& catalogue);

class AdFreeStarMultiplierOfferController final : public Common::AbstractController,
                                                  public Common::IObservable<WantToShowAdFreeStarMultiplierPopup>,
                                                  public Common::IObservable<WantToHideAdFreeStarMultiplierPopup>,
                                                  public Common::IObservable<AdFreeStarMultiplierOfferClosed> {
 public:
  using PopupController = ::Popups::IPopupController<Popups::PopupType>;
  struct Dependencies {
    std::shared_ptr<Common::IObservable<ShopRemoteConfigCompletedInfo>> catalogueCompleted;
    std::shared_ptr<IShopRemoteConfigurationService> catalogue;
    std::shared_ptr<IShopController> shop;
    std::shared_ptr<engine::sdk::IInAppStore> store;
    std::shared_ptr<Common::IObservable<engine::sdk::PurchaseFailure>> failures;
    // Lazy: the queue reads this controller's requests.
    engine::di::Lazy<PopupController> popups;
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
  };
  using Interfaces =
      engine::di::Interfaces<Common::IObservable<WantToShowAdFreeStarMultiplierPopup>, Common::IObservable<WantToHideAdFreeStarMultiplierPopup>,
                             Common::IObservable<AdFreeStarMultiplierOfferClosed>>;
  explicit AdFreeStarMultiplierOfferController(Dependencies deps) : deps(std::move(deps)) {}

  /// The view's items, paired in order with the products at every catalogue report.
  void SetItems(std::vector<AdFreeStarMultiplierItem> items);
  /// The end of level asks for the offer.
  void RequestShow() { shows.OnNext({}); }
  const std::vector<ShopProductPtr>& Products() const { return shopProducts; }

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToShowAdFreeStarMultiplierPopup> o) override {
    return shows.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToHideAdFreeStarMultiplierPopup> o) override {
    return hides.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<AdFreeStarMultiplierOfferClosed> o) override {
    return closed.SubscribeObserver(std::move(o));
  }

 protected:
  void InitializeController() override;

 private:
  void Init();
  /// From the first request on: the queue is only asked once it runs.
  void WatchPopups();
  bool Lists(const std::string& productId) const;

  Dependencies deps;
  std::vector<AdFreeStarMultiplierItem> items;
  std::vector<ShopProductPtr> shopProducts;
  bool catalogueReady = false;
  bool watching = false;
  bool interactable = false;
  bool purchased = false;
  engine::rx::Subject<WantToShowAdFreeStarMultiplierPopup> shows;
  engine::rx::Subject<WantToHideAdFreeStarMultiplierPopup> hides;
  engine::rx::Subject<AdFreeStarMultiplierOfferClosed> closed;
};

}  // namespace Lettora::Scripts::Runtime::Shop
