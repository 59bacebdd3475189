/*
 * Draws a season's reward steps as a scrolling bar with one pooled marker per step, and moves its
 * fill, value label and content together. Setup supplies the services, InitProgress builds the
 * markers and the scale, and SetProgress or the two animations then move the bar. Both ways of
 * moving end in MoveBarToProgress, which works on a fraction of maxGoalValue. Reset must come
 * before another InitProgress, because building only appends markers.
 */
#include "services/leaderboards/prestige_bar.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/clocks.h"
#include "engine/core/date_time.h"
#include "engine/tween/tween_await.h"

namespace Lettora::Scripts::Runtime::Leaderboard {

using engine::core::Vector2;
using engine::tasks::CancellationToken;
using engine::tasks::Task;
using VisualState = LeaderboardSingleRewardExposer::VisualState;

namespace {

void SetActive(engine::scene::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

void SetX(engine::scene::RectTransform* rect, float x) {
  if (rect) rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
}

void SetWidth(engine::scene::RectTransform* rect, float width) {
  if (rect) rect->SetSizeDelta({width, rect->SizeDelta().y});
}

}  // namespace

// Reuses the marker most recently given back, or instantiates one when none is free. A reused
// marker is moved under the new parent before it is activated, and keeps its old text and place
// until the caller sets them.
LeaderboardSingleRewardExposer& LeaderboardSingleRewardExposer::Pool::Spawn(engine::scene::Transform& parent) {
  LeaderboardSingleRewardExposer* marker = nullptr;
  if (!free.empty()) {
    marker = free.back();
    free.pop_back();
    marker->GetGameObject().GetTransform().SetParent(&parent, false);
  } else {
    marker = engine::scene::Instantiate(*markerTemplate, parent).GetComponent<LeaderboardSingleRewardExposer>();
    if (!marker) throw std::logic_error("the marker template has no LeaderboardSingleRewardExposer");
    ++made;
  }
  marker->GetGameObject().SetActive(true);
  return *marker;
}

// The marker must not already be free: a second entry in the list would hand the same marker to
// two steps.
void LeaderboardSingleRewardExposer::Pool::Despawn(LeaderboardSingleRewardExposer& marker) {
  marker.GetGameObject().SetActive(false);
  free.push_back(&marker);
}

void LeaderboardSingleRewardExposer::SetVisualState(VisualState state) {
  currentVisualStat = state;
  SetActive(RewardedObject, state == VisualState::Rewarded);
  SetActive(RewardableObject, state == VisualState::Rewardable);
  if (Goal) Goal->SetColor(state == VisualState::Rewardable ? Uncompleted : Completed);
}

// Leaves the goal's colour and text as they were; InitProgress sets them again on the next use.
void LeaderboardSingleRewardExposer::Reset() {
  currentVisualStat = VisualState::NotSetup;
  SetActive(RewardedObject, false);
  SetActive(RewardableObject, true);
}

void LeaderboardSeasonPrestigePointsProgressExposer::Setup(std::shared_ptr<::Localization::ILocalizationManager> localization,
                                                           std::shared_ptr<engine::tween::TweenManager> tweenManager,
                                                           std::shared_ptr<engine::core::Clocks> clockSource) {
  localizationManager = std::move(localization);
  tweens = std::move(tweenManager);
  clocks = std::move(clockSource);
}

void LeaderboardSeasonPrestigePointsProgressExposer::InitProgress(
    const LeaderboardSingleSeasonRewardsConfiguration& configuration, int32_t targetPrestigePoint) {
  // Thrown before anything is changed, so a refused configuration leaves the bar as it was.
  if (configuration.Steps.empty()) throw std::invalid_argument("a season without reward steps");
  if (SeasonNameText && localizationManager && clocks)
    SeasonNameText->SetText(localizationManager->GetDate(engine::core::DateTime::Now(*clocks), "Y"));
  const int32_t g = configuration.MaxGoal();
  // The scale runs past the last goal, leaving room after its marker. maxStepsGoal keeps the goal
  // itself, which SetProgress needs to tell when the season is complete.
  maxGoalValue = g + kSpareAfterLastGoal;
  maxStepsGoal = g;
  SetWidth(ContentRoot, homothesieFactor * static_cast<float>(maxGoalValue));
  for (const LeaderboardSeasonRewardsStepConfiguration& step : configuration.Steps) {
    LeaderboardSingleRewardExposer& marker = rewardExposerPool->Spawn(RewardsContainer->GetGameObject().GetTransform());
    if (marker.Root) {
      marker.Root->SetLocalScale({1, 1, 1});
      marker.Root->SetAnchoredPosition({homothesieFactor * static_cast<float>(step.Goal), 0});
    }
    if (marker.Goal)
      marker.Goal->SetText(localizationManager ? localizationManager->GetNumberStringFormat(step.Goal) : std::to_string(step.Goal));
    // Reaching a goal exactly counts: 50 points against a goal of 50 gives Rewarded, 49 gives
    // Rewardable.
    marker.SetVisualState(targetPrestigePoint < step.Goal ? VisualState::Rewardable : VisualState::Rewarded);
    singleRewardsExposer.push_back(&marker);
    // Both lists grow together, so index i means the same step in each; SetGiftRewarded and
    // ResetProgressAnimation rely on it.
    markerGoals.push_back(step.Goal);
  }
  SetProgress(targetPrestigePoint);
  AlreadyInit = true;
}

void LeaderboardSeasonPrestigePointsProgressExposer::SetProgress(int32_t value) {
  // From the last goal on, the bar fills completely, spare room included. With a last goal of 100
  // and a spare of 20, 99 stays 99, 100 becomes 120 and -5 becomes 0.
  CurrentPrestigePoints(value < maxStepsGoal ? std::clamp(value, 0, maxGoalValue) : maxGoalValue);
}

void LeaderboardSeasonPrestigePointsProgressExposer::CurrentPrestigePoints(int32_t value) {
  currentPrestigePoints = value;
  SetCurrentValueText(value);
  MoveBarToProgress(maxGoalValue == 0 ? 0.0f : static_cast<float>(value) / static_cast<float>(maxGoalValue));
}

void LeaderboardSeasonPrestigePointsProgressExposer::SetCurrentValueText(int32_t value) {
  if (PrestigePointsCurrentValue)
    PrestigePointsCurrentValue->SetText(localizationManager ? localizationManager->GetNumberStringFormat(value)
                                                            : std::to_string(value));
}

// With a scale of 200, a factor of 2 and percent 0.5, the fill is 200 wide and the label sits at
// its end. The label is hidden at both ends, so the enlarged value a full bar carries is not
// displayed.
void LeaderboardSeasonPrestigePointsProgressExposer::MoveBarToProgress(float percent) {
  const float length = static_cast<float>(maxGoalValue) * percent * homothesieFactor;
  SetWidth(ProgressBarProgressionBarRoot, length);
  SetX(CurrentValueTransform, length);
  SetActive(PrestigePointsCurrentValueObject,
            percent != 0.0f && std::fabs(percent - 1.0f) >= std::numeric_limits<float>::epsilon());
  if (ContentRoot) ContentRoot->SetAnchoredPosition({GetFinalPosition(percent).x, 0});
}

Vector2 LeaderboardSeasonPrestigePointsProgressExposer::GetFinalPosition(float percent) const {
  const float w = Root ? Root->Rect().width : 0;
  const float s = ContentRoot ? ContentRoot->SizeDelta().x : 0;
  // Keeps the fill's end in the middle without showing space before the start or after the end.
  const float x = std::clamp(w * 0.5f - s * percent, std::min(0.0f, -(s - w)), 0.0f);
  return {x, ContentRoot ? ContentRoot->AnchoredPosition().y : 0};
}

// Without a tween manager or a positive duration the bar jumps straight to the target.
Task<> LeaderboardSeasonPrestigePointsProgressExposer::UpdateProgressAnimation(int32_t targetProgress, double duration,
                                                                              CancellationToken token) {
  if (tweens && duration > 0) {
    const float full = static_cast<float>(std::max(1, maxGoalValue));
    // The steps move only the visuals; currentPrestigePoints keeps its starting value until
    // SetProgress runs at the end. If the wait throws, that final call is skipped and the field
    // still holds the old value.
    engine::tween::Tween count = tweens->Value(currentPrestigePoints, targetProgress, duration, [this, full](int32_t counter) {
      MoveBarToProgress(static_cast<float>(counter) / full);
      SetCurrentValueText(counter);
    });
    co_await engine::tween::AwaitForComplete(count, engine::tween::TweenCancelBehaviour::KillAndCancelAwait, token);
  }
  SetProgress(targetProgress);
}

// Counting the reached goals and then clearing that many markers from the front relies on steps in
// ascending order. With goals 10, 50 and 100 and 60 points, two are reached, so markers 0 and 1
// turn back before the bar runs down.
Task<> LeaderboardSeasonPrestigePointsProgressExposer::ResetProgressAnimation(CancellationToken token) {
  int32_t reached = 0;
  for (const int32_t goal : markerGoals)
    if (goal <= currentPrestigePoints) ++reached;
  for (int32_t i = 0; i < reached; ++i) SetGiftRewarded(i, false);
  // The time grows with the distance, from 0.2 for an empty bar to 1.0 for a full one: 60 of 120
  // takes 0.6.
  const double duration = maxGoalValue < 1 ? 0.0
                                           : static_cast<double>(currentPrestigePoints) * 0.8 / static_cast<double>(maxGoalValue) + 0.2;
  co_await UpdateProgressAnimation(0, duration, token);
}

void LeaderboardSeasonPrestigePointsProgressExposer::SetGiftRewarded(int32_t giftIndex, bool rewarded) {
  // An index past the markers throws, and so does a negative one, which the cast turns into a huge
  // number.
  singleRewardsExposer.at(static_cast<size_t>(giftIndex))->SetVisualState(rewarded ? VisualState::Rewarded : VisualState::Rewardable);
}

void LeaderboardSeasonPrestigePointsProgressExposer::Reset() {
  if (rewardExposerPool) {
    // Each marker is reset before it goes back, as Despawn only deactivates it. The lists are then
    // emptied so that no marker is still referenced here once the pool can hand it out again.
    for (LeaderboardSingleRewardExposer* marker : singleRewardsExposer) {
      marker->Reset();
      rewardExposerPool->Despawn(*marker);
    }
  }
  singleRewardsExposer.clear();
  markerGoals.clear();
  if (ContentRoot) ContentRoot->SetAnchoredPosition({0, ContentRoot->AnchoredPosition().y});
  AlreadyInit = false;
}

}  // namespace Lettora::Scripts::Runtime::Leaderboard
