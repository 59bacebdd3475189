#pragma once
/// The compact remaining-time writer ("1h02m"): days, hours, minutes and
/// seconds joined with nothing between, from the first unit that is not zero
/// up to a maximum number of parts, the smallest units forced by a minimum.
/// Only a self-test calls it; no screen of the game does.
///
/// | unit    | key                   | fallback |
/// |---------|-----------------------|----------|
/// | days    | "Timer_Day_Letter"    | "*{0}d*" |
/// | hours   | "Timer_Hour_Letter"   | "*{0}h*" |
/// | minutes | "Timer_Minute_Letter" | "*{0}m*" |
/// | seconds | "Timer_Second_Letter" | "*{0}s*" |

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/clocks.h"
#include "engine/core/date_time.h"
#include "engine/di/inject.h"
#include "platform/localisation/localization_manager.h"

namespace Localization {

class ILocalizationTimerService {
 public:
  virtual ~ILocalizationTimerService() = default;
  /// Minimum 1 forces the seconds, 2 also the minutes, 3 also the hours, 4 every part. A maximum
  /// below the minimum is a warning and "INVALID TIMER FORMAT"; a negative span keeps its signs.
  virtual std::string GetTimer(engine::core::TimeSpan span, bool useLetters, bool forceTwoDigits,
                               int32_t minimumNumberOfData, int32_t maximumNumberOfData) = 0;
  /// The first form applied to `end` minus the current local time.
  virtual std::string GetTimer(engine::core::DateTime end, bool useLetters, bool forceTwoDigits,
                               int32_t minimumNumberOfData, int32_t maximumNumberOfData) = 0;
};

class LocalizationTimerService final : public ILocalizationTimerService {
 public:
  using Inject = engine::di::Deps<ILocalizationManager, engine::core::Clocks>;
  using Interfaces = engine::di::Interfaces<ILocalizationTimerService>;

  LocalizationTimerService(std::shared_ptr<ILocalizationManager> localizationManager,
                           std::shared_ptr<engine::core::Clocks> clocks)
      : localizationManager_(std::move(localizationManager)), clocks_(std::move(clocks)) {}

  std::string GetTimer(engine::core::TimeSpan span, bool useLetters, bool forceTwoDigits, int32_t minimumNumberOfData,
                       int32_t maximumNumberOfData) override;
  std::string GetTimer(engine::core::DateTime end, bool useLetters, bool forceTwoDigits, int32_t minimumNumberOfData,
                       int32_t maximumNumberOfData) override;

 private:
  std::shared_ptr<ILocalizationManager> localizationManager_;
  std::shared_ptr<engine::core::Clocks> clocks_;
};

}  // namespace Localization
