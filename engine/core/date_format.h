#pragma once
/// Dates, times and time spans written and read the platform's way: custom
/// patterns ("yyyy-MM-dd", "dd/MM/yyyy H:mm", "{0:dd-MM-yyyy}"), the standard
/// one-letter formats ("G", "o", "s", "d"...), the round-trip text
/// "2026-03-01T12:00:00.0000000Z" and the time-span text "[-][d.]hh:mm:ss[.fffffff]".
///
/// In a custom pattern "/" and ":" stand for the culture's date and time
/// separators, so "dd/MM/yyyy" gives 20.12.2026 under de-DE; quote them to keep
/// them literal ("yyyy'-'MM"). A malformed pattern throws FormatException.
///
/// Offsets ("K", "z", "zz", "zzz", the "o" form of a local value) need the zone
/// the value belongs to: writing the offset of a local or unspecified value
/// without a zone throws std::invalid_argument, since a guessed offset would
/// silently shift the instant.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/culture.h"
#include "engine/core/date_time.h"

namespace engine::core {

class ITimeZone;

namespace detail {
/// How many times the pattern character at `i` repeats from there ("yyyy" → 4).
inline size_t PatternRunLength(std::string_view pattern, size_t i) {
  size_t n = 1;
  while (i + n < pattern.size() && pattern[i + n] == pattern[i]) ++n;
  return n;
}
}  // namespace detail

std::string FormatDateTime(const DateTime& value, std::string_view format, const Culture& culture = Culture::Invariant(),
                           const ITimeZone* zone = nullptr);

/// "o": 2026-03-01T12:00:00.0000000Z for UTC, …+01:00 for local, no suffix for unspecified.
std::string ToRoundTripString(const DateTime& value, const ITimeZone* zone = nullptr);

/// Reads text that must match a custom pattern exactly (the pattern's
/// specifiers d, dd, ddd, dddd, M…MMMM, y, yy, yyyy, h, hh, H, HH, m, mm, s, ss,
/// f…, F…, t, tt, quotes and separators; month and day names in any letter case).
/// The result is unspecified in kind; a pattern without a date gives 0001-01-01.
/// No value when the text does not match; FormatException for a bad pattern.
std::optional<DateTime> TryParseDateTimeExact(std::string_view text, std::string_view format,
                                              const Culture& culture = Culture::Invariant());
/// The same, throwing FormatException when the text does not match.
DateTime ParseDateTimeExact(std::string_view text, std::string_view format,
                            const Culture& culture = Culture::Invariant());

/// Reads the round-trip text (1 to 7 fraction digits or none). "Z" gives a UTC
/// value, none an unspecified one; an offset gives that instant as a local value
/// in `zone`, or as a UTC value when no zone is given.
std::optional<DateTime> TryParseRoundTrip(std::string_view text, const ITimeZone* zone = nullptr);

/// The invariant culture's everyday forms, for stored texts: "MM/dd/yyyy
/// HH:mm:ss" with one- or two-digit parts, optional seconds, fraction and
/// AM/PM, a date alone, or an ISO 8601 date and time with an optional zone
/// (kinds as for TryParseRoundTrip). Surrounding white space is ignored.
std::optional<DateTime> TryParseDateTimeInvariant(std::string_view text, const ITimeZone* zone = nullptr);

/// "c" (or an empty format): [-][d.]hh:mm:ss[.fffffff], the day part and the
/// fraction only when not zero: 00:00:10, 1.01:00:00, -00:00:00.5000000.
std::string FormatTimeSpan(TimeSpan value, std::string_view format = "c");

/// Reads [-]d or [-][d.]h:mm[:ss[.fffffff]] (hours below 24, minutes and
/// seconds below 60), white space around allowed. No value for anything else
/// or a span out of range.
std::optional<TimeSpan> TryParseTimeSpan(std::string_view text);

}  // namespace engine::core
