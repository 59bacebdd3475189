/*
 * Fixes which event may move the popup from which state, while the work of each state is done by
 * whoever observes the machine. A visit runs from Closed through opening, an optional free spin
 * and its reward animation to WaitForCloseOrRewarded, the hub that further spins, the premium
 * wheel and closing start from. The Temporary states take the popup off the screen and bring it
 * back to that hub without ending the visit. The name tables give both enums readable text for
 * logs and errors.
 */
#pragma once
/// The daily wheel popup's life as a table of transitions: fourteen states,
/// eighteen events; an event the current state has no row for is ignored.

#include <array>
#include <string_view>
#include <utility>

#include "shared/utils/enum_values.h"
#include "shared/utils/generic_state_machine.h"

namespace Lettora::Scripts::Runtime::DailyReward {

enum class DailyRewardWheelOfFortuneState : int32_t {
  Closed = 0,
  Opening = 1,
  OpeningWheel = 2,
  WaitForFirstSpin = 3,
  WheelSpinning = 4,
  RewardAnimation = 5,
  WaitForCloseOrRewarded = 6,
  WaitForRewardedResult = 7,
  WaitForPremiumClosed = 8,
  // The three Temporary states suspend a visit: they lead back to WaitForCloseOrRewarded, not
  // through Closed.
  TemporaryClosing = 9,
  TemporaryClosed = 10,
  TemporaryOpening = 11,
  ClosingWheel = 12,
  Closing = 13,
};

enum class DailyRewardWheelOfFortuneEvent : int32_t {
  WantToOpen = 0,
  OpenComplete = 1,
  OpenWheelComplete = 2,
  CloseWheelComplete = 3,
  SpinComplete = 4,
  RewardAnimationComplete = 5,
  RewardedVideoRequest = 6,
  RewardedVideoSuccess = 7,
  RewardedVideoFail = 8,
  RewardedVideoSkip = 9,
  WantToClose = 10,
  CloseComplete = 11,
  LimitNumberDailyRewardReached = 12,
  WantToOpenRewardPopup = 13,
  WantToOpenPremiumDailyRewardPopup = 14,
  PremiumDailyRewardPopupClosed = 15,
  // Goes to the choice without the first-spin button, for a visit that has no free spin; it does
  // not reset the machine.
  Restart = 16,
  RequestFirstSpin = 17,
};

/// What the player chose while the wheel waits.
enum class DailyRewardUserAction : int32_t { Quit = 0, FreeSpin = 1, ShowRewarded = 2, OpenPremium = 3 };

}  // namespace Lettora::Scripts::Runtime::DailyReward

namespace Lettora::Scripts::Runtime::Utils {

template <>
struct EnumValues<DailyReward::DailyRewardWheelOfFortuneState> {
  using E = DailyReward::DailyRewardWheelOfFortuneState;
  // The size must match the number of enumerators. One entry too many does not compile, but a
  // missing one leaves a last pair of value 0 and empty text, a second entry for Closed.
  static constexpr std::array<std::pair<E, std::string_view>, 14> entries{{
      {E::Closed, "Closed"},
      {E::Opening, "Opening"},
      {E::OpeningWheel, "OpeningWheel"},
      {E::WaitForFirstSpin, "WaitForFirstSpin"},
      {E::WheelSpinning, "WheelSpinning"},
      {E::RewardAnimation, "RewardAnimation"},
      {E::WaitForCloseOrRewarded, "WaitForCloseOrRewarded"},
      {E::WaitForRewardedResult, "WaitForRewardedResult"},
      {E::WaitForPremiumClosed, "WaitForPremiumClosed"},
      {E::TemporaryClosing, "TemporaryClosing"},
      {E::TemporaryClosed, "TemporaryClosed"},
      {E::TemporaryOpening, "TemporaryOpening"},
      {E::ClosingWheel, "ClosingWheel"},
      {E::Closing, "Closing"},
  }};
};

template <>
struct EnumValues<DailyReward::DailyRewardWheelOfFortuneEvent> {
  using E = DailyReward::DailyRewardWheelOfFortuneEvent;
  // The same rule holds here: a missing row would leave a nameless second entry for WantToOpen.
  static constexpr std::array<std::pair<E, std::string_view>, 18> entries{{
      {E::WantToOpen, "WantToOpen"},
      {E::OpenComplete, "OpenComplete"},
      {E::OpenWheelComplete, "OpenWheelComplete"},
      {E::CloseWheelComplete, "CloseWheelComplete"},
      {E::SpinComplete, "SpinComplete"},
      {E::RewardAnimationComplete, "RewardAnimationComplete"},
      {E::RewardedVideoRequest, "RewardedVideoRequest"},
      {E::RewardedVideoSuccess, "RewardedVideoSuccess"},
      {E::RewardedVideoFail, "RewardedVideoFail"},
      {E::RewardedVideoSkip, "RewardedVideoSkip"},
      {E::WantToClose, "WantToClose"},
      {E::CloseComplete, "CloseComplete"},
      {E::LimitNumberDailyRewardReached, "LimitNumberDailyRewardReached"},
      {E::WantToOpenRewardPopup, "WantToOpenRewardPopup"},
      {E::WantToOpenPremiumDailyRewardPopup, "WantToOpenPremiumDailyRewardPopup"},
      {E::PremiumDailyRewardPopupClosed, "PremiumDailyRewardPopupClosed"},
      {E::Restart, "Restart"},
      {E::RequestFirstSpin, "RequestFirstSpin"},
  }};
};

}  // namespace Lettora::Scripts::Runtime::Utils

