/*
 * Runs the profile menu as one coroutine per opening: a state with ProfileMenu open starts
 * OpenMenu, which loads the player's data, then MenuLifeHandler, which waits for an action,
 * carries it out and waits again until quit. Buttons are clickable only while their wait runs, so
 * one action ends before the next begins. userName and userPictureId hold the accepted values and
 * change only on a load or a successful save. A refusal sends error keys as signals, one notice at
 * a time, and a second controller matches those signals with popup openings to fill in the text.
 */
#include "sample/features/profile/sample_profile.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/rx/where.h"
#include "engine/scene/event_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/tasks/observable_await.h"
#include "engine/tasks/waits.h"
#include "engine/tasks/when_any.h"
#include "foundations/controllers/binding_extensions.h"

namespace SampleGame::Scripts::Runtime::Profile {

using ClientBundle::SetUserInfoError;
using engine::tasks::CancellationTokenSource;
using engine::tasks::Task;
using ::Popups::PopupTransitionState;
using ::Transitions::MenuState;
using ::Transitions::MenuType;
using Kind = Popups::Entities::PopupType;

namespace {

constexpr std::string_view kTag = "[SAMPLE_PROFILE]";
constexpr const char* kUnknown = "Profile_Menu_Error_Popup_Unknown";

// Read as a mask, 998 would be 512+256+128+64+32+4+2 and could seem to carry several status bits.
// These two codes therefore answer false here, and the callers test them by equality instead.
bool HasBit(SetUserInfoError error, SetUserInfoError bit) {
  // 998 and 999 are the facade's own codes, not the service's status bits.
  if (error == SetUserInfoError::ServiceUnavailable || error == SetUserInfoError::InnerException) return false;
  return ClientBundle::HasFlags(error, bit);
}

/// Runs `wait` with the button clickable, and leaves it not clickable however the wait ends.
Task<> ClickWhileInteractable(engine::scene::Button* button, CToken token) {
  auto linked = CancellationTokenSource::CreateLinkedTokenSource(token);
  if (button) button->SetInteractable(true);
  std::exception_ptr failure;
  try {
    if (!button) co_await engine::tasks::Never(linked.Token());
    co_await engine::tasks::FirstValue(button->OnClick(), linked.Token());
  } catch (...) {
    // Held until the cleanup below has run, so the button is switched off and the source released
    // after a click, a cancellation or an error alike.
    failure = std::current_exception();
  }
  if (button) button->SetInteractable(false);
  if (!linked.IsCancellationRequested()) linked.Cancel();
  linked.Dispose();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace

std::vector<AvatarIdAndSprite> SampleAvatars() {
  return {{"avatar_sun", {0.96f, 0.76f, 0.18f, 1}},  {"avatar_sea", {0.16f, 0.50f, 0.86f, 1}},
          {"avatar_leaf", {0.25f, 0.68f, 0.42f, 1}}, {"avatar_rose", {0.89f, 0.33f, 0.45f, 1}},
          {"avatar_plum", {0.55f, 0.34f, 0.80f, 1}}, {"avatar_sand", {0.85f, 0.65f, 0.47f, 1}}};
}

// The two name bits are tested independently, so an error with both yields two keys, bad behaviour
// first. 998 and 999 fail both bit tests and yield the unknown key alone. An error matching no
// test gives an empty list, for which ShowErrors shows nothing.
std::vector<std::string> NameErrorKeys(SetUserInfoError error) {
  std::vector<std::string> keys;
  if (HasBit(error, SetUserInfoError::ShortnameIsBadBehaviour)) keys.emplace_back("Profile_Menu_Error_Popup_ShortName_BadBehaviour");
  if (HasBit(error, SetUserInfoError::ShortnameIsTooLong)) keys.emplace_back("Profile_Menu_Error_Popup_ShortName_TooLong");
  if (error == SetUserInfoError::ServiceUnavailable || error == SetUserInfoError::InnerException) keys.emplace_back(kUnknown);
  return keys;
}

std::vector<std::string> PictureErrorKeys(SetUserInfoError error) {
  std::vector<std::string> keys;
  if (HasBit(error, SetUserInfoError::PictureIsTooLong)) keys.emplace_back("Profile_Menu_Error_Popup_Picture_Is_Too_Long");
  if (error == SetUserInfoError::ServiceUnavailable || error == SetUserInfoError::InnerException) keys.emplace_back(kUnknown);
  return keys;
}

Task<std::string> ProfileAvatarButtonExposer::OnClickAsync(CToken token) {
  co_await engine::tasks::FirstValue(Button->OnClick(), token);
  co_return Avatar.Id;
}

// Pairs buttons and avatars by index, and runs again at each successful opening. With 6 avatars
// and 8 buttons, buttons 0 to 5 are shown and 6 and 7 hidden; with 4 buttons, the last 2 avatars
// are left out and the warning says 2.
void AvatarsContainerExposer::Init(const std::vector<AvatarIdAndSprite>& avatars) {
  initialised = true;
  for (size_t i = 0; i < avatarButtonExposers.size(); ++i) {
    ProfileAvatarButtonExposer* button = avatarButtonExposers[i];
    const bool shown = i < avatars.size();
    button->GetGameObject().SetActive(shown);
    if (!shown) continue;
    button->Avatar = avatars[i];
    if (button->BackgroundImage) button->BackgroundImage->SetColor(avatars[i].Sprite);
  }
  if (avatars.size() > avatarButtonExposers.size())
    engine::core::Log::Warning(std::to_string(avatars.size() - avatarButtonExposers.size()) + " avatars have no button in the grid", kTag);
}

void AvatarsContainerExposer::SetInteractableExceptId(const std::string& avatarId) {
  // Until Init has run the buttons carry no avatar ids, so there is nothing to compare with.
  if (!initialised) return;
  for (auto* button : avatarButtonExposers) button->Button->SetInteractable(button->Avatar.Id != avatarId);
}

void AvatarsContainerExposer::SetInteractableFalse() {
  // ResetMenu calls this when the controller starts, before the first Init, and the call then does
  // nothing.
  if (!initialised) return;
  for (auto* button : avatarButtonExposers) button->Button->SetInteractable(false);
}

Task<std::string> AvatarsContainerExposer::OnClickAvatarAsync(CToken token) {
  // The clicks share a source of their own, so the losing waits can be cancelled once one button
  // wins while the caller's token stays untouched.
  auto linked = CancellationTokenSource::CreateLinkedTokenSource(token);
  std::vector<Task<std::string>> clicks;
  for (auto* button : avatarButtonExposers)
    if (button->GetGameObject().ActiveSelf()) clicks.push_back(button->OnClickAsync(linked.Token()));
  // With no button on show there is no click to race, so the wait lasts until the token ends it.
  if (clicks.empty()) co_await engine::tasks::Never(linked.Token());
  auto first = co_await engine::tasks::WhenAny(std::move(clicks));
  linked.Cancel();
  linked.Dispose();
  co_return first.second;
}

void ProfileMenuController::InitializeController() {
  // Puts the controls in their closed state before the subscription below can start an opening.
  ResetMenu();
  Disposable.Add(d.currentMenuStateController->CurrentMenuState().Subscribe([this](const MenuState& state) {
    if (!state.IsOpen(MenuType::ProfileMenu)) return;
    // The lambda captures nothing and takes its values as parameters, because a coroutine copies
    // parameters into its frame. Captures would live in the temporary closure, which is gone once
    // the call has returned at the first suspension.
    [](ProfileMenuController* self, CToken token) -> Task<> {
      try {
        // Awaited as statements: GCC mishandles a co_await inside a condition.
        const bool opened = co_await self->OpenMenu(token);
        // A false result means OpenMenu has already shown the notice and asked to quit, so there
        // are no actions to wait for.
        if (opened) co_await self->MenuLifeHandler(token);
      } catch (const engine::tasks::OperationCanceledException&) {
      } catch (const std::exception& error) {
        engine::core::Log::Error(std::string("the profile menu's life ended: ") + error.what(), kTag);
      }
    }(this, Token()).Forget();
  }));
}

// The state between openings: content transparent and every control off. Each wait then switches
// on just what it needs. It is safe to repeat, and QuitTask relies on it to leave the menu ready
// for the next opening.
void ProfileMenuController::ResetMenu() {
  d.inputField->SetInteractable(false);
  d.content->SetAlpha(0);
  d.changeNameButton->SetInteractable(false);
  d.closeButton->SetInteractable(false);
  d.DefaultAvatarContainer->SetInteractableFalse();
}

Task<bool> ProfileMenuController::OpenMenu(CToken token) {
  const bool read = co_await GetUserInfoTask(token);
  if (!read) {
    errors.OnNext(WantToShowProfileErrorPopup{kUnknown});
    // The quit signal waits for the player to close the notice. The content is still transparent,
    // since its alpha is raised only after a successful read.
    co_await ErrorPopupCloseTask(token);
    quits.OnNext(WantToQuitProfileMenu{MenuType::SplashMenu});
    co_return false;
  }
  allAvatars = co_await (*d.listAllAvatarsAndIdsFunc)(token);
  // Must come before MenuLifeHandler: SetInteractableExceptId does nothing on a grid that was not
  // initialised, so no avatar could be picked.
  d.DefaultAvatarContainer->Init(allAvatars);
  // The opening brings the content into view.
  d.content->SetAlpha(1);
  co_await engine::tasks::NextFrame(token);
  co_return true;
}

// Both reads must succeed before anything is stored, so a failed picture read leaves the previous
// name and picture id in place.
Task<bool> ProfileMenuController::GetUserInfoTask(CToken token) {
  auto name = co_await d.clientBundleUserService->SafeGetUserNameAsync(token);
  if (name.IsErr()) co_return false;
  auto picture = co_await d.clientBundleUserService->SafeGetProfilePictureIdAsync(token);
  if (picture.IsErr() || token.IsCancellationRequested()) co_return false;
  userName = name.UnsafeUnwrap();
  d.inputField->SetTextWithoutNotify(userName);
  co_await UpdateProfilePicture(picture.UnsafeUnwrap(), Token());
  co_return true;
}

// The id is taken by value so that it lives in the coroutine frame across the await. An unknown id
// is still stored as it is: with the bound lookup, "avatar_moon" would show avatar_sun's colour,
// yet match no button, so all six avatars would stay clickable.
Task<> ProfileMenuController::UpdateProfilePicture(std::string pictureId, CToken token) {
  userPictureId = pictureId;
  const engine::core::Color sprite = co_await (*d.getAvatarOrDefaultFunc)(pictureId, token);
  d.avatarImage->SetColor(sprite);
}

// Each action is awaited to its end, notices included, before the next WaitForAction. Only Quit
// leaves the loop normally; a later opening starts a new one. An exception ends it too and is
// caught in InitializeController's coroutine.
Task<> ProfileMenuController::MenuLifeHandler(CToken token) {
  for (;;) {
    const ProfileMenuAction action = co_await WaitForAction(token);
    switch (action) {
      case ProfileMenuAction::Quit:
        co_await QuitTask(token);
        co_return;
      case ProfileMenuAction::ChangeName:
        co_await ChangeNameTask(token);
        break;
      case ProfileMenuAction::ChangeAvatar:
        co_await ChangePictureTask(token);
        break;
      default:
        throw std::out_of_range("action: Unknown action \"" + std::to_string(static_cast<int32_t>(action)) + "\"");
    }
  }
}

// Races the three waits. Each one enables its own controls on entry and disables them on the way
// out.
Task<ProfileMenuAction> ProfileMenuController::WaitForAction(CToken token) {
  auto linked = CancellationTokenSource::CreateLinkedTokenSource(token);
  std::vector<Task<ProfileMenuAction>> waits;
  waits.push_back(WaitForQuitAction(linked.Token()));
  waits.push_back(WaitForChangeNameAction(linked.Token()));
  waits.push_back(WaitForChangeAvatarAction(linked.Token()));
  auto winner = co_await engine::tasks::WhenAny(std::move(waits));
  // Ends the two losing waits, whose cleanup switches their controls off. Without this their
  // buttons would stay clickable while the chosen action runs.
  linked.Cancel();
  linked.Dispose();
  co_return winner.second;
}

Task<ProfileMenuAction> ProfileMenuController::WaitForQuitAction(CToken token) {
  auto linked = CancellationTokenSource::CreateLinkedTokenSource(token);
  engine::scene::Button* close = d.closeButton.get();
  close->SetInteractable(true);
  std::exception_ptr failure;
  try {
    // The close button and the back stream are equal ways to quit; the first to fire wins, and
    // cancelling the linked source below ends the other.
    co_await engine::tasks::WhenAny(engine::tasks::FirstValue(close->OnClick(), linked.Token()),
                                    engine::tasks::FirstValue(d.wantToBackStream->AsObservable(), linked.Token()));
  } catch (...) {
    failure = std::current_exception();
  }
  close->SetInteractable(false);
  if (!linked.IsCancellationRequested()) linked.Cancel();
  linked.Dispose();
  if (failure) std::rethrow_exception(failure);
  co_return ProfileMenuAction::Quit;
}

Task<ProfileMenuAction> ProfileMenuController::WaitForChangeNameAction(CToken token) {
  co_await ClickWhileInteractable(d.changeNameButton.get(), token);
  co_return ProfileMenuAction::ChangeName;
}

Task<ProfileMenuAction> ProfileMenuController::WaitForChangeAvatarAction(CToken token) {
  // The current avatar is not clickable, so the player cannot send the picture already in use.
  d.DefaultAvatarContainer->SetInteractableExceptId(userPictureId);
  std::exception_ptr failure;
  try {
    // Only a candidate: userPictureId follows in ChangePictureTask once the service accepts it.
    selectedPictureId = co_await d.DefaultAvatarContainer->OnClickAvatarAsync(token);
  } catch (...) {
    failure = std::current_exception();
  }
  d.DefaultAvatarContainer->SetInteractableFalse();
  if (failure) std::rethrow_exception(failure);
  co_return ProfileMenuAction::ChangeAvatar;
}

Task<> ProfileMenuController::ChangeNameTask(CToken token) {
  engine::scene::InputField* field = d.inputField.get();
  field->SetInteractable(true);
  field->ActivateInputField();
  // The first end of editing supplies the name, whatever the field holds at that moment.
  const std::string name = co_await engine::tasks::FirstValue(field->OnEndEdit(), token);
  engine::scene::EventSystem& events = field->GetScene().Manager().GetEventSystem();
  // Clears the selection only if the field still has it, so an object the player has selected in
  // the meantime keeps its selection.
  if (events.CurrentSelected() == &field->GetGameObject()) events.SetSelectedGameObject(nullptr);
  co_await engine::tasks::NextFrame(token);
  field->SetInteractable(false);
  // An empty entry counts as giving up: the old name returns and the service is not called.
  if (name.empty()) {
    field->SetTextWithoutNotify(userName);
    co_return;
  }
  auto sent = co_await d.clientBundleUserService->SafeSetUserNameAsync(name, token);
  ClientBundle::ClientBundleError<SetUserInfoError> error;
  // TryGetErr returning false means success. Only then does userName change, so it can serve as
  // the value to restore after a refusal.
  if (!sent.TryGetErr(error)) {
    userName = name;
    co_return;
  }
  // The old name is back in the field before the first notice appears, and also when the error
  // maps to no notice at all.
  field->SetTextWithoutNotify(userName);
  co_await ShowErrors(NameErrorKeys(error.Error), token);
}

Task<> ProfileMenuController::ChangePictureTask(CToken token) {
  auto sent = co_await d.clientBundleUserService->SafeSetUserPictureIdAsync(selectedPictureId, token);
  ClientBundle::ClientBundleError<SetUserInfoError> error;
  if (!sent.TryGetErr(error)) {
    // The shown avatar changes only after the service has accepted it, so a refusal has nothing to
    // undo.
    co_await UpdateProfilePicture(selectedPictureId, token);
    co_return;
  }
  co_await ShowErrors(PictureErrorKeys(error.Error), token);
}

// Sends the next key only after the previous notice has closed. ErrorPopupCloseTask recognises a
// notice by its kind alone, so it could not tell two overlapping ones apart. The keys are taken by
// value to outlive the awaits.
Task<> ProfileMenuController::ShowErrors(std::vector<std::string> keys, CToken token) {
  for (const std::string& key : keys) {
    errors.OnNext(WantToShowProfileErrorPopup{key});
    co_await ErrorPopupCloseTask(token);
  }
}

Task<> ProfileMenuController::QuitTask(CToken token) {
  d.content->SetAlpha(0);
  co_await engine::tasks::NextFrame(token);
  ResetMenu();
  // Sent last, so observers of the quit find the menu already hidden and reset.
  quits.OnNext(WantToQuitProfileMenu{MenuType::SplashMenu});
}

Task<> ProfileMenuController::ErrorPopupCloseTask(CToken token) {
  using State = ::Popups::PopupState<Kind>;
  // For the states Closed, Opening, Closed, the first wait skips the old Closed and ends on
  // Opening, and the second ends on the last Closed. Both check the kind, so another popup's
  // changes do not count.
  auto states = d.popups.Get()->CurrentPopupState().AsObservable();
  // The notice first shows, then closes: a ProfileError notice closed earlier is not this one.
  co_await engine::tasks::FirstValue(states, [](const State& s) { return s.CustomInfo == Kind::ProfileError && s.TransitionState != PopupTransitionState::Closed; },
                                     token);
  co_await engine::tasks::FirstValue(states, [](const State& s) { return s.CustomInfo == Kind::ProfileError && s.TransitionState == PopupTransitionState::Closed; },
                                     token);
  co_await engine::tasks::NextFrame(token);
}

void ProfilePopupErrorController::InitializeController() {
  // The router may open the notice before this hears the signal: either may come first, and they pair in order.
  Disposable.Add(d.errors->Subscribe([this](const WantToShowProfileErrorPopup& signal) {
    waiting.push_back(signal.Text);
    Pair();
  }));
  Disposable.Add(d.popups.Get()->CurrentPopupState().Subscribe([this](const ::Popups::PopupState<Kind>& state) {
    // Only the Opening state counts, so the later states of the same notice do not add to the
    // number of openings.
    if (state.CustomInfo != Kind::ProfileError || state.TransitionState != PopupTransitionState::Opening) return;
    ++openings;
    Pair();
  }));
}

// Called after either side grows, and on return waiting is empty or openings is 0. If the popup
// opens first, openings is 1 and the loop does not run; when the signal arrives its text is
// written and both are used up. Two signals before one opening leave the second text waiting for
// the next.
void ProfilePopupErrorController::Pair() {
  while (openings > 0 && !waiting.empty()) {
    d.notificationMainText->SetText(d.localization->Get(waiting.front()));
    waiting.erase(waiting.begin());
    --openings;
  }
}

engine::rx::Observable<::Transitions::WantToDisplayMenuParameters> WantToShowProfileMenuStream::Describe() {
  // The lambda below holds a plain pointer, so this object must outlive the subscriptions to the
  // observable. The menu state is read at each click, not when the stream is built, and clicks
  // outside SplashMenu are dropped.
  auto self = this;
  return button->OnClick() |
         engine::rx::Where([self](const engine::rx::Unit&) { return self->menus->CurrentMenuState().Value().IsOpen(MenuType::SplashMenu); }) |
         engine::rx::Select([](const engine::rx::Unit&) {
           ::Transitions::WantToDisplayMenuParameters parameters;
           parameters.WantToDisplayInterstitial = false;
           return parameters;
         });
}

void ProfileMenuInstaller::InstallBindings(engine::di::Container& c) {
  using Display = ::Transitions::IWantToDisplayProfileMenuStream;
  c.Bind<ListAllAvatarsAndIdsFunc>().FromInstance(std::make_shared<ListAllAvatarsAndIdsFunc>(
      [](CToken) { return engine::tasks::FromResult(SampleAvatars()); }));
  c.Bind<GetAvatarOrDefaultFunc>().FromInstance(std::make_shared<GetAvatarOrDefaultFunc>([](std::string id, CToken) {
    const auto avatars = SampleAvatars();
    for (const auto& avatar : avatars)
      if (avatar.Id == id) return engine::tasks::FromResult(avatar.Sprite);
    // The fallback takes the first entry, so SampleAvatars must never return an empty list.
    return engine::tasks::FromResult(avatars.front().Sprite);
  }));
  Common::BindingExtensions::BindController<ProfileMenuController>(c);
  Common::BindingExtensions::BindController<ProfilePopupErrorController>(c);
  // The concrete type is bound as a single instance, and the display interface below resolves that
  // same type. The object that is initialised and disposed is thus the one whose requests the menu
  // flow hears.
  c.Bind<WantToShowProfileMenuStream, engine::di::IInitializable, engine::di::IDisposable>().To<WantToShowProfileMenuStream>().AsSingle().NonLazy();
  c.Rebind<Display>()
      .FromMethod([](const engine::di::InjectContext& context) -> std::shared_ptr<Display> { return context.Resolve<WantToShowProfileMenuStream>(); })
      .AsSingle();
}

}  // namespace SampleGame::Scripts::Runtime::Profile
