#pragma once
/// What the timed daily puzzle offers the board, the level flow and the
/// calendar: the countdown, the time-over message's state, the back
/// confirmation's question and the signals between its parts.

#include <chrono>

#include "engine/core/date_time.h"
#include "engine/rx/observable.h"
#include "foundations/streams/observable_contract.h"

namespace Lettora::Scripts::Runtime::DailyPuzzle {

/// The countdown's part of the board's checkpoint.
struct TimerSave {
  bool IsTimeUsed = false;
  std::chrono::milliseconds remainingtime{};
  std::chrono::milliseconds duration{};
  bool operator==(const TimerSave&) const = default;
};

class IDailyPuzzleTimerController {
 public:
  virtual ~IDailyPuzzleTimerController() = default;
  /// "daily_puzzle_timer_first_time" seconds, read at each use.
  virtual std::chrono::milliseconds TimerDurationAsSpan() const = 0;
  virtual void StartTimer(std::chrono::milliseconds timerDuration) = 0;
  virtual void StopTimer() = 0;
  virtual void PauseTimer() = 0;
  virtual void ResumeTimer() = 0;
  virtual double GetRemainingTimeInSecond() const = 0;
  virtual TimerSave GetSave() const = 0;
};

/// The time-over message: active from the countdown's end until it is settled; visible while on screen.
class IDailyPuzzleTimerPopupController {
 public:
  virtual ~IDailyPuzzleTimerPopupController() = default;
  virtual bool IsVisible() const = 0;
  virtual bool IsActive() const = 0;
};

struct DailyPuzzleEndedFromTimeOut {
  bool operator==(const DailyPuzzleEndedFromTimeOut&) const = default;
};
class IDailyPuzzleEndedFromTimeOutStream : public virtual Common::IObservable<DailyPuzzleEndedFromTimeOut> {};

struct DailyPuzzleTimerStartedSignal {
  bool operator==(const DailyPuzzleTimerStartedSignal&) const = default;
};
struct DailyPuzzleTimerOverSignal {
  bool operator==(const DailyPuzzleTimerOverSignal&) const = default;
};
/// The time-over message asks for a new countdown.
struct WantToRefuelDailyPuzzleTimer {
  bool operator==(const WantToRefuelDailyPuzzleTimer&) const = default;
};
struct WantToShowHourglassBuyPopupFromTimeOverContinue {
  bool operator==(const WantToShowHourglassBuyPopupFromTimeOverContinue&) const = default;
};

/// A timed daily level has begun to be played (its grid is laid out and its entry played).
struct TimedDailyLevelPlayBegins {
  bool operator==(const TimedDailyLevelPlayBegins&) const = default;
};
class ITimedDailyLevelPlayBeginsStream : public virtual Common::IObservable<TimedDailyLevelPlayBegins> {};

/// A started timed daily level: its date is lost on time unless the level is finished.
struct WantToBlockDailyPuzzleLevel {
  engine::core::DateTime dateToBlock;
  bool operator==(const WantToBlockDailyPuzzleLevel&) const = default;
};

/// Leaving a timed daily level asks first.
class IDailyHourglassBackPopupInfoProvider {
 public:
  virtual ~IDailyHourglassBackPopupInfoProvider() = default;
  virtual bool ShouldShowBackPopup() const = 0;
};
struct WantToShowDailyBackTimerPopup {
  /// The request follows a quit at time-over.
  bool BackFromTimer = false;
  bool operator==(const WantToShowDailyBackTimerPopup&) const = default;
};
struct WantToHideDailyBackTimerPopup {
  bool QuitConfirmed = false;
  bool operator==(const WantToHideDailyBackTimerPopup&) const = default;
};

}  // namespace Lettora::Scripts::Runtime::DailyPuzzle
