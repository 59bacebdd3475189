#pragma once
/// The level checkpoint record and its JSON text: one object, members in
/// declaration order, no indentation, enumerations as integers, a character
/// as a one-character string, a duration as "[-][d.]hh:mm:ss[.fffffff]".
/// Absent members read as their defaults.
///
/// Reading is whole before use: `ParseProtoSaveData` refuses text that is not
/// the record's shape (wrong JSON kinds, integers out of range), and
/// `ValidateProtoSaveData` refuses a record whose counts, word ids, cell
/// positions or letter states could not describe one board, so a restore
/// never meets an index outside its lists.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "board/generator/grid_types.h"

namespace Lettora::Scripts::Runtime::Proto {

/// The format version; a file of any other value is never restored.
inline constexpr int32_t COMPATIBILITY_VERSION = 20230601;

/// One letter cell of the grid or of the found-words display.
struct CellSaveData {
  float XWithSpace = 0;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t WordId = 0;
  std::string Letter;
  int32_t LetterState = 0;
  bool Hinted = false;
  bool IsCrescentMooned = false;
  bool HasCoin = false;
  friend bool operator==(const CellSaveData&, const CellSaveData&) = default;
};

/// The timed daily puzzle's timer; durations in 100-nanosecond ticks.
struct TimerSaveData {
  bool IsTimeUsed = false;
  int64_t remainingtime = 0;
  int64_t duration = 0;
  friend bool operator==(const TimerSaveData&, const TimerSaveData&) = default;
};

struct ProtoSaveData {
  int32_t SavedCompatibilityVersion = 0;
  int32_t GridWidth = 0;
  int32_t GridHeight = 0;
  std::vector<std::string> ManagedWords;
  float LetterRatio = 0;
  bool Inversed = false;
  int32_t ActualWidth = 0;
  int32_t ActualHeight = 0;
  std::vector<char16_t> Words;
  std::vector<int32_t> WordsLength;
  std::vector<int32_t> WordsStartIndex;
  std::vector<IdOrientationAndDirection> WordsUsedIndices;
  std::vector<std::string> CurrentGridWords;
  std::vector<int32_t> CurrentGridIds;
  std::vector<std::string> WordsFound;
  std::vector<std::string> BonusWordsFound;
  int32_t CurrentGridStarsGainFromBonusWords = 0;
  int32_t CurrentGridBonusWordsAlreadyConsumedForStarGainCount = 0;
  int32_t CurrentLevel = 0;
  std::map<std::string, int32_t> LineDic;
  std::map<std::string, int32_t> ColumnDic;
  std::vector<Proto::CellSaveData> CellSaveData;
  std::vector<std::vector<Proto::CellSaveData>> TopCellSaveData;
  float GameZoneRatio = 0;
  uint32_t Seed = 0;
  int32_t LevelType = 0;
  int32_t CoinsToFind = 0;
  int32_t CoinsFound = 0;
  float TimerRemainingTime = 0;
  TimerSaveData TimerSave;
  friend bool operator==(const ProtoSaveData&, const ProtoSaveData&) = default;
};

/// The record's JSON text.
std::string SerializeProtoSaveData(const ProtoSaveData& record);
/// The record of a JSON text; raises nlohmann::json::exception on text that is not one.
ProtoSaveData ParseProtoSaveData(const std::string& text);
/// Why the record cannot describe a board, or nothing when it can.
std::optional<std::string> ValidateProtoSaveData(const ProtoSaveData& record);

/// A duration in 100-nanosecond ticks as "[-][d.]hh:mm:ss[.fffffff]", and back
/// (std::invalid_argument on other text).
std::string FormatDuration(int64_t ticks);
int64_t ParseDuration(const std::string& text);

}  // namespace Lettora::Scripts::Runtime::Proto
