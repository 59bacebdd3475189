#pragma once
/// The JSON reading and writing of the two save files. Included by the files
/// that make the file forms (the library, for float) and by code that needs
/// them for another record type; everything else sees only their declarations.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "shared/saves/daily_game_save_data.h"
#include "shared/saves/save_files.h"
#include "shared/saves/user_save_data.h"

namespace User {

namespace detail {

/// A record's stored data: a JSON number for an arithmetic type, else the
/// type's own JSON reading. A floating-point number past the type's range is
/// clamped to its greatest value of that sign (the conversion would be
/// undefined, and the infinity it gives in practice cannot be written back).
template <class T>
T ReadSaveData(const nlohmann::json& value) {
  if constexpr (std::is_floating_point_v<T>) {
    if (!value.is_number()) throw SaveDataFormatException("\"SaveData\" is not a number");
    const double number = value.get<double>();
    return static_cast<T>(std::clamp(number, static_cast<double>(std::numeric_limits<T>::lowest()),
                                     static_cast<double>(std::numeric_limits<T>::max())));
  } else if constexpr (std::is_integral_v<T>) {
    if (!value.is_number_integer()) throw SaveDataFormatException("\"SaveData\" is not an integer");
    const bool fits = value.is_number_unsigned()
                          ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max())
                          : std::in_range<T>(value.get<int64_t>());
    if (!fits) throw SaveDataFormatException("\"SaveData\" is out of range");
    return value.get<T>();
  } else {
    return value.get<T>();
  }
}

/// The stored data as JSON the reader takes back: a float that JSON cannot
/// hold becomes the nearest one it can (an infinity the greatest float of its
/// sign, NaN 0) instead of the null the writer would give.
template <class T>
nlohmann::json WriteSaveData(const T& value) {
  if constexpr (std::is_floating_point_v<T>) {
    if (std::isnan(value)) return nlohmann::json(T{0});
    return nlohmann::json(std::clamp(value, std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max()));
  } else {
    return nlohmann::json(value);
  }
}

/// A "MaxLevelIndexCompleted" that is present: an integer in 0..kMaxLevelIndex.
inline int32_t ReadLevelIndex(const nlohmann::json& value) {
  if (!value.is_number_integer()) throw SaveDataFormatException("\"MaxLevelIndexCompleted\" is not an integer");
  const bool fits = value.is_number_unsigned() ? value.get<uint64_t>() <= static_cast<uint64_t>(kMaxLevelIndex)
                                               : value.get<int64_t>() >= 0 && value.get<int64_t>() <= kMaxLevelIndex;
  if (!fits) {
    throw SaveDataFormatException("\"MaxLevelIndexCompleted\" " + value.dump() + " is outside 0.." +
                                  std::to_string(kMaxLevelIndex));
  }
  return value.get<int32_t>();
}

inline UserLevelStatus ReadLevelStatus(const nlohmann::json& record) {
  const auto found = record.find("LevelStatus");
  if (found == record.end() || !found->is_number_integer()) {
    throw SaveDataFormatException("\"LevelStatus\" is not an integer");
  }
  if (found->is_number_unsigned() ? found->get<uint64_t>() > INT32_MAX : !std::in_range<int32_t>(found->get<int64_t>())) {
    throw SaveDataFormatException("\"LevelStatus\" is out of range");
  }
  const auto value = found->get<int64_t>();
  return static_cast<UserLevelStatus>(value);
}

inline const nlohmann::json& RequireMember(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end()) throw SaveDataFormatException(std::string("\"") + key + "\" is missing");
  return *found;
}

inline std::optional<std::string> ReadOptionalString(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return std::nullopt;
  if (!found->is_string()) throw SaveDataFormatException(std::string("\"") + key + "\" is not a string");
  return found->get<std::string>();
}

