#include "meta/economy/discounts/timed_discount_end_time.h"

#include "engine/core/culture.h"
#include "engine/core/date_format.h"

namespace Lettora::Scripts::Runtime::TimedDiscounts {

std::string FormatEndTime(const engine::core::DateTime& end) {
  return engine::core::FormatDateTime(end, "MM/dd/yyyy HH:mm:ss", engine::core::Culture::Invariant());
}

std::optional<engine::core::DateTime> ParseEndTime(std::string_view text) {
  auto value = engine::core::TryParseDateTimeInvariant(text);
  // The end is a local wall-clock value whatever form the text had.
  if (value) return value->WithKind(engine::core::DateTimeKind::Local);
  return std::nullopt;
}

}  // namespace Lettora::Scripts::Runtime::TimedDiscounts
