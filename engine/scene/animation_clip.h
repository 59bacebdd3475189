#pragma once
/// AnimationClip: curves over time, each bound to a property of an object
/// found by a path below the animated root ("" is the root itself). A clip
/// is an asset: shared, unchanged once built, sampled by the legacy Animation
/// component and by animator states.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/animation_curve.h"
#include "engine/scene/fwd.h"

namespace engine::scene {

/// What a curve writes. Alphas and colours go to the first Graphic (or
/// CanvasGroup, for CanvasGroupAlpha) on the object; anchored and size values
/// need a RectTransform; Active sets the object active when the value is above 0.5.
enum class ClipProperty {
  LocalPositionX,
  LocalPositionY,
  LocalPositionZ,
  LocalScaleX,
  LocalScaleY,
  LocalScaleZ,
  LocalRotationZ,
  AnchoredPositionX,
  AnchoredPositionY,
  SizeDeltaX,
  SizeDeltaY,
  CanvasGroupAlpha,
  GraphicAlpha,
  GraphicColorR,
  GraphicColorG,
  GraphicColorB,
  ImageFillAmount,
  Active,
};

class AnimationClip {
 public:
  AnimationClip(std::string name, float length, WrapMode wrapMode = WrapMode::Once)
      : name_(std::move(name)), length_(length), wrapMode_(wrapMode) {}

  const std::string& Name() const { return name_; }
  float Length() const { return length_; }
  WrapMode GetWrapMode() const { return wrapMode_; }

  AnimationClip& AddCurve(std::string path, ClipProperty property, AnimationCurve curve);
  /// A curve written by a function of the game's own (any other property).
  AnimationClip& AddCustomCurve(std::string path, AnimationCurve curve, std::function<void(GameObject&, float)> apply);

  /// Writes every curve's value at `time` (seconds into the clip) onto the
  /// objects below `root`; with `weight` below 1 each property moves only
  /// that far from its current value towards the clip's. Missing objects or
  /// components are skipped.
  void SampleAnimation(GameObject& root, float time, float weight = 1) const;

 private:
  struct Binding {
    std::string path;
    ClipProperty property;
    AnimationCurve curve;
    std::function<void(GameObject&, float)> custom;
  };
  std::string name_;
  float length_;
  WrapMode wrapMode_;
  std::vector<Binding> bindings_;
};

}  // namespace engine::scene
