/*
 * Shows the achievements popup as a list of rows, one per achievement type, and lets the player
 * collect finished medals. When the popup opens, the list configuration gathers the rows and hands
 * them to row views, which pass each achievement to a medal view. A medal animates from the steps
 * last displayed to the current ones. A tap goes back to the controller, which collects, waits for
 * the coin animation and then has the medal play its own. A medal must be bound before an
 * achievement is set on it, as it reads the book and localization given there.
 */
#include "game/ingame/header/achievements_popup.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/core/log.h"
#include "engine/rx/merge.h"
#include "engine/rx/basic_sources.h"
#include "engine/rx/select.h"
#include "engine/scene/scene.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/waits.h"
#include "foundations/controllers/binding_extensions.h"
#include "game/ingame/header/ingame_rewards_popup.h"
#include "game/ingame/header/ingame_rewards_views.h"
#include "ui/lists/infinite/list_configuration_helpers.h"

namespace Lettora::Scripts::Runtime::Achievements {

using Popups::PopupType;
using ::Popups::PopupTransitionState;

namespace {

// Views left unset in a scene are skipped, so callers need no check of their own.
void SetAlpha(const engine::scene::Ref<engine::scene::CanvasGroup>& group, float alpha) {
  if (auto* g = group.Get()) g->SetAlpha(alpha);
}

// Scheduler time, the clock the frame waits run on, so animations follow it and not the wall
// clock.
double Now() { return engine::tasks::Scheduler::Current().Clocks().Time(); }

/// The share of `from`..`to` reached at `elapsed`, within 0..1.
float Share(double elapsed, double from, double to) {
  if (elapsed <= from) return 0.0f;
  if (elapsed >= to) return 1.0f;
  return static_cast<float>((elapsed - from) / (to - from));
}

}  // namespace

// A type with no entry in the table still gets an IconInfo carrying that type, with the other
// fields at their defaults, so callers need no special case.
IconInfo AchievementIconTable::For(AchievementType type) const {
  for (const IconInfo& info : Icons)
    if (info.Type == type) return info;
  IconInfo plain;
  plain.Type = type;
  return plain;
}

// ---- requests

engine::rx::Observable<WantToShowAchievementsPopup> WantToShowAchievementsPopupStream::Describe() {
  // Either source may be null and is then left out. With neither, the stream stays silent and does
  // not complete.
  std::vector<engine::rx::Observable<WantToShowAchievementsPopup>> sources;
  if (home)
    sources.push_back(home->AsObservable() | engine::rx::Select([](const Menus::Splash::WantToShowAchievementsPopupFromSplashMenu&) {
                        return WantToShowAchievementsPopup{};
                      }));
  if (shortcut)
    sources.push_back(shortcut->AsObservable() |
                      engine::rx::Select([](const GoToAchievementsFromShortcut&) { return WantToShowAchievementsPopup{}; }));
  if (sources.empty()) return engine::rx::Never<WantToShowAchievementsPopup>();
  return engine::rx::Merge(std::move(sources));
}

// ---- one medal

void AchievementSingleElemExposer::Bind(std::shared_ptr<AchievementsBook> achievements,
                                        std::shared_ptr<::Localization::ILocalizationManager> localizationManager,
                                        AchievementsPopupController* popupController) {
  // Views are reused for other rows, so Bind runs many times. The references are renewed on each
  // call, but the click is subscribed once: the handler reads popup and current at the moment of
  // the tap, and a second subscription would send two collect requests per tap.
  book = std::move(achievements);
  localization = std::move(localizationManager);
  popup = popupController;
  if (clicking || !collectButton) return;
  clicking = true;
  clicks = collectButton->OnClickAsObservable().Subscribe([this](engine::rx::Unit) {
    // The canvas group is checked as well as the button, so a tap counts only in the ready look
    // that ApplyLook sets.
    if (popup && collectButtonCanvasGroup && collectButtonCanvasGroup->Interactable()) popup->WantToCollect(current, *this);
  });
}

// The animation is cancelled without running its end function, which would write to views that are
// going away.
AchievementSingleElemExposer::~AchievementSingleElemExposer() {
  clicks.Dispose();
  if (animation) animation->Cancel();
}

// Writes the complete set of switches and alphas for a look, so it can follow any earlier look or
// a half-played animation. The button group and the progress group have opposite alphas: one is 0
// where the other is 1.
void AchievementSingleElemExposer::ApplyLook(Look look) {
  const bool progressing = look == Look::InProgress;
  if (descText) descText->GetGameObject().SetActive(!progressing);
  if (progressBar) progressBar->GetGameObject().SetActive(progressing);
  SetAlpha(progressBarAndTextCanvasGroup, look == Look::ReadyToCollect ? 0.0f : 1.0f);
  SetAlpha(collectButtonCanvasGroup, look == Look::ReadyToCollect ? 1.0f : 0.0f);
  if (auto* group = collectButtonCanvasGroup.Get()) group->SetInteractable(look == Look::ReadyToCollect);
  if (collectButton) collectButton->SetInteractable(look == Look::ReadyToCollect);
  SetAlpha(medalLockCanvasGroup, progressing ? 1.0f : 0.0f);
  SetAlpha(medalRewardCanvasGroup, progressing ? 0.0f : 1.0f);
}

// Jumps a running animation to its final state. Play leaves quietly when cancelled, so the end
// function is called here, once. Both members are moved out first, which leaves the medal free for
// the end function or its listeners to start something new.
void AchievementSingleElemExposer::EndAnimation() {
  if (!animation) return;
  auto running = std::move(animation);
  auto end = std::move(animationEnd);
  running->Cancel();
  animating = false;
  if (end) end();
}

void AchievementSingleElemExposer::SetAchievement(int index, const LettoraAchievement& achievement, const IconInfo& iconInfo) {
  // Comes before current changes: the end function of the old animation writes text based on
  // current and would otherwise mix the old steps with the new achievement.
  EndAnimation();
  current = achievement;
  if (auto* image = iconImage.Get()) image->SetSprite(iconInfo.MedalSprite);
  if (auto* text = attendanceText.Get()) {
    text->GetGameObject().SetActive(achievement.Type == AchievementType::Login);
    text->SetText(localization->GetNumberStringFormat(achievement.StepCount, 0, true));
  }
  if (auto* text = descText.Get()) {
    text->SetText(achievement.Type == AchievementType::GameTime ? InGame::ConvertTimespan(achievement.StepCount)
                                                                : book->GetAchievementShortDesc(achievement));
  }
  // The sprite depends on the medal's place in the row; a place beyond the configured sprites
  // keeps the image it had.
  if (auto* image = medalImage.Get(); image && index >= 0 && index < static_cast<int>(medalSprite.size()))
    image->SetSprite(medalSprite[static_cast<size_t>(index)]);

  // Read before the update on the next line, so the animation starts from what the player last saw
  // and not from the value being recorded now.
  const int32_t previous = book->LastDisplayedCompletedSteps(achievement);
  book->UpdateLastDisplayedSteps(achievement);
  const auto& collected = book->CollectedAchievements();
  // Tested before the step counts, since a collected achievement has also reached its steps and
  // would otherwise show the collect button again.
  if (std::find(collected.begin(), collected.end(), achievement) != collected.end()) {
    ApplyLook(Look::Collected);
    return;
  }
  // Capped at the goal, because the count belongs to the type and may run past this medal: with a
  // goal of 10 and 14 steps done, end is 10.
  const int32_t end = std::min(achievement.StepCount, book->CompletedSteps(achievement.Type));
  // The goal was already reached when last displayed, so the medal goes straight to the button
  // without repeating the unlock.
  if (previous >= achievement.StepCount) {
    ApplyLook(Look::ReadyToCollect);
    return;
  }
  ApplyLook(Look::InProgress);
  if (progressBar) progressBar->SetProgress(achievement.StepCount > 0 ? static_cast<float>(previous) / achievement.StepCount : 1.0f);
  UpdateProgress(previous);
  animationStep = previous;
  // No new steps since the last display, so the still picture set above is final.
  if (previous == end) return;
  // One clock for every phase, so a slow frame delays none of them against the others.
  constexpr double kUnlockEnd = kProgressSeconds + kUnlockSeconds;
  constexpr double kButtonEnd = kUnlockEnd + kButtonSeconds;
  const bool reached = end >= achievement.StepCount;
  const float steps = achievement.StepCount > 0 ? static_cast<float>(achievement.StepCount) : 1.0f;
  // The phases run in order: progress, then lock to reward, then progress to button. If the goal
  // is not reached, the first one is the whole animation.
  Animate(
      reached ? kButtonEnd : kProgressSeconds,
      [this, previous, end, reached, steps](double elapsed) {
        const float moved = Share(elapsed, 0, kProgressSeconds);
        // Rounded to whole steps for the text, while the bar moves smoothly: from 4 to 10 at half
        // time, the text shows 7 and the bar stands at 0.7 of a goal of 10.
        const int32_t step = previous + static_cast<int32_t>(std::lround((end - previous) * moved));
        // The text is rebuilt only when the whole number changes, not on every frame.
        if (step != animationStep) {
          animationStep = step;
          UpdateProgress(step);
        }
        if (progressBar) progressBar->SetProgress((previous + (end - previous) * moved) / steps);
        if (!reached) return;
        const float unlock = Share(elapsed, kProgressSeconds, kUnlockEnd);
        SetAlpha(medalLockCanvasGroup, 1.0f - unlock);
        SetAlpha(medalRewardCanvasGroup, unlock);
        const float button = Share(elapsed, kUnlockEnd, kButtonEnd);
        SetAlpha(progressBarAndTextCanvasGroup, 1.0f - button);
        SetAlpha(collectButtonCanvasGroup, button);
      },
      [this, end, reached, steps] {
        // Sets exact end values, whether the time ran out or EndAnimation cut it short. The button
        // becomes clickable here, not while it is fading in.
        ApplyLook(reached ? Look::ReadyToCollect : Look::InProgress);
        if (progressBar) progressBar->SetProgress(static_cast<float>(end) / steps);
        animationStep = end;
        UpdateProgress(end);
      });
}

void AchievementSingleElemExposer::Animate(double seconds, std::function<void(double)> frame, std::function<void()> end) {
  animation = std::make_unique<engine::tasks::CancellationTokenSource>();
  animating = true;
  // Stored in the member before Play starts, because both Play and EndAnimation take it from
  // there; whichever comes first runs it.
  animationEnd = std::move(end);
  Play(seconds, std::move(frame), animation->Token()).Forget();
}

engine::tasks::Task<> AchievementSingleElemExposer::Play(double seconds, std::function<void(double)> frame,
                                                        engine::tasks::CancellationToken token) {
  const double start = Now();
  try {
    // The last frame call can have elapsed beyond seconds, so the frame functions rely on Share to
    // clamp it.
    for (double elapsed = 0; elapsed < seconds;) {
      co_await engine::tasks::NextFrame(token);
      elapsed = Now() - start;
      frame(elapsed);
    }
  } catch (const engine::tasks::OperationCanceledException&) {
    // Ended at once by EndAnimation, which applied the end values itself.
    co_return;
  }
  // State is cleared before the end function runs, so a listener called from it finds no animation
  // running and may start another.
  auto finish = std::move(animationEnd);
  animation.reset();
  animating = false;
  if (finish) finish();
}

void AchievementSingleElemExposer::UpdateProgress(int32_t value) {
  auto* text = progressBarText.Get();
  // A medal without a text of its own writes to the text inside the progress bar.
  if (!text && progressBar) text = progressBar->ProgressText.Get();
  if (!text) return;
  if (current.Type == AchievementType::GameTime) {
    text->SetText(InGame::ConvertTimespan(value) + "/" + InGame::ConvertTimespan(current.StepCount));
  } else {
    text->SetText(std::to_string(value) + "/" + std::to_string(current.StepCount));
  }
}

void AchievementSingleElemExposer::PlayCollectedAnimation() {
  // Finishes a running animation first, as its end function would otherwise apply the ready look
  // over this one.
  EndAnimation();
  // Clicks are shut off at once, before the fade, so the fading button cannot send another
  // request.
  if (collectButton) collectButton->SetInteractable(false);
  if (auto* group = collectButtonCanvasGroup.Get()) group->SetInteractable(false);
  SetAlpha(progressBarAndTextCanvasGroup, 0.0f);
  if (progressBar) progressBar->GetGameObject().SetActive(false);
  if (descText) descText->GetGameObject().SetActive(true);
  Animate(
      kButtonSeconds,
      [this](double elapsed) {
        const float t = Share(elapsed, 0, kButtonSeconds);
        SetAlpha(collectButtonCanvasGroup, 1.0f - t);
        SetAlpha(progressBarAndTextCanvasGroup, t);
      },
      [this] {
        ApplyLook(Look::Collected);
        // Sent after the final look is applied. The controller waits for this signal to let the
        // list be used again, and it also comes when EndAnimation cuts the fade short, for example
        // because the view is given another achievement.
        animationComplete.OnNext({});
      });
}

// ---- one row

void AchievementRowListExposer::SetRow(const std::vector<LettoraAchievement>& row, const AchievementIconTable& icons,
                                       const AchievementsBook& book, ::Localization::ILocalizationManager& localization) {
  // The loop below pairs achievements with medal views by index and the title reads row.front(),
  // so an empty row or a different count is logged and the view keeps its old content.
  if (row.empty() || row.size() != achievements.size()) {
    engine::core::Log::Error("Incompatible number of elements Row for Achievements (" + std::to_string(row.size()) + " - " +
                             std::to_string(achievements.size()) + ")");
    return;
  }
  const AchievementType type = row.front().Type;
  // Built from the enum's number: type 3 asks for ACHIEVEMENT_NAME_3. Renumbering the enum would
  // therefore change which titles are found.
  const std::string key = "ACHIEVEMENT_NAME_" + std::to_string(static_cast<int32_t>(type));
  if (auto* text = title.Get()) text->SetText(localization.Get(key, "*" + key + "*"));
  const IconInfo info = icons.For(type);
  if (auto* image = icon.Get()) image->SetSprite(info.TypeSprite);
  if (auto* band = top.Get()) band->SetUniColor(info.TypeColor);
  (void)book;
  for (size_t i = 0; i < row.size(); ++i) achievements[i]->SetAchievement(static_cast<int>(i), row[i], info);
}

// ---- the list

void AchievementListItemConfiguration::Construct(std::shared_ptr<InGame::ILexicalIQEligibilityService> eligibilityService,
                                                 std::shared_ptr<PopupStates> states, std::shared_ptr<AchievementsBook> achievements,
                                                 std::shared_ptr<::Localization::ILocalizationManager> localizationManager,
                                                 std::shared_ptr<AchievementsPopupController> popupController) {
  eligibility = std::move(eligibilityService);
  popupStates = std::move(states);
  book = std::move(achievements);
  localization = std::move(localizationManager);
  popup = std::move(popupController);
}

AchievementListItemConfiguration::~AchievementListItemConfiguration() {
  subscriptions.Dispose();
  life.Cancel();
}

// Without popup states, only the dragging is set up and the list does not follow the popup.
void AchievementListItemConfiguration::Start() {
  Plugins::RxInfiniteListV3::StartDraggedByHand(*this);
  if (!popupStates) return;
  subscriptions.Add(Plugins::RxInfiniteListV3::FollowNextFrame<::Popups::PopupState<PopupType>>(
      popupStates->AsObservable(), life.Token(), [this](const ::Popups::PopupState<PopupType>& state) { RefreshList(state); }));
}

// Reacts to Opening and Closed of this popup; its other transition states leave the list as it is.
// A state that belongs to another popup switches the list off.
void AchievementListItemConfiguration::RefreshList(const ::Popups::PopupState<PopupType>& state) {
  if (state.CustomInfo != PopupType::Achievements) {
    Enabled.SetValue(false);
    return;
  }
  if (state.TransitionState == PopupTransitionState::Closed) {
    Enabled.SetValue(false);
    // Displaying a medal updates its last displayed steps in the book; they are saved here, once
    // per closing, and the next opening animates from them.
    book->SaveLastDisplayedSteps();
  } else if (state.TransitionState == PopupTransitionState::Opening) {
    // The items must be ready before Enabled goes back on, as the rows are filled from them.
    UpdateListItems();
    // Every change rebuilds the list: off then on fills the rows afresh.
    Enabled.SetValue(false);
    Enabled.SetValue(true);
  }
}

// Rows keep the order of the book. The lexical IQ row is left out when the player is not eligible,
// and also when there is no eligibility service at all.
void AchievementListItemConfiguration::UpdateListItems() {
  items.clear();
  const bool eligible = eligibility && eligibility->IsEligible();
  for (const auto& [type, row] : book->AchievementsByType()) {
    if (type == AchievementType::LexicalIQ && !eligible) continue;
    items.push_back(row);
  }
}

void AchievementListItemConfiguration::RefreshVisualElement(int index, AchievementRowListExposer& row,
                                                            Plugins::RxInfiniteListV3::RefreshReason reason) {
  using Plugins::RxInfiniteListV3::RefreshReason;
  // Taken from items as gathered at the last opening. An index outside that range, or a reason
  // other than the three showing ones, hides the row.
  const int count = static_cast<int>(items.size());
  row.isFirst = index == 0;
  row.isLast = index == count - 1;
  const bool shows = reason == RefreshReason::Show || reason == RefreshReason::ShowInstant || reason == RefreshReason::ManualRefresh;
  if (shows && index >= 0 && index < count) {
    // Must precede SetRow, which calls SetAchievement on these medals and so uses the book and
    // localization they are given here.
    for (AchievementSingleElemExposer* medal : row.achievements) medal->Bind(book, localization, popup.get());
    row.SetRow(items[static_cast<size_t>(index)], Icons, *book, *localization);
    row.GetGameObject().SetActive(true);
  } else {
    row.GetGameObject().SetActive(false);
  }
}

void AchievementListItemConfiguration::HandleOverDragEvent(float overDrag) {
  Plugins::RxInfiniteListV3::ScaleOverDragMarks(OverDragTop.Get(), OverDragBottom.Get(), overDrag);
}

// ---- the popup

AchievementsPopupController::AchievementsPopupController(Dependencies deps)
    : Base(Base::Dependencies{std::move(deps.wantToBackStream), std::move(deps.backButtonPopupController),
                              std::move(deps.popupCurrentStateStream), std::move(deps.scheduler)}),
      exposer(std::move(deps.exposer)),
      achievements(std::move(deps.achievementsController)),
      animations(std::move(deps.animationRewardsController)) {}

void AchievementsPopupController::InitializeController() {
  myPopupType = PopupType::Achievements;
  popupWithBackButtonExposer = InGame::Unowned(exposer->PopupWithBackButtonExposer.Get());
  Base::InitializeController();
  // Switched off directly, because SetBusy(false) returns early when busy is already false and
  // would leave the scene's setting in place.
  if (auto* interceptor = exposer->clickInterceptor.Get()) interceptor->SetActive(false);
}

// Locks or frees the whole list: while busy, the list does not respond and the interceptor is
// active.
void AchievementsPopupController::SetBusy(bool value) {
  if (busy == value) return;
  busy = value;
  if (auto* list = exposer->ListItemConfiguration.Get()) list->SetInteractable(!value);
  if (auto* interceptor = exposer->clickInterceptor.Get()) interceptor->SetActive(value);
}

void AchievementsPopupController::WantToCollect(const LettoraAchievement& achievement, AchievementSingleElemExposer& element) {
  // A second tap while one collect plays, or on a medal already collected, credits nothing.
  if (busy) return;
  const auto& waiting = achievements->AchievementsWaitingToBeCollected();
  if (std::find(waiting.begin(), waiting.end(), achievement) == waiting.end()) return;
  // The element is passed on as a weak reference, so the waiting task does not keep a medal view
  // alive after its list has dropped it.
  Collect(achievement, element.Shared<AchievementSingleElemExposer>(), Token()).Forget();
}

// The achievement is taken by value: the caller passes the medal's own current, which may be
// replaced while this coroutine waits.
engine::tasks::Task<> AchievementsPopupController::Collect(LettoraAchievement achievement, std::weak_ptr<AchievementSingleElemExposer> element,
                                                           engine::tasks::CancellationToken token) {
  SetBusy(true);
  collectedAnimation.Dispose();
  // Collected before the first wait, so the reward does not depend on the animation being played
  // to its end.
  achievements->Collect(achievement);
  try {
    co_await animations->WaitForRewardAnimation(
        Animations::AnimationRewardConfig(Animations::AnimationSource::AchievementsPopup, Animations::Entities::AnimationType::Coins,
                                          achievement.Reward, false),
        token);
  } catch (const engine::tasks::OperationCanceledException&) {
    co_return;
  }
  const std::shared_ptr<AchievementSingleElemExposer> medal = element.lock();
  // With the view gone, no completion signal will come, so the list is freed here.
  if (!medal) {
    SetBusy(false);
    co_return;
  }
  // Subscribed before the animation starts, so its signal cannot be missed. The handler drops its
  // own subscription, which makes it answer a single completion.
  collectedAnimation = medal->AnimationComplete().Subscribe([this](engine::rx::Unit) {
    collectedAnimation.Dispose();
    SetBusy(false);
  });
  medal->PlayCollectedAnimation();
}

void AchievementsPopupInstaller::InstallBindings(engine::di::Container& container) {
  Common::BindingExtensions::BindStream<WantToShowAchievementsPopupStream>(container);
  container.BindInterfacesTo<AchievementsPopupRequests>().AsSingle();
  Common::BindingExtensions::BindController<AchievementsPopupController>(container);
  // The view is bound to its popup type under this id, so the id must match the one the scene uses
  // for the popup's root.
  InGame::BindView(container, PopupType::Achievements, "Popup/Achievements/Root");
}

}  // namespace Lettora::Scripts::Runtime::Achievements
