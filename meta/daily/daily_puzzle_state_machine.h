#pragma once
/// The daily puzzle calendar's flow: its states from the home screen or the
/// end of a daily level to the closing, and the rule of its play button.

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/date_time.h"
#include "meta/daily/daily_puzzle_popup_signals.h"
#include "shared/utils/enum_values.h"
#include "shared/utils/generic_state_machine.h"

namespace Lettora::Scripts::Runtime::DailyPuzzle {

enum class DailyPuzzlePopupState : int {
  Closed = 0,
  Closing = 1,
  OpeningSplash = 2,
  OpenSplash = 3,
  OpeningEndGame = 4,
  OpenEndGame = 5,
  WantToPlaySelectedLevelSplash = 6,
  WantToPlaySelectedLevelEndGame = 7,
  WantToPlayClassicLevel = 8,
  AnimationValidDailyPuzzle = 9,
  AnimationDailyPuzzleReward = 10,
};

enum class DailyPuzzlePopupEvent : int {
  OpenFromSplash = 0,
  OpenFromEndGame = 1,
  OpenComplete = 2,
  WantToClose = 3,
  ClosedComplete = 4,
  ClickPlayDailyPuzzle = 5,
  ClickOnPlayClassicLevel = 6,
  AnimationValidDailyPuzzleComplete = 7,
  AnimationRewardDailyPuzzleComplete = 8,
  ImpossibleToFindPuzzle = 9,
};

}  // namespace Lettora::Scripts::Runtime::DailyPuzzle

namespace Lettora::Scripts::Runtime::Utils {

template <>
struct EnumValues<DailyPuzzle::DailyPuzzlePopupState> {
  using E = DailyPuzzle::DailyPuzzlePopupState;
  static constexpr std::array<std::pair<E, std::string_view>, 11> entries{{
      {E::Closed, "Closed"},
      {E::Closing, "Closing"},
      {E::OpeningSplash, "OpeningSplash"},
      {E::OpenSplash, "OpenSplash"},
      {E::OpeningEndGame, "OpeningEndGame"},
      {E::OpenEndGame, "OpenEndGame"},
      {E::WantToPlaySelectedLevelSplash, "WantToPlaySelectedLevelSplash"},
      {E::WantToPlaySelectedLevelEndGame, "WantToPlaySelectedLevelEndGame"},
      {E::WantToPlayClassicLevel, "WantToPlayClassicLevel"},
      {E::AnimationValidDailyPuzzle, "AnimationValidDailyPuzzle"},
      {E::AnimationDailyPuzzleReward, "AnimationDailyPuzzleReward"},
  }};
};

template <>
struct EnumValues<DailyPuzzle::DailyPuzzlePopupEvent> {
  using E = DailyPuzzle::DailyPuzzlePopupEvent;
  static constexpr std::array<std::pair<E, std::string_view>, 10> entries{{
      {E::OpenFromSplash, "OpenFromSplash"},
      {E::OpenFromEndGame, "OpenFromEndGame"},
      {E::OpenComplete, "OpenComplete"},
      {E::WantToClose, "WantToClose"},
      {E::ClosedComplete, "ClosedComplete"},
      {E::ClickPlayDailyPuzzle, "ClickPlayDailyPuzzle"},
      {E::ClickOnPlayClassicLevel, "ClickOnPlayClassicLevel"},
      {E::AnimationValidDailyPuzzleComplete, "AnimationValidDailyPuzzleComplete"},
      {E::AnimationRewardDailyPuzzleComplete, "AnimationRewardDailyPuzzleComplete"},
      {E::ImpossibleToFindPuzzle, "ImpossibleToFindPuzzle"},
  }};
};

}  // namespace Lettora::Scripts::Runtime::Utils

namespace Lettora::Scripts::Runtime::DailyPuzzle {

class DailyPuzzleStateMachine final : public Utils::GenericStateMachine<DailyPuzzlePopupState, DailyPuzzlePopupEvent> {
 public:
  DailyPuzzleStateMachine() { InitMachine(DailyPuzzlePopupState::Closed); }

 protected:
  void InitDictionaryTransition() override;
};

/// The event a show request sends: none (empty) for the hourglass buy popup, which only changes the level to show.
Common::Optional<DailyPuzzlePopupEvent> OpenEventFor(DailyPuzzleOpenSource source);

/// Whether the calendar answers the player's presses (play, classic, back, shop, a day).
bool IsOpenForInput(DailyPuzzlePopupState state);

class IDailyPuzzleSaveUnlockService;
class IHourglassStateProvider;

enum class DailyPuzzlePlayOutcome : int {
  /// The date's level is played; a locked date pays when its level loads.
  PlayDaily = 0,
  /// Too few coins for a locked date: the calendar closes and the refused charge opens the shop.
  Bankruptcy = 1,
  /// Timed mode: the date was lost on time and no hourglass is left.
  BuyHourglass = 2,
};

/// The play button's rule for the selected date.
DailyPuzzlePlayOutcome DecidePlay(const engine::core::DateTime& date, const IDailyPuzzleSaveUnlockService& unlocks,
                                  const IHourglassStateProvider& hourglasses, int32_t coins, int32_t price);

}  // namespace Lettora::Scripts::Runtime::DailyPuzzle
