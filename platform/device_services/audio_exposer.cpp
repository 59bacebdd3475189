/*
 * Turns music and sound effects on and off by writing decibel levels to the mixer. SetMusic first
 * ends any running fade, then either writes the level at once or has StartFade make a tween, which
 * reads and writes the mixer through the two volume helpers. Both the source and the mixer must be
 * set before use.
 */
#include "platform/device_services/audio_exposer.h"

#include "engine/sdk/audio_mixer.h"
#include "engine/tween/tween_manager.h"

namespace Common::Audio {

void AudioExposer::Construct(std::shared_ptr<engine::scene::AudioSource> source,
                             std::shared_ptr<engine::tween::TweenManager> tweens) {
  musicSource = std::move(source);
  tweens_ = std::move(tweens);
}

void AudioExposer::SoundEffectEnabled(bool enabled) {
  soundEffectEnabled = enabled;
  AudioMixer->SetFloat(SoundEffectVolume, enabled ? FullVolume : Silence);
}

// Counts a parameter that the mixer gives no value for as full volume.
float AudioExposer::CurrentMusicVolume() const { return AudioMixer->GetFloat(MusicVolume).value_or(FullVolume); }

void AudioExposer::SetMusicVolume(float decibels) { AudioMixer->SetFloat(MusicVolume, decibels); }

void AudioExposer::SetMusic(bool music, bool instant) {
  // Changes at once, so during a fade-out MusicEnabled is already false while the source still
  // plays.
  musicEnabled = music;
  if (musicTween.HasValue()) {
    // Kills through a copy, because the kill callback set in StartFade empties musicTween.
    engine::tween::Tween running = musicTween.Value();
    running.Kill();  // stops where it is; its completion does not run
    musicTween = {};
  }
  if (music) {
    if (!musicSource->Enabled()) musicSource->SetEnabled(true);
    // Play is called only on a silent source, so switching on during a fade-out does not restart
    // the track.
    if (!musicSource->IsPlaying()) musicSource->Play();
    if (instant) {
      SetMusicVolume(FullVolume);
      return;
    }
    StartFade(FullVolume, false);
    return;
  }
  if (instant) {
    SetMusicVolume(Silence);
    musicSource->Stop();
    return;
  }
  StartFade(Silence, true);
}

void AudioExposer::StartFade(float to, bool stopWhenDone) {
  engine::tween::Tween fade =
      tweens_->To([this] { return CurrentMusicVolume(); }, [this](float decibels) { SetMusicVolume(decibels); }, to,
                  static_cast<double>(MusicFadeDuration));
  // Only a completed fall stops the source; a killed one leaves it playing for the rise that
  // follows.
  if (stopWhenDone) fade.OnComplete([this] { musicSource->Stop(); });
  fade.OnKill([this] { musicTween = {}; });
  musicTween = Common::Optional<engine::tween::Tween>(fade, true);
}

void AudioExposer::OnDestroy() {
  // The fade's callbacks point at this component.
  if (musicTween.HasValue()) {
    engine::tween::Tween running = musicTween.Value();
    running.Kill();
  }
}

}  // namespace Common::Audio
