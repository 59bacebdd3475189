#pragma once
/// The daily puzzle's installers: the unlock save and the gifts (with the gifts
/// table, given to the gifts alone, unless the caller binds it itself), and the
/// hourglass balance. The timed-mode switch is bound with the board's timed-mode parts.

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/daily/daily_puzzle_reward_controller.h"
#include "meta/daily/daily_puzzle_save_unlock_controller.h"
#include "meta/daily/hourglass_balance.h"

namespace Lettora::Scripts::Runtime::DailyPuzzle {

class DailyPuzzleInstaller final : public engine::di::Installer {
 public:
  /// The gifts table is the caller's to bind (the game reads it from its asset when first asked).
  DailyPuzzleInstaller() = default;
  explicit DailyPuzzleInstaller(std::string dailyPuzzleRewardConfigurationText)
      : dailyPuzzleRewardConfigurationText(std::move(dailyPuzzleRewardConfigurationText)) {}

  void InstallBindings(engine::di::Container& container) override {
    Common::BindingExtensions::BindController<DailyPuzzleRewardController>(container);
    Common::BindingExtensions::BindController<DailyPuzzleSaveUnlockController>(container);
    if (!dailyPuzzleRewardConfigurationText) return;
    container.Bind<DailyPuzzleRewardConfigurationText>().FromInstance(
        std::make_shared<DailyPuzzleRewardConfigurationText>(DailyPuzzleRewardConfigurationText{*dailyPuzzleRewardConfigurationText}));
  }

 private:
  std::optional<std::string> dailyPuzzleRewardConfigurationText;
};

class HourglassInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    Common::BindingExtensions::BindController<HourglassValueController>(container);
  }
};

}  // namespace Lettora::Scripts::Runtime::DailyPuzzle
