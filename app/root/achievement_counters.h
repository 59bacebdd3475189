#pragma once
/// The achievements' counters of the shipped game: the board's lifetime
/// totals, the unlocked themes, the all-time best lexical IQ, and the play time
/// and unique words of the lexical IQ's cumulative record.

#include <functional>
#include <memory>

#include "board/moons/achievement_counters.h"
#include "engine/di/inject.h"
#include "game/lexical_iq/lexical_iq_controllers.h"
#include "meta/progress/achievements/achievements_controller.h"
#include "meta/themes/theme_unlocked_controller.h"

namespace Lettora::Scripts::Runtime::Root {

class GameAchievementCounters final : public Achievements::IAchievementCounters {
 public:
  using Themes = Runtime::Themes::ThemeUnlockedController;
  using Best = LexicalIQ::LexicalIQAllTimeBestLexicalIQController;
  using Records = LexicalIQ::LexicalIQCurrentUserRecordedValuesHistoryController;
  // Lazy: the achievements ask for their counters only once loaded, and these features stand above them.
  using Inject = engine::di::Deps<Proto::IInGameActionTracker, engine::di::Lazy<Themes>, engine::di::Lazy<Best>, engine::di::Lazy<Records>>;
  using Interfaces = engine::di::Interfaces<Achievements::IAchievementCounters>;
  GameAchievementCounters(std::shared_ptr<Proto::IInGameActionTracker> tracker, engine::di::LazyRef<Themes> themes,
                          engine::di::LazyRef<Best> best, engine::di::LazyRef<Records> records)
      : board(std::move(tracker)), themes(std::move(themes)), best(std::move(best)), records(std::move(records)) {}

  engine::rx::Disposable Follow(Achievements::AchievementType type, std::function<void(int32_t)> update) override;

 private:
  Proto::BoardAchievementCounters board;
  engine::di::LazyRef<Themes> themes;
  engine::di::LazyRef<Best> best;
  engine::di::LazyRef<Records> records;
};

}  // namespace Lettora::Scripts::Runtime::Root
