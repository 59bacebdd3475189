#pragma once
/// What the scene loader and the back-key stream need of the engine:
/// asynchronous scene loading by build index with a done flag and a progress,
/// and the current keyboard's Escape key. The composition root that binds the
/// two adapts the engine's scene manager and input to these; tests use the
/// doubles of scene_test_kit.h.

#include <cstdint>
#include <memory>

namespace Common {

enum class LoadSceneMode : uint8_t {
  Single,    ///< the loaded scene replaces all open scenes
  Additive,  ///< the loaded scene is added beside them
};

/// A running scene load, polled on the main thread.
class ISceneLoadOperation {
 public:
  virtual ~ISceneLoadOperation() = default;
  virtual bool IsDone() const = 0;
  /// From 0 to 1.
  virtual float Progress() const = 0;
};

/// The engine's scene manager, as far as the loader uses it.
class ISceneManager {
 public:
  virtual ~ISceneManager() = default;
  /// Starts loading the scene of that build index; a bad index is the engine's to report.
  virtual std::shared_ptr<ISceneLoadOperation> LoadSceneAsync(int32_t buildIndex, LoadSceneMode mode) = 0;
};

/// One keyboard device.
class IKeyboard {
 public:
  virtual ~IKeyboard() = default;
  /// True in the one frame in which Escape went down (not while it is held).
  virtual bool EscapeWasPressedThisFrame() const = 0;
};

/// The engine's input system, as far as the back key uses it.
class IKeyboardInput {
 public:
  virtual ~IKeyboardInput() = default;
  /// The current keyboard, or null when there is none.
  virtual const IKeyboard* CurrentKeyboard() const = 0;
};

}  // namespace Common
