#pragma once
/// The shipped game's level and category payloads, the level area's small
/// enumerations and the value a click on a level makes.
///
/// A LevelConfigData is authored in the level configuration asset with the
/// eight members below, read once at load and never changed; a generated
/// level shares the very payload object of the level it replays.

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/config/level_configuration.h"

namespace Lettora::Scripts::Runtime::Levels {

/// One level's content. Members in authored order.
class LevelConfigData {
 public:
  LevelConfigData(std::string batch, int32_t index, int32_t nbWords, int32_t nbLetters, std::string theme,
                  std::string subTheme, std::vector<std::string> words, int32_t treasureAmount);

  /// The authoring batch; carried, read by nothing.
  const std::string& Batch() const { return batch; }
  int32_t Index() const { return index; }
  /// As authored; play counts Words() instead.
  int32_t NbWords() const { return nbWords; }
  int32_t NbLetters() const { return nbLetters; }
  const std::string& Theme() const { return theme; }
  /// Shown above the grid of a classic level.
  const std::string& SubTheme() const { return subTheme; }
  const std::vector<std::string>& Words() const { return words; }
  /// Coins placed in the grid.
  int32_t TreasureAmount() const { return treasureAmount; }

  /// "Index: 3 - NbWords: 2 - ... - Words: \"cat, dog\""; the words size is counted, the batch left out.
  std::string ToString() const;

  bool operator==(const LevelConfigData&) const = default;

 private:
  std::string batch;
  int32_t index;
  int32_t nbWords;
  int32_t nbLetters;
  std::string theme;
  std::string subTheme;
  std::vector<std::string> words;
  int32_t treasureAmount;
};

/// The category payload: no members.
class CategoryConfigurationData {
 public:
  bool operator==(const CategoryConfigurationData&) const = default;
};

/// Visual state of one item of the level list.
enum class LevelListItemVisualState : int32_t {
  Unlocked = 0,
  Completed = 1,
  RewardedAdLocked = 2,
  RequiredCompletedLevelsLocked = 3,
};

/// What a click on a level leads to.
enum class ClickedLevelIntent : int32_t {
  LevelIsPlayable = 1,
  DisplayRewardedAd = 2,
  // No rule of either game asks for these two.
  MustBePremium = 3,
  MustBePurchased = 4,
  MustCompleteMoreLevels = 5,
};

/// Which view of the level menu shows.
enum class SplashMenuState : int32_t {
  Category = 0,
  Level = 1,
};

/// A clicked level and what the click leads to. Equal when both hold the same
/// configuration object (not an equal one) and the same intent.
template <class TLevelConfigData>
struct LevelClickedInfo {
  std::shared_ptr<Common::LevelConfig::ILevelConfiguration<TLevelConfigData>> LevelConfiguration;
  Levels::ClickedLevelIntent ClickedLevelIntent = Levels::ClickedLevelIntent::LevelIsPlayable;

  bool operator==(const LevelClickedInfo&) const = default;
};

}  // namespace Lettora::Scripts::Runtime::Levels

namespace nlohmann {

/// The authored form: the eight members by their names, each required with
/// its type; integers through the checked reader (a float or an out-of-range
/// number is refused, never cast).
template <>
struct adl_serializer<Lettora::Scripts::Runtime::Levels::LevelConfigData> {
  static Lettora::Scripts::Runtime::Levels::LevelConfigData from_json(const json& value);
};

/// The authored form is an empty object.
template <>
struct adl_serializer<Lettora::Scripts::Runtime::Levels::CategoryConfigurationData> {
  static Lettora::Scripts::Runtime::Levels::CategoryConfigurationData from_json(const json& value);
};

}  // namespace nlohmann
