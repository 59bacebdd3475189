/*
 * Decides when the daily mission popups are asked for, fills the presentation, pays out waiting
 * steps and plays the gain beside the header. Mission updates drive most of it, joined by new
 * grids, menu changes, popup states and the signal that the board allows actions. The controllers
 * do not open popups themselves: they publish requests, which MissionPopupRequests turns into one
 * stream of popup kinds. Reward collection is a loop through these streams, from request to opened
 * popup, collected step, reward animation and close. Each controller sets its popup type and
 * exposer before the base class initialises, then adds its own subscriptions.
 */
#include "game/ingame/header/mission_popups.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/tasks/waits.h"
#include "meta/economy/currencies/currency_rewardable.h"

namespace Lettora::Scripts::Runtime::InGame {

using Missions::MissionV2Type;
using Missions::MissionV2UpdateType;
using Popups::PopupType;
using ::Popups::PopupTransitionState;

namespace {

// Rounds up to whole minutes: 1 and 60 seconds both give 1, 61 gives 2, and zero or less gives 0.
int32_t MinutesBegun(int32_t seconds) { return seconds <= 0 ? 0 : (seconds + 59) / 60; }

}  // namespace

// The result is the raw difference, in seconds for a play-time mission. There, going from 61 to
// 120 gives none, since both lie in the second minute, while 120 to 121 begins the third and gives
// 1. An equal or lower count also gives none, so a count that falls back shows nothing.
std::optional<int32_t> MissionIncrement(MissionV2Type type, int32_t previous, int32_t completed) {
  if (previous >= completed) return std::nullopt;
  if (type == MissionV2Type::PlayDuration && MinutesBegun(previous) >= MinutesBegun(completed)) return std::nullopt;
  return completed - previous;
}

// ---- presentation

DailyMissionPresentationPopupController::DailyMissionPresentationPopupController(Dependencies deps)
    : Base(Base::Dependencies{deps.wantToBackStream, deps.backButtonPopupController, deps.popupCurrentStateStream, deps.scheduler}),
      extra(std::move(deps)) {}

void DailyMissionPresentationPopupController::InitializeController() {
  myPopupType = PopupType::DailyMissionPresentation;
  // Unowned gives a shared pointer with no control block: it never deletes the scene's component
  // and does not keep it alive either.
  popupWithBackButtonExposer = Unowned(extra.exposer->PopupWithBackButtonExposer.Get());
  Base::InitializeController();
  for (auto& root : extra.exposer->TypeRoots) {
    if (root) root->SetActive(false);
  }
  // Completed and TimeOut leave the last mission's texts in place; every other update refills the
  // view, so it is ready before a grid asks for the popup.
  Disposable.Add(extra.updates->Subscribe([this](const Missions::MissionV2Update& update) {
    if (update.UpdateType == MissionV2UpdateType::Completed || update.UpdateType == MissionV2UpdateType::TimeOut) return;
    Fill(update.Mission);
  }));
  // A shuffle also publishes a grid, but it is not the start of a board, so it asks for nothing.
  Disposable.Add(extra.grids->Subscribe([this](const Proto::GridGeneratedInfo& grid) {
    if (grid.Shuffled) return;
    const auto running = extra.missions->RunningMission();
    if (running.HasValue() && !running.Value().AllStepsCollected && extra.collecting->ShouldShowMissionPresentation()) requests.OnNext({});
  }));
  // Marked as shown on the Opened state and not when the request goes out, so a request that never
  // leads to an open popup does not use up the presentation.
  Disposable.Add(extra.popupCurrentStateStream->Subscribe([this](const ::Popups::PopupState<PopupType>& state) {
    if (state.CustomInfo == PopupType::DailyMissionPresentation && state.TransitionState == PopupTransitionState::Opened) {
      extra.collecting->SetMissionPresentationAsShown();
    }
  }));
}

// Hides every illustration before showing the mission's own, since an earlier mission may have
// left another one active.
void DailyMissionPresentationPopupController::Fill(const Missions::RunningMissionV2& mission) {
  auto& view = *extra.exposer;
  const int32_t type = static_cast<int32_t>(mission.MissionType);
  if (view.BannerText) view.BannerText->SetText(extra.localization->Get("Missions_Type" + std::to_string(type) + "_DayName"));
  if (view.DescriptionText) view.DescriptionText->SetText(extra.configuration->GetMissionDescription(mission.MissionType));
  for (auto& root : view.TypeRoots) {
    if (root) root->SetActive(false);
  }
  // Types count from 1 and the array from 0, so type 3 shows TypeRoots[2]. A type outside the
  // array throws, and by then the texts are set and all illustrations are hidden.
  if (type < 1 || type > static_cast<int32_t>(view.TypeRoots.size())) throw std::out_of_range("MissionType");
  if (auto& root = view.TypeRoots[static_cast<size_t>(type - 1)]) root->SetActive(true);
}

// ---- reward collection

DailyMissionRewardCollectionPopupController::DailyMissionRewardCollectionPopupController(Dependencies deps)
    : Base(Base::Dependencies{deps.wantToBackStream, deps.backButtonPopupController, deps.popupCurrentStateStream, deps.scheduler}),
      extra(std::move(deps)) {}

// Reads the running mission afresh on each call, because its waiting steps can change between a
// request and the moment it is sent.
bool DailyMissionRewardCollectionPopupController::StepWaits() const {
  const auto running = extra.missions->RunningMission();
  return running.HasValue() && !running.Value().StepsToCollect.empty();
}

void DailyMissionRewardCollectionPopupController::InitializeController() {
  myPopupType = PopupType::DailyMissionRewardCollection;
  popupWithBackButtonExposer = Unowned(extra.exposer->PopupWithBackButtonExposer.Get());
  Base::InitializeController();
  // Any update may add or remove a waiting step, so the kind of update is not checked here;
  // Request does the filtering.
  Disposable.Add(extra.updates->Subscribe([this](const Missions::MissionV2Update&) { Request(); }));
  // A step reached on the end-of-level menu waits for the next level.
  Disposable.Add(extra.menus->CurrentMenuState().Subscribe([this](const ::Transitions::MenuState&) { Request(); }));
  Disposable.Add(extra.popupCurrentStateStream->Subscribe([this](const ::Popups::PopupState<PopupType>& state) {
    if (state.CustomInfo == PopupType::DailyMissionRewardCollection && state.TransitionState == PopupTransitionState::Opened) {
      // Set before the collection starts, because Close does nothing while this is false.
      open = true;
      CollectAfterOpening(Token()).Forget();
    }
  }));
  // The animation's start closes the popup; its end finds it closing already.
  Disposable.Add(extra.animations->Status().Subscribe([this](const Animations::AnimationRewardsStatus& status) {
    if (status.Source == Animations::AnimationSource::DailyMissionRewardCollectionPopup) Close();
  }));
}

// The flag makes closing happen once per opening. It is cleared before ClosePopup, so a further
// animation status, or a call made during the closing itself, returns at once.
void DailyMissionRewardCollectionPopupController::Close() {
  if (!open) return;
  open = false;
  ClosePopup();
}

// Updates and menu changes can arrive in bursts, and requestPending folds them into a single wait.
// Nothing starts unless a step waits and the in-game menu is open.
void DailyMissionRewardCollectionPopupController::Request() {
  if (requestPending || !StepWaits() || !extra.menus->CurrentMenuState().Value().IsOpen(::Transitions::MenuType::InGameMenu)) return;
  // Set before the wait starts: if the task finished at once, setting it afterwards would leave it
  // true and block later requests.
  requestPending = true;
  RequestWhenAllowed(Token()).Forget();
}

engine::tasks::Task<> DailyMissionRewardCollectionPopupController::RequestWhenAllowed(engine::tasks::CancellationToken token) {
  auto* actions = extra.actions.get();
  const auto allowed = [actions] { return actions->IsActionAllowed(); };
  try {
    co_await engine::tasks::WaitUntil(allowed, token);
  } catch (const engine::tasks::OperationCanceledException&) {
    co_return;
  }
  // Cleared before the request goes out, so an update set off by that request can start the next
  // wait.
  requestPending = false;
  // The step may have been collected or the mission may have ended during the wait, so it is
  // checked again.
  if (StepWaits()) requests.OnNext({});
}

// Collects one step and pays it by its reward's type: a timed discount is published, a currency is
// credited, and anything else just closes the popup. The paths that play an animation do not call
// Close, since the animation's status does that; the paths without one must call it themselves, as
// this popup has neither a back button nor tap to continue.
engine::tasks::Task<> DailyMissionRewardCollectionPopupController::CollectAfterOpening(engine::tasks::CancellationToken token) {
  try {
    co_await engine::tasks::Delay(engine::core::Seconds(kCollectDelaySeconds), token);
    // The returned step lives in the coroutine's frame and holds the reward, so the raw pointers
    // cast from it below stay valid until the task ends.
    const std::optional<Missions::MissionV2Step> step = extra.collecting->CollectNextStep();
    if (!step) {
      Close();
      co_return;
    }
    co_await engine::tasks::Delay(engine::core::Seconds(kCollectDelaySeconds), token);
    using Discount = Lettora::Scripts::Runtime::Rewardables::TimedDiscount;
    // No balance changes on this path: subscribers to the discount stream receive a copy of the
    // reward.
    if (const auto* discount = dynamic_cast<const Discount*>(step->RewardCoins.get())) {
      discounts.OnNext({*discount});
      extra.animations->PlayRewardAnimation(
          Animations::AnimationRewardConfig(Animations::AnimationSource::DailyMissionRewardCollectionPopup,
                                            extra.animations->GetGiftAnimationFromTimedDiscountType(
                                                static_cast<Animations::TimedDiscountType>(static_cast<int32_t>(discount->Type))),
                                            step->RewardCoins, true),
          token);
      co_return;
    }
    // A missing reward also gives null here, so it falls into the branch below and is logged as
    // type 0.
    const auto* currency = dynamic_cast<const Currencies::Currency*>(step->RewardCoins.get());
    if (!currency) {
      // An image part is granted by its collection; anything else is a configuration fault.
      if (!step->RewardCoins ||
          step->RewardCoins->GetRewardType() != static_cast<int32_t>(::Rewardables::RewardableType::CollectionImagePart)) {
        engine::core::Log::Error("DailyMissionRewardCollectionPopupController - CollectReward() => " +
                                 std::to_string(step->RewardCoins ? step->RewardCoins->GetRewardType() : 0) + " is not handled");
      }
      Close();
      co_return;
    }
    // Credited before the gift look is searched for, so a currency without a look is still paid.
    extra.balances->TryTransaction(currency->GetCurrencyType(), Currencies::CurrencyUpdateReason::EarnFromMission, currency->Amount());
    Animations::Entities::AnimationType look = Animations::Entities::AnimationType::None;
    try {
      look = extra.animations->GetGiftTypeFromCurrencyType(currency->GetCurrencyType());
    } catch (const std::out_of_range&) {
      Close();  // credited; this currency has no gift look
      co_return;
    }
    extra.animations->PlayRewardAnimation(
        Animations::AnimationRewardConfig(Animations::AnimationSource::DailyMissionRewardCollectionPopup, look, step->RewardCoins, false),
        token);
  } catch (const engine::tasks::OperationCanceledException&) {
  }
}

// ---- current state

DailyMissionCurrentStatePopupController::DailyMissionCurrentStatePopupController(Dependencies deps)
    : Base(Base::Dependencies{deps.wantToBackStream, deps.backButtonPopupController, deps.popupCurrentStateStream, deps.scheduler}),
      exposer(std::move(deps.exposer)) {}

// Adds no subscriptions of its own and publishes no request; the kind and the exposer are all it
// gives the base class.
void DailyMissionCurrentStatePopupController::InitializeController() {
  myPopupType = PopupType::DailyMissionCurrentState;
  popupWithBackButtonExposer = Unowned(exposer->PopupWithBackButtonExposer.Get());
  Base::InitializeController();
}

// ---- increment

void MissionIncrementAnimationController::InitializeController() {
  // Each update either resets the baseline or shows a gain against it. Loading takes the count
  // already reached, so old progress is not shown as new; a renewed mission starts from 0, and an
  // ended one returns to -1.
  Disposable.Add(deps.updates->Subscribe([this](const Missions::MissionV2Update& update) {
    switch (update.UpdateType) {
      case MissionV2UpdateType::Completed:
      case MissionV2UpdateType::TimeOut:
        previousStepCompletedCount = -1;
        break;
      case MissionV2UpdateType::LoadingAtStart:
        previousStepCompletedCount = update.Mission.CompletedStepsCount;
        break;
      case MissionV2UpdateType::Renew:
        previousStepCompletedCount = 0;
        break;
      case MissionV2UpdateType::RegularProgression: {
        // Levels and stars show their gain when play resumes, the moons when their flights end.
        const MissionV2Type type = update.Mission.MissionType;
        if (type != MissionV2Type::CompleteLevels && type != MissionV2Type::CollectStars && type != MissionV2Type::CollectCrescentMoons) {
          Display();
        }
        break;
      }
      default:
        break;
    }
  }));
  // Types already shown on their own update pass through here without a second animation: Display
  // has moved the baseline up to the count reached, so there is no gain left.
  Disposable.Add(deps.actions->ActionAllowed().Subscribe([this](bool allowed) {
    const auto running = deps.missions->RunningMission();
    if (allowed && running.HasValue() && running.Value().MissionType != MissionV2Type::CollectCrescentMoons) Display();
  }));
}

void MissionIncrementAnimationController::Display() {
  const auto running = deps.missions->RunningMission();
  if (!running.HasValue() || running.Value().AllStepsCollected) return;
  const Missions::RunningMissionV2& mission = running.Value();
  // Progress past the goal is not counted: with a total of 10, a count of 12 and a baseline of 8,
  // the text reads "+2".
  const int32_t reached = std::min(mission.TotalStepCount, mission.CompletedStepsCount);
  if (const auto gain = MissionIncrement(mission.MissionType, previousStepCompletedCount, reached)) {
    deps.text->SetText("+" + std::to_string(*gain));
    // Rewinding first makes a gain that arrives while the timeline still plays start it again from
    // the beginning.
    deps.timeline->SetTime(0);
    deps.timeline->Play();
  }
  // Moved even when nothing was shown, so the next gain is measured from this call and not from
  // the last visible one.
  previousStepCompletedCount = reached;
}

engine::rx::Disposable MissionPopupRequests::SubscribeObserver(engine::rx::ObserverPtr<::Popups::WantToShowPopup<PopupType>> observer) {
  using Request = ::Popups::WantToShowPopup<PopupType>;
  // The two request types carry no data, so each is mapped to its popup kind alone. The lazy
  // references are read here, when someone subscribes, and not in the constructor.
  return engine::rx::Merge(std::vector<engine::rx::Observable<Request>>{
                               presentation.Get()->AsObservable() | engine::rx::Select([](const WantToShowDailyMissionPresentationPopup&) {
                                 return Request{PopupType::DailyMissionPresentation};
                               }),
                               collection.Get()->AsObservable() | engine::rx::Select([](const WantToShowDailyMissionRewardCollectionPopup&) {
                                 return Request{PopupType::DailyMissionRewardCollection};
                               })})
      .SubscribeObserver(std::move(observer));
}

}  // namespace Lettora::Scripts::Runtime::InGame
