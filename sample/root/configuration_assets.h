#pragma once
/// The sample game's look-and-feel assets: the category colours (one entry
/// per category, by position), the choice popup's images and the stop-ads
/// shop button. Their readers come with the sample's menus and shop.
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/sprite.h"

namespace SampleGame::Scripts::Configuration {

struct AllCategoryConfigurationScript {
  std::vector<engine::core::Color> CategoryColors;
  std::vector<engine::core::Color> CategoryAltColors;
};

struct ChoicePopupImagesConfigurationScript {
  engine::scene::SpriteRef VideoImage;
  engine::scene::SpriteRef RateTheGameImage;
  engine::scene::SpriteRef StopAdImage;
  engine::scene::SpriteRef VideoIcon;
};

struct StopAdShopButtonConfigurationScript {
  engine::core::Color Color1;
  engine::core::Color Color2;
  engine::scene::SpriteRef StopAdImage;
};

/// The sample's colours of its three categories.
inline AllCategoryConfigurationScript SampleCategoryColors() {
  return {{{0.91f, 0.36f, 0.31f, 1}, {0.27f, 0.62f, 0.86f, 1}, {0.40f, 0.75f, 0.42f, 1}},
          {{0.98f, 0.62f, 0.57f, 1}, {0.60f, 0.82f, 0.96f, 1}, {0.70f, 0.90f, 0.70f, 1}}};
}

}  // namespace SampleGame::Scripts::Configuration
