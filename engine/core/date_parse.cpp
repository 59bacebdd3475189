// Reading of date-times and time spans; the declarations are in date_format.h.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/clocks.h"
#include "engine/core/date_format.h"
#include "engine/core/format_exception.h"
#include "engine/core/text.h"

namespace engine::core {
namespace {

// The characters are listed rather than passed to std::isspace, which depends on the locale and is
// undefined for negative char values such as UTF-8 bytes can be.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Returns a view into the same characters, so the caller's text must outlive it. Text of nothing
// but white space becomes empty.
std::string_view Trim(std::string_view t) {
  while (!t.empty() && IsSpace(t.front())) t.remove_prefix(1);
  while (!t.empty() && IsSpace(t.back())) t.remove_suffix(1);
  return t;
}

/// Reads text left to right; a failed read leaves the position where it was.
class Cursor {
 public:
  // Holds a view and copies nothing, so the text must outlive the cursor.
  explicit Cursor(std::string_view text) : t_(text) {}
  bool AtEnd() const { return pos_ == t_.size(); }
  // A NUL is returned at the end as well as for a real NUL in the text; use AtEnd to tell them
  // apart.
  char Peek() const { return AtEnd() ? '\0' : t_[pos_]; }
  /// The end of the text matches no character, a NUL of the pattern included.
  bool Take(char c) {
    if (AtEnd() || t_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  // Compares byte for byte, letter case included. Near the end substr gives a shorter piece, which
  // cannot equal a longer literal; an empty literal matches without moving.
  bool Literal(std::string_view s) {
    if (t_.substr(pos_, s.size()) != s) return false;
    pos_ += s.size();
    return true;
  }
  // Stops at the end of the text without a check of its own, because the NUL from Peek is no
  // space.
  void SkipSpaces() {
    while (IsSpace(Peek())) ++pos_;
  }
  /// A long run of "y" allows as many digits; a value too large for its field
  /// is no match rather than an overflow or a truncated year.
  bool Number(int minDigits, int maxDigits, int64_t& out) {
    // Digits are counted on a copy of the position, so giving up below leaves the cursor unmoved.
    size_t p = pos_;
    int64_t value = 0;
    // Takes as many digits as allowed and leaves the rest for the next read: with a maximum of 2,
    // "123" gives 12 and stops before the 3.
    while (p < t_.size() && p - pos_ < static_cast<size_t>(maxDigits) && t_[p] >= '0' && t_[p] <= '9') {
      const int digit = t_[p++] - '0';
      // Tested before multiplying, since signed overflow is undefined. The bound is exact: value *
      // 10 + digit fits just when value is at most (INT64_MAX - digit) / 10.
      if (value > (INT64_MAX - digit) / 10) return false;
      value = value * 10 + digit;
    }
    // With a minimum of 0 an empty run succeeds and gives 0; the optional offset minutes and "F"
    // rely on this.
    if (p - pos_ < static_cast<size_t>(minDigits)) return false;
    out = value;
    pos_ = p;
    return true;
  }
  // Overload for int fields. The int64_t variable passed on selects the wider overload, so this
  // does not call itself.
  bool Number(int minDigits, int maxDigits, int& out) {
    int64_t v;
    if (!Number(minDigits, maxDigits, v) || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
  }
  /// Fraction digits as ticks: "5" is 0.5 s.
  bool Fraction(int minDigits, int maxDigits, int64_t& ticks) {
    const size_t start = pos_;
    int64_t v;
    if (!Number(minDigits, maxDigits, v)) return false;
    // Scales to seven digits, the size of a tick: "5" is multiplied by ten six times and gives
    // 5,000,000. Callers pass a maximum of seven digits, so the product stays below ten million.
    for (size_t n = pos_ - start; n < 7; ++n) v *= 10;
    ticks = v;
    return true;
  }
  /// The longest of the names that the text continues with, letter case ignored.
  bool Name(std::span<const std::string> names, int& index) {
    // Both the length of the best match so far and the sign that there is one; 0 means none.
    size_t best = 0;
    for (size_t i = 0; i < names.size(); ++i) {
      const std::string& name = names[i];
      // A name has to be longer than the best match to be tried, so of two equal names the first
      // wins, and a name that begins with a shorter one wins in any order of the list.
      if (name.empty() || name.size() <= best || t_.size() - pos_ < name.size()) continue;
      if (ToLowerInvariant(t_.substr(pos_, name.size())) == ToLowerInvariant(name)) {
        best = name.size();
        index = static_cast<int>(i);
      }
    }
    // Without a match the position stays and the index is left untouched, so a caller's starting
    // value such as -1 survives.
    pos_ += best;
    return best > 0;
  }

 private:
  std::string_view t_;
  size_t pos_ = 0;
};

// What the text said, field by field, before any range check. Fields that a text or pattern leaves
// out keep their defaults, which add up to midnight of 0001-01-01.
struct Parts {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  // In ticks of 100 ns, from 0 to 9,999,999.
  int64_t fraction = 0;
  int meridiem = -1;   // 0 AM, 1 PM
  int dayOfWeek = -1;  // when the text named one
  // The hour was read on a 12-hour clock, so Build must limit it to 1 to 12 and apply AM or PM.
  bool twelveHour = false;
};

// 00 to 29 fall in 2000 to 2029, 30 to 99 in 1930 to 1999.
int TwoDigitYear(int yy) { return yy <= 29 ? 2000 + yy : 1900 + yy; }

/// Matches one pattern against the text; false on a mismatch.
bool MatchPattern(Cursor& in, std::string_view p, const DateTimeFormatInfo& dtf, Parts& parts) {
  // Each turn handles a run of one letter, or a single separator, quoted text or escape, and
  // "used" says how much of the pattern that took. A mismatch returns at once with the parts half
  // filled, so callers must drop them.
  for (size_t i = 0; i < p.size();) {
    const char c = p[i];
    const size_t n = detail::PatternRunLength(p, i);
    // A single letter takes one or two digits, a longer run exactly two.
    const int width = n >= 2 ? 2 : 1;
    auto number = [&](int& field, int minDigits, int maxDigits) { return in.Number(minDigits, maxDigits, field); };
    bool ok = true;
    size_t used = n;
    switch (c) {
      case 'd':
        if (n <= 2) ok = number(parts.day, width, 2);
        else ok = in.Name(n == 3 ? dtf.abbreviatedDayNames : dtf.dayNames, parts.dayOfWeek);
        break;
      case 'M':
        if (n <= 2) {
          ok = number(parts.month, width, 2);
        } else {
          int index = 0;
          ok = in.Name(n == 3 ? dtf.abbreviatedMonthNames : dtf.monthNames, index);
          // Name counts from 0, months from 1.
          parts.month = index + 1;
        }
        break;
      case 'y':
        if (n <= 2) {
          ok = number(parts.year, width, 2);
          parts.year = TwoDigitYear(parts.year);
        } else {
          // "yyy" takes three or four digits, "yyyy" exactly four, and a longer run exactly as
          // many as it has letters.
          ok = number(parts.year, static_cast<int>(n), std::max(static_cast<int>(n), 4));
        }
        break;
      case 'h':
        parts.twelveHour = true;
        ok = number(parts.hour, width, 2);
        break;
      case 'H': ok = number(parts.hour, width, 2); break;
      case 'm': ok = number(parts.minute, width, 2); break;
      case 's': ok = number(parts.second, width, 2); break;
      case 'f':
      case 'F':
        if (n > 7) throw FormatException("more than seven fraction digits in a date pattern");
        // "f" needs exactly as many digits as it has letters; "F" takes up to that many, or none
        // for a zero fraction.
        ok = in.Fraction(c == 'f' ? static_cast<int>(n) : 0, static_cast<int>(n), parts.fraction);
        if (c == 'F' && !ok) ok = true, parts.fraction = 0;
        break;
      case 't': {
        // The order gives the meridiem values: index 0 is AM and 1 is PM.
        const std::array<std::string, 2> both = {dtf.amDesignator, dtf.pmDesignator};
        if (n == 1) {
          // The cut is made in UTF-16 because one byte of UTF-8 may be just part of a letter.
          const std::array<std::string, 2> first = {Utf16ToUtf8(Utf8ToUtf16(both[0]).substr(0, 1)),
                                                    Utf16ToUtf8(Utf8ToUtf16(both[1]).substr(0, 1))};
          ok = in.Name(first, parts.meridiem);
        } else {
          ok = in.Name(both, parts.meridiem);
        }
        break;
      }
      case 'K':
      case 'z':
      case 'g':
        throw FormatException(std::string("\"") + c + "\" is not supported when reading a date");
      // The culture's separator may have another length than the colon, so the pattern moves by
      // one character and the text by the separator.
      case ':': ok = in.Literal(dtf.timeSeparator), used = 1; break;
      case '/': ok = in.Literal(dtf.dateSeparator), used = 1; break;
      case '\'':
      case '"': {
        std::string literal;
        // Looks for a closing quote of the same kind, so the other kind may stand inside. A
        // backslash takes the next character as it is, a quote included.
        size_t j = i + 1;
        for (; j < p.size() && p[j] != c; ++j) {
          if (p[j] == '\\' && j + 1 < p.size()) ++j;
          literal.push_back(p[j]);
        }
        if (j >= p.size()) throw FormatException("unterminated quote in date pattern");
        ok = in.Literal(literal);
        // Counts both quotes: for 'T' at the start j ends at 2, which makes 3.
        used = j + 1 - i;
        break;
      }
      case '%':
        if (i + 1 >= p.size() || p[i + 1] == '%') throw FormatException("\"%\" without a specifier");
        // Matches one character as a pattern of its own, so "%d" reads a day. A second "%" was
        // refused above, which keeps this call one level deep.
        ok = MatchPattern(in, p.substr(i + 1, 1), dtf, parts);
        used = 2;
        break;
      case '\\':
        if (i + 1 >= p.size()) throw FormatException("\"\\\" at the end of a date pattern");
        ok = in.Take(p[i + 1]);
        used = 2;
        break;
      default:
        // Spaces, dashes, "T" and other plain characters must match exactly. A UTF-8 letter of
        // several bytes passes here one byte at a time.
        ok = in.Take(c);
        used = 1;
        break;
    }
    if (!ok) return false;
    i += used;
  }
  return true;
}

std::optional<DateTime> Build(const Parts& parts, DateTimeKind kind = DateTimeKind::Unspecified) {
  int hour = parts.hour;
  if (parts.twelveHour) {
    if (hour < 1 || hour > 12) return std::nullopt;
    // The remainder turns 12 into 0 first: 12 AM is 0, 12 PM is 12 and 4 PM is 16. With no
    // designator the hour stays as read.
    if (parts.meridiem >= 0) hour = hour % 12 + (parts.meridiem == 1 ? 12 : 0);
  } else if (parts.meridiem == 1 && hour < 12) {
    // An hour read with "H" may still have a designator: 4 with PM becomes 16, while 16 with PM is
    // left alone.
    hour += 12;
  } else if (parts.meridiem == 0 && hour > 12) {
    return std::nullopt;
  }
  auto value = DateTime::TryFromParts(parts.year, parts.month, parts.day, hour, parts.minute, parts.second,
                                      parts.fraction, kind);
  // A day name is a check, not a source of the date. The culture's day names must be in the order
  // of the DayOfWeek values for the index to compare.
  if (value && parts.dayOfWeek >= 0 && static_cast<int>(value->DayOfWeek()) != parts.dayOfWeek) return std::nullopt;
  return value;
}

/// Reads "Z" or an offset (+hh:mm, +hhmm, +hh) after a date and time, when there is one.
bool ReadZone(Cursor& in, bool& utc, std::optional<int64_t>& offsetMinutes, bool strict) {
  if (in.Take('Z')) {
    utc = true;
    return true;
  }
  const char sign = in.Peek();
  // No zone is a success with nothing read; any other character stays in the text and fails the
  // caller's check for its end.
  if (sign != '+' && sign != '-') return true;
  in.Take(sign);
  int hours = 0, minutes = 0;
  if (!in.Number(2, 2, hours)) return false;
  const bool colon = in.Take(':');
  if (strict && !colon) return false;
  // After a colon two minute digits are required; without one they may be missing, so "+01" gives
  // 0 minutes.
  if (colon ? !in.Number(2, 2, minutes) : !in.Number(0, 2, minutes)) return false;
  if (hours > 14 || minutes > 59) return false;
  // The sign covers hours and minutes together: -03:30 is -210, not -150.
  offsetMinutes = (sign == '-' ? -1 : 1) * (hours * 60 + minutes);
  return true;
}

/// Applies what followed the time: "Z" keeps UTC, an offset gives the instant
/// in `zone` (or in UTC), nothing leaves the value unspecified.
std::optional<DateTime> Resolve(const Parts& parts, bool utc, std::optional<int64_t> offsetMinutes,
                                const ITimeZone* zone) {
  auto value = Build(parts, utc ? DateTimeKind::Utc : DateTimeKind::Unspecified);
  if (!value || !offsetMinutes) return value;
  // An offset says how far local time is ahead of UTC, so it is subtracted: 13:00 at +02:00 is
  // 11:00 UTC.
  const int64_t ticks = value->Ticks() - *offsetMinutes * kTicksPerMinute;
  // Near either end of the calendar the offset can push the instant outside it, as for
  // 0001-01-01T00:00:00+01:00, so the ticks are checked before a value is made of them.
  if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
  const DateTime instant(ticks, DateTimeKind::Utc);
  return zone ? ToLocalTime(instant, *zone) : instant;
}

// Strict asks for a two-digit hour and for seconds; otherwise one digit is enough and seconds may
// be missing. A fraction is read just after seconds. Only digit counts are checked here, so an
// hour such as 25 is left for Build to refuse.
bool ReadClock(Cursor& in, Parts& parts, bool strict) {
  if (!in.Number(strict ? 2 : 1, 2, parts.hour) || !in.Take(':') || !in.Number(2, 2, parts.minute)) return false;
  if (in.Take(':')) {
    if (!in.Number(2, 2, parts.second)) return false;
    if (in.Take('.') && !in.Fraction(1, 7, parts.fraction)) return false;
  } else if (strict) {
    return false;
  }
  return true;
}

}  // namespace

std::optional<DateTime> TryParseDateTimeExact(std::string_view text, std::string_view format, const Culture& culture) {
  // Without this an empty pattern would match an empty text and give 0001-01-01.
  if (format.empty()) throw FormatException("empty date pattern");
  Cursor in(text);
  Parts parts;
  // The pattern must use up the whole text; even one trailing space means no value.
  if (!MatchPattern(in, format, culture.DateTimeFormat(), parts) || !in.AtEnd()) return std::nullopt;
  return Build(parts);
}

DateTime ParseDateTimeExact(std::string_view text, std::string_view format, const Culture& culture) {
  auto value = TryParseDateTimeExact(text, format, culture);
  if (!value) {
    throw FormatException("String '" + std::string(text) + "' was not recognized as a valid DateTime.");
  }
  return *value;
}

std::optional<DateTime> TryParseRoundTrip(std::string_view text, const ITimeZone* zone) {
  Cursor in(text);
  Parts parts;
  if (!in.Number(4, 4, parts.year) || !in.Take('-') || !in.Number(2, 2, parts.month) || !in.Take('-') ||
      !in.Number(2, 2, parts.day) || !in.Take('T') || !ReadClock(in, parts, true)) {
    return std::nullopt;
  }
  bool utc = false;
  std::optional<int64_t> offset;
  if (!ReadZone(in, utc, offset, true) || !in.AtEnd()) return std::nullopt;
  return Resolve(parts, utc, offset, zone);
}

std::optional<DateTime> TryParseDateTimeInvariant(std::string_view text, const ITimeZone* zone) {
  text = Trim(text);
  {
    // ISO 8601: 2026-03-01, 2026-03-01T12:00, 2026-03-01 12:00:00.5+01:00
    Cursor in(text);
    Parts parts;
    // Once a date in this form has been read, the text is held to it: a later failure gives no
    // value instead of trying the slashed form. "3/7/2025" fails at the four-digit year and falls
    // through.
    if (in.Number(4, 4, parts.year) && in.Take('-') && in.Number(1, 2, parts.month) && in.Take('-') &&
        in.Number(1, 2, parts.day)) {
      bool utc = false;
      std::optional<int64_t> offset;
      if (!in.AtEnd()) {
        if (!(in.Take('T') || in.Take(' ')) || !ReadClock(in, parts, false)) return std::nullopt;
        if (!ReadZone(in, utc, offset, false)) return std::nullopt;
      }
      if (!in.AtEnd()) return std::nullopt;
      return Resolve(parts, utc, offset, zone);
    }
  }
  // The invariant general form: 03/07/2025 16:45:09, 3/7/2025, 3/7/2025 4:45 PM
  Cursor in(text);
  // The attempt above may have filled some fields, so this form starts with fresh parts.
  Parts parts;
  if (!in.Number(1, 2, parts.month) || !in.Take('/') || !in.Number(1, 2, parts.day) || !in.Take('/') ||
      !in.Number(4, 4, parts.year)) {
    return std::nullopt;
  }
  if (!in.AtEnd()) {
    in.SkipSpaces();
    if (!ReadClock(in, parts, false)) return std::nullopt;
    in.SkipSpaces();
    const std::array<std::string, 2> designators = {"AM", "PM"};
    // Without a designator the meridiem stays -1 and the hour is read on the 24-hour clock.
    if (in.Name(designators, parts.meridiem) && (parts.hour < 1 || parts.hour > 12)) return std::nullopt;
    if (parts.meridiem >= 0) parts.twelveHour = true;
  }
  if (!in.AtEnd()) return std::nullopt;
  return Build(parts);
}

std::optional<TimeSpan> TryParseTimeSpan(std::string_view text) {
  Cursor in(Trim(text));
  const bool negative = in.Take('-');
  int64_t first = 0;
  // Eight digits are enough for the largest day count, 10675199.
  if (!in.Number(1, 8, first)) return std::nullopt;
  int64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
  if (in.AtEnd()) {
    days = first;
  } else {
    // A point after the first number makes it days; otherwise it counts as hours until a third
    // colon says otherwise.
    const bool dayPrefix = in.Take('.');
    if (dayPrefix) {
      days = first;
      if (!in.Number(1, 2, hours)) return std::nullopt;
    } else {
      hours = first;
    }
    if (!in.Take(':') || !in.Number(1, 2, minutes)) return std::nullopt;
    if (in.Take(':')) {
      if (!in.Number(1, 2, seconds)) return std::nullopt;
      if (!dayPrefix && in.Take(':')) {
        // d:hh:mm:ss, the general form
        days = hours, hours = minutes, minutes = seconds;
        if (!in.Number(1, 2, seconds)) return std::nullopt;
      }
      if (in.Take('.') && !in.Fraction(1, 7, fraction)) return std::nullopt;
    }
    if (!in.AtEnd()) return std::nullopt;
  }
  // Checked after the shift, since a number first taken for hours may turn out to be days:
  // 25:02:03:04 is valid, 25:02:03 is not.
  if (hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
  constexpr int64_t kMaxDays = INT64_MAX / kTicksPerDay;
  // Keeps the multiplication by ticks per day from overflowing.
  if (days > kMaxDays) return std::nullopt;
  const TimeSpan whole(days * kTicksPerDay);
  const int64_t rest = hours * kTicksPerHour + minutes * kTicksPerMinute + seconds * kTicksPerSecond + fraction;
  // The rest is less than a day and not negative, so subtracting it from the maximum cannot
  // overflow, while adding first could. 10675199.02:48:05.4775807 just fits.
  if (whole.Ticks() > INT64_MAX - rest) return std::nullopt;
  const int64_t ticks = whole.Ticks() + rest;
  return TimeSpan(negative ? -ticks : ticks);
}

}  // namespace engine::core
