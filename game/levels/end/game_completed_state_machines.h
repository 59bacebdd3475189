/*
 * Gives the two machines their states, events and printable names, and declares the machine
 * classes on top of GenericStateMachine. An enum value, its EnumValues entry and its rows in
 * InitDictionaryTransition belong together: the tests walk the EnumValues arrays to try each state
 * with each event. The EnumValues specialisations have to stand in the Utils namespace, which is
 * why EndGame is closed and reopened around them. They come before the classes because a
 * specialisation must be declared before anything instantiates it.
 */
#pragma once
/// The two table-driven machines of the end-of-level menu: the menu's life
/// from the level's result to its closing, and the short run of offers shown
/// after its closing timeline. Every transition is instant; an event without
/// a row for the current state is dropped silently, which is how late taps
/// and late results are ignored (Next outside WaitingWithTimer, a second star
/// gain while open). Entry actions may fire the next event from inside the
/// change notification; the inner state is heard first (app/utils machine).

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "shared/utils/generic_state_machine.h"

namespace Lettora::Scripts::Runtime::EndGame {

// The numbers are identities, not the order of the flow: StarMultiplierActivation is 6 and
// WaitingWithTimer is 8, yet activation is only reached after the opening, through the ad-free
// popup. Do not compare states with < to find out how far the menu has come.
enum class GameCompletedMenuState : int32_t {
  Closed = 0,
  PrepareMenu = 1,
  OpeningTimelineAnimation = 2,
  WaitingForProgressBarApparition = 3,
  InCoinAndChestAutomatizedSequence = 4,
  WaitingForTutorials = 5,
  StarMultiplierActivation = 6,
  // Entered from three places: directly from WaitingForTutorials, after a completed rewarded, and
  // after StarMultiplierActivation.
  StarMultiplierAnimation = 7,
  WaitingWithTimer = 8,
  WaitingForMissionPopup = 9,
  WaitingForProfilePopup = 10,
  WaitingForAdFreeStarMultiplierPopup = 11,
  WaitingForRewarded = 12,
  WaitingForLeaderboardMenu = 13,
  // Left only by HandleAfterBackFromLeaderboardMenu, so whoever handles this state must fire that
  // event or the menu stays here.
  UpdateAfterLeaderboardMenu = 14,
  ClosingTimelineAnimation = 15,
  DisplayingEndGamePopups = 16,
  CloseEndGameMenu = 17,
};

enum class GameCompletedMenuEvent : int32_t {
  Open = 0,
  PrepareMenuComplete = 1,
  // Shared by five states, so its effect depends on the current state alone; an animation that
  // ends late can move a state it does not belong to.
  HandleAnimationComplete = 2,
  HandleTutorialsClosed = 3,
  HandleOpenProfilePopup = 4,
  HandleOpenMissionPopup = 5,
  HandleOpenAdFreeStarMultiplierPopup = 6,
  // The ad-free popup has its own close event; HandlePopupClose has no row in its state and would
  // leave the menu waiting.
  HandleAdFreeStarMultiplierPopupClose = 7,
  HandleAdFreeStarMultiplierPopupPurchase = 8,
  HandlePopupClose = 9,
  HandleRewardedButtonClicked = 10,
  HandleRewardedCompleted = 11,
  HandleRewardedNotCompleted = 12,
  HandleStarMultiplier = 13,
  HandleOpenLeaderboardMenu = 14,
  HandleBackFromLeaderboardMenu = 15,
  HandleAfterBackFromLeaderboardMenu = 16,
  HandleTimerElapsed = 17,
  HandleNextButtonClicked = 18,
  // Kept apart from HandleAnimationComplete, so the end of an earlier animation cannot finish
  // ClosingTimelineAnimation.
  ClosingAnimationComplete = 19,
  HandlePostEndGamePopups = 20,
  Close = 21,
};

// "Wich" is the names' own spelling.
enum class GameCompletedEndPopupState : int32_t { Idle = 0, DeterminingWichPopupsToOpen = 1, TryingToOpenPopup = 2, Ended = 3 };

// Here too the numbers do not follow the run: SetIdle is 0 but is the last event of a round.
enum class GameCompletedEndPopupEvent : int32_t {
  SetIdle = 0,
  HandleDeterminingWichPopupsToOpen = 1,
  DeterminingWichPopupsToOpenCompleted = 2,
  HandleNoMorePopupToOpen = 3,
};

}  // namespace Lettora::Scripts::Runtime::EndGame

