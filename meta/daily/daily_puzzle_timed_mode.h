#pragma once
/// Whether the daily puzzle is played against the clock (off in the shipped game).

namespace Lettora::Scripts::Runtime::DailyPuzzle {

class IUsingTimedDailyPuzzle {
 public:
  virtual ~IUsingTimedDailyPuzzle() = default;
  virtual bool IsUsingTimedDailyPuzzle() const = 0;
};

}  // namespace Lettora::Scripts::Runtime::DailyPuzzle
