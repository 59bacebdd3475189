#pragma once
/// The player's save of the classic levels, one object per language: the
/// record of each level, the level last completed for the first time and the
/// highest level index won. The loaded object is shared and every change
/// mutates it in place. Its file form (UserSaveDataJson) is one JSON object:
///
///   {"LastCompletedLevelId":"L3","MaxLevelIndexCompleted":3,
///    "LevelSaveData":{"L1":{"LevelStatus":4,"SaveData":100.0}, ...}}
///
/// written in that member order; read by name in any order. A text that is
/// not of this shape, or whose "LevelSaveData" is missing or null, is corrupt.
/// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/user/user_contracts.h"
#include "ui/flow/levelflow/level_flow_models.h"

namespace User {

/// Raised by the readers of the save files; the message says what is wrong.
class SaveDataFormatException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Records by level id, in the order the ids were first stored.
template <class V>
class OrderedRecords {
 public:
  void Set(const std::string& key, V value) {
    if (const auto it = index_.find(key); it != index_.end()) {
      entries_[it->second].second = std::move(value);
      return;
    }
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
  }
  const V* Find(const std::string& key) const {
    const auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  const std::vector<std::pair<std::string, V>>& Entries() const { return entries_; }
  size_t Size() const { return entries_.size(); }

 private:
  std::vector<std::pair<std::string, V>> entries_;
  std::unordered_map<std::string, size_t> index_;
};

/// One level record; immutable once built.
template <class TLevelSaveData>
class LevelSaveData : public ILevelSaveData<TLevelSaveData> {
 public:
  LevelSaveData(UserLevelStatus levelStatus, TLevelSaveData saveData)
      : levelStatus(levelStatus), saveData(std::move(saveData)) {}
  UserLevelStatus LevelStatus() const override { return levelStatus; }
  TLevelSaveData SaveData() const override { return saveData; }

 protected:
  UserLevelStatus levelStatus;
  TLevelSaveData saveData;
};

template <class TLevelSaveData>
class UserSaveData final : public IUserSaveData<TLevelSaveData> {
 public:
  using LevelSave = typename IUserSaveData<TLevelSaveData>::LevelSave;
  using Dictionary = OrderedRecords<LevelSave>;

  /// Every field absent: not valid.
  UserSaveData() = default;
  /// The id empty, the index absent.
  explicit UserSaveData(Dictionary levelSaveData) : lastCompletedLevelId(""), levelSaveData(std::move(levelSaveData)) {}
  UserSaveData(Dictionary levelSaveData, std::optional<std::string> lastCompletedLevelId,
               std::optional<int32_t> maxLevelIndexCompleted)
      : lastCompletedLevelId(std::move(lastCompletedLevelId)),
        maxLevelIndexCompleted(maxLevelIndexCompleted),
        levelSaveData(std::move(levelSaveData)) {}

  /// A fresh save: no records, the empty id, the index absent.
  static std::shared_ptr<UserSaveData> CreateDefault() { return std::make_shared<UserSaveData>(Dictionary{}); }

  std::string LastCompletedLevelId() const override { return lastCompletedLevelId.value_or(""); }
  void LastCompletedLevelId(std::string id) override { lastCompletedLevelId = std::move(id); }

  Common::Optional<LevelSave> TryGetLevelSave(const std::string& id) const override {
    const LevelSave* found = levelSaveData ? levelSaveData->Find(id) : nullptr;
    if (found == nullptr || !*found) return Common::Optionals::Empty<LevelSave>();
    return Common::Optionals::Of(*found);
  }

  std::vector<LevelSave> FilterSaveData(
      const std::function<bool(const ILevelSaveData<TLevelSaveData>&)>& filter) const override {
    std::vector<LevelSave> accepted;
    if (!levelSaveData) return accepted;
    for (const auto& [id, save] : levelSaveData->Entries()) {
      if (save && filter(*save)) accepted.push_back(save);
    }
    return accepted;
  }

  void SaveLevel(const std::string& id, LevelSave save) override { Records().Set(id, std::move(save)); }

  void ForceLastCompletedLevel(int32_t index, const std::string& id) override {
    maxLevelIndexCompleted = index;
    lastCompletedLevelId = id;
  }

  int32_t NbLevels() const override { return levelSaveData ? static_cast<int32_t>(levelSaveData->Size()) : 0; }

