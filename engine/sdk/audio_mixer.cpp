/*
 * Keeps a fixed set of named values: the constructor alone adds names, and later calls only look
 * them up, so a misspelt name never creates a parameter.
 */
#include "engine/sdk/audio_mixer.h"

namespace engine::sdk {

AudioMixer::AudioMixer(std::vector<std::pair<std::string, float>> exposedParameters) {
  // Authored values do not count as writes. If a name is repeated, the last value wins.
  for (auto& [name, value] : exposedParameters) parameters_[std::move(name)] = Parameter{value, 0};
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
  const auto it = parameters_.find(name);
  if (it == parameters_.end()) return false;
  it->second.value = value;
  ++it->second.writes;
  return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view name) const {
  const auto it = parameters_.find(name);
  if (it == parameters_.end()) return std::nullopt;
  return it->second.value;
}

size_t AudioMixer::WriteCount(std::string_view name) const {
  const auto it = parameters_.find(name);
  return it == parameters_.end() ? 0 : it->second.writes;
}

}  // namespace engine::sdk
