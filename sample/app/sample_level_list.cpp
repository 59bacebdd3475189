/*
 * Compiles the gallery's list, item and carousel templates for the sample's types, using the
 * member definitions included above.
 */
#include "sample/app/sample_level_list.h"

#include "game/levels/gallery/category_carousel_impl.h"
#include "game/levels/gallery/category_list_impl.h"
#include "game/levels/gallery/level_list_impl.h"
#include "sample/app/sample_gallery.h"

namespace Lettora::Scripts::Runtime::Levels {
// These four match the extern template declarations in sample_level_list.h, which suppress
// implicit instantiation wherever it is included; dropping one here can leave its non-inline
// members undefined at link time.
template class BasicLevelListItemExposer<SampleGame::Scripts::Levels::SampleLevelListGame>;
template class BasicTwoLevelsListItemExposer<SampleGame::Scripts::Levels::SampleLevelListGame>;
template class BasicLevelListConfiguration<SampleGame::Scripts::Levels::SampleLevelListGame>;
template class BasicLevelListController<SampleGame::Scripts::Levels::SampleLevelListGame>;
}  // namespace Lettora::Scripts::Runtime::Levels

namespace Lettora::Scripts::Runtime::Levels::Components {
template class BasicCategoryListItemExposer<SampleGame::Scripts::Levels::SampleLevelListGame>;
template class BasicCategoryListConfiguration<SampleGame::Scripts::Levels::SampleLevelListGame>;
// Takes the nested Gallery type, not the whole game type as the two above do.
template class BasicCategoryCarouselExposer<SampleGame::Scripts::Levels::SampleLevelListGame::Gallery>;
}  // namespace Lettora::Scripts::Runtime::Levels::Components
