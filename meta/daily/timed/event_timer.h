#pragma once
/// Countdown timers with timed events, driven by the frame loop. The scaled
/// timer counts the frames' scaled time (it stands still at time scale 0, and
/// while paused); the wall-clock timer measures UTC time minus its pauses.
/// Each signal has its own subject: a subscriber hears only what follows its
/// subscription. Main thread only.

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/frame_loop.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"

namespace Lettora::Scripts::Runtime::TimedEvent {

using TimeSpan = std::chrono::milliseconds;

struct TimerStartedSignal {
  bool operator==(const TimerStartedSignal&) const = default;
};
struct TimerEndedSignal {
  bool operator==(const TimerEndedSignal&) const = default;
};
struct TimerPausedSignal {
  bool operator==(const TimerPausedSignal&) const = default;
};
struct TimerResumedSignal {
  bool operator==(const TimerResumedSignal&) const = default;
};
struct TimerStoppedSignal {
  bool operator==(const TimerStoppedSignal&) const = default;
};
/// The remaining time at which an event was asked for.
struct TimerTimedEventSignal {
  TimeSpan time{};
  bool operator==(const TimerTimedEventSignal&) const = default;
};

class IEventTimer {
 public:
  virtual ~IEventTimer() = default;
  virtual TimeSpan RemainingTime() const = 0;
  virtual TimeSpan TimerDuration() const = 0;
  virtual bool IsRunning() const = 0;
  virtual void Start(TimeSpan duration, std::vector<TimeSpan> timedEvents) = 0;
  virtual void Stop() = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  virtual engine::rx::Observable<TimerStartedSignal> OnTimerStartedAsObservable() const = 0;
  virtual engine::rx::Observable<TimerEndedSignal> OnTimerEndedAsObservable() const = 0;
  virtual engine::rx::Observable<TimerPausedSignal> OnTimerPausedAsObservable() const = 0;
  virtual engine::rx::Observable<TimerResumedSignal> OnTimerResumedAsObservable() const = 0;
  virtual engine::rx::Observable<TimerStoppedSignal> OnTimerStoppedAsObservable() const = 0;
  virtual engine::rx::Observable<TimerTimedEventSignal> OnTimerTimedEventAsObservable() const = 0;
};

/// The signals both timers raise.
class TimerSignals : public IEventTimer {
 public:
  engine::rx::Observable<TimerStartedSignal> OnTimerStartedAsObservable() const override { return started.AsObservable(); }
  engine::rx::Observable<TimerEndedSignal> OnTimerEndedAsObservable() const override { return ended.AsObservable(); }
  engine::rx::Observable<TimerPausedSignal> OnTimerPausedAsObservable() const override { return paused.AsObservable(); }
  engine::rx::Observable<TimerResumedSignal> OnTimerResumedAsObservable() const override { return resumed.AsObservable(); }
  engine::rx::Observable<TimerStoppedSignal> OnTimerStoppedAsObservable() const override { return stopped.AsObservable(); }
  engine::rx::Observable<TimerTimedEventSignal> OnTimerTimedEventAsObservable() const override {
    return timedEvent.AsObservable();
  }

 protected:
  engine::rx::Subject<TimerStartedSignal> started;
  engine::rx::Subject<TimerEndedSignal> ended;
  engine::rx::Subject<TimerPausedSignal> paused;
  engine::rx::Subject<TimerResumedSignal> resumed;
  engine::rx::Subject<TimerStoppedSignal> stopped;
  engine::rx::Subject<TimerTimedEventSignal> timedEvent;
};

class ScaledDeltaTimeTimer final : public TimerSignals {
 public:
  explicit ScaledDeltaTimeTimer(std::shared_ptr<engine::core::FrameLoop> loop) : loop(std::move(loop)) {}
  ScaledDeltaTimeTimer(const ScaledDeltaTimeTimer&) = delete;
  ScaledDeltaTimeTimer& operator=(const ScaledDeltaTimeTimer&) = delete;

  TimeSpan RemainingTime() const override { return remainingTime; }
  TimeSpan TimerDuration() const override { return timerDuration; }
  bool IsRunning() const override { return isRunning; }
  /// Restarts from `duration` without a stop signal when a run was going.
  void Start(TimeSpan duration, std::vector<TimeSpan> timedEvents) override;
  /// Raises the stop signal whether a run was going or not.
  void Stop() override;
  void Pause() override;
  /// Marks the timer running; a timer that ended stays at zero until the next start.
  void Resume() override;
  void Dispose() { frame.Reset(); }

  /// One frame of `deltaSeconds` scaled time (the frame loop's callback).
  void Tick(double deltaSeconds);

 private:
  void Interrupt();

  std::shared_ptr<engine::core::FrameLoop> loop;
  engine::core::FrameCallbackHandle frame;
  bool isRunning = false;
  TimeSpan timerDuration{};
  TimeSpan remainingTime{};
  std::vector<TimeSpan> timedEvents;
};

class DateTimeTimer final : public TimerSignals {
 public:
  explicit DateTimeTimer(std::shared_ptr<engine::core::FrameLoop> loop) : loop(std::move(loop)) {}
  DateTimeTimer(const DateTimeTimer&) = delete;
  DateTimeTimer& operator=(const DateTimeTimer&) = delete;

  TimeSpan RemainingTime() const override;
  TimeSpan TimerDuration() const override { return timerDuration; }
  bool IsRunning() const override { return isRunning; }
  void Start(TimeSpan duration, std::vector<TimeSpan> timedEvents) override;
  void Stop() override;
  /// Only while running.
  void Pause() override;
  /// Only while paused; the pause is taken off the elapsed time.
  void Resume() override;
  void Dispose() { frame.Reset(); }

  /// The per-frame check (the frame loop's callback).
  void Check();

 private:
  void Interrupt();
  int64_t Now() const { return loop->GetClocks().UtcNowMs(); }

  std::shared_ptr<engine::core::FrameLoop> loop;
  engine::core::FrameCallbackHandle frame;
  bool isRunning = false;
  TimeSpan timerDuration{};
  int64_t startTime = 0;
  int64_t pauseTime = 0;
  TimeSpan totalPauseDuration{};
  std::vector<TimeSpan> timedEventsToTrigger;
};

}  // namespace Lettora::Scripts::Runtime::TimedEvent
