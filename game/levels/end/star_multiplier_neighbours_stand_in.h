// Stand-in: leaves out the ad-free boosters and the tutorial box; no booster ever runs or is granted, and a tip is "got it" a frame later.
#pragma once

#include "engine/di/inject.h"
#include "engine/tasks/waits.h"
#include "game/levels/end/star_multiplier_neighbours.h"

namespace Lettora::Scripts::Runtime::EndGame {

class NoAdFreeBoosterRunning final : public IAdFreeStarMultiplierDiscounts {
 public:
  using Interfaces = engine::di::Interfaces<IAdFreeStarMultiplierDiscounts>;
  const engine::rx::IReadOnlyReactiveProperty<AdFreeStarMultiplierStatus>& AdFreeDoubleStarsTimedDiscountStatus() const override { return off; }
  const engine::rx::IReadOnlyReactiveProperty<AdFreeStarMultiplierStatus>& AdFreeTripleStarsTimedDiscountStatus() const override { return off; }
  engine::rx::Disposable SubscribeNewTimedDiscount(std::function<void(const TimedDiscount&)>) override { return {}; }

 private:
  engine::rx::ReactiveProperty<AdFreeStarMultiplierStatus> off{AdFreeStarMultiplierStatus{}};
};

class GotItAtOnceTutorials final : public IEndGameTutorialService {
 public:
  using Interfaces = engine::di::Interfaces<IEndGameTutorialService>;
  engine::tasks::Task<bool> ShowTutorialWithGotItButton(std::string, TutorialMessageZone, engine::scene::RectTransform*, bool,
                                                        engine::tasks::CancellationToken token) override {
    co_await engine::tasks::NextFrame(token);
    co_return false;
  }
};

}  // namespace Lettora::Scripts::Runtime::EndGame
