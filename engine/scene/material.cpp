/*
 * Stores and looks up a material's named float and colour parameters, each kind in its own map, so
 * one name can hold both.
 */
#include "engine/scene/material.h"

namespace engine::scene {

void Material::SetFloat(std::string_view name, float value) {
  // The transparent comparator lets a string_view be looked up directly; a std::string is built
  // only for a new name.
  if (auto it = floats_.find(name); it != floats_.end()) {
    it->second = value;
  } else {
    floats_.emplace(std::string(name), value);
  }
}

float Material::GetFloat(std::string_view name, float fallback) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? fallback : it->second;
}

void Material::SetColor(std::string_view name, core::Color value) {
  if (auto it = colors_.find(name); it != colors_.end()) {
    it->second = value;
  } else {
    colors_.emplace(std::string(name), value);
  }
}

core::Color Material::GetColor(std::string_view name, core::Color fallback) const {
  auto it = colors_.find(name);
  return it == colors_.end() ? fallback : it->second;
}

}  // namespace engine::scene