/// Parses the text, and lists the member names of the top-level member
/// `recordsKey` in the order the text gives them (the parsed object is sorted).
/// Linear in the number of records, unlike an insertion-ordered object.
/// The reader's own messages quote the bytes it last read, as long as they
/// are and unescaped: a refusal names the place and a short excerpt instead.
inline std::pair<nlohmann::json, std::vector<std::string>> ParseWithRecordOrder(const std::string& text,
                                                                                const std::string& recordsKey) {
  std::vector<std::string> order;
  std::string topKey;
  try {
    nlohmann::json json = nlohmann::json::parse(
        text, [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
          if (event == nlohmann::json::parse_event_t::key) {
            if (depth == 1) topKey = parsed.get<std::string>();
            if (depth == 2 && topKey == recordsKey) order.push_back(parsed.get<std::string>());
          }
          return true;
        });
    return {std::move(json), std::move(order)};
  } catch (const nlohmann::json::parse_error& error) {
    constexpr size_t kBefore = 16;
    const size_t end = std::min(error.byte, text.size());
    const size_t begin = end > kBefore ? end - kBefore : 0;
    throw SaveDataFormatException("not JSON at byte " + std::to_string(error.byte) + " (after " +
                                  QuotedExcerpt(std::string_view(text).substr(begin, end - begin)) + ")");
  } catch (const nlohmann::json::exception&) {
    throw SaveDataFormatException("not JSON: a number past the range of a double");
  }
}

/// Appends `"key":` to a JSON text being built.
inline void AppendKey(std::string& out, const std::string& key) {
  out += nlohmann::json(key).dump();
  out += ':';
}

/// The records of the object `records` in the order the text gave their names
/// (`order`), each checked to be an object and made by `make(name, record)`; a
/// repeated name keeps the one value the parsed object kept. A record that
/// cannot be made is left out, and said so in `omitted`: one bad record does
/// not cost the player the others.
template <class Dictionary, class Make>
Dictionary ReadRecords(const nlohmann::json& records, const std::vector<std::string>& order,
                       std::vector<std::string>& omitted, Make&& make) {
  Dictionary dictionary;
  for (const std::string& name : order) {
    if (dictionary.Find(name) != nullptr) continue;
    const nlohmann::json& record = records.at(name);
    try {
      if (!record.is_object()) throw SaveDataFormatException("not an object");
      dictionary.Set(name, make(name, record));
    } catch (const SaveDataFormatException& error) {
      omitted.push_back("the record " + QuotedExcerpt(name) + " (" + error.what() + ")");
    }
  }
  return dictionary;
}

/// `read()`, or nothing when it refuses the field (said so in `omitted`).
template <class Read>
auto ReadOrOmit(std::vector<std::string>& omitted, Read&& read) -> std::optional<decltype(read())> {
  try {
    return read();
  } catch (const SaveDataFormatException& error) {
    omitted.emplace_back(error.what());
    return std::nullopt;
  }
}

/// Appends the records of `entries` as one object, in their order:
/// `{"<key>":{<more>"LevelStatus":…,"SaveData":…},…}`, `more(out, record)`
/// writing, each followed by a comma, the members a record has before those two.
template <class Entries, class More>
void AppendRecords(std::string& out, const Entries& entries, More&& more) {
  out += '{';
  bool first = true;
  for (const auto& [key, record] : entries) {
    if (!first) out += ',';
    first = false;
    AppendKey(out, key);
    out += '{';
    more(out, *record);
    out += "\"LevelStatus\":" + std::to_string(static_cast<int32_t>(record->LevelStatus())) +
           ",\"SaveData\":" + WriteSaveData(record->SaveData()).dump() + '}';
  }
  out += '}';
}

}  // namespace detail

template <class TLevelSaveData>
std::string UserSaveDataJson<TLevelSaveData>::Serialize(const IUserSaveData<TLevelSaveData>& data) {
  const auto* save = dynamic_cast<const Save*>(&data);
  if (save == nullptr) throw SaveDataFormatException("only a UserSaveData can be written to its file");
  // Built as text: the records are written in their order, in linear time.
  std::string out = "{";
  detail::AppendKey(out, "LastCompletedLevelId");
  out += save->StoredLastCompletedLevelId() ? nlohmann::json(*save->StoredLastCompletedLevelId()).dump() : "null";
  out += ',';
  detail::AppendKey(out, "MaxLevelIndexCompleted");
  // Within the range the reader takes: a forced index past it is kept as the limit.
  const auto index = save->StoredMaxLevelIndexCompleted();
  out += index ? std::to_string(std::clamp(*index, 0, kMaxLevelIndex)) : "null";
  out += ',';
  detail::AppendKey(out, "LevelSaveData");
  if (!save->StoredLevelSaveData()) return out + "null}";
  detail::AppendRecords(out, save->StoredLevelSaveData()->Entries(), [](std::string&, const auto&) {});
  return out + "}";
}

