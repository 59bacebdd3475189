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
/// A field the reader refuses inside an object that is of the shape (an index
/// outside 0..kMaxLevelIndex, an id that is not a string, a record with a bad
/// status or data) is left out and the rest is kept (Omitted says what went).
/// The float data is read and written within the float range: a number past
/// it reads as the greatest float of its sign, and a value that JSON cannot
/// hold is written as the nearest one it can (infinities as the greatest
/// floats, NaN as 0), so a written save always reads back.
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

#include "shared/user/user_contracts.h"
#include "shared/levels/level_flow_models.h"

namespace User {

/// The greatest level index a save may hold: far past any game played, and
/// far enough below the 32-bit limit that the arithmetic on level indexes
/// (the next level, an index plus one) never overflows.
inline constexpr int32_t kMaxLevelIndex = 1'000'000;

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

  /// What the reader left out of the file (a refused field, a record), one
  /// phrase each; empty when all of it was read. Not written to the file.
  const std::vector<std::string>& Omitted() const { return omitted; }
  void Omit(std::string what) { omitted.push_back(std::move(what)); }

 private:
  Dictionary& Records() {
    if (!levelSaveData) levelSaveData.emplace();
    return *levelSaveData;
  }

  std::optional<std::string> lastCompletedLevelId;
  mutable std::optional<int32_t> maxLevelIndexCompleted;
  std::optional<Dictionary> levelSaveData;
  std::string language;
  std::vector<std::string> omitted;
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

/// The text form of the player save (defined in save_data_json.h, made for
/// float in the library, so only the files that write or read it compile JSON).
template <class TLevelSaveData>
struct UserSaveDataJson {
  using Save = UserSaveData<TLevelSaveData>;

  /// The save as its file text. Raises SaveDataFormatException for a save of another kind.
  static std::string Serialize(const IUserSaveData<TLevelSaveData>& data);

  /// The save of a file text (the player save's reader): raises
  /// SaveDataFormatException("User save is corrupted") for a text that is not
  /// a valid save, with the detail after a colon.
  static std::shared_ptr<Save> LoadSaveData(const std::string& text);

 private:
  static std::shared_ptr<Save> Parse(const std::string& text);
};

extern template class UserSaveData<float>;
extern template struct UserSaveDataJson<float>;

}  // namespace User
