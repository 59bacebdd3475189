#pragma once
/// Formatting cultures: number separators, month and day names and date
/// patterns for the invariant culture and the eight cultures of the game's
/// language list (fr-FR, en-US, de-DE, it-IT, es-ES, pt-BR, nl-NL, tr-TR).
///
/// The data is our own table, taken from the Unicode locale data (CLDR) as the
/// platform presents it; see docs/architecture.md for where it departs. Cultures
/// are immutable and live for the whole process: hold them by reference.

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace engine::core {

struct NumberFormatInfo {
  std::string decimalSeparator = ".";
  std::string groupSeparator = ",";
  std::string negativeSign = "-";
  std::string percentSymbol = "%";
  std::string perMilleSymbol = "\u2030";
  std::string nanSymbol = "NaN";
  std::string positiveInfinitySymbol = "Infinity";
  std::string negativeInfinitySymbol = "-Infinity";
  /// Fraction digits of "N" and "F" without a precision.
  int numberDecimalDigits = 2;
  /// Digits per group; every culture here groups by three.
  int groupSize = 3;
};

struct DateTimeFormatInfo {
  std::array<std::string, 12> monthNames;
  std::array<std::string, 12> abbreviatedMonthNames;
  /// Sunday first, as DayOfWeek numbers them.
  std::array<std::string, 7> dayNames;
  std::array<std::string, 7> abbreviatedDayNames;
  std::string amDesignator;
  std::string pmDesignator;
  /// What "/" and ":" stand for in a custom date pattern.
  std::string dateSeparator;
  std::string timeSeparator;
  std::string shortDatePattern;  ///< "d"
  std::string longDatePattern;   ///< "D"
  std::string shortTimePattern;  ///< "t"
  std::string longTimePattern;   ///< "T"
  std::string monthDayPattern;   ///< "M"
  std::string yearMonthPattern;  ///< "Y"
  /// "F": long date and long time.
  std::string FullDateTimePattern() const { return longDatePattern + " " + longTimePattern; }
  /// "G", the general date and time: short date and long time.
  std::string GeneralLongPattern() const { return shortDatePattern + " " + longTimePattern; }
};

class Culture {
 public:
  Culture(std::string name, NumberFormatInfo number, DateTimeFormatInfo dateTime)
      : name_(std::move(name)), number_(std::move(number)), dateTime_(std::move(dateTime)) {}

  /// "fr-FR"; empty for the invariant culture.
  const std::string& Name() const { return name_; }
  const NumberFormatInfo& NumberFormat() const { return number_; }
  const DateTimeFormatInfo& DateTimeFormat() const { return dateTime_; }

  /// The culture-independent one: English names, "MM/dd/yyyy HH:mm:ss".
  static const Culture& Invariant();
  /// One of the eight by name, letter case ignored ("fr-fr" finds fr-FR); the
  /// empty name finds the invariant culture; nullptr for any other name.
  static const Culture* Find(std::string_view name);
  /// The eight, in the order of the language list (fr-FR first).
  static std::span<const Culture* const> Known();

  /// The process's current culture, used where the platform's formatting takes
  /// no culture. Invariant until the application sets one; any thread may read it.
  static const Culture& Current();
  /// The culture must outlive its use as current (the built-in ones always do).
  static void SetCurrent(const Culture& culture);

 private:
  std::string name_;
  NumberFormatInfo number_;
  DateTimeFormatInfo dateTime_;
};

/// Makes a culture current for the life of the scope, then restores the previous one (tests).
class ScopedCurrentCulture {
 public:
  explicit ScopedCurrentCulture(const Culture& culture) : previous_(Culture::Current()) { Culture::SetCurrent(culture); }
  ~ScopedCurrentCulture() { Culture::SetCurrent(previous_); }
  ScopedCurrentCulture(const ScopedCurrentCulture&) = delete;
  ScopedCurrentCulture& operator=(const ScopedCurrentCulture&) = delete;

 private:
  const Culture& previous_;
};

}  // namespace engine::core
