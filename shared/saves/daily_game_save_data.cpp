/*
 * Converts dates to the text keys of the daily records and back, and holds the float
 * instantiations the header declares extern.
 */
#include "shared/saves/daily_game_save_data.h"

#include <cstdio>

#include "shared/saves/save_data_json.h"

namespace User {

template class DailyGameSaveData<float>;
template struct DailyGameSaveDataJson<float>;

std::string FormatDailyDate(const engine::core::DateTime& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.Year(), date.Month(), date.Day());
  return text;
}

std::optional<engine::core::DateTime> ParseDailyDate(std::string_view text) {
  // Checked first so that the fixed positions read below exist.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto number = [&](size_t from, size_t count) -> int {
    int value = 0;
    for (size_t i = from; i < from + count; ++i) {
      // -1 marks a non-digit, since 0 is a readable number.
      if (text[i] < '0' || text[i] > '9') return -1;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  const int year = number(0, 4);
  const int month = number(5, 2);
  const int day = number(8, 2);
  // "2026-02-30" passes this test; whether the day exists is left to TryFromParts.
  if (year < 1 || month < 0 || day < 0) return std::nullopt;
  return engine::core::DateTime::TryFromParts(year, month, day);
}

}  // namespace User
