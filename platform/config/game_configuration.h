#pragma once
/// The levels of one language: the game configuration (categories and classic
/// levels, with generated levels past the last configured one) and the daily
/// configuration (daily-puzzle levels by date).
///
/// Lookups, in short:
/// - GetLevelConfiguration(i): i <= 0 → the first level; 1..n → the level at
///   that position; past n → a generated level when the generator answers,
///   else the first level;
/// - TryGetNextLevel(i): the level whose index is i + 1, else a generated one, else empty
///   (empty for the greatest int32);
/// - GetDailyPuzzleForDate(d, k): the level configured for that day and index;
///   past the last configured day the days cycle through the daily levels in
///   date order; a missing day before the last one raises ArgumentOutOfRangeException("date").
///
/// Immutable once built; main thread only.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/date_format.h"
#include "foundations/optional/optional.h"
#include "foundations/result/argument_errors.h"
#include "platform/config/key_errors.h"
#include "platform/config/level_configuration.h"
#include "platform/config/ordered_table.h"

namespace Common::LevelConfig {

/// Where a generated level takes its content from.
struct VirtualLevelInfo {
  /// Appended to the reused level's id.
  std::string virtualIDPostFix;
  /// The index the generated level takes.
  int32_t virtualIndex = 0;
  /// The LevelIndex of the configured level whose content is reused.
  int32_t originalIndex = 0;
  bool isVirtual = false;
  bool operator==(const VirtualLevelInfo&) const = default;
};

/// The game's generator of levels past the last configured one.
class IVirtualLevelGenerationService {
 public:
  virtual ~IVirtualLevelGenerationService() = default;
  virtual Common::Optional<VirtualLevelInfo> GetVirtualLevelInfo(int32_t wantedIndex, int32_t realLevelsCount) = 0;
};

template <class TLevelConfigData, class TCategoryConfigData>
class IGameConfiguration {
 public:
  using Level = std::shared_ptr<ILevelConfiguration<TLevelConfigData>>;
  using Category = std::shared_ptr<ICategoryConfiguration<TLevelConfigData, TCategoryConfigData>>;
  virtual ~IGameConfiguration() = default;

  virtual const std::string& Language() const = 0;
  virtual const std::string& Version() const = 0;
  virtual bool ContainsCategory(const std::string& categoryId) const = 0;
  virtual Common::Optional<Level> TryGetNextLevel(int32_t currentLevelIndex) const = 0;
  virtual Level GetLevelConfiguration(int32_t levelIndex) const = 0;
  /// KeyNotFoundException for an id the configuration lacks (test with ContainsCategory first).
  virtual const Category& GetCategoryConfiguration(const std::string& categoryId) const = 0;
  /// (id, category) in asset order.
  virtual const std::vector<std::pair<std::string, Category>>& CategoryConfigurations() const = 0;
};

template <class TLevelConfigData, class TCategoryConfigData>
class GameConfiguration final : public IGameConfiguration<TLevelConfigData, TCategoryConfigData> {
  using Base = IGameConfiguration<TLevelConfigData, TCategoryConfigData>;

 public:
  using Level = typename Base::Level;
  using Category = typename Base::Category;
  using CategoryTable = detail::OrderedTable<Category>;

  /// `levelConfigurationsList` holds at least one level; a repeated level id raises DuplicateKeyException.
  GameConfiguration(std::string version, std::vector<Level> levelConfigurationsList,
                    CategoryTable categoryConfigurations,
                    std::shared_ptr<IVirtualLevelGenerationService> virtualLevelGenerationService, std::string lang)
      : language_(std::move(lang)),
        version_(std::move(version)),
        categoryConfigurations_(std::move(categoryConfigurations)),
        levelConfigurationsList_(std::move(levelConfigurationsList)),
        virtualLevelGenerationService_(std::move(virtualLevelGenerationService)) {
    levelConfigurations_.Reserve(levelConfigurationsList_.size());
    for (const Level& level : levelConfigurationsList_) levelConfigurations_.Add(level->Id(), level);
  }

  const std::string& Language() const override { return language_; }
  const std::string& Version() const override { return version_; }
  bool ContainsCategory(const std::string& categoryId) const override {
    return categoryConfigurations_.Contains(categoryId);
  }
  bool ContainsLevel(const std::string& levelId) const { return levelConfigurations_.Contains(levelId); }

  Common::Optional<Level> TryGetNextLevel(int32_t currentLevelIndex) const override {
    // The last index there is has no next level (the save keeps indexes far below it).
    if (currentLevelIndex == std::numeric_limits<int32_t>::max()) return Common::Optionals::Empty<Level>();
    const int32_t next = currentLevelIndex + 1;
    if (Level found = FindByIndex(next)) return Common::Optional<Level>(std::move(found), true);
    const auto info = virtualLevelGenerationService_->GetVirtualLevelInfo(next, LevelCount());
    if (!info.HasValue()) return Common::Optionals::Empty<Level>();
    if (Level original = FindByIndex(info.Value().originalIndex)) {
      return Common::Optional<Level>(Generated(*original, info.Value()), true);
    }
    return Common::Optionals::Empty<Level>();
  }

