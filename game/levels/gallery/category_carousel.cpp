/*
 * Compiles the carousel's members once for the game's own category state, matching the header's
 * extern template declaration.
 */
#include "game/levels/gallery/category_carousel.h"

#include "game/levels/gallery/category_carousel_impl.h"

namespace Lettora::Scripts::Runtime::Levels::Components {
template class BasicCategoryCarouselExposer<Controllers::ICategoryController<LevelConfigData, CategoryConfigurationData>>;
}  // namespace Lettora::Scripts::Runtime::Levels::Components
