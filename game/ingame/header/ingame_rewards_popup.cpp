/*
 * Drives the in-game rewards popup and its sections: collectable achievements, the running
 * mission, a leaderboard result, features still locked, and the next goal. Each section controller
 * subscribes to its own source in InitializeController and pushes what arrives into scene objects,
 * hiding its part when there is nothing to show. The achievements and mission sections also expose
 * a busy flag; the popup controller watches both to raise the click preventer and to refuse the
 * back action. Opening is indirect: a request goes out on a stream, an adapter turns it into the
 * generic popup request, and the popup reacts when its state turns to Opening. Subscriptions are
 * kept in the controllers' Disposable, so they end with it.
 */
#include "game/ingame/header/ingame_rewards_popup.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/rx/take.h"
#include "engine/rx/where.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/tasks/waits.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/popups/streams/velmora_popup_installer.h"

namespace Lettora::Scripts::Runtime::InGame {

using Achievements::LettoraAchievement;
using Popups::PopupType;
using ::Popups::PopupTransitionState;

namespace {

// An empty reference is skipped, so a scene that leaves a label out still works.
void SetText(const engine::scene::Ref<engine::scene::Text>& text, std::string value) {
  if (auto* field = text.Get()) field->SetText(std::move(value));
}

}  // namespace

// ---- achievements section

void InGameRewardsPopupAchievementsSectionController::InitializeController() {
  // Completed adds a row and CollectedSignal removes one, so the list follows the book and not the
  // taps. A collect made elsewhere drops its row by the same path.
  auto& book = *deps.achievements;
  Disposable.Add(book.Completed.Subscribe([this](const Achievements::AchievementCompletedSignal& signal) { AddContent(signal.Achievement); }));
  Disposable.Add(book.CollectedSignal.Subscribe(
      [this](const Achievements::AchievementCollectedSignal& signal) { RemoveContent(signal.Achievement); }));
  // Runs after the subscriptions, so rows added while subscribing already count and the section is
  // not hidden over them.
  deps.sectionExposer->GetGameObject().SetActive(!rows.empty());
}

// A copy in the order the rows were added; changing it does not touch the section.
std::vector<LettoraAchievement> InGameRewardsPopupAchievementsSectionController::Rows() const {
  std::vector<LettoraAchievement> list;
  for (const auto& row : rows) list.push_back(row.first);
  return list;
}

// Linear search by achievement equality. Null means there is no row, which AddContent uses to
// refuse duplicates and PlayCollectAndClose to refuse a row already gone.
InGameRewardsAchievementsSectionContentExposer* InGameRewardsPopupAchievementsSectionController::RowOf(
    const LettoraAchievement& achievement) const {
  for (const auto& row : rows) {
    if (row.first == achievement) return row.second;
  }
  return nullptr;
}

// True from the moment a collect starts until its row is about to go. Meanwhile RemoveContent
// leaves that row alone.
bool InGameRewardsPopupAchievementsSectionController::Closing(const LettoraAchievement& achievement) const {
  return std::find(closingAchievements.begin(), closingAchievements.end(), achievement) != closingAchievements.end();
}

// Builds one row from the template. A second signal for an achievement that already has a row does
// nothing, and neither does a section without a template or container.
void InGameRewardsPopupAchievementsSectionController::AddContent(const LettoraAchievement& achievement) {
  auto& section = *deps.sectionExposer;
  if (!section.RowTemplate || !section.ContentsContainer || RowOf(achievement)) return;
  section.GetGameObject().SetActive(true);
  engine::scene::GameObject& made = engine::scene::Instantiate(*section.RowTemplate, section.ContentsContainer->GetTransform());
  made.SetName("AchievementSectionContent" + std::to_string(achievement.Id));
  auto* row = made.GetComponent<InGameRewardsAchievementsSectionContentExposer>();
  if (!row) return;
  // Recorded before the texts are filled, so from here on RowOf finds it and a repeated signal is
  // refused, even if the row has no content to fill.
  rows.emplace_back(achievement, row);
  auto& book = *deps.achievements;
  if (auto* frame = row->SectionExposer.Get()) SetText(frame->TopTitleText, book.GetAchievementName(achievement));
  auto* content = row->ContentExposer.Get();
  if (!content) return;
  SetText(content->Text, book.GetAchievementDesc(achievement));
  // The count is kept per achievement type and may run past this goal, so it is capped: 12 steps
  // counted against a goal of 10 are passed as 10.
  content->UpdateAchievementProgress(std::min(book.CompletedSteps(achievement.Type), achievement.StepCount), achievement);
  content->SetCollectButtonVisible(true);
  if (auto* button = content->CollectButton.Get()) {
    // Only the first tap collects: a double tap must not credit twice.
    Disposable.Add((button->OnClickAsObservable() | engine::rx::Take(1)).Subscribe([this, achievement](engine::rx::Unit) {
      PlayCollectAndClose(achievement, Token()).Forget();
    }));
  }
}

// Collects one achievement and closes its row: mark as closing, credit, wait for the animation,
// dim, wait again, remove. The achievement is taken by value because the coroutine outlives the
// call that starts it.
engine::tasks::Task<> InGameRewardsPopupAchievementsSectionController::PlayCollectAndClose(LettoraAchievement achievement,
                                                                                           engine::tasks::CancellationToken token) {
  if (Closing(achievement) || !RowOf(achievement)) co_return;
  // Stays true across both waits; RemoveContent sets it back to false at the end.
  busy.SetValueAndForceNotify(true);
  // Must come before Collect. The collected signal calls RemoveContent, which would otherwise
  // destroy the row before its animation has played.
  closingAchievements.push_back(achievement);
  if (auto* row = RowOf(achievement); row && row->ContentExposer) row->ContentExposer->SetCollectButtonVisible(false);
  // Credited first: the animation only shows what the player already has.
  deps.achievements->Collect(achievement);
  try {
    co_await deps.animationRewardsController->WaitForRewardAnimation(
        Animations::AnimationRewardConfig(Animations::AnimationSource::InGameRewardAchievementSection, Animations::Entities::AnimationType::GiftCoins,
                                          achievement.Reward, false),
        token);
    // The row is looked up again after the wait instead of keeping a pointer across it.
    if (auto* row = RowOf(achievement); row && row->ContentCanvasGroup) row->ContentCanvasGroup->SetAlpha(0.5f);
    co_await engine::tasks::Delay(engine::core::Seconds(kRowCloseSeconds), token);
  } catch (const engine::tasks::OperationCanceledException&) {
    co_return;
  }
  // The mark has to go first: RemoveContent returns early for an achievement that is still
  // closing, and the row would stay.
  closingAchievements.erase(std::remove(closingAchievements.begin(), closingAchievements.end(), achievement), closingAchievements.end());
  RemoveContent(achievement);
}

// Reached from the collected signal and from the end of PlayCollectAndClose. Unknown achievements
// and rows still closing are ignored.
void InGameRewardsPopupAchievementsSectionController::RemoveContent(const LettoraAchievement& achievement) {
  if (Closing(achievement)) return;
  auto it = std::find_if(rows.begin(), rows.end(), [&achievement](const auto& row) { return row.first == achievement; });
  if (it == rows.end()) return;
  busy.SetValueAndForceNotify(true);
  // The pointer is copied out first, since erase invalidates the iterator. The row leaves the list
  // before its object is destroyed, so RowOf cannot return a dying row.
  InGameRewardsAchievementsSectionContentExposer* row = it->second;
  rows.erase(it);
  if (row->ContentExposer && row->ContentExposer->CollectButton) row->ContentExposer->CollectButton->SetInteractable(false);
  engine::scene::GameObject& object = row->GetGameObject();
  // Detached and hidden before Destroy, so the row has left the container at once, whenever the
  // destruction itself takes place.
  object.GetTransform().SetParent(nullptr);
  object.SetActive(false);
  object.GetScene().Destroy(object);
  // Removing the last row hides the whole section; AddContent shows it again with the next one.
  deps.sectionExposer->GetGameObject().SetActive(!rows.empty());
  busy.SetValueAndForceNotify(false);
}

// ---- mission section

void InGameRewardsPopupMissionSectionController::InitializeController() {
  // The popup's own section always gets a view; the two daily mission popups add theirs only if
  // they exist and have a mission section. The list is filled before subscribing, so an update
  // delivered during Subscribe reaches all of them.
  views.push_back({deps.sectionContentExposer.get(), {}, {}});
  for (DailyMissionRewardCollectionPopupExposer* popup :
       {deps.dailyMissionRewardCollectionPopupExposer.get(), deps.dailyMissionCurrentStateExposer.get()}) {
    if (popup && popup->MissionSectionExposer) views.push_back({popup->MissionSectionExposer.Get(), {}, {}});
  }
  Disposable.Add(deps.missionUpdateStream->Subscribe([this](const Missions::MissionV2Update& update) {
    for (View& view : views) Apply(view, update);
  }));
  // Countdowns are held by the text controller and not by a subscription, so they need their own
  // step when this controller is disposed.
  Disposable.Add(engine::rx::Disposable::Create([this] {
    for (View& view : views) StopCountdown(view);
  }));
}

// Resetting the handle makes a second call harmless, so Rebuild and disposal can both call it
// without checking.
void InGameRewardsPopupMissionSectionController::StopCountdown(View& view) {
  if (view.countdown && deps.remainingTimeTextController) deps.remainingTimeTextController->StopManagingText(*view.countdown);
  view.countdown.reset();
}

// Formats a step count for a marker. In a play-time mission 300 seconds read as 5; other types
// show the count itself.
std::string InGameRewardsPopupMissionSectionController::Amount(const Missions::RunningMissionV2& mission, int64_t count) const {
  // A play-time mission counts seconds; its markers read whole minutes.
  if (mission.MissionType == Missions::MissionV2Type::PlayDuration) count = count / 60 % 60;
  return deps.localizationManager->GetNumberStringFormat(static_cast<double>(count));
}

// Brings one view up to date. Only LoadingAtStart and Renew rebuild titles, countdown and markers;
// other updates move the progress, and CollectingStepReward also refreshes the collected marks.
void InGameRewardsPopupMissionSectionController::Apply(View& view, const Missions::MissionV2Update& update) {
  using Missions::MissionV2UpdateType;
  // A mission that ends leaves its views as they were.
  if (update.UpdateType == MissionV2UpdateType::Completed || update.UpdateType == MissionV2UpdateType::TimeOut) return;
  const Missions::RunningMissionV2& mission = update.Mission;
  auto& exposer = *view.exposer;
  if (update.UpdateType == MissionV2UpdateType::LoadingAtStart || update.UpdateType == MissionV2UpdateType::Renew) Rebuild(view, mission);
  exposer.UpdateProgress(mission.CompletedStepsCount, mission.TotalStepCount);
  if (mission.MissionType == Missions::MissionV2Type::PlayDuration && exposer.ProgressBar && exposer.ProgressBar->ProgressText) {
    // Both parts are padded to two digits: 125 seconds give "02" and "05" for the localised
    // pattern.
    auto duration = [this](int64_t seconds) {
      char minutes[16];
      char secs[16];
      std::snprintf(minutes, sizeof minutes, "%02lld", static_cast<long long>(seconds / 60 % 60));
      std::snprintf(secs, sizeof secs, "%02lld", static_cast<long long>(seconds % 60));
      return deps.localizationManager->Get("Date_Minutes_And_Seconds", "*{0}m {1}s*", {minutes, secs});
    };
    // This label is visible only for a mission with a single step, as set in Rebuild; with more
    // steps the markers carry the amounts.
    exposer.ProgressBar->ProgressText->SetText(duration(mission.CompletedStepsCount) + " / " + duration(mission.TotalStepCount));
  }
  if (update.UpdateType == MissionV2UpdateType::CollectingStepReward) MarkCollected(view, mission);
}

// Refits a view to a mission, reusing markers left from the previous one and adding or destroying
// just the difference.
void InGameRewardsPopupMissionSectionController::Rebuild(View& view, const Missions::RunningMissionV2& mission) {
  auto& exposer = *view.exposer;
  // Ends the old countdown before its handle is overwritten below; otherwise two countdowns could
  // write to the same text.
  StopCountdown(view);
  const auto type = std::to_string(static_cast<int32_t>(mission.MissionType));
  // The key is built from the numeric value of the mission type, so type 3 reads
  // "Missions_Type3_DayName". Renumbering the enum changes which text is found.
  SetText(exposer.BannerTitleText, deps.localizationManager->Get("Missions_Type" + type + "_DayName"));
  if (deps.remainingTimeTextController && exposer.EndMissionText) {
    view.countdown = deps.remainingTimeTextController->ManageText(Unowned(exposer.EndMissionText.Get()), mission.EndDate, "",
                                                                  ::Localization::RemainingTimeTextFormat::Dynamic);
  }
  SetText(exposer.MissionDayDescriptionText, deps.missionsConfigurationController->GetMissionDescription(mission.MissionType));
  auto& markers = view.markers;
  // The last step has its own label and marker at the end of the bar, so only the steps before it
  // need one here. The explicit zero case keeps the unsigned subtraction from wrapping on an empty
  // list.
  const size_t wanted = mission.Steps.empty() ? 0 : mission.Steps.size() - 1;
  while (markers.size() > wanted) {
    // The object is fetched before pop_back, which drops the pointer that leads to it.
    engine::scene::GameObject& object = markers.back()->GetGameObject();
    markers.pop_back();
    object.GetScene().Destroy(object);
  }
  // May stop short of the wanted number if the template is missing or lacks the marker component.
  // The loops below therefore run over the markers and not over the steps.
  while (markers.size() < wanted && exposer.StepTemplate && exposer.StepComponentsContainer) {
    engine::scene::GameObject& made = engine::scene::Instantiate(*exposer.StepTemplate, exposer.StepComponentsContainer->GetTransform());
    auto* marker = made.GetComponent<MissionStepRewardExposer>();
    if (!marker) break;
    markers.push_back(marker);
  }
  int64_t sum = 0;
  for (size_t i = 0; i < markers.size(); ++i) {
    // Steps hold their own size, while markers show the running sum. Steps of 3, 4 and 5 with a
    // total of 12 give markers at 3 and 7, placed at 0.25 and about 0.58 of the width.
    sum += mission.Steps[i].StepCount;
    SetText(markers[i]->StepAmountText, Amount(mission, sum));
    if (auto* rect = markers[i]->GetGameObject().GetRectTransform(); rect && mission.TotalStepCount > 0) {
      const float share = static_cast<float>(sum) / static_cast<float>(mission.TotalStepCount);
      // Both horizontal anchors get the same share, which pins the marker to a point on the bar at
      // any width; the vertical anchors keep their template values.
      rect->SetAnchorMin({share, rect->AnchorMin().y});
      rect->SetAnchorMax({share, rect->AnchorMax().y});
    }
  }
  int64_t total = 0;
  for (const Missions::MissionV2Step& step : mission.Steps) total += step.StepCount;
  SetText(exposer.LastStepText, Amount(mission, total));
  // The end label and the progress text exclude each other: several steps show the label, one step
  // shows the text, and an empty list shows neither.
  if (exposer.LastStepText) exposer.LastStepText->GetGameObject().SetActive(mission.Steps.size() > 1);
  if (exposer.ProgressBar && exposer.ProgressBar->ProgressText) {
    exposer.ProgressBar->ProgressText->GetGameObject().SetActive(mission.Steps.size() == 1);
  }
  // New or reused markers do not yet match this mission's collected steps, so they are set here as
  // well.
  MarkCollected(view, mission);
}

// Steps are collected in order, so one index covers them: index 1 marks the first two markers, and
// -1 marks none. The final marker depends on AllStepsCollected instead.
void InGameRewardsPopupMissionSectionController::MarkCollected(View& view, const Missions::RunningMissionV2& mission) {
  for (size_t i = 0; i < view.markers.size(); ++i) view.markers[i]->SetCollected(mission.LastCollectedStepIndex >= static_cast<int32_t>(i));
  if (auto* last = view.exposer->FinalMissionStepExposer.Get()) last->SetCollected(mission.AllStepsCollected);
}

// ---- leaderboard period reward section

void InGameRewardsPopupLeaderboardPeriodRewardSectionController::InitializeController() {
  // Checks again each time the in-game menu starts opening, so a result that arrives between two
  // visits is noticed.
  Disposable.Add(deps.currentMenuStateController->CurrentMenuState().Subscribe([this](const ::Transitions::MenuState& state) {
    if (state.IsOpening(::Transitions::MenuType::InGameMenu)) RunCheck(Token()).Forget();
  }));
}

// Without a check service the answer is false and is still published. A cancelled check returns
// early, leaving the section as it was and publishing nothing.
engine::tasks::Task<> InGameRewardsPopupLeaderboardPeriodRewardSectionController::RunCheck(engine::tasks::CancellationToken token) {
  bool available = false;
  if (deps.check) {
    try {
      available = co_await deps.check->CheckIfLeaderboardResultIsAvailable(token);
    } catch (const engine::tasks::OperationCanceledException&) {
      co_return;
    }
  }
  deps.sectionExposer->SetActive(available);
  checked.OnNext({available});
}

// ---- unlock sections

void InGameRewardsPopupUnlockSectionsController::InitializeController() {
  // Saves are followed only once loading has completed; the flag keeps the inner subscription from
  // being made twice.
  Disposable.Add((deps.loadingCompletedStream->AsObservable() | engine::rx::Take(1)).Subscribe([this](engine::rx::Unit) {
    if (following) return;
    following = true;
    Disposable.Add(deps.lastUserSaveDataStream->Subscribe([this](const std::shared_ptr<::User::IUserSaveData<float>>& save) {
      // A null save is skipped, leaving the frames as the last real save set them.
      if (save) Update(save->MaxLevelIndexCompleted());
    }));
  }));
}

// Refreshes the three unlock rows from the highest completed level. The quiz needs a known,
// positive answer for the language; no service or no answer yet counts as not offered.
void InGameRewardsPopupUnlockSectionsController::Update(int32_t completed) {
  struct Member {
    Frame* frame;
    Row* row;
    const char* configKey;
    const char* textKey;
    bool offered;
  };
  bool quizOffered = false;
  if (deps.quizzes) {
    const auto known = deps.quizzes->QuizAvailableForLanguage();
    quizOffered = known.HasValue() && known.Value();
  }
  const Member members[] = {
      {deps.dailyPuzzleFrame.get(), deps.dailyPuzzleRow.get(), "daily_puzzle_min_level", "InGame_Rewards_Popup_Daily_Puzzle_Unlock_Text", true},
      {deps.leaderboardFrame.get(), deps.leaderboardRow.get(), "game_service_leaderboard_unlock_min_level_completed",
       "InGame_Rewards_Popup_Leaderboard_Unlock_Text", true},
      {deps.quizFrame.get(), deps.quizRow.get(), "quiz_min_level", "InGame_Rewards_Popup_Quiz_Unlock_Text", quizOffered},
  };
  for (const Member& member : members) {
    const int32_t total = deps.configValuesService->GetIntValue(member.configKey);
    // A frame hides as soon as the level is reached: with a minimum of 10 it shows at 9 completed
    // and is gone at 10. The row's progress and text are updated even while hidden.
    member.frame->SetActive(member.offered && completed < total);
    member.row->UpdateProgress(completed, total);
    SetText(member.row->Text, deps.localizationManager->Get(member.textKey, "*CLEAR THE LEVEL {0} TO UNLOCK IT!*",
                                                            {deps.localizationManager->GetNumberStringFormat(total)}));
  }
}

// ---- next goal section

void InGameRewardsPopupNextGoalSectionController::InitializeController() {
  // The shortcut controller is optional. Without it an empty goal hides the section once and
  // nothing is subscribed.
  if (!deps.achievementAndDailyMissionSplashScreenShortcutController) {
    Show({});
    return;
  }
  Disposable.Add(deps.achievementAndDailyMissionSplashScreenShortcutController->NextAchievementOrMissionToComplete().Subscribe(
      [this](const Shortcut::Goal& goal) { Show(goal); }));
}

// Shows achievement goals only; an empty goal, or one without an achievement, hides the section.
// The button is switched before the early return, so it cannot stay clickable from an earlier
// goal.
void InGameRewardsPopupNextGoalSectionController::Show(const Shortcut::Goal& goal) {
  auto& row = *deps.sectionContentExposer;
  const bool shown = goal && goal->Achievement;
  deps.sectionExposer->SetActive(shown);
  if (auto* button = row.CollectButton.Get()) button->SetInteractable(shown);
  if (!shown) return;
  const LettoraAchievement& achievement = *goal->Achievement;
  const auto& book = *deps.achievementsController;
  SetText(row.Text, book.GetAchievementName(achievement) + "\n" + book.GetAchievementDesc(achievement));
  // Capped as in the achievement rows, so progress never exceeds the goal's step count.
  row.UpdateAchievementProgress(std::min(book.CompletedSteps(achievement.Type), achievement.StepCount), achievement);
}

// ---- the popup

InGameRewardsPopupControllerV2::InGameRewardsPopupControllerV2(Dependencies deps)
    : Base(Base::Dependencies{std::move(deps.wantToBackStream), std::move(deps.backButtonPopupController),
                              std::move(deps.popupCurrentStateStream), std::move(deps.scheduler)}),
      exposer(std::move(deps.exposer)),
      missions(std::move(deps.missionsProgressionController)),
      achievementsSection(std::move(deps.achievementsSectionController)),
      missionSection(std::move(deps.missionSectionController)) {}

// Only sends a request; the popup is not open when this returns. The back button is enabled first,
// so it is already set when the request is handled.
void InGameRewardsPopupControllerV2::ShowPopup() {
  useBackButton = true;
  requests.OnNext({});
}

// Adds to the base rule that neither section may be busy, so a back press cannot close the popup
// while a reward is being collected.
bool InGameRewardsPopupControllerV2::CanBack() {
  return Base::CanBack() && !achievementsSection->Busy().Value() && !missionSection->Busy().Value();
}

// Recomputed from both flags on a change of either, so one section finishing does not lift the
// preventer while the other is busy.
void InGameRewardsPopupControllerV2::UpdateClickPreventer() {
  if (auto* preventer = exposer->ClickPreventerRoot.Get()) {
    preventer->SetActive(missionSection->Busy().Value() || achievementsSection->Busy().Value());
  }
}

void InGameRewardsPopupControllerV2::InitializeController() {
  // The popup kind and the exposer are set before the base initialises, so they are in place for
  // whatever it sets up.
  myPopupType = PopupType::InGameRewards;
  popupWithBackButtonExposer = Unowned(exposer->PopupWithBackButtonExposer.Get());
  Base::InitializeController();
  Disposable.Add(achievementsSection->Busy().Subscribe([this](bool) { UpdateClickPreventer(); }));
  Disposable.Add(missionSection->Busy().Subscribe([this](bool) { UpdateClickPreventer(); }));
  Disposable.Add(deps.popupCurrentStateStream->Subscribe([this](const ::Popups::PopupState<PopupType>& state) {
    // Evaluated only while this popup is opening. The mission block appears for a running mission
    // with steps left to collect, and this handler does not change it again until the next
    // opening.
    if (state.CustomInfo != PopupType::InGameRewards || state.TransitionState != PopupTransitionState::Opening) return;
    auto* container = exposer->MissionContentContainer.Get();
    if (!container) return;
    const auto running = missions->RunningMission();
    container->SetActive(running.HasValue() && !running.Value().AllStepsCollected);
  }));
}

// Adapts this popup's own request stream to the generic one. The request's content is dropped,
// since the popup kind is all that is passed on.
engine::rx::Disposable InGameRewardsPopupRequests::SubscribeObserver(
    engine::rx::ObserverPtr<::Popups::WantToShowPopup<PopupType>> observer) {
  return (requests.Get()->AsObservable() | engine::rx::Select([](const WantToShowInGameRewardsPopup&) {
            return ::Popups::WantToShowPopup<PopupType>{PopupType::InGameRewards};
          }))
      .SubscribeObserver(std::move(observer));
}

}  // namespace Lettora::Scripts::Runtime::InGame
