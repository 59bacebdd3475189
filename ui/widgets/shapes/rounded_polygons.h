#pragma once
/// Rounded rectangles drawn as meshes, without textures:
/// PolygonRoundCorner (each corner its own roundness and offset, two colours,
/// vertical or horizontal gradient), PolygonRoundCornerTriColor (one
/// roundness, top, middle and bottom colours) and
/// PolygonRoundCornerWithShadows (one roundness, two colours, and a soft
/// shadow of two bands around the shape with its own size on each side).
///
/// The shape: vertex 0 the centre, then n vertices per corner arc (n =
/// CornerVertexCount), clockwise from the top of the left side; a fan from the
/// centre. Positions are relative to the rectangle's centre, then shifted by
/// the centre's offset from the pivot. Colours are mixed in 8-bit channels.
///
/// | corner       | arc vertex i (a = i * (pi/2) / (n - 1), c = 1 - cos a, d = 1 - sin a) |
/// |--------------|---------------------------------------------------------------------|
/// | top left     | (-hw + r c, hh - r d)                                               |
/// | top right    | (hw - r d, hh - r c)                                                |
/// | bottom right | (hw - r c, -hh + r d)                                               |
/// | bottom left  | (-hw + r d, -hh + r c)                                              |
///
/// A CornerVertexCount below 2 is raised to 2 (with a warning) when set: one
/// vertex per arc has no angle step. A rectangle of zero width or height gives
/// every gradient factor on that axis 0.

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/graphic.h"
#include "engine/scene/layout.h"
#include "engine/scene/mesh.h"

namespace Common::UI {

/// The layout element's plain stored values (all 0 by default; nothing is
/// computed) and the vertex count per corner arc, shared by the three shapes.
class RoundedPolygonBase : public engine::scene::Graphic, public engine::scene::ILayoutElement {
 public:
  float MinWidth() const override { return minWidth; }
  float PreferredWidth() const override { return preferredWidth; }
  float FlexibleWidth() const override { return flexibleWidth; }
  float MinHeight() const override { return minHeight; }
  float PreferredHeight() const override { return preferredHeight; }
  float FlexibleHeight() const override { return flexibleHeight; }
  int LayoutPriority() const override { return layoutPriority; }

  int CornerVertexCount() const { return cornerVertexCount_; }
  /// Values below 2 become 2, with a warning.
  void SetCornerVertexCount(int count);

  float minWidth = 0, preferredWidth = 0, flexibleWidth = 0;
  float minHeight = 0, preferredHeight = 0, flexibleHeight = 0;
  int layoutPriority = 0;

 protected:
  RoundedPolygonBase() = default;
  /// The rectangle's half sizes and the pivot offset of its centre.
  struct Frame {
    float hw, hh;
    engine::core::Vector2 shift;
  };
  Frame FrameOf() const;

 private:
  int cornerVertexCount_ = 8;
};

class PolygonRoundCorner : public RoundedPolygonBase {
 public:
  engine::core::Color ColorOne() const { return colorOne; }
  engine::core::Color ColorTwo() const { return colorTwo; }
  void SetUniColor(engine::core::Color color) { SetColors(color, color); }
  void SetColors(engine::core::Color one, engine::core::Color two);

  /// Offsets added to every vertex of that corner's arc.
  engine::core::Vector2 topLeft{}, topRight{}, bottomLeft{}, bottomRight{};
  float TopLeftRoundEdges = 0.5f, TopRightRoundEdges = 0.5f, BottomLeftRoundEdges = 0.5f, BottomRightRoundEdges = 0.5f;
  /// False: from top (colorOne) to bottom (colorTwo); true: from left to right.
  bool HorizontalGradient = false;
  engine::core::Color colorOne{1, 1, 1, 1};
  engine::core::Color colorTwo{1, 1, 1, 1};

 protected:
  void OnPopulateMesh(engine::scene::MeshBuilder& mesh) const override;

 private:
  mutable std::vector<engine::scene::Vertex> vertex;
};

class PolygonRoundCornerTriColor : public RoundedPolygonBase {
 public:
  void SetUniColor(engine::core::Color color) { SetColors(color, color, color); }
  void SetColors(engine::core::Color up, engine::core::Color middle, engine::core::Color down);

  float RoundEdges = 0.5f;
  engine::core::Color ColorUp{1, 1, 1, 1};
  engine::core::Color ColorMiddle{1, 1, 1, 1};
  engine::core::Color ColorDown{1, 1, 1, 1};

 protected:
  void OnPopulateMesh(engine::scene::MeshBuilder& mesh) const override;

 private:
  mutable std::vector<engine::scene::Vertex> vertex;
};

class PolygonRoundCornerWithShadows : public RoundedPolygonBase {
 public:
  void SetColors(engine::core::Color up, engine::core::Color down, engine::core::Color shadowColor);
  void SetColors(engine::core::Color up, engine::core::Color down);
  void SetColors(engine::core::Color uniColor) { SetColors(uniColor, uniColor); }

  float RoundEdges = 0.5f;
  /// Where the middle ring lies, as a fraction of the shadow size.
  float ShadowRatio = 0.3f;
  /// Opacity of the middle ring, as a fraction of the shadow colour's alpha.
  float ShadowRatioAlpha = 0.2f;
  /// Fractions of the half width (left, right) or half height (top, bottom).
  float SizeShadowLeft = 0, SizeShadowRight = 0, SizeShadowTop = 0, SizeShadowBottom = 0;
  engine::core::Color ColorUp{1, 1, 1, 1};
  engine::core::Color ColorDown{1, 1, 1, 1};
  engine::core::Color ShadowColorInner{0, 0, 0, 0.5f};

 protected:
  void OnPopulateMesh(engine::scene::MeshBuilder& mesh) const override;
};

}  // namespace Common::UI
