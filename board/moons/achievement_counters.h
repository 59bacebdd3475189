/*
 * Turns an achievement type into a subscription to the matching tracker total and hands on only
 * the count from each signal. It stores no counts itself, and the caller owns the returned
 * subscription.
 */
#pragma once
/// The board's lifetime totals as the achievements follow them: shuffles,
/// revealed letters and words, bonus words and completed bonus bars.

#include <functional>
#include <memory>

#include "board/tracker/in_game_action_tracker_controller.h"
#include "engine/di/inject.h"
#include "meta/progress/achievements/achievements_controller.h"

namespace Lettora::Scripts::Runtime::Proto {

class BoardAchievementCounters final : public Achievements::IAchievementCounters {
 public:
  using Inject = engine::di::Deps<IInGameActionTracker>;
  using Interfaces = engine::di::Interfaces<Achievements::IAchievementCounters>;
  explicit BoardAchievementCounters(std::shared_ptr<IInGameActionTracker> tracker) : tracker(std::move(tracker)) {}

  engine::rx::Disposable Follow(Achievements::AchievementType type, std::function<void(int32_t)> update) override {
    using T = Achievements::AchievementType;
    auto count = [update = std::move(update)](const InGameTrackSignal& total) { update(total.Count); };
    // The pairs can't be told from the names alone: MagicWand follows the show-available total and
    // Hint the show-start total. Swapping them would still compile, as both streams accept the
    // same callback.
    switch (type) {
      case T::Shuffle: return tracker->HintShuffleTotalUsage().Subscribe(count);
      case T::MagicWand: return tracker->HintShowAvailableTotalUsage().Subscribe(count);
      case T::Hint: return tracker->HintShowStartTotalUsage().Subscribe(count);
      case T::BonusWord: return tracker->TotalBonusWordFound().Subscribe(count);
      case T::BonusWordMeter: return tracker->TotalBonusWordBarCompleted().Subscribe(count);
      // Other types get an empty subscription, and their callback is never called.
      default: return {};
    }
  }

 private:
  std::shared_ptr<IInGameActionTracker> tracker;
};

}  // namespace Lettora::Scripts::Runtime::Proto
