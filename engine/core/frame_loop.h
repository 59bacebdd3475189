#pragma once
/// The frame loop: one main thread, a fixed order of phases per frame.
///
/// | step | what runs                                                        |
/// |------|------------------------------------------------------------------|
/// | 1    | Input callbacks (front end or scripted input)                     |
/// | 2    | clocks advance (Clocks::Step)                                     |
/// | 3    | main-thread dispatch: everything posted before this point          |
/// | 4    | Update callbacks (per-frame observables, coroutines, tweens, ...)  |
/// | 5    | LateUpdate, then EndOfFrame callbacks                             |
/// | 6    | Draw callbacks (front end only)                                   |
///
/// Rules:
/// - Work posted during dispatch (or anywhere in frame N) runs at the next
///   dispatch, never inside the call that posted it.
/// - A callback added during a phase runs from that phase's next pass; one
///   removed during a phase does not run again, even later in the same pass.
/// - An exception escaping a callback is written to the log as an exception
///   entry and the loop goes on with the next callback.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/clocks.h"

namespace engine::core {

enum class Phase : uint8_t { Input, Update, LateUpdate, EndOfFrame, Draw };
inline constexpr int kPhaseCount = 5;

/// Where the loop is: outside a frame, in a phase, or in the dispatch step.
enum class FrameStep : uint8_t { Outside, Input, Dispatch, Update, LateUpdate, EndOfFrame, Draw };

class FrameLoop;

/// Owns one registered per-frame callback; removes it when destroyed. Move-only.
class FrameCallbackHandle {
 public:
  FrameCallbackHandle() = default;
  FrameCallbackHandle(FrameCallbackHandle&& other) noexcept;
  FrameCallbackHandle& operator=(FrameCallbackHandle&& other) noexcept;
  FrameCallbackHandle(const FrameCallbackHandle&) = delete;
  FrameCallbackHandle& operator=(const FrameCallbackHandle&) = delete;
  ~FrameCallbackHandle() { Reset(); }

  void Reset();
  bool Active() const;

 private:
  friend class FrameLoop;
  struct Slot;
  explicit FrameCallbackHandle(std::shared_ptr<Slot> slot) : slot_(std::move(slot)) {}
  std::shared_ptr<Slot> slot_;
};

class FrameLoop {
 public:
  explicit FrameLoop(std::shared_ptr<ISystemClock> system = std::make_shared<RealSystemClock>());
  ~FrameLoop();
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;

  Clocks& GetClocks() { return clocks_; }
  const Clocks& GetClocks() const { return clocks_; }

  /// Runs `callback` every frame in `phase` until the handle goes.
  [[nodiscard]] FrameCallbackHandle Add(Phase phase, std::function<void()> callback);

  /// Queues work for the next main-thread dispatch. Safe from any thread.
  void Post(std::function<void()> work);

  /// Runs one frame whose unscaled length is `unscaledDeltaSeconds`.
  void Tick(double unscaledDeltaSeconds);

  /// True while a frame is being run (between the start and end of Tick).
  bool InFrame() const { return inFrame_; }
  /// The step running now (diagnostics and tests).
  FrameStep CurrentStep() const { return step_; }
  bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }
  /// Makes the calling thread the main thread (a loop built on one thread and run on another).
  void AdoptCurrentThread() { mainThread_ = std::this_thread::get_id(); }

  /// Number of callbacks registered in a phase (diagnostics and tests).
  size_t CallbackCount(Phase phase) const;
  /// Whether `handle` holds the last live callback of `phase`: a pass that must
  /// follow everything registered before it keeps its place while nothing came
  /// after, instead of registering again every frame.
  bool RunsLast(Phase phase, const FrameCallbackHandle& handle) const;

 private:
  friend class FrameCallbackHandle;
  struct Registry;
  void RunPhase(Phase phase);
  void Dispatch();

  Clocks clocks_;
  std::shared_ptr<Registry> registries_[kPhaseCount];
  std::mutex postMutex_;
  std::vector<std::function<void()>> posted_;
  std::vector<std::function<void()>> running_;
  std::thread::id mainThread_;
  bool inFrame_ = false;
  FrameStep step_ = FrameStep::Outside;
};

}  // namespace engine::core
