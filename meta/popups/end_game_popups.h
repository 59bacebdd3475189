#pragma once
/// What the end-of-level menu asks of the popup features: whether the rating
/// request is due after a level and opening it, and the countdown texts that
/// the popup library keeps up to date once a second.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/date_time.h"
#include "shared/popups/popup_type.h"

namespace engine::scene {
class Text;
}

namespace Lettora::Scripts::Runtime::Popups {

class IRateApplicationPopupShouldBeShownController {
 public:
  virtual ~IRateApplicationPopupShouldBeShownController() = default;
  virtual bool ShouldBeShown(int32_t levelIndex) = 0;
};

class IRateTheGamePopupController {
 public:
  virtual ~IRateTheGamePopupController() = default;
  /// Opens the rating popup of the kind (5 to 7).
  virtual void Open(PopupType kind) = 0;
};

class RateApplicationPopupHelper {
 public:
  RateApplicationPopupHelper() = delete;
  static constexpr bool IsRateApplicationPopup(PopupType type) {
    return type == PopupType::RateApplicationAfterEndGameRetry || type == PopupType::RateApplicationAfterEndGameSplash ||
           type == PopupType::RateApplicationAfterEndGameNext;
  }
};

enum class RemainingTimeTextFormat : int32_t {
  Dynamic = 0,
  DaysAndHours = 1,
  HoursAndMinutes = 2,
  MinutesAndSeconds = 3,
  DigitalTimer = 4,
};

/// One text field kept up to date.
struct RemainingTimeTextEntity {
  std::shared_ptr<engine::scene::Text> Text;
  engine::core::DateTime EndDate;
  std::string LocalizationKey;
  RemainingTimeTextFormat Format = RemainingTimeTextFormat::Dynamic;
  bool operator==(const RemainingTimeTextEntity&) const = default;
};

class IRemainingTimeTextController {
 public:
  virtual ~IRemainingTimeTextController() = default;
  /// Registers the field, replacing any registration of the same field.
  virtual RemainingTimeTextEntity ManageText(std::shared_ptr<engine::scene::Text> text, engine::core::DateTime endDate,
                                             std::string localizationKey, RemainingTimeTextFormat format) = 0;
  virtual void StopManagingText(const RemainingTimeTextEntity& registration) = 0;
};

}  // namespace Lettora::Scripts::Runtime::Popups
