#pragma once
/// The compact remaining-time writer ("1h02m"), with a minimum and a maximum
/// number of parts. Only a self-test calls it; no screen of the game does.

#include <cstdint>
#include <string>

#include "engine/core/date_time.h"

namespace Lettora::Scripts::Runtime::Localization {

class ILocalizationTimerService {
 public:
  virtual ~ILocalizationTimerService() = default;
  virtual std::string GetTimer(engine::core::TimeSpan span, bool useLetters, bool forceTwoDigits,
                               int32_t minimumNumberOfData, int32_t maximumNumberOfData) = 0;
  /// The first form applied to `end` minus the current local time.
  virtual std::string GetTimer(engine::core::DateTime end, bool useLetters, bool forceTwoDigits,
                               int32_t minimumNumberOfData, int32_t maximumNumberOfData) = 0;
};

}  // namespace Lettora::Scripts::Runtime::Localization
