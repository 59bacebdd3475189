#pragma once
/// Graphic and its kinds: Image (a sprite in a rectangle), Text (rich text in
/// a rectangle, text.h) and custom graphics that fill their own mesh; and
/// SpriteRenderer, a sprite in the world outside any canvas.
///
/// A graphic's geometry is in its RectTransform's local space; GetMesh()
/// rebuilds it when the rectangle, the colour or anything set through
/// SetVerticesDirty() changed, so the renderer always reads current data.
/// The renderer draws GetColor() with its alpha multiplied by the canvas
/// groups above (CanvasGroup::GroupAlpha); the draw list carries the two apart.

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/layout.h"
#include "engine/scene/material.h"
#include "engine/scene/mesh.h"
#include "engine/scene/sprite.h"

namespace engine::scene {

using core::Color;
using core::Vector2;
using core::Vector3;

class Graphic : public Behaviour {
 public:
  Color GetColor() const { return color_; }
  void SetColor(Color color) {
    color_ = color;
    SetVerticesDirty();
  }
  /// Takes pointer raycasts (EventSystem) when true.
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }
  /// The nearest canvas above (or on) the graphic; null outside canvases.
  Canvas* GetCanvas() const;
  /// The material it is drawn with; null for the front end's default.
  const MaterialRef& GetMaterial() const { return material_; }
  void SetMaterial(MaterialRef material) { material_ = std::move(material); }

  /// Whether a screen point hits the graphic; by default its rectangle.
  virtual bool Raycast(Vector2 screen, const Camera* eventCamera) const;

  /// The geometry in local space, rebuilt when it changed.
  const MeshBuilder& GetMesh() const;
  /// Asks for OnPopulateMesh before the next GetMesh().
  void SetVerticesDirty() { meshDirty_ = true; }

 protected:
  Graphic() = default;
  /// Fills the mesh; by default one quad over the rectangle in the colour.
  virtual void OnPopulateMesh(MeshBuilder& mesh) const;

 private:
  Color color_{1, 1, 1, 1};
  bool raycastTarget_ = true;
  MaterialRef material_;
  mutable MeshBuilder mesh_;
  mutable bool meshDirty_ = true;
  mutable core::Rect meshRect_{};
};

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

/// As a layout element: minimum 0; preferred the sprite's size (sliced and
/// tiled: its borders) in canvas units; flexible unset; priority 0.
class Image : public Graphic, public ILayoutElement {
 public:
  float MinWidth() const override { return 0; }
  float MinHeight() const override { return 0; }
  float PreferredWidth() const override { return PreferredSize().x; }
  float PreferredHeight() const override { return PreferredSize().y; }

  SpriteRef GetSprite() const { return sprite_; }
  void SetSprite(SpriteRef sprite) {
    sprite_ = std::move(sprite);
    SetVerticesDirty();
  }
  ImageType Type() const { return type_; }
  void SetType(ImageType type) {
    type_ = type;
    SetVerticesDirty();
  }
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) {
    fillMethod_ = method;
    SetVerticesDirty();
  }
  /// 0..1, the part shown by a Filled image.
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount) {
    fillAmount_ = core::Clamp01(amount);
    SetVerticesDirty();
  }
  /// Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, then clockwise.
  int FillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) {
    fillOrigin_ = origin;
    SetVerticesDirty();
  }
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) {
    fillClockwise_ = clockwise;
    SetVerticesDirty();
  }
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool value) {
    preserveAspect_ = value;
    SetVerticesDirty();
  }
  /// Scales a sliced image's borders down (larger values give thinner borders).
  float PixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
  void SetPixelsPerUnitMultiplier(float value) {
    pixelsPerUnitMultiplier_ = value > 0.01f ? value : 0.01f;
    SetVerticesDirty();
  }
  /// Sizes the rectangle to the sprite's pixels.
  void SetNativeSize();
  /// The layout's preferred size (0 × 0 without a sprite).
  Vector2 PreferredSize() const;

 protected:
  void OnPopulateMesh(MeshBuilder& mesh) const override;

 private:
  SpriteRef sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  float fillAmount_ = 1;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
  float pixelsPerUnitMultiplier_ = 1;
};

enum class SpriteDrawMode { Simple, Sliced, Tiled };

/// A sprite in the world (letter tiles, boards), drawn by the cameras in
/// increasing sorting order, then by distance.
class SpriteRenderer : public Behaviour {
 public:
  SpriteRef GetSprite() const { return sprite_; }
  void SetSprite(SpriteRef sprite) { sprite_ = std::move(sprite); }
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  const MaterialRef& GetMaterial() const { return material_; }
  void SetMaterial(MaterialRef material) { material_ = std::move(material); }
  SpriteDrawMode DrawMode() const { return drawMode_; }
  void SetDrawMode(SpriteDrawMode mode) { drawMode_ = mode; }
  /// World size of a sliced or tiled sprite.
  Vector2 Size() const { return size_; }
  void SetSize(Vector2 size) { size_ = size; }
  bool FlipX() const { return flipX_; }
  bool FlipY() const { return flipY_; }
  void SetFlip(bool x, bool y) {
    flipX_ = x;
    flipY_ = y;
  }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  /// The drawn rectangle in local space (sprite size over its pixels per unit, or Size()).
  core::Rect LocalBounds() const;

 private:
  SpriteRef sprite_;
  Color color_{1, 1, 1, 1};
  MaterialRef material_;
  SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
  Vector2 size_{1, 1};
  bool flipX_ = false;
  bool flipY_ = false;
  int sortingOrder_ = 0;
};

}  // namespace engine::scene
