#pragma once
/// Bonus-word stars: a count of bonus words that carries over from level to
/// level (one preference per language) and turns into one level star per N
/// words, a dial that shows the way to the next star, and the wait for the
/// star timeline with its 10 s fail-safe.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/io/preferences.h"
#include "engine/rx/disposable.h"
#include "platform/config/config_values.h"

namespace Lettora::Scripts::Runtime::Proto {

class DataOrientedLetterSolverScript;

/// The carried-over count, "currentBonusWordsCount_<language>". Reading an
/// absent key creates it with 0; every write is saved at once.
class BonusWordsCount {
 public:
  BonusWordsCount(std::shared_ptr<engine::io::IPreferences> preferences, std::function<std::string()> language);
  static std::string Key(const std::string& language) { return "currentBonusWordsCount_" + language; }
  int32_t Get() const;
  void Set(int32_t value) const;

 private:
  std::shared_ptr<engine::io::IPreferences> preferences;
  std::function<std::string()> language;
};

/// Whole stars a count makes and what is left for the dial.
struct BonusStarConversion {
  int32_t stars = 0;
  int32_t remaining = 0;
  bool operator==(const BonusStarConversion&) const = default;
};
/// A count that does not reach N (or N below 1) makes no star.
BonusStarConversion ConvertBonusWordsToStars(int32_t count, int32_t perStar);

/// The board's bonus-word and star operations.
class BonusStars {
 public:
  static constexpr double kFailSafeSeconds = 10.0;
  static constexpr float kUnchangedProgress = 0.0001f;

  BonusStars(std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config,
             std::shared_ptr<engine::io::IPreferences> preferences, std::function<std::string()> language);
  ~BonusStars();

  const BonusWordsCount& Count() const { return count; }

  /// N: 5, or 3 while the star-boost discount is active (configuration values).
  int32_t GetInGameBonusWordsCountNeededToUnlockStar(const DataOrientedLetterSolverScript& board) const;
  /// count / N; emits the progress signal (fractional part, count, N).
  float GetProgressTowardsNextStarFromBonusWordsAndNotify(DataOrientedLetterSolverScript& board) const;
  /// Records a level bonus word; counted (Classic levels only) and signalled.
  void AddBonusWordFoundToHashSetAndNotifyIt(DataOrientedLetterSolverScript& board, const std::string& word,
                                             bool withVibrations, bool incrementBonusWordFoundCount) const;
  void ClearBonusWordFoundHashSetAndNotifyIt(DataOrientedLetterSolverScript& board) const;
  /// Turns full sets into stars one after the other (each behind the dial's
  /// fill and the star timeline), then draws the remainder on the dial.
  void UpdateProgressOfStarGainFromBonusWord(DataOrientedLetterSolverScript& board);
  void SetWaitingForStarBonusFullCompletionWithFailsafe(DataOrientedLetterSolverScript& board);
  void InformAddStarFromBonusTimeLineFullCompleted(DataOrientedLetterSolverScript& board);

 private:
  void DrawDial(DataOrientedLetterSolverScript& board, float progress);
  void OnDialFull(DataOrientedLetterSolverScript& board);

  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config;
  BonusWordsCount count;
  engine::rx::SerialDisposable failSafe;
};

}  // namespace Lettora::Scripts::Runtime::Proto
