/*
 * Registers the shop's timed promotions with the dependency container in one place, next to the
 * present box, which takes flash sales and the two-for-one offer as dependencies.
 */
#include "meta/economy/offers/shop_promotions_installer.h"

#include "engine/di/container.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/economy/offers/flash_sales.h"
#include "meta/economy/offers/present_box.h"
#include "meta/economy/offers/two_for_one_offer.h"

namespace Lettora::Scripts::Runtime::Shop {

void ShopPromotionsInstaller::InstallBindings(engine::di::Container& container) {
  using B = Common::BindingExtensions;
  B::BindController<ShopFlashSalesController>(container);
  B::BindController<Controllers::TwoForOneShopOfferController>(container);
  B::Bind<IFlashSalesWheelPriority, FlashSalesWheelPriority>(container);
  // IShopPresentBoxController and the flow-completed observable are not in this controller's
  // Interfaces; the composition binds them.
  B::BindController<ShopPresentBoxAbstractController>(container);
}

}  // namespace Lettora::Scripts::Runtime::Shop
