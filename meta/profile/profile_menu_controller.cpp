/*
 * Runs the profile menu as a coroutine, beside two smaller controllers for the error popup's text
 * and the pictures outside the menu. A menu state change starts MenuLife, which opens the menu and
 * then loops in MenuLifeHandler: WaitForAction races one wait per action, and the winner is
 * carried out before the next race. userPictureId holds the picture in force, while
 * selectedPictureId holds the choice to send, which takes over only once the service accepts it.
 * Cancellation travels up to MenuLife as an exception, and a life that runs to its end leaves
 * through QuitMenu.
 */
#include "meta/profile/profile_menu_controller.h"

#include <utility>

#include "engine/core/composite_format.h"
#include "engine/core/log.h"
#include "engine/io/preferences.h"
#include "engine/rx/skip.h"
#include "engine/rx/where.h"
#include "engine/scene/event_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/text.h"
#include "engine/scene/tween_link.h"
#include "engine/tasks/observable_await.h"
#include "engine/tasks/waits.h"
#include "engine/tasks/when_any.h"
#include "engine/tween/helpers.h"
#include "engine/tween/tween_manager.h"
#include "foundations/result/argument_errors.h"
#include "game/foreground/foreground_busy_controller.h"
#include "platform/localisation/localization_manager.h"

