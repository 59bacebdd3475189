#include "sample/app/sample_level_list.h"

#include "game/levels/gallery/level_list_impl.h"

namespace Lettora::Scripts::Runtime::Levels {
template class BasicLevelListItemExposer<SampleGame::Scripts::Levels::SampleLevelListGame>;
template class BasicTwoLevelsListItemExposer<SampleGame::Scripts::Levels::SampleLevelListGame>;
template class BasicLevelListConfiguration<SampleGame::Scripts::Levels::SampleLevelListGame>;
template class BasicLevelListController<SampleGame::Scripts::Levels::SampleLevelListGame>;
}  // namespace Lettora::Scripts::Runtime::Levels
