#pragma once
/// The engine's audio mixer: named parameters that the mixer asset exposes,
/// here group volumes in decibels (0 is the group's full level, -80 silence).
/// The stand-in keeps the values and the number of writes so tests can follow
/// a fade; the desktop front end reads the values to set its own gains.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::sdk {

class AudioMixer {
 public:
  /// The exposed parameters with their authored values.
  explicit AudioMixer(std::vector<std::pair<std::string, float>> exposedParameters);

  /// False (and nothing changes) for a parameter the mixer does not expose.
  bool SetFloat(std::string_view name, float value);
  /// No value for a parameter the mixer does not expose.
  std::optional<float> GetFloat(std::string_view name) const;
  /// Successful writes to the parameter so far.
  size_t WriteCount(std::string_view name) const;

 private:
  struct Parameter {
    float value = 0;
    size_t writes = 0;
  };
  std::map<std::string, Parameter, std::less<>> parameters_;
};

}  // namespace engine::sdk
