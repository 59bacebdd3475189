/*
 * Formats doubles, floats and integers by standard codes such as N2 or X8, or by custom patterns
 * such as #,##0.00. A finite value is first reduced to a Digits, and Format then picks the writer:
 * Fixed, General, an integer-only branch or FormatCustom. The custom path splits the pattern into
 * sections, measures one with Analyse, rounds with Scaled and writes with Lay; Analyse and Lay
 * walk the same characters and must agree on quotes and escapes. Rounding works on decimal digits,
 * not on the binary value, and a Digits rounded to zero loses its negative flag.
 */
#include "engine/core/number_format.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/format_exception.h"

namespace engine::core {
namespace {

enum class Source { Double, Float, Integer };

/// A decimal value as 0.d₁d₂… × 10^scale: significant digits without leading
/// or trailing zeros (none at all for zero).
struct Digits {
  // Most significant digit first: 1234.5 is "12345" with scale 4, and 0.05 is "5" with scale -1.
  std::string d;
  int scale = 0;
  bool negative = false;
  bool IsZero() const { return d.empty(); }
  int Len() const { return static_cast<int>(d.size()); }
};

void TrimTrailingZeros(Digits& n) {
  while (!n.d.empty() && n.d.back() == '0') n.d.pop_back();
  if (n.d.empty()) n.scale = 0, n.negative = false;
}

Digits FromDouble(double v, int precision) {
  Digits n;
  n.negative = std::signbit(v);
  v = std::fabs(v);
  if (v == 0) return Digits{};
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", precision - 1, v);
  const char* p = buf;
  for (; *p && *p != 'e'; ++p) {
    if (*p != '.') n.d.push_back(*p);
  }
  // The printed exponent counts from after the first digit, the scale from before it: 1234.5
  // prints with e+03 and gets scale 4.
  n.scale = std::atoi(p + 1) + 1;
  TrimTrailingZeros(n);
  return n;
}

Digits FromMagnitude(uint64_t magnitude, bool negative) {
  Digits n;
  if (magnitude == 0) return n;
  n.d = std::to_string(magnitude);
  // Taken before the trailing zeros go: 1200 becomes "12" with scale 4.
  n.scale = n.Len();
  n.negative = negative;
  TrimTrailingZeros(n);
  return n;
}

/// Keeps `pos` digits, rounding the rest away (halves away from zero).
void Round(Digits& n, int pos) {
  // Ends at pos, or at the length when there are fewer digits; a negative pos leaves it at 0 and
  // the value becomes zero.
  int i = 0;
  while (i < pos && i < n.Len()) ++i;
  if (i == pos && i < n.Len() && n.d[i] >= '5') {
    while (i > 0 && n.d[i - 1] == '9') --i;
    if (i > 0) {
      ++n.d[i - 1];
    } else {
      // Each kept digit was 9, or none was kept: 9.96 to two digits becomes "1" with scale 2,
      // which is 10.
      ++n.scale;
      n.d[0] = '1';
      i = 1;
    }
  } else {
    while (i > 0 && n.d[i - 1] == '0') --i;
  }
  if (i == 0) {
    n = Digits{};
    return;
  }
  n.d.resize(static_cast<size_t>(i));
}

char DigitAt(const Digits& n, int index) { return index >= 0 && index < n.Len() ? n.d[index] : '0'; }

/// Fixed notation: the integer digits (grouped or not), then `decimals` digits.
std::string Fixed(Digits n, int decimals, bool grouped, const NumberFormatInfo& nfi) {
  // Keeps the integer digits plus the decimals. 0.005 with two decimals has scale -2, so pos is 0
  // and its first digit alone decides, giving 0.01.
  Round(n, n.scale + decimals);
  std::string out;
  if (n.negative) out += nfi.negativeSign;
  if (n.scale <= 0) {
    out.push_back('0');
  } else {
    for (int i = 0; i < n.scale; ++i) {
      out.push_back(DigitAt(n, i));
      // Integer digits still to come; in 1234567 a separator follows where 6 and 3 are left,
      // giving 1,234,567 with groups of three.
      const int left = n.scale - 1 - i;
      if (grouped && left > 0 && left % nfi.groupSize == 0) out += nfi.groupSeparator;
    }
  }
  if (decimals > 0) {
    out += nfi.decimalSeparator;
    for (int k = 0; k < decimals; ++k) out.push_back(DigitAt(n, n.scale + k));
  }
  return out;
}

/// General notation with `precision` significant digits at most.
std::string General(Digits n, int precision, bool lowerE, const NumberFormatInfo& nfi) {
  Round(n, precision);
  if (n.IsZero()) return "0";
  std::string out = n.negative ? nfi.negativeSign : "";
  const int exponent = n.scale - 1;
  // Exponent form starts once the integer digits exceed the precision, or below 0.0001: 1234567 at
  // precision 3 gives 1.23E+06, while 0.0001 stays plain.
  if (exponent >= precision || exponent < -4) {
    out.push_back(n.d[0]);
    if (n.Len() > 1) out += nfi.decimalSeparator + n.d.substr(1);
    out.push_back(lowerE ? 'e' : 'E');
    out.push_back(exponent < 0 ? '-' : '+');
    const int e = std::abs(exponent);
    if (e < 10) out.push_back('0');
    out += std::to_string(e);
    return out;
  }
  if (n.scale <= 0) {
    out += "0" + nfi.decimalSeparator + std::string(static_cast<size_t>(-n.scale), '0') + n.d;
    return out;
  }
  for (int i = 0; i < n.scale; ++i) out.push_back(DigitAt(n, i));
  if (n.Len() > n.scale) out += nfi.decimalSeparator + n.d.substr(static_cast<size_t>(n.scale));
  return out;
}

/// "X9", "N2": a letter and up to nine digits; anything else is a custom pattern.
bool IsStandard(std::string_view f, char& letter, int& precision) {
  if (f.empty()) {
    letter = 'G', precision = -1;
    return true;
  }
  const char c = f[0];
  // Nine digits at most keep p inside an int. A lone letter counts as a standard code, so an
  // unsupported one throws in Format rather than being copied as text.
  if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) || f.size() > 10) return false;
  int p = 0;
  for (size_t i = 1; i < f.size(); ++i) {
    if (f[i] < '0' || f[i] > '9') return false;
    p = p * 10 + (f[i] - '0');
  }
  letter = c;
  precision = f.size() > 1 ? p : -1;
  return true;
}

