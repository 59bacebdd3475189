#pragma once
/// Materials as data: a shader name and named float and colour parameters
/// that scripts set (a theme's effect strengths, a fade's tint). Graphics and
/// sprite renderers share a material through MaterialRef, as the platform's
/// shared materials; a script that wants its own copies it (Copy()). The front
/// end draws what it knows of a shader and ignores the rest; no graphic reads
/// the parameters here.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine::scene {

class Material;
using MaterialRef = std::shared_ptr<Material>;

class Material {
 public:
  explicit Material(std::string shader = "Default", std::string name = {})
      : shader_(std::move(shader)), name_(std::move(name)) {}

  /// A new material with the same shader and parameters (a script's own copy).
  MaterialRef Copy() const { return std::make_shared<Material>(*this); }

  const std::string& Shader() const { return shader_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  void SetFloat(std::string_view name, float value);
  /// The parameter, or `fallback` when it was never set.
  float GetFloat(std::string_view name, float fallback = 0) const;
  bool HasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }
  void SetColor(std::string_view name, core::Color value);
  core::Color GetColor(std::string_view name, core::Color fallback = {1, 1, 1, 1}) const;
  bool HasColor(std::string_view name) const { return colors_.find(name) != colors_.end(); }

  /// Every parameter set, by name (what the front end hands its shader).
  const std::map<std::string, float, std::less<>>& Floats() const { return floats_; }
  const std::map<std::string, core::Color, std::less<>>& Colors() const { return colors_; }

 private:
  std::string shader_;
  std::string name_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, core::Color, std::less<>> colors_;
};

}  // namespace engine::scene
