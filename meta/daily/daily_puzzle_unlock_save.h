#pragma once
/// The daily puzzle's paid-for and time-blocked dates of one language, and
/// their file form: compact JSON such as
/// {"UnlockedDateData":{"UnlockedDate":["2023-03-14"]},"blockedDateData":{"BlockedDate":[]}}.

#include <string>
#include <vector>

#include "engine/core/date_time.h"

namespace Lettora::Scripts::Runtime::DailyPuzzle {

/// "yyyy-MM-dd" of the date alone, Gregorian, ASCII digits whatever the locale.
std::string DailyPuzzleDateKey(const engine::core::DateTime& date);

/// The older dates the player has paid for, in the order they were paid.
class DailyPuzzleUnlocked {
 public:
  DailyPuzzleUnlocked() = default;
  explicit DailyPuzzleUnlocked(std::vector<std::string> dates) : unlocked(std::move(dates)) {}
  const std::vector<std::string>& Unlocked() const { return unlocked; }
  void AddUnlock(const std::string& key) { unlocked.push_back(key); }
  bool operator==(const DailyPuzzleUnlocked&) const = default;

 private:
  std::vector<std::string> unlocked;
};

/// The dates lost on time; a date blocked twice is listed twice.
class DailyPuzzleBlocked {
 public:
  DailyPuzzleBlocked() = default;
  explicit DailyPuzzleBlocked(std::vector<std::string> dates) : blocked(std::move(dates)) {}
  const std::vector<std::string>& Blocked() const { return blocked; }
  void AddBlock(const std::string& key) { blocked.push_back(key); }
  void RemoveBlockIfPresent(const std::string& key);
  bool operator==(const DailyPuzzleBlocked&) const = default;

 private:
  std::vector<std::string> blocked;
};

class DailyPuzzleSaveMetaData {
 public:
  DailyPuzzleSaveMetaData() = default;
  explicit DailyPuzzleSaveMetaData(DailyPuzzleUnlocked unlocked) : unlocked(std::move(unlocked)) {}
  DailyPuzzleUnlocked& DateUnlocked() { return unlocked; }
  DailyPuzzleBlocked& DateBlocked() { return blocked; }
  const DailyPuzzleUnlocked& DateUnlocked() const { return unlocked; }
  const DailyPuzzleBlocked& DateBlocked() const { return blocked; }
  bool operator==(const DailyPuzzleSaveMetaData&) const = default;

 private:
  DailyPuzzleUnlocked unlocked;
  DailyPuzzleBlocked blocked;
};

/// The file forms. The readers throw (std::invalid_argument or the JSON
/// reader's errors) on anything but the form above; a missing list reads empty.
struct DailyPuzzleUnlockSaveJson {
  static DailyPuzzleSaveMetaData FromJson(const std::string& text);
  static std::string ToJson(const DailyPuzzleSaveMetaData& save);
  /// The legacy file: {"UnlockedDate":[...]} alone.
  static DailyPuzzleUnlocked LegacyFromJson(const std::string& text);
};

}  // namespace Lettora::Scripts::Runtime::DailyPuzzle
