#pragma once
/// The ranking menu's prestige bar: the season's points as a fill along a
/// scrolling strip with one marker per reward step, placed at its goal. The
/// full strip stands for the largest goal + 30 points, so the last marker sits
/// before its end; the strip scrolls to keep the end of the fill in the middle
/// of its window. The bar grants nothing and reads no balance: the menu tells
/// it what to show.
///
/// | value                   | fill            | value label | strip scrolled   |
/// |-------------------------|-----------------|-------------|------------------|
/// | 0 or below              | empty           | hidden      | to its left edge |
/// | between 0 and last goal | value × factor  | at the fill | centred on it    |
/// | at or above last goal   | full            | hidden      | to its right edge|

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/text.h"
#include "engine/tasks/task.h"
#include "engine/tween/tween_manager.h"
#include "platform/localisation/localization_manager.h"
#include "services/leaderboards/season_rewards_configuration.h"

namespace Lettora::Scripts::Runtime::Leaderboard {

class LeaderboardSingleRewardExposer final : public engine::scene::Behaviour {
 public:
  enum class VisualState : int32_t { NotSetup = 0, Rewarded = 1, Rewardable = 2 };

  /// Markers made from one template, kept for the next opening when returned.
  class Pool {
   public:
    explicit Pool(std::shared_ptr<engine::scene::Prefab> markerTemplate) : markerTemplate(std::move(markerTemplate)) {}
    LeaderboardSingleRewardExposer& Spawn(engine::scene::Transform& parent);
    void Despawn(LeaderboardSingleRewardExposer& marker);
    size_t Made() const { return made; }

   private:
    std::shared_ptr<engine::scene::Prefab> markerTemplate;
    std::vector<LeaderboardSingleRewardExposer*> free;
    size_t made = 0;
  };

  engine::scene::RectTransform* Root = nullptr;
  engine::scene::GameObject* RewardedObject = nullptr;
  engine::scene::GameObject* RewardableObject = nullptr;
  engine::scene::Text* Goal = nullptr;
  engine::core::Color Uncompleted{};
  engine::core::Color Completed{};

  VisualState CurrentVisualStat() const { return currentVisualStat; }
  void SetVisualState(VisualState state);
  void Reset();

 private:
  VisualState currentVisualStat = VisualState::NotSetup;
};

class LeaderboardSeasonPrestigePointsProgressExposer final : public engine::scene::Behaviour {
 public:
  static constexpr int32_t kSpareAfterLastGoal = 30;

  // Set by the scene.
  float homothesieFactor = 1;
  engine::scene::GameObject* ObjectContainer = nullptr;
  engine::scene::RectTransform* Root = nullptr;
  engine::scene::RectTransform* RewardsContainer = nullptr;
  engine::scene::RectTransform* ProgressBarProgressionBarRoot = nullptr;
  engine::scene::Text* SeasonNameText = nullptr;
  engine::scene::Text* PrestigePointsCurrentValue = nullptr;
  engine::scene::GameObject* PrestigePointsCurrentValueObject = nullptr;
  engine::scene::RectTransform* CurrentValueTransform = nullptr;
  engine::scene::RectTransform* ContentRoot = nullptr;
  std::shared_ptr<LeaderboardSingleRewardExposer::Pool> rewardExposerPool;

  /// Set by the menu before first use.
  void Setup(std::shared_ptr<::Localization::ILocalizationManager> localization,
             std::shared_ptr<engine::tween::TweenManager> tweens, std::shared_ptr<engine::core::Clocks> clocks);

  /// Builds the markers of `configuration` and shows `targetPrestigePoint` at once.
  void InitProgress(const LeaderboardSingleSeasonRewardsConfiguration& configuration, int32_t targetPrestigePoint);
  void SetProgress(int32_t newPrestigePointsValue);
  /// Counts from the value at rest to `targetProgress`; the token stops the count where it is.
  engine::tasks::Task<> UpdateProgressAnimation(int32_t targetProgress, double duration,
                                                engine::tasks::CancellationToken token);
  /// Turns the reached markers back and counts down to 0, in 0.2 s (empty) to 1 s (full).
  engine::tasks::Task<> ResetProgressAnimation(engine::tasks::CancellationToken token);
  /// Throws std::out_of_range for an index outside the markers.
  void SetGiftRewarded(int32_t giftIndex, bool rewarded);
  void Reset();

  void SetCurrentValueText(int32_t value);
  void MoveBarToProgress(float percent);
  engine::core::Vector2 GetFinalPosition(float percent) const;

  bool AlreadyInit = false;
  int32_t CurrentPrestigePoints() const { return currentPrestigePoints; }
  void CurrentPrestigePoints(int32_t value);
  int32_t MaxGoalValue() const { return maxGoalValue; }
  const std::vector<LeaderboardSingleRewardExposer*>& Markers() const { return singleRewardsExposer; }

 private:
  std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
  std::shared_ptr<engine::tween::TweenManager> tweens;
  std::shared_ptr<engine::core::Clocks> clocks;
  std::vector<LeaderboardSingleRewardExposer*> singleRewardsExposer;
  std::vector<int32_t> markerGoals;
  int32_t maxGoalValue = 0;
  int32_t maxStepsGoal = 0;
  int32_t currentPrestigePoints = 0;
};

}  // namespace Lettora::Scripts::Runtime::Leaderboard
