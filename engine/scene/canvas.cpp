// Canvas layout, scaler factors and canvas-group queries.

#include "engine/scene/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/camera.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace engine::scene {

// --- Canvas -------------------------------------------------------------------------

void Canvas::SetRenderMode(RenderMode mode) {
  mode_ = mode;
  // While the canvas is disabled only the setting is stored; EngineEnable lays it out later with
  // the values then in force.
  if (IsActiveAndEnabled()) UpdateLayout();
}

Camera* Canvas::WorldCamera() const { return camera_.Get(); }

void Canvas::SetWorldCamera(Camera* camera) {
  camera_ = camera;
  if (IsActiveAndEnabled()) UpdateLayout();
}

void Canvas::SetPlaneDistance(float distance) {
  planeDistance_ = distance;
  if (IsActiveAndEnabled()) UpdateLayout();
}

bool Canvas::IsRootCanvas() const {
  // The search starts at the parent so that the canvas does not find itself.
  const GameObject* parent = GetGameObject().Parent();
  return !parent || !parent->GetComponentInParent<Canvas>();
}

Canvas* Canvas::RootCanvas() {
  Canvas* root = this;
  // The walk goes on to the top of the hierarchy, so the last canvas found, the outermost, wins.
  // Disabled canvases count too.
  for (GameObject* o = GetGameObject().Parent(); o; o = o->Parent()) {
    if (Canvas* canvas = o->GetComponent<Canvas>()) root = canvas;
  }
  return root;
}

