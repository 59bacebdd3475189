// Stand-in: leaves out the ad-free boosters; no booster ever runs or is granted and the ad-free tip is never due.
#pragma once

#include "engine/di/inject.h"
#include "engine/tasks/waits.h"
#include "game/levels/end/star_multiplier_neighbours.h"

namespace Lettora::Scripts::Runtime::EndGame {

// Both getters return a reference to the one member property, so a caller's use of either must not
// outlive this object.
class NoAdFreeBoosterRunning final : public IAdFreeStarMultiplierDiscounts {
 public:
  using Interfaces = engine::di::Interfaces<IAdFreeStarMultiplierDiscounts>;
  const engine::rx::IReadOnlyReactiveProperty<AdFreeStarMultiplierStatus>& AdFreeDoubleStarsTimedDiscountStatus() const override { return off; }
  const engine::rx::IReadOnlyReactiveProperty<AdFreeStarMultiplierStatus>& AdFreeTripleStarsTimedDiscountStatus() const override { return off; }
  // The callback is dropped without being stored, and the caller gets a default-constructed
  // subscription with nothing behind it.
  engine::rx::Disposable SubscribeNewTimedDiscount(std::function<void(const TimedDiscount&)>) override { return {}; }

 private:
  // Holds the default status, with Active false; no method here writes to it again.
  engine::rx::ReactiveProperty<AdFreeStarMultiplierStatus> off{AdFreeStarMultiplierStatus{}};
};

class AdFreeTipNeverDue final : public IAdFreeStarMultiplierTutorialController {
 public:
  using Interfaces = engine::di::Interfaces<IAdFreeStarMultiplierTutorialController>;
  bool ShouldShowTutorial() const override { return false; }
  // The value is discarded, so ShouldShowTutorial answers false even after a true.
  void SetTutorialShown(bool) override {}
};

}  // namespace Lettora::Scripts::Runtime::EndGame
