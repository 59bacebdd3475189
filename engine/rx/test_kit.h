#pragma once
/// Test kit for streams: Recorder<T> subscribes at once and keeps every
/// notification, with the frame and clock times it arrived at when given the
/// loop's clocks. For the tests of this layer and of every layer above it.

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clocks.h"
#include "engine/core/log.h"
#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"

namespace engine::rx::testing {

template <class T>
class Recorder {
 public:
  template <ObservableLike S>
  explicit Recorder(const S& source, const core::Clocks* clocks = nullptr)
      : state_(std::make_shared<State>()) {
    state_->clocks = clocks;
    auto state = state_;
    subscription_ = source.AsObservable().Subscribe(
        [state](const T& value) {
          state->values.push_back(value);
          state->Stamp();
        },
        [state](std::exception_ptr error) {
          state->error = error;
          state->Stamp();
        },
        [state] {
          state->completed = true;
          state->Stamp();
        });
  }

  const std::vector<T>& Values() const { return state_->values; }
  size_t Count() const { return state_->values.size(); }
  bool Completed() const { return state_->completed; }
  bool Failed() const { return state_->error != nullptr; }
  bool Ended() const { return Completed() || Failed(); }
  std::exception_ptr Error() const { return state_->error; }
  std::string ErrorMessage() const { return core::ExceptionMessage(state_->error); }
  /// Frame count at each notification (values, then the terminal one), when clocks were given.
  const std::vector<int64_t>& Frames() const { return state_->frames; }
  const std::vector<double>& Times() const { return state_->times; }
  const std::vector<double>& UnscaledTimes() const { return state_->unscaledTimes; }

  void Dispose() { subscription_.Dispose(); }
  void Clear() {
    state_->values.clear();
    state_->frames.clear();
    state_->times.clear();
    state_->unscaledTimes.clear();
  }

 private:
  struct State {
    const core::Clocks* clocks = nullptr;
    std::vector<T> values;
    std::vector<int64_t> frames;
    std::vector<double> times;
    std::vector<double> unscaledTimes;
    std::exception_ptr error;
    bool completed = false;
    void Stamp() {
      if (clocks == nullptr) return;
      frames.push_back(clocks->FrameCount());
      times.push_back(clocks->Time());
      unscaledTimes.push_back(clocks->UnscaledTime());
    }
  };
  std::shared_ptr<State> state_;
  Disposable subscription_;
};

}  // namespace engine::rx::testing
