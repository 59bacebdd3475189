#pragma once
/// What the star multiplier asks of the economy and of the tutorial box: the
/// two ad-free booster statuses, each booster as it is granted, and a tip
/// with a got-it button.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/date_time.h"
#include "engine/rx/disposable.h"
#include "engine/rx/reactive_property.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"

namespace engine::scene {
class RectTransform;
}

namespace Lettora::Scripts::Runtime::EndGame {

struct AdFreeStarMultiplierStatus {
  engine::core::DateTime EndTime;
  bool Active = false;
  bool operator==(const AdFreeStarMultiplierStatus&) const = default;
};

enum class TimedDiscountType : int32_t { AdFreeDoubleStars = 5, AdFreeTripleStars = 6 };

struct TimedDiscount {
  TimedDiscountType Type = TimedDiscountType::AdFreeDoubleStars;
  int32_t Duration = 0;  ///< minutes
};

class IAdFreeStarMultiplierDiscounts {
 public:
  virtual ~IAdFreeStarMultiplierDiscounts() = default;
  virtual const engine::rx::IReadOnlyReactiveProperty<AdFreeStarMultiplierStatus>& AdFreeDoubleStarsTimedDiscountStatus() const = 0;
  virtual const engine::rx::IReadOnlyReactiveProperty<AdFreeStarMultiplierStatus>& AdFreeTripleStarsTimedDiscountStatus() const = 0;
  /// Each timed discount granted, as it is granted.
  virtual engine::rx::Disposable SubscribeNewTimedDiscount(std::function<void(const TimedDiscount&)> onGranted) = 0;
};

enum class TutorialMessageZone : int32_t { Bottom = 0, Middle = 1 };

/// What ends a tip besides its got-it button (a press on the pointed button);
/// made with a token cancelled when the tip ends.
using TutorialLifetime = std::function<engine::tasks::Task<>(engine::tasks::CancellationToken)>;

class IEndGameTutorialService {
 public:
  virtual ~IEndGameTutorialService() = default;
  /// A tip with a got-it button over the grey layer, the zone highlighted;
  /// true when the lifetime task ended first, false when got it was tapped.
  virtual engine::tasks::Task<bool> ShowTutorialWithGotItButton(std::string text, TutorialMessageZone zone,
                                                                TutorialLifetime lifetime,
                                                                engine::scene::RectTransform* highlightZone,
                                                                bool withBorder, engine::tasks::CancellationToken token) = 0;
  /// The same tip without a got-it button: it ends with its lifetime task.
  virtual engine::tasks::Task<> ShowTutorial(std::string text, TutorialMessageZone zone, TutorialLifetime lifetime,
                                             engine::scene::RectTransform* highlightZone, bool withBorder,
                                             engine::tasks::CancellationToken token) = 0;
};

/// Whether a rewarded video can be shown now.
class IRewardedVideoReadiness {
 public:
  virtual ~IRewardedVideoReadiness() = default;
  virtual const engine::rx::IReadOnlyReactiveProperty<bool>& IsRewardedVideoReady() const = 0;
};

/// The one-time tip about the ad-free booster offer.
class IAdFreeStarMultiplierTutorialController {
 public:
  virtual ~IAdFreeStarMultiplierTutorialController() = default;
  virtual bool ShouldShowTutorial() const = 0;
  virtual void SetTutorialShown(bool value) = 0;
};

}  // namespace Lettora::Scripts::Runtime::EndGame
