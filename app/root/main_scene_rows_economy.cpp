#include "app/root/main_scene_rows.h"
#include "engine/di/container.h"
#include "app/root/foreground_shop_icon.h"
#include "app/root/purchase_popups.h"
#include "app/root/shop_menu_installer.h"
#include "app/root/treasure_chest_board.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/economy/shop/currency_counter.h"
#include "meta/economy/chest/treasure_chest_installer.h"
#include "meta/economy/shop/shop_installer.h"

namespace Lettora::Scripts::Runtime::Root::Rows {

void Shop(Container& c, M) {
  c.Install<Runtime::Shop::ShopInstaller>();
  c.Install<PurchaseResultPopupsInstaller>();
}
void ShopMenu(Container& c, M) { c.Install<ShopMenuInstaller>(); }
void TreasureChest(Container& c, M) {
  Common::BindingExtensions::BindController<TreasureChestBoardLink>(c);
  c.Install<Runtime::TreasureChest::TreasureChestInstaller>();
}
void ForegroundShopIcon(Container& c) {
  Common::BindingExtensions::BindController<ForegroundShopIconClickedStream>(c);
  Common::BindingExtensions::BindController<ForegroundShopIconController>(c);
  Common::BindingExtensions::BindController<Runtime::Shop::CurrencyAnimationController>(c);
}

}  // namespace Lettora::Scripts::Runtime::Root::Rows
