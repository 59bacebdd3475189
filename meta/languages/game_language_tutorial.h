#pragma once
/// The one-time language tutorial: due when the saved or device language was
/// reported unavailable in this run; the options badge clears when the
/// options menu opens. Not persisted: every start of the main scene begins
/// all false.
///
/// The tutorial itself, from ShowTutorialIfNeededTask, is a got-it tip of
/// the tutorial service in its top zone, with the window around the options
/// button:
/// | state          | what happens                                                  |
/// |----------------|---------------------------------------------------------------|
/// | PendingOpening | the tip's box opens                                           |
/// | Opened         | the first press wins: got it -> false, options -> true         |
/// | PendingClosing | the box closes                                                |
/// | Closed         | the box is down; the kept result                              |
///
/// A cancelled token takes the box down at once; the state is Closed before
/// the cancellation reaches the caller, so a later screen never finds the
/// tutorial half shown.

#include <cstdint>
#include <memory>

#include "engine/di/inject.h"
#include "engine/rx/reactive_property.h"
#include "engine/scene/camera.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "game/foreground/tutorial_service.h"
#include "meta/popups/language_tutorial.h"
#include "platform/localisation/localization_helper_service.h"
#include "platform/localisation/localization_manager.h"
#include "platform/localisation/localization_startup.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/widgets/buttons/button.h"

namespace Lettora::Scripts::Runtime::Localization {

using Popups::ShouldShowGameLanguageSplashTutorialProperty;

enum class DisplayState : int32_t { Closed = 0, PendingOpening = 1, Opened = 2, PendingClosing = 3 };

class GameLanguageTutorialController final : public Common::AbstractController,
                                             public Popups::IGameLanguageTutorialController {
 public:
  using IButton = Common::Component::Runtime::IButton;
  using Inject = engine::di::Deps<
      Common::IObservable<::Localization::DeviceLanguageNotAvailableSignal>, ::Transitions::ICurrentMenuStateController,
      ::Localization::ILocalizationManager, Foreground::ITutorialService,
      engine::di::Id<"SplashMenu/BurgerMenuButton", IButton>, engine::di::Id<"SplashMenu/Camera", engine::scene::Camera>>;
  using Interfaces = engine::di::Interfaces<Popups::IGameLanguageTutorialController>;

  /// Also given: the options button, which answers the tip, and the home screen's camera it is seen through.
  GameLanguageTutorialController(
      std::shared_ptr<Common::IObservable<::Localization::DeviceLanguageNotAvailableSignal>> deviceLanguageNotAvailable,
      std::shared_ptr<::Transitions::ICurrentMenuStateController> currentMenuState,
      std::shared_ptr<::Localization::ILocalizationManager> localizationManager,
      std::shared_ptr<Foreground::ITutorialService> tips, std::shared_ptr<IButton> actionButton,
      std::shared_ptr<engine::scene::Camera> splashCamera);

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
  static engine::tasks::Task<> UntilOptionsPressed(GameLanguageTutorialController* self,
                                                   engine::tasks::CancellationToken open);

  std::shared_ptr<Common::IObservable<::Localization::DeviceLanguageNotAvailableSignal>> deviceLanguageNotAvailable_;
  std::shared_ptr<::Transitions::ICurrentMenuStateController> currentMenuState_;
  std::shared_ptr<::Localization::ILocalizationManager> localizationManager_;
  std::shared_ptr<Foreground::ITutorialService> tips_;
  std::shared_ptr<IButton> actionButton;
  // Held by the object itself: the container's handle does not own it.
  engine::scene::Ref<engine::scene::Camera> splashCamera_;
  engine::rx::ReactiveProperty<ShouldShowGameLanguageSplashTutorialProperty> shouldShow_;
  DisplayState displayState_ = DisplayState::Closed;
};

}  // namespace Lettora::Scripts::Runtime::Localization
