/*
 * Ranks the player's uncollected achievements, shows the first on the home screen card and
 * publishes the next goal still to be reached. Find does the ranking and is run by the controller
 * when loading completes, on mission and achievement updates, and a frame after the home menu
 * starts opening or a popup starts closing over it. The card keeps the goal it shows and turns a
 * click into a request to go to it. The goal published and the goal shown can differ, since the
 * card may show a completed one.
 */
#include "game/home/goal_shortcut.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/rx/select.h"
#include "engine/tasks/waits.h"

namespace Lettora::Scripts::Runtime::Achievements {

AchievementOrMission AchievementOrMission::Of(const LettoraAchievement& achievement, int64_t totalSteps, int64_t completedSteps,
                                              bool collected) {
  AchievementOrMission goal;
  goal.Achievement = achievement;
  goal.TotalSteps = totalSteps;
  goal.CompletedSteps = completedSteps;
  goal.Collected = collected;
  return goal;
}

// Progress is read from the mission itself, while the total comes from the caller. As with the
// achievement form, just one of Achievement and Mission is set, and CompareTo relies on that to
// tell the kinds apart.
AchievementOrMission AchievementOrMission::Of(const Missions::RunningMissionV2& mission, int64_t totalSteps) {
  AchievementOrMission goal;
  goal.Mission = mission;
  goal.TotalSteps = totalSteps;
  goal.CompletedSteps = mission.CompletedStepsCount;
  goal.Collected = mission.AllStepsCollected;
  return goal;
}

float AchievementOrMission::CompletionPercent() const {
  // A step count of 0 or -1 is reached by any counter: a share of it would be infinite or negative.
  if (TotalSteps <= 0) return 1.0f;
  // The cast comes before the division, as whole numbers would give 0 for 3 of 4 instead of 0.75.
  // The cap makes 12 of 10 count as 1.
  return std::min(1.0f, static_cast<float>(CompletedSteps) / static_cast<float>(TotalSteps));
}

// A test for equality, not an order: 0 means the same goal with the same progress, 1 means
// anything else, in either direction. One more completed step already gives 1, which is how Find
// notices progress. Sorting needs SortAchievementsAndMissions instead.
int AchievementOrMission::CompareTo(const AchievementOrMission& other) const {
  bool same = false;
  if (Achievement && other.Achievement) {
    same = Achievement->Id == other.Achievement->Id && Achievement->Type == other.Achievement->Type;
  } else if (Mission && other.Mission && !Achievement && !other.Achievement) {
    same = Mission->MissionType == other.Mission->MissionType;
  }
  return same && CompletedSteps == other.CompletedSteps && TotalSteps == other.TotalSteps && Collected == other.Collected ? 0 : 1;
}

// Negative puts a first. Goals completed but not collected lead, then unfinished ones by larger
// share done, and collected ones come last. Equal shares fall to the fewer missing steps: 8 of 10
// and 40 of 50 are both 0.8, but 2 missing steps go ahead of 10.
int SortAchievementsAndMissions(const AchievementOrMission& a, const AchievementOrMission& b) {
  if (a.Collected) return b.Collected ? 0 : 1;
  if (b.Collected) return -1;
  if (a.Completed() != b.Completed()) return a.Completed() ? -1 : 1;
  const float pa = a.CompletionPercent();
  const float pb = b.CompletionPercent();
  if (pa > pb) return -1;
  if (pa < pb) return 1;
  if (a.MissingSteps() < b.MissingSteps()) return -1;
  if (a.MissingSteps() > b.MissingSteps()) return 1;
  return 0;
}

// ---- the card

void AchievementAndDailyMissionSplashScreenShortcutExposer::Construct(std::shared_ptr<::Localization::ILocalizationManager> localizationManager,
                                                                      std::shared_ptr<AchievementsBook> achievements,
                                                                      std::shared_ptr<Missions::IMissionsV2Configuration> configuration) {
  localization = std::move(localizationManager);
  book = std::move(achievements);
  // May be null, in which case SetMission shows an empty title; the book is used unchecked, so
  // Construct has to run before SetAchievement.
  missions = std::move(configuration);
}

void AchievementAndDailyMissionSplashScreenShortcutExposer::Start() {
  if (auto* button = Button.Get()) clicks = button->OnClickAsObservable().Subscribe([this](engine::rx::Unit) { Clicked(); });
}

// The setters clear one goal when they store the other, so at most one is present. Before the
// first goal is set, a click does nothing.
void AchievementAndDailyMissionSplashScreenShortcutExposer::Clicked() {
  if (currentMission) {
    goToMission.OnNext(*currentMission);
  } else if (currentAchievement) {
    goToAchievements.OnNext(*currentAchievement);
  }
}

void AchievementAndDailyMissionSplashScreenShortcutExposer::SetAchievement(const LettoraAchievement& achievement, int64_t completedSteps) {
  currentAchievement = achievement;
  currentMission.reset();
  UpdateIcon();
  if (auto* text = DescriptionText.Get()) text->SetText(book->GetAchievementDesc(achievement));
  // Steps beyond the goal are cut off, so 12 of 10 reads as 10 / 10.
  SetProgression(std::min<int64_t>(completedSteps, achievement.StepCount), achievement.StepCount);
}

void AchievementAndDailyMissionSplashScreenShortcutExposer::SetMission(const Missions::RunningMissionV2& mission) {
  currentAchievement.reset();
  currentMission = mission;
  // Must follow both assignments above, since the icons are switched by which of the two goals is
  // present.
  UpdateIcon();
  if (auto* text = DescriptionText.Get()) text->SetText(missions ? missions->GetMissionTitle(mission.MissionType) : "");
  SetProgression(std::min(mission.CompletedStepsCount, mission.TotalStepCount), mission.TotalStepCount);
}

void AchievementAndDailyMissionSplashScreenShortcutExposer::UpdateIcon() {
  if (auto* icon = DailyMissionIconRoot.Get()) icon->SetActive(currentMission.has_value());
  if (auto* icon = AchievementIconRoot.Get()) icon->SetActive(currentAchievement.has_value());
}

void AchievementAndDailyMissionSplashScreenShortcutExposer::SetProgression(int64_t completed, int64_t total) {
  // A total of 0 or -1 counts as done as well, because the callers have already cut completed down
  // to the total. The bar's share then takes 1 rather than dividing by it.
  const bool done = completed >= total;
  if (auto* bar = ProgressBar.Get()) {
    bar->SetProgress(total > 0 ? static_cast<float>(completed) / static_cast<float>(total) : 1.0f);
    if (bar->ProgressText) {
      bar->ProgressText->SetText(localization->GetNumberStringFormat(static_cast<double>(completed)) + " / " +
                                 localization->GetNumberStringFormat(static_cast<double>(total)));
    }
    // A done goal swaps the bar for the open button and gets the full background instead of the
    // half-faded one.
    bar->GetGameObject().SetActive(!done);
  }
  if (auto* background = BackgroundCanvasGroup.Get()) background->SetAlpha(done ? 1.0f : 0.5f);
  if (auto* open = OpenButtonRoot.Get()) open->SetActive(done);
}

// ---- the controller

engine::rx::Disposable AchievementAndDailyMissionSplashScreenShortcutController::SubscribeObserver(
    engine::rx::ObserverPtr<GoToAchievementsFromShortcut> observer) {
  return (deps.exposer->GoToAchievements() |
          engine::rx::Select([](const LettoraAchievement& achievement) { return GoToAchievementsFromShortcut{achievement}; }))
      .SubscribeObserver(std::move(observer));
}

void AchievementAndDailyMissionSplashScreenShortcutController::InitializeController() {
  Disposable.Add(deps.loadingCompletedStream->Subscribe([this](engine::rx::Unit) {
    // The loading signal may come again; without this guard the two subscriptions below would be
    // added a second time and one update would run Find twice.
    if (loaded) return;
    loaded = true;
    Find();
    Disposable.Add(deps.missionUpdates->Subscribe([this](const Missions::MissionV2Update&) { Find(); }));
    Disposable.Add(deps.achievementsController->Updated.Subscribe([this](const AchievementUpdatedSignal&) { Find(); }));
  }));
  Disposable.Add(deps.popupController->CurrentPopupState().Subscribe([this](const ::Popups::PopupState<Popups::PopupType>& state) {
    // Looks for the moment a popup starts to close while the home menu is open; popups over other
    // menus leave the card alone.
    if (state.TransitionState != ::Popups::PopupTransitionState::Closing) return;
    if (!deps.currentMenuStateController->CurrentMenuState().Value().IsOpen(::Transitions::MenuType::SplashMenu)) return;
    // Waiting a frame lets the current state notification finish before the goals are read. The
    // token is the controller's, and the task is left to run by itself.
    FindNextFrame(Token()).Forget();
  }));
  Disposable.Add(deps.currentMenuStateController->CurrentMenuState().Subscribe([this](const ::Transitions::MenuState& state) {
    if (state.IsOpening(::Transitions::MenuType::SplashMenu)) FindNextFrame(Token()).Forget();
  }));
}

engine::tasks::Task<> AchievementAndDailyMissionSplashScreenShortcutController::FindNextFrame(engine::tasks::CancellationToken token) {
  // A cancelled wait ends quietly without reaching Find. Find stands outside the try, so a failure
  // of its own is not swallowed here.
  try {
    co_await engine::tasks::NextFrame(token);
  } catch (const engine::tasks::OperationCanceledException&) {
    co_return;
  }
  Find();
}

void AchievementAndDailyMissionSplashScreenShortcutController::Publish(Goal goal) {
  // Remembered before observers are told, so a Find started by one of them compares with the new
  // goal. It also has to precede the move on the next line.
  previousNextGoal = goal;
  next.SetValueAndForceNotify(std::move(goal));
}

// Sorts once and reads two results from the same list. With A at 10 of 10 uncollected, B at 8 of
// 10 and C at 3 of 10, the card shows A while B is published as the next goal.
void AchievementAndDailyMissionSplashScreenShortcutController::Find() {
  const AchievementsBook& book = *deps.achievementsController;
  auto& card = *deps.exposer;
  std::vector<AchievementOrMission> goals;
  for (const LettoraAchievement& achievement : book.Achievements()) {
    const auto& collected = book.CollectedAchievements();
    // Collected achievements are left out here, which is why the goals below can pass false for
    // collected.
    if (std::find(collected.begin(), collected.end(), achievement) != collected.end()) continue;
    goals.push_back(AchievementOrMission::Of(achievement, achievement.StepCount, book.CompletedSteps(achievement.Type), false));
  }
  // With everything collected there is no next goal and the card is hidden. Returning here also
  // keeps goals.front() below from being called on an empty list.
  if (goals.empty()) {
    Publish({});
    if (auto* root = card.Root.Get()) root->SetActive(false);
    return;
  }
  if (auto* root = card.Root.Get()) root->SetActive(true);
  // Stable, so goals that tie keep the book's order and the card does not swap between them from
  // one search to the next.
  std::stable_sort(goals.begin(), goals.end(),
                   [](const AchievementOrMission& a, const AchievementOrMission& b) { return SortAchievementsAndMissions(a, b) < 0; });
  // The service may be null, which counts as not eligible.
  const bool eligible = deps.lexicalIQEligibiltyService && deps.lexicalIQEligibiltyService->IsEligible();
  Goal found;
  for (const AchievementOrMission& goal : goals) {
    if (goal.Completed()) continue;
    // This rule affects the published goal alone; the card takes the front of the sorted list
    // whatever its type.
    if (goal.Achievement && goal.Achievement->Type == AchievementType::LexicalIQ && !eligible) continue;
    found = goal;
    break;
  }
  // Publishes on a change of presence or of content, so repeated searches with the same result
  // stay silent. The presence test comes first: once both sides agree and found is set,
  // previousNextGoal is set too and can be dereferenced.
  if (found.has_value() != previousNextGoal.has_value() || (found && found->CompareTo(*previousNextGoal) != 0)) Publish(found);
  const AchievementOrMission& shown = goals.front();
  if (shown.Mission) {
    card.SetMission(*shown.Mission);
  } else if (shown.Achievement) {
    card.SetAchievement(*shown.Achievement, shown.CompletedSteps);
  } else {
    throw std::logic_error("Nor a mission or an achievement ?? WTF");
  }
}

}  // namespace Lettora::Scripts::Runtime::Achievements
