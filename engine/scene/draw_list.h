#pragma once
/// The scene as a renderer reads it: passes in drawing order, each a list of
/// items back to front. The front end walks these and draws each item from its
/// component (Graphic::GetMesh with Image::GetSprite, Text::Layout,
/// SpriteRenderer::LocalBounds), so drawing needs nothing the scene does not
/// already hold.
///
/// Order: enabled cameras by increasing depth; in each, the world sprites and
/// texts (and world-space canvases) of the layers in its culling mask by
/// sorting order then farthest first, then its camera canvases by sorting
/// order; after every camera, the overlay canvases by sorting order. Within
/// a canvas: tree order (parents under children, later siblings on top).
/// Hidden things are left out: inactive objects, disabled components and
/// canvases, canvases whose camera is off, fully transparent canvas groups.

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/transform.h"

namespace engine::scene {

struct DrawItem {
  enum class Kind : uint8_t { Graphic, Text, Sprite };
  Kind kind = Kind::Graphic;
  /// Graphic (Image and custom graphics), Text or SpriteRenderer.
  const Component* component = nullptr;
  Affine2D localToWorld{};
  /// The component's colour, its alpha multiplied by the canvas groups above.
  core::Color color{1, 1, 1, 1};
  int sortingOrder = 0;
};

struct DrawPass {
  const Camera* camera = nullptr;  ///< null for the overlay pass (world units are pixels)
  core::Rect pixelRect{};
  std::vector<DrawItem> items;
};

/// Fills `passes` (reusing its storage) with the scene's drawing.
void CollectDrawPasses(const Scene& scene, std::vector<DrawPass>& passes);

}  // namespace engine::scene
