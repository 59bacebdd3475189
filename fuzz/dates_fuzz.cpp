// Dates and times from outside: exact patterns with a culture (level dates,
// stored texts), the round-trip and invariant forms, time spans, POSIX zone
// rules (TZ) and the rule at the end of a TZif file (/etc/localtime).
// The input is <culture byte (the known cultures, then the invariant one)>
// <pattern or zone rule>\n<text>; the whole input is
// also tried as a TZif file. Only FormatException may come out of a pattern;
// a round-trip text and a time span read back as they were written.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/culture.h"
#include "engine/core/date_format.h"
#include "engine/core/date_time.h"
#include "engine/core/format_exception.h"
#include "engine/core/time_zone.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace engine::core;

void ExactPattern(std::string_view text, std::string_view pattern, const Culture& culture) {
  std::optional<DateTime> value;
  try {
    value = TryParseDateTimeExact(text, pattern, culture);
  } catch (const FormatException&) {
    return;  // a malformed pattern
  }
  if (!value) return;
  try {
    FormatDateTime(*value, pattern, culture);
  } catch (const FormatException&) {
  } catch (const std::invalid_argument&) {
    // An offset specifier for a value without a zone.
  }
}

void Zone(const ITimeZone& zone) {
  for (const int64_t utcMs : {int64_t{0}, int64_t{1767225600000}, int64_t{1782864000000}, int64_t{4102444800000}}) {
    const int64_t offset = zone.UtcOffsetMs(utcMs);
    UtcMsFromLocalMs(zone, utcMs + offset);
  }
}

void RoundTrip(std::string_view text, const ITimeZone* zone) {
  const std::optional<DateTime> value = TryParseRoundTrip(text, zone);
  if (value && value->Kind() != DateTimeKind::Local) {
    const std::optional<DateTime> again = TryParseRoundTrip(ToRoundTripString(*value));
    if (!again || *again != *value || again->Kind() != value->Kind()) {
      velmora::fuzz::Broken("a round-trip date does not read back as written");
    }
  }
  TryParseDateTimeInvariant(text, zone);
}

void Span(std::string_view text) {
  const std::optional<TimeSpan> span = TryParseTimeSpan(text);
  if (!span) return;
  const std::optional<TimeSpan> again = TryParseTimeSpan(FormatTimeSpan(*span));
  if (!again || again->Ticks() != span->Ticks()) velmora::fuzz::Broken("a time span does not read back as written");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view whole(reinterpret_cast<const char*>(data), size);
  velmora::fuzz::Input input(data, size);
  const auto cultures = Culture::Known();
  const size_t pick = input.Byte() % (cultures.size() + 1);
  const Culture& culture = pick == cultures.size() ? Culture::Invariant() : *cultures[pick];
  const std::string_view pattern = input.Until('\n');
  const std::string_view text = input.Rest();

  ExactPattern(text, pattern, culture);
  const std::optional<PosixTimeZone> zone = PosixTimeZone::Parse(pattern);
  if (zone) Zone(*zone);
  RoundTrip(text, nullptr);
  if (zone) RoundTrip(text, &*zone);
  Span(text);

  if (const std::optional<std::string> rule = TzifFooterRule(whole)) {
    if (const std::optional<PosixTimeZone> footer = PosixTimeZone::Parse(*rule)) Zone(*footer);
  }
  return 0;
}
