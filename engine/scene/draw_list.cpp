/*
 * Turns a scene into draw passes, one per camera in depth order and a last one for the overlay.
 * Collect sorts the cameras and root canvases, then a Collector walks the object trees: World for
 * sprites, texts and world-space canvases, Roots and Canvas for the interface, handing sorting
 * order, alpha and clip down by value. Drawing and touch share this walk and differ in one flag.
 * The caller's pass vector is reused from call to call, and its items hold plain pointers into the
 * scene, so they are valid only while those objects live.
 */
#include "engine/scene/draw_list.h"

#include <algorithm>
#include <array>

#include "engine/scene/camera.h"
#include "engine/scene/canvas.h"
#include "engine/scene/game_object.h"
#include "engine/scene/graphic.h"
#include "engine/scene/rect_mask.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/text.h"

namespace engine::scene {

namespace {

// Starts from the first point instead of zero, so rectangles wholly at negative or large
// coordinates come out right.
core::Rect Bounds(const std::array<Vector2, 4>& points) {
  float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
  for (const Vector2& p : points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

/// A local rectangle's screen bounds, through the pass's camera (none: world = pixels).
core::Rect ScreenBounds(const Affine2D& toWorld, core::Rect r, const Camera* camera) {
  // All four corners are needed because the transform may rotate: a 2 by 2 square turned by 45
  // degrees has bounds about 2.83 wide.
  const Vector3 corners[4] = {{r.x, r.y, 0}, {r.x, r.y + r.height, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x + r.width, r.y, 0}};
  std::array<Vector2, 4> screen;
  for (int i = 0; i < 4; ++i) screen[i] = RectTransformUtility::WorldToScreenPoint(camera, toWorld.Apply(corners[i]));
  return Bounds(screen);
}

// Rectangles that lie apart give a size of 0, never a negative one: 0 to 10 against 20 to 30 gives
// x 20 and width max(0, 10 - 20) = 0.
core::Rect Intersect(core::Rect a, core::Rect b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The comparisons are strict, so sharing an edge is no overlap: 0 to 10 and 10 to 20 fail on 10 <
// 10.
bool Overlaps(core::Rect a, core::Rect b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The rectangle, in screen pixels, means something only when on is set. Passed by value, so a mask
// affects its own subtree and not its siblings.
struct Clip {
  bool on = false;
  core::Rect rect{};
};

struct Collector {
  std::vector<DrawItem>& out;
  const Camera* camera;  ///< the pass's camera, null for the overlay
  bool touch;            ///< keep what rays reach but eyes do not

  /// A canvas subtree in tree order.
  void Canvas(const GameObject& object, const scene::Canvas& root, int sortingOrder, float alpha, Clip clip) {
    if (!object.ActiveInHierarchy()) return;
    // The root is left out because its sorting order already came in as an argument.
    if (&object != &root.GetGameObject()) {
      if (const auto* nested = object.GetComponent<scene::Canvas>()) {
        // A disabled nested canvas hides its whole subtree, not just its own graphics.
        if (!nested->IsActiveAndEnabled()) return;
        if (nested->OverrideSorting()) sortingOrder = nested->SortingOrder();
      }
    }
    if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->IsActiveAndEnabled()) {
      // Group alphas multiply down the tree: 0.5 inside 0.5 gives 0.25, or 0.5 when the inner
      // group ignores its parents.
      alpha = group->IgnoreParentGroups() ? group->Alpha() : alpha * group->Alpha();
    }
    if (alpha <= 0 && !touch) return;
    const Affine2D toWorld = object.GetTransform().LocalToWorld();
    const RectTransform* rect = object.GetRectTransform();
    const core::Rect local = rect ? rect->Rect() : core::Rect{};
    // Done before the graphics below, so a mask clips its own object's graphics as well as its
    // children.
    if (const auto* mask = object.GetComponent<RectMask2D>(); mask && mask->IsActiveAndEnabled() && rect) {
      const float* pad = mask->Padding();
      // The first two paddings move the near edges and the last two pull in the far ones: width
      // 100 with pad[0] = 10 and pad[2] = 20 starts 10 further on and is 70 wide.
      const core::Rect inner{local.x + pad[0], local.y + pad[1], local.width - pad[0] - pad[2], local.height - pad[1] - pad[3]};
      const core::Rect screen = ScreenBounds(toWorld, inner, camera);
      // Nested masks can only narrow the clip. It is an upright screen rectangle, so a rotated
      // mask clips to its bounds.
      clip.rect = clip.on ? Intersect(clip.rect, screen) : screen;
      clip.on = true;
    }
    for (const auto& component : object.Components()) {
      const auto* graphic = dynamic_cast<const Graphic*>(component.get());
      if (!graphic || !graphic->IsActiveAndEnabled()) continue;
      DrawItem item;
      const auto* text = dynamic_cast<const Text*>(graphic);
      item.kind = text ? DrawItem::Kind::Text : DrawItem::Kind::Graphic;
      item.component = graphic;
      item.canvas = &root;
      item.localToWorld = toWorld;
      item.localRect = local;
      item.screenRect = ScreenBounds(toWorld, local, camera);
      item.clipped = clip.on;
      item.clipRect = clip.rect;
      // Items wholly outside the mask are dropped for drawing, while a touch pass keeps them with
      // their clip rectangle.
      if (clip.on && !touch && !Overlaps(item.screenRect, clip.rect)) continue;
      item.color = graphic->GetColor();
      item.groupAlpha = alpha;
      item.material = graphic->GetMaterial().get();
      if (text) {
        item.text = &text->Layout();
        item.font = text->Font().get();
      } else {
        item.mesh = &graphic->GetMesh();
        if (const auto* image = dynamic_cast<const Image*>(graphic)) item.sprite = image->GetSprite().get();
      }
      item.sortingOrder = sortingOrder;
      out.push_back(item);
    }
    // Children come after their parent's own graphics, so they land later in the list and keep
    // that place through the stable sort.
    for (const auto& child : object.Children()) Canvas(*child, root, sortingOrder, alpha, clip);
  }

  /// World sprites and texts outside canvases.
  void World(const GameObject& object, uint32_t mask) {
    if (!object.ActiveInHierarchy()) return;
    // World stops at any canvas, so nothing below one is collected twice. The layer test looks at
    // the canvas's object alone; objects under it are not tested again.
    if (const auto* canvas = object.GetComponent<scene::Canvas>()) {
      if (canvas->IsRootCanvas() && canvas->GetRenderMode() == RenderMode::WorldSpace && canvas->IsActiveAndEnabled() &&
          (mask & (1u << object.Layer()))) {
        Canvas(object, *canvas, canvas->SortingOrder(), 1, {});
      }
      return;  // screen-space canvases are drawn in their own pass
    }
    // The mask filters this object's components only; children are still visited and judged by
    // their own layer.
    if (mask & (1u << object.Layer())) {
      const Affine2D toWorld = object.GetTransform().LocalToWorld();
      for (const auto& component : object.Components()) {
        DrawItem item;
        if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(component.get())) {
          if (!sprite->IsActiveAndEnabled()) continue;
          item.kind = DrawItem::Kind::Sprite;
          item.color = sprite->GetColor();
          item.sortingOrder = sprite->SortingOrder();
          item.localRect = sprite->LocalBounds();
          item.sprite = sprite->GetSprite().get();
          item.material = sprite->GetMaterial().get();
        } else if (const auto* text = dynamic_cast<const Text*>(component.get())) {
          if (!text->IsActiveAndEnabled()) continue;
          item.kind = DrawItem::Kind::Text;
          item.color = text->GetColor();
          item.sortingOrder = text->SortingOrder();
          const RectTransform* rect = object.GetRectTransform();
          item.localRect = rect ? rect->Rect() : core::Rect{};
          item.text = &text->Layout();
          item.font = text->Font().get();
            item.material = text->GetMaterial().get();
        } else {
          continue;
        }
        item.component = component.get();
        item.localToWorld = toWorld;
        item.screenRect = ScreenBounds(toWorld, item.localRect, camera);
        out.push_back(item);
      }
    }
    for (const auto& child : object.Children()) World(*child, mask);
  }

  /// The pass's screen-space root canvases (already in root order), sorted
  /// on sorting order; stable, so roots and trees keep their order on ties.
  void Roots(const std::vector<const scene::Canvas*>& roots) {
    // Marks where this call's items begin, so world items already in the pass are not sorted among
    // them and stay in front in the list.
    const size_t first = out.size();
    for (const scene::Canvas* root : roots) Canvas(root->GetGameObject(), *root, root->SortingOrder(), 1, {});
    // Sorting the flat list lets an overriding nested canvas leave its tree: one with order 5
    // under a root of order 0 lands after a root of order 3.
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.sortingOrder < b.sortingOrder; });
  }
};

void Collect(const Scene& scene, std::vector<DrawPass>& passes, bool touch) {
  size_t used = 0;
  // Reuses a pass left from an earlier call, or adds one. Adding may move the vector's storage, so
  // a returned reference holds only until the next call of this lambda.
  auto next = [&](const Camera* camera, core::Rect pixels) -> DrawPass& {
    if (used == passes.size()) passes.emplace_back();
    DrawPass& pass = passes[used++];
    pass.camera = camera;
    pass.pixelRect = pixels;
    // Clearing keeps the capacity, so a steady scene fills the same memory again.
    pass.items.clear();
    return pass;
  };
  // Scratch kept per thread: a front end collects every frame without allocating.
  static thread_local std::vector<const Camera*> cameras;
  // Holds pointers from the last call until cleared, so each of these lists is emptied or
  // reassigned before it is read.
  static thread_local std::vector<const scene::Canvas*> canvases;
  static thread_local std::vector<const scene::Canvas*> roots;
  cameras.assign(scene.Cameras().begin(), scene.Cameras().end());
  // Stable, so cameras of equal depth keep the scene's order.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
  canvases.clear();
  for (const scene::Canvas* canvas : scene.Canvases()) {
    if (canvas->IsRootCanvas()) canvases.push_back(canvas);
  }
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const scene::Canvas* a, const scene::Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
  for (const Camera* camera : cameras) {
    DrawPass& pass = next(camera, camera->PixelRect());
    Collector collector{pass.items, camera, touch};
    for (const auto& root : scene.RootObjects()) collector.World(*root, camera->CullingMask());
    // World things: by sorting order, then the farthest (largest z) first.
    std::stable_sort(pass.items.begin(), pass.items.end(), [](const DrawItem& a, const DrawItem& b) {
      // Sorting order decides first; depth counts only between equal orders.
      if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
      return a.localToWorld.tz > b.localToWorld.tz;
    });
    roots.clear();
    for (const scene::Canvas* canvas : canvases) {
      if (canvas->GetRenderMode() == RenderMode::ScreenSpaceCamera && canvas->WorldCamera() == camera) roots.push_back(canvas);
    }
    // Runs after the world sort, so a camera's screen-space canvases follow its world items
    // whatever their sorting orders.
    collector.Roots(roots);
  }
  const Screen& screen = scene.Manager().GetScreen();
  DrawPass& overlay = next(nullptr, {0, 0, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())});
  roots.clear();
  for (const scene::Canvas* canvas : canvases) {
    // A camera-space canvas with no camera matches none of the passes above, so it joins the
    // overlay.
    const bool cameraless = canvas->GetRenderMode() == RenderMode::ScreenSpaceCamera && !canvas->WorldCamera();
    if (canvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay || cameraless) roots.push_back(canvas);
  }
  Collector{overlay.items, nullptr, touch}.Roots(roots);
  // Drops passes left over when an earlier call had more cameras.
  passes.resize(used);
}

}  // namespace

void CollectDrawPasses(const Scene& scene, std::vector<DrawPass>& passes) { Collect(scene, passes, false); }

void CollectTouchPasses(const Scene& scene, std::vector<DrawPass>& passes) { Collect(scene, passes, true); }

// The edges count as inside: with a clip from 0 to 10, a point at 10 passes. An item without a
// clip accepts every point.
bool InsideClip(const DrawItem& item, core::Vector2 p) {
  if (!item.clipped) return true;
  const core::Rect& r = item.clipRect;
  return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

}  // namespace engine::scene
