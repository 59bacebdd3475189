/*
 * Builds the triangle meshes of three kinds of rounded rectangle. Each OnPopulateMesh takes the
 * half sizes and centre shift from FrameOf, places corner arcs with ArcPoint, colours them by
 * 8-bit mixing and joins them to the centre with AddFan. The vertex order, centre first and then
 * the corners clockwise, is shared by the vertex and triangle steps, so a change to one must be
 * matched in the other. Setters store values and mark the vertices dirty; the mesh itself is built
 * later in OnPopulateMesh.
 */
#include "ui/widgets/shapes/rounded_polygons.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/rect_transform.h"

namespace Common::UI {

namespace {

using engine::core::Color;
using engine::core::Vector2;
using engine::core::Vector3;
using engine::scene::MeshBuilder;
using engine::scene::Vertex;

struct Rgba8 {
  uint8_t r, g, b, a;
};

// Clamps before the cast, so that out-of-range channels cannot wrap round, and rounds to nearest:
// 0.5 gives 127.5 and so 128. Lerp8 truncates instead, so the two can differ by one for the same
// value.
uint8_t ToByte(float channel) { return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.f, 1.f) * 255.f)); }
Rgba8 To8(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
Color ToColor(Rgba8 c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }

/// The 8-bit linear mix, factor clamped to 0..1, each channel truncated.
Rgba8 Lerp8(Rgba8 a, Rgba8 b, float t) {
  // Corner offsets can push a vertex past the edge and its factor above 1; the clamp gives it the
  // plain end colour and keeps the byte cast in range.
  t = std::clamp(t, 0.f, 1.f);
  auto mix = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(float(x) + (float(y) - float(x)) * t); };
  return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

/// |v / half|, or 0 for a rectangle without extent on that axis.
float Factor(float v, float half) { return half == 0 ? 0.f : std::abs(v / half); }

// Angle between neighbouring arc vertices, so that i = 0 and i = n - 1 lie exactly on the two ends
// of the quarter circle. Needs n of at least 2, which SetCornerVertexCount keeps.
float Step(int n) { return (std::numbers::pi_v<float> / 2) / float(n - 1); }

/// Corner order: 0 top left, 1 top right, 2 bottom right, 3 bottom left.
/// Arc vertex i of corner `corner` relative to the centre, for a ring of
/// extents left, right, top, bottom with the x radius and y radius of that corner.
Vector2 ArcPoint(int corner, int i, float step, float left, float right, float top, float bottom, float rx, float ry) {
  // At i = 0 the angle is 0, so c = 0 and d = 1; at a quarter turn c = 1 and d = 0. The top left
  // arc thus runs from (-left, top - ry) to (-left + rx, top). Neighbouring corners swap the roles
  // of c and d, which keeps the whole outline clockwise.
  const float a = step * float(i);
  const float c = 1 - std::cos(a);
  const float d = 1 - std::sin(a);
  switch (corner) {
    case 0: return {-left + rx * c, top - ry * d};
    case 1: return {right - rx * d, top - ry * c};
    case 2: return {right - rx * c, -bottom + ry * d};
    default: return {-left + rx * d, -bottom + ry * c};
  }
}

// The shift is added only here, so callers can work out colour factors from positions still
// relative to the centre.
Vertex MakeVertex(Vector2 p, Vector2 shift, Rgba8 color) {
  return {Vector3{p.x + shift.x, p.y + shift.y, 0}, ToColor(color), {}};
}

// Expects the centre at `base` and the 4n outline vertices right after it. The loop makes 4n - 1
// triangles and the last call closes the outline from its final vertex back to its first.
void AddFan(MeshBuilder& mesh, int base, int n) {
  const int last = 4 * n;
  for (int k = 1; k <= last - 1; ++k) mesh.AddTriangle(base, base + k, base + k + 1);
  mesh.AddTriangle(base, base + last, base + 1);
}

void AddVertices(MeshBuilder& mesh, const std::vector<Vertex>& vertices) {
  for (const Vertex& v : vertices) mesh.AddVertex(v.position, v.color, v.uv);
}

/// The centre and the four arcs of one radius r, coloured from `middle`
/// towards `up` (top corners) or `down` (bottom corners) by |y / hh|.
void BuildUpDownShape(std::vector<Vertex>& vertex, int n, float hw, float hh, Vector2 shift, float r, Rgba8 up,
                      Rgba8 middle, Rgba8 down) {
  // Resizing is enough to reuse a buffer, since every one of the 4n + 1 slots is written below.
  vertex.resize(size_t(4 * n + 1));
  vertex[0] = MakeVertex({0, 0}, shift, middle);
  const float step = Step(n);
  for (int corner = 0; corner < 4; ++corner) {
    const Rgba8 target = corner < 2 ? up : down;
    for (int i = 0; i < n; ++i) {
      const Vector2 p = ArcPoint(corner, i, step, hw, hw, hh, hh, r, r);
      vertex[size_t(1 + corner * n + i)] = MakeVertex(p, shift, Lerp8(middle, target, Factor(p.y, hh)));
    }
  }
}

}  // namespace

