/*
 * Runs the name popup of the first-time tutorial and connects it to the popup queue's streams. The
 * controller watches the queue's state: Opening starts a coroutine that prefills the field and
 * then loops on Save, and Closed cancels it. The loop ends by publishing a hide, which
 * ProfilePopupHides turns into a closing reason; the queue reports that reason back in its Closed
 * state, where RunNameStep reads it as the result of the tutorial step. The controller does not
 * close the popup itself, so a hide has an effect only through a subscriber of that stream.
 */
#include "meta/profile/profile_name_popup.h"

#include <stdexcept>
#include <utility>

#include "engine/core/composite_format.h"
#include "engine/core/log.h"
#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/rx/skip.h"
#include "engine/rx/where.h"
#include "engine/tasks/observable_await.h"
#include "engine/tasks/waits.h"
#include "engine/tasks/when_any.h"
#include "engine/tween/helpers.h"
#include "engine/tween/tween_manager.h"
#include "platform/localisation/localization_manager.h"

namespace Lettora::Scripts::Runtime::Profile {

using ClientBundle::SetUserInfoError;
using engine::tasks::CancellationToken;
using engine::tasks::CancellationTokenSource;
using engine::tasks::Task;
using ::Popups::PopupTransitionState;
using PopupStateOfGame = ::Popups::PopupState<Popups::PopupType>;

// PopupLife is started with Forget and uses this object's members after each wait, so its token is
// cancelled before they go.
ProfileUserNameTutorialPopupController::~ProfileUserNameTutorialPopupController() {
  if (lifetime) lifetime->Cancel();
}

// The first Reset puts the scene parts in their resting state before any popup state arrives. The
// queue serves other popups too, so states of another kind are dropped before the transition is
// looked at.
void ProfileUserNameTutorialPopupController::InitializeController() {
  Reset();
  Disposable.Add(deps.popups->CurrentPopupState().Subscribe([this](const PopupStateOfGame& state) {
    if (state.CustomInfo != Popups::PopupType::ProfileUserNameTutorial) return;
    if (state.TransitionState == PopupTransitionState::Opening) Open();
    if (state.TransitionState == PopupTransitionState::Closed) Reset();
  }));
  // Ends a running popup life when the controller's subscriptions are disposed, which can come
  // before its destruction.
  Disposable.Add(engine::rx::Disposable::Create([this] {
    if (lifetime) lifetime->Cancel();
  }));
}

// Called at start and at each Closed state. The cancelled source stays in place until Open
// replaces it, hence the check for an earlier cancellation.
void ProfileUserNameTutorialPopupController::Reset() {
  if (deps.exposer->InvalidNameTextCanvasGroup) deps.exposer->InvalidNameTextCanvasGroup->SetAlpha(0);
  if (auto* timeline = deps.exposer->InvalidNameTimeline.Get()) timeline->Stop();
  if (lifetime && !lifetime->IsCancellationRequested()) lifetime->Cancel();
}

void ProfileUserNameTutorialPopupController::Open() {
  if (deps.exposer->textMinMaxLenght) {
    // Plain digits: the hint is not a number in the player's format.
    deps.exposer->textMinMaxLenght->SetText(engine::core::Format(
        deps.localization->Get(minMaxLocalisationKey, "*({0} to {1} characters max)*"),
        std::to_string(deps.userInfo->minUserNameLength()), std::to_string(deps.userInfo->maxUserNameLength())));
  }
  // The former life is cancelled before its source is replaced; otherwise two loops could wait on
  // the same Save button and send the name twice. The new source is linked to the controller's own
  // token, so either one ends the loop.
  if (lifetime) lifetime->Cancel();
  lifetime = std::make_unique<CancellationTokenSource>(CancellationTokenSource::CreateLinkedTokenSource(Token()));
  engine::core::Log::Info("[Profile] Name popup open");
  PopupLife(lifetime->Token()).Forget();
}

namespace {

// Returns at whichever comes first: the prefill is done or the queue reports Opened. A slow
// profile read therefore does not hold back the Save button once the popup is fully open.
// Cancellation is swallowed here, and PopupLife then finds it in its loop condition.
Task<> OpenedOrPrefilled(Task<> prefill, ::Popups::IPopupController<Popups::PopupType>& popups, CancellationToken token) {
  auto opened = [](::Popups::IPopupController<Popups::PopupType>& queue, CancellationToken wait) -> Task<> {
    (void)co_await engine::tasks::FirstValue(queue.CurrentPopupState().AsObservable() | engine::rx::Where([](const PopupStateOfGame& state) {
                                               return state.CustomInfo == Popups::PopupType::ProfileUserNameTutorial &&
                                                      state.TransitionState == PopupTransitionState::Opened;
                                             }),
                                             std::move(wait));
  };
  try {
    co_await engine::tasks::WhenAny(std::move(prefill), opened(popups, token));
  } catch (const engine::tasks::OperationCanceledException&) {
  }
}

}  // namespace

// One pass of the loop is one press of Save. A refused name goes round again; every other answer
// publishes a hide and ends the coroutine.
Task<> ProfileUserNameTutorialPopupController::PopupLife(CancellationToken token) {
  auto opening = CancellationTokenSource::CreateLinkedTokenSource(token);
  co_await OpenedOrPrefilled(SetTextFieldToNoneDefaultName(token), *deps.popups, opening.Token());
  // Ends the wait for Opened when the prefill came first. The prefill itself runs on the popup's
  // token and is not stopped by this.
  opening.Cancel();
  while (!token.IsCancellationRequested()) {
    if (!deps.exposer->SaveButton) co_return;
    (void)co_await engine::tasks::FirstValue(deps.exposer->SaveButton->OnClick(), token);
    // Without an input field an empty name is sent, which a minimum length of 1 or more refuses as
    // too short.
    const std::string typed = deps.exposer->TextInputField ? deps.exposer->TextInputField->GetText() : std::string();
    auto sent = co_await deps.userInfo->SafeSetValidUserNameAsync(typed, token);
    SetUserError error;
    if (sent.TryGetErr(error)) {
      if (ProfileErrorCarries(error.Error, SetUserInfoError::Error) || error.Error == SetUserInfoError::InnerException) {
        engine::core::Log::Error(error.ToString());
      }
      // These three errors are ones the player can cure by typing another name.
      // ServiceUnavailable, for example, carries none of them, so it falls through to the hide
      // below with Sucessful false and the popup closes.
      if (ProfileErrorCarries(error.Error, SetUserInfoError::ShortnameIsBadBehaviour) ||
          ProfileErrorCarries(error.Error, SetUserInfoError::ShortnameIsTooShort) ||
          ProfileErrorCarries(error.Error, SetUserInfoError::ShortnameIsTooLong)) {
        if (auto* invalid = deps.exposer->InvalidNameTextCanvasGroup) {
          // The tween manager is optional; without it the text appears at once instead of over
          // half a second.
          if (deps.tweens) {
            engine::tween::Tween fade = engine::tween::Fade(*deps.tweens, *invalid, 1.0f, kInvalidFadeSeconds);
            fade.SetLink(std::weak_ptr<const void>(invalid->SharedObject()));
            fade.Play();
          } else {
            invalid->SetAlpha(1);
          }
        }
        if (auto* timeline = deps.exposer->InvalidNameTimeline.Get()) {
          // An earlier refusal may have left the timeline playing, so it is stopped before it is
          // played again.
          timeline->Stop();
          timeline->SetSpeed(1);
          timeline->Play();
        }
        engine::core::Log::Info("[Profile] Name refused: " + error.ToString());
        continue;
      }
    }
    hides.OnNext(WantToHideProfileUserNamePopup{sent.IsOk()});
    co_return;
  }
}

// Fills the field only for a name the player chose. isNotSet starts as true and a failed read
// returns early, so the field is left untouched both for a default name and for an unknown one.
Task<> ProfileUserNameTutorialPopupController::SetTextFieldToNoneDefaultName(CancellationToken token) {
  auto notSet = co_await deps.userInfo->SafeGetUserNameNotSetAsync(token);
  bool isNotSet = true;
  if (!notSet.TryUnwrap(isNotSet) || isNotSet) co_return;
  auto name = co_await deps.userService->SafeGetUserNameAsync(token);
  std::string text;
  if (name.TryUnwrap(text) && deps.exposer->TextInputField) deps.exposer->TextInputField->SetTextWithoutNotify(text);
}

namespace {

Task<TutorialResult> RunNameStep(std::shared_ptr<engine::rx::Subject<WantToShowProfileUserNamePopup>> requests,
                                 std::shared_ptr<::Popups::IPopupController<Popups::PopupType>> popups,
                                 CancellationToken token) {
  // Listening before the request: the queue may close the popup inside it (a popup without a view).
  auto closed = [](std::shared_ptr<::Popups::IPopupController<Popups::PopupType>> queue,
                   CancellationToken wait) -> Task<PopupStateOfGame> {
    // Skip(1) drops the state delivered on subscribing, which dates from before this request. A
    // Closed state left by an earlier showing of the same popup would otherwise end the step at
    // once.
    co_return co_await engine::tasks::FirstValue(queue->CurrentPopupState().AsObservable() | engine::rx::Skip(1) |
                                                     engine::rx::Where([](const PopupStateOfGame& state) {
                                                       return state.CustomInfo == Popups::PopupType::ProfileUserNameTutorial &&
                                                              state.TransitionState == PopupTransitionState::Closed;
                                                     }),
                                                 std::move(wait));
  }(popups, token);
  requests->OnNext(WantToShowProfileUserNamePopup{});
  const PopupStateOfGame state = co_await std::move(closed);
  // Any reason other than Accept, AcceptError included, fails the step. The exception is stored in
  // the result, not thrown.
  if (state.ClosingReason == ::Popups::PopupClosingReason::Accept) co_return TutorialResult::Ok();
  co_return TutorialResult::Err(std::make_exception_ptr(std::runtime_error("Fail to set name")));
}

}  // namespace

ProfileSetNameThenWelcomePackTutorialService::NameStep MakeNameStep(
    std::shared_ptr<engine::rx::Subject<WantToShowProfileUserNamePopup>> requests,
    std::shared_ptr<::Popups::IPopupController<Popups::PopupType>> popups) {
  // The pointers are captured by value and passed by value, so a running step keeps both objects
  // alive even if this function object is gone.
  return [requests, popups](CancellationToken token) { return RunNameStep(requests, popups, std::move(token)); };
}

engine::rx::Disposable ProfilePopupRequests::SubscribeObserver(
    engine::rx::ObserverPtr<::Popups::WantToShowPopup<Popups::PopupType>> observer) {
  using Show = ::Popups::WantToShowPopup<Popups::PopupType>;
  // Only the popup's kind goes on from here: the error request's text key and its parameters are
  // not part of what the router receives. The lazy errors source is resolved at this point, on
  // subscription, not at construction.
  std::vector<engine::rx::Observable<Show>> sources{
      errors.Get()->AsObservable() |
          engine::rx::Select([](const WantToShowProfileErrorPopup&) { return Show{Popups::PopupType::ProfileError}; }),
      names->AsObservable() |
          engine::rx::Select([](const WantToShowProfileUserNamePopup&) { return Show{Popups::PopupType::ProfileUserNameTutorial}; })};
  return engine::rx::Merge(std::move(sources)).SubscribeObserver(std::move(observer));
}

// Sucessful true becomes Accept and false AcceptError, the distinction on which the tutorial's
// name step succeeds or fails.
engine::rx::Disposable ProfilePopupHides::SubscribeObserver(engine::rx::ObserverPtr<::Popups::WantToHidePopup> observer) {
  return (hides.Get()->AsObservable() | engine::rx::Select([](const WantToHideProfileUserNamePopup& hide) {
            return ::Popups::WantToHidePopup{hide.Sucessful ? ::Popups::PopupClosingReason::Accept
                                                            : ::Popups::PopupClosingReason::AcceptError};
          }))
      .SubscribeObserver(std::move(observer));
}

}  // namespace Lettora::Scripts::Runtime::Profile
