/*
 * Plain value types that carry board events from a producer to whoever subscribes. Each struct is
 * an aggregate whose defaulted equality compares field by field, so two signals match when their
 * contents match, and a signal without fields equals every other of its type. The types hold no
 * logic and check nothing: a producer fills the fields before emitting, and a field left out keeps
 * its default.
 */
#pragma once
/// The signals the board emits. Their producers are the swipe handling, the
/// bonus words and stars, the crescent moons and the grid generation; the board
/// holds one subject of each.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/date_time.h"

namespace Lettora::Scripts::Runtime::Proto {

// A forward declaration is enough because the signals below hold pointers to it; code that
// dereferences one needs the full type.
class LetterExposer;

struct GridWordFoundSignal {
  std::string Word;  ///< as selected, upper case
  bool IsCrescentMooned = false;
  bool operator==(const GridWordFoundSignal&) const = default;
};
struct BonusWordBarCompletedSignal {
  bool operator==(const BonusWordBarCompletedSignal&) const = default;
};
struct BonusWordFoundSignal {
  // Being a set, it drops duplicates and sorts the words, so the order in which they were found is
  // lost.
  std::set<std::string> Words;  ///< every bonus word of the level so far
  bool operator==(const BonusWordFoundSignal&) const = default;
};
struct SingleBonusWordFoundSignal {
  std::string Word;
  bool operator==(const SingleBonusWordFoundSignal&) const = default;
};
struct BonusWordsClearedSignal {
  bool operator==(const BonusWordsClearedSignal&) const = default;
};
struct BonusWordsProgressTowardsNextStarSignal {
  float NormalizedValue = 0;
  int32_t Value = 0;
  // Starts at 0, so a receiver that divides by it must first rule out a default-built signal.
  int32_t OutOf = 0;
  bool operator==(const BonusWordsProgressTowardsNextStarSignal&) const = default;
};
// Numbering starts at 1, so a zero-initialised value matches no enumerator.
enum class MoveStatusType : int32_t { ValidPlay = 1, WrongWord = 2, BonusWord = 3, AlreadyPlayed = 4, BonusWordAlreadyPlayed = 5 };
enum class MoveDirectionType : int32_t { Leftward = 1, Rightward = 2, Upward = 3, Downward = 4, SingleLetter = 5 };

// Four strings sit side by side, so reordering them would still compile with positional
// initialisers but put values in the wrong fields.
struct UserPlayOccurredInfo {
  MoveStatusType MoveStatus = MoveStatusType::WrongWord;
  MoveDirectionType MoveDirection = MoveDirectionType::SingleLetter;
  int32_t LevelIndex = 0;
  std::string LatticeType;
  std::string LevelId;
  std::string Word;
  std::string Direction;  ///< sent as "move_direction"
  bool Embedded = false;  ///< sent as "embedded"
  bool operator==(const UserPlayOccurredInfo&) const = default;
};
struct AutoShuffleOccurredInfo {
  std::string LevelId;
  bool operator==(const AutoShuffleOccurredInfo&) const = default;
};
struct GridGeneratedInfo {
  std::string LevelId;
  int32_t LevelIndex = 0;
  std::string LatticeType;
  bool Shuffled = false;
  bool LoadedFromSave = false;
  int32_t GridWidth = 0;
  int32_t GridHeight = 0;
  // Floats are compared exactly, so a tiny rounding difference makes two infos unequal, and a NaN
  // makes an info unequal even to itself.
  float GridColumnStandardDeviation = 0;
  float LetterCountStandardDeviation = 0;
  float GridColumnMean = 0;
  float LetterCountMean = 0;
  float GameZoneRatio = 0;
  int32_t CoinBalanceAtGeneration = 0;
  uint32_t Seed = 0;
  int32_t TreasureAmount = 0;
  bool operator==(const GridGeneratedInfo&) const = default;
};
struct WantToOpenBonusWordPopup {
  bool operator==(const WantToOpenBonusWordPopup&) const = default;
};
struct CrescentMoonsWordGenerated {
  // Non-owning pointers, compared by address and in order: {a, b} differs from {b, a}. A receiver
  // that keeps the signal must not outlive the exposers.
  std::vector<LetterExposer*> Exposers;
  float LetterRatio = 1;
  bool operator==(const CrescentMoonsWordGenerated&) const = default;
};
struct CrescentMoonCollected {
  // Null unless the producer sets it.
  LetterExposer* Exposer = nullptr;
  bool operator==(const CrescentMoonCollected&) const = default;
};
struct WantToBackFromDailyPuzzleSignal {
  bool operator==(const WantToBackFromDailyPuzzleSignal&) const = default;
};
struct WantToBlockDailyPuzzleLevel {
  engine::core::DateTime dateToBlock;
  bool operator==(const WantToBlockDailyPuzzleLevel&) const = default;
};

}  // namespace Lettora::Scripts::Runtime::Proto