// ---- custom patterns ----

/// Splits "pos;neg;zero" at semicolons outside quotes and escapes.
std::vector<std::string_view> Sections(std::string_view f) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (size_t i = 0; i < f.size(); ++i) {
    const char c = f[i];
    if (c == '\\') {
      ++i;
    } else if (c == '\'' || c == '"') {
      const size_t close = f.find(c, i + 1);
      // Rejecting an open quote here lets Analyse and Lay search for the closing quote without
      // checking the result.
      if (close == std::string_view::npos) throw FormatException("unterminated quote in number format");
      i = close;
    } else if (c == ';') {
      out.push_back(f.substr(start, i - start));
      start = i + 1;
    }
  }
  out.push_back(f.substr(start));
  return out;
}

constexpr std::string_view kPerMille = "\u2030";

/// Where a section's digit placeholders, point and commas stand.
struct Layout {
  // Positions count placeholders, not characters. For "#,##0.00" digitCount is 6, decimalPos 4,
  // firstDigit 3 and lastDigit 6; firstDigit stays INT_MAX when the section has no 0.
  int digitCount = 0, decimalPos = -1, firstDigit = INT_MAX, lastDigit = 0, scaleAdjust = 0;
  bool thousandSeps = false;
};

Layout Analyse(std::string_view section) {
  Layout l;
  int thousandPos = -1, thousandCount = 0;
  for (size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    switch (c) {
      case '#': ++l.digitCount; break;
      case '0':
        if (l.firstDigit == INT_MAX) l.firstDigit = l.digitCount;
        l.lastDigit = ++l.digitCount;
        break;
      case '.':
        if (l.decimalPos < 0) l.decimalPos = l.digitCount;
        break;
      case ',':
        if (l.digitCount > 0 && l.decimalPos < 0) {
          if (thousandPos >= 0) {
            // Adjacent commas add up, since no placeholder came between them; a comma at a new
            // place shows that the earlier one was for grouping.
            if (thousandPos == l.digitCount) {
              ++thousandCount;
              break;
            }
            l.thousandSeps = true;
          }
          thousandPos = l.digitCount;
          thousandCount = 1;
        }
        break;
      case '%': l.scaleAdjust += 2; break;
      case '\\': ++i; break;
      case '\'':
      case '"': i = section.find(c, i + 1); break;
      default:
        if (section.substr(i, kPerMille.size()) == kPerMille) l.scaleAdjust += 3;
        break;
    }
  }
  // Without a point, the integer part ends after the last placeholder. This must be settled before
  // the commas are judged: in "0,," both then stand at the point, and 12345678 prints as 12.
  if (l.decimalPos < 0) l.decimalPos = l.digitCount;
  if (thousandPos >= 0) {
    // Commas right before the point divide by a thousand each; others group.
    if (thousandPos == l.decimalPos) l.scaleAdjust -= thousandCount * 3;
    else l.thousandSeps = true;
  }
  return l;
}

