#pragma once
/// The sink of Delay and DelayFrame: values (and the completion) wait in a
/// queue with their due time on one clock and pass when it comes; an error
/// passes at once and drops what waits.

#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "engine/rx/detail/ring_queue.h"
#include "engine/rx/detail/sink.h"
#include "engine/rx/scheduler.h"

namespace engine::rx::detail {

/// `Due` gives the due time of a notification arriving now: `double(SchedulerCore&)`.
template <class T, class Due>
class DelaySink final : public Sink<T>, public ITimerTarget {
 public:
  DelaySink(ObserverPtr<T> down, std::shared_ptr<SchedulerCore> core, ClockKind clock, Due due)
      : Sink<T>(std::move(down)), timer_(std::move(core)), clock_(clock), due_(std::move(due)) {}

  void Bind() { timer_.Bind(this->template SelfPtr<DelaySink>()); }

  void OnNext(const T& value) override {
    if (!this->Done()) Enqueue(Item{due_(timer_.Core()), value});
  }
  void OnCompleted() override {
    if (!this->Done()) Enqueue(Item{due_(timer_.Core()), std::nullopt});
  }
  void OnTimer(double) override {
    // Re-armed for what is left on the way out, also when a handler throws.
    struct Rearm {
      DelaySink& sink;
      ~Rearm() {
        if (!sink.Done() && !sink.queue_.Empty()) sink.timer_.Arm(sink.clock_, sink.queue_.Front().due);
      }
    } rearm{*this};
    const double now = timer_.Core().Now(clock_) + (clock_ == ClockKind::Frames ? 0.0 : kTimeEpsilon);
    while (!this->Done() && !queue_.Empty() && queue_.Front().due <= now) {
      Item item = queue_.TakeFront();
      if (!item.value) {
        this->EmitCompleted();
        return;
      }
      this->EmitNext(*item.value);
    }
  }

 private:
  struct Item {
    double due;
    std::optional<T> value;  // empty: the completion
  };

  void Enqueue(Item item) {
    const bool first = queue_.Empty();
    const double due = item.due;
    queue_.PushBack(std::move(item));
    if (first) timer_.Arm(clock_, due);
  }
  void OnEnd() override {
    timer_.Reset();
    queue_.Clear();
  }

  TimerSlot timer_;
  ClockKind clock_;
  Due due_;
  RingQueue<Item> queue_;
};

}  // namespace engine::rx::detail
