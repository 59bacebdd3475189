#include "meta/economy/chest/treasure_chest_installer.h"

#include "foundations/controllers/binding_extensions.h"
#include "meta/economy/chest/treasure_chest_controller.h"

namespace Lettora::Scripts::Runtime::TreasureChest {

void TreasureChestInstaller::InstallBindings(engine::di::Container& container) {
  using B = Common::BindingExtensions;
  // The chest first: the board's timelines reach it before the content changes they announce.
  B::BindController<TreasureChestController>(container);
  B::BindController<TreasureChestValueController>(container);
  B::BindController<TreasureChestTutorialController>(container);
}

}  // namespace Lettora::Scripts::Runtime::TreasureChest
