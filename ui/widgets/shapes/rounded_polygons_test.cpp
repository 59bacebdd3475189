/*
 * Checks the three rounded shapes at two levels: their mesh data, read through ShapeBed, and the
 * pixels the renderer makes of them. ShapeBed loads one shape of a given size and pivot, lets a
 * setup function configure it and then reads positions and colours back by vertex index. Those
 * indices follow 1 + corner * n + i, with the centre at 0 and the corners clockwise from the top
 * left, so a changed vertex order breaks the expected values. The last test draws a whole scene
 * into an OffscreenPicture and compares single pixels.
 */
#include "ui/widgets/shapes/rounded_polygons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"
#include "ui/widgets/shapes/offscreen_test_kit.h"

namespace Common::UI {
namespace {

using engine::core::Color;
using engine::core::Vector2;
using engine::scene::SceneBuilder;
using engine::scene::UiRect;
using testkit::Rgb;

constexpr float kPi = std::numbers::pi_v<float>;

/// One shape of type T in a rectangle of `size` with `pivot`, under a canvas.
template <class T>
struct ShapeBed {
  engine::testing::TestBed bed;
  T* shape = nullptr;
  explicit ShapeBed(Vector2 size, Vector2 pivot = {0.5f, 0.5f}, const std::function<void(T&)>& setup = {}) {
    bed.Load([&](SceneBuilder& b) {
      auto& canvas = b.AddCanvas("Menu");
      auto& object = b.Ui("Shape", canvas.GetGameObject(), {{0.5f, 0.5f}, {0.5f, 0.5f}, pivot, {}, size});
      shape = &object.AddComponent<T>();
      // Setup runs while the scene is being built, so even plain field writes, which do not mark
      // the mesh dirty, are in place when a test first reads it.
      if (setup) setup(*shape);
    });
  }
  // Fetched anew on each call, so a change marked dirty between two reads shows up in the second
  // one.
  const engine::scene::MeshBuilder& Mesh() const { return shape->GetMesh(); }
  Vector2 At(int index) const {
    const auto& v = Mesh().Vertices()[size_t(index)];
    return {v.position.x, v.position.y};
  }
  Rgb ColorAt(int index) const {
    const Color c = Mesh().Vertices()[size_t(index)].color;
    // The mesh stores byte / 255, so rounding the product gives the original byte back; a plain
    // cast could fall one short.
    return {int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255))};
  }
};

