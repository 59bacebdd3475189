#include "app/root/main_scene_rows.h"
#include "engine/di/container.h"
#include "meta/economy/shop/shop_installer.h"

namespace Lettora::Scripts::Runtime::Root::Rows {

void Shop(Container& c, M) { c.Install<Runtime::Shop::ShopInstaller>(); }

}  // namespace Lettora::Scripts::Runtime::Root::Rows
