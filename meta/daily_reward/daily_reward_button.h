#pragma once
/// The scene pieces of the daily wheel's entry point: the shaking gift box,
/// the button that carries it with its lit and dim faces, and the controller
/// that shows the box while the wheel is open to the player and writes either
/// that the free spin waits or the time until it comes.
///
/// | time left           | key                                  | {0}, {1}            |
/// |---------------------|--------------------------------------|---------------------|
/// | the free spin waits | "Daily_Reward_Button_Reward_Available" |                   |
/// | an hour or more     | "Daily_Reward_Button_RemainingTime_1" | whole hours, minutes |
/// | a minute or more    | "Daily_Reward_Button_RemainingTime_2" | minutes, seconds    |
/// | under a minute      | "Daily_Reward_Button_RemainingTime_3" | seconds             |

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/di/inject.h"
#include "engine/rx/disposable.h"
#include "engine/rx/scheduler.h"
#include "engine/scene/audio.h"
#include "engine/scene/canvas.h"
#include "engine/scene/component.h"
#include "engine/scene/director.h"
#include "engine/scene/graphic.h"
#include "engine/scene/text.h"
#include "foundations/controllers/abstract_controller.h"
#include "meta/daily_reward/daily_reward_controllers.h"
#include "platform/device_services/application_focus.h"
#include "platform/localisation/localization_manager.h"
#include "platform/localisation/localization_startup.h"
#include "ui/widgets/buttons/button_wrapper.h"

namespace Lettora::Scripts::Runtime::DailyReward {

/// The gift box: its shake loops while it is wanted and finishes its pass when it is not.
class SimpleShakingBoxExposer : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::scene::PlayableDirector> ShakeAnimation;
  engine::scene::Ref<engine::scene::CanvasGroup> CanvasGroup;
  void SetShaking(bool shaking);
};

/// The button with the box. Lit, it shows its own face, the box whole and
/// shaking and its shine; dim, the disabled face, the box at 0.7 and still.
class SplashMenuOpenDailyRewardPopupButtonExposer : public Common::Component::Runtime::ButtonWrapper {
 public:
  using Interfaces = engine::di::Interfaces<Common::Component::Runtime::IButton>;
  engine::scene::Ref<engine::scene::Graphic> ButtonImage;
  engine::scene::Color DefaultColor;
  engine::scene::Color DisabledColor;
  engine::scene::Ref<engine::scene::Text> Text;
  engine::scene::Ref<engine::scene::AudioSource> ClickSound;
  engine::scene::Ref<engine::scene::PlayableDirector> Shine;
  engine::scene::Ref<SimpleShakingBoxExposer> Box;
  /// The box and its text, shown only while the wheel is open to the player.
  engine::scene::Ref<engine::scene::CanvasGroup> RootCanvasGroup;

  /// The look and the engine button's interactivity together.
  void SetInteractable(bool value) override;
  /// The look alone: the button still takes presses.
  void SetLit(bool lit);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::rx::Disposable clicks;
};

/// The text of the button's countdown: its key and its parameters.
struct DailyRewardButtonCountdown {
  std::string_view key;
  std::vector<int64_t> parameters;
  bool operator==(const DailyRewardButtonCountdown&) const = default;
};
DailyRewardButtonCountdown CountdownOf(double remainingSeconds);

/// Keeps the button's box and text: shown while the wheel is open to the
/// player, lit with "free spin" while the period's spin waits, else a
/// countdown that loses a second each second (never below 0) and starts again
/// from the real time left at each availability and each return to the game.
/// The button keeps taking presses: the wheel offers rewarded and premium
/// spins after the free one.
class DailyRewardSplashButtonController final : public Common::AbstractController {
 public:
  using Exposer = engine::di::Id<"SplashMenu/DailyRewardButton", SplashMenuOpenDailyRewardPopupButtonExposer>;
  using Focus = Common::IObservable<Common::Application::ApplicationFocus>;
  using LocalizationReady = Common::IObservable<::Localization::LocalizationInitializedInfo>;
  using Inject = engine::di::Deps<engine::di::Optional<Exposer>, DailyRewardStatusController, DailyRewardAvailableController,
                                  ::Localization::ILocalizationManager, LocalizationReady, Focus, engine::core::Clocks,
                                  engine::rx::MainThreadScheduler>;
  DailyRewardSplashButtonController(std::shared_ptr<SplashMenuOpenDailyRewardPopupButtonExposer> exposer,
                                    std::shared_ptr<DailyRewardStatusController> status,
                                    std::shared_ptr<DailyRewardAvailableController> available,
                                    std::shared_ptr<::Localization::ILocalizationManager> localization,
                                    std::shared_ptr<LocalizationReady> localizationReady, std::shared_ptr<Focus> focus,
                                    std::shared_ptr<engine::core::Clocks> clocks, std::shared_ptr<engine::rx::MainThreadScheduler> scheduler)
      : exposer(std::move(exposer)),
        status(std::move(status)),
        available(std::move(available)),
        localization(std::move(localization)),
        localizationReady(std::move(localizationReady)),
        focus(std::move(focus)),
        clocks(std::move(clocks)),
        scheduler(std::move(scheduler)) {}

 protected:
  void InitializeController() override;

 private:
  void OnStatus(bool open);
  void Check();
  void WriteCountdown();

  std::shared_ptr<SplashMenuOpenDailyRewardPopupButtonExposer> exposer;
  std::shared_ptr<DailyRewardStatusController> status;
  std::shared_ptr<DailyRewardAvailableController> available;
  std::shared_ptr<::Localization::ILocalizationManager> localization;
  std::shared_ptr<LocalizationReady> localizationReady;
  std::shared_ptr<Focus> focus;
  std::shared_ptr<engine::core::Clocks> clocks;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;

  double remainingSeconds = 0;
  /// The format is looked up again only when its key changes.
  std::string_view formatKey;
  std::string format;
  engine::rx::SerialDisposable focusChecks;
  engine::rx::SerialDisposable availability;
  engine::rx::SerialDisposable countdown;
};

}  // namespace Lettora::Scripts::Runtime::DailyReward
