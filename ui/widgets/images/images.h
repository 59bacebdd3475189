#pragma once
/// Sprite images of the interface:
/// - ImageBrovik: an image whose pixels per unit carry a multiplier,
///   ppuMultiply, in every use: sliced borders, tile sizes, the native size and
///   the preferred layout sizes (a multiplier of 2 halves them all). Simple and
///   filled drawing change only through layout. Setting a property to the
///   value it has does nothing.
/// - Image3Slices: an image whose sliced drawing can also be three slices
///   along one axis, the end caps keeping the sprite's proportions.
/// - AsyncImage: a slot that shows a spinner until its picture has loaded.
///
/// pixelsPerUnit = (sprite's pixels per unit, 100 without a sprite)
///               / (root canvas scaler's reference pixels per unit, 100 without one) * ppuMultiply

#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/graphic.h"
#include "engine/scene/mesh.h"
#include "engine/scene/transform.h"

namespace Misc {

class ImageBrovik : public engine::scene::Image {
 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

  ImageBrovik() { SyncBase(); }

  /// Tiled drawing keeps a mesh below this many vertices (4 per tile).
  static constexpr int MaxTiledVertices = 65000;

  engine::scene::SpriteRef sprite() const { return m_Sprite; }
  void set_sprite(engine::scene::SpriteRef value);
  /// The sprite drawn: the override when set, else the sprite.
  engine::scene::SpriteRef overrideSprite() const { return m_OverrideSprite ? m_OverrideSprite : m_Sprite; }
  void set_overrideSprite(engine::scene::SpriteRef value);

  Type type() const { return m_Type; }
  void set_type(Type value);
  bool preserveAspect() const { return m_PreserveAspect; }
  void set_preserveAspect(bool value);
  bool fillCenter() const { return m_FillCenter; }
  void set_fillCenter(bool value);
  FillMethod fillMethod() const { return m_FillMethod; }
  /// Also resets the fill origin to 0.
  void set_fillMethod(FillMethod value);
  float fillAmount() const { return m_FillAmount; }
  /// Clamped to 0..1.
  void set_fillAmount(float value);
  bool fillClockwise() const { return m_FillClockwise; }
  void set_fillClockwise(bool value);
  int fillOrigin() const { return m_FillOrigin; }
  void set_fillOrigin(int value);
  bool useSpriteMesh() const { return m_UseSpriteMesh; }
  void set_useSpriteMesh(bool value);
  float alphaHitTestMinimumThreshold() const { return m_AlphaHitTestMinimumThreshold; }
  void set_alphaHitTestMinimumThreshold(float value) { m_AlphaHitTestMinimumThreshold = value; }
  /// The older form: 1 - the threshold.
  float eventAlphaThreshold() const { return 1 - m_AlphaHitTestMinimumThreshold; }
  void set_eventAlphaThreshold(float value) { m_AlphaHitTestMinimumThreshold = 1 - value; }

  float ppuMultiply = 1;

  float pixelsPerUnit() const;
  /// True when the drawn sprite has a border of non-zero length.
  bool hasBorder() const;
  /// The anchors' maximum onto their minimum and the size to the sprite's
  /// pixels over pixelsPerUnit; nothing without a sprite.
  void SetNativeSize();
  /// What loading stored values does: an origin outside its method's range
  /// becomes 0, the amount is clamped.
  void OnAfterDeserialize();

  float MinWidth() const override { return 0; }
  float MinHeight() const override { return 0; }
  float PreferredWidth() const override;
  float PreferredHeight() const override;
  float FlexibleWidth() const override { return -1; }
  float FlexibleHeight() const override { return -1; }
  int LayoutPriority() const override { return 0; }

  /// Alpha hit test: a threshold of 0 or less always hits, above 1 never;
  /// without a sprite it hits; outside the rectangle it misses; otherwise it
  /// hits when the texel under the point (read bilinearly through the scene's
  /// texture reader) has at least the threshold's alpha. A texture that
  /// cannot be read logs that and hits.
  bool Raycast(engine::core::Vector2 screen, const engine::scene::Camera* eventCamera) const override;

 protected:
  void OnPopulateMesh(engine::scene::MeshBuilder& mesh) const override;

 private:
  void SyncBase();
  void AddSliced(engine::scene::MeshBuilder& mesh, engine::core::Rect r) const;
  void AddTiled(engine::scene::MeshBuilder& mesh, engine::core::Rect r) const;
  void AddRadialCorner(engine::scene::MeshBuilder& mesh, engine::core::Rect r) const;
  engine::core::Vector2 PreferredLayoutSize() const;

  engine::scene::SpriteRef m_Sprite;
  engine::scene::SpriteRef m_OverrideSprite;
  Type m_Type = Type::Simple;
  bool m_PreserveAspect = false;
  bool m_FillCenter = true;
  FillMethod m_FillMethod = FillMethod::Radial360;
  float m_FillAmount = 1;
  bool m_FillClockwise = true;
  int m_FillOrigin = 0;
  float m_AlphaHitTestMinimumThreshold = 0;
  bool m_UseSpriteMesh = false;

 public:
  /// Lets tests and loaders write the stored values as they come, then call OnAfterDeserialize.
  void SetStoredFill(FillMethod method, int origin, float amount) {
    m_FillMethod = method;
    m_FillOrigin = origin;
    m_FillAmount = amount;
  }
};

class Image3Slices : public engine::scene::Image {
 public:
  enum class SliceMode { squareSlices = 0, horizontalSlices = 1, verticalSlices = 2 };
  SliceMode sliceMode = SliceMode::squareSlices;

 protected:
  /// A sliced image in the horizontal or vertical mode without a sprite, or
  /// whose sprite has no border, logs "No sprite" or "No sprite border" and is
  /// not drawn; a mode outside the three is an argument out of range.
  void OnPopulateMesh(engine::scene::MeshBuilder& mesh) const override;
};

class AsyncImage : public engine::scene::Behaviour {
 public:
  /// The spinner while loading, the picture once loaded.
  void SetLoaded(bool loadingComplete);

  engine::scene::Ref<engine::scene::Transform> spinnerRoot;
  engine::scene::Ref<engine::scene::Transform> imageRoot;
};

}  // namespace Misc