float Canvas::ScaleFactor() const {
  Canvas* root = const_cast<Canvas*>(this)->RootCanvas();
  const CanvasScaler* scaler = root->GetComponent<CanvasScaler>();
  if (!scaler || !scaler->IsActiveAndEnabled() || root->mode_ == RenderMode::WorldSpace) return 1;
  // A camera canvas without a camera is measured against the whole screen, the same fallback that
  // UpdateLayout uses.
  const Camera* camera = root->mode_ == RenderMode::ScreenSpaceCamera ? root->camera_.Get() : nullptr;
  Vector2 size;
  if (camera) {
    const core::Rect pixels = camera->PixelRect();
    size = {pixels.width, pixels.height};
  } else {
    const Screen& screen = GetScene().Manager().GetScreen();
    size = {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
  }
  return scaler->ScaleFactorFor(size);
}

const Camera* Canvas::EventCamera() const {
  const Canvas* root = const_cast<Canvas*>(this)->RootCanvas();
  if (root->mode_ == RenderMode::ScreenSpaceOverlay) return nullptr;
  return root->camera_.Get();
}

int Canvas::EffectiveSortingOrder() const {
  for (const GameObject* o = &GetGameObject(); o; o = o->Parent()) {
    const Canvas* canvas = o->GetComponent<Canvas>();
    if (!canvas) continue;
    // The nearest canvas that overrides sorting, or else the root, decides. A nested canvas with
    // order 5 and no override under a root with order 2 sorts at 2.
    if (canvas->overrideSorting_ || canvas->IsRootCanvas()) return canvas->sortingOrder_;
  }
  return sortingOrder_;
}

void Canvas::UpdateLayout() {
  // World-space and nested canvases keep the rectangles they were given.
  if (mode_ == RenderMode::WorldSpace || !IsRootCanvas()) return;
  RectTransform* rect = GetRectTransform();
  if (!rect) return;
  const float factor = ScaleFactor();
  const Camera* camera = mode_ == RenderMode::ScreenSpaceCamera ? camera_.Get() : nullptr;
  Vector2 pixelSize;
  Vector3 position;
  float scale = factor;
  float rotation = 0;
  if (camera) {
    const core::Rect pixels = camera->PixelRect();
    pixelSize = {pixels.width, pixels.height};
    const Transform& view = camera->GetTransform();
    position = view.Position() + Vector3{0, 0, planeDistance_};
    rotation = view.RotationZ();
    // World units per canvas unit. With orthographic size 5, a viewport 1000 pixels high and
    // factor 2, this is 10 / 1000 * 2 = 0.02. The canvas is then 1000 / 2 = 500 units high, and
    // 500 * 0.02 = 10 fills the view.
    scale = pixels.height > 0 ? 2 * camera->OrthographicSize() / pixels.height * factor : factor;
  } else {
    const Screen& screen = GetScene().Manager().GetScreen();
    pixelSize = {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
    position = {pixelSize.x * 0.5f, pixelSize.y * 0.5f, 0};
  }
  const Vector2 size = factor > 0 ? pixelSize / factor : pixelSize;
  // The position computed above is that of the centre, so the pivot has to be centred before it is
  // applied. Each value is written only if it differs, so repeating an unchanged layout writes
  // nothing.
  if (rect->Pivot() != Vector2{0.5f, 0.5f}) rect->SetPivot({0.5f, 0.5f});
  if (rect->SizeDelta() != size) rect->SetSizeDelta(size);
  if (rect->LocalScale() != Vector3{scale, scale, scale}) rect->SetLocalScale({scale, scale, scale});
  if (rect->RotationZ() != rotation) rect->SetRotationZ(rotation);
  if (rect->Position() != position) rect->SetPosition(position);
}

void Canvas::EngineEnable() {
  Behaviour::EngineEnable();
  GetScene().canvases_.push_back(this);
  // Laying out here gives the rectangle its size at once instead of at the next Update pass.
  UpdateLayout();
}

void Canvas::EngineDisable() {
  auto& canvases = GetScene().canvases_;
  canvases.erase(std::remove(canvases.begin(), canvases.end(), this), canvases.end());
  Behaviour::EngineDisable();
}

// --- CanvasScaler -------------------------------------------------------------------

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
  if (mode_ == ScaleMode::ConstantPixelSize) return constantFactor_;
  // Sizes of zero or less would break the divisions and logarithms below, so they give a neutral
  // factor.
  if (reference_.x <= 0 || reference_.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  const float wide = screen.x / reference_.x;
  const float tall = screen.y / reference_.y;
  switch (match_) {
    case ScreenMatchMode::Expand:
      // For a reference of 800 x 600 on a 1600 x 900 screen the ratios are 2 and 1.5. Expand takes
      // 1.5, so the canvas is at least as large as the reference both ways; Shrink takes 2, giving
      // 800 x 450.
      return std::min(wide, tall);
    case ScreenMatchMode::Shrink:
      return std::max(wide, tall);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // Blending logarithms treats doubling and halving as equal and opposite: ratios 2 and 0.5 at a
  // match of 0.5 give 1, where a plain average would give 1.25.
  const float blended = std::lerp(std::log2(wide), std::log2(tall), matchWidthOrHeight_);
  return std::exp2(blended);
}

// --- CanvasGroup --------------------------------------------------------------------

namespace {

/// Visits the enabled groups from the object upwards until one ignores its parents.
template <class F>
void ForEachGroup(const GameObject& object, F&& visit) {
  for (const GameObject* o = &object; o; o = o->Parent()) {
    const CanvasGroup* group = o->GetComponent<CanvasGroup>();
    // A disabled group is skipped entirely, so its ignore-parents flag does not end the walk
    // either.
    if (group && group->IsActiveAndEnabled()) {
      if (!visit(*group)) return;
      if (group->IgnoreParentGroups()) return;
    }
  }
}

}  // namespace

float CanvasGroup::GroupAlpha(const GameObject& object) {
  float alpha = 1;
  ForEachGroup(object, [&](const CanvasGroup& group) {
    // Nested groups of 0.5 and 0.5 give 0.25. Returning true keeps the walk going, since every
    // enabled group up to the stopping point counts.
    alpha *= group.Alpha();
    return true;
  });
  return alpha;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject& object) {
  bool allowed = true;
  ForEachGroup(object, [&](const CanvasGroup& group) {
    // Overwriting is enough because the walk stops at the first group that forbids: true survives
    // only if each visited group allowed it. Without groups the answer is true.
    allowed = group.Interactable();
    return allowed;
  });
  return allowed;
}

bool CanvasGroup::GroupsBlockRaycasts(const GameObject& object) {
  bool blocks = true;
  ForEachGroup(object, [&](const CanvasGroup& group) {
    // Works like the interaction query: the first group that lets rays through settles the answer.
    blocks = group.BlocksRaycasts();
    return blocks;
  });
  return blocks;
}

}  // namespace engine::scene
