/*
 * Shows a language tip once it has become due, and tells the caller whether the options button
 * ended it. The device-language signal and the menu state write the shared flags in shouldShow_;
 * ShowTutorialIfNeededTask reads them, marks the tutorial as played and awaits ShowTutorialTask.
 * That method hands UntilOptionsPressed to the tip service as the second way out beside the got-it
 * button. Both coroutines move displayState_ along, so it follows the box from opening to closed.
 */
#include "meta/languages/game_language_tutorial.h"

#include <string>
#include <utility>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace Lettora::Scripts::Runtime::Localization {

using engine::tasks::CancellationToken;
using engine::tasks::CancellationTokenSource;
using engine::tasks::Task;

GameLanguageTutorialController::GameLanguageTutorialController(
    std::shared_ptr<Common::IObservable<::Localization::DeviceLanguageNotAvailableSignal>> deviceLanguageNotAvailable,
    std::shared_ptr<::Transitions::ICurrentMenuStateController> currentMenuState,
    std::shared_ptr<::Localization::ILocalizationManager> localizationManager,
    std::shared_ptr<Foreground::ITutorialService> tips, std::shared_ptr<IButton> actionButton,
    std::shared_ptr<engine::scene::Camera> splashCamera)
    : deviceLanguageNotAvailable_(std::move(deviceLanguageNotAvailable)),
      currentMenuState_(std::move(currentMenuState)),
      localizationManager_(std::move(localizationManager)),
      tips_(std::move(tips)),
      actionButton(std::move(actionButton)),
      splashCamera_(splashCamera.get()) {}

void GameLanguageTutorialController::InitializeController() {
  Disposable.Add(deviceLanguageNotAvailable_->Subscribe([this](const ::Localization::DeviceLanguageNotAvailableSignal&) {
    shouldShow_.SetValue({false, true, true});
  }));
  Disposable.Add(currentMenuState_->CurrentMenuState().Subscribe([this](const ::Transitions::MenuState& state) {
    auto flags = shouldShow_.Value();
    // Testing the flag first means that opening the options menu again does not publish the same
    // value a second time.
    if (state.IsOpen(::Transitions::MenuType::OptionMenu) && flags.OptionsPicto) {
      flags.OptionsPicto = false;
      shouldShow_.SetValue(flags);
    }
  }));
}

void GameLanguageTutorialController::Dispose() {
  // Cancels a running tutorial, whose box then goes down with it.
  AbstractController::Dispose();
}

// False means either not due or ended by the got-it button; true comes from the options button
// alone.
Task<bool> GameLanguageTutorialController::ShowTutorialIfNeededTask(CancellationToken token) {
  const auto flags = shouldShow_.Value();
  if (!flags.ShouldPlayAtLaunch || flags.HasBeenPlayed) co_return false;
  // Written before the first wait, so a second call made while the tip is still up finds
  // HasBeenPlayed set and ends at once. It also turns OptionsPicto on again if the options menu
  // had cleared it.
  shouldShow_.SetValue({true, true, true});
  // The controller's end cancels it too, so no wait outlives the scene.
  auto linked = CancellationTokenSource::CreateLinkedTokenSource({token, Token()});
  // Awaited here instead of passing the task on, because the linked source lives in this
  // coroutine's frame and must last as long as the tutorial.
  const bool result = co_await ShowTutorialTask(linked.Token());
  co_return result;
}

// Static, with self and the token as parameters, so the coroutine frame holds what it needs and
// does not depend on the lambda that started it.
Task<> GameLanguageTutorialController::UntilOptionsPressed(GameLanguageTutorialController* self,
                                                           CancellationToken open) {
  self->displayState_ = DisplayState::Opened;
  try {
    co_await self->actionButton->OnClickAsync(open);
  } catch (const engine::tasks::OperationCanceledException&) {
    // Got it, or the tip taken down: the box closes either way.
    self->displayState_ = DisplayState::PendingClosing;
    // A normal return means the options button was pressed, so the cancellation has to travel on.
    throw;
  }
  self->displayState_ = DisplayState::PendingClosing;
}

Task<bool> GameLanguageTutorialController::ShowTutorialTask(CancellationToken token) {
  displayState_ = DisplayState::PendingOpening;
  std::string text = localizationManager_->Get(
      "Tutorial_Splash_Settings_Button_Change_Language_Description",
      "Tap the <sprite name=\"icon-options\" color=\"#000000FF\"> (top left corner)\n"
      "to change the language of the game");
  // The button contract need not be a scene component; if it is not, the window gets a null
  // rectangle.
  auto* options = dynamic_cast<engine::scene::Component*>(actionButton.get());
  Foreground::TransformAndContext window{options ? options->GetGameObject().GetRectTransform() : nullptr,
                                         splashCamera_};
  Foreground::TaskCreator<> untilOptions = [this](CancellationToken open) { return UntilOptionsPressed(this, open); };
  bool optionsPressed = false;
  try {
    optionsPressed = co_await tips_->ShowTutorialWithGotItButton(std::move(text), tips_->TopContext(),
                                                                 std::move(untilOptions), std::move(window), true, token);
  } catch (const engine::tasks::OperationCanceledException&) {
    // A cancellation during opening comes before UntilOptionsPressed has run, so this line is what
    // takes the state back from PendingOpening.
    displayState_ = DisplayState::Closed;
    throw;
  }
  displayState_ = DisplayState::Closed;
  co_return optionsPressed;
}

}  // namespace Lettora::Scripts::Runtime::Localization