namespace Lettora::Scripts::Runtime::Profile {

using Brovik::Multi::Collections::AvatarSetNewAvatarUnlockService;
using ClientBundle::SetUserInfoError;
using engine::tasks::CancellationToken;
using engine::tasks::CancellationTokenSource;
using engine::tasks::Task;
using ::Popups::PopupTransitionState;
using ::Transitions::MenuType;

namespace {

using PopupStateOfGame = ::Popups::PopupState<Popups::PopupType>;

/// Ends quietly when cancelled; the caller looks at its token.
template <class Awaitable>
Task<> Quietly(Awaitable awaitable) {
  // Only cancellation is swallowed; any other exception still reaches the caller.
  try {
    co_await std::move(awaitable);
  } catch (const engine::tasks::OperationCanceledException&) {
  }
}

Task<> ClickOf(engine::scene::Button& button, CancellationToken token) {
  co_await engine::tasks::FirstValue(button.OnClick(), std::move(token));
}

Task<std::string> FirstText(engine::rx::Observable<std::string> texts, CancellationToken token) {
  co_return co_await engine::tasks::FirstValue(std::move(texts), std::move(token));
}

/// The next state of a kind, not the one the queue shows now.
Task<> NextStateOf(::Popups::IPopupController<Popups::PopupType>& popups, Popups::PopupType kind,
                   PopupTransitionState transition, CancellationToken token) {
  auto wanted = [kind, transition](const PopupStateOfGame& state) {
    return state.CustomInfo == kind && state.TransitionState == transition;
  };
  // Skip drops the state that is current on subscribing. Without it, a Closed state left by an
  // earlier popup of the same kind would end the wait at once.
  auto next = popups.CurrentPopupState().AsObservable() | engine::rx::Skip(1) | engine::rx::Where(wanted);
  (void)co_await engine::tasks::FirstValue(std::move(next), std::move(token));
}

}  // namespace

void ProfileMenuController::InitializeController() {
  ResetMenu();
  // One life per opening: a state repeated while the menu stays open starts none.
  Disposable.Add(deps.menuState->CurrentMenuState().Subscribe([this, open = false](const ::Transitions::MenuState& state) mutable {
    const bool now = state.IsOpen(MenuType::ProfileMenu);
    // The local flag catches the change from closed to open, and lifeRunning holds back a second
    // life while an earlier one is still winding down.
    if (now && !open && !lifeRunning) MenuLife(Token()).Forget();
    open = now;
  }));
  Disposable.Add(deps.menuState->CurrentMenuState().Subscribe([this, visible = false](const ::Transitions::MenuState& state) mutable {
    const bool now = state.IsVisible(MenuType::ProfileMenu);
    // Acts on the change from visible to hidden only, so repeated hidden states do not reset the
    // menu again.
    if (visible && !now) ResetMenu();
    visible = now;
  }));
}

// Leaves the menu transparent and its buttons locked. Each wait unlocks its own button later, so
// no button answers before something listens to it.
void ProfileMenuController::ResetMenu() {
  if (deps.exposer->Content) deps.exposer->Content->SetAlpha(0);
  if (auto* user = deps.exposer->UserContainer; user && user->EditUserNameButton) user->EditUserNameButton->SetInteractable(false);
  if (deps.exposer->BackButton) deps.exposer->BackButton->SetInteractable(false);
  if (deps.exposer->CollectionButton) deps.exposer->CollectionButton->SetInteractable(false);
  deps.avatars->Close();
}

void ProfileMenuController::QuitMenu() {
  deps.avatarLoader->Release();
  quits.OnNext(WantToQuitProfileMenu{destination});
}

void ProfileMenuController::ShowName(const std::string& name) {
  // Written without notification, so that putting a name back is not taken for the player's
  // typing.
  if (auto* user = deps.exposer->UserContainer; user && user->UserNameTextInput) user->UserNameTextInput->SetTextWithoutNotify(name);
}

// The overlay is optional: without it the task is simply awaited, with the same result and the
// same exceptions.
template <class T>
Task<T> ProfileMenuController::Busy(Task<T> task) {
  if (!deps.busy) co_return co_await std::move(task);
  co_return co_await deps.busy->BusyWhile(std::move(task));
}

Task<> ProfileMenuController::MenuLife(CancellationToken token) {
  lifeRunning = true;
  // Set afresh for each life, because the one before may have left CollectionMenu here.
  destination = MenuType::SplashMenu;
  bool quit = false;
  try {
    const bool opened = co_await OpenMenu(token);
    if (opened) co_await MenuLifeHandler(token);
    // Also reached when OpenMenu returned false, so a profile that cannot be read still sends the
    // player home.
    quit = true;
  } catch (const engine::tasks::OperationCanceledException&) {
  } catch (...) {
    // The player still gets home, and the next opening starts a life of its own.
    engine::core::Log::Exception(std::current_exception());
    // A failure that arrives after cancellation asks for no quit, since the menu is already being
    // taken down.
    quit = !token.IsCancellationRequested();
  }
  // Cleared before the quit is announced, so an opening that an observer causes right away is not
  // turned away by the check in InitializeController.
  lifeRunning = false;
  if (quit) QuitMenu();
}

// Returns false only when the first read fails. The second read, after the tutorial, may fail
// without consequence: the values of the first then stay in place.
Task<bool> ProfileMenuController::OpenMenu(CancellationToken token) {
  const bool read = co_await Busy(GetUserInfoTask(token));
  if (!read) {
    co_await ShowError(kUnknownError, {}, token);
    co_return false;
  }
  deps.avatars->Open();
  deps.avatars->RefreshCollectionVisualState(userPictureId);
  deps.avatars->SetSelectedId(userPictureId);
  co_await Fade(1, token);
  engine::core::Log::Info("[Profile] Menu shown for " + userName);
  if (deps.tutorial->TutorialAlreadyShown()) {
    AvatarSetNewAvatarUnlockService::SetNewAvatarUnlocked(*deps.preferences, false);
    co_return true;
  }
  const TutorialResult tutorial = co_await deps.tutorial->ShowSetNamePopupThenReward(token);
  if (tutorial.IsErr()) co_await ShowError(kUnknownError, {}, token);
  // The welcome pack may have completed avatars, and the name popup changed the name.
  deps.avatars->RefreshCollectionVisualState(userPictureId);
  deps.avatars->SetSelectedId(userPictureId);
  (void)co_await Busy(GetUserInfoTask(token));
  // Cleared after the tutorial rather than before it, so that a mark set while the welcome pack
  // was given goes too.
  AvatarSetNewAvatarUnlockService::SetNewAvatarUnlocked(*deps.preferences, false);
  co_return true;
}

// Both values are read before any field changes, so a false result leaves the name and the picture
// ids as they were.
Task<bool> ProfileMenuController::GetUserInfoTask(CancellationToken token) {
  auto name = co_await deps.userService->SafeGetUserNameAsync(token);
  std::string nameValue;
  if (!name.TryUnwrap(nameValue)) co_return false;
  auto picture = co_await deps.userInfo->SafeGetUserPictureIdOrDefaultAsync(token);
  std::string pictureValue;
  if (!picture.TryUnwrap(pictureValue) || token.IsCancellationRequested()) co_return false;
  userName = nameValue;
  ShowName(userName);
  selectedPictureId = pictureValue;
  co_await UpdateProfilePicture(pictureValue, Token());
  co_return true;
}

Task<> ProfileMenuController::UpdateProfilePicture(std::string pictureId, CancellationToken token) {
  // Stored before the image is loaded, so the id in force does not depend on the outcome of the
  // load, whose result is ignored.
  userPictureId = pictureId;
  engine::core::Log::Info("[Profile] Picture " + pictureId);
  if (auto* user = deps.exposer->UserContainer; user && user->PictureContainer) {
    (void)co_await user->PictureContainer->LoadAddressableImageAsync(pictureId, *deps.avatarLoader, token);
  }
  deps.avatars->SetSelectedId(userPictureId);
}

Task<> ProfileMenuController::MenuLifeHandler(CancellationToken token) {
  while (true) {
    const ProfileMenuAction action = co_await WaitForAction(token);
    switch (action) {
      case ProfileMenuAction::Quit:
        co_await Fade(0, token);
        co_return;
      case ProfileMenuAction::OpenCollection:
        // Set before the fade because QuitMenu reads it once this task has returned. If the fade
        // is cancelled, no quit is sent at all.
        destination = MenuType::CollectionMenu;
        co_await Fade(0, token);
        co_return;
      case ProfileMenuAction::ChangeName:
        co_await ChangeNameTask(token);
        break;
      case ProfileMenuAction::ChangeAvatar:
        co_await ChangePictureTask(token);
        break;
      default:
        // MenuLife catches this, logs it and quits to the splash menu, as destination is changed
        // only in the collection case.
        throw Brovik::Common::ArgumentOutOfRangeException(
            "action", "Unknown action \"" + std::to_string(static_cast<int32_t>(action)) + "\"");
    }
  }
}

Task<ProfileMenuAction> ProfileMenuController::WaitForAction(CancellationToken token) {
  auto linked = CancellationTokenSource::CreateLinkedTokenSource(token);
  std::vector<Task<ProfileMenuAction>> waits;
  waits.push_back(WaitForQuitAction(linked.Token()));
  waits.push_back(WaitForChangeNameAction(linked.Token()));
  waits.push_back(WaitForChangeAvatarAction(linked.Token()));
  // This wait dereferences the button, so it joins the race only when there is one.
  if (deps.exposer->CollectionButton) waits.push_back(WaitForOpenCollectionAction(linked.Token()));
  const std::pair<size_t, ProfileMenuAction> first = co_await engine::tasks::WhenAny(std::move(waits));
  // Ends the waits that lost, which lock their buttons again on the way out. Left running, they
  // would go on listening beside those of the next round. The winner's index is not needed, as
  // each wait returns its own action.
  linked.Cancel();
  co_return first.second;
}

Task<ProfileMenuAction> ProfileMenuController::WaitForQuitAction(CancellationToken token) {
  // Listening starts a frame late, which keeps the input that ended the previous action apart from
  // a wish to leave.
  co_await engine::tasks::NextFrame(token);
  auto linked = CancellationTokenSource::CreateLinkedTokenSource(token);
  engine::scene::Button* back = deps.exposer->BackButton;
  if (back) back->SetInteractable(true);
  if (back) {
    co_await Quietly(engine::tasks::WhenAny(engine::tasks::FirstValue(deps.back->AsObservable(), linked.Token()),
                                            ClickOf(*back, linked.Token())));
  } else {
    co_await Quietly(engine::tasks::FirstValue(deps.back->AsObservable(), linked.Token()));
  }
  if (back) back->SetInteractable(false);
  // Quietly hides whether a press or a cancellation ended the wait, so the token has to tell them
  // apart. Without this check, losing the race would look like a wish to quit.
  const bool cancelled = token.IsCancellationRequested();
  linked.Cancel();
  if (cancelled) throw engine::tasks::OperationCanceledException();
  co_return ProfileMenuAction::Quit;
}

Task<ProfileMenuAction> ProfileMenuController::WaitForChangeNameAction(CancellationToken token) {
  auto linked = CancellationTokenSource::CreateLinkedTokenSource(token);
  ProfileUserContainerExposer* user = deps.exposer->UserContainer;
  engine::scene::Button* edit = user ? user->EditUserNameButton : nullptr;
  engine::scene::InputField* field = user ? user->UserNameTextInput : nullptr;
  if (edit) edit->SetInteractable(true);
  if (edit && field) {
    co_await Quietly(engine::tasks::WhenAny(ClickOf(*edit, linked.Token()), FirstText(field->OnSelectField(), linked.Token())));
  } else if (field) {
    co_await Quietly(FirstText(field->OnSelectField(), linked.Token()));
  } else {
    // Without an input field there is nothing to edit, so this wait can end only by cancellation
    // and the other actions decide the race.
    co_await Quietly(engine::tasks::Never(linked.Token()));
  }
  if (edit) edit->SetInteractable(false);
  linked.Cancel();
  if (token.IsCancellationRequested()) throw engine::tasks::OperationCanceledException();
  co_return ProfileMenuAction::ChangeName;
}

Task<ProfileMenuAction> ProfileMenuController::WaitForChangeAvatarAction(CancellationToken token) {
  // Choices still queued from before this wait are dropped, so a tap made while another action was
  // running does not change the avatar now.
  deps.selection->Drain();
  selectedPictureId = co_await deps.selection->ReadAsync(token);
  co_return ProfileMenuAction::ChangeAvatar;
}

Task<ProfileMenuAction> ProfileMenuController::WaitForOpenCollectionAction(CancellationToken token) {
  engine::scene::Button& button = *deps.exposer->CollectionButton;
  button.SetInteractable(true);
  co_await Quietly(ClickOf(button, token));
  button.SetInteractable(false);
  if (token.IsCancellationRequested()) throw engine::tasks::OperationCanceledException();
  co_return ProfileMenuAction::OpenCollection;
}

Task<> ProfileMenuController::ChangeNameTask(CancellationToken token) {
  engine::scene::InputField* field = deps.exposer->UserContainer ? deps.exposer->UserContainer->UserNameTextInput : nullptr;
  if (!field) co_return;
  // Needed when the edit button started the rename, since the field itself has not been selected
  // then.
  field->ActivateInputField();
  auto linked = CancellationTokenSource::CreateLinkedTokenSource(token);
  // Return submits and then ends the edit: the submit, registered first, wins their tie.
  std::vector<Task<std::string>> texts;
  texts.push_back(FirstText(field->OnSubmit(), linked.Token()));
  texts.push_back(FirstText(field->OnEndEdit(), linked.Token()));
  const std::pair<size_t, std::string> first = co_await engine::tasks::WhenAny(std::move(texts));
  const std::string& text = first.second;
  linked.Cancel();
  engine::scene::EventSystem& events = field->GetScene().Manager().GetEventSystem();
  // The selection is cleared only if it is still this field, so that something else the player has
  // selected meanwhile keeps it.
  if (events.CurrentSelected() == &field->GetGameObject()) events.SetSelectedGameObject(nullptr);
  co_await engine::tasks::NextFrame(token);
  // Index 1 means the edit ended without a submit. Typing "Fox" and tapping elsewhere therefore
  // brings the old name back, as does submitting an empty text.
  if (first.first == 1 || text.empty()) {
    ShowName(userName);
    co_return;
  }
  // An unchanged name needs no request, and the field already shows it.
  if (text == userName) co_return;
  auto sent = co_await Busy(deps.userInfo->SafeSetValidUserNameAsync(text, token));
  SetUserError error;
  if (!sent.TryGetErr(error)) {
    userName = text;
    engine::core::Log::Info("[Profile] Name " + userName);
    co_return;
  }
  ShowName(userName);
  if (ProfileErrorCarries(error.Error, SetUserInfoError::ShortnameIsTooShort) ||
      ProfileErrorCarries(error.Error, SetUserInfoError::ShortnameIsTooLong)) {
    std::vector<std::string> bounds;
    // The order matters: WriteNext puts the first entry at {0} and the second at {1}, so the
    // minimum must come before the maximum.
    bounds.push_back(deps.localization->GetNumberStringFormat(deps.userInfo->minUserNameLength()));
    bounds.push_back(deps.localization->GetNumberStringFormat(deps.userInfo->maxUserNameLength()));
    co_await ShowError(kNameLengthError, std::move(bounds), token);
    ShowName(userName);
  } else if (error.Error == SetUserInfoError::ServiceUnavailable || error.Error == SetUserInfoError::InnerException) {
    co_await ShowError(kUnknownError, {}, token);
  } else {
    engine::core::Log::Error("[ProfileMenu-ChangeName] Exception may not be  managed properly:" + error.ToString());
    co_await ShowError(kUnknownError, {}, token);
  }
}

// Sends selectedPictureId and makes it the current picture only on success. After a refusal
// userPictureId is untouched, and the list is marked from it again.
Task<> ProfileMenuController::ChangePictureTask(CancellationToken token) {
  auto sent = co_await Busy(deps.userService->SafeSetUserPictureIdAsync(selectedPictureId, token));
  SetUserError error;
  if (!sent.TryGetErr(error)) {
    co_await UpdateProfilePicture(selectedPictureId, token);
    co_return;
  }
  if (ProfileErrorCarries(error.Error, SetUserInfoError::PictureIsTooLong)) {
    co_await ShowError(kPictureTooLongError, {}, token);
  } else if (error.Error == SetUserInfoError::ServiceUnavailable || error.Error == SetUserInfoError::InnerException) {
    co_await ShowError(kUnknownError, {}, token);
  }
  // The list still marks the current picture: the tapped avatar goes back to Completed.
  deps.avatars->SetSelectedId(userPictureId);
}

Task<> ProfileMenuController::Fade(float alpha, CancellationToken token) {
  engine::scene::CanvasGroup* content = deps.exposer->Content;
  if (!content) co_return;
  if (!deps.tweens) {
    // Without a tween manager the target is reached at once and nothing is awaited.
    content->SetAlpha(alpha);
    co_return;
  }
  engine::tween::Tween fade = engine::tween::Fade(*deps.tweens, *content, alpha, kFadeSeconds);
  // The link is weak, so the tween does not keep the content's object alive.
  fade.SetLink(std::weak_ptr<const void>(content->SharedObject()));
  fade.Play();
  try {
    co_await engine::tasks::Delay(kFadeSeconds, token);
  } catch (const engine::tasks::OperationCanceledException&) {
    // The content reaches its target alpha even when the wait is cut short; the cancellation is
    // then passed on.
    fade.Complete();
    throw;
  }
  fade.Complete();
}

Task<> ProfileMenuController::ShowError(std::string key, std::vector<std::string> parameters, CancellationToken token) {
  // Created before the request and awaited after it, so that the closing waited for belongs to
  // this request.
  auto closed = NextStateOf(*deps.popups, Popups::PopupType::ProfileError, PopupTransitionState::Closed, token);
  errors.OnNext(WantToShowProfileErrorPopup{std::move(key), std::move(parameters)});
  co_await std::move(closed);
  co_await engine::tasks::NextFrame(token);
}

// Requests and openings are paired one to one. At most one of pending and openingsWithoutText is
// above zero between calls, because whichever side arrives second uses up the one that waits.
void ProfilePopupErrorController::InitializeController() {
  // The router may open the popup before this hears its request, or after: each opening takes the next request.
  Disposable.Add(deps.requests->Subscribe([this](const WantToShowProfileErrorPopup& request) {
    pending.push_back(request);
    if (openingsWithoutText > 0) {
      --openingsWithoutText;
      WriteNext();
    }
  }));
  Disposable.Add(deps.popups->CurrentPopupState().Subscribe([this](const ::Popups::PopupState<Popups::PopupType>& state) {
    if (state.CustomInfo != Popups::PopupType::ProfileError || state.TransitionState != PopupTransitionState::Opening) return;
    if (pending.empty()) {
      // For example, an opening with no request raises the count to 1; the next request is queued,
      // brings the count back to 0 and is written at once.
      ++openingsWithoutText;
      return;
    }
    WriteNext();
  }));
}

void ProfilePopupErrorController::WriteNext() {
  // Needs a non-empty queue, which both callers ensure. The request is copied because the erase
  // below would destroy a referenced one.
  const WantToShowProfileErrorPopup request = pending.front();
  pending.erase(pending.begin());
  std::string text = deps.localization->Get(request.LocalizationKey, "**");
  for (size_t i = 0; i < request.LocalizationKeyParams.size(); ++i) {
    const std::string placeholder = "{" + std::to_string(i) + "}";
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at)) {
      text.replace(at, placeholder.size(), request.LocalizationKeyParams[i]);
      // The search goes on behind the inserted text; a parameter that itself contained "{0}" would
      // otherwise be replaced without end. With "3" and "12", "{0}-{1}" becomes "3-{1}" and then
      // "3-12".
      at += request.LocalizationKeyParams[i].size();
    }
  }
  if (deps.mainText) deps.mainText->SetText(text);
  if (deps.buttonText) deps.buttonText->SetText(deps.localization->Get("Notification_Popup_Ok_Button"));
}

void ProfilePictureButtonsController::InitializeController() {
  Disposable.Add(deps.menuState->CurrentMenuState().Subscribe([this, open = false](const ::Transitions::MenuState& state) mutable {
    const bool now = state.IsOpen(MenuType::SplashMenu);
    if (now && !open) Refresh(Token()).Forget();
    open = now;
  }));
}

Task<> ProfilePictureButtonsController::Refresh(CancellationToken token) {
  auto picture = co_await deps.userInfo->SafeGetUserPictureIdOrDefaultAsync(token);
  std::string pictureId;
  // The result is not checked: a failed read and an empty id both take the fallback branch below.
  picture.TryUnwrap(pictureId);
  std::vector<Picture*> views;
  views.push_back(deps.home.get());
  views.push_back(deps.rewardLayer.get());
  for (Picture* view : views) {
    if (!view) continue;
    if (pictureId.empty()) {
      // The views are served one after the other, so the second starts only when the first has
      // finished.
      co_await view->SetFallback(*deps.avatarLoader, token);
    } else {
      (void)co_await view->LoadAddressableImageAsync(pictureId, *deps.avatarLoader, token);
    }
  }
}

}  // namespace Lettora::Scripts::Runtime::Profile
