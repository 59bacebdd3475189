#pragma once
/// Canvas, CanvasScaler, CanvasGroup and GraphicRaycaster: the roots of the
/// interface and what their subtrees share.
///
/// A root canvas in screen space drives its own RectTransform: in overlay
/// mode its world units are screen pixels; in camera mode it stands
/// PlaneDistance() in front of its camera and fills that camera's view. Its
/// size in canvas units is the screen (or viewport) size divided by the scale
/// factor of a CanvasScaler on the same object. The layout follows the screen
/// and the camera at the start of every scene Update pass, when the canvas is
/// enabled, and on UpdateLayout(). A disabled canvas draws nothing and takes
/// no raycasts, its nested canvases included.

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine::scene {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour {
 public:
  Canvas() = default;

  RenderMode GetRenderMode() const { return mode_; }
  void SetRenderMode(RenderMode mode);
  /// The camera of a camera-space canvas (its event camera in world space).
  Camera* WorldCamera() const;
  void SetWorldCamera(Camera* camera);
  float PlaneDistance() const { return planeDistance_; }
  void SetPlaneDistance(float distance);
  /// Higher orders draw above lower ones among canvases of one camera.
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  /// A nested canvas sorts on its own order instead of its root's.
  bool OverrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool value) { overrideSorting_ = value; }

  bool IsRootCanvas() const;
  Canvas* RootCanvas();
  /// The scale factor of the root's CanvasScaler (1 without one).
  float ScaleFactor() const;
  /// The camera through which screen points reach this canvas; null for an
  /// overlay canvas (screen = world) and for a camera canvas without camera.
  const Camera* EventCamera() const;
  /// The sorting order that applies to this canvas's graphics.
  int EffectiveSortingOrder() const;

  /// Re-derives a screen-space root's rectangle from the screen and camera.
  void UpdateLayout();

 protected:
  void EngineEnable() override;
  void EngineDisable() override;

 private:
  RenderMode mode_ = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> camera_;
  float planeDistance_ = 100;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

/// Sizes a canvas for screens of any size from a reference resolution.
class CanvasScaler : public Behaviour {
 public:
  ScaleMode UiScaleMode() const { return mode_; }
  void SetUiScaleMode(ScaleMode mode) { mode_ = mode; }
  Vector2 ReferenceResolution() const { return reference_; }
  void SetReferenceResolution(Vector2 resolution) { reference_ = resolution; }
  ScreenMatchMode MatchMode() const { return match_; }
  void SetMatchMode(ScreenMatchMode mode) { match_ = mode; }
  /// 0 follows the width, 1 the height, in between a logarithmic blend.
  float MatchWidthOrHeight() const { return matchWidthOrHeight_; }
  void SetMatchWidthOrHeight(float value) { matchWidthOrHeight_ = core::Clamp01(value); }
  /// The factor of the constant-pixel-size mode.
  void SetScaleFactor(float factor) { constantFactor_ = factor; }
  float ReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void SetReferencePixelsPerUnit(float value) { referencePixelsPerUnit_ = value; }

  /// Canvas units per pixel for a screen (or viewport) of that size.
  float ScaleFactorFor(Vector2 screenSize) const;

 private:
  ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
  Vector2 reference_{800, 600};
  ScreenMatchMode match_ = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight_ = 0;
  float constantFactor_ = 1;
  float referencePixelsPerUnit_ = 100;
};

/// Alpha, interactability and ray blocking shared by a subtree. Groups
/// multiply (alpha) and combine (the flags) up to the canvas, or up to a
/// group that ignores its parents. A disabled group counts for nothing.
class CanvasGroup : public Behaviour {
 public:
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = core::Clamp01(alpha); }
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
  bool IgnoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

  /// The product of the group alphas above (and on) the object.
  static float GroupAlpha(const GameObject& object);
  /// No group above forbids interaction.
  static bool GroupsAllowInteraction(const GameObject& object);
  /// No group above lets rays pass through.
  static bool GroupsBlockRaycasts(const GameObject& object);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

/// Lets a root canvas take pointer raycasts (EventSystem); without an enabled
/// one its graphics are seen but not touched.
class GraphicRaycaster : public Behaviour {};

}  // namespace engine::scene
