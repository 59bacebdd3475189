#pragma once
/// The JSON reading and writing of the two save files. Included by the files
/// that make the file forms (the library, for float) and by code that needs
/// them for another record type; everything else sees only their declarations.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "shared/saves/daily_game_save_data.h"
#include "shared/saves/user_save_data.h"

namespace User {

namespace detail {

/// A record's stored data: a JSON number for an arithmetic type, else the
/// type's own JSON reading.
template <class T>
T ReadSaveData(const nlohmann::json& value) {
  if constexpr (std::is_arithmetic_v<T>) {
    if (!value.is_number()) throw SaveDataFormatException("\"SaveData\" is not a number");
  }
  return value.get<T>();
}

inline UserLevelStatus ReadLevelStatus(const nlohmann::json& record) {
  const auto found = record.find("LevelStatus");
  if (found == record.end() || !found->is_number_integer()) {
    throw SaveDataFormatException("\"LevelStatus\" is not an integer");
  }
  const auto value = found->get<int64_t>();
  if (value < INT32_MIN || value > INT32_MAX) throw SaveDataFormatException("\"LevelStatus\" is out of range");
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
inline std::pair<nlohmann::json, std::vector<std::string>> ParseWithRecordOrder(const std::string& text,
                                                                                const std::string& recordsKey) {
  std::vector<std::string> order;
  std::string topKey;
  nlohmann::json json = nlohmann::json::parse(
      text, [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        if (event == nlohmann::json::parse_event_t::key) {
          if (depth == 1) topKey = parsed.get<std::string>();
          if (depth == 2 && topKey == recordsKey) order.push_back(parsed.get<std::string>());
        }
        return true;
      });
  return {std::move(json), std::move(order)};
}

/// Appends `"key":` to a JSON text being built.
inline void AppendKey(std::string& out, const std::string& key) {
  out += nlohmann::json(key).dump();
  out += ':';
}

/// The records of the object `records` in the order the text gave their names
/// (`order`), each checked to be an object and made by `make(name, record)`; a
/// repeated name keeps the one value the parsed object kept.
template <class Dictionary, class Make>
Dictionary ReadRecords(const nlohmann::json& records, const std::vector<std::string>& order, Make&& make) {
  Dictionary dictionary;
  for (const std::string& name : order) {
    if (dictionary.Find(name) != nullptr) continue;
    const nlohmann::json& record = records.at(name);
    if (!record.is_object()) throw SaveDataFormatException("the record of \"" + name + "\" is not an object");
    dictionary.Set(name, make(name, record));
  }
  return dictionary;
}

/// Appends the records of `entries` as one object, in their order:
/// `{"<key>":{"LevelStatus":…,"SaveData":…<more>},…}`, `more(out, record)`
/// writing the members a record has after those two.
template <class Entries, class More>
void AppendRecords(std::string& out, const Entries& entries, More&& more) {
  out += '{';
  bool first = true;
  for (const auto& [key, record] : entries) {
    if (!first) out += ',';
    first = false;
    AppendKey(out, key);
    out += "{\"LevelStatus\":" + std::to_string(static_cast<int32_t>(record->LevelStatus())) +
           ",\"SaveData\":" + nlohmann::json(record->SaveData()).dump();
    more(out, *record);
    out += '}';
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
  out += save->StoredMaxLevelIndexCompleted() ? std::to_string(*save->StoredMaxLevelIndexCompleted()) : "null";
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
  const auto [json, order] = detail::ParseWithRecordOrder(text, "LevelSaveData");
  if (!json.is_object()) throw SaveDataFormatException("the text is not a JSON object");

  std::optional<int32_t> index;
  if (const auto found = json.find("MaxLevelIndexCompleted"); found != json.end() && !found->is_null()) {
    if (!found->is_number_integer()) throw SaveDataFormatException("\"MaxLevelIndexCompleted\" is not an integer");
    const auto value = found->get<int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) {
      throw SaveDataFormatException("\"MaxLevelIndexCompleted\" is out of range");
    }
    index = static_cast<int32_t>(value);
  }

  const auto records = json.find("LevelSaveData");
  if (records == json.end() || records->is_null()) return std::make_shared<Save>();
  if (!records->is_object()) throw SaveDataFormatException("\"LevelSaveData\" is not an object");
  auto dictionary = detail::ReadRecords<typename Save::Dictionary>(
      *records, order, [](const std::string&, const nlohmann::json& record) {
        return std::make_shared<LevelSaveData<TLevelSaveData>>(
            detail::ReadLevelStatus(record),
            detail::ReadSaveData<TLevelSaveData>(detail::RequireMember(record, "SaveData")));
      });
  return std::make_shared<Save>(std::move(dictionary), detail::ReadOptionalString(json, "LastCompletedLevelId"),
                                index);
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
                          text += ",\"Date\":" + nlohmann::json(Save::TextOf(record)).dump() +
                                  ",\"Id\":" + nlohmann::json(record.Id()).dump();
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
  auto dictionary = detail::ReadRecords<typename Save::Dictionary>(
      *records, order, [](const std::string& key, const nlohmann::json& record) {
        const auto date = detail::ReadOptionalString(record, "Date");
        if (!date || !ParseDailyDate(*date)) {
          throw SaveDataFormatException("the record of \"" + key + "\" has no \"Date\" of the form yyyy-MM-dd");
        }
        return std::make_shared<DailyLevelSaveData<TLevelSaveData>>(
            detail::ReadLevelStatus(record), detail::ReadOptionalString(record, "Id").value_or(""), *date,
            detail::ReadSaveData<TLevelSaveData>(detail::RequireMember(record, "SaveData")));
      });
  return std::make_shared<Save>(std::move(dictionary));
}

}  // namespace User
