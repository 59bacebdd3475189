#pragma once
/// The stored text of a discount's end time: "MM/dd/yyyy HH:mm:ss" in the
/// invariant culture, local wall-clock time without zone or fraction.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/date_time.h"

namespace Lettora::Scripts::Runtime::TimedDiscounts {

std::string FormatEndTime(const engine::core::DateTime& end);
/// No value for a text that does not read as a date-time.
std::optional<engine::core::DateTime> ParseEndTime(std::string_view text);

}  // namespace Lettora::Scripts::Runtime::TimedDiscounts
