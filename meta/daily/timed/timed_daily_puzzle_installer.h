#pragma once
/// The timed daily puzzle's parts beside the board, in this order: the
/// countdown, the time-over message, the joining controller, the switch and
/// the back confirmation; then the relay that records a started timed date as
/// blocked in the unlock save (bound with the calendar).

#include <memory>
#include <utility>

#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/daily/daily_puzzle_save_unlock_controller.h"
#include "meta/daily/hourglass_balance.h"
#include "meta/daily/timed/daily_puzzle_timer_controller.h"
#include "meta/daily/timed/daily_puzzle_timer_popups.h"

namespace Lettora::Scripts::Runtime::DailyPuzzle {

class DailyPuzzleBlockedDateRelay final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<DailyPuzzleHourglassAndTimerController, engine::di::Lazy<DailyPuzzleSaveUnlockController>>;
  DailyPuzzleBlockedDateRelay(std::shared_ptr<DailyPuzzleHourglassAndTimerController> starts,
                              engine::di::LazyRef<DailyPuzzleSaveUnlockController> unlocks)
      : starts(std::move(starts)), unlocks(std::move(unlocks)) {}

 protected:
  void InitializeController() override {
    Disposable.Add(starts->Subscribe([this](const WantToBlockDailyPuzzleLevel& block) { unlocks.Get()->BlockNewDate(block.dateToBlock); }));
  }

 private:
  std::shared_ptr<DailyPuzzleHourglassAndTimerController> starts;
  engine::di::LazyRef<DailyPuzzleSaveUnlockController> unlocks;
};

class TimedDailyPuzzleInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    using B = Common::BindingExtensions;
    B::BindController<DailyPuzzleTimerController>(container);
    B::BindController<DailyPuzzleTimerPopupController>(container);
    B::BindController<DailyPuzzleHourglassAndTimerController>(container);
    B::BindController<UsingTimedDailyPuzzleController>(container);
    B::BindController<DailyPuzzleTimerBackPopupController>(container);
    B::BindController<DailyPuzzleBlockedDateRelay>(container);
  }
};

}  // namespace Lettora::Scripts::Runtime::DailyPuzzle
