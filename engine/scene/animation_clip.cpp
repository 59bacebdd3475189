/*
 * Collects curve bindings and writes their values at a given time onto game objects. The two Add
 * methods append to one list, which SampleAnimation walks in order: it finds the target, evaluates
 * the curve and passes the value to the binding's own function or to Apply. Apply reads the
 * current property, blends it by the weight and writes it back. Two bindings on the same property
 * therefore build on each other, the later one starting from the earlier one's result.
 */
#include "engine/scene/animation_clip.h"

#include "engine/scene/canvas.h"
#include "engine/scene/game_object.h"
#include "engine/scene/graphic.h"
#include "engine/scene/rect_transform.h"

namespace engine::scene {

AnimationClip& AnimationClip::AddCurve(std::string path, ClipProperty property, AnimationCurve curve) {
  // The null function marks a binding that goes through Apply.
  bindings_.push_back({std::move(path), property, std::move(curve), nullptr});
  return *this;
}

AnimationClip& AnimationClip::AddCustomCurve(std::string path, AnimationCurve curve,
                                             std::function<void(GameObject&, float)> apply) {
  // Active is just a filler here: SampleAnimation does not look at the property while the function
  // is set, so `apply` must hold something callable.
  bindings_.push_back({std::move(path), ClipProperty::Active, std::move(curve), std::move(apply)});
  return *this;
}

namespace {

// From 10 towards 20 a weight of 0.25 gives 12.5. Weights of 1 and above return the target itself,
// which avoids rounding and overshoot.
float Blend(float current, float target, float weight) { return weight >= 1 ? target : current + (target - current) * weight; }

void Apply(GameObject& object, ClipProperty property, float value, float weight) {
  Transform& t = object.GetTransform();
  // Works on a copy and blends one axis; the other two go back as they were read, since the
  // setters take a whole vector.
  auto vector3 = [&](Vector3 v, int axis) {
    float* c = axis == 0 ? &v.x : axis == 1 ? &v.y : &v.z;
    *c = Blend(*c, value, weight);
    return v;
  };
  switch (property) {
    case ClipProperty::LocalPositionX:
    case ClipProperty::LocalPositionY:
    case ClipProperty::LocalPositionZ:
      // The axis is the distance from the X entry, so LocalPositionY gives 1. This relies on X, Y
      // and Z staying adjacent and in that order in ClipProperty, as does the scale case below.
      t.SetLocalPosition(vector3(t.LocalPosition(), static_cast<int>(property) - static_cast<int>(ClipProperty::LocalPositionX)));
      return;
    case ClipProperty::LocalScaleX:
    case ClipProperty::LocalScaleY:
    case ClipProperty::LocalScaleZ:
      t.SetLocalScale(vector3(t.LocalScale(), static_cast<int>(property) - static_cast<int>(ClipProperty::LocalScaleX)));
      return;
    case ClipProperty::LocalRotationZ:
      t.SetLocalEulerAngles(vector3(t.LocalEulerAngles(), 2));
      return;
    case ClipProperty::AnchoredPositionX:
    case ClipProperty::AnchoredPositionY:
    case ClipProperty::SizeDeltaX:
    case ClipProperty::SizeDeltaY: {
      RectTransform* rect = object.GetRectTransform();
      if (!rect) return;
      const bool anchored = property == ClipProperty::AnchoredPositionX || property == ClipProperty::AnchoredPositionY;
      const bool x = property == ClipProperty::AnchoredPositionX || property == ClipProperty::SizeDeltaX;
      Vector2 v = anchored ? rect->AnchoredPosition() : rect->SizeDelta();
      // Refers into the local copy, so the blended value reaches the object only through the
      // setter below.
      float& c = x ? v.x : v.y;
      c = Blend(c, value, weight);
      anchored ? rect->SetAnchoredPosition(v) : rect->SetSizeDelta(v);
      return;
    }
    case ClipProperty::CanvasGroupAlpha:
      if (CanvasGroup* group = object.GetComponent<CanvasGroup>()) group->SetAlpha(Blend(group->Alpha(), value, weight));
      return;
    case ClipProperty::GraphicAlpha:
    case ClipProperty::GraphicColorR:
    case ClipProperty::GraphicColorG:
    case ClipProperty::GraphicColorB: {
      Graphic* graphic = object.GetComponent<Graphic>();
      if (!graphic) return;
      core::Color c = graphic->GetColor();
      float& channel = property == ClipProperty::GraphicAlpha    ? c.a
                       : property == ClipProperty::GraphicColorR ? c.r
                       : property == ClipProperty::GraphicColorG ? c.g
                                                                  : c.b;
      channel = Blend(channel, value, weight);
      graphic->SetColor(c);
      return;
    }
    case ClipProperty::ImageFillAmount:
      if (Image* image = object.GetComponent<Image>()) image->SetFillAmount(Blend(image->FillAmount(), value, weight));
      return;
    case ClipProperty::Active:
      // An on/off state cannot be blended, so a weight below 0.5 leaves it alone. From 0.5 up the
      // curve decides, and a value of exactly 0.5 switches the object off.
      if (weight >= 0.5f) object.SetActive(value > 0.5f);
      return;
  }
}

}  // namespace

void AnimationClip::SampleAnimation(GameObject& root, float time, float weight) const {
  if (weight <= 0) return;
  for (const Binding& binding : bindings_) {
    // Looked up again on each call, with nothing cached in the clip, so one clip can be sampled on
    // different roots.
    GameObject* target = binding.path.empty() ? &root : root.Find(binding.path);
    if (!target || target->IsDestroyed()) continue;
    // The clip's length and wrap mode are not applied here; the curve receives `time` as the
    // caller gave it.
    const float value = binding.curve.Evaluate(time);
    if (binding.custom) {
      binding.custom(*target, value);
    } else {
      Apply(*target, binding.property, value, weight);
    }
  }
}

}  // namespace engine::scene
