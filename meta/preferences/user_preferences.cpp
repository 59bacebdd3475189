/*
 * Drives how the options switches look, turns clicks and popup answers into reminder intents, and
 * passes flags on to the audio. A flag change reaches the icons controller, which tells that
 * switch's look component to play the matching timeline. The timeline's own start and stop events
 * then lock and unlock the button. The reminder stream works the other way: it merges three
 * sources and reads the current flag as events arrive, so its filters depend on the consumer
 * having already stored earlier flips.
 */
#include "meta/preferences/user_preferences.h"


#include "engine/rx/create.h"
#include "engine/rx/merge.h"
#include "engine/rx/where.h"
#include "engine/scene/director.h"
#include "engine/scene/selectable.h"
#include "foundations/controllers/binding_extensions.h"
#include "platform/device_services/audio_exposer.h"

namespace User::Preferences {

// The old look stops before the new one plays. A stop that raises Stopped unlocks the button, so
// in the reverse order that unlock would follow the new look's lock and leave the button clickable
// mid-animation. A missing look is skipped.
void ButtonOptionUserPreference::SetEnableAnim(bool enable) {
  // Stored even when neither timeline is set, because OnEnable replays from this value.
  state = enable;
  auto* on = active.Get();
  auto* off = desactive.Get();
  if (enable) {
    if (off) off->Stop();
    if (on) on->Play();
  } else {
    if (on) on->Stop();
    if (off) off->Play();
  }
}

// Ties the button to the timelines' events rather than to SetEnableAnim, so a look that runs to
// its end unlocks the button without a further call.
void ButtonOptionUserPreference::Awake() {
  auto lock = [this](engine::scene::PlayableDirector*) {
    if (auto* b = button.Get()) b->SetInteractable(false);
  };
  auto unlock = [this](engine::scene::PlayableDirector*) {
    if (auto* b = button.Get()) b->SetInteractable(true);
  };
  // Takes the timelines as they are set now; one assigned after Awake would play without locking
  // the button.
  for (auto* look : {active.Get(), desactive.Get()}) {
    if (!look) continue;
    handlers.Add(look->Played().Subscribe(lock));
    handlers.Add(look->Stopped().Subscribe(unlock));
  }
}

// A switch shown again takes the look it had, whatever its timelines did meanwhile.
void ButtonOptionUserPreference::OnEnable() { SetEnableAnim(state); }

// The handlers capture a bare this, so they must be gone before the component is.
void ButtonOptionUserPreference::OnDestroy() { handlers.Dispose(); }

// The first four parameters share one type, so swapping two still compiles and shows one flag on
// another's switch. Keep their order equal to that of Inject in the header.
UserPreferencesDisabledIconsController::UserPreferencesDisabledIconsController(
    std::shared_ptr<ButtonOptionUserPreference> optionsMenuVibrations,
    std::shared_ptr<ButtonOptionUserPreference> optionsMenuMusic,
    std::shared_ptr<ButtonOptionUserPreference> optionsMenuSoundEffects,
    std::shared_ptr<ButtonOptionUserPreference> optionsDailyRewardNotificationsOptions,
    std::shared_ptr<Common::IObservable<VibrationsToggled>> vibrationsToggledStream,
    std::shared_ptr<Common::IObservable<MusicToggled>> musicToggledStream,
    std::shared_ptr<Common::IObservable<SoundEffectsToggled>> soundEffectsToggledStream,
    std::shared_ptr<Common::IObservable<DailyRewardNotificationsToggled>> dailyRewardNotificationToggledStream)
    : optionsMenuVibrations(std::move(optionsMenuVibrations)),
      optionsMenuMusic(std::move(optionsMenuMusic)),
      optionsMenuSoundEffects(std::move(optionsMenuSoundEffects)),
      optionsDailyRewardNotificationsOptions(std::move(optionsDailyRewardNotificationsOptions)),
      vibrationsToggledStream(std::move(vibrationsToggledStream)),
      musicToggledStream(std::move(musicToggledStream)),
      soundEffectsToggledStream(std::move(soundEffectsToggledStream)),
      dailyRewardNotificationToggledStream(std::move(dailyRewardNotificationToggledStream)) {}

engine::rx::Observable<WantToToggleDailyRewardNotifications> WantToToggleDailyRewardNotificationsStream::Describe() {
  using ::Popups::PopupClosingReason;
  using ::Popups::PopupTransitionState;
  auto intent = [](const auto&) { return WantToToggleDailyRewardNotifications{}; };
  // Passes an answer only if it would change the flag. Off and Accept gives true == true, an
  // intent; on and Accept gives false == true, nothing; on and Decline gives false == false, an
  // intent.
  auto answered = popupController.Get()->CurrentPopupState().AsObservable() |
                  engine::rx::Where([this](const ::Popups::PopupState<Lettora::Scripts::Runtime::Popups::PopupType>& s) {
                    return s.CustomInfo == Lettora::Scripts::Runtime::Popups::PopupType::DailyRewardAskNotifications &&
                           s.TransitionState == PopupTransitionState::Closed &&
                           NotificationsOff() == (s.ClosingReason == PopupClosingReason::Accept);
                  });
  // Subscribed through a weak link: an owning one (AsObservable) kept this stream, the reasons' stream and
  // the popup queue alive through each other after the scene ended.
  auto asked = engine::rx::Create<Reason>([weak = std::weak_ptr<Reasons>(reasons.Get())](
                                              engine::rx::ObserverPtr<Reason> observer) {
                 // If the reasons' stream is already gone, the subscriber gets an empty handle and
                 // no reasons, while clicks and popup answers still work.
                 const auto live = weak.lock();
                 return live ? live->SubscribeObserver(std::move(observer)) : engine::rx::Disposable{};
               }) |
               // A click's reason is that click, which the switch hears already: following both toggled twice.
               engine::rx::Where([this](Reason reason) {
                 return reason != Reason::NotificationButtonClick && NotificationsOff();
               });
  // Clicks go in unfiltered, since a click means a flip whichever way the flag stands.
  return engine::rx::Merge(button->OnClickAsObservable() | engine::rx::Select(intent), answered | engine::rx::Select(intent),
                           asked | engine::rx::Select(intent));
}

// Subscriptions go into Disposable because their lambdas use this.
void UserPreferencesDisabledIconsController::InitializeController() {
  vibrationsToggledStream
      ->Subscribe([this](const VibrationsToggled& v) { optionsMenuVibrations->SetEnableAnim(v.Toggled); })
      .AddTo(Disposable);
  musicToggledStream->Subscribe([this](const MusicToggled& v) { optionsMenuMusic->SetEnableAnim(v.Toggled); })
      .AddTo(Disposable);
  soundEffectsToggledStream
      ->Subscribe([this](const SoundEffectsToggled& v) { optionsMenuSoundEffects->SetEnableAnim(v.Toggled); })
      .AddTo(Disposable);
  dailyRewardNotificationToggledStream
      ->Subscribe([this](const DailyRewardNotificationsToggled& v) {
        optionsDailyRewardNotificationsOptions->SetEnableAnim(v.Toggled);
      })
      .AddTo(Disposable);
}

void MusicAudioSourceController::Apply(bool on, bool instant) { audioExposer->SetMusic(on, instant); }

// The instant argument is dropped, as effects have no fade to skip.
void SoundEffectsAudioSourceController::Apply(bool on, bool) { audioExposer->SoundEffectEnabled(on); }

void UserPreferencesInstaller::InstallBindings(engine::di::Container& container) {
  using B = Common::BindingExtensions;
  B::BindStream<WantToToggleMusicStream>(container);
  B::BindStream<WantToToggleSoundEffectsStream>(container);
  B::BindStream<WantToToggleVibrationsStream>(container);
  B::BindStream<WantToToggleDailyRewardNotificationsStream>(container);
  B::BindController<UserPreferencesDisabledIconsController>(container);
  if (!withAudio) return;
  B::BindController<MusicAudioSourceController>(container);
  B::BindController<SoundEffectsAudioSourceController>(container);
}

}  // namespace User::Preferences
