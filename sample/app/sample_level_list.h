#pragma once
/// The sample game's level list: the shipped game's list, items, header and
/// level menu life over the sample's level payload, level rules and popup
/// kinds (instantiated once, in sample_level_list.cpp).
#include "game/levels/gallery/level_list.h"
#include "game/levels/gallery/level_menu_views.h"
#include "game/levels/gallery/list_item_animations_controller.h"
#include "sample/menus/popup_type.h"
#include "sample/root/level_menu.h"
#include "sample/root/sample_level_data.h"

namespace SampleGame::Scripts::Levels {

using SampleLevelListGame =
    Lettora::Scripts::Runtime::Levels::LevelListGame<LevelConfigData, CategoryConfigurationData, ILevelService,
                                                     Popups::Entities::PopupType>;
using SampleListItemAnimationsController =
    Lettora::Scripts::Runtime::Animations::Entities::BasicListItemAnimationsController<LevelConfigData, CategoryConfigurationData>;

}  // namespace SampleGame::Scripts::Levels

namespace Lettora::Scripts::Runtime::Levels {
extern template class BasicLevelListItemExposer<SampleGame::Scripts::Levels::SampleLevelListGame>;
extern template class BasicTwoLevelsListItemExposer<SampleGame::Scripts::Levels::SampleLevelListGame>;
extern template class BasicLevelListConfiguration<SampleGame::Scripts::Levels::SampleLevelListGame>;
extern template class BasicLevelListController<SampleGame::Scripts::Levels::SampleLevelListGame>;
}  // namespace Lettora::Scripts::Runtime::Levels
