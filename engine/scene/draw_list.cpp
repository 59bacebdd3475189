#include "engine/scene/draw_list.h"

#include <algorithm>

#include "engine/scene/camera.h"
#include "engine/scene/canvas.h"
#include "engine/scene/game_object.h"
#include "engine/scene/graphic.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/text.h"

namespace engine::scene {

namespace {

struct Collector {
  std::vector<DrawItem>& out;

  /// A canvas subtree in tree order.
  void Canvas(const GameObject& object, int sortingOrder, float alpha, bool root) {
    if (!object.ActiveInHierarchy()) return;
    if (!root) {
      if (const auto* nested = object.GetComponent<scene::Canvas>()) {
        if (!nested->IsActiveAndEnabled()) return;
        if (nested->OverrideSorting()) sortingOrder = nested->SortingOrder();
      }
    }
    if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->IsActiveAndEnabled()) {
      alpha = group->IgnoreParentGroups() ? group->Alpha() : alpha * group->Alpha();
    }
    if (alpha <= 0) return;
    for (const auto& component : object.Components()) {
      const auto* graphic = dynamic_cast<const Graphic*>(component.get());
      if (!graphic || !graphic->IsActiveAndEnabled()) continue;
      DrawItem item;
      item.kind = dynamic_cast<const Text*>(graphic) ? DrawItem::Kind::Text : DrawItem::Kind::Graphic;
      item.component = graphic;
      item.localToWorld = object.GetTransform().LocalToWorld();
      item.color = graphic->GetColor();
      item.color.a *= alpha;
      item.sortingOrder = sortingOrder;
      out.push_back(item);
    }
    for (const auto& child : object.Children()) Canvas(*child, sortingOrder, alpha, false);
  }

  /// World sprites and texts outside canvases.
  void World(const GameObject& object, uint32_t mask) {
    if (!object.ActiveInHierarchy()) return;
    if (const auto* canvas = object.GetComponent<scene::Canvas>()) {
      if (canvas->IsRootCanvas() && canvas->GetRenderMode() == RenderMode::WorldSpace && canvas->IsActiveAndEnabled() &&
          (mask & (1u << object.Layer()))) {
        Canvas(object, canvas->SortingOrder(), 1, true);
      }
      return;  // screen-space canvases are drawn in their own pass
    }
    if (mask & (1u << object.Layer())) {
      for (const auto& component : object.Components()) {
        DrawItem item;
        if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(component.get())) {
          if (!sprite->IsActiveAndEnabled()) continue;
          item.kind = DrawItem::Kind::Sprite;
          item.color = sprite->GetColor();
          item.sortingOrder = sprite->SortingOrder();
        } else if (const auto* text = dynamic_cast<const Text*>(component.get())) {
          if (!text->IsActiveAndEnabled()) continue;
          item.kind = DrawItem::Kind::Text;
          item.color = text->GetColor();
          item.sortingOrder = text->SortingOrder();
        } else {
          continue;
        }
        item.component = component.get();
        item.localToWorld = object.GetTransform().LocalToWorld();
        out.push_back(item);
      }
    }
    for (const auto& child : object.Children()) World(*child, mask);
  }
};

}  // namespace

void CollectDrawPasses(const Scene& scene, std::vector<DrawPass>& passes) {
  size_t used = 0;
  auto next = [&](const Camera* camera, core::Rect pixels) -> DrawPass& {
    if (used == passes.size()) passes.emplace_back();
    DrawPass& pass = passes[used++];
    pass.camera = camera;
    pass.pixelRect = pixels;
    pass.items.clear();
    return pass;
  };
  std::vector<const Camera*> cameras(scene.Cameras().begin(), scene.Cameras().end());
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
  std::vector<const scene::Canvas*> canvases;
  for (const scene::Canvas* canvas : scene.Canvases()) {
    if (canvas->IsRootCanvas()) canvases.push_back(canvas);
  }
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const scene::Canvas* a, const scene::Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
  for (const Camera* camera : cameras) {
    DrawPass& pass = next(camera, camera->PixelRect());
    Collector collector{pass.items};
    for (const auto& root : scene.RootObjects()) collector.World(*root, camera->CullingMask());
    // World things: by sorting order, then the farthest (largest z) first.
    std::stable_sort(pass.items.begin(), pass.items.end(), [](const DrawItem& a, const DrawItem& b) {
      if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
      return a.localToWorld.tz > b.localToWorld.tz;
    });
    for (const scene::Canvas* canvas : canvases) {
      if (canvas->GetRenderMode() == RenderMode::ScreenSpaceCamera && canvas->WorldCamera() == camera) {
        collector.Canvas(canvas->GetGameObject(), canvas->SortingOrder(), 1, true);
      }
    }
  }
  const Screen& screen = scene.Manager().GetScreen();
  DrawPass& overlay = next(nullptr, {0, 0, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())});
  Collector collector{overlay.items};
  for (const scene::Canvas* canvas : canvases) {
    const bool cameraless = canvas->GetRenderMode() == RenderMode::ScreenSpaceCamera && !canvas->WorldCamera();
    if (canvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay || cameraless) {
      collector.Canvas(canvas->GetGameObject(), canvas->SortingOrder(), 1, true);
    }
  }
  passes.resize(used);
}

}  // namespace engine::scene
