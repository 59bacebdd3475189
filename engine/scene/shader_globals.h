#pragma once
/// Floats every shader reads beside its own material's (a clock for effects
/// that run through pauses, set each frame by a scene component): one table
/// for the process, written and read on the main thread only.

#include <string_view>

namespace engine::scene {

class ShaderGlobals {
 public:
  static void SetFloat(std::string_view name, float value);
  /// The value last set, or `fallback` when none was.
  static float GetFloat(std::string_view name, float fallback = 0);
};

}  // namespace engine::scene
