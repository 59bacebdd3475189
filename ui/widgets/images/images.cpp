/*
 * Builds the meshes of the interface's sprite images and decides which points hit them.
 * ImageBrovik keeps its own copy of the image settings; a setter that changes one either hands the
 * state to the base image through SyncBase or just marks the vertices dirty, and OnPopulateMesh
 * later picks the drawing path from the stored type. The base's own mesh serves it for the full
 * radial fill alone. Image3Slices falls back on the base unless it cuts along one axis, and
 * AsyncImage switches two objects on and off.
 */
#include "ui/widgets/images/images.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/canvas.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/texture_reader.h"
#include "foundations/result/argument_errors.h"

namespace Misc {

namespace {

using engine::core::Color;
using engine::core::Rect;
using engine::core::Vector2;
using engine::scene::MeshBuilder;

// A component without a rectangle yields an empty one, so callers work with zero sizes instead of
// a null pointer.
Rect LocalRectOf(const engine::scene::Component& component) {
  const auto* rect = component.GetRectTransform();
  return rect ? rect->Rect() : Rect{};
}

// The corner order is bottom left, top left, top right, bottom right with y pointing up, which
// winds both triangles clockwise. Quads share no vertices, so n quads cost 4n, the figure the
// limit in AddTiled counts with.
void AddQuad(MeshBuilder& mesh, Rect r, Color color, Rect uv) {
  const int a = mesh.AddVertex({r.x, r.y, 0}, color, {uv.x, uv.y});
  const int b = mesh.AddVertex({r.x, r.y + r.height, 0}, color, {uv.x, uv.y + uv.height});
  const int c = mesh.AddVertex({r.x + r.width, r.y + r.height, 0}, color, {uv.x + uv.width, uv.y + uv.height});
  const int d = mesh.AddVertex({r.x + r.width, r.y, 0}, color, {uv.x + uv.width, uv.y});
  mesh.AddTriangle(a, b, c);
  mesh.AddTriangle(c, d, a);
}

// Shrinks one side and centres the result, so the rectangle never grows. A 200 x 100 rectangle
// with a square sprite has the ratio 2 against 1: the width becomes 100 and x moves right by 50.
Rect KeepAspect(Rect r, Vector2 size) {
  // Without a height there is no ratio to compare, so the rectangle comes back as it was.
  if (size.y <= 0 || r.height <= 0) return r;
  const float aspect = size.x / size.y;
  if (r.width / r.height > aspect) {
    const float w = r.height * aspect;
    r.x += (r.width - w) * 0.5f;
    r.width = w;
  } else {
    const float h = r.width / aspect;
    r.y += (r.height - h) * 0.5f;
    r.height = h;
  }
  return r;
}

// Squares are summed so that one non-zero side is enough and sides of opposite sign cannot cancel
// out.
bool HasBorder(const engine::scene::Sprite& sprite) {
  const float* b = sprite.border;
  return b[0] * b[0] + b[1] * b[1] + b[2] * b[2] + b[3] * b[3] > 0;
}

/// Where the ray from `centre` at `degrees` (0 = +x, counter-clockwise) leaves the rectangle.
Vector2 ExitPoint(Rect r, Vector2 centre, float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180.f;
  const float dx = std::cos(radians), dy = std::sin(radians);
  // The nearest of the sides the ray heads for wins. From (-50, -50) in a 100 x 100 square at 45
  // degrees, both give t = 141.4 and the exit is (50, 50).
  float t = 1e30f;
  // The small margin drops directions that are zero but for rounding. With the centre on the left
  // side and a ray straight up, a tiny negative dx would otherwise give 0 / dx = 0 and end the ray
  // at its start.
  if (dx > 1e-6f) t = std::min(t, (r.x + r.width - centre.x) / dx);
  if (dx < -1e-6f) t = std::min(t, (r.x - centre.x) / dx);
  if (dy > 1e-6f) t = std::min(t, (r.y + r.height - centre.y) / dy);
  if (dy < -1e-6f) t = std::min(t, (r.y - centre.y) / dy);
  return {centre.x + dx * t, centre.y + dy * t};
}

}  // namespace

// --- ImageBrovik ---------------------------------------------------------------------

void ImageBrovik::SyncBase() {
  // The base image draws the full radial fill; everything else is drawn here.
  SetSprite(overrideSprite());
  // The base stays Filled whatever m_Type holds, because its mesh is asked for only in the full
  // radial case.
  SetType(engine::scene::ImageType::Filled);
  SetFillMethod(engine::scene::FillMethod::Radial360);
  // Kept off so that the base's mesh spans the whole rectangle; OnPopulateMesh relies on that when
  // it moves the vertices into the aspect-kept one.
  SetPreserveAspect(false);
  SetFillAmount(m_FillAmount);
  SetFillClockwise(m_FillClockwise);
  // Origins of the full radial fill: here 1 is the right side and 3 the left; the base counts the other way.
  const int origin = m_FillOrigin == 1 ? 3 : m_FillOrigin == 3 ? 1 : m_FillOrigin;
  SetFillOrigin(origin);
  SetVerticesDirty();
}

void ImageBrovik::set_sprite(engine::scene::SpriteRef value) {
  if (value == m_Sprite) return;
  // While an override is set this is only stored for later: SyncBase still passes the override to
  // the base.
  m_Sprite = std::move(value);
  SyncBase();
}

void ImageBrovik::set_overrideSprite(engine::scene::SpriteRef value) {
  if (value == m_OverrideSprite) return;
  m_OverrideSprite = std::move(value);
  SyncBase();
}

void ImageBrovik::set_type(Type value) {
  if (value == m_Type) return;
  // The base has no share in the type, so a rebuild of the mesh is enough and SyncBase is not
  // needed.
  m_Type = value;
  SetVerticesDirty();
}

void ImageBrovik::set_preserveAspect(bool value) {
  if (value == m_PreserveAspect) return;
  m_PreserveAspect = value;
  SyncBase();
}

void ImageBrovik::set_fillCenter(bool value) {
  if (value == m_FillCenter) return;
  m_FillCenter = value;
  SetVerticesDirty();
}

void ImageBrovik::set_fillMethod(FillMethod value) {
  if (value == m_FillMethod) return;
  m_FillMethod = value;
  // Origins mean different sides or corners under each method, so the old number is not carried
  // over.
  m_FillOrigin = 0;
  SyncBase();
}

void ImageBrovik::set_fillAmount(float value) {
  // Clamping comes before the comparison, so 1.4 on an already full image counts as no change and
  // triggers no rebuild.
  value = engine::core::Clamp01(value);
  if (value == m_FillAmount) return;
  m_FillAmount = value;
  SyncBase();
}

void ImageBrovik::set_fillClockwise(bool value) {
  if (value == m_FillClockwise) return;
  m_FillClockwise = value;
  SyncBase();
}

void ImageBrovik::set_fillOrigin(int value) {
  if (value == m_FillOrigin) return;
  // Stored without a range check. AddRadialCorner masks the value to 0..3, and the linear fills
  // only ask whether it is 1.
  m_FillOrigin = value;
  SyncBase();
}

void ImageBrovik::set_useSpriteMesh(bool value) {
  if (value == m_UseSpriteMesh) return;
  m_UseSpriteMesh = value;
  SetVerticesDirty();
}

// A 100-pixel sprite under a scaler with a reference of 50 gives 100 / 50 = 2, and a multiplier of
// 2 makes that 4. Borders, tiles and layout sizes are divided by the result, so larger values draw
// them smaller.
float ImageBrovik::pixelsPerUnit() const {
  const engine::scene::SpriteRef active = overrideSprite();
  const float spritePixels = active ? active->pixelsPerUnit : 100.f;
  float reference = 100.f;
  if (const engine::scene::Canvas* canvas = GetCanvas()) {
    // The climb starts at the canvas's own object and stops at the nearest scaler, so a nested
    // canvas without one uses that of a parent.
    for (engine::scene::GameObject* object = &canvas->GetGameObject(); object != nullptr; object = object->Parent()) {
      if (const auto* scaler = object->GetComponent<engine::scene::CanvasScaler>()) {
        reference = scaler->ReferencePixelsPerUnit();
        break;
      }
    }
  }
  return spritePixels / reference * ppuMultiply;
}

bool ImageBrovik::hasBorder() const {
  const engine::scene::SpriteRef active = overrideSprite();
  return active && HasBorder(*active);
}

void ImageBrovik::SetNativeSize() {
  const engine::scene::SpriteRef active = overrideSprite();
  auto* rect = GetRectTransform();
  if (!active || rect == nullptr) return;
  // With both anchors at one point the parent's size no longer counts, and the size delta is the
  // size itself: 200 x 100 pixels at 2 per unit become 100 x 50.
  rect->SetAnchorMax(rect->AnchorMin());
  rect->SetSizeDelta(active->size / pixelsPerUnit());
  SetVerticesDirty();
}

void ImageBrovik::OnAfterDeserialize() {
  // The linear fills know two origins, 0 and 1, and the radial ones four. An origin of 2 is
  // therefore reset for Horizontal but kept for Radial90.
  const bool linear = m_FillMethod == FillMethod::Horizontal || m_FillMethod == FillMethod::Vertical;
  if (m_FillOrigin < 0 || m_FillOrigin > 3 || (linear && m_FillOrigin > 1)) m_FillOrigin = 0;
  // Stored values bypass the setters, so the clamp is repeated here before SyncBase passes the
  // amount on.
  m_FillAmount = engine::core::Clamp01(m_FillAmount);
  SyncBase();
}

Vector2 ImageBrovik::PreferredLayoutSize() const {
  const engine::scene::SpriteRef active = overrideSprite();
  if (!active) return {0, 0};
  const float ppu = pixelsPerUnit();
  // Sliced and tiled images can stretch their middle, so they ask only for room for the borders:
  // 20 + 20 by 10 + 10 pixels at 1 per unit is 40 x 20. Without borders that is 0.
  if (m_Type == Type::Sliced || m_Type == Type::Tiled) {
    return Vector2{active->border[0] + active->border[2], active->border[1] + active->border[3]} / ppu;
  }
  return active->size / ppu;
}

float ImageBrovik::PreferredWidth() const { return PreferredLayoutSize().x; }
float ImageBrovik::PreferredHeight() const { return PreferredLayoutSize().y; }

bool ImageBrovik::Raycast(Vector2 screen, const engine::scene::Camera* eventCamera) const {
  const bool inside = Graphic::Raycast(screen, eventCamera);
  // The order of these checks decides the overlaps: a threshold above 1 misses even without a
  // sprite, and a missing sprite still leaves the rectangle test in force.
  if (m_AlphaHitTestMinimumThreshold <= 0) return inside;
  if (m_AlphaHitTestMinimumThreshold > 1) return false;
  const engine::scene::SpriteRef active = overrideSprite();
  if (!active) return inside;
  if (!inside) return false;
  std::string why;
  // The reader explains a failure through why. It can stay empty when only the point could not be
  // placed, hence the substitute text in the message.
  const auto texels = GetScene().Manager().TextureReader().ReadAlpha(active->texture, why);
  Vector2 local;
  const engine::scene::RectTransform* rect = GetRectTransform();
  if (!texels || !rect || !engine::scene::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, eventCamera, local)) {
    engine::core::Log::Error("Using alphaHitTestMinimumThreshold greater than 0 on Image whose sprite texture cannot be read. " +
                             (why.empty() ? std::string("The point cannot be placed on the image.") : why) +
                             " Also make sure to disable sprite packing for this sprite.");
    // A hit rather than a miss, so an image with an unreadable texture still reacts over its whole
    // rectangle.
    return true;
  }
  // The point's place in the rectangle is its place in the sprite's pixels of the texture.
  const engine::core::Rect r = rect->Rect();
  // r.x is the left edge relative to the pivot. For a rectangle from -50 to 50, a local x of -45
  // gives 5 / 100 = 0.05. An empty side gives 0 instead of a division by zero.
  const float nx = r.width > 0 ? (local.x - r.x) / r.width : 0;
  const float ny = r.height > 0 ? (local.y - r.y) / r.height : 0;
  engine::core::Rect pixels = active->textureRect;
  // An empty textureRect stands for the whole texture.
  if (pixels.width <= 0 || pixels.height <= 0) pixels = {0, 0, float(texels->width), float(texels->height)};
  // Pixels become texture coordinates: the right column of a 2 x 2 texture starts at pixel 1, so
  // its middle is (1 + 0.5) / 2 = 0.75.
  const float u = (pixels.x + nx * pixels.width) / float(texels->width);
  const float v = (pixels.y + ny * pixels.height) / float(texels->height);
  return texels->Bilinear(u, v) >= m_AlphaHitTestMinimumThreshold;
}