  /// When absent, first set to the number of records with a winning status.
  int32_t MaxLevelIndexCompleted() const override {
    if (!maxLevelIndexCompleted) {
      maxLevelIndexCompleted = static_cast<int32_t>(
          FilterSaveData([](const ILevelSaveData<TLevelSaveData>& save) {
            return Transitions::EndGameStatusHelper::IsWinningStatus(save.LevelStatus());
          }).size());
    }
    return *maxLevelIndexCompleted;
  }
  /// Kept only when higher than a present value; stored as is when absent.
  void MaxLevelIndexCompleted(int32_t index) override {
    if (maxLevelIndexCompleted && *maxLevelIndexCompleted >= index) return;
    maxLevelIndexCompleted = index;
  }

  bool IsValid() const override { return levelSaveData.has_value(); }

  // ---- what the file holds, as stored (a read of the index above may fill it)
  const std::optional<std::string>& StoredLastCompletedLevelId() const { return lastCompletedLevelId; }
  const std::optional<int32_t>& StoredMaxLevelIndexCompleted() const { return maxLevelIndexCompleted; }
  const std::optional<Dictionary>& StoredLevelSaveData() const { return levelSaveData; }

  /// The language whose file this save was loaded from (empty when it was
  /// not loaded from a file); not written to the file.
  const std::string& Language() const { return language; }
  void Language(std::string value) { language = std::move(value); }

 private:
  Dictionary& Records() {
    if (!levelSaveData) levelSaveData.emplace();
    return *levelSaveData;
  }

  std::optional<std::string> lastCompletedLevelId;
  mutable std::optional<int32_t> maxLevelIndexCompleted;
  std::optional<Dictionary> levelSaveData;
  std::string language;
};

/// The current save as a value: equal when it wraps the same object.
template <class TLevelSaveData>
struct CurrentUserSaveData {
  std::shared_ptr<IUserSaveData<TLevelSaveData>> UserSaveData;

  static CurrentUserSaveData FromIUserSaveData(std::shared_ptr<IUserSaveData<TLevelSaveData>> save) {
    return CurrentUserSaveData{std::move(save)};
  }
  std::shared_ptr<IUserSaveData<TLevelSaveData>> ToIUserSaveData() const { return UserSaveData; }
  bool operator==(const CurrentUserSaveData&) const = default;
};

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

}  // namespace detail

/// The text form of the player save.
template <class TLevelSaveData>
struct UserSaveDataJson {
  using Save = UserSaveData<TLevelSaveData>;

  /// The save as its file text. Raises SaveDataFormatException for a save of another kind.
  static std::string Serialize(const IUserSaveData<TLevelSaveData>& data) {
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
    out += '{';
    bool first = true;
    for (const auto& [id, record] : save->StoredLevelSaveData()->Entries()) {
      if (!first) out += ',';
      first = false;
      detail::AppendKey(out, id);
      out += "{\"LevelStatus\":" + std::to_string(static_cast<int32_t>(record->LevelStatus())) +
             ",\"SaveData\":" + nlohmann::json(record->SaveData()).dump() + "}";
    }
    return out + "}}";
  }

  /// The save of a file text (the player save's reader): raises
  /// SaveDataFormatException("User save is corrupted") for a text that is not
  /// a valid save, with the detail after a colon.
  static std::shared_ptr<Save> LoadSaveData(const std::string& text) {
    try {
      auto save = Parse(text);
      if (!save->IsValid()) throw SaveDataFormatException("\"LevelSaveData\" is missing or null");
      return save;
    } catch (const std::exception& error) {
      throw SaveDataFormatException(std::string("User save is corrupted: ") + error.what());
    }
  }

 private:
  static std::shared_ptr<Save> Parse(const std::string& text) {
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
    typename Save::Dictionary dictionary;
    for (const std::string& id : order) {
      if (dictionary.Find(id) != nullptr) continue;  // a repeated name: the parsed object kept one value
      const nlohmann::json& record = records->at(id);
      if (!record.is_object()) throw SaveDataFormatException("the record of \"" + id + "\" is not an object");
      dictionary.Set(id, std::make_shared<LevelSaveData<TLevelSaveData>>(
                             detail::ReadLevelStatus(record),
                             detail::ReadSaveData<TLevelSaveData>(detail::RequireMember(record, "SaveData"))));
    }
    return std::make_shared<Save>(std::move(dictionary), detail::ReadOptionalString(json, "LastCompletedLevelId"),
                                  index);
  }
};

extern template class UserSaveData<float>;
extern template struct UserSaveDataJson<float>;

}  // namespace User
