#pragma once
/// The end of level's view of the two ad-free star multiplier discounts: their
/// statuses as the timed discounts keep them, and each ad-free discount as it
/// is granted. Bound by the timed discounts' row over the end of level's stand-in.

#include <functional>
#include <memory>

#include "engine/di/inject.h"
#include "engine/rx/reactive_property.h"
#include "foundations/controllers/abstract_controller.h"
#include "game/levels/end/star_multiplier_neighbours.h"
#include "meta/economy/discounts/timed_discount_status_controller.h"

namespace Lettora::Scripts::Runtime::Root {

class AdFreeStarMultiplierDiscounts final : public Common::AbstractController,
                                            public EndGame::IAdFreeStarMultiplierDiscounts {
 public:
  using Double = TimedDiscounts::AdFreeDoubleStarsTimedDiscountStatusController;
  using Triple = TimedDiscounts::AdFreeTripleStarsTimedDiscountStatusController;
  using Inject = engine::di::Deps<Double, Triple, TimedDiscounts::INewTimedDiscountStream>;
  AdFreeStarMultiplierDiscounts(std::shared_ptr<Double> doubleStars, std::shared_ptr<Triple> tripleStars,
                                std::shared_ptr<TimedDiscounts::INewTimedDiscountStream> granted)
      : doubleSource(std::move(doubleStars)), tripleSource(std::move(tripleStars)), granted(std::move(granted)) {}

  const engine::rx::IReadOnlyReactiveProperty<EndGame::AdFreeStarMultiplierStatus>& AdFreeDoubleStarsTimedDiscountStatus()
      const override {
    return doubleStars;
  }
  const engine::rx::IReadOnlyReactiveProperty<EndGame::AdFreeStarMultiplierStatus>& AdFreeTripleStarsTimedDiscountStatus()
      const override {
    return tripleStars;
  }
  engine::rx::Disposable SubscribeNewTimedDiscount(std::function<void(const EndGame::TimedDiscount&)> onGranted) override;

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<Double> doubleSource;
  std::shared_ptr<Triple> tripleSource;
  std::shared_ptr<TimedDiscounts::INewTimedDiscountStream> granted;
  engine::rx::ReactiveProperty<EndGame::AdFreeStarMultiplierStatus> doubleStars{EndGame::AdFreeStarMultiplierStatus{}};
  engine::rx::ReactiveProperty<EndGame::AdFreeStarMultiplierStatus> tripleStars{EndGame::AdFreeStarMultiplierStatus{}};
};

}  // namespace Lettora::Scripts::Runtime::Root