template <class TLevelSaveData>
auto UserSaveDataJson<TLevelSaveData>::LoadSaveData(const std::string& text) -> std::shared_ptr<Save> {
  try {
    auto save = Parse(text);
    if (!save->IsValid()) throw SaveDataFormatException("\"LevelSaveData\" is missing or null");
    return save;
  } catch (const std::exception& error) {
    throw SaveDataFormatException(std::string("User save is corrupted: ") + error.what());
  }
}

template <class TLevelSaveData>
auto UserSaveDataJson<TLevelSaveData>::Parse(const std::string& text) -> std::shared_ptr<Save> {
  // Not a structured binding: the field readers below capture the document.
  const auto parsed = detail::ParseWithRecordOrder(text, "LevelSaveData");
  const nlohmann::json& json = parsed.first;
  const std::vector<std::string>& order = parsed.second;
  if (!json.is_object()) throw SaveDataFormatException("the text is not a JSON object");

  std::vector<std::string> omitted;
  std::optional<int32_t> index;
  if (const auto found = json.find("MaxLevelIndexCompleted"); found != json.end() && !found->is_null()) {
    index = detail::ReadOrOmit(omitted, [&] { return detail::ReadLevelIndex(*found); });
  }
  const auto id =
      detail::ReadOrOmit(omitted, [&] { return detail::ReadOptionalString(json, "LastCompletedLevelId"); });

  const auto records = json.find("LevelSaveData");
  if (records == json.end() || records->is_null()) return std::make_shared<Save>();
  if (!records->is_object()) throw SaveDataFormatException("\"LevelSaveData\" is not an object");
  auto dictionary = detail::ReadRecords<typename Save::Dictionary>(
      *records, order, omitted, [](const std::string&, const nlohmann::json& record) {
        return std::make_shared<LevelSaveData<TLevelSaveData>>(
            detail::ReadLevelStatus(record),
            detail::ReadSaveData<TLevelSaveData>(detail::RequireMember(record, "SaveData")));
      });
  auto save = std::make_shared<Save>(std::move(dictionary), id.value_or(std::nullopt), index);
  for (std::string& what : omitted) save->Omit(std::move(what));
  return save;
}

template <class TLevelSaveData>
std::string DailyGameSaveDataJson<TLevelSaveData>::Serialize(const IDailyGameSaveData<TLevelSaveData>& data) {
  const auto* save = dynamic_cast<const Save*>(&data);
  if (save == nullptr) throw SaveDataFormatException("only a DailyGameSaveData can be written to its file");
  std::string out = "{";
  detail::AppendKey(out, "DailyLevelSaveData");
  if (!save->StoredDailyLevelSaveData()) return out + "null}";
  detail::AppendRecords(out, save->StoredDailyLevelSaveData()->Entries(),
                        [](std::string& text, const IDailyLevelSaveData<TLevelSaveData>& record) {
                          text += "\"Date\":" + nlohmann::json(Save::TextOf(record)).dump() +
                                  ",\"Id\":" + nlohmann::json(record.Id()).dump() + ',';
                        });
  return out + "}";
}

template <class TLevelSaveData>
auto DailyGameSaveDataJson<TLevelSaveData>::Parse(const std::string& text) -> std::shared_ptr<Save> {
  const auto [json, order] = detail::ParseWithRecordOrder(text, "DailyLevelSaveData");
  if (!json.is_object()) throw SaveDataFormatException("the text is not a JSON object");
  const auto records = json.find("DailyLevelSaveData");
  if (records == json.end() || records->is_null()) return std::make_shared<Save>();
  if (!records->is_object()) throw SaveDataFormatException("\"DailyLevelSaveData\" is not an object");
  std::vector<std::string> omitted;
  auto dictionary = detail::ReadRecords<typename Save::Dictionary>(
      *records, order, omitted, [](const std::string&, const nlohmann::json& record) {
        const auto date = detail::ReadOptionalString(record, "Date");
        if (!date || !ParseDailyDate(*date)) throw SaveDataFormatException("no \"Date\" of the form yyyy-MM-dd");
        return std::make_shared<DailyLevelSaveData<TLevelSaveData>>(
            detail::ReadLevelStatus(record), detail::ReadOptionalString(record, "Id").value_or(""), *date,
            detail::ReadSaveData<TLevelSaveData>(detail::RequireMember(record, "SaveData")));
      });
  auto save = std::make_shared<Save>(std::move(dictionary));
  for (std::string& what : omitted) save->Omit(std::move(what));
  return save;
}

}  // namespace User
