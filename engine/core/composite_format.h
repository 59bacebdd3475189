#pragma once
/// Composite formatting, the platform's "{0}: {1:00} ({2:yyyy-MM-dd}) {3,-8}|":
/// placeholders by index with an optional alignment and format, "{{" and "}}"
/// for literal braces. A malformed pattern or an index without an argument
/// throws FormatException.
///
/// Arguments: null (written as nothing), bool (True/False), integers, float and
/// double (number_format.h), text (format ignored), DateTime and TimeSpan
/// (date_format.h). A DateTime whose format needs a zone offset must be written
/// with FormatDateTime and a zone, then passed as text.

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/culture.h"
#include "engine/core/date_time.h"

namespace engine::core {

class FormatArg {
 public:
  using Value = std::variant<std::monostate, bool, int64_t, uint64_t, double, float, std::string, DateTime, TimeSpan>;

  FormatArg() = default;
  FormatArg(std::nullptr_t) {}
  FormatArg(bool v) : value_(v) {}
  template <std::signed_integral T>
  FormatArg(T v) : value_(static_cast<int64_t>(v)) {}
  template <std::unsigned_integral T>
    requires(!std::same_as<T, bool>)
  FormatArg(T v) : value_(static_cast<uint64_t>(v)) {}
  FormatArg(double v) : value_(v) {}
  FormatArg(float v) : value_(v) {}
  FormatArg(const char* v) : value_(std::string(v ? v : "")) {}
  FormatArg(std::string_view v) : value_(std::string(v)) {}
  FormatArg(std::string v) : value_(std::move(v)) {}
  FormatArg(DateTime v) : value_(v) {}
  FormatArg(TimeSpan v) : value_(v) {}

  const Value& Get() const { return value_; }

 private:
  Value value_;
};

/// One argument as a placeholder with `format` would write it.
std::string FormatValue(const FormatArg& arg, std::string_view format, const Culture& culture);

std::string FormatComposite(const Culture& culture, std::string_view pattern, std::span<const FormatArg> args);

/// Under the current culture, like the platform's formatting without a culture.
template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  const FormatArg list[] = {FormatArg(), FormatArg(args)...};
  return FormatComposite(Culture::Current(), pattern, std::span<const FormatArg>(list).subspan(1));
}

template <typename... Args>
std::string Format(const Culture& culture, std::string_view pattern, const Args&... args) {
  const FormatArg list[] = {FormatArg(), FormatArg(args)...};
  return FormatComposite(culture, pattern, std::span<const FormatArg>(list).subspan(1));
}

}  // namespace engine::core
