#pragma once
/// The daily puzzle popup's opening and closing signals.

#include <cstdint>
#include <memory>

#include "foundations/optional/optional.h"
#include "platform/config/level_configuration.h"

namespace Lettora::Scripts::Runtime::DailyPuzzle {

enum class DailyPopupPuzzleClosingReason : int32_t {
  None = 0,
  ClassicClose = 1,
  Bankruptcy = 2,
  Shop = 3,
  PlayDaily = 4,
  PlayClassic = 5,
};

enum class DailyPuzzleOpenSource : int32_t {
  SplashButton = 0,
  GameCompleted = 1,
  BackFromShop = 2,
  BackFromGame = 3,
  HourglassBuyPopup = 4,
};

/// The popup closes; LevelConfiguration is the level selected in it.
template <class TLevelConfigData>
struct WantToHideDailyPuzzlePopup {
  Common::Optional<std::shared_ptr<Common::LevelConfig::ILevelConfiguration<TLevelConfigData>>> LevelConfiguration;
  DailyPopupPuzzleClosingReason Reason = DailyPopupPuzzleClosingReason::None;
  bool operator==(const WantToHideDailyPuzzlePopup&) const = default;
};

/// Opens the daily puzzle popup (menu DailyPuzzleMenu).
template <class TLevelConfigData>
struct WantToShowDailyPuzzlePopup {
  DailyPuzzleOpenSource Source = DailyPuzzleOpenSource::SplashButton;
  Common::Optional<std::shared_ptr<Common::LevelConfig::ILevelConfiguration<TLevelConfigData>>> LevelConfig;
  bool operator==(const WantToShowDailyPuzzlePopup&) const = default;
};

/// Timed mode: the chosen date was lost on time and no hourglass is left.
struct WantToShowHourglassBuyPopupFromDailyChoicePlay {
  bool operator==(const WantToShowHourglassBuyPopupFromDailyChoicePlay&) const = default;
};
/// Timed mode: the calendar's hourglass zone asks for more hourglasses.
struct WantToShowHourglassBuyPopupFromDailyChoicePopup {
  bool operator==(const WantToShowHourglassBuyPopupFromDailyChoicePopup&) const = default;
};
/// Timed mode: the calendar's first-open tip was closed.
struct FirstDailyPuzzleChoiceTutorialPopupClose {
  bool operator==(const FirstDailyPuzzleChoiceTutorialPopupClose&) const = default;
};

}  // namespace Lettora::Scripts::Runtime::DailyPuzzle
