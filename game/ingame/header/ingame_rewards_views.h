#pragma once
/// The views of the in-game rewards popup (kind 38): the popup itself, a
/// section's frame, a section's progress row, an achievement's row and the
/// daily mission view with its step markers. The section controllers fill
/// them; the scene lays them out.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/canvas.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/graphic.h"
#include "engine/scene/prefab.h"
#include "engine/scene/text.h"
#include "meta/popups/popup_exposers.h"
#include "meta/progress/achievements/achievements.h"
#include "platform/localisation/localization_manager.h"
#include "ui/widgets/buttons/button_wrapper.h"
#include "ui/widgets/progress/progress_bars.h"

namespace Lettora::Scripts::Runtime::InGame {

/// A handle on a scene component that the scene owns: the views' own fields are non-owning.
template <class T>
std::shared_ptr<T> Unowned(T* object) {
  return std::shared_ptr<T>(std::shared_ptr<void>{}, object);
}

/// "1h 30m", "1h", "0m 45s": hours once there is one, else minutes and seconds.
std::string ConvertTimespan(int64_t seconds);

/// A section's frame: its title and the rows inside it.
class InGameRewardsSectionExposer : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::scene::Text> TopTitleText;
  engine::scene::Ref<engine::scene::Image> TopIcon;
  engine::scene::Ref<engine::scene::Image> TopBackgroundImage;
  engine::scene::Ref<engine::scene::CanvasGroup> CanvasGroup;
};

/// One progress row of a section.
class InGameRewardsPopupSectionContentExposer : public engine::scene::Behaviour {
 public:
  using Inject = engine::di::Deps<::Localization::ILocalizationManager>;
  void Construct(std::shared_ptr<::Localization::ILocalizationManager> localization) { localizationManager = std::move(localization); }

  void UpdateProgress(int64_t completed, int64_t total);
  void UpdateAchievementProgress(int64_t completed, const Achievements::LettoraAchievement& achievement);
  /// The collect button shown or hidden at once.
  void SetCollectButtonVisible(bool visible);
  bool CollectButtonVisible() const { return collectButtonVisible; }

  engine::scene::Ref<engine::scene::CanvasGroup> ContentCanvasGroup;
  engine::scene::Ref<engine::scene::Text> Text;
  engine::scene::Ref<Common::Component::Runtime::ButtonWrapper> CollectButton;
  engine::scene::Ref<engine::scene::CanvasGroup> CollectButtonCanvasGroup;
  engine::scene::Ref<Common::Component::DoubleColorProgressBarScript> ProgressBar;
  engine::scene::Ref<engine::scene::Image> ProgressBarImage;
  engine::core::Color ProgressBarDefaultColor{0.97f, 0.80f, 0.11f, 1};
  engine::core::Color ProgressBarCompleteColor{0.49f, 0.83f, 0.13f, 1};

 private:
  void Show(float progress, std::string text, bool complete);
  std::string Number(int64_t value) const;

  std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
  bool collectButtonVisible = false;
};

/// The achievements section: its rows go under ContentsContainer, made from RowTemplate.
class InGameRewardsAchievementSectionExposer : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::scene::GameObject> ContentsContainer;
  std::shared_ptr<engine::scene::Prefab> RowTemplate;
};

/// One achievement's row: its frame and its progress row.
class InGameRewardsAchievementsSectionContentExposer : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<InGameRewardsSectionExposer> SectionExposer;
  engine::scene::Ref<InGameRewardsPopupSectionContentExposer> ContentExposer;
  engine::scene::Ref<engine::scene::CanvasGroup> ContentCanvasGroup;
};

/// One step's marker on a mission's bar.
class MissionStepRewardExposer : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::scene::Text> StepAmountText;
  engine::scene::Ref<engine::scene::CanvasGroup> OpenedIconCanvasGroup;
  engine::scene::Ref<engine::scene::CanvasGroup> RewardIconCanvasGroup;
  /// The opened icon when collected, the reward icon otherwise.
  void SetCollected(bool collected);
  bool Collected() const { return collected; }

 private:
  bool collected = false;
};

/// The running mission's view: banner, description, countdown, bar and markers.
class InGameRewardsMissionSectionExposer : public engine::scene::Behaviour {
 public:
  using Inject = engine::di::Deps<::Localization::ILocalizationManager>;
  void Construct(std::shared_ptr<::Localization::ILocalizationManager> localization) { localizationManager = std::move(localization); }
  void UpdateProgress(int64_t completed, int64_t total);

  engine::scene::Ref<engine::scene::Text> BannerTitleText;
  engine::scene::Ref<engine::scene::Text> EndMissionText;
  engine::scene::Ref<engine::scene::Text> MissionDayDescriptionText;
  engine::scene::Ref<engine::scene::Text> LastStepText;
  engine::scene::Ref<engine::scene::GameObject> StepComponentsContainer;
  std::shared_ptr<engine::scene::Prefab> StepTemplate;
  engine::scene::Ref<MissionStepRewardExposer> FinalMissionStepExposer;
  engine::scene::Ref<Common::Component::DoubleColorProgressBarScript> ProgressBar;
  engine::scene::Ref<engine::scene::Image> ProgressBarImage;
  engine::core::Color ProgressBarDefaultColor{0.97f, 0.80f, 0.11f, 1};
  engine::core::Color ProgressBarCompleteColor{0.49f, 0.83f, 0.13f, 1};

 private:
  std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
};

/// The popup's view.
class InGameRewardsPopupExposer : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<Popups::PopupWithBackButtonExposer> PopupWithBackButtonExposer;
  engine::scene::Ref<engine::scene::GameObject> MissionContentContainer;
  /// Covers the whole popup while a section collects.
  engine::scene::Ref<engine::scene::GameObject> ClickPreventerRoot;
};

}  // namespace Lettora::Scripts::Runtime::InGame
