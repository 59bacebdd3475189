#pragma once
/// How far a game's start-up chain has got, as the boot's report reads it
/// without knowing the game's steps.

#include <cstdint>

namespace Startup {

class IStartupProgress {
 public:
  virtual ~IStartupProgress() = default;
  /// Steps answered so far (all of them once complete).
  virtual int32_t StepsAnswered() const = 0;
};

}  // namespace Startup
