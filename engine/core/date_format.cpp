/*
 * Writes date-times and time spans as text from standard one-letter formats or custom patterns.
 * FormatDateTime turns a standard letter into a culture pattern or a fixed one, then FormatCustom
 * walks that pattern and appends each piece to one output string. A time zone is needed only when
 * an offset or a conversion to UTC is asked of a value that is not UTC. Bad formats throw
 * FormatException, while a missing zone throws std::invalid_argument. Time spans take a separate
 * path with a single fixed layout.
 */
#include "engine/core/date_format.h"

#include <cstdio>
#include <stdexcept>

#include "engine/core/clocks.h"
#include "engine/core/format_exception.h"
#include "engine/core/text.h"

namespace engine::core {
namespace {

// Quoted parts are copied as they stand; a bare colon would be replaced by the culture's time
// separator.
constexpr std::string_view kRoundTripPattern = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
constexpr std::string_view kSortablePattern = "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
// The closing Z is literal text, so the value's own clock fields are written without converting
// them to UTC.
constexpr std::string_view kUniversalSortablePattern = "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
constexpr std::string_view kRfc1123Pattern = "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";

// Width is a minimum: 7 at width 2 gives "07", while 2026 at width 3 stays "2026".
void AppendPadded(std::string& out, int64_t value, int width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*lld", width, static_cast<long long>(value));
  out += buf;
}

TimeSpan OffsetFor(const DateTime& value, const ITimeZone* zone) {
  if (value.Kind() == DateTimeKind::Utc) return TimeSpan::Zero();
  if (!zone) throw std::invalid_argument("the offset of a local date-time needs its time zone");
  return UtcOffsetOf(value, *zone);
}

// The sign is written first and the rest uses the magnitude, so -210 minutes gives "-3", "-03" or
// "-03:30" for widths 1, 2 and 3 or more.
void AppendOffset(std::string& out, TimeSpan offset, size_t width) {
  const int64_t totalMinutes = offset.Ticks() / kTicksPerMinute;
  out.push_back(totalMinutes < 0 ? '-' : '+');
  const int64_t magnitude = totalMinutes < 0 ? -totalMinutes : totalMinutes;
  if (width == 1) {
    out += std::to_string(magnitude / 60);
    return;
  }
  AppendPadded(out, magnitude / 60, 2);
  if (width >= 3) {
    out.push_back(':');
    AppendPadded(out, magnitude % 60, 2);
  }
}

/// The first character (not byte) of a designator, for "t".
std::string FirstCharacter(const std::string& text) {
  if (text.empty()) return {};
  return Utf16ToUtf8(Utf8ToUtf16(text).substr(0, 1));
}

// Appends to out, and calls itself for the specifier after a "%". Each branch must move i past
// what it used, or the loop would never end.
void FormatCustom(std::string& out, const DateTime& value, std::string_view p, const DateTimeFormatInfo& dtf,
                  const ITimeZone* zone) {
  const CivilDate date = CivilDateFromTicks(value.Ticks());
  for (size_t i = 0; i < p.size();) {
    const char c = p[i];
    // The count of repeats picks the form: for a Sunday the 1st, d gives 1, dd gives 01, ddd the
    // short name and dddd the full one.
    const size_t n = detail::PatternRunLength(p, i);
    switch (c) {
      case 'd':
        if (n <= 2) AppendPadded(out, date.day, static_cast<int>(n));
        else out += (n == 3 ? dtf.abbreviatedDayNames : dtf.dayNames)[static_cast<int>(value.DayOfWeek())];
        i += n;
        break;
      case 'M':
        if (n <= 2) AppendPadded(out, date.month, static_cast<int>(n));
        else out += (n == 3 ? dtf.abbreviatedMonthNames : dtf.monthNames)[date.month - 1];
        i += n;
        break;
      case 'y':
        if (n <= 2) AppendPadded(out, date.year % 100, static_cast<int>(n));
        else AppendPadded(out, date.year, static_cast<int>(n));
        i += n;
        break;
      case 'h':
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        AppendPadded(out, value.Hour() % 12 == 0 ? 12 : value.Hour() % 12, n >= 2 ? 2 : 1);
        i += n;
        break;
      case 'H':
        AppendPadded(out, value.Hour(), n >= 2 ? 2 : 1);
        i += n;
        break;
      case 'm':
        AppendPadded(out, value.Minute(), n >= 2 ? 2 : 1);
        i += n;
        break;
      case 's':
        AppendPadded(out, value.Second(), n >= 2 ? 2 : 1);
        i += n;
        break;
      case 'f':
      case 'F': {
        if (n > 7) throw FormatException("more than seven fraction digits in a date pattern");
        std::string digits;
        // The fraction is padded to seven digits before cutting, so 42 ms becomes "0420000" and
        // three digits give "042". Cutting drops the rest without rounding.
        AppendPadded(digits, value.FractionTicks(), 7);
        digits.resize(n);
        if (c == 'F') {
          while (!digits.empty() && digits.back() == '0') digits.pop_back();
          // All zero: the point written just before goes too.
          if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
        }
        out += digits;
        i += n;
        break;
      }
      case 't': {
        const std::string& designator = value.Hour() < 12 ? dtf.amDesignator : dtf.pmDesignator;
        out += n == 1 ? FirstCharacter(designator) : designator;
        i += n;
        break;
      }
      case 'g':
        out += "A.D.";
        i += n;
        break;
      case 'z':
        AppendOffset(out, OffsetFor(value, zone), n);
        i += n;
        break;
      case 'K':
        // A kind that is neither UTC nor local writes nothing, and needs no zone.
        if (value.Kind() == DateTimeKind::Utc) out.push_back('Z');
        else if (value.Kind() == DateTimeKind::Local) AppendOffset(out, OffsetFor(value, zone), 3);
        ++i;
        break;
      case ':':
        out += dtf.timeSeparator;
        ++i;
        break;
      case '/':
        out += dtf.dateSeparator;
        ++i;
        break;
      case '\'':
      case '"': {
        size_t j = i + 1;
        for (; j < p.size() && p[j] != c; ++j) {
          if (p[j] == '\\' && j + 1 < p.size()) ++j;
          out.push_back(p[j]);
        }
        if (j >= p.size()) throw FormatException("unterminated quote in date pattern");
        i = j + 1;
        break;
      }
      case '%':
        // "%d": one specifier standing alone, so it is not read as a standard format.
        if (i + 1 >= p.size() || p[i + 1] == '%') throw FormatException("\"%\" without a specifier");
        // Passing exactly one character keeps the specifier apart from what follows, so "%dd" on
        // the 5th writes "55".
        FormatCustom(out, value, p.substr(i + 1, 1), dtf, zone);
        i += 2;
        break;
      case '\\':
        if (i + 1 >= p.size()) throw FormatException("\"\\\" at the end of a date pattern");
        out.push_back(p[i + 1]);
        i += 2;
        break;
      default:
        out.push_back(c);
        ++i;
        break;
    }
  }
}

}  // namespace

std::string FormatDateTime(const DateTime& value, std::string_view format, const Culture& culture,
                           const ITimeZone* zone) {
  const DateTimeFormatInfo& dtf = culture.DateTimeFormat();
  const DateTimeFormatInfo& invariant = Culture::Invariant().DateTimeFormat();
  std::string out;
  if (format.empty()) format = "G";
  if (format.size() == 1) {
    switch (format[0]) {
      case 'd': FormatCustom(out, value, dtf.shortDatePattern, dtf, zone); return out;
      case 'D': FormatCustom(out, value, dtf.longDatePattern, dtf, zone); return out;
      case 'f': FormatCustom(out, value, dtf.longDatePattern + " " + dtf.shortTimePattern, dtf, zone); return out;
      // The pattern is a temporary string, and the view of it stays valid because the temporary
      // lives until the call returns.
      case 'F': FormatCustom(out, value, dtf.FullDateTimePattern(), dtf, zone); return out;
      case 'g': FormatCustom(out, value, dtf.shortDatePattern + " " + dtf.shortTimePattern, dtf, zone); return out;
      case 'G': FormatCustom(out, value, dtf.GeneralLongPattern(), dtf, zone); return out;
      case 'm':
      case 'M': FormatCustom(out, value, dtf.monthDayPattern, dtf, zone); return out;
      case 't': FormatCustom(out, value, dtf.shortTimePattern, dtf, zone); return out;
      case 'T': FormatCustom(out, value, dtf.longTimePattern, dtf, zone); return out;
      case 'y':
      case 'Y': FormatCustom(out, value, dtf.yearMonthPattern, dtf, zone); return out;
      case 'o':
      // The fixed formats pass the invariant tables, so their day and month names stay English in
      // any culture.
      case 'O': FormatCustom(out, value, kRoundTripPattern, invariant, zone); return out;
      case 'r':
      case 'R': FormatCustom(out, value, kRfc1123Pattern, invariant, zone); return out;
      case 's': FormatCustom(out, value, kSortablePattern, invariant, zone); return out;
      case 'u': FormatCustom(out, value, kUniversalSortablePattern, invariant, zone); return out;
      case 'U': {
        if (value.Kind() != DateTimeKind::Utc && !zone) {
          throw std::invalid_argument("\"U\" of a local date-time needs its time zone");
        }
        // The check above ensures zone is not null here. Converting before formatting lets the
        // date itself change when the offset crosses midnight.
        const DateTime utc = value.Kind() == DateTimeKind::Utc ? value : ToUniversalTime(value, *zone);
        FormatCustom(out, utc, dtf.FullDateTimePattern(), dtf, zone);
        return out;
      }
      default:
        throw FormatException("unknown standard date format \"" + std::string(format) + "\"");
    }
  }
  FormatCustom(out, value, format, dtf, zone);
  return out;
}

// A UTC value ends in Z, as in "2026-03-01T12:05:09.0420000Z"; a local one ends in its offset and
// so needs the zone.
std::string ToRoundTripString(const DateTime& value, const ITimeZone* zone) {
  return FormatDateTime(value, "o", Culture::Invariant(), zone);
}

// The accepted letters and the empty format all give the same layout; ten seconds gives
// "00:00:10".
std::string FormatTimeSpan(TimeSpan value, std::string_view format) {
  if (!format.empty() && format != "c" && format != "t" && format != "T") {
    throw FormatException("unsupported time span format \"" + std::string(format) + "\"");
  }
  const int64_t ticks = value.Ticks();
  // The magnitude as unsigned so that the minimum span has one too.
  const uint64_t m = ticks < 0 ? ~static_cast<uint64_t>(ticks) + 1 : static_cast<uint64_t>(ticks);
  std::string out = ticks < 0 ? "-" : "";
  const uint64_t days = m / kTicksPerDay;
  // Days appear only when there is at least one, so 26 hours gives "1.02:00:00".
  if (days > 0) out += std::to_string(days) + ".";
  AppendPadded(out, static_cast<int64_t>(m / kTicksPerHour % 24), 2);
  out.push_back(':');
  AppendPadded(out, static_cast<int64_t>(m / kTicksPerMinute % 60), 2);
  out.push_back(':');
  AppendPadded(out, static_cast<int64_t>(m / kTicksPerSecond % 60), 2);
  // A fraction is written with all seven digits or not at all: 1.5 seconds gives
  // "00:00:01.5000000".
  if (const uint64_t fraction = m % kTicksPerSecond; fraction != 0) {
    out.push_back('.');
    AppendPadded(out, static_cast<int64_t>(fraction), 7);
  }
  return out;
}

}  // namespace engine::core