  Level GetLevelConfiguration(int32_t levelIndex) const override {
    if (levelIndex <= 0) return levelConfigurationsList_.front();
    if (levelIndex <= LevelCount()) return levelConfigurationsList_[static_cast<size_t>(levelIndex) - 1];
    const auto info = virtualLevelGenerationService_->GetVirtualLevelInfo(levelIndex, LevelCount());
    if (info.HasValue()) {
      if (Level original = FindByIndex(info.Value().originalIndex)) return Generated(*original, info.Value());
    }
    return levelConfigurationsList_.front();
  }

  const Category& GetCategoryConfiguration(const std::string& categoryId) const override {
    return categoryConfigurations_.At(categoryId);
  }
  const std::vector<std::pair<std::string, Category>>& CategoryConfigurations() const override {
    return categoryConfigurations_.Entries();
  }
  /// Every classic level in play order.
  const std::vector<Level>& LevelConfigurationsList() const { return levelConfigurationsList_; }

 private:
  int32_t LevelCount() const { return static_cast<int32_t>(levelConfigurationsList_.size()); }

  Level FindByIndex(int32_t index) const {
    for (const Level& level : levelConfigurationsList_) {
      if (level->LevelIndex() == index) return level;
    }
    return nullptr;
  }

  /// A new object on every call: generated levels are never cached.
  static Level Generated(const ILevelConfiguration<TLevelConfigData>& original, const VirtualLevelInfo& info) {
    return std::make_shared<LevelConfiguration<TLevelConfigData>>(
        info.virtualIndex, original.Id() + info.virtualIDPostFix, original.CategoryId(), original.LevelType(),
        original.Date(), original.DailyIndex(), info.isVirtual, original.LevelConfigData(), original.RequireAdDisplay(),
        original.RequiredCompletedLevels(), original.Premium());
  }

  std::string language_;
  std::string version_;
  detail::OrderedTable<Level> levelConfigurations_;
  CategoryTable categoryConfigurations_;
  std::vector<Level> levelConfigurationsList_;
  std::shared_ptr<IVirtualLevelGenerationService> virtualLevelGenerationService_;
};

template <class TLevelConfigData>
class IDailyGameConfiguration {
 public:
  using Level = std::shared_ptr<ILevelConfiguration<TLevelConfigData>>;
  using LevelTable = detail::OrderedTable<Level>;
  virtual ~IDailyGameConfiguration() = default;

  virtual const std::string& Language() const = 0;
  virtual const std::string& Version() const = 0;
  virtual const LevelTable& LevelsById() const = 0;
  virtual Level GetDailyPuzzleForDate(const engine::core::DateTime& date, int32_t index) const = 0;
};

template <class TLevelConfigData>
class DailyGameConfiguration final : public IDailyGameConfiguration<TLevelConfigData> {
  using Base = IDailyGameConfiguration<TLevelConfigData>;

 public:
  using Level = typename Base::Level;
  using LevelTable = typename Base::LevelTable;

  DailyGameConfiguration(std::string lang, std::string version, LevelTable levelsByIds)
      : language_(std::move(lang)), version_(std::move(version)), levelsById_(std::move(levelsByIds)) {}

  const std::string& Language() const override { return language_; }
  const std::string& Version() const override { return version_; }
  const LevelTable& LevelsById() const override { return levelsById_; }

  Level GetDailyPuzzleForDate(const engine::core::DateTime& date, int32_t index) const override {
    for (const auto& [id, level] : levelsById_.Entries()) {
      const engine::core::DateTime& day = level->Date();
      if (day.Year() == date.Year() && day.Month() == date.Month() && day.Day() == date.Day() &&
          level->DailyIndex() == index) {
        return level;
      }
    }
    if (levelsById_.Size() == 0) throw Common::InvalidOperationException("Sequence contains no elements");
    std::vector<Level> sorted;
    sorted.reserve(levelsById_.Size());
    for (const auto& entry : levelsById_.Entries()) sorted.push_back(entry.second);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Level& a, const Level& b) { return a->Date() < b->Date(); });
    const Level& last = sorted.back();
    if (last->Date() > date) {
      throw Brovik::Common::ArgumentOutOfRangeException(
          "date", "Missing date " + engine::core::FormatDateTime(date, "G", engine::core::Culture::Current()) +
                      " in daily puzzle !");
    }
    const int64_t days = (date - last->Date()).Days();
    const auto position = static_cast<size_t>(days % static_cast<int64_t>(sorted.size()));
    return sorted[position]->CopyWithNewDate(date, index);
  }

 private:
  std::string language_;
  std::string version_;
  LevelTable levelsById_;
};

}  // namespace Common::LevelConfig
