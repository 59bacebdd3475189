#pragma once
/// The difficulty curve and the choice of each level's words (see README.md).
/// Everything is drawn from one seed with the builder's own generator, so the
/// same sources and seed give the same levels on every machine.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "tools/level_builder/theme_sources.h"

namespace Velmora::Content {

inline constexpr uint64_t kDefaultSeed = 20270101;
inline constexpr int32_t kClassicLevelCount = 400;
/// Consecutive levels of one theme; the next chapter takes the next theme of the ring.
inline constexpr int32_t kChapterSize = 5;
/// Levels anyone may play at once; each later level needs all the levels before it.
inline constexpr int32_t kFreeLevelCount = 10;

/// What the curve asks of one classic level (1-based).
struct LevelShape {
  int32_t wordCount = 0;
  int32_t maxWordLength = 0;
  int32_t coins = 0;
};
/// The curve before the per-level jitter of the word count.
LevelShape ClassicShape(int32_t level);
/// A daily level's shape follows its day of the week (Monday easiest).
LevelShape DailyShape(engine::core::DayOfWeek day);

struct PlannedLevel {
  std::string id;
  std::string categoryId;  ///< the theme id; empty for a daily level
  std::string themeName;
  std::string batch;
  int32_t index = 0;  ///< level number, or day number for a daily level
  std::vector<std::string> words;
  int32_t treasureAmount = 0;
  int32_t requiredCompletedLevels = 0;
  std::string date;  ///< "yyyy-MM-dd", daily levels only
};

struct LevelPlan {
  std::vector<PlannedLevel> classic;
  std::vector<PlannedLevel> daily;
};

struct PlanOptions {
  uint64_t seed = kDefaultSeed;
  int32_t classicLevelCount = kClassicLevelCount;
  engine::core::DateTime firstDay{2026, 12, 1};
  engine::core::DateTime lastDay{2027, 12, 31};
};

/// Plans one language's classic and daily levels from its themes (ring order).
LevelPlan PlanLevels(const LanguageContent& content, const PlanOptions& options);

}  // namespace Velmora::Content
