/*
 * Instantiates the item and list templates for the shipped game here, matching the header's extern
 * declarations.
 */
#include "game/levels/gallery/category_list.h"

#include "game/levels/gallery/category_list_impl.h"

namespace Lettora::Scripts::Runtime::Levels::Components {
template class BasicCategoryListItemExposer<ShippedLevelListGame>;
template class BasicCategoryListConfiguration<ShippedLevelListGame>;
}  // namespace Lettora::Scripts::Runtime::Levels::Components
