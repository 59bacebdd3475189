#pragma once
/// What the end-of-level menu asks of the popup features: whether the rating
/// request is due after a level and opening it.

#include <cstdint>

#include "shared/popups/popup_type.h"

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

}  // namespace Lettora::Scripts::Runtime::Popups
