/*
 * Expands patterns with numbered placeholders into text in one left-to-right pass. FormatComposite
 * copies literal characters, parses each placeholder in place, and hands the chosen argument with
 * its format to FormatValue, which picks the formatter by the type held in the variant. Alignment
 * is applied afterwards to the finished text, so it works the same for all argument types. An
 * error throws FormatException, and the partly built output is dropped.
 */
#include "engine/core/composite_format.h"

#include "engine/core/date_format.h"
#include "engine/core/format_exception.h"
#include "engine/core/number_format.h"
#include "engine/core/text.h"

namespace engine::core {
namespace {

[[noreturn]] void Malformed(std::string_view pattern) {
  throw FormatException("Input string was not in a correct format: \"" + std::string(pattern) + "\"");
}

}  // namespace

// The branch is picked at compile time for each variant type, so what falls to the last one is the
// integers, double and float, each still in its own type.
std::string FormatValue(const FormatArg& arg, std::string_view format, const Culture& culture) {
  return std::visit(
      [&](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        // Null gives empty text, yet alignment still pads it: "{0,3}" writes three spaces.
        if constexpr (std::same_as<T, std::monostate>) {
          return {};
        } else if constexpr (std::same_as<T, bool>) {
          return v ? "True" : "False";
        } else if constexpr (std::same_as<T, std::string>) {
          return v;
        } else if constexpr (std::same_as<T, DateTime>) {
          return FormatDateTime(v, format, culture);
        } else if constexpr (std::same_as<T, TimeSpan>) {
          return FormatTimeSpan(v, format);
        } else {
          return FormatNumber(v, format, culture);
        }
      },
      arg.Get());
}

std::string FormatComposite(const Culture& culture, std::string_view pattern, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(pattern.size() + 16 * args.size());
  size_t i = 0;
  const size_t n = pattern.size();
  while (i < n) {
    const char c = pattern[i];
    if (c == '}') {
      if (i + 1 < n && pattern[i + 1] == '}') {
        out.push_back('}');
        i += 2;
        continue;
      }
      Malformed(pattern);
    }
    if (c != '{') {
      out.push_back(c);
      ++i;
      continue;
    }
    if (i + 1 < n && pattern[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }
    // {index[,alignment][:format]}
    ++i;
    size_t index = 0;
    // At most seven digits are read, so index stays at or below 9999999 and cannot overflow; an
    // eighth digit is left over and fails the closing brace check.
    const size_t digitsAt = i;
    while (i < n && pattern[i] >= '0' && pattern[i] <= '9' && i - digitsAt < 7) index = index * 10 + (pattern[i++] - '0');
    if (i == digitsAt) Malformed(pattern);
    while (i < n && pattern[i] == ' ') ++i;
    int alignment = 0;
    if (i < n && pattern[i] == ',') {
      ++i;
      while (i < n && pattern[i] == ' ') ++i;
      const bool left = i < n && pattern[i] == '-';
      if (left) ++i;
      const size_t widthAt = i;
      while (i < n && pattern[i] >= '0' && pattern[i] <= '9' && i - widthAt < 6) alignment = alignment * 10 + (pattern[i++] - '0');
      if (i == widthAt) Malformed(pattern);
      if (left) alignment = -alignment;
      while (i < n && pattern[i] == ' ') ++i;
    }
    std::string_view format;
    if (i < n && pattern[i] == ':') {
      const size_t formatAt = ++i;
      // The first closing brace ends the format, so a format cannot hold a brace of either kind.
      while (i < n && pattern[i] != '}') {
        if (pattern[i] == '{') Malformed(pattern);
        ++i;
      }
      format = pattern.substr(formatAt, i - formatAt);
    }
    if (i >= n || pattern[i] != '}') Malformed(pattern);
    ++i;
    if (index >= args.size()) {
      throw FormatException("Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
    }
    std::string text = FormatValue(args[index], format, culture);
    const size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
    // "été" is five bytes but three UTF-16 units, so a width of 4 adds one space. Text already at
    // or over the width is not cut.
    const size_t length = Utf16Length(text);
    if (length < width) {
      const std::string pad(width - length, ' ');
      text = alignment < 0 ? text + pad : pad + text;
    }
    out += text;
  }
  return out;
}

}  // namespace engine::core
