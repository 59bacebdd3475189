/*
 * Turns one language's themes into its classic and daily levels, with every choice drawn from a
 * generator seeded by the options and the language. PlanLevels gets a shape for each level, from
 * the level number or the weekday, and has ChooseWords fill it with words. The generator's state
 * and the usage counts run through the whole plan, so adding, removing or moving one draw changes
 * the levels after it. Classic levels are planned first, because the daily ones are compared with
 * their word sets.
 */
#include "tools/level_builder/level_plan.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <stdexcept>

#include "tools/level_builder/content_rules.h"

namespace Velmora::Content {

namespace {

/// splitmix64: fixed, portable draws (the standard distributions are not).
class Draws {
 public:
  explicit Draws(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  /// 0..bound-1
  int32_t Below(int32_t bound) { return static_cast<int32_t>(Next() % static_cast<uint64_t>(bound)); }

 private:
  uint64_t state_;
};

uint64_t Fnv1a(std::string_view text) {
  uint64_t hash = 0xCBF29CE484222325ull;
  // The bytes are read as unsigned char, so a byte above 127 is not sign-extended before the XOR.
  for (unsigned char c : text) hash = (hash ^ c) * 0x100000001B3ull;
  return hash;
}

// Also true for equal words. Once CART is chosen, both ART and CARTS are turned away.
bool Overlaps(const std::string& a, const std::string& b) {
  return a.find(b) != std::string::npos || b.find(a) != std::string::npos;
}

/// How often each word of each theme has been used so far, to spread them.
using Usage = std::map<std::string, int32_t>;

/// Chooses `count` words of `theme` no longer than `maxLength` (widened when
/// the theme has too few such words): least used first, longer words favoured
/// as `lengthBias` grows, none inside another, in a drawn order.
std::vector<std::string> ChooseWords(const Theme& theme, int32_t count, int32_t maxLength, int32_t lengthBias,
                                     Usage& usage, Draws& draws) {
  struct Candidate {
    const ThemeWord* word;
    int64_t score;
  };
  // Each pass scores its pool again with fresh draws, and only a pass that finds enough words adds
  // to the usage counts.
  for (int32_t limit = maxLength;; ++limit) {
    std::vector<Candidate> pool;
    for (const ThemeWord& word : theme.words) {
      const auto length = static_cast<int32_t>(word.normal.size());
      if (length > limit) continue;
      // The lowest score wins. The draw gives 0 to 399 and each earlier use adds 1000, so at bias
      // 0 an unused word beats any used one. At bias 6, a word three letters above the minimum
      // gets 6 * 3 * 40 = 720 off: used once, it scores 280 to 679 and can beat an unused short
      // word.
      const int64_t score = int64_t{usage[word.normal]} * 1000 - int64_t{lengthBias} * (length - kMinWordLength) * 40 +
                            draws.Below(400);
      pool.push_back({&word, score});
    }
    // Equal scores keep the theme's order; an unstable sort could settle them differently in
    // another standard library.
    std::stable_sort(pool.begin(), pool.end(), [](const Candidate& a, const Candidate& b) { return a.score < b.score; });
    std::vector<std::string> chosen;
    for (const Candidate& candidate : pool) {
      if (static_cast<int32_t>(chosen.size()) == count) break;
      const std::string& normal = candidate.word->normal;
      if (std::any_of(chosen.begin(), chosen.end(), [&](const std::string& w) { return Overlaps(w, normal); })) continue;
      chosen.push_back(normal);
    }
    if (static_cast<int32_t>(chosen.size()) == count) {
      for (const std::string& word : chosen) ++usage[word];
      // Without this shuffle the words would stay in score order.
      for (size_t i = chosen.size(); i > 1; --i) std::swap(chosen[i - 1], chosen[draws.Below(static_cast<int32_t>(i))]);
      return chosen;
    }
    if (limit >= kMaxWordLength) {
      throw std::runtime_error("the theme \"" + theme.id + "\" has too few distinct words for a level of " +
                               std::to_string(count));
    }
  }
}

std::string TwoDigits(int32_t value) { return (value < 10 ? "0" : "") + std::to_string(value); }

std::string IsoDate(const engine::core::DateTime& day) {
  return std::to_string(day.Year()) + "-" + TwoDigits(day.Month()) + "-" + TwoDigits(day.Day());
}

std::set<std::string> AsSet(const std::vector<std::string>& words) { return {words.begin(), words.end()}; }

}  // namespace

LevelShape ClassicShape(int32_t level) {
  LevelShape shape;
  // 3 words at level 1, one more about every 27 levels, 15 from level 321.
  shape.wordCount = std::min(kMaxWordsPerLevel, 3 + (level - 1) * 12 / 320);
  shape.maxWordLength = level <= 5 ? 4 : level <= 20 ? 5 : level <= 60 ? 6 : level <= 140 ? 7 : kMaxWordLength;
  if (level == 1) {
    shape.coins = 0;
  } else if (level <= 30) {
    // One coin at levels 3, 7, 11 and so on up to 27.
    shape.coins = level % 4 == 3 ? 1 : 0;
  } else {
    // Every third level pays, and more as the levels rise: level 33 gives 1 + 32 / 100 = 1, level
    // 102 gives 1 + 101 / 100 = 2.
    shape.coins = level % 3 == 0 ? 1 + (level - 1) / 100 : 0;
  }
  return shape;
}

LevelShape DailyShape(engine::core::DayOfWeek day) {
  using enum engine::core::DayOfWeek;
  switch (day) {
    case Monday: return {5, 6, 0};
    case Tuesday: return {5, 6, 0};
    case Wednesday: return {6, 7, 0};
    case Thursday: return {7, 7, 0};
    case Friday: return {7, 7, 1};
    case Saturday: return {8, 8, 1};
    case Sunday: return {9, 8, 2};
  }
  return {5, 6, 0};
}

LevelPlan PlanLevels(const LanguageContent& content, const PlanOptions& options) {
  if (content.themes.empty()) throw std::runtime_error("no theme for " + content.language);
  // The language's hash gives each language its own sequence from the same seed, whichever other
  // languages are built.
  Draws draws(options.seed ^ Fnv1a(content.language));
  const auto themeCount = static_cast<int32_t>(content.themes.size());
  LevelPlan plan;
  Usage usage;
  std::map<std::string, int32_t> levelsOfTheme;
  // Holds sets, not lists, because ChooseWords returns its words in a drawn order and the same
  // words in another order must still match.
  std::set<std::set<std::string>> classicSets;

  for (int32_t level = 1; level <= options.classicLevelCount; ++level) {
    // Levels 1 to 5 are chapter 0. With 20 themes, level 101 is chapter 20 and comes back to the
    // first theme, where levelsOfTheme makes it number 6.
    const int32_t chapter = (level - 1) / kChapterSize;
    const Theme& theme = content.themes[static_cast<size_t>(chapter % themeCount)];
    LevelShape shape = ClassicShape(level);
    if (level == 1) {
      shape.wordCount = kTutorialWordCount;
      shape.maxWordLength = kMinWordLength;
    } else if (level > kFreeLevelCount) {
      // One word fewer or more now and then, so the count does not just climb.
      const int32_t jitter = std::array<int32_t, 4>{-1, 0, 0, 1}[static_cast<size_t>(draws.Below(4))];
      shape.wordCount = std::clamp(shape.wordCount + jitter, 3, kMaxWordsPerLevel);
    }
    PlannedLevel planned;
    planned.categoryId = theme.id;
    planned.id = theme.id + "_" + std::to_string(++levelsOfTheme[theme.id]);
    planned.themeName = theme.name;
    planned.batch = "chapter_" + TwoDigits(chapter + 1);
    planned.index = level;
    planned.words = ChooseWords(theme, shape.wordCount, shape.maxWordLength, std::min(level / 40, 6), usage, draws);
    planned.treasureAmount = shape.coins;
    // Level 10 asks for 0 completed levels, level 11 for 10.
    planned.requiredCompletedLevels = level <= kFreeLevelCount ? 0 : level - 1;
    classicSets.insert(AsSet(planned.words));
    plan.classic.push_back(std::move(planned));
  }

  int32_t dayNumber = 0;
  for (auto day = options.firstDay; day <= options.lastDay; day = day.AddDays(1)) {
    // Seven themes apart each day: the seven days of any week never share a theme.
    const Theme& theme = content.themes[static_cast<size_t>((dayNumber * 7) % themeCount)];
    // Raised after the theme is picked, so the first day takes theme 0 but gets index 1.
    ++dayNumber;
    const LevelShape shape = DailyShape(day.DayOfWeek());
    PlannedLevel planned;
    planned.id = "daily_" + std::to_string(day.Year()) + TwoDigits(day.Month()) + TwoDigits(day.Day());
    planned.themeName = theme.name;
    planned.batch = "daily_" + std::to_string(day.Year()) + "_" + TwoDigits(day.Month());
    planned.index = dayNumber;
    planned.date = IsoDate(day);
    planned.treasureAmount = shape.coins;
    // A daily level never repeats the words of a classic level.
    for (int attempt = 0; attempt < 20; ++attempt) {
      // A rejected choice has already raised the usage of its words, which steers the next attempt
      // towards others.
      planned.words = ChooseWords(theme, shape.wordCount, shape.maxWordLength, 3, usage, draws);
      if (!classicSets.contains(AsSet(planned.words))) break;
    }
    plan.daily.push_back(std::move(planned));
  }
  return plan;
}

}  // namespace Velmora::Content
