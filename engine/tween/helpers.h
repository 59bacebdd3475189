#pragma once
/// Ready-made tweens of the usual properties of interface and scene objects:
/// positions, anchored positions, scales, rotations, colours and alpha, sizes,
/// anchors, punches and shakes. Each works on any object that has the named
/// accessor pair (the concepts below), so scene components plug in as they
/// are; each sets the object as the tween's target, for Kill(target) and
/// Complete(target). Timing follows tween.h.
///
/// Warning: the object must outlive its tweens. An object that can go first
/// kills its tweens (TweenManager::Kill(&object)) or links them (SetLink).

#include <concepts>

#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"

namespace engine::tween {

// --- What an object must offer ----------------------------------------------

template <class T>
concept HasLocalPosition = requires(T& t, core::Vector3 v) {
  { t.LocalPosition() } -> std::convertible_to<core::Vector3>;
  t.SetLocalPosition(v);
};
/// World position.
template <class T>
concept HasPosition = requires(T& t, core::Vector3 v) {
  { t.Position() } -> std::convertible_to<core::Vector3>;
  t.SetPosition(v);
};
template <class T>
concept HasLocalScale = requires(T& t, core::Vector3 v) {
  { t.LocalScale() } -> std::convertible_to<core::Vector3>;
  t.SetLocalScale(v);
};
/// Local rotation as Euler angles in degrees.
template <class T>
concept HasLocalEulerAngles = requires(T& t, core::Vector3 v) {
  { t.LocalEulerAngles() } -> std::convertible_to<core::Vector3>;
  t.SetLocalEulerAngles(v);
};
/// Position of a rectangle's pivot relative to its anchors.
template <class T>
concept HasAnchoredPosition = requires(T& t, core::Vector2 v) {
  { t.AnchoredPosition() } -> std::convertible_to<core::Vector2>;
  t.SetAnchoredPosition(v);
};
template <class T>
concept HasSizeDelta = requires(T& t, core::Vector2 v) {
  { t.SizeDelta() } -> std::convertible_to<core::Vector2>;
  t.SetSizeDelta(v);
};
/// Layout sizes of an element (preferred and minimum width and height).
template <class T>
concept HasPreferredSize = requires(T& t, core::Vector2 v) {
  { t.PreferredSize() } -> std::convertible_to<core::Vector2>;
  t.SetPreferredSize(v);
};
template <class T>
concept HasMinSize = requires(T& t, core::Vector2 v) {
  { t.MinSize() } -> std::convertible_to<core::Vector2>;
  t.SetMinSize(v);
};
template <class T>
concept HasAnchors = requires(T& t, core::Vector2 v) {
  { t.AnchorMin() } -> std::convertible_to<core::Vector2>;
  { t.AnchorMax() } -> std::convertible_to<core::Vector2>;
  t.SetAnchorMin(v);
  t.SetAnchorMax(v);
};
/// An opacity of its own (a group of interface elements).
template <class T>
concept HasAlpha = requires(T& t, float a) {
  { t.Alpha() } -> std::convertible_to<float>;
  t.SetAlpha(a);
};
template <class T>
concept HasColor = requires(T& t, core::Color c) {
  { t.GetColor() } -> std::convertible_to<core::Color>;
  t.SetColor(c);
};

namespace detail {

// Accessor lambdas capture only the object's address: small enough for
// std::function's inline storage, so pooled tweens reuse without allocating.
#define VELMORA_TWEEN_ACCESSORS(obj, Get, Set)               \
  [p = &(obj)] { return p->Get(); }, [p = &(obj)](auto v) { \
    p->Set(v);                                              \
  }

template <class O>
Tween Targeted(Tween tween, O& object) {
  return tween.SetTarget(&object);
}

}  // namespace detail

// --- Positions ----------------------------------------------------------------

template <HasLocalPosition O>
Tween LocalMove(TweenManager& m, O& o, core::Vector3 to, core::Seconds seconds) {
  return detail::Targeted(m.To(VELMORA_TWEEN_ACCESSORS(o, LocalPosition, SetLocalPosition), to, seconds), o);
}
template <HasLocalPosition O>
Tween LocalMoveX(TweenManager& m, O& o, float x, core::Seconds seconds) {
  return detail::Targeted(m.ToChannel<core::Vector3>(VELMORA_TWEEN_ACCESSORS(o, LocalPosition, SetLocalPosition), 0, x, seconds), o);
}
template <HasLocalPosition O>
Tween LocalMoveY(TweenManager& m, O& o, float y, core::Seconds seconds) {
  return detail::Targeted(m.ToChannel<core::Vector3>(VELMORA_TWEEN_ACCESSORS(o, LocalPosition, SetLocalPosition), 1, y, seconds), o);
}
template <HasPosition O>
Tween Move(TweenManager& m, O& o, core::Vector3 to, core::Seconds seconds) {
  return detail::Targeted(m.To(VELMORA_TWEEN_ACCESSORS(o, Position, SetPosition), to, seconds), o);
}
template <HasPosition O>
Tween MoveX(TweenManager& m, O& o, float x, core::Seconds seconds) {
  return detail::Targeted(m.ToChannel<core::Vector3>(VELMORA_TWEEN_ACCESSORS(o, Position, SetPosition), 0, x, seconds), o);
}
template <HasPosition O>
Tween MoveY(TweenManager& m, O& o, float y, core::Seconds seconds) {
  return detail::Targeted(m.ToChannel<core::Vector3>(VELMORA_TWEEN_ACCESSORS(o, Position, SetPosition), 1, y, seconds), o);
}
template <HasAnchoredPosition O>
Tween AnchorPos(TweenManager& m, O& o, core::Vector2 to, core::Seconds seconds) {
  return detail::Targeted(m.To(VELMORA_TWEEN_ACCESSORS(o, AnchoredPosition, SetAnchoredPosition), to, seconds), o);
}
template <HasAnchoredPosition O>
Tween AnchorPosX(TweenManager& m, O& o, float x, core::Seconds seconds) {
  return detail::Targeted(m.ToChannel<core::Vector2>(VELMORA_TWEEN_ACCESSORS(o, AnchoredPosition, SetAnchoredPosition), 0, x, seconds), o);
}
template <HasAnchoredPosition O>
Tween AnchorPosY(TweenManager& m, O& o, float y, core::Seconds seconds) {
  return detail::Targeted(m.ToChannel<core::Vector2>(VELMORA_TWEEN_ACCESSORS(o, AnchoredPosition, SetAnchoredPosition), 1, y, seconds), o);
}

// --- Scale and rotation -------------------------------------------------------

template <HasLocalScale O>
Tween Scale(TweenManager& m, O& o, core::Vector3 to, core::Seconds seconds) {
  return detail::Targeted(m.To(VELMORA_TWEEN_ACCESSORS(o, LocalScale, SetLocalScale), to, seconds), o);
}
/// The same factor on every axis.
template <HasLocalScale O>
Tween Scale(TweenManager& m, O& o, float to, core::Seconds seconds) {
  return Scale(m, o, core::Vector3{to, to, to}, seconds);
}
template <HasLocalScale O>
Tween ScaleX(TweenManager& m, O& o, float x, core::Seconds seconds) {
  return detail::Targeted(m.ToChannel<core::Vector3>(VELMORA_TWEEN_ACCESSORS(o, LocalScale, SetLocalScale), 0, x, seconds), o);
}
template <HasLocalScale O>
Tween ScaleY(TweenManager& m, O& o, float y, core::Seconds seconds) {
  return detail::Targeted(m.ToChannel<core::Vector3>(VELMORA_TWEEN_ACCESSORS(o, LocalScale, SetLocalScale), 1, y, seconds), o);
}
template <HasLocalEulerAngles O>
Tween LocalRotate(TweenManager& m, O& o, core::Vector3 angles, core::Seconds seconds, RotateMode mode = RotateMode::Shortest) {
  return detail::Targeted(m.Rotate(VELMORA_TWEEN_ACCESSORS(o, LocalEulerAngles, SetLocalEulerAngles), angles, seconds, mode), o);
}

// --- Colour and opacity -------------------------------------------------------

/// The object's own alpha when it has one, else the alpha of its colour (the
/// colour channels stay as others set them).
template <class O>
  requires HasAlpha<O> || HasColor<O>
Tween Fade(TweenManager& m, O& o, float alpha, core::Seconds seconds) {
  if constexpr (HasAlpha<O>) {
    return detail::Targeted(m.To(VELMORA_TWEEN_ACCESSORS(o, Alpha, SetAlpha), alpha, seconds), o);
  } else {
    return detail::Targeted(m.ToChannel<core::Color>(VELMORA_TWEEN_ACCESSORS(o, GetColor, SetColor), 3, alpha, seconds), o);
  }
}
template <HasColor O>
Tween ColorTo(TweenManager& m, O& o, core::Color to, core::Seconds seconds) {
  return detail::Targeted(m.To(VELMORA_TWEEN_ACCESSORS(o, GetColor, SetColor), to, seconds), o);
}

// --- Rectangles ---------------------------------------------------------------

template <HasSizeDelta O>
Tween SizeDelta(TweenManager& m, O& o, core::Vector2 to, core::Seconds seconds) {
  return detail::Targeted(m.To(VELMORA_TWEEN_ACCESSORS(o, SizeDelta, SetSizeDelta), to, seconds), o);
}
template <HasPreferredSize O>
Tween PreferredSize(TweenManager& m, O& o, core::Vector2 to, core::Seconds seconds) {
  return detail::Targeted(m.To(VELMORA_TWEEN_ACCESSORS(o, PreferredSize, SetPreferredSize), to, seconds), o);
}
template <HasMinSize O>
Tween MinSize(TweenManager& m, O& o, core::Vector2 to, core::Seconds seconds) {
  return detail::Targeted(m.To(VELMORA_TWEEN_ACCESSORS(o, MinSize, SetMinSize), to, seconds), o);
}
template <HasAnchors O>
Tween AnchorMin(TweenManager& m, O& o, core::Vector2 to, core::Seconds seconds) {
  return detail::Targeted(m.To(VELMORA_TWEEN_ACCESSORS(o, AnchorMin, SetAnchorMin), to, seconds), o);
}
template <HasAnchors O>
Tween AnchorMax(TweenManager& m, O& o, core::Vector2 to, core::Seconds seconds) {
  return detail::Targeted(m.To(VELMORA_TWEEN_ACCESSORS(o, AnchorMax, SetAnchorMax), to, seconds), o);
}

// --- Punch and shake (see TweenManager::Punch and Shake) ----------------------

template <HasLocalScale O>
Tween PunchScale(TweenManager& m, O& o, core::Vector3 punch, core::Seconds seconds, int vibrato = 10, float elasticity = 1) {
  return detail::Targeted(m.Punch(VELMORA_TWEEN_ACCESSORS(o, LocalScale, SetLocalScale), punch, seconds, vibrato, elasticity), o);
}
template <HasLocalPosition O>
Tween PunchPosition(TweenManager& m, O& o, core::Vector3 punch, core::Seconds seconds, int vibrato = 10, float elasticity = 1) {
  return detail::Targeted(m.Punch(VELMORA_TWEEN_ACCESSORS(o, LocalPosition, SetLocalPosition), punch, seconds, vibrato, elasticity), o);
}
/// Punches the Euler angles (degrees).
template <HasLocalEulerAngles O>
Tween PunchRotation(TweenManager& m, O& o, core::Vector3 punch, core::Seconds seconds, int vibrato = 10, float elasticity = 1) {
  return detail::Targeted(m.Punch(VELMORA_TWEEN_ACCESSORS(o, LocalEulerAngles, SetLocalEulerAngles), punch, seconds, vibrato, elasticity), o);
}
/// Shakes the local position in the x-y plane by up to `strength`.
template <HasLocalPosition O>
Tween ShakePosition(TweenManager& m, O& o, core::Seconds seconds, float strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true) {
  return detail::Targeted(m.Shake(VELMORA_TWEEN_ACCESSORS(o, LocalPosition, SetLocalPosition),
                                  core::Vector3{strength, strength, 0}, seconds, vibrato, randomness, fadeOut), o);
}
/// Shakes the x and y scale by up to `strength`.
template <HasLocalScale O>
Tween ShakeScale(TweenManager& m, O& o, core::Seconds seconds, float strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true) {
  return detail::Targeted(m.Shake(VELMORA_TWEEN_ACCESSORS(o, LocalScale, SetLocalScale),
                                  core::Vector3{strength, strength, 0}, seconds, vibrato, randomness, fadeOut), o);
}

#undef VELMORA_TWEEN_ACCESSORS

}  // namespace engine::tween
