#pragma once
/// The contracts of the player's data: the status of a level record, one
/// level record, the classic save and the daily save, the streams through
/// which the save reaches the game, and the signals of the saves' start-up
/// steps. No behaviour; the user library implements them and the features
/// read the save only through them. Generic over TLevelSaveData, what one
/// level record stores (the shipped game: float), or over TLevelConfigData,
/// the game's level payload.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/rx/types.h"
#include "foundations/optional/optional.h"
#include "foundations/streams/observable_contract.h"
#include "platform/config/level_configuration.h"

namespace User {

/// 1 to 4 are the winning statuses.
enum class UserLevelStatus : int32_t {
  Win1Star = 1,
  Win2Stars = 2,
  Win3Stars = 3,
  WinPerfect = 4,
  Lose = 5,
  Locked = 6,
  Started = 7,
};

struct DailyGameConst {
  /// How a daily puzzle's date is written and read.
  static constexpr std::string_view DailyGameDateFormat = "yyyy-MM-dd";
};

/// One level record.
template <class TLevelSaveData>
class ILevelSaveData {
 public:
  virtual ~ILevelSaveData() = default;
  virtual UserLevelStatus LevelStatus() const = 0;
  virtual TLevelSaveData SaveData() const = 0;
};

/// One daily puzzle's record.
template <class TLevelSaveData>
class IDailyLevelSaveData : public ILevelSaveData<TLevelSaveData> {
 public:
  virtual engine::core::DateTime Date() const = 0;
  /// The id of the daily level.
  virtual std::string Id() const = 0;
};

/// The save of the classic levels, one per language.
template <class TLevelSaveData>
class IUserSaveData {
 public:
  using LevelSave = std::shared_ptr<ILevelSaveData<TLevelSaveData>>;

  virtual ~IUserSaveData() = default;
  virtual std::string LastCompletedLevelId() const = 0;
  virtual void LastCompletedLevelId(std::string id) = 0;
  virtual Common::Optional<LevelSave> TryGetLevelSave(const std::string& id) const = 0;
  virtual std::vector<LevelSave> FilterSaveData(const std::function<bool(const ILevelSaveData<TLevelSaveData>&)>& filter) const = 0;
  virtual void SaveLevel(const std::string& id, LevelSave save) = 0;
  virtual void ForceLastCompletedLevel(int32_t index, const std::string& id) = 0;
  virtual int32_t NbLevels() const = 0;
  virtual int32_t MaxLevelIndexCompleted() const = 0;
  virtual void MaxLevelIndexCompleted(int32_t index) = 0;
  virtual bool IsValid() const = 0;
};

/// The save of the daily puzzles.
template <class TLevelSaveData>
class IDailyGameSaveData {
 public:
  using DailySave = std::shared_ptr<IDailyLevelSaveData<TLevelSaveData>>;

  virtual ~IDailyGameSaveData() = default;
  virtual Common::Optional<DailySave> DailyLevelSave(const engine::core::DateTime& date) const = 0;
  virtual void SaveLevel(DailySave levelSave) = 0;
  virtual std::vector<DailySave> FilterDailySaveData(
      const std::function<bool(const IDailyLevelSaveData<TLevelSaveData>&)>& filter) const = 0;
};

/// The loaded save.
template <class TLevelSaveData>
class IUserSaveDataStream : public virtual Common::IObservable<std::shared_ptr<IUserSaveData<TLevelSaveData>>> {};
/// Each save to write.
template <class TLevelSaveData>
class IUserSaveDataToSaveStream : public virtual Common::IObservable<std::shared_ptr<IUserSaveData<TLevelSaveData>>> {};
/// Saves changed by features outside the level flow, merged into the saves to write.
template <class TLevelSaveData>
class IAdditionalSaveDataStream : public virtual Common::IObservable<std::shared_ptr<IUserSaveData<TLevelSaveData>>> {};
/// The latest save, replayed to late subscribers.
template <class TLevelSaveData>
class ILastUserSaveDataStream : public virtual Common::IObservable<std::shared_ptr<IUserSaveData<TLevelSaveData>>> {};
/// The level at the highest completed index, if any, replayed to late subscribers.
template <class TLevelConfigData>
class IUserLastCompletedLevelStream
    : public virtual Common::IObservable<
          Common::Optional<std::shared_ptr<Common::LevelConfig::ILevelConfiguration<TLevelConfigData>>>> {};
/// A level index chosen in the debug panel.
class IDebugPanelLastCompletedLevelIdStream : public virtual Common::IObservable<int32_t> {};
/// A request of the debug panel to clear the daily save.
class IDebugPanelDailyGameSaveClearStream : public virtual Common::IObservable<engine::rx::Unit> {};

/// Start-up step of the player save.
struct WantToInitializeUserSaveDataInfo {
  bool operator==(const WantToInitializeUserSaveDataInfo&) const = default;
};
struct UserSaveDataInitializedInfo {
  bool operator==(const UserSaveDataInitializedInfo&) const = default;
};
/// Start-up step of the daily puzzle save.
struct WantToInitializeDailyGameSaveDataInfo {
  bool operator==(const WantToInitializeDailyGameSaveDataInfo&) const = default;
};
struct DailyGameSaveDataInitialized {
  bool operator==(const DailyGameSaveDataInitialized&) const = default;
};

}  // namespace User
