#pragma once
/// The scene as a renderer reads it: passes in drawing order, each a list of
/// items back to front. Each item is complete in itself: where it lands on
/// the screen, its clip, its colour and its canvas-group alpha apart, its
/// material, and its payload (a graphic's mesh with an image's sprite, a
/// text's layout, a world sprite), so a front end draws an item without
/// going back to the scene.
///
/// Order: enabled cameras by increasing depth; in each, the world sprites and
/// texts (and world-space canvases) of the layers in its culling mask by
/// sorting order then farthest first, then its camera canvases; after every
/// camera, the overlay canvases. Interface graphics of one pass sort on their
/// canvas sorting order (a nested canvas with override sorting has its own),
/// then on their root canvas's place among the pass's roots, then on tree
/// order (parents under children, later siblings on top). The EventSystem
/// touches in exactly the reverse of this order (CollectTouchPasses), so what
/// is drawn on top is what takes the touch.
/// Hidden things are left out: inactive objects, disabled components and
/// canvases, canvases whose camera is off, fully transparent canvas groups,
/// graphics wholly outside their clip.

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/fwd.h"
#include "engine/scene/transform.h"

namespace engine::scene {

class Material;
struct TextLayout;
struct FontAsset;

struct DrawItem {
  enum class Kind : uint8_t { Graphic, Text, Sprite };
  Kind kind = Kind::Graphic;
  /// Graphic (Image and custom graphics), Text or SpriteRenderer.
  const Component* component = nullptr;
  /// The root canvas of an interface graphic; null for world sprites and texts.
  const Canvas* canvas = nullptr;
  Affine2D localToWorld{};
  /// The drawn rectangle in local space (a rect transform's rectangle, a sprite's bounds).
  core::Rect localRect{};
  /// Axis-aligned bounds of the drawn rectangle in the pass's pixels (the
  /// same space as Input's screen points).
  core::Rect screenRect{};
  /// The component's own colour.
  core::Color color{1, 1, 1, 1};
  /// The product of the canvas groups above; the drawn alpha is color.a × groupAlpha.
  float groupAlpha = 1;
  /// Set under a RectMask2D: draw only inside clipRect (pass pixels).
  bool clipped = false;
  core::Rect clipRect{};
  /// Null: the front end's default material.
  const Material* material = nullptr;
  /// Image or world sprite; null for none.
  const Sprite* sprite = nullptr;
  /// The geometry of a Graphic item, in local space.
  const MeshBuilder* mesh = nullptr;
  /// The glyph boxes and lines of a Text item (laid out at text->fontSize), and its font.
  const TextLayout* text = nullptr;
  const FontAsset* font = nullptr;
  /// The canvas's (or world sprite's) sorting order this item was sorted on.
  int sortingOrder = 0;
};

struct DrawPass {
  const Camera* camera = nullptr;  ///< null for the overlay pass (world units are pixels)
  core::Rect pixelRect{};
  std::vector<DrawItem> items;
};

/// Fills `passes` (reusing its storage) with the scene's drawing.
void CollectDrawPasses(const Scene& scene, std::vector<DrawPass>& passes);

/// The same passes and order with what a touch can still reach: graphics
/// under fully transparent groups and outside their clip are kept (a
/// transparent group hides, it does not stop touches; the raycaster tests the
/// clip at the touch point).
void CollectTouchPasses(const Scene& scene, std::vector<DrawPass>& passes);

/// Whether a point of the pass's pixels lies inside the item's clip (always, unclipped).
bool InsideClip(const DrawItem& item, core::Vector2 screen);

}  // namespace engine::scene
