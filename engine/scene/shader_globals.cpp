/*
 * Keeps a process-wide table of named floats, where setting a name adds or overwrites its entry
 * and reading an unset one gives the caller's fallback.
 */
#include "engine/scene/shader_globals.h"

#include <functional>
#include <map>
#include <string>

namespace engine::scene {

namespace {
// Built on first use, so even static initialisers can call it; std::less<> allows lookup by
// string_view without building a string.
std::map<std::string, float, std::less<>>& Floats() {
  static std::map<std::string, float, std::less<>> floats;
  return floats;
}
}  // namespace

void ShaderGlobals::SetFloat(std::string_view name, float value) {
  auto& floats = Floats();
  if (auto it = floats.find(name); it != floats.end()) {
    it->second = value;
  } else {
    floats.emplace(std::string(name), value);
  }
}

float ShaderGlobals::GetFloat(std::string_view name, float fallback) {
  const auto& floats = Floats();
  auto it = floats.find(name);
  return it == floats.end() ? fallback : it->second;
}

}  // namespace engine::scene