// The count is private and changed only here, so raising it to 2 protects each later division by n
// - 1.
void RoundedPolygonBase::SetCornerVertexCount(int count) {
  if (count < 2) {
    engine::core::Log::Warning("CornerVertexCount " + std::to_string(count) + " raised to 2 on " + Name());
    count = 2;
  }
  cornerVertexCount_ = count;
  SetVerticesDirty();
}

RoundedPolygonBase::Frame RoundedPolygonBase::FrameOf() const {
  const auto* rect = GetRectTransform();
  // Without a rectangle transform an empty Rect is used.
  const engine::core::Rect r = rect ? rect->Rect() : engine::core::Rect{};
  const float hw = r.width / 2, hh = r.height / 2;
  // The rectangle is given relative to its pivot: for 200 x 100 with the pivot at the lower left,
  // x and y are 0 and the centre lies at (100, 50). With a central pivot the shift is zero.
  return {hw, hh, {r.x + hw, r.y + hh}};
}

void PolygonRoundCorner::SetColors(Color one, Color two) {
  colorOne = one;
  colorTwo = two;
  SetVerticesDirty();
}

void PolygonRoundCorner::OnPopulateMesh(MeshBuilder& mesh) const {
  mesh.Clear();
  const int n = CornerVertexCount();
  const Frame f = FrameOf();
  // The buffer is kept between builds and only replaced when the corner vertex count has changed.
  if (vertex.size() != size_t(4 * n + 1)) vertex.assign(size_t(4 * n + 1), Vertex{});
  const Rgba8 one = To8(colorOne), two = To8(colorTwo);
  const Rgba8 middle = Lerp8(one, two, 0.5f);
  // Roundness is a fraction of the shorter half side: 300 x 100 gives 50, so a roundness of 0.5
  // means a radius of 25. Up to a roundness of 1, arcs of neighbouring corners cannot overlap.
  const float side = std::min(f.hw, f.hh);
  const float radius[4] = {TopLeftRoundEdges * side, TopRightRoundEdges * side, BottomRightRoundEdges * side,
                           BottomLeftRoundEdges * side};
  // Listed in ArcPoint's corner order, as are the radii and target colours; the fields are
  // declared in a different order in the class.
  const Vector2 offset[4] = {topLeft, topRight, bottomRight, bottomLeft};
  // Vertical: top corners colorOne, bottom colorTwo; horizontal: left colorOne, right colorTwo.
  const Rgba8 target[4] = {one, HorizontalGradient ? two : one, two, HorizontalGradient ? one : two};
  vertex[0] = MakeVertex({0, 0}, f.shift, middle);
  const float step = Step(n);
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i < n; ++i) {
      Vector2 p = ArcPoint(corner, i, step, f.hw, f.hw, f.hh, f.hh, radius[corner], radius[corner]);
      // The offset goes in before the factor is taken, so moving a corner also changes its colour.
      // A top right corner moved by -100 in a rectangle 200 wide lands at x = 0 and takes the
      // middle colour of a horizontal gradient.
      p = p + offset[corner];
      const float t = HorizontalGradient ? Factor(p.x, f.hw) : Factor(p.y, f.hh);
      vertex[size_t(1 + corner * n + i)] = MakeVertex(p, f.shift, Lerp8(middle, target[corner], t));
    }
  }
  AddVertices(mesh, vertex);
  AddFan(mesh, 0, n);
}

void PolygonRoundCornerTriColor::SetColors(Color up, Color middle, Color down) {
  ColorUp = up;
  ColorMiddle = middle;
  ColorDown = down;
  SetVerticesDirty();
}

void PolygonRoundCornerTriColor::OnPopulateMesh(MeshBuilder& mesh) const {
  mesh.Clear();
  const int n = CornerVertexCount();
  const Frame f = FrameOf();
  BuildUpDownShape(vertex, n, f.hw, f.hh, f.shift, RoundEdges * std::min(f.hw, f.hh), To8(ColorUp), To8(ColorMiddle),
                   To8(ColorDown));
  AddVertices(mesh, vertex);
  AddFan(mesh, 0, n);
}

