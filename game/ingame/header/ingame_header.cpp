/*
 * Decides what the header's rewards icon shows and whether it and the home button are visible.
 * Mission, achievement and leaderboard signals renew cached readings; these and the menu and popup
 * streams then lead to Refresh. Refresh sets visibility first and picks an icon only in game with
 * no popup up. A change of icon renews the lifetime source, whose token ends a gift tip still
 * waiting or showing. The free functions hold the rules and touch no scene object, so tests call
 * them directly.
 */
#include "game/ingame/header/ingame_header.h"

#include <algorithm>
#include <utility>

#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/tasks/waits.h"
#include "game/ingame/header/board_wait.h"

namespace Lettora::Scripts::Runtime::InGame {

using Popups::PopupType;
using ::Popups::PopupTransitionState;

void ReadHeaderMission(const std::optional<Missions::RunningMissionV2>& running, HeaderMissionState& state) {
  if (!running) {
    // The completed flag and the progress keep their old values here; ChooseHeaderIcon tests
    // running before completed, so the stale flag has no effect.
    state.running = false;
    state.available = false;
    return;
  }
  state.running = true;
  state.completed = running->Completed();
  state.available = !running->StepsToCollect.empty();
  if (state.available || running->AllStepsCollected) return;
  // The index is -1 before the first collection, which makes the first step next. An index below
  // -1 would wrap to a huge size and stop at the bounds test that follows.
  const auto next = static_cast<size_t>(running->LastCollectedStepIndex + 1);
  // Guards both the read past the last step and a division by zero; the progress then stays as it
  // was.
  if (next >= running->Steps.size() || running->Steps[next].StepCount <= 0) return;
  int64_t before = 0;
  // Step counts are sizes, not running totals, so the earlier ones are summed. With steps 5 and
  // 10, the first collected and 8 done, before is 5 and the share is (8 - 5) / 10 = 0.3.
  for (size_t i = 0; i < next; ++i) before += running->Steps[i].StepCount;
  state.progress = static_cast<float>(running->CompletedStepsCount - before) / static_cast<float>(running->Steps[next].StepCount);
}

// The order of the tests is the priority: a waiting reward wins over a running mission. A
// completed mission with nothing left to collect falls through to the achievement icon.
InGameHeaderIcon ChooseHeaderIcon(const HeaderMissionState& mission, bool achievementAvailable, bool leaderboardRewardAvailable) {
  if (mission.available || achievementAvailable || leaderboardRewardAvailable) return InGameHeaderIcon::DailyReward;
  if (mission.running && !mission.completed) return InGameHeaderIcon::Mission;
  return InGameHeaderIcon::Achievement;
}

// The size is part of the return type, so a new kind needs it raised in the header too. A size
// larger than the list would add value-initialised entries, and the search would match those as
// kinds.
const std::array<PopupType, 8>& HeaderHidingPopups() {
  static const std::array<PopupType, 8> kinds{PopupType::DailyReward,      PopupType::TimedDiscount,
                                              PopupType::TripleStars,      PopupType::FlashSales,
                                              PopupType::PostShopRewarded, PopupType::InGameRewards,
                                              PopupType::PurchaseProductFail, PopupType::PurchaseProductSuccess};
  return kinds;
}

// Opening, Opened and Closing count as up, since only Closed is exempt. A closed BonusWords with
// DailyReward waiting next gives false through the second test.
bool HeaderButtonsVisible(const ::Popups::PopupState<PopupType>& current, std::optional<PopupType> next) {
  const auto& kinds = HeaderHidingPopups();
  auto hides = [&kinds](PopupType kind) { return std::find(kinds.begin(), kinds.end(), kind) != kinds.end(); };
  if (current.TransitionState != PopupTransitionState::Closed && hides(current.CustomInfo)) return false;
  return !(next && hides(*next));
}

// Icons that are not bound are skipped, and a null argument turns off those that are.
void InGameHeaderRewardsIconExposer::Only(engine::scene::GameObject* shown) {
  for (engine::scene::GameObject* icon : {GiftIcon.Get(), MissionIcon.Get(), AchievementIcon.Get()}) {
    if (icon) icon->SetActive(icon == shown);
  }
}

void InGameHeaderRewardsIconExposer::ShowGift() {
  Only(GiftIcon.Get());
  // The border may still hold a mission's partial fill, so it is filled again here.
  if (BorderImage) BorderImage->SetFillAmount(1);
  if (BoxCanvasGroup) BoxCanvasGroup->SetAlpha(1);
}

void InGameHeaderRewardsIconExposer::ShowMission(float progress) {
  Only(MissionIcon.Get());
  if (BorderImage) BorderImage->SetFillAmount(progress);
  // Undoes the half opacity that ShowIcon(false) leaves on the box after the achievement icon.
  if (BoxCanvasGroup) BoxCanvasGroup->SetAlpha(1);
}

void InGameHeaderRewardsIconExposer::ShowAchievement() {
  Only(AchievementIcon.Get());
  if (BorderImage) BorderImage->SetFillAmount(1);
  // Sets the icon's own group and leaves the box alone; Refresh dims the box right after with
  // ShowIcon(false).
  if (AchievementIconCanvasGroup) AchievementIconCanvasGroup->SetAlpha(1);
}

void InGameHeaderRewardsIconExposer::ShowIcon(bool value) {
  if (BoxCanvasGroup) BoxCanvasGroup->SetAlpha(value ? 1.0f : 0.5f);
}

void InGameHeaderRewardsIconExposer::Reset() {
  if (auto* timeline = IncrementMissionTimeline.Get()) {
    timeline->SetTime(0);
    // Applies the state at time 0 to the scene, which is why it follows SetTime.
    timeline->Evaluate();
  }
}

void InGameHeaderRewardsIconAndHomeButtonController::SetTutorialShown(bool value) {
  deps.preferences->SetInt(kTutorialKey, value ? 1 : 0);
  deps.preferences->Save();
}

// A missing key counts as not shown.
bool InGameHeaderRewardsIconAndHomeButtonController::TutorialHasBeenShown() const {
  return deps.preferences->HasKey(kTutorialKey) && deps.preferences->GetInt(kTutorialKey) != 0;
}

std::optional<Missions::RunningMissionV2> InGameHeaderRewardsIconAndHomeButtonController::RunningNow() const {
  const auto running = deps.missionsProgressionController->RunningMission();
  if (!running.HasValue()) return std::nullopt;
  return running.Value();
}

// Cancels before replacing, since the old source is the handle that ends tasks holding its token.
// The new source is linked to the controller's token, so either one ends the tip.
void InGameHeaderRewardsIconAndHomeButtonController::RenewLifetime() {
  lifetime.Cancel();
  lifetime = engine::tasks::CancellationTokenSource::CreateLinkedTokenSource(Token());
}

void InGameHeaderRewardsIconAndHomeButtonController::ReadAchievements() {
  achievementAvailable = !deps.achievements->AchievementsWaitingToBeCollected().empty();
}

void InGameHeaderRewardsIconAndHomeButtonController::InitializeController() {
  RenewLifetime();
  isDisplayingTutorial = false;
  // Captures the controller, not the source, so it cancels whichever source is current at
  // disposal.
  Disposable.Add(engine::rx::Disposable::Create([this] { lifetime.Cancel(); }));
  // Both readings are taken before the subscriptions, because a stream that replays its current
  // value can run Refresh while subscribing.
  ReadHeaderMission(RunningNow(), mission);
  ReadAchievements();
  using engine::rx::Unit;
  Disposable.Add(deps.currentMenuStateController->CurrentMenuState().Subscribe([this](const ::Transitions::MenuState&) { Refresh(); }));
  Disposable.Add(deps.popupStates->Subscribe([this](const ::Popups::PopupState<PopupType>&) { Refresh(); }));
  Disposable.Add(deps.missionUpdatedStream->Subscribe([this](const Missions::MissionV2Update&) {
    // Reads the mission from the progression controller and ignores the update's content, so that
    // controller must hold the new state before it notifies.
    ReadHeaderMission(RunningNow(), mission);
    Refresh();
  }));
  auto& book = *deps.achievements;
  // The three signals are reduced to Unit because only their arrival matters: the waiting list is
  // read anew for each.
  Disposable.Add(engine::rx::Merge(std::vector<engine::rx::Observable<Unit>>{
                     book.Completed.AsObservable() | engine::rx::Select([](const Achievements::AchievementCompletedSignal&) { return Unit{}; }),
                     book.CollectedSignal.AsObservable() |
                         engine::rx::Select([](const Achievements::AchievementCollectedSignal&) { return Unit{}; }),
                     book.Updated.AsObservable() | engine::rx::Select([](const Achievements::AchievementUpdatedSignal&) { return Unit{}; })})
                     .Subscribe([this](Unit) {
                       ReadAchievements();
                       Refresh();
                     }));
  if (auto* button = deps.rewardsIcon->Button.Get()) {
    Disposable.Add(button->OnClickAsObservable().Subscribe([this](Unit) {
      // A tap while a word is taken away or a tip shows is dropped, not kept for later.
      if (deps.inGameAsyncActionAllowedService->IsActionAllowed()) deps.inGameRewardsPopupController->ShowPopup();
    }));
  }
  // This stream is optional; without it the reward flag stays false.
  if (deps.leaderboardPeriodRewardCheckComplete) {
    Disposable.Add(deps.leaderboardPeriodRewardCheckComplete->Subscribe([this](const LeaderboardPeriodRewardCheckComplete& check) {
      leaderboardPeriodRewardAvailable = check.RewardAvailable;
      Refresh();
    }));
  }
}

void InGameHeaderRewardsIconAndHomeButtonController::Refresh() {
  const ::Popups::PopupState<PopupType> popup = deps.popupController->CurrentPopupState().Value();
  const bool inGame = deps.currentMenuStateController->CurrentMenuState().Value().IsOpen(::Transitions::MenuType::InGameMenu) &&
                      popup.TransitionState == PopupTransitionState::Closed;
  std::optional<PopupType> next;
  if (auto waiting = deps.popupController->NextPopup(); waiting.HasValue()) next = waiting.Value().CustomInfo;
  const bool visible = HeaderButtonsVisible(popup, next);
  deps.homeButton->SetActive(visible);
  if (auto* root = deps.rewardsIcon->Root.Get()) {
    // ActiveSelf must be read before SetActive changes it. The controller's token is used, so a
    // change of icon below does not cancel the rewind.
    if (visible && !root->ActiveSelf()) ResetIconNextFrame(Token()).Forget();
    root->SetActive(visible);
  }
  // Visibility is already set by now, so the buttons also follow popups outside the game; the icon
  // waits for a later refresh.
  if (!inGame) return;
  const InGameHeaderIcon choice = ChooseHeaderIcon(mission, achievementAvailable, leaderboardPeriodRewardAvailable);
  // The initial Unknown is not a possible choice, so the first refresh in game draws an icon.
  if (choice != InGameHeaderIcon::Mission && choice == currentIcon) return;
  // The mission's progress is drawn again each time; a change of icon also ends a tip that waits or shows.
  const bool changed = choice != currentIcon;
  currentIcon = choice;
  // Must come before the switch: the gift tip takes its token from the new source and would be
  // cancelled at once if the renewal came later.
  if (changed) RenewLifetime();
  auto& icon = *deps.rewardsIcon;
  switch (choice) {
    case InGameHeaderIcon::Achievement:
      icon.ShowAchievement();
      icon.ShowIcon(false);
      break;
    case InGameHeaderIcon::Mission:
      icon.ShowMission(mission.progress);
      break;
    default:
      icon.ShowGift();
      // Reached only when the icon changes to the gift, so repeated refreshes start no second tip.
      if (!TutorialHasBeenShown()) ShowGiftTip(lifetime.Token()).Forget();
      break;
  }
}

engine::tasks::Task<> InGameHeaderRewardsIconAndHomeButtonController::ResetIconNextFrame(engine::tasks::CancellationToken token) {
  try {
    co_await engine::tasks::NextFrame(token);
  } catch (const engine::tasks::OperationCanceledException&) {
    co_return;
  }
  deps.rewardsIcon->Reset();
}

engine::tasks::Task<> InGameHeaderRewardsIconAndHomeButtonController::ShowGiftTip(engine::tasks::CancellationToken token) {
  // Cancelled before the board was ready, the tip leaves the flag unset and a later gift can try
  // again.
  const bool boardReady = co_await WaitForBoardActions(*deps.inGameAsyncActionAllowedService, token);
  if (!boardReady) co_return;
  // Tested again because the flag may have been set during the wait.
  if (TutorialHasBeenShown()) {
    isDisplayingTutorial = false;
    co_return;
  }
  isDisplayingTutorial = true;
  Foreground::TransformAndContext highlight;
  if (auto* zone = deps.rewardsIcon->HighlightZone.Get()) highlight = zone->TransformAndContextValue();
  try {
    co_await deps.tutorialService->ShowTutorialWithGotItButton(deps.localizationManager->Get(kLocalizationKey),
                                                               deps.tutorialService->TopContext(), highlight, true, token);
  } catch (const engine::tasks::OperationCanceledException&) {
    // Cut short by a change of icon: it reached the screen, so it counts as shown.
  }
  isDisplayingTutorial = false;
  SetTutorialShown(true);
}

}  // namespace Lettora::Scripts::Runtime::InGame
