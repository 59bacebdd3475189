#pragma once
/// How a stand-in answers an asynchronous call the way a device SDK does: on
/// the main thread, at the loop's next dispatch, never inside the call. An
/// answer still queued when its stand-in is destroyed is dropped, so a test
/// that ends early never runs a callback into freed objects.

#include <functional>
#include <memory>

namespace engine::core {
class FrameLoop;
}

namespace engine::sdk {

class MainThreadAnswers {
 public:
  explicit MainThreadAnswers(core::FrameLoop& loop) : loop_(&loop), alive_(std::make_shared<bool>(true)) {}
  ~MainThreadAnswers() { *alive_ = false; }
  MainThreadAnswers(const MainThreadAnswers&) = delete;
  MainThreadAnswers& operator=(const MainThreadAnswers&) = delete;

  /// Runs `answer` at the next dispatch, unless this object is gone by then.
  void Post(std::function<void()> answer);

 private:
  core::FrameLoop* loop_;
  std::shared_ptr<bool> alive_;
};

}  // namespace engine::sdk