Digits Scaled(Digits n, const Layout& l) {
  if (!n.IsZero()) {
    n.scale += l.scaleAdjust;
    // Keeps as many fraction digits as there are placeholders after the point; 0.256 under "0%"
    // has scale 2 by now and rounds to 26.
    Round(n, n.scale + l.digitCount - l.decimalPos);
  }
  return n;
}

/// Walks the section and lays the (already rounded) digits into it.
std::string Lay(const Digits& n, const Layout& l, std::string_view section, bool writeSign,
                const NumberFormatInfo& nfi) {
  // How many integer and fraction places are padded with zeros: "#,##0.00" forces 1 and 2, the
  // latter held as -2.
  const int forcedInt = l.firstDigit < l.decimalPos ? l.decimalPos - l.firstDigit : 0;
  const int forcedFrac = l.lastDigit > l.decimalPos ? l.decimalPos - l.lastDigit : 0;  // <= 0
  int digPos = std::max(n.scale, l.decimalPos);  // 1-based place of the next integer digit, <= 0 in the fraction
  int adjust = n.scale - l.decimalPos;           // > 0: more integer digits than placeholders
  int dig = 0;
  bool decimalWritten = false;
  std::string out;
  if (writeSign && n.negative) out += nfi.negativeSign;
  auto group = [&] {
    // Tests the place just written, so it must run before digPos is lowered: in 1234 the 1 stands
    // at place 4 and gets a separator after it.
    if (l.thousandSeps && digPos > 1 && (digPos - 1) % nfi.groupSize == 0) out += nfi.groupSeparator;
  };
  for (size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    // With 1234 under "#", adjust is 3: the digits 1, 2 and 3 go out here and the placeholder
    // itself takes the 4.
    if (adjust > 0 && (c == '#' || c == '0' || c == '.')) {
      // The extra integer digits all go before the first placeholder.
      while (adjust > 0) {
        out.push_back(dig < n.Len() ? n.d[dig++] : '0');
        group();
        --digPos;
        --adjust;
      }
    }
    switch (c) {
      case '#':
      case '0': {
        char ch;
        // More placeholders than digits: 42 under "00000" starts with adjust at -3 and writes
        // three zeros first, while 42 under "#####" writes nothing in those places.
        if (adjust < 0) {
          ++adjust;
          ch = digPos <= forcedInt ? '0' : '\0';
        } else {
          ch = dig < n.Len() ? n.d[dig++] : (digPos > forcedFrac ? '0' : '\0');
        }
        if (ch != '\0') {
          out.push_back(ch);
          group();
        }
        --digPos;
        break;
      }
      case '.':
        // The point is written once, and only if a fraction digit is forced or still left: 5 under
        // "0.##" gives 5.
        if (digPos != 0 || decimalWritten) break;
        if (forcedFrac < 0 || (l.decimalPos < l.digitCount && dig < n.Len())) {
          out += nfi.decimalSeparator;
          decimalWritten = true;
        }
        break;
      case '%': out += nfi.percentSymbol; break;
      case ',': break;
      case '\\':
        if (++i < section.size()) out.push_back(section[i]);
        break;
      case '\'':
      case '"': {
        const size_t close = section.find(c, i + 1);
        out.append(section.substr(i + 1, close - i - 1));
        i = close;
        break;
      }
      default:
        if (section.substr(i, kPerMille.size()) == kPerMille) {
          out += nfi.perMilleSymbol;
          i += kPerMille.size() - 1;
        } else {
          out.push_back(c);
        }
        break;
    }
  }
  return out;
}

std::string FormatCustom(const Digits& n, std::string_view format, const NumberFormatInfo& nfi) {
  const auto sections = Sections(format);
  const bool hasZero = sections.size() >= 3 && !sections[2].empty();
  // The negative section writes its own sign; an empty section falls back to the first.
  size_t index = 0;
  if (n.IsZero() && hasZero) index = 2;
  else if (n.negative && sections.size() >= 2 && !sections[1].empty()) index = 1;
  Layout layout = Analyse(sections[index]);
  Digits rounded = Scaled(n, layout);
  // With "0.0;-0.0;'none'", 0.01 ends up here and prints none. The digits need no second scaling,
  // as zero stays zero.
  if (rounded.IsZero() && index != 2 && hasZero) {
    // A value that its section rounds to zero is written by the zero section.
    index = 2;
    layout = Analyse(sections[2]);
  }
  return Lay(rounded, layout, sections[index], index == 0, nfi);
}

