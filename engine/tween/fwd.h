/*
 * Names the tween classes and enums without defining them; each enum's underlying type must match
 * its full definition.
 */
#pragma once
/// Forward declarations of engine/tween.

#include <cstdint>

namespace engine::tween {

class TweenManager;
class TweenHandle;
class Tween;
class Sequence;
enum class Ease : uint8_t;
enum class LoopType : uint8_t;
enum class RotateMode : uint8_t;
enum class TweenEnd : uint8_t;
enum class TweenCancelBehaviour : uint8_t;

}  // namespace engine::tween