// Cuts the rectangle into a 3 x 3 grid, drawn from the bottom row up and left to right. The sprite
// is dereferenced unchecked, so callers must have made sure there is one.
void ImageBrovik::AddSliced(MeshBuilder& mesh, Rect r) const {
  const engine::scene::Sprite& s = *overrideSprite();
  const float ppu = pixelsPerUnit();
  float left = s.border[0] / ppu, bottom = s.border[1] / ppu, right = s.border[2] / ppu, top = s.border[3] / ppu;
  // Borders that do not fit their axis shrink together.
  if (left + right > r.width && left + right > 0) {
    // Two 20-unit borders in a width of 30 get k = 30 / 40 = 0.75 and end at 15 each, so the inner
    // edges meet instead of crossing.
    const float k = r.width / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > r.height && bottom + top > 0) {
    const float k = r.height / (bottom + top);
    bottom *= k;
    top *= k;
  }
  const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
  const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
  // Texture cuts come from the unshrunk pixel borders, so a squeezed corner still shows its whole
  // part of the sprite.
  const float us[4] = {0, s.size.x > 0 ? s.border[0] / s.size.x : 0, s.size.x > 0 ? 1 - s.border[2] / s.size.x : 1, 1};
  const float vs[4] = {0, s.size.y > 0 ? s.border[1] / s.size.y : 0, s.size.y > 0 ? 1 - s.border[3] / s.size.y : 1, 1};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      // For a tiled image AddTiled fills the middle itself; a stretched cell here would lie under
      // the tiles.
      if (x == 1 && y == 1 && (!m_FillCenter || m_Type == Type::Tiled)) continue;
      const Rect cell{xs[x], ys[y], xs[x + 1] - xs[x], ys[y + 1] - ys[y]};
      // Absent borders and a middle squeezed to nothing produce no quads.
      if (cell.width <= 0 || cell.height <= 0) continue;
      AddQuad(mesh, cell, GetColor(), {us[x], vs[y], us[x + 1] - us[x], vs[y + 1] - vs[y]});
    }
  }
}

