// Graphic meshes, Image's simple, sliced and filled geometry, SpriteRenderer bounds.

#include "engine/scene/graphic.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/scene/canvas.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"

namespace engine::scene {

namespace {

// Without a RectTransform this gives the zero rectangle, so callers need no null check and such a
// graphic gets geometry of no area at the origin.
core::Rect LocalRect(const Component& component) {
  const RectTransform* rect = component.GetRectTransform();
  return rect ? rect->Rect() : core::Rect{};
}

// The corners run bottom-left, top-left, top-right, bottom-right, so vertex 0 is the lowest x and
// y and vertex 2 the highest. uv holds a start and a size, not two corners.
void AddRectQuad(MeshBuilder& mesh, core::Rect r, Color color, core::Rect uv) {
  mesh.AddQuad({{r.x, r.y, 0}, color, {uv.x, uv.y}}, {{r.x, r.y + r.height, 0}, color, {uv.x, uv.y + uv.height}},
               {{r.x + r.width, r.y + r.height, 0}, color, {uv.x + uv.width, uv.y + uv.height}},
               {{r.x + r.width, r.y, 0}, color, {uv.x + uv.width, uv.y}});
}

}  // namespace

// --- Graphic ------------------------------------------------------------------------

Canvas* Graphic::GetCanvas() const { return GetGameObject().GetComponentInParent<Canvas>(); }

bool Graphic::Raycast(Vector2 screen, const Camera* eventCamera) const {
  const RectTransform* rect = GetRectTransform();
  return rect && RectTransformUtility::RectangleContainsScreenPoint(*rect, screen, eventCamera);
}

// Rebuilds lazily inside a const call, which is why the cache fields are mutable. The reference is
// to the graphic's own mesh: a later call that rebuilds changes what an earlier caller holds.
const MeshBuilder& Graphic::GetMesh() const {
  const core::Rect rect = LocalRect(*this);
  // The rectangle is compared as well because a RectTransform can change without
  // SetVerticesDirty() being called.
  if (meshDirty_ || !(rect == meshRect_)) {
    // OnPopulateMesh() only appends, so the old vertices have to go first.
    mesh_.Clear();
    OnPopulateMesh(mesh_);
    meshDirty_ = false;
    meshRect_ = rect;
  }
  return mesh_;
}

void Graphic::OnPopulateMesh(MeshBuilder& mesh) const { AddRectQuad(mesh, LocalRect(*this), color_, {0, 0, 1, 1}); }

// --- Image --------------------------------------------------------------------------

void Image::SetNativeSize() {
  RectTransform* rect = GetRectTransform();
  if (!rect || !sprite_) return;
  // At 100 pixels per unit one pixel is one unit; at 50, a 64-pixel sprite becomes 128 units wide.
  // The floor of 0.01 prevents a division by zero.
  rect->SetSizeDelta(sprite_->size * (100.0f / std::max(sprite_->pixelsPerUnit, 0.01f)));
}

Vector2 Image::PreferredSize() const {
  if (!sprite_) return {};
  const float pixelsPerUnit = std::max(sprite_->pixelsPerUnit, 0.01f) / 100.0f * pixelsPerUnitMultiplier_;
  if (type_ == ImageType::Sliced || type_ == ImageType::Tiled) {
    return Vector2{sprite_->border[0] + sprite_->border[2], sprite_->border[1] + sprite_->border[3]} / pixelsPerUnit;
  }
  return sprite_->size / pixelsPerUnit;
}

void Image::OnPopulateMesh(MeshBuilder& mesh) const {
  core::Rect r = LocalRect(*this);
  const Color color = GetColor();
  // Both heights are divisors below, so a flat sprite or rectangle skips the fitting.
  if (preserveAspect_ && sprite_ && sprite_->size.y > 0 && r.height > 0) {
    const float spriteAspect = sprite_->size.x / sprite_->size.y;
    // The rectangle is too wide for the sprite, so it narrows around its middle. A 64 × 64 sprite
    // in 200 × 20 compares 10 with 1: the width becomes 20 and x moves right by 90.
    if (r.width / r.height > spriteAspect) {
      const float w = r.height * spriteAspect;
      r.x += (r.width - w) * 0.5f;
      r.width = w;
    } else {
      const float h = r.width / spriteAspect;
      r.y += (r.height - h) * 0.5f;
      r.height = h;
    }
  }
  if (type_ == ImageType::Sliced && sprite_) {
    // Borders in local units, shrunk together when the rectangle is too small for them.
    const float toUnits = 100.0f / std::max(sprite_->pixelsPerUnit, 0.01f) / pixelsPerUnitMultiplier_;
    // The border array is ordered left, bottom, right, top.
    float left = sprite_->border[0] * toUnits, bottom = sprite_->border[1] * toUnits;
    float right = sprite_->border[2] * toUnits, top = sprite_->border[3] * toUnits;
    if (left + right > r.width && left + right > 0) {
      const float k = r.width / (left + right);
      left *= k;
      right *= k;
    }
    // At 100 pixels per unit, borders of 16 and 16 in a height of 20 give k = 0.625, so each
    // becomes 10 and the middle row is 0 tall. The test for a sum above 0 protects the division.
    if (bottom + top > r.height && bottom + top > 0) {
      const float k = r.height / (bottom + top);
      bottom *= k;
      top *= k;
    }
    const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    const Vector2 size = sprite_->size;
    // Texture cuts come from the unshrunk borders, so a shrunk corner still shows its whole piece
    // of the sprite. A border of 16 in 64 pixels cuts at 0.25 and 0.75.
    const float us[4] = {0, size.x > 0 ? sprite_->border[0] / size.x : 0, size.x > 0 ? 1 - sprite_->border[2] / size.x : 1, 1};
    const float vs[4] = {0, size.y > 0 ? sprite_->border[1] / size.y : 0, size.y > 0 ? 1 - sprite_->border[3] / size.y : 1, 1};
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 3; ++x) {
        const core::Rect cell{xs[x], ys[y], xs[x + 1] - xs[x], ys[y + 1] - ys[y]};
        // Drops the cells emptied by a zero border or by the shrinking above.
        if (cell.width <= 0 || cell.height <= 0) continue;
        AddRectQuad(mesh, cell, color, {us[x], vs[y], us[x + 1] - us[x], vs[y + 1] - vs[y]});
      }
    }
    return;
  }
  // A full Filled image ends here, so the partial fills below only deal with amounts under 1.
  if (type_ != ImageType::Filled || fillAmount_ >= 1) {
    AddRectQuad(mesh, r, color, {0, 0, 1, 1});
    return;
  }
  if (fillAmount_ <= 0) return;
  if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
    const bool horizontal = fillMethod_ == FillMethod::Horizontal;
    core::Rect part = r;
    core::Rect uv{0, 0, 1, 1};
    if (horizontal) {
      // Rectangle and texture are cut by the same fraction, so the sprite is uncovered rather than
      // squeezed. For x = -100, width 200 and amount 0.25 the part spans -100 to -50; from origin
      // 1 it spans 50 to 100 with uv.x at 0.75.
      part.width = r.width * fillAmount_;
      uv.width = fillAmount_;
      if (fillOrigin_ == 1) {
        part.x = r.x + r.width - part.width;
        uv.x = 1 - fillAmount_;
      }
    } else {
      part.height = r.height * fillAmount_;
      uv.height = fillAmount_;
      if (fillOrigin_ == 1) {
        part.y = r.y + r.height - part.height;
        uv.y = 1 - fillAmount_;
      }
    }
    AddRectQuad(mesh, part, color, uv);
    return;
  }
  // Radial: a fan from the centre to the rectangle's outline, from the origin
  // edge's middle (0 bottom, 1 left, 2 top, 3 right) through the fill angle.
  const Vector2 centre = core::Center(r);
  const float hw = r.width * 0.5f;
  const float hh = r.height * 0.5f;
  if (hw <= 0 || hh <= 0) return;
  // Angle 0 points down and positive angles turn counter-clockwise. The ray stops at whichever
  // side it meets first: with hw 100, hh 10 and 45 degrees, t is min(141.4, 14.14), giving a point
  // 10 right of and 10 below the centre. The huge value stands in for a side the ray runs parallel
  // to.
  auto outline = [&](float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float dx = std::sin(radians);
    const float dy = -std::cos(radians);
    const float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f, std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
    return Vector2{centre.x + dx * t, centre.y + dy * t};
  };
  // The double remainder also wraps negative origins: -1 becomes 3, which starts at -270 degrees,
  // the right edge.
  const float start = static_cast<float>((fillOrigin_ % 4 + 4) % 4) * -90.0f;
  const float sweep = 360.0f * fillAmount_ * (fillClockwise_ ? -1.0f : 1.0f);
  std::vector<float> angles{0};
  // Steps of at most 5 degrees, and never fewer than 4: a half fill sweeps 180 degrees in 36
  // steps.
  const int steps = std::max(4, static_cast<int>(std::ceil(std::fabs(sweep) / 5.0f)));
  for (int i = 1; i <= steps; ++i) angles.push_back(sweep * static_cast<float>(i) / static_cast<float>(steps));
  auto uvOf = [&](Vector2 p) { return Vector2{(p.x - r.x) / r.width, (p.y - r.y) / r.height}; };
  const int c = mesh.AddVertex({centre.x, centre.y, 0}, color, {0.5f, 0.5f});
  // The first outline point has no predecessor and so adds no triangle; n + 1 points make n
  // triangles.
  int previous = -1;
  for (float a : angles) {
    const Vector2 p = outline(start + a);
    const int v = mesh.AddVertex({p.x, p.y, 0}, color, uvOf(p));
    if (previous >= 0) mesh.AddTriangle(c, previous, v);
    previous = v;
  }
}

// --- SpriteRenderer -----------------------------------------------------------------

core::Rect SpriteRenderer::LocalBounds() const {
  Vector2 size = size_;
  Vector2 pivot{0.5f, 0.5f};
  if (sprite_) {
    pivot = sprite_->pivot;
    if (drawMode_ == SpriteDrawMode::Simple) size = sprite_->size / std::max(sprite_->pixelsPerUnit, 0.01f);
  }
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

}  // namespace engine::scene
