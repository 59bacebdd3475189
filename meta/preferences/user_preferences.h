#pragma once
/// The options menu's four switches (music, sound effects, vibrations,
/// daily-reward reminders): each click becomes a toggle intent that the
/// player's preference holder turns into a flipped, stored flag; the flags
/// are applied to the audio mixer (silenced while a full-screen ad plays)
/// and to each switch's on/off look.
///
///   click music      -> WantToToggleMusic -> MusicToggled{!old} stored
///                    -> the music fades (2 s) to it, the switch shows it
///   ad starts        -> music and sound effects off at once
///   ad ends          -> both back to their flags at once

#include <memory>
#include <utility>

#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/rx/disposable.h"
#include "engine/rx/select.h"
#include "engine/scene/component.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/hot_streams.h"
#include "foundations/streams/observable_contract.h"
#include "shared/account/user_account_contracts.h"
#include "shared/ads/ad_contracts.h"
#include "shared/popups/popup_type.h"
#include "telemetry/notifications/local_notifications.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/widgets/buttons/button.h"

namespace engine::scene {
class Button;
class PlayableDirector;
}  // namespace engine::scene
namespace Common::Audio {
class AudioExposer;
}

namespace User::Preferences {

using Common::Component::Runtime::IButton;

/// One intent per click of the button bound under `Id`.
template <engine::di::FixedString Id, class TIntent>
class ButtonToggleStream : public Common::AbstractHotStream<TIntent> {
 public:
  using Inject = engine::di::Deps<engine::di::Id<Id, IButton>>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<TIntent>>;
  explicit ButtonToggleStream(std::shared_ptr<IButton> button) : button(std::move(button)) {}

 protected:
  engine::rx::Observable<TIntent> Describe() override {
    return button->OnClickAsObservable() | engine::rx::Select([](const engine::rx::Unit&) { return TIntent{}; });
  }

 private:
  std::shared_ptr<IButton> button;
};

class WantToToggleMusicStream final : public ButtonToggleStream<"OptionsMenu/ToggleMusicButton", WantToToggleMusic> {
  using ButtonToggleStream::ButtonToggleStream;
};
class WantToToggleSoundEffectsStream final
    : public ButtonToggleStream<"OptionsMenu/ToggleSoundEffectsButton", WantToToggleSoundEffects> {
  using ButtonToggleStream::ButtonToggleStream;
};
class WantToToggleVibrationsStream final
    : public ButtonToggleStream<"OptionsMenu/ToggleVibrationsButton", WantToToggleVibrations> {
  using ButtonToggleStream::ButtonToggleStream;
};
using GamePopupController = ::Popups::IPopupController<Lettora::Scripts::Runtime::Popups::PopupType>;

/// The switch's clicks, the ask-notifications popup's answer where it
/// differs from the flag (Accept turns the reminders on, any other answer
/// off), and each reason to ask for the permission while the switch is off
/// (but a click's, which is the click itself).
/// The player's holder consumes this stream, and the popup queue reaches it
/// too, so both are read lazily; the reasons' stream is held only weakly, as
/// it holds the popup queue in turn.
class WantToToggleDailyRewardNotificationsStream final
    : public Common::AbstractHotStream<WantToToggleDailyRewardNotifications> {
 public:
  using Reason = ::Lettora::Scripts::Runtime::Notifications::AskForNotificationsReasons;
  using Reasons = Common::Notifications::IAskForNotificationIfNeededStream<Reason>;
  using Inject = engine::di::Deps<engine::di::Id<"OptionsMenu/ToggleDailyRewardNotificationsButton", IButton>,
                                  engine::di::Lazy<GamePopupController>,
                                  engine::di::Lazy<IUserAccountAndPreferencesController>, engine::di::Lazy<Reasons>>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<WantToToggleDailyRewardNotifications>>;
  WantToToggleDailyRewardNotificationsStream(
      std::shared_ptr<IButton> button, engine::di::LazyRef<GamePopupController> popupController,
      engine::di::LazyRef<IUserAccountAndPreferencesController> account, engine::di::LazyRef<Reasons> reasons = {})
      : button(std::move(button)),
        popupController(std::move(popupController)),
        account(std::move(account)),
        reasons(std::move(reasons)) {}

 protected:
  engine::rx::Observable<WantToToggleDailyRewardNotifications> Describe() override;

 private:
  bool NotificationsOff() const { return !account.Get()->DailyRewardNotificationsToggled().Value().Toggled; }

  std::shared_ptr<IButton> button;
  engine::di::LazyRef<GamePopupController> popupController;
  engine::di::LazyRef<IUserAccountAndPreferencesController> account;
  engine::di::LazyRef<Reasons> reasons;
};

/// A switch's look: `active` plays the switched-on look, `desactive` the
/// switched-off one; the button takes no click while either plays, so a
/// second click cannot land mid-animation.
class ButtonOptionUserPreference final : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::scene::PlayableDirector> active;
  engine::scene::Ref<engine::scene::PlayableDirector> desactive;
  engine::scene::Ref<engine::scene::Button> button;