// Draws the frame once through AddSliced when there are borders, then repeats the sprite's inner
// part over what is left. Without borders the whole sprite is repeated over the whole rectangle.
void ImageBrovik::AddTiled(MeshBuilder& mesh, Rect r) const {
  const engine::scene::Sprite& s = *overrideSprite();
  const float ppu = pixelsPerUnit();
  Rect area = r;
  Rect inner{0, 0, 1, 1};
  if (HasBorder(s)) {
    AddSliced(mesh, r);
    if (!m_FillCenter) return;
    area = {r.x + s.border[0] / ppu, r.y + s.border[1] / ppu, r.width - (s.border[0] + s.border[2]) / ppu,
            r.height - (s.border[1] + s.border[3]) / ppu};
    if (s.size.x > 0 && s.size.y > 0) {
      // The inner part in texture coordinates: a 200 x 100 sprite with borders 20, 10, 20, 10
      // gives 0.1, 0.1, 0.8, 0.8.
      inner = {s.border[0] / s.size.x, s.border[1] / s.size.y, 1 - (s.border[0] + s.border[2]) / s.size.x,
               1 - (s.border[1] + s.border[3]) / s.size.y};
    }
  }
  if (area.width <= 0 || area.height <= 0) return;
  float tileW = (s.size.x - s.border[0] - s.border[2]) / ppu;
  float tileH = (s.size.y - s.border[1] - s.border[3]) / ppu;
  // Borders that use up the sprite's whole width or height leave no tile size, so a single tile
  // spans the area on that axis.
  if (tileW <= 0) tileW = area.width;
  if (tileH <= 0) tileH = area.height;
  // Rounded up to count the cut tile at the far edge: 35 / 10 gives 4 columns. Doubles keep the
  // vertex count from overflowing an int on huge areas.
  double columns = std::ceil(area.width / tileW), rows = std::ceil(area.height / tileH);
  if (columns * rows * 4 > MaxTiledVertices) {
    // The tile count falls with the square of the tile size, hence the root. For 5000 x 5000
    // one-unit tiles the factor is sqrt(100000000 / 65000), about 39.2.
    const double factor = std::sqrt(columns * rows * 4 / MaxTiledVertices);
    tileW = float(tileW * factor);
    tileH = float(tileH * factor);
    columns = std::ceil(area.width / tileW);
    rows = std::ceil(area.height / tileH);
    // Rounding up can still exceed the limit: 39.2-unit tiles give 128 x 128 x 4 = 65536. One
    // growth step of 1 % brings 127 x 127 x 4 = 64516, which fits.
    while (columns * rows * 4 > MaxTiledVertices) {
      tileW *= 1.01f;
      tileH *= 1.01f;
      columns = std::ceil(area.width / tileW);
      rows = std::ceil(area.height / tileH);
    }
    engine::core::Log::Error("Too many sprite tiles on Image \"" + GetGameObject().Name() +
                             "\". The tile size will be increased. To remove the limit on the number of tiles, convert "
                             "the Sprite to an Advanced texture, remove the borders, clear the Packing tag and set the "
                             "Wrap mode to Repeat.");
  }
  for (int row = 0; row < int(rows); ++row) {
    const float y0 = area.y + float(row) * tileH;
    // The last row is trimmed to the area, and the texture height below shrinks by the same ratio.
    const float h = std::min(tileH, area.y + area.height - y0);
    for (int column = 0; column < int(columns); ++column) {
      const float x0 = area.x + float(column) * tileW;
      const float w = std::min(tileW, area.x + area.width - x0);
      // A tile cut by the area's edge shows the same part of the sprite.
      AddQuad(mesh, {x0, y0, w, h}, GetColor(), {inner.x, inner.y, inner.width * w / tileW, inner.height * h / tileH});
    }
  }
}

