#pragma once
/// The one-time language tutorial: due when the saved or device language was
/// reported unavailable in this run; the options badge clears when the
/// options menu opens. Not persisted: every start of the main scene begins
/// all false.
///
/// The tutorial itself, from ShowTutorialIfNeededTask:
/// | state          | what happens                                                  |
/// |----------------|---------------------------------------------------------------|
/// | PendingOpening | both groups active; the message fades in (0.1 s), its text    |
/// |                | is set, then the tutorial group fades in (0.1 s)              |
/// | Opened         | the first click wins: "got it" -> false, options -> true      |
/// | PendingClosing | both groups fade out together (0.3 s)                          |
/// | Closed         | both groups inactive; the kept result                         |
///
/// A cancelled token jumps the running fade to its end; the groups are then
/// hidden and inactive and the state is Closed before the cancellation
/// reaches the caller, so a later screen never finds the tutorial half shown.

#include <cstdint>
#include <memory>

#include "engine/di/inject.h"
#include "engine/rx/reactive_property.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "meta/popups/language_tutorial.h"
#include "platform/localisation/localization_helper_service.h"
#include "platform/localisation/localization_manager.h"
#include "platform/localisation/localization_startup.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/widgets/buttons/button.h"

namespace engine::scene {
class CanvasGroup;
class Text;
}  // namespace engine::scene
namespace engine::tween {
class TweenManager;
}

namespace Lettora::Scripts::Runtime::Localization {

using Popups::ShouldShowGameLanguageSplashTutorialProperty;

enum class DisplayState : int32_t { Closed = 0, PendingOpening = 1, Opened = 2, PendingClosing = 3 };

class GameLanguageTutorialController final : public Common::AbstractController,
                                             public Popups::IGameLanguageTutorialController {
 public:
  using IButton = Common::Component::Runtime::IButton;
  using Inject = engine::di::Deps<
      Common::IObservable<::Localization::DeviceLanguageNotAvailableSignal>, ::Transitions::ICurrentMenuStateController,
      ::Localization::ILocalizationManager,
      engine::di::Id<"ForegroundTutorial/TutorialLanguageSettingsOnSplashCanvasGroup", engine::scene::CanvasGroup>,
      engine::di::Id<"ForegroundTutorial/TutorialTopMessageWithButtonRootCanvasGroup", engine::scene::CanvasGroup>,
      engine::di::Id<"ForegroundTutorial/TutorialTopMessageWithButtonText", engine::scene::Text>,
      engine::di::Id<"ForegroundTutorial/TutorialTopMessageWithButtonButton", IButton>,
      engine::di::Id<"SplashMenu/BurgerMenuButton", IButton>, engine::tween::TweenManager>;
  using Interfaces = engine::di::Interfaces<Popups::IGameLanguageTutorialController>;

  static constexpr float kFadeInSeconds = 0.1f;
  static constexpr float kFadeOutSeconds = 0.3f;

  /// Also given: the tween manager that runs the fades.
  GameLanguageTutorialController(
      std::shared_ptr<Common::IObservable<::Localization::DeviceLanguageNotAvailableSignal>> deviceLanguageNotAvailable,
      std::shared_ptr<::Transitions::ICurrentMenuStateController> currentMenuState,
      std::shared_ptr<::Localization::ILocalizationManager> localizationManager,
      std::shared_ptr<engine::scene::CanvasGroup> tutorialCanvasGroup,
      std::shared_ptr<engine::scene::CanvasGroup> tutorialMessageWithButtonRootCanvasGroup,
      std::shared_ptr<engine::scene::Text> tutorialMessageWithButtonText, std::shared_ptr<IButton> gotItButton,
      std::shared_ptr<IButton> actionButton, std::shared_ptr<engine::tween::TweenManager> tweens);

  const engine::rx::IReadOnlyReactiveProperty<ShouldShowGameLanguageSplashTutorialProperty>& ShouldShowTutorial()
      const override {
    return shouldShow_;
  }
  engine::tasks::Task<bool> ShowTutorialIfNeededTask(engine::tasks::CancellationToken token) override;
  void Dispose() override;

  DisplayState State() const { return displayState_; }

 protected:
  void InitializeController() override;

 private:
  engine::tasks::Task<bool> ShowTutorialTask(engine::tasks::CancellationToken token);
  engine::tasks::Task<> Fade(engine::scene::CanvasGroup& group, float alpha, float seconds,
                             engine::tasks::CancellationToken token);
  void HideAfterCancellation();

  std::shared_ptr<Common::IObservable<::Localization::DeviceLanguageNotAvailableSignal>> deviceLanguageNotAvailable_;
  std::shared_ptr<::Transitions::ICurrentMenuStateController> currentMenuState_;
  std::shared_ptr<::Localization::ILocalizationManager> localizationManager_;
  std::shared_ptr<engine::scene::CanvasGroup> tutorialCanvasGroup;
  std::shared_ptr<engine::scene::CanvasGroup> tutorialMessageWithButtonRootCanvasGroup;
  std::shared_ptr<engine::scene::Text> tutorialMessageWithButtonText;
  std::shared_ptr<IButton> gotItButton;
  std::shared_ptr<IButton> actionButton;
  std::shared_ptr<engine::tween::TweenManager> tweens_;
  engine::rx::ReactiveProperty<ShouldShowGameLanguageSplashTutorialProperty> shouldShow_;
  DisplayState displayState_ = DisplayState::Closed;
  bool disposing_ = false;
};

}  // namespace Lettora::Scripts::Runtime::Localization
