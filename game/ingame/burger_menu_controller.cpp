/*
 * Runs one menu opening as a chain of coroutines: wait for the panel to be free, slide in, serve
 * choices until one closes the menu, slide out, and return that choice. Sharing, help, contact and
 * rating are dealt with inside the loop and leave the menu open. Each opening listens to a token
 * linked to both the caller and the controller, and a cancellation puts the panel back to hidden
 * before it is rethrown. A second controller here combines three streams into the visibility of
 * the burger button's badge.
 */
#include "game/ingame/burger_menu_controller.h"

#include <exception>
#include <string>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/rx/combine_latest.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/observable_await.h"
#include "engine/tasks/waits.h"
#include "engine/tasks/when_all.h"
#include "engine/tasks/when_any.h"
#include "engine/tween/helpers.h"
#include "engine/tween/tween_await.h"
#include "foundations/controllers/binding_extensions.h"

namespace Lettora::Scripts::Runtime::InGame {

using engine::tasks::CancellationToken;
using engine::tasks::CancellationTokenSource;
using engine::tasks::Task;

namespace {

// Drops the received value, so that the back signal can stand in the same list of plain tasks as
// the button clicks. The observable is taken by value because the coroutine outlives the caller's
// temporary.
Task<> FirstBack(engine::rx::Observable<engine::rx::Unit> back, CancellationToken token) {
  co_await engine::tasks::FirstValue(back, token);
}

// A neighbour that fails leaves the menu open: the player can try again or pick something else.
template <class F>
void Unchecked(const char* what, F&& call) {
  // Only exceptions derived from std::exception are logged and swallowed; others pass through.
  try {
    call();
  } catch (const std::exception& error) {
    engine::core::Log::Warning(std::string("Burger menu: ") + what + " failed: " + error.what());
  }
}

}  // namespace

BurgerMenuStateController::BurgerMenuStateController(Dependencies deps) : deps(std::move(deps)) {}

void BurgerMenuStateController::InitializeController() {
  Reset();
  Disposable.Add(burgerMenuState.Subscribe([this](const BurgerMenuInfos& infos) {
    // Indexed by the state's numeric value, so the names must stay in the order of that enum.
    static constexpr const char* kNames[] = {"Closed", "Closing", "Opening", "Open"};
    engine::core::Log::Info(std::string("Burger menu: ") + kNames[static_cast<int>(infos.State)]);
    // The main group is interactable only in Open, which keeps it from taking input during either
    // slide.
    if (auto* group = deps.burgerMenuExposer->mainCanvasGroup.Get()) group->SetInteractable(infos.State == BurgerMenuState::Open);
  }));
}

// Jumps to the hidden layout without a tween. It serves as the starting point, the end of a normal
// close and the recovery after a cancellation.
void BurgerMenuStateController::Reset() {
  SetState(BurgerMenuState::Closed);
  Place(anchorMinHidden, anchorMaxHidden, 0);
}

void BurgerMenuStateController::Place(engine::core::Vector2 anchorMin, engine::core::Vector2 anchorMax, float alpha) {
  if (auto* panel = deps.burgerMenuExposer->burgerMenuContainer.Get()) {
    panel->SetAnchorMax(anchorMax);
    panel->SetAnchorMin(anchorMin);
  }
  if (auto* back = deps.burgerMenuExposer->grayBackCanvasGroup.Get()) back->SetAlpha(alpha);
}

Task<BurgerMenuActionType> BurgerMenuStateController::BurgerMenuTask(CancellationToken callerToken) {
  // The controller's end stops the task too, while the panel it drives still exists.
  CancellationTokenSource life = CancellationTokenSource::CreateLinkedTokenSource({callerToken, Token()});
  const CancellationToken token = life.Token();
  // Two openings would drive one panel: a second waits until the first has slid out.
  co_await engine::tasks::WaitWhile([this] { return running; }, token);
  // A call cancelled while still waiting above throws before the try block, so it neither clears
  // the running opening's flag nor resets its panel.
  running = true;
  try {
    co_await OpenMenuHandler(token);
    const BurgerMenuActionType action = co_await MenuLifeHandler(token);
    co_await CloseMenuHandler(token);
    running = false;
    co_return action;
  } catch (const engine::tasks::OperationCanceledException&) {
    running = false;
    // Needed because cancelled tweens jump to their end values: an opening cut short would
    // otherwise leave the panel fully visible.
    Reset();
    throw;
  } catch (...) {
    // Without clearing the flag, later openings would wait forever.
    running = false;
    throw;
  }
}

Task<> BurgerMenuStateController::Slide(engine::core::Vector2 anchorMin, engine::core::Vector2 anchorMax, float alpha,
                                        double seconds, CancellationToken token) {
  namespace tw = engine::tween;
  using tw::TweenCancelBehaviour;
  std::vector<Task<>> tweens;
  // Sets the ease and starts the wait for one tween. On cancellation the tween is completed and
  // its wait ends cancelled.
  auto await = [&](tw::Tween tween) {
    tween.SetEase(tw::Ease::OutSine);
    tweens.push_back(tw::AwaitForComplete(tween, TweenCancelBehaviour::CompleteAndCancelAwait, token));
  };
  if (auto* panel = deps.burgerMenuExposer->burgerMenuContainer.Get()) {
    // Both anchors move with the same duration and ease, so the panel keeps its width: when the
    // minimum x has gone from -1 to -0.4, the maximum x has gone from 0 to 0.6.
    await(tw::AnchorMax(*deps.tweens, *panel, anchorMax, seconds));
    await(tw::AnchorMin(*deps.tweens, *panel, anchorMin, seconds));
  }
  if (auto* back = deps.burgerMenuExposer->grayBackCanvasGroup.Get()) await(tw::Fade(*deps.tweens, *back, alpha, seconds));
  if (!tweens.empty()) co_await engine::tasks::WhenAll(std::move(tweens));
  // Also covers a scene with neither panel nor grey back, where nothing was awaited and a
  // cancellation would go unnoticed.
  token.ThrowIfCancellationRequested();
}

Task<> BurgerMenuStateController::OpenMenuHandler(CancellationToken token) {
  const BurgerMenuExposer& exposer = *deps.burgerMenuExposer;
  // Both optional entries are decided anew on each opening, before the panel starts to move.
  if (auto* lexicalIQ = exposer.lexicalIQButtonTransform.Get())
    lexicalIQ->GetGameObject().SetActive(deps.lexicalIQEligibilityService->IsEligible());
  if (auto* quiz = exposer.quizButtonRootTransform.Get()) {
    const Common::Optional<bool> available = deps.quizAvailableService->QuizAvailableForLanguage();
    // An availability that is not known yet counts as unavailable and hides the entry.
    quiz->GetGameObject().SetActive(available.HasValue() && available.Value());
  }
  SetState(BurgerMenuState::Opening);
  co_await Slide(anchorMinVisible, anchorMaxVisible, 1, OpeningAnimationDuration, token);
  SetState(BurgerMenuState::Open);
  Place(anchorMinVisible, anchorMaxVisible, 1);
}

Task<BurgerMenuActionType> BurgerMenuStateController::MenuLifeHandler(CancellationToken token) {
  while (true) {
    // Stops a cancelled menu before it starts another round of waits after an entry handled here.
    token.ThrowIfCancellationRequested();
    const BurgerMenuActionType action = co_await WaitForAction(token);
    switch (action) {
      case BurgerMenuActionType::Share:
        Unchecked("sharing", [this] { deps.nativeSharingController->ShareGame(); });
        break;
      case BurgerMenuActionType::Help:
        Unchecked("help", [this] { deps.faqController->OpenFAQ(); });
        break;
      case BurgerMenuActionType::Contact:
        Unchecked("contact", [this] { deps.contactUsController->SendContactEmail(); });
        break;
      case BurgerMenuActionType::Review:
        // Only announces the wish to rate; subscribers act on it, and the loop goes on to wait for
        // the next choice.
        wantToRateApplicationSubject.OnNext({});
        break;
      case BurgerMenuActionType::Close:
      case BurgerMenuActionType::LexicalIQ:
      case BurgerMenuActionType::QuizList:
      case BurgerMenuActionType::Achievements:
      case BurgerMenuActionType::Themes:
      case BurgerMenuActionType::Options:
      case BurgerMenuActionType::Privacy:
        co_return action;
      default:
        // Each action in the index table of WaitForAction has a case above, so this catches only a
        // value added there without one.
        throw std::out_of_range("");
    }
  }
}

Task<BurgerMenuActionType> BurgerMenuStateController::WaitForAction(CancellationToken token) {
  using A = BurgerMenuActionType;
  // Follows the order in which the waits are added: the back signal is 0 and button i is i + 1.
  // The quiz button, at 3 in the button list, wins as 4 and gives QuizList. A new button needs its
  // place in both lists.
  static constexpr A kByIndex[] = {A::Close,  A::Close,   A::Close, A::LexicalIQ, A::QuizList, A::Achievements,
                                   A::Themes, A::Options, A::Share, A::Help,      A::Contact,  A::Review,
                                   A::Privacy};
  // A source of its own for each round, so the remaining waits can be stopped without cancelling
  // the menu.
  CancellationTokenSource race = CancellationTokenSource::CreateLinkedTokenSource(token);
  const CancellationToken raceToken = race.Token();
  std::vector<Task<>> waits;
  waits.push_back(FirstBack(deps.wantToBackStream->AsObservable(), raceToken));
  const std::shared_ptr<IButton>* buttons[] = {
      &deps.closeButton,        &deps.grayBackgroundButton, &deps.lexicalIQButton, &deps.quizButton,
      &deps.achievementsButton, &deps.themesButton,         &deps.optionsButton,   &deps.inviteFriendsButton,
      &deps.helpButton,         &deps.contactButton,        &deps.rateButton,      &deps.privacyButton};
  for (const std::shared_ptr<IButton>* button : buttons) waits.push_back((*button)->OnClickAsync(raceToken));
  const size_t winner = co_await engine::tasks::WhenAny(std::move(waits));
  race.Cancel();  // the losers stop listening
  co_return kByIndex[winner];
}

Task<> BurgerMenuStateController::CloseMenuHandler(CancellationToken token) {
  SetState(BurgerMenuState::Closing);
  co_await Slide(anchorMinHidden, anchorMaxHidden, 0, ClosingAnimationDuration, token);
  // Publishes Closed only after the slide has ended, and sets the exact hidden layout.
  Reset();
}

void BurgerMenuPictoController::InitializeController() {
  // Gives no result until each of the three streams has delivered a value; until then the badge
  // stays as the scene has it. With 0 achievements, a visible quiz and hidden options, the result
  // is true.
  Disposable.Add(engine::rx::CombineLatest(
                     deps.achievementsController->AsObservable(), deps.quizPictoVisibilityStream->AsObservable(),
                     deps.optionMenuPictoMenuVisibleStream->AsObservable(),
                     [](const AchievementsWaitingToBeCollected& achievements, const QuizPictoVisibility& quiz,
                        const OptionsMenuPictoVisible& options) { return achievements.Count > 0 || quiz.Visible || options.Visible; })
                     .Subscribe([this](bool visible) { deps.burgerMenuPicto->SetActive(visible); }));
}

void BurgerMenuInstaller::InstallBindings(engine::di::Container& container) {
  using B = Common::BindingExtensions;
  B::BindController<BurgerMenuStateController>(container);
  B::BindController<BurgerMenuPictoController>(container);
}

}  // namespace Lettora::Scripts::Runtime::InGame
