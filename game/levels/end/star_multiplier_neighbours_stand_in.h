// Stand-in: leaves out the ad-free boosters, the tutorial box and the rewarded-video readiness; no booster ever runs or is granted, a tip is "got it" a frame later (one without got-it ends with its lifetime), no video is ever ready and the ad-free tip is never due.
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
  engine::tasks::Task<bool> ShowTutorialWithGotItButton(std::string, TutorialMessageZone, TutorialLifetime,
                                                        engine::scene::RectTransform*, bool,
                                                        engine::tasks::CancellationToken token) override {
    co_await engine::tasks::NextFrame(token);
    co_return false;
  }
  engine::tasks::Task<> ShowTutorial(std::string, TutorialMessageZone, TutorialLifetime lifetime,
                                     engine::scene::RectTransform*, bool, engine::tasks::CancellationToken token) override {
    engine::tasks::Task<> life = lifetime(token);
    co_await std::move(life);
  }
};

class NoRewardedVideoReady final : public IRewardedVideoReadiness {
 public:
  using Interfaces = engine::di::Interfaces<IRewardedVideoReadiness>;
  const engine::rx::IReadOnlyReactiveProperty<bool>& IsRewardedVideoReady() const override { return ready; }

 private:
  engine::rx::ReactiveProperty<bool> ready{false};
};

class AdFreeTipNeverDue final : public IAdFreeStarMultiplierTutorialController {
 public:
  using Interfaces = engine::di::Interfaces<IAdFreeStarMultiplierTutorialController>;
  bool ShouldShowTutorial() const override { return false; }
  void SetTutorialShown(bool) override {}
};

}  // namespace Lettora::Scripts::Runtime::EndGame
