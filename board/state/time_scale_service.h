#pragma once
/// The game's time scale, held by name. Any feature that must fast-forward
/// scaled time (the board's enter and exit timelines, the end-of-level skip)
/// takes a named hold: the scale is 100 while at least one hold is held and 1
/// once the last is released, so no feature can leave the game fast-forwarded
/// for another, and releasing twice is harmless.

#include <memory>
#include <set>
#include <string>

#include "engine/core/frame_loop.h"
#include "engine/di/inject.h"

namespace Lettora::Scripts::Runtime::Proto {

class ITimeScaleService {
 public:
  virtual ~ITimeScaleService() = default;
  /// Takes (or keeps) the hold `holder`.
  virtual void Hold(const std::string& holder) = 0;
  /// Drops the hold `holder`; nothing when it was not held.
  virtual void Release(const std::string& holder) = 0;
  virtual bool IsHeld(const std::string& holder) const = 0;
};

class TimeScaleService final : public ITimeScaleService {
 public:
  static constexpr double kFastForward = 100.0;
  static constexpr double kNormal = 1.0;

  using Inject = engine::di::Deps<engine::core::FrameLoop>;
  using Interfaces = engine::di::Interfaces<ITimeScaleService>;
  explicit TimeScaleService(std::shared_ptr<engine::core::FrameLoop> loop) : loop(std::move(loop)) {}

  void Hold(const std::string& holder) override {
    holders.insert(holder);
    Apply();
  }
  void Release(const std::string& holder) override {
    holders.erase(holder);
    Apply();
  }
  bool IsHeld(const std::string& holder) const override { return holders.count(holder) > 0; }

 private:
  void Apply() { loop->GetClocks().SetTimeScale(holders.empty() ? kNormal : kFastForward); }

  std::shared_ptr<engine::core::FrameLoop> loop;
  std::set<std::string> holders;
};

}  // namespace Lettora::Scripts::Runtime::Proto