void PolygonRoundCornerWithShadows::SetColors(Color up, Color down, Color shadowColor) {
  ColorUp = up;
  ColorDown = down;
  ShadowColorInner = shadowColor;
  SetVerticesDirty();
}

void PolygonRoundCornerWithShadows::SetColors(Color up, Color down) {
  ColorUp = up;
  ColorDown = down;
  SetVerticesDirty();
}

void PolygonRoundCornerWithShadows::OnPopulateMesh(MeshBuilder& mesh) const {
  mesh.Clear();
  const int n = CornerVertexCount();
  const Frame f = FrameOf();
  const Rgba8 up = To8(ColorUp), down = To8(ColorDown);
  std::vector<Vertex> shape;
  BuildUpDownShape(shape, n, f.hw, f.hh, f.shift, RoundEdges * std::min(f.hw, f.hh), up, Lerp8(up, down, 0.5f), down);
  // The shape takes indices 0 to 4n, so the first shadow ring starts at 4n + 1; the band indices
  // below rely on this order.
  AddVertices(mesh, shape);

  // Vertices per corner of a ring, at least 4 even when the shape itself uses fewer.
  const int L = std::max(4, n);
  const float step = Step(n);
  // Keeps the shadow slightly rounded even under a sharp shape.
  const float k = std::max(RoundEdges, 0.1f);
  Color middleColor = ShadowColorInner;
  middleColor.a *= ShadowRatioAlpha;
  Color outerColor = ShadowColorInner;
  // Only the alpha drops to zero; the colour channels stay, so the fade does not drift towards
  // another colour.
  outerColor.a = 0;
  struct Ring {
    float left, right, top, bottom;
    Rgba8 color;
  };
  // From the inside out: the shape's outline, the middle ring and the outer edge. With a half
  // width of 100, a left size of 1 and a ratio of 0.3, the left extents are 100, 130 and 200. A
  // size of 0 makes the three meet on that side, and the bands have no width there.
  const Ring rings[3] = {
      {f.hw, f.hw, f.hh, f.hh, To8(ShadowColorInner)},
      {f.hw * (1 + SizeShadowLeft * ShadowRatio), f.hw * (1 + SizeShadowRight * ShadowRatio),
       f.hh * (1 + SizeShadowTop * ShadowRatio), f.hh * (1 + SizeShadowBottom * ShadowRatio), To8(middleColor)},
      {f.hw * (1 + SizeShadowLeft), f.hw * (1 + SizeShadowRight), f.hh * (1 + SizeShadowTop),
       f.hh * (1 + SizeShadowBottom), To8(outerColor)},
  };
  for (const Ring& ring : rings) {
    const float rTL = k * std::min(ring.left, ring.top), rTR = k * std::min(ring.right, ring.top);
    const float rBL = k * std::min(ring.left, ring.bottom), rBR = k * std::min(ring.right, ring.bottom);
    // x of the left corners uses rTL and of the right ones rTR; y of the top corners rBL, of the bottom ones rBR.
    const float rx[4] = {rTL, rTR, rTR, rTL};
    const float ry[4] = {rBL, rBL, rBR, rBR};
    for (int corner = 0; corner < 4; ++corner) {
      for (int i = 0; i < L; ++i) {
        const Vector2 p = ArcPoint(corner, i, step, ring.left, ring.right, ring.top, ring.bottom, rx[corner], ry[corner]);
        const Vertex v = MakeVertex(p, f.shift, ring.color);
        mesh.AddVertex(v.position, v.color, v.uv);
      }
    }
  }

  const int m = 4 * L;
  // `start` is the index just before a ring's first vertex, so its vertices are start + 1 to start
  // + m and those of the next ring out follow at a distance of m. With n = 8 and L = 8 the bands
  // start at 32 and 64.
  for (const int start : {4 * n, 4 * n + 4 * L}) {
    for (int i = start + 1; i <= start + m - 1; ++i) {
      mesh.AddTriangle(i, i + m, i + m + 1);
      mesh.AddTriangle(i, i + m + 1, i + 1);
    }
    // The last vertex has no successor in its ring, so these two triangles join it to the first
    // vertex of both rings and close the band.
    mesh.AddTriangle(start + m, start + 2 * m, start + m + 1);
    mesh.AddTriangle(start + m, start + m + 1, start + 1);
  }
  // The fan comes after the bands, so the shape is painted over the shadow wherever they overlap.
  AddFan(mesh, 0, n);
}

}  // namespace Common::UI