// magnitude and negativeInteger serve only D and X, which write the integer itself instead of the
// Digits.
std::string Format(const Digits& n, Source source, std::string_view format, const NumberFormatInfo& nfi,
                   uint64_t magnitude = 0, bool negativeInteger = false) {
  char letter;
  int precision;
  if (!IsStandard(format, letter, precision)) return FormatCustom(n, format, nfi);
  const bool integer = source == Source::Integer;
  switch (letter) {
    case 'F':
    case 'f':
      return Fixed(n, precision < 0 ? nfi.numberDecimalDigits : precision, false, nfi);
    case 'N':
    case 'n':
      return Fixed(n, precision < 0 ? nfi.numberDecimalDigits : precision, true, nfi);
    case 'G':
    case 'g':
    case 'R':
    case 'r': {
      // Taking the digit count as precision keeps integers out of exponent form: 1200 prints in
      // full, while G3 turns 1234 into 1.23E+03.
      if (integer && precision <= 0) return General(n, std::max(n.scale, 1), letter == 'g', nfi);
      const int defaultPrecision = source == Source::Float ? 7 : 15;
      return General(n, precision <= 0 ? defaultPrecision : precision, letter == 'g' || letter == 'r', nfi);
    }
    case 'D':
    case 'd': {
      if (!integer) throw FormatException("format \"D\" takes integers only");
      std::string digits = std::to_string(magnitude);
      if (precision > static_cast<int>(digits.size())) digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
      return (negativeInteger ? nfi.negativeSign : "") + digits;
    }
    case 'X':
    case 'x': {
      if (!integer) throw FormatException("format \"X\" takes integers only");
      // Two's complement over 64 bits, so -1 under X is sixteen Fs.
      const uint64_t bits = negativeInteger ? ~magnitude + 1 : magnitude;
      char buf[32];
      std::snprintf(buf, sizeof buf, letter == 'X' ? "%llX" : "%llx", static_cast<unsigned long long>(bits));
      std::string digits = buf;
      if (precision > static_cast<int>(digits.size())) digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
      return digits;
    }
    default:
      throw FormatException("unsupported number format \"" + std::string(format) + "\"");
  }
}

std::string FormatReal(double value, int precision, Source source, std::string_view format, const Culture& culture) {
  const NumberFormatInfo& nfi = culture.NumberFormat();
  // NaN and the infinities have no digits for FromDouble to read, so they return before the format
  // string is looked at.
  if (std::isnan(value)) return nfi.nanSymbol;
  if (std::isinf(value)) return value > 0 ? nfi.positiveInfinitySymbol : nfi.negativeInfinitySymbol;
  char letter;
  int p;
  if (source == Source::Double && IsStandard(format, letter, p) && (letter == 'R' || letter == 'r')) {
    // Round trip: 15 digits when they read back to the same double, else 17.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", value);
    // The double 0.1 + 0.2 does not survive 15 digits and is written as 0.30000000000000004; 17
    // digits are enough for any double.
    precision = std::strtod(buf, nullptr) == value ? 15 : 17;
    return General(FromDouble(value, precision), precision, letter == 'r', nfi);
  }
  return Format(FromDouble(value, precision), source, format, nfi);
}

}  // namespace

std::string FormatDouble(double value, std::string_view format, const Culture& culture) {
  return FormatReal(value, 15, Source::Double, format, culture);
}

std::string FormatFloat(float value, std::string_view format, const Culture& culture) {
  // Seven digits are kept before the format applies, so 1234567.9f under F2 gives 1234568.00.
  return FormatReal(static_cast<double>(value), 7, Source::Float, format, culture);
}

std::string FormatInteger(int64_t value, std::string_view format, const Culture& culture) {
  // Negating in unsigned arithmetic also covers INT64_MIN, whose magnitude 9223372036854775808
  // does not fit int64_t.
  const uint64_t magnitude = value < 0 ? ~static_cast<uint64_t>(value) + 1 : static_cast<uint64_t>(value);
  return Format(FromMagnitude(magnitude, value < 0), Source::Integer, format, culture.NumberFormat(), magnitude,
                value < 0);
}

std::string FormatUnsigned(uint64_t value, std::string_view format, const Culture& culture) {
  return Format(FromMagnitude(value, false), Source::Integer, format, culture.NumberFormat(), value, false);
}

}  // namespace engine::core
