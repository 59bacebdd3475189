/*
 * Turns a time span into one compact string by walking a fixed table of units from days down to
 * seconds and appending the chosen parts with no separator. The end-date form subtracts the
 * current time and hands the difference to the span form. Padding is borrowed from the countdown
 * controller, and unit letters come from the localisation manager.
 */
#include "platform/localisation/localization_timer_service.h"

#include <array>
#include <string_view>

#include "engine/core/log.h"
#include "platform/localisation/remaining_time_text_controller.h"

namespace Localization {

namespace {

struct Unit {
  std::string_view key;
  std::string_view fallback;
  // The minimum from which the unit is written even when it is zero. It counts up from the
  // seconds, so with minimum 3 a span of 45 seconds still writes hours and minutes: "000045" with
  // two digits.
  int32_t forcedFromMinimum;
};
constexpr std::array<Unit, 4> kUnits{{
    {"Timer_Day_Letter", "*{0}d*", 4},
    {"Timer_Hour_Letter", "*{0}h*", 3},
    {"Timer_Minute_Letter", "*{0}m*", 2},
    {"Timer_Second_Letter", "*{0}s*", 1},
}};

}  // namespace

std::string LocalizationTimerService::GetTimer(engine::core::TimeSpan span, bool useLetters, bool forceTwoDigits,
                                               int32_t minimumNumberOfData, int32_t maximumNumberOfData) {
  if (maximumNumberOfData < minimumNumberOfData) {
    engine::core::Log::Warning("minimumNumberOfData > maximumNumberOfData !!");
    return "INVALID TIMER FORMAT";
  }
  // Paired with kUnits by index, so both lists must keep the order days, hours, minutes, seconds.
  const std::array<int64_t, 4> components{span.Days(), span.Hours(), span.Minutes(), span.Seconds()};
  std::string timer;
  // Counts the written parts and serves two tests: above zero it lets later zero units through,
  // and at the maximum it stops them. For 2d 0h 5m 9s with maximum 3, the zero hours are written
  // and the seconds are cut: "205".
  int32_t chosen = 0;
  for (size_t i = 0; i < kUnits.size(); ++i) {
    const Unit& unit = kUnits[i];
    const int64_t value = components[i];
    // Days open the string from one whole day; the smaller units also follow a chosen part, up to the maximum.
    const bool wanted = i == 0 ? value >= 1 || minimumNumberOfData >= unit.forcedFromMinimum
                               : chosen > 0 || value > 0 || minimumNumberOfData >= unit.forcedFromMinimum;
    if (!wanted || (i > 0 && chosen >= maximumNumberOfData)) continue;
    ++chosen;
    std::string part = forceTwoDigits ? RemainingTimeTextController::FormatDigit(value) : std::to_string(value);
    timer += useLetters ? localizationManager_->Get(unit.key, unit.fallback, {part}) : part;
  }
  return timer;
}

std::string LocalizationTimerService::GetTimer(engine::core::DateTime end, bool useLetters, bool forceTwoDigits,
                                               int32_t minimumNumberOfData, int32_t maximumNumberOfData) {
  return GetTimer(end - engine::core::DateTime::Now(*clocks_), useLetters, forceTwoDigits, minimumNumberOfData,
                  maximumNumberOfData);
}

}  // namespace Localization
