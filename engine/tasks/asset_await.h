#pragma once
/// Awaiting a packaged asset's load (engine/io/assets.h; header-only use).
///
/// co_await WaitForAsset(handle, token) gives the handle back once it is done:
/// at once when it already is, else when its completion callback runs (on the
/// main thread, at a later dispatch). A failed load throws AssetLoadException
/// with the handle's error text. Cancelling the token ends the wait at once
/// (the load itself goes on; its late callback finds nobody and does nothing).
/// The wait is parked in the scheduler, so a load that never finishes is still
/// ended (as cancelled) when the scheduler ends.
///
/// | frame | what happens                                                     |
/// |-------|------------------------------------------------------------------|
/// | N     | loader.LoadAsync(key); co_await WaitForAsset(handle)              |
/// | N+k   | dispatch: the handle completes; the coroutine goes on there       |

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/io/assets.h"
#include "engine/tasks/waits.h"

namespace engine::tasks {

/// A packaged asset that failed to load.
class AssetLoadException : public std::runtime_error {
 public:
  AssetLoadException(std::string key, const std::string& error)
      : std::runtime_error(error.empty() ? "asset failed to load: " + key : error), key_(std::move(key)) {}
  const std::string& Key() const { return key_; }

 private:
  std::string key_;
};

class [[nodiscard]] AssetAwaiter final : public detail::ScheduledWait {
 public:
  AssetAwaiter(Scheduler& scheduler, std::shared_ptr<io::AssetHandle> handle, CancellationToken token)
      : ScheduledWait(scheduler, scheduler.Parked(), std::move(token), Ops()), handle_(std::move(handle)) {
    if (!handle_) throw std::invalid_argument("WaitForAsset: no handle");
  }
  AssetAwaiter(const AssetAwaiter& other) : ScheduledWait(other), handle_(other.handle_) {}
  ~AssetAwaiter() {
    if (slot_) slot_->awaiter = nullptr;
  }


  std::shared_ptr<io::AssetHandle> await_resume() {
    if (slot_) slot_->awaiter = nullptr;
    ScheduledWait::await_resume();
    if (handle_->Failed()) throw AssetLoadException(handle_->Key(), handle_->Error());
    return handle_;
  }

 private:
  // Shared with the completion callback, which may outlive this awaiter.
  struct Slot {
    AssetAwaiter* awaiter = nullptr;
  };

  static const detail::WaitOps& Ops() noexcept {
    static constexpr detail::WaitOps ops{
        .poll = [](detail::WaitNode&) { return false; },
        .readyAtOnce = [](detail::WaitNode& node) { return static_cast<AssetAwaiter&>(node).handle_->IsDone(); },
        .started = [](detail::WaitNode& node) noexcept { static_cast<AssetAwaiter&>(node).Started(); },
    };
    return ops;
  }
  void Started() noexcept {
    slot_ = std::make_shared<Slot>();
    slot_->awaiter = this;
    handle_->OnCompleted([slot = slot_](io::AssetHandle&) {
      if (AssetAwaiter* self = std::exchange(slot->awaiter, nullptr)) self->EndNow();
    });
  }

  std::shared_ptr<io::AssetHandle> handle_;
  std::shared_ptr<Slot> slot_;
};

/// See the header.
inline AssetAwaiter WaitForAsset(std::shared_ptr<io::AssetHandle> handle, CancellationToken token = CancellationScope::Current()) {
  return {Scheduler::Current(), std::move(handle), std::move(token)};
}

}  // namespace engine::tasks
