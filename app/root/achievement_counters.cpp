/*
 * Picks, for each achievement type, the source that counts it and returns the subscription to that
 * source. The themes, best and records sources are lazy references read only when their type is
 * asked for; a type without its own case goes to the board's counters. The three local cases
 * report whole totals, not increments.
 */
#include "app/root/achievement_counters.h"

#include <cmath>
#include <optional>

namespace Lettora::Scripts::Runtime::Root {

engine::rx::Disposable GameAchievementCounters::Follow(Achievements::AchievementType type, std::function<void(int32_t)> update) {
  using T = Achievements::AchievementType;
  using Cumulative = Records::CumulativePtr;
  switch (type) {
    case T::UnlockedTheme:
      return themes.Get()->UnlockedThemes().Subscribe(
          [update = std::move(update)](const std::vector<Runtime::Themes::ColorsAndBackGround>& unlocked) {
            update(static_cast<int32_t>(unlocked.size()));
          });
    case T::LexicalIQ:
      return best.Get()->Best().Subscribe([update = std::move(update)](const LexicalIQ::AllTimeBestValue& value) {
        // A best that is not initialized yet is passed over, so the counter never takes a
        // placeholder. The fraction is dropped: 112.9 counts as 112.
        if (value.Initialized) update(static_cast<int32_t>(std::floor(value.Value)));
      });
    case T::GameTime:
    case T::UniqueWords: {
      // The record is rewritten for every statistic; the counter moves only when its own part does.
      auto last = std::make_shared<std::optional<int32_t>>();
      return records.Get()->CumulativeValue().Subscribe([type, last, update = std::move(update)](const Cumulative& cumulative) {
        if (!cumulative || !cumulative->Initialized()) return;
        const auto& value = cumulative->recordedValue;
        const int32_t counted = type == T::GameTime ? static_cast<int32_t>(value.Duration())
                                                    : static_cast<int32_t>(value.ValidPlays()) + static_cast<int32_t>(value.BonusWords());
        // Empty until the first count, so that one goes through even when it is 0.
        if (*last == counted) return;
        *last = counted;
        update(counted);
      });
    }
    default:
      return board.Follow(type, std::move(update));
  }
}

}  // namespace Lettora::Scripts::Runtime::Root
