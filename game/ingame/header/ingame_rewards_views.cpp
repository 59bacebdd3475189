/*
 * Turns mission and achievement counts into a bar's fill, label and colour, and switches icons and
 * the collect button between their two states. A row's update methods each work out a ratio and a
 * label and pass them to one shared drawing method, while the mission view applies the same rules
 * to its own bar. Scene references are tested before use, so a view that lacks a widget still
 * updates the others.
 */
#include "game/ingame/header/ingame_rewards_views.h"

#include <algorithm>
#include <utility>

namespace Lettora::Scripts::Runtime::InGame {

// Only the two largest units are kept: 3605 gives "1h" with its 5 seconds dropped, and 120 gives
// "2m". Hours never roll over into days, so 90000 gives "25h", and a negative span reads "0m".
std::string ConvertTimespan(int64_t seconds) {
  seconds = std::max<int64_t>(0, seconds);
  const int64_t hours = seconds / 3600;
  const int64_t minutes = seconds % 3600 / 60;
  const int64_t secs = seconds % 60;
  if (hours >= 1) return std::to_string(hours) + "h" + (minutes >= 1 ? " " + std::to_string(minutes) + "m" : "");
  return std::to_string(minutes) + "m" + (secs >= 1 ? " " + std::to_string(secs) + "s" : "");
}

// Without a localization manager the plain decimal digits are used, so a row can be filled before
// or without Construct.
std::string InGameRewardsPopupSectionContentExposer::Number(int64_t value) const {
  return localizationManager ? localizationManager->GetNumberStringFormat(static_cast<double>(value)) : std::to_string(value);
}

void InGameRewardsPopupSectionContentExposer::Show(float progress, std::string text, bool complete) {
  if (auto* bar = ProgressBar.Get()) {
    bar->SetProgress(progress);
    if (bar->ProgressText) bar->ProgressText->SetText(std::move(text));
  }
  if (auto* image = ProgressBarImage.Get()) image->SetColor(complete ? ProgressBarCompleteColor : ProgressBarDefaultColor);
}

void InGameRewardsPopupSectionContentExposer::UpdateProgress(int64_t completed, int64_t total) {
  // Both counts become floats before the division, so 3 of 4 gives 0.75 and not 0. A total of zero
  // gives a full bar rather than a division by zero.
  const float progress = total > 0 ? static_cast<float>(completed) / static_cast<float>(total) : 1.0f;
  Show(progress, Number(completed) + "/" + Number(total), completed >= total);
}

void InGameRewardsPopupSectionContentExposer::UpdateAchievementProgress(int64_t completed,
                                                                         const Achievements::LettoraAchievement& achievement) {
  const int64_t total = achievement.StepCount;
  const float progress = total > 0 ? static_cast<float>(completed) / static_cast<float>(total) : 1.0f;
  // Only the label depends on the type: 90 of 3600 reads "1m 30s / 1h" for game time, while the
  // bar still uses the raw ratio.
  std::string text = achievement.Type == Achievements::AchievementType::GameTime
                         ? ConvertTimespan(completed) + " / " + ConvertTimespan(total)
                         : Number(completed) + "/" + Number(total);
  Show(progress, std::move(text), completed >= total);
}

void InGameRewardsPopupSectionContentExposer::SetCollectButtonVisible(bool visible) {
  // Recorded before the widgets are looked up, so CollectButtonVisible answers even when the row
  // has neither of them.
  collectButtonVisible = visible;
  if (auto* group = CollectButtonCanvasGroup.Get()) group->SetAlpha(visible ? 1.0f : 0.0f);
  if (auto* button = CollectButton.Get()) button->SetInteractable(visible);
}

// The two icons get opposite alphas from one flag, so exactly one of them shows.
void MissionStepRewardExposer::SetCollected(bool value) {
  collected = value;
  if (auto* opened = OpenedIconCanvasGroup.Get()) opened->SetAlpha(value ? 1.0f : 0.0f);
  if (auto* reward = RewardIconCanvasGroup.Get()) reward->SetAlpha(value ? 0.0f : 1.0f);
}

// Keeps the row's rule for an empty total: the bar is full and takes the complete colour.
void InGameRewardsMissionSectionExposer::UpdateProgress(int64_t completed, int64_t total) {
  auto number = [this](int64_t value) {
    return localizationManager ? localizationManager->GetNumberStringFormat(static_cast<double>(value)) : std::to_string(value);
  };
  if (auto* bar = ProgressBar.Get()) {
    bar->SetProgress(total > 0 ? static_cast<float>(completed) / static_cast<float>(total) : 1.0f);
    if (bar->ProgressText) bar->ProgressText->SetText(number(completed) + "/" + number(total));
  }
  if (auto* image = ProgressBarImage.Get()) image->SetColor(completed >= total ? ProgressBarCompleteColor : ProgressBarDefaultColor);
}

}  // namespace Lettora::Scripts::Runtime::InGame
