#pragma once
/// Signals once per departure from the shop without a purchase: every
/// completed opening of the shop starts a fresh visit, a completed purchase
/// marks the visit, and the shop starting its hide animation (state 6 with
/// the shop as Previous) ends it. The game turns the signal into a popup.

#include <memory>

#include "engine/di/inject.h"
#include "engine/rx/subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/popups/purchased_product.h"
#include "ui/flow/transitions/menu_streams.h"

namespace Popups {

class PostShopPopupVisibilityController final : public Common::AbstractController,
                                                public IWantToShowPostShopPopupStream {
 public:
  using Inject = engine::di::Deps<Transitions::ICurrentMenuStateStream, Common::IObservable<Shop::PurchasedProduct>>;
  using Interfaces = engine::di::Interfaces<IWantToShowPostShopPopupStream>;

  PostShopPopupVisibilityController(std::shared_ptr<Transitions::ICurrentMenuStateStream> menuStates,
                                    std::shared_ptr<Common::IObservable<Shop::PurchasedProduct>> productPurchased);

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<engine::rx::Unit> observer) override;

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<Transitions::ICurrentMenuStateStream> menuStates_;
  std::shared_ptr<Common::IObservable<Shop::PurchasedProduct>> productPurchased;
  bool didPurchase = false;
  engine::rx::Subject<engine::rx::Unit> wantToShowPostShopPopupSubject;
};

}  // namespace Popups
