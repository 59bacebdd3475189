#include "app/root/main_scene_rows.h"
#include "engine/di/container.h"
#include "app/root/ad_free_star_multiplier_discounts.h"
#include "app/root/ad_free_star_multiplier_offer.h"
#include "app/root/foreground_shop_icon.h"
#include "app/root/post_shop_popup.h"
#include "app/root/present_box_offer.h"
#include "app/root/purchase_popups.h"
#include "app/root/shop_menu_installer.h"
#include "app/root/stop_ads_offer.h"
#include "app/root/timed_discount_popup_routing.h"
#include "app/root/treasure_chest_board.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/economy/discounts/discount_status_installer.h"
#include "meta/economy/offers/shop_promotions_installer.h"
#include "meta/economy/shop/currency_counter.h"
#include "meta/economy/chest/treasure_chest_installer.h"
#include "meta/economy/shop/shop_installer.h"

namespace Lettora::Scripts::Runtime::Root::Rows {

void Shop(Container& c, M) {
  c.Install<Runtime::Shop::ShopInstaller>();
  c.Install<PurchaseResultPopupsInstaller>();
  // After the game screen's row, whose end of level binds the offer's stand-in.
  c.Install<Runtime::Shop::Controllers::StopAdsOfferInstaller>();
  c.Install<Runtime::Shop::ShopPromotionsInstaller>();
  c.Install<InGame::AdFreeStarMultiplierOfferInstaller>();
  c.Install<Runtime::Shop::Controllers::PresentBoxOfferInstaller>();
  c.Install<Runtime::Shop::Controllers::PostShopPopupInstaller>();
}
void ShopMenu(Container& c, M) { c.Install<ShopMenuInstaller>(); }
void TimedDiscounts(Container& c, M) {
  // Filled by a mission's and the quiz's rewards (the Quiz row binds what feeds it).
  c.Bind<Runtime::TimedDiscounts::TimedDiscountGrants>().AsSingle();
  // The grants object above is a single instance, so whatever adds a discount and whatever reads
  // it work on the same one.
  c.Install<Runtime::TimedDiscounts::DiscountStatusInstaller>();
  c.Install<TimedDiscountPopupInstaller>();
  // The end of level's star multiplier reads the two ad-free kinds, over the stand-in its row binds.
  Common::BindingExtensions::BindController<AdFreeStarMultiplierDiscounts>(c);
  c.Rebind<EndGame::IAdFreeStarMultiplierDiscounts>()
      .FromMethod([](const engine::di::InjectContext& context) { return context.Resolve<AdFreeStarMultiplierDiscounts>(); })
      .AsSingle();
}
void TreasureChest(Container& c, M) {
  Common::BindingExtensions::BindController<TreasureChestBoardLink>(c);
  c.Install<Runtime::TreasureChest::TreasureChestInstaller>();
}
void ForegroundShopIcon(Container& c) {
  Common::BindingExtensions::BindController<ForegroundShopIconClickedStream>(c);
  Common::BindingExtensions::BindController<ForegroundShopIconController>(c);
  // Bound with the icon, so a scene that skips the foreground row also goes without this
  // controller.
  Common::BindingExtensions::BindController<Runtime::Shop::CurrencyAnimationController>(c);
}

}  // namespace Lettora::Scripts::Runtime::Root::Rows