  void SetEnableAnim(bool enable);
  bool State() const { return state; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  bool state = false;
  engine::rx::CompositeDisposable handlers;
};

/// Each switch shows its flag: the current one at start, then every change.
class UserPreferencesDisabledIconsController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<engine::di::Id<"OptionsMenu/ToggleVibrationsButton", ButtonOptionUserPreference>,
                                  engine::di::Id<"OptionsMenu/ToggleMusicButton", ButtonOptionUserPreference>,
                                  engine::di::Id<"OptionsMenu/ToggleSoundEffectsButton", ButtonOptionUserPreference>,
                                  engine::di::Id<"OptionsMenu/ToggleDailyRewardNotificationsButton",
                                                 ButtonOptionUserPreference>,
                                  Common::IObservable<VibrationsToggled>, Common::IObservable<MusicToggled>,
                                  Common::IObservable<SoundEffectsToggled>,
                                  Common::IObservable<DailyRewardNotificationsToggled>>;

  UserPreferencesDisabledIconsController(
      std::shared_ptr<ButtonOptionUserPreference> optionsMenuVibrations,
      std::shared_ptr<ButtonOptionUserPreference> optionsMenuMusic,
      std::shared_ptr<ButtonOptionUserPreference> optionsMenuSoundEffects,
      std::shared_ptr<ButtonOptionUserPreference> optionsDailyRewardNotificationsOptions,
      std::shared_ptr<Common::IObservable<VibrationsToggled>> vibrationsToggledStream,
      std::shared_ptr<Common::IObservable<MusicToggled>> musicToggledStream,
      std::shared_ptr<Common::IObservable<SoundEffectsToggled>> soundEffectsToggledStream,
      std::shared_ptr<Common::IObservable<DailyRewardNotificationsToggled>> dailyRewardNotificationToggledStream);

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<ButtonOptionUserPreference> optionsMenuVibrations;
  std::shared_ptr<ButtonOptionUserPreference> optionsMenuMusic;
  std::shared_ptr<ButtonOptionUserPreference> optionsMenuSoundEffects;
  std::shared_ptr<ButtonOptionUserPreference> optionsDailyRewardNotificationsOptions;
  std::shared_ptr<Common::IObservable<VibrationsToggled>> vibrationsToggledStream;
  std::shared_ptr<Common::IObservable<MusicToggled>> musicToggledStream;
  std::shared_ptr<Common::IObservable<SoundEffectsToggled>> soundEffectsToggledStream;
  std::shared_ptr<Common::IObservable<DailyRewardNotificationsToggled>> dailyRewardNotificationToggledStream;
};

namespace detail {

/// A flag applied to the audio: each value of the flag (the current one at
/// start, then every change), and silence at once while a full-screen ad
/// plays (a request starts it, its result ends it, for interstitials and
/// rewarded ads alike); its end puts back the flag as it is then.
template <class TFlag>
class AudioFlagController : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<Common::IObservable<TFlag>, AdsPackageToTemplateWrapper::IRunningAdController,
                                  Common::Audio::AudioExposer>;
  AudioFlagController(std::shared_ptr<Common::IObservable<TFlag>> toggledStream,
                      std::shared_ptr<AdsPackageToTemplateWrapper::IRunningAdController> runningAd,
                      std::shared_ptr<Common::Audio::AudioExposer> audioExposer)
      : toggledStream(std::move(toggledStream)), runningAd(std::move(runningAd)), audioExposer(std::move(audioExposer)) {}

 protected:
  void InitializeController() override {
    // The running-ad flag replays false at once: the toggle sets the start.
    runningAd->IsPlayingAd()
        .AsObservable()
        .Subscribe([this, first = true](bool playing) mutable {
          if (std::exchange(first, false)) return;
          Apply(!playing && toggled, true);
        })
        .AddTo(Disposable);
    toggledStream
        ->Subscribe([this](const TFlag& flag) {
          toggled = flag.Toggled;
          Apply(toggled, false);
        })
        .AddTo(Disposable);
  }
  virtual void Apply(bool on, bool instant) = 0;

  std::shared_ptr<Common::IObservable<TFlag>> toggledStream;
  std::shared_ptr<AdsPackageToTemplateWrapper::IRunningAdController> runningAd;
  std::shared_ptr<Common::Audio::AudioExposer> audioExposer;
  bool toggled = false;
};

}  // namespace detail

/// The music, with its two-second fade except around ads.
class MusicAudioSourceController final : public detail::AudioFlagController<MusicToggled> {
 public:
  using AudioFlagController::AudioFlagController;

 protected:
  void Apply(bool on, bool instant) override;
};

/// The sound effects, always at once.
class SoundEffectsAudioSourceController final : public detail::AudioFlagController<SoundEffectsToggled> {
 public:
  using AudioFlagController::AudioFlagController;

 protected:
  void Apply(bool on, bool instant) override;
};

/// The four streams, then the look controller; with `withAudio`, the two
/// audio controllers (they need the scene's AudioExposer).
class UserPreferencesInstaller final : public engine::di::Installer {
 public:
  explicit UserPreferencesInstaller(bool withAudio = true) : withAudio(withAudio) {}
  void InstallBindings(engine::di::Container& container) override;

 private:
  bool withAudio;
};

}  // namespace User::Preferences