namespace Lettora::Scripts::Runtime::DailyReward {

class DailyRewardWheelStateMachine final
    : public Utils::GenericStateMachine<DailyRewardWheelOfFortuneState, DailyRewardWheelOfFortuneEvent> {
 public:
  // Initialised in this constructor's body, where virtual calls already reach the table below;
  // from the base's constructor they would not.
  DailyRewardWheelStateMachine() { InitMachine(DailyRewardWheelOfFortuneState::Closed); }

 protected:
  // Each row reads state, event, next state. WheelSpinning, RewardAnimation and WaitForFirstSpin
  // have no row for WantToClose, so a back press cannot end the visit between the offer of the
  // free spin and the end of its reward animation.
  void InitDictionaryTransition() override {
    using S = DailyRewardWheelOfFortuneState;
    using E = DailyRewardWheelOfFortuneEvent;
    AddInstantTransition(S::Closed, E::WantToOpen, S::Opening);
    AddInstantTransition(S::Opening, E::OpenComplete, S::OpeningWheel);
    AddInstantTransition(S::OpeningWheel, E::OpenWheelComplete, S::WaitForFirstSpin);
    AddInstantTransition(S::WaitForFirstSpin, E::RequestFirstSpin, S::WheelSpinning);
    AddInstantTransition(S::OpeningWheel, E::Restart, S::WaitForCloseOrRewarded);
    AddInstantTransition(S::WheelSpinning, E::SpinComplete, S::RewardAnimation);
    AddInstantTransition(S::RewardAnimation, E::RewardAnimationComplete, S::WaitForCloseOrRewarded);
    AddInstantTransition(S::WaitForCloseOrRewarded, E::LimitNumberDailyRewardReached, S::ClosingWheel);
    AddInstantTransition(S::WaitForCloseOrRewarded, E::RewardedVideoRequest, S::WaitForRewardedResult);
    AddInstantTransition(S::WaitForCloseOrRewarded, E::WantToOpenPremiumDailyRewardPopup, S::WaitForPremiumClosed);
    // WantToClose only suspends the visit here; from WaitForCloseOrRewarded the same event ends
    // it.
    AddInstantTransition(S::WaitForPremiumClosed, E::WantToClose, S::TemporaryClosing);
    AddInstantTransition(S::WaitForRewardedResult, E::RewardedVideoFail, S::TemporaryClosing);
    // A watched ad spins at once, with no button to press; a skipped one returns to the choice and
    // a failed one takes the popup off the screen.
    AddInstantTransition(S::WaitForRewardedResult, E::RewardedVideoSuccess, S::WheelSpinning);
    AddInstantTransition(S::WaitForRewardedResult, E::RewardedVideoSkip, S::WaitForCloseOrRewarded);
    AddInstantTransition(S::RewardAnimation, E::WantToOpenRewardPopup, S::TemporaryClosing);
    AddInstantTransition(S::TemporaryClosing, E::CloseComplete, S::TemporaryClosed);
    AddInstantTransition(S::TemporaryClosing, E::PremiumDailyRewardPopupClosed, S::TemporaryClosed);
    AddInstantTransition(S::TemporaryClosed, E::WantToOpen, S::TemporaryOpening);
    // The return skips OpeningWheel, so the free spin is not checked again.
    AddInstantTransition(S::TemporaryOpening, E::OpenComplete, S::WaitForCloseOrRewarded);
    AddInstantTransition(S::WaitForCloseOrRewarded, E::WantToClose, S::ClosingWheel);
    AddInstantTransition(S::ClosingWheel, E::CloseWheelComplete, S::Closing);
    AddInstantTransition(S::Closing, E::CloseComplete, S::Closed);
  }
};

}  // namespace Lettora::Scripts::Runtime::DailyReward
