/*
 * Runs each frame as a fixed sequence of callback phases, with the clock step and posted work
 * between Input and Update. Add puts a shared slot in its phase's registry and returns a handle;
 * resetting the handle only marks the slot dead, and RunPhase erases it later. Exceptions from
 * callbacks and posted work are logged, so the rest of the frame still runs.
 */
#include "engine/core/frame_loop.h"

#include <algorithm>

#include "engine/core/error_policy.h"
#include "engine/core/log.h"

namespace engine::core {

struct FrameCallbackHandle::Slot {
  std::function<void()> callback;
  bool alive = true;
  // Weak, so a handle may outlive the loop: Reset then skips the registry and Active reports
  // false.
  std::weak_ptr<FrameLoop::Registry> registry;
};

struct FrameLoop::Registry {
  std::vector<std::shared_ptr<FrameCallbackHandle::Slot>> slots;
  bool hasDead = false;

  void Compact() {
    if (!hasDead) return;
    std::erase_if(slots, [](const auto& s) { return !s->alive; });
    hasDead = false;
  }
};

FrameCallbackHandle::FrameCallbackHandle(FrameCallbackHandle&& other) noexcept : slot_(std::move(other.slot_)) {}

FrameCallbackHandle& FrameCallbackHandle::operator=(FrameCallbackHandle&& other) noexcept {
  if (this != &other) {
    Reset();
    slot_ = std::move(other.slot_);
  }
  return *this;
}

void FrameCallbackHandle::Reset() {
  if (!slot_) return;
  slot_->alive = false;
  // Only flags the registry, because a callback may reset a handle while RunPhase is walking the
  // slots by index.
  if (auto registry = slot_->registry.lock()) registry->hasDead = true;
  slot_.reset();
}

bool FrameCallbackHandle::Active() const { return slot_ && slot_->alive && !slot_->registry.expired(); }

FrameLoop::FrameLoop(std::shared_ptr<ISystemClock> system)
    : clocks_(std::move(system)), mainThread_(std::this_thread::get_id()) {
  for (auto& r : registries_) r = std::make_shared<Registry>();
}

FrameLoop::~FrameLoop() = default;

FrameCallbackHandle FrameLoop::Add(Phase phase, std::function<void()> callback) {
  auto slot = std::make_shared<FrameCallbackHandle::Slot>();
  slot->callback = std::move(callback);
  auto& registry = registries_[static_cast<int>(phase)];
  slot->registry = registry;
  registry->slots.push_back(slot);
  return FrameCallbackHandle(std::move(slot));
}

void FrameLoop::Post(std::function<void()> work) {
  std::lock_guard lock(postMutex_);
  posted_.push_back(std::move(work));
}

size_t FrameLoop::CallbackCount(Phase phase) const {
  const auto& slots = registries_[static_cast<int>(phase)]->slots;
  return static_cast<size_t>(std::count_if(slots.begin(), slots.end(), [](const auto& s) { return s->alive; }));
}

// Dead slots awaiting removal are skipped, so the last live one decides.
bool FrameLoop::RunsLast(Phase phase, const FrameCallbackHandle& handle) const {
  if (!handle.Active()) return false;
  const auto& slots = registries_[static_cast<int>(phase)]->slots;
  for (auto it = slots.rbegin(); it != slots.rend(); ++it)
    if ((*it)->alive) return *it == handle.slot_;
  return false;
}

void FrameLoop::RunPhase(Phase phase) {
  // Hold the registry: a callback may destroy the loop's owner objects, not the loop.
  Registry& registry = *registries_[static_cast<int>(phase)];
  step_ = static_cast<FrameStep>(static_cast<int>(phase) + (phase == Phase::Input ? 1 : 2));
  // The count is fixed up front, so a callback added to this phase while it runs waits for the
  // next pass.
  const size_t count = registry.slots.size();
  for (size_t i = 0; i < count; ++i) {
    // Index access: callbacks may append to the vector while we run.
    FrameCallbackHandle::Slot* slot = registry.slots[i].get();
    if (!slot->alive) continue;
    RunLogged(slot->callback);
  }
  registry.Compact();
}

void FrameLoop::Dispatch() {
  step_ = FrameStep::Dispatch;
  {
    // The lock covers only the swap, so running work can call Post without deadlock; what it posts
    // waits for the next Dispatch.
    std::lock_guard lock(postMutex_);
    running_.swap(posted_);
  }
  for (auto& work : running_) RunLogged(work);
  running_.clear();
}

void FrameLoop::Tick(double unscaledDeltaSeconds) {
  inFrame_ = true;
  RunPhase(Phase::Input);
  // Input callbacks run before this step, so they still see the previous frame's clock values.
  clocks_.Step(unscaledDeltaSeconds);
  Dispatch();
  RunPhase(Phase::Update);
  RunPhase(Phase::LateUpdate);
  RunPhase(Phase::EndOfFrame);
  RunPhase(Phase::Draw);
  inFrame_ = false;
  step_ = FrameStep::Outside;
}

}  // namespace engine::core
