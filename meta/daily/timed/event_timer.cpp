/*
 * Runs two countdowns that raise their signals from a per-frame callback. The scaled one subtracts
 * each frame's delta from a stored remainder; the wall-clock one keeps only timestamps and derives
 * the remainder on demand. In both, Start and Stop first clear the previous run through Interrupt.
 * The callback handle in `frame` also marks that a run exists, which tells a paused run from one
 * that ended or was stopped.
 */
#include "meta/daily/timed/event_timer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Lettora::Scripts::Runtime::TimedEvent {

void ScaledDeltaTimeTimer::Interrupt() {
  frame.Reset();
  isRunning = false;
  remainingTime = TimeSpan::zero();
}

void ScaledDeltaTimeTimer::Start(TimeSpan duration, std::vector<TimeSpan> events) {
  Interrupt();
  timerDuration = duration;
  remainingTime = duration;
  timedEvents = std::move(events);
  std::sort(timedEvents.begin(), timedEvents.end());
  isRunning = true;
  frame = loop->Add(engine::core::Phase::Update, [this] { Tick(loop->GetClocks().DeltaTime()); });
  started.OnNext({});
}

void ScaledDeltaTimeTimer::Stop() {
  Interrupt();
  stopped.OnNext({});
}

void ScaledDeltaTimeTimer::Pause() {
  isRunning = false;
  paused.OnNext({});
}

void ScaledDeltaTimeTimer::Resume() {
  isRunning = true;
  resumed.OnNext({});
}

void ScaledDeltaTimeTimer::Tick(double deltaSeconds) {
  if (deltaSeconds == 0 || !isRunning || !frame.Active()) return;
  const TimeSpan before = remainingTime;
  // Rounded on each frame, so the rounding adds up: a frame of 0.0166 s takes 17 ms, not 16.6.
  remainingTime -= TimeSpan(std::llround(deltaSeconds * 1000.0));
  // Copied: an observer may start the timer again.
  const std::vector<TimeSpan> events = timedEvents;
  for (const TimeSpan event : events) {
    // Raised only by the frame that crosses the mark: the next one starts with `before` equal to
    // or below it. An event at the full duration is never crossed.
    if (before > event && remainingTime <= event) timedEvent.OnNext({event});
  }
  // Checked again because an observer of a timed event may have stopped or paused the timer.
  if (remainingTime <= TimeSpan::zero() && isRunning) {
    Interrupt();
    ended.OnNext({});
  }
}

TimeSpan DateTimeTimer::RemainingTime() const {
  if (startTime == 0 && !isRunning && timerDuration == TimeSpan::zero()) return TimeSpan::zero();
  const int64_t until = isRunning ? Now() : pauseTime;
  // Started at 0 s for 10 s, paused at 3 s and resumed at 8 s, the timer has 10 - (9 - 5) = 6 s
  // left at 9 s.
  return timerDuration - (TimeSpan(until - startTime) - totalPauseDuration);
}

void DateTimeTimer::Interrupt() {
  frame.Reset();
  isRunning = false;
  timerDuration = TimeSpan::zero();
  timedEventsToTrigger.clear();
  startTime = 0;
  pauseTime = 0;
  totalPauseDuration = TimeSpan::zero();
}

void DateTimeTimer::Start(TimeSpan duration, std::vector<TimeSpan> events) {
  Interrupt();
  timerDuration = duration;
  startTime = Now();
  pauseTime = startTime;
  timedEventsToTrigger = std::move(events);
  std::sort(timedEventsToTrigger.begin(), timedEventsToTrigger.end());
  isRunning = true;
  frame = loop->Add(engine::core::Phase::Update, [this] { Check(); });
  started.OnNext({});
}

void DateTimeTimer::Stop() {
  Interrupt();
  stopped.OnNext({});
}

void DateTimeTimer::Pause() {
  if (!isRunning) return;
  isRunning = false;
  pauseTime = Now();
  paused.OnNext({});
}

void DateTimeTimer::Resume() {
  // An ended or stopped run has no callback, so resuming it does nothing.
  if (isRunning || !frame.Active()) return;
  totalPauseDuration += TimeSpan(Now() - pauseTime);
  isRunning = true;
  resumed.OnNext({});
}

void DateTimeTimer::Check() {
  if (!frame.Active()) return;
  const TimeSpan remaining = RemainingTime();
  std::vector<TimeSpan> reached;
  // Reached events leave the list before any signal goes out, so each is raised once per run.
  std::erase_if(timedEventsToTrigger, [&](TimeSpan event) {
    if (remaining > event) return false;
    reached.push_back(event);
    return true;
  });
  for (const TimeSpan event : reached) timedEvent.OnNext({event});
  if (remaining <= TimeSpan::zero() && frame.Active()) {
    Interrupt();
    ended.OnNext({});
  }
}

}  // namespace Lettora::Scripts::Runtime::TimedEvent
