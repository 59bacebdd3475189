#include "meta/languages/game_language_tutorial.h"

#include <utility>
#include <vector>

#include "engine/scene/canvas.h"
#include "engine/scene/game_object.h"
#include "engine/scene/text.h"
#include "engine/tasks/when_all.h"
#include "engine/tasks/when_any.h"
#include "engine/tween/helpers.h"
#include "engine/tween/tween_await.h"
#include "engine/tween/tween_manager.h"

namespace Lettora::Scripts::Runtime::Localization {

using engine::tasks::CancellationToken;
using engine::tasks::CancellationTokenSource;
using engine::tasks::Task;

GameLanguageTutorialController::GameLanguageTutorialController(
    std::shared_ptr<Common::IObservable<::Localization::DeviceLanguageNotAvailableSignal>> deviceLanguageNotAvailable,
    std::shared_ptr<::Transitions::ICurrentMenuStateController> currentMenuState,
    std::shared_ptr<::Localization::ILocalizationManager> localizationManager,
    std::shared_ptr<engine::scene::CanvasGroup> tutorialCanvasGroup,
    std::shared_ptr<engine::scene::CanvasGroup> tutorialMessageWithButtonRootCanvasGroup,
    std::shared_ptr<engine::scene::Text> tutorialMessageWithButtonText, std::shared_ptr<IButton> gotItButton,
    std::shared_ptr<IButton> actionButton, std::shared_ptr<engine::tween::TweenManager> tweens)
    : deviceLanguageNotAvailable_(std::move(deviceLanguageNotAvailable)),
      currentMenuState_(std::move(currentMenuState)),
      localizationManager_(std::move(localizationManager)),
      tutorialCanvasGroup(std::move(tutorialCanvasGroup)),
      tutorialMessageWithButtonRootCanvasGroup(std::move(tutorialMessageWithButtonRootCanvasGroup)),
      tutorialMessageWithButtonText(std::move(tutorialMessageWithButtonText)),
      gotItButton(std::move(gotItButton)),
      actionButton(std::move(actionButton)),
      tweens_(std::move(tweens)) {}

void GameLanguageTutorialController::InitializeController() {
  Disposable.Add(deviceLanguageNotAvailable_->Subscribe([this](const ::Localization::DeviceLanguageNotAvailableSignal&) {
    shouldShow_.SetValue({false, true, true});
  }));
  Disposable.Add(currentMenuState_->CurrentMenuState().Subscribe([this](const ::Transitions::MenuState& state) {
    auto flags = shouldShow_.Value();
    if (state.IsOpen(::Transitions::MenuType::OptionMenu) && flags.OptionsPicto) {
      flags.OptionsPicto = false;
      shouldShow_.SetValue(flags);
    }
  }));
}

void GameLanguageTutorialController::Dispose() {
  // The fades write into scene objects that may go before this controller;
  // the base then cancels a running tutorial, which ends without touching them.
  disposing_ = true;
  tweens_->Kill(tutorialCanvasGroup.get());
  tweens_->Kill(tutorialMessageWithButtonRootCanvasGroup.get());
  AbstractController::Dispose();
}

Task<bool> GameLanguageTutorialController::ShowTutorialIfNeededTask(CancellationToken token) {
  const auto flags = shouldShow_.Value();
  if (!flags.ShouldPlayAtLaunch || flags.HasBeenPlayed) co_return false;
  shouldShow_.SetValue({true, true, true});
  // The controller's end cancels it too, so no wait outlives the scene.
  auto linked = CancellationTokenSource::CreateLinkedTokenSource({token, Token()});
  const bool result = co_await ShowTutorialTask(linked.Token());
  co_return result;
}

Task<> GameLanguageTutorialController::Fade(engine::scene::CanvasGroup& group, float alpha, float seconds,
                                            CancellationToken token) {
  engine::tween::Tween fade = engine::tween::Fade(*tweens_, group, alpha, engine::core::Seconds(seconds));
  co_await engine::tween::AwaitForComplete(fade, engine::tween::TweenCancelBehaviour::CompleteAndCancelAwait, token);
}

Task<bool> GameLanguageTutorialController::ShowTutorialTask(CancellationToken token) {
  auto& tutorial = *tutorialCanvasGroup;
  auto& message = *tutorialMessageWithButtonRootCanvasGroup;
  bool result = false;
  try {
    displayState_ = DisplayState::PendingOpening;
    message.GetGameObject().SetActive(true);
    tutorial.GetGameObject().SetActive(true);
    tweens_->Complete(&message);
    co_await Fade(message, 1.0f, kFadeInSeconds, token);

    tutorialMessageWithButtonText->SetText(localizationManager_->Get(
        "Tutorial_Splash_Settings_Button_Change_Language_Description",
        "Tap the <sprite name=\"icon-options\" color=\"#000000FF\"> (top left corner)\n"
        "to change the language of the game"));

    tweens_->Complete(&tutorial);
    co_await Fade(tutorial, 1.0f, kFadeInSeconds, token);

    displayState_ = DisplayState::Opened;
    auto linked = CancellationTokenSource::CreateLinkedTokenSource(token);
    const size_t clicked =
        co_await engine::tasks::WhenAny(gotItButton->OnClickAsync(linked.Token()), actionButton->OnClickAsync(linked.Token()));
    result = clicked == 1;
    linked.Cancel();

    displayState_ = DisplayState::PendingClosing;
    tweens_->Complete(&tutorial);
    tweens_->Complete(&message);
    std::vector<Task<>> both;
    both.push_back(Fade(tutorial, 0.0f, kFadeOutSeconds, token));
    both.push_back(Fade(message, 0.0f, kFadeOutSeconds, token));
    co_await engine::tasks::WhenAll(std::move(both));
  } catch (const engine::tasks::OperationCanceledException&) {
    HideAfterCancellation();
    throw;
  }

  message.GetGameObject().SetActive(false);
  tutorial.GetGameObject().SetActive(false);
  tweens_->Complete(&tutorial);
  displayState_ = DisplayState::Closed;
  co_return result;
}

void GameLanguageTutorialController::HideAfterCancellation() {
  displayState_ = DisplayState::Closed;
  if (disposing_) return;
  for (auto* group : {tutorialCanvasGroup.get(), tutorialMessageWithButtonRootCanvasGroup.get()}) {
    tweens_->Kill(group);
    group->SetAlpha(0.0f);
    group->GetGameObject().SetActive(false);
  }
}

}  // namespace Lettora::Scripts::Runtime::Localization