namespace Lettora::Scripts::Runtime::Utils {

// Lists the states with their names, for EnumName and for loops over the whole enum.
template <>
struct EnumValues<EndGame::GameCompletedMenuState> {
  using S = EndGame::GameCompletedMenuState;
  // The size is written by hand: 18 entries for the values 0 to 17. One entry too many does not
  // compile, but one too few does, and the free place is then filled with Closed and an empty
  // name. Raise the number together with the entry.
  static constexpr std::array<std::pair<S, std::string_view>, 18> entries{{
      {S::Closed, "Closed"},
      {S::PrepareMenu, "PrepareMenu"},
      {S::OpeningTimelineAnimation, "OpeningTimelineAnimation"},
      {S::WaitingForProgressBarApparition, "WaitingForProgressBarApparition"},
      {S::InCoinAndChestAutomatizedSequence, "InCoinAndChestAutomatizedSequence"},
      {S::WaitingForTutorials, "WaitingForTutorials"},
      {S::StarMultiplierActivation, "StarMultiplierActivation"},
      {S::StarMultiplierAnimation, "StarMultiplierAnimation"},
      {S::WaitingWithTimer, "WaitingWithTimer"},
      {S::WaitingForMissionPopup, "WaitingForMissionPopup"},
      {S::WaitingForProfilePopup, "WaitingForProfilePopup"},
      {S::WaitingForAdFreeStarMultiplierPopup, "WaitingForAdFreeStarMultiplierPopup"},
      {S::WaitingForRewarded, "WaitingForRewarded"},
      {S::WaitingForLeaderboardMenu, "WaitingForLeaderboardMenu"},
      {S::UpdateAfterLeaderboardMenu, "UpdateAfterLeaderboardMenu"},
      {S::ClosingTimelineAnimation, "ClosingTimelineAnimation"},
      {S::DisplayingEndGamePopups, "DisplayingEndGamePopups"},
      {S::CloseEndGameMenu, "CloseEndGameMenu"},
  }};
};

template <>
struct EnumValues<EndGame::GameCompletedMenuEvent> {
  using E = EndGame::GameCompletedMenuEvent;
  // 22 entries for the values 0 to 21; the size follows the same rule as the state list.
  static constexpr std::array<std::pair<E, std::string_view>, 22> entries{{
      {E::Open, "Open"},
      {E::PrepareMenuComplete, "PrepareMenuComplete"},
      {E::HandleAnimationComplete, "HandleAnimationComplete"},
      {E::HandleTutorialsClosed, "HandleTutorialsClosed"},
      {E::HandleOpenProfilePopup, "HandleOpenProfilePopup"},
      {E::HandleOpenMissionPopup, "HandleOpenMissionPopup"},
      {E::HandleOpenAdFreeStarMultiplierPopup, "HandleOpenAdFreeStarMultiplierPopup"},
      {E::HandleAdFreeStarMultiplierPopupClose, "HandleAdFreeStarMultiplierPopupClose"},
      {E::HandleAdFreeStarMultiplierPopupPurchase, "HandleAdFreeStarMultiplierPopupPurchase"},
      {E::HandlePopupClose, "HandlePopupClose"},
      {E::HandleRewardedButtonClicked, "HandleRewardedButtonClicked"},
      {E::HandleRewardedCompleted, "HandleRewardedCompleted"},
      {E::HandleRewardedNotCompleted, "HandleRewardedNotCompleted"},
      {E::HandleStarMultiplier, "HandleStarMultiplier"},
      {E::HandleOpenLeaderboardMenu, "HandleOpenLeaderboardMenu"},
      {E::HandleBackFromLeaderboardMenu, "HandleBackFromLeaderboardMenu"},
      {E::HandleAfterBackFromLeaderboardMenu, "HandleAfterBackFromLeaderboardMenu"},
      {E::HandleTimerElapsed, "HandleTimerElapsed"},
      {E::HandleNextButtonClicked, "HandleNextButtonClicked"},
      {E::ClosingAnimationComplete, "ClosingAnimationComplete"},
      {E::HandlePostEndGamePopups, "HandlePostEndGamePopups"},
      {E::Close, "Close"},
  }};
};

// The names repeat the enumerators letter for letter, "Wich" included, and the tests compare them
// as text.
template <>
struct EnumValues<EndGame::GameCompletedEndPopupState> {
  using S = EndGame::GameCompletedEndPopupState;
  static constexpr std::array<std::pair<S, std::string_view>, 4> entries{{
      {S::Idle, "Idle"},
      {S::DeterminingWichPopupsToOpen, "DeterminingWichPopupsToOpen"},
      {S::TryingToOpenPopup, "TryingToOpenPopup"},
      {S::Ended, "Ended"},
  }};
};

template <>
struct EnumValues<EndGame::GameCompletedEndPopupEvent> {
  using E = EndGame::GameCompletedEndPopupEvent;
  static constexpr std::array<std::pair<E, std::string_view>, 4> entries{{
      {E::SetIdle, "SetIdle"},
      {E::HandleDeterminingWichPopupsToOpen, "HandleDeterminingWichPopupsToOpen"},
      {E::DeterminingWichPopupsToOpenCompleted, "DeterminingWichPopupsToOpenCompleted"},
      {E::HandleNoMorePopupToOpen, "HandleNoMorePopupToOpen"},
  }};
};

}  // namespace Lettora::Scripts::Runtime::Utils

namespace Lettora::Scripts::Runtime::EndGame {

// Adds only its start state and its rows; the handling of events and the notifications come from
// the base class.
class GameCompletedStateMachine final : public Utils::GenericStateMachine<GameCompletedMenuState, GameCompletedMenuEvent> {
 public:
  // InitMachine is called here and not left to a base constructor, because a virtual call made
  // while the base is being built would not reach the override of InitDictionaryTransition.
  GameCompletedStateMachine() { InitMachine(GameCompletedMenuState::Closed); }

 protected:
  void InitDictionaryTransition() override;
};

// A machine of its own with its own state: no row ties it to the menu machine, so reaching Ended
// here does not by itself move the menu out of DisplayingEndGamePopups.
class GameCompletedEndPopupMachine final
    : public Utils::GenericStateMachine<GameCompletedEndPopupState, GameCompletedEndPopupEvent> {
 public:
  // Idle is both the start and the state that SetIdle returns to, so a later run begins as the
  // first one did.
  GameCompletedEndPopupMachine() { InitMachine(GameCompletedEndPopupState::Idle); }

 protected:
  void InitDictionaryTransition() override;
};

}  // namespace Lettora::Scripts::Runtime::EndGame
