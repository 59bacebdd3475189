#pragma once
/// The daily puzzles' save: at most one record per calendar date, keyed by
/// the date's text "yyyy-MM-dd". The text is written and read with the
/// invariant Gregorian calendar, so a file reads back the same under every
/// culture. Its file form (DailyGameSaveDataJson):
///
///   {"DailyLevelSaveData":{"2026-01-05":{"Date":"2026-01-05","Id":"D5",
///                                        "LevelStatus":4,"SaveData":100.0}}}
///
/// A text that is not of this shape is corrupt; a record the reader refuses
/// (a "Date" that is not a real day, a bad status or data) is left out and the
/// rest kept, and the data keeps to the float range, as in the player save.
/// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shared/saves/user_save_data.h"
#include "shared/user/user_contracts.h"
#include "engine/core/date_time.h"

namespace User {

/// "yyyy-MM-dd" of the date's calendar day, invariant Gregorian.
std::string FormatDailyDate(const engine::core::DateTime& date);
/// The day of an exact "yyyy-MM-dd" text; empty for any other text or an impossible day.
std::optional<engine::core::DateTime> ParseDailyDate(std::string_view text);

/// One daily puzzle's record; immutable once built. (It keeps the record
/// fields itself: the daily record contract already derives from the level
/// record contract.)
template <class TLevelSaveData>
class DailyLevelSaveData final : public IDailyLevelSaveData<TLevelSaveData> {
 public:
  DailyLevelSaveData(UserLevelStatus levelStatus, std::string id, const engine::core::DateTime& date,
                     TLevelSaveData saveData)
      : DailyLevelSaveData(levelStatus, std::move(id), FormatDailyDate(date), std::move(saveData)) {}
  /// `dateText` must be an exact "yyyy-MM-dd" day (the reader checks it).
  DailyLevelSaveData(UserLevelStatus levelStatus, std::string id, std::string dateText, TLevelSaveData saveData)
      : levelStatus(levelStatus), saveData(std::move(saveData)), date(std::move(dateText)), id(std::move(id)) {}

  UserLevelStatus LevelStatus() const override { return levelStatus; }
  TLevelSaveData SaveData() const override { return saveData; }
  engine::core::DateTime Date() const override {
    return ParseDailyDate(date).value_or(engine::core::DateTime::MinValue());
  }
  std::string Id() const override { return id; }
  const std::string& DateText() const { return date; }

 private:
  UserLevelStatus levelStatus;
  TLevelSaveData saveData;
  std::string date;
  std::string id;
};

template <class TLevelSaveData>
class DailyGameSaveData final : public IDailyGameSaveData<TLevelSaveData> {
 public:
  using DailySave = typename IDailyGameSaveData<TLevelSaveData>::DailySave;
  using Dictionary = OrderedRecords<DailySave>;

  /// No dictionary: not valid.
  DailyGameSaveData() = default;
  explicit DailyGameSaveData(Dictionary dailyLevelSaveData) : dailyLevelSaveData(std::move(dailyLevelSaveData)) {}
  static std::shared_ptr<DailyGameSaveData> CreateDefault() { return std::make_shared<DailyGameSaveData>(Dictionary{}); }

  Common::Optional<DailySave> DailyLevelSave(const engine::core::DateTime& date) const override {
    const DailySave* found = dailyLevelSaveData ? dailyLevelSaveData->Find(FormatDailyDate(date)) : nullptr;
    if (found == nullptr || !*found) return Common::Optionals::Empty<DailySave>();
    return Common::Optionals::Of(*found);
  }
  /// Stored under the text of the record's own date, replacing that date's record.
  void SaveLevel(DailySave levelSave) override {
    if (!levelSave) return;
    if (!dailyLevelSaveData) dailyLevelSaveData.emplace();
    const std::string key = TextOf(*levelSave);
    dailyLevelSaveData->Set(key, std::move(levelSave));
  }
  std::vector<DailySave> FilterDailySaveData(
      const std::function<bool(const IDailyLevelSaveData<TLevelSaveData>&)>& filter) const override {
    std::vector<DailySave> accepted;
    if (!dailyLevelSaveData) return accepted;
    for (const auto& [date, save] : dailyLevelSaveData->Entries()) {
      if (save && filter(*save)) accepted.push_back(save);
    }
    return accepted;
  }
  bool IsValid() const { return dailyLevelSaveData.has_value(); }

  const std::optional<Dictionary>& StoredDailyLevelSaveData() const { return dailyLevelSaveData; }
  /// The language whose file this save belongs to; not written to the file.
  const std::string& Language() const { return language; }
  void Language(std::string value) { language = std::move(value); }
  /// What the reader left out of the file (as for the player save).
  const std::vector<std::string>& Omitted() const { return omitted; }
  void Omit(std::string what) { omitted.push_back(std::move(what)); }

  static std::string TextOf(const IDailyLevelSaveData<TLevelSaveData>& record) {
    if (const auto* own = dynamic_cast<const DailyLevelSaveData<TLevelSaveData>*>(&record)) return own->DateText();
    return FormatDailyDate(record.Date());
  }

 private:
  std::optional<Dictionary> dailyLevelSaveData;
  std::string language;
  std::vector<std::string> omitted;
};

/// The text form of the daily save (defined in save_data_json.h, made for
/// float in the library).
template <class TLevelSaveData>
struct DailyGameSaveDataJson {
  using Save = DailyGameSaveData<TLevelSaveData>;

  static std::string Serialize(const IDailyGameSaveData<TLevelSaveData>& data);

  /// The parsed save, valid or not (IsValid tells); raises for a text that is not of the shape.
  static std::shared_ptr<Save> Parse(const std::string& text);
};

extern template class DailyGameSaveData<float>;
extern template struct DailyGameSaveDataJson<float>;

}  // namespace User