void ExpectAt(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

/// Arc vertex i of the top-left corner of radius r in a rectangle of half sizes hw, hh.
Vector2 TopLeftArc(int i, int n, float hw, float hh, float r) {
  const float a = (kPi / 2) / float(n - 1) * float(i);
  return {-hw + r * (1 - std::cos(a)), hh - r * (1 - std::sin(a))};
}

TEST(PolygonRoundCorner, PlacesTheArcsOfEachShape) {
  struct Expected {
    int index;
    Vector2 position;
  };
  struct Case {
    const char* name;
    Vector2 size, pivot;
    std::function<void(PolygonRoundCorner&)> setup;
    std::vector<Expected> vertices;
  };
  // Half sizes for the first case only, a 200 x 200 square.
  const float hw = 100, hh = 100;
  const std::vector<Case> cases = {
      {"round 1: a circle of half the side",
       {200, 200},
       {0.5f, 0.5f},
       [](PolygonRoundCorner& s) {
         // With the radius equal to the half side, neighbouring arcs meet: vertex 4 ends the top
         // left arc and vertex 5 starts the top right one, both at (0, 100).
         s.TopLeftRoundEdges = s.TopRightRoundEdges = s.BottomLeftRoundEdges = s.BottomRightRoundEdges = 1;
         s.SetCornerVertexCount(4);
       },
       {{0, {0, 0}}, {1, {-100, 0}}, {2, TopLeftArc(1, 4, hw, hh, 100)}, {4, {0, 100}}, {5, {0, 100}}, {8, {100, 0}},
        {12, {0, -100}}, {16, {-100, 0}}}},
      {"round 0: each arc collapses onto its corner",
       {200, 100},
       {0.5f, 0.5f},
       [](PolygonRoundCorner& s) {
         // Radius 0 removes every angle term, so the three vertices of a corner share one point.
         // They still exist, which keeps the vertex count at 4n + 1.
         s.TopLeftRoundEdges = s.TopRightRoundEdges = s.BottomLeftRoundEdges = s.BottomRightRoundEdges = 0;
         s.SetCornerVertexCount(3);
       },
       {{1, {-100, 50}}, {2, {-100, 50}}, {3, {-100, 50}}, {4, {100, 50}}, {7, {100, -50}}, {10, {-100, -50}},
        {12, {-100, -50}}}},
      {"each corner its own radius, from the shorter half side",
       {300, 100},
       {0.5f, 0.5f},
       [](PolygonRoundCorner& s) {
         // The shorter half side is 50, so the top left radius is 50 and its arc runs from (-150,
         // 0) to (-100, 50). The bottom right radius is 25, with its arc from (150, -25) to (125,
         // -50).
         s.TopLeftRoundEdges = 1;
         s.TopRightRoundEdges = 0;
         s.BottomRightRoundEdges = 0.5f;
         s.BottomLeftRoundEdges = 0;
         s.SetCornerVertexCount(2);
       },
       {{1, {-150, 0}}, {2, {-100, 50}}, {3, {150, 50}}, {4, {150, 50}}, {5, {150, -25}}, {6, {125, -50}},
        {7, {-150, -50}}}},
      {"corner offsets move their arcs",
       {200, 200},
       {0.5f, 0.5f},
       [](PolygonRoundCorner& s) {
         // Sharp corners make the offsets readable: (-100, 100) plus (-20, 10) is (-120, 110).
         // Corners without an offset must stay where they were.
         s.TopLeftRoundEdges = s.TopRightRoundEdges = s.BottomLeftRoundEdges = s.BottomRightRoundEdges = 0;
         s.topLeft = {-20, 10};
         s.bottomRight = {5, -5};
         s.SetCornerVertexCount(2);
       },
       {{1, {-120, 110}}, {2, {-120, 110}}, {3, {100, 100}}, {5, {105, -105}}, {7, {-100, -100}}}},
      {"a pivot at the lower left shifts the mesh by the half sizes",
       {200, 100},
       {0, 0},
       [](PolygonRoundCorner& s) {
         // The shift is (100, 50), so the centre moves there and the top left corner goes from
         // (-100, 50) to (0, 100).
         s.TopLeftRoundEdges = s.TopRightRoundEdges = s.BottomLeftRoundEdges = s.BottomRightRoundEdges = 0;
         s.SetCornerVertexCount(2);
       },
       {{0, {100, 50}}, {1, {0, 100}}, {3, {200, 100}}, {5, {200, 0}}, {7, {0, 0}}}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    ShapeBed<PolygonRoundCorner> s(row.size, row.pivot, row.setup);
    const int n = s.shape->CornerVertexCount();
    // Checked with ASSERT, because the reads below index the vertex list without a bounds check.
    ASSERT_EQ(s.Mesh().VertexCount(), 4 * n + 1);
    for (const Expected& e : row.vertices) {
      SCOPED_TRACE(e.index);
      ExpectAt(s.At(e.index), e.position);
    }
    // The fan: (0, k, k + 1) round the outline, closed by (0, 4n, 1).
    ASSERT_EQ(s.Mesh().TriangleCount(), 4 * n);
    const auto indices = s.Mesh().Indices();
    // The first and last triangles show both that the fan starts at vertex 1 and that it closes
    // there.
    EXPECT_EQ((std::vector<uint32_t>(indices.begin(), indices.begin() + 3)), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ((std::vector<uint32_t>(indices.end() - 3, indices.end())), (std::vector<uint32_t>{0, uint32_t(4 * n), 1}));
  }
}

TEST(PolygonRoundCorner, MixesTheGradientInEightBitChannels) {
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  // Sharp corners, so every outline vertex lies on a top or bottom edge; the
  // top-left arc is pushed above the rectangle, which still counts as the edge.
  ShapeBed<PolygonRoundCorner> vertical({200, 100}, {0.5f, 0.5f}, [&](PolygonRoundCorner& s) {
    s.TopLeftRoundEdges = s.TopRightRoundEdges = s.BottomLeftRoundEdges = s.BottomRightRoundEdges = 0;
    s.SetCornerVertexCount(2);
    // The arc lies at y = 80 with a half height of 50, so the factor is 1.6 and has to be clamped
    // to stay pure red.
    s.topLeft = {0, 30};
    s.SetColors(red, blue);
  });
  // Red falls from 255 and blue rises from 0, and both reach 127.5; truncation gives 127 for each.
  EXPECT_EQ(vertical.ColorAt(0), (Rgb{127, 0, 127})) << "the 8-bit mix at 0.5, truncated";
  // With two vertices per corner, 1 to 4 are the top corners and 5 to 8 the bottom ones.
  for (int i : {1, 2, 3, 4}) EXPECT_EQ(vertical.ColorAt(i), (Rgb{255, 0, 0})) << i;
  for (int i : {5, 6, 7, 8}) EXPECT_EQ(vertical.ColorAt(i), (Rgb{0, 0, 255})) << i;

  ShapeBed<PolygonRoundCorner> horizontal({200, 100}, {0.5f, 0.5f}, [&](PolygonRoundCorner& s) {
    s.TopLeftRoundEdges = s.TopRightRoundEdges = s.BottomLeftRoundEdges = s.BottomRightRoundEdges = 0;
    s.SetCornerVertexCount(2);
    s.HorizontalGradient = true;
    s.topRight = {-100, 0};  // pulled onto the vertical centre line: factor 0
    s.SetColors(red, blue);
  });
  EXPECT_EQ(horizontal.ColorAt(1), (Rgb{255, 0, 0})) << "top left";
  EXPECT_EQ(horizontal.ColorAt(3), (Rgb{127, 0, 127})) << "top right at x = 0";
  EXPECT_EQ(horizontal.ColorAt(5), (Rgb{0, 0, 255})) << "bottom right";
  EXPECT_EQ(horizontal.ColorAt(7), (Rgb{255, 0, 0})) << "bottom left";

  // Halfway down the rounded left side the factor is |y / hh| of the arc vertex.
  ShapeBed<PolygonRoundCorner> rounded({200, 200}, {0.5f, 0.5f}, [&](PolygonRoundCorner& s) {
    // The radius is 100, so the arc's first vertex sits at (-100, 0), level with the centre.
    s.TopLeftRoundEdges = 1;
    s.SetCornerVertexCount(2);
    s.SetColors({1, 1, 1, 1}, {0, 0, 0, 1});
  });
  EXPECT_EQ(rounded.At(1).y, 0.f);
  EXPECT_EQ(rounded.ColorAt(1), rounded.ColorAt(0)) << "y = 0: the centre's colour";
}

TEST(PolygonRoundCorner, RebuildsOnlyWhenMarkedDirty) {
  ShapeBed<PolygonRoundCorner> s({200, 100});
  s.shape->SetColors({1, 0, 0, 1}, {1, 0, 0, 1});
  EXPECT_EQ(s.ColorAt(0), (Rgb{255, 0, 0}));
  // The colour fields are public, so code that writes them directly has to go through a setter, or
  // mark the vertices dirty, before the change is drawn.
  s.shape->colorOne = {0, 1, 0, 1};  // a plain field write is not seen...
  EXPECT_EQ(s.ColorAt(0), (Rgb{255, 0, 0}));
  s.shape->SetUniColor({0, 0, 1, 1});  // ...until a setter marks the mesh
  EXPECT_EQ(s.ColorAt(0), (Rgb{0, 0, 255}));
  EXPECT_EQ(s.ColorAt(1), (Rgb{0, 0, 255}));
}

TEST(RoundedPolygons, ACornerVertexCountBelowTwoIsRaisedWithAWarning) {
  for (int count : {1, 0, -3}) {
    SCOPED_TRACE(count);
    // A new bed for each count, so that the log holds just the warning of this one call.
    ShapeBed<PolygonRoundCornerTriColor> s({100, 100});
    auto& log = s.bed.Log();
    s.shape->SetCornerVertexCount(count);
    EXPECT_EQ(s.shape->CornerVertexCount(), 2);
    EXPECT_EQ(log.Count(engine::core::LogLevel::Warning), 1u);
    // Two vertices in each of four corners plus the centre.
    EXPECT_EQ(s.Mesh().VertexCount(), 9);
    // A count of 1 would divide the quarter turn by zero; finite positions show that the raised
    // count is the one used to build the mesh.
    for (const auto& v : s.Mesh().Vertices()) EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
  }
}

TEST(RoundedPolygons, AFlatRectangleGivesFactorZeroInsteadOfDividing) {
  ShapeBed<PolygonRoundCorner> flat({200, 0}, {0.5f, 0.5f}, [](PolygonRoundCorner& s) {
    s.SetColors({1, 0, 0, 1}, {0, 0, 1, 1});
  });
  // The half height is 0, so the factor of the vertical gradient is 0 everywhere and each vertex,
  // the centre included, takes the middle colour.
  for (int i = 0; i < flat.Mesh().VertexCount(); ++i) EXPECT_EQ(flat.ColorAt(i), (Rgb{127, 0, 127})) << i;
  ShapeBed<PolygonRoundCornerTriColor> narrow({0, 100}, {0.5f, 0.5f}, [](PolygonRoundCornerTriColor& s) {
    s.SetColors({1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1});
  });
  // Only the width is zero here. The vertex lies at y = 50 of a half height of 50, so its factor
  // is 1 and it takes the full top colour.
  EXPECT_EQ(narrow.ColorAt(1), (Rgb{255, 0, 0})) << "the other axis still has its gradient";
  for (const auto& v : narrow.Mesh().Vertices()) EXPECT_TRUE(std::isfinite(v.color.r)) << "no division by zero";
}

TEST(PolygonRoundCornerTriColor, GoesFromTheMiddleColourToTheTopAndBottomOnes) {
  ShapeBed<PolygonRoundCornerTriColor> s({200, 100}, {0.5f, 0.5f}, [](PolygonRoundCornerTriColor& shape) {
    shape.RoundEdges = 0;
    shape.SetCornerVertexCount(2);
    shape.SetColors({1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1});
  });
  EXPECT_EQ(s.ColorAt(0), (Rgb{0, 255, 0}));
  // Vertex 2 belongs to the top left corner and vertex 6 to the bottom right one, so the two ends
  // of the gradient are both covered.
  EXPECT_EQ(s.ColorAt(2), (Rgb{255, 0, 0}));
  EXPECT_EQ(s.ColorAt(6), (Rgb{0, 0, 255}));
  ExpectAt(s.At(3), {100, 50});
}

TEST(PolygonRoundCornerWithShadows, DrawsTwoShadowBandsUnderTheShape) {
  struct Case {
    const char* name;
    float round, left, right, top, bottom;
    int n;
    // Corner points of the outer ring's top-left and bottom-right arcs.
    Vector2 outerTopLeftFirst, outerBottomRightLast;
  };
  // 200 x 100: hw 100, hh 50.
  const Case cases[] = {
      // Sizes 0: all three rings on the outline; round 0 still rounds them by 0.1.
      {"no shadow, sharp shape", 0, 0, 0, 0, 0, 4, {-100, 45}, {95, -50}},
      // The y radius of a top corner comes from the left and bottom extents.
      {"a shadow to the left and below", 0.5f, 1, 0, 0, 0.4f, 4, {-200, 15}, {75, -70}},
      {"fewer corner vertices than four still make rings of four", 1, 0, 0, 0, 0, 2, {-100, 0}, {50, -50}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    ShapeBed<PolygonRoundCornerWithShadows> s({200, 100}, {0.5f, 0.5f}, [&](PolygonRoundCornerWithShadows& shape) {
      shape.RoundEdges = row.round;
      shape.SizeShadowLeft = row.left;
      shape.SizeShadowRight = row.right;
      shape.SizeShadowTop = row.top;
      shape.SizeShadowBottom = row.bottom;
      shape.SetCornerVertexCount(row.n);
      shape.SetColors({1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 0.5f});
    });
    // Mirrors the ring size of the mesh code: n = 2 still gives L = 4, so m = 16 vertices per
    // ring.
    const int n = row.n, L = std::max(4, n), m = 4 * L;
    ASSERT_EQ(s.Mesh().VertexCount(), 4 * n + 1 + 3 * m);
    // Two bands of m quads, two triangles each, plus the fan: 64 + 16 = 80 for n = 4.
    ASSERT_EQ(s.Mesh().TriangleCount(), 2 * 2 * m + 4 * n);
    // Index of the first vertex of each ring, which is also the start of its top left arc. For n =
    // 4 these are 17, 33 and 49.
    const int inner = 4 * n + 1, middle = inner + m, outer = middle + m;
    ExpectAt(s.At(outer), row.outerTopLeftFirst);
    // Skips two whole corners of the ring to reach the last vertex of the bottom right arc, index
    // 60 for n = 4.
    if (n >= 4) ExpectAt(s.At(outer + 2 * L + L - 1), row.outerBottomRightLast);
    const auto& vertices = s.Mesh().Vertices();
    // An alpha of 0.5 becomes 127.5 and rounds up to 128, unlike the truncated mixes of the
    // gradients.
    EXPECT_FLOAT_EQ(vertices[size_t(inner)].color.a, 128 / 255.f);
    EXPECT_NEAR(vertices[size_t(middle)].color.a, 26 / 255.f, 1e-6f) << "0.5 x 0.2 of the alpha";
    EXPECT_EQ(vertices[size_t(outer)].color.a, 0.f);
    const auto indices = s.Mesh().Indices();
    // The first band's first triangle, the closing pair, then the shape's fan last.
    const uint32_t start = uint32_t(4 * n);
    EXPECT_EQ((std::vector<uint32_t>(indices.begin(), indices.begin() + 3)),
              (std::vector<uint32_t>{start + 1, start + 1 + uint32_t(m), start + 2 + uint32_t(m)}));
    // The closing pair follows m - 1 quads of two triangles with three indices each: with m = 16
    // it starts at position 90.
    const size_t closing = size_t(2 * (m - 1)) * 3;
    EXPECT_EQ((std::vector<uint32_t>(indices.begin() + long(closing), indices.begin() + long(closing) + 6)),
              (std::vector<uint32_t>{start + uint32_t(m), start + 2 * uint32_t(m), start + uint32_t(m) + 1,
                                     start + uint32_t(m), start + uint32_t(m) + 1, start + 1}));
    // Having the fan's closing triangle at the very end shows that the shape is drawn after both
    // bands.
    EXPECT_EQ((std::vector<uint32_t>(indices.end() - 3, indices.end())), (std::vector<uint32_t>{0, start, 1}));
  }
}

/// The three shapes side by side on a 300 x 200 screen, drawn by the software renderer.
TEST(RoundedPolygons, AreDrawnByTheDesktopRenderer) {
  // Screen and reference resolution are equal, so one canvas unit is one pixel and positions can
  // be worked out by hand.
  engine::testing::TestBed bed(engine::testing::TestBedOptions{.screenWidth = 300, .screenHeight = 200});
  bed.Load([](SceneBuilder& b) {
    auto& canvas = b.AddCanvas("Menu", {.referenceResolution = {300, 200}});
    // A red disc of radius 40 centred at (50, 100).
    auto& disc = b.Ui("Disc", canvas.GetGameObject(), UiRect::At({-100, 0}, {80, 80})).AddComponent<PolygonRoundCorner>();
    // Half the side is 40, so a roundness of 1 turns the square into a disc of that radius.
    disc.TopLeftRoundEdges = disc.TopRightRoundEdges = disc.BottomLeftRoundEdges = disc.BottomRightRoundEdges = 1;
    disc.SetCornerVertexCount(16);
    disc.SetUniColor({1, 0, 0, 1});
    // Green on top, blue below, sharp: 80 x 160 centred at (150, 100).
    auto& bands = b.Ui("Bands", canvas.GetGameObject(), UiRect::At({0, 0}, {80, 160})).AddComponent<PolygonRoundCornerTriColor>();
    bands.RoundEdges = 0;
    // Top and middle share one colour, so the upper half is flat green and the fade to blue takes
    // place in the lower half only.
    bands.SetColors({0, 1, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1});
    // A white card 60 x 60 centred at (260, 100) with a shadow reaching 30 units left of it.
    auto& card = b.Ui("Card", canvas.GetGameObject(), UiRect::At({110, 0}, {60, 60})).AddComponent<PolygonRoundCornerWithShadows>();
    card.RoundEdges = 0;
    // A size of 1 means one half width, 30 units here. The other three sides keep size 0 and must
    // show no shadow.
    card.SizeShadowLeft = 1;
    card.SetColors({1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 0, 1});
  });
  // Runs a frame before the picture is taken, because OffscreenPicture draws the scene once, as it
  // stands, in its constructor.
  bed.RunFrames(1);
  testkit::OffscreenPicture picture(*bed.Scenes().ActiveScene(), 300, 200, bed.DataFolder());
  struct Pixel {
    const char* name;
    int x, y;
    Rgb expected;
    int tolerance = 3;
  };
  // The shadow's rings on the left: the card's edge at x 230 (alpha 1), the
  // middle ring at 221 (alpha 0.2), the outer one at 200 (alpha 0).
  const Pixel pixels[] = {
      {"disc centre", 50, 100, {255, 0, 0}},
      {"disc edge inside", 50, 138, {255, 0, 0}},
      {"outside the disc's rounded corner", 14, 136, {0, 0, 0}},
      {"tricolour top", 150, 179, {0, 255, 0}, 8},
      {"tricolour bottom", 150, 20, {0, 0, 255}, 8},
      {"card", 260, 100, {255, 255, 255}},
      {"the inner band, halfway", 225, 100, {153, 153, 0}, 6},
      {"the outer band, halfway", 210, 100, {26, 26, 0}, 6},
      {"beyond the shadow", 195, 100, {0, 0, 0}},
      {"no shadow on the right", 295, 100, {0, 0, 0}},
  };
  for (const Pixel& p : pixels) {
    SCOPED_TRACE(p.name);
    // Coordinates count from the lower left, as in the scene, so a larger y is higher up in the
    // picture.
    const Rgb seen = picture.At(p.x, p.y);
    EXPECT_TRUE(testkit::Near(seen, p.expected, p.tolerance)) << seen << " instead of " << p.expected;
  }
}

}  // namespace
}  // namespace Common::UI