// Draws a fan of triangles from a corner (Radial90) or the middle of a side (Radial180) to points
// on the rectangle's edge. Angles are in degrees, counter-clockwise from +x, as ExitPoint takes
// them.
void ImageBrovik::AddRadialCorner(MeshBuilder& mesh, Rect r) const {
  if (m_FillAmount <= 0 || r.width <= 0 || r.height <= 0) return;
  Vector2 centre{};
  float clockwiseStart = 0, range = 0;
  const int origin = m_FillOrigin;
  if (m_FillMethod == FillMethod::Radial90) {
    range = 90;
    const Vector2 corners[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    // The angle at which a clockwise sweep enters the rectangle: from the bottom left corner it
    // starts straight up at 90 and ends at 0 along the bottom side.
    const float starts[4] = {90, 0, -90, 180};  // BottomLeft, TopLeft, TopRight, BottomRight
    // The mask keeps the index inside the tables for any stored origin; 5 reads entry 1.
    centre = corners[origin & 3];
    clockwiseStart = starts[origin & 3];
  } else {
    range = 180;
    const Vector2 middles[4] = {{r.x + r.width / 2, r.y}, {r.x, r.y + r.height / 2}, {r.x + r.width / 2, r.y + r.height},
                                {r.x + r.width, r.y + r.height / 2}};
    const float starts[4] = {180, 90, 0, -90};  // Bottom, Left, Top, Right
    centre = middles[origin & 3];
    clockwiseStart = starts[origin & 3];
  }
  const float sweep = range * m_FillAmount;
  // A counter-clockwise fill starts where the full clockwise one would end. For the top right
  // corner that is -90 - 90 = -180, sweeping up to -90.
  const float from = m_FillClockwise ? clockwiseStart : clockwiseStart - range;
  const float direction = m_FillClockwise ? -1.f : 1.f;
  auto uvOf = [&](Vector2 p) { return Vector2{(p.x - r.x) / r.width, (p.y - r.y) / r.height}; };
  const int c = mesh.AddVertex({centre.x, centre.y, 0}, GetColor(), uvOf(centre));
  // Steps span at most 5 degrees: a full quarter takes 18, so 19 edge points and the centre. The
  // minimum of 2 covers very small sweeps.
  const int steps = std::max(2, int(std::ceil(sweep / 5.f)));
  int previous = -1;
  for (int i = 0; i <= steps; ++i) {
    const Vector2 p = ExitPoint(r, centre, from + direction * sweep * float(i) / float(steps));
    const int v = mesh.AddVertex({p.x, p.y, 0}, GetColor(), uvOf(p));
    if (previous >= 0) mesh.AddTriangle(c, previous, v);
    previous = v;
  }
}

void ImageBrovik::OnPopulateMesh(MeshBuilder& mesh) const {
  const engine::scene::SpriteRef active = overrideSprite();
  Rect r = LocalRectOf(*this);
  // Without a sprite the type and the fill amount do not matter: the whole rectangle is drawn in
  // the plain colour.
  if (!active) {
    AddQuad(mesh, r, GetColor(), {0, 0, 1, 1});
    return;
  }
  switch (m_Type) {
    case Type::Simple:
      // Sprites carry no mesh of their own here: a sprite mesh draws as its quad.
      AddQuad(mesh, m_PreserveAspect ? KeepAspect(r, active->size) : r, GetColor(), {0, 0, 1, 1});
      return;
    case Type::Sliced:
      if (!HasBorder(*active)) {
        AddQuad(mesh, r, GetColor(), {0, 0, 1, 1});
        return;
      }
      AddSliced(mesh, r);
      return;
    case Type::Tiled: AddTiled(mesh, r); return;
    case Type::Filled: break;
  }
  // Reached by Filled alone. Sliced and tiled images have returned by now and ignore the aspect
  // setting.
  if (m_PreserveAspect) r = KeepAspect(r, active->size);
  if (m_FillAmount <= 0) return;
  switch (m_FillMethod) {
    case FillMethod::Horizontal:
    case FillMethod::Vertical: {
      const bool horizontal = m_FillMethod == FillMethod::Horizontal;
      Rect part = r, uv{0, 0, 1, 1};
      if (horizontal) {
        part.width = r.width * m_FillAmount;
        uv.width = m_FillAmount;
        // Origin 1 fills from the far side, so position and texture move together. An amount of
        // 0.25 on a width of 100 starts 75 units in, at texture x 0.75.
        if (m_FillOrigin == 1) {
          part.x = r.x + r.width - part.width;
          uv.x = 1 - m_FillAmount;
        }
      } else {
        part.height = r.height * m_FillAmount;
        uv.height = m_FillAmount;
        if (m_FillOrigin == 1) {
          part.y = r.y + r.height - part.height;
          uv.y = 1 - m_FillAmount;
        }
      }
      AddQuad(mesh, part, GetColor(), uv);
      return;
    }
    case FillMethod::Radial90:
    case FillMethod::Radial180: AddRadialCorner(mesh, r); return;
    case FillMethod::Radial360: {
      // The base image's radial fill over the (aspect-kept) rectangle.
      if (!m_PreserveAspect) {
        Image::OnPopulateMesh(mesh);
        return;
      }
      // The base's mesh is built apart, because its vertices must be moved before they go into the
      // real one.
      MeshBuilder full;
      Image::OnPopulateMesh(full);
      const Rect whole = LocalRectOf(*this);
      for (const auto& v : full.Vertices()) {
        // Scales from the whole rectangle to the kept one. With -100..100 reduced to -50..50, a
        // vertex at 100 lands on -50 + 200 / 200 * 100 = 50.
        const float x = r.x + (v.position.x - whole.x) / whole.width * r.width;
        const float y = r.y + (v.position.y - whole.y) / whole.height * r.height;
        mesh.AddVertex({x, y, 0}, v.color, v.uv);
      }
      const auto indices = full.Indices();
      // Indices are copied unchanged, which fits only because the vertices were added in the same
      // order to a mesh that starts empty.
      for (size_t i = 0; i + 2 < indices.size(); i += 3) mesh.AddTriangle(int(indices[i]), int(indices[i + 1]), int(indices[i + 2]));
      return;
    }
  }
}

// --- Image3Slices --------------------------------------------------------------------

void Image3Slices::OnPopulateMesh(MeshBuilder& mesh) const {
  if (Type() != engine::scene::ImageType::Sliced) {
    Image::OnPopulateMesh(mesh);
    return;
  }
  // The mode is checked before the sprite, so an invalid mode throws even on an image without one,
  // though only while the type is Sliced.
  switch (sliceMode) {
    case SliceMode::squareSlices: Image::OnPopulateMesh(mesh); return;
    case SliceMode::horizontalSlices:
    case SliceMode::verticalSlices: break;
    default: throw Brovik::Common::ArgumentOutOfRangeException("sliceMode", "Specified argument was out of the range of valid values.");
  }
  const engine::scene::SpriteRef sprite = GetSprite();
  if (!sprite) {
    // Logged instead of thrown, so the caller carries on and just this image stays undrawn.
    engine::core::Log::Exception(std::make_exception_ptr(std::runtime_error("No sprite")));
    return;
  }
  const float* b = sprite->border;
  if (b[0] * b[0] + b[1] * b[1] + b[2] * b[2] + b[3] * b[3] < 1e-10f) {
    engine::core::Log::Exception(std::make_exception_ptr(std::runtime_error("No sprite border")));
    return;
  }
  const auto* rect = GetRectTransform();
  if (rect == nullptr) return;
  const float w = rect->Rect().width, h = rect->Rect().height;
  // Positions are relative to the pivot: a width of 200 with the pivot at 0.5 runs from -100 to
  // 100.
  const float px = rect->Pivot().x, py = rect->Pivot().y;
  const engine::scene::Sprite& s = *sprite;
  const float bl = s.border[0], bb = s.border[1], br = s.border[2], bt = s.border[3];
  const Color color = GetColor();
  if (sliceMode == SliceMode::horizontalSlices) {
    // Caps scale with the height, which keeps their proportions: 50 high with a 40-pixel border on
    // a 100-pixel sprite gives 50 * 40 / 100 = 20 units.
    const float leftCap = h * bl / s.size.y, rightCap = h * br / s.size.y;
    const float xs[4] = {-px * w, -px * w + leftCap, (1 - px) * w - rightCap, (1 - px) * w};
    const float us[4] = {0, bl / s.size.x, 1 - br / s.size.x, 1};
    for (int i = 0; i < 4; ++i) {
      mesh.AddVertex({xs[i], (1 - py) * h, 0}, color, {us[i], 1});
      mesh.AddVertex({xs[i], -py * h, 0}, color, {us[i], 0});
    }
  } else {
    // The names follow the place on screen, the borders the sprite: the picture is upside down, so
    // the bottom cap takes its size from the top border.
    const float bottomCap = w * bt / s.size.x, topCap = w * bb / s.size.x;
    const float ys[4] = {-py * h, -py * h + bottomCap, (1 - py) * h - topCap, (1 - py) * h};
    // From the bottom row up: outer top, inner top, inner bottom, outer bottom (drawn upside down).
    const float vs[4] = {1, 1 - bt / s.size.y, bb / s.size.y, 0};
    for (int i = 0; i < 4; ++i) {
      mesh.AddVertex({-px * w, ys[i], 0}, color, {0, vs[i]});
      mesh.AddVertex({(1 - px) * w, ys[i], 0}, color, {1, vs[i]});
    }
  }
  // Vertices come in four pairs, and each neighbouring two pairs form a quad. Pairs run top then
  // bottom in one mode and left then right in the other, so both wind clockwise with this one
  // table.
  const int triangles[6][3] = {{1, 0, 2}, {1, 2, 3}, {3, 2, 4}, {3, 4, 5}, {5, 4, 6}, {5, 6, 7}};
  for (const auto& t : triangles) mesh.AddTriangle(t[0], t[1], t[2]);
}

// --- AsyncImage ----------------------------------------------------------------------

void AsyncImage::SetLoaded(bool loadingComplete) {
  // Either reference may be unset and is then skipped. Passing false again later brings the
  // spinner back.
  if (auto* spinner = spinnerRoot.Get()) spinner->GetGameObject().SetActive(!loadingComplete);
  if (auto* image = imageRoot.Get()) image->GetGameObject().SetActive(loadingComplete);
}

}  // namespace Misc
