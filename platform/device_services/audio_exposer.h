#pragma once
/// The switch of the game's music and sound effects, through two exposed
/// volume parameters of the audio mixer (decibels: 0 full, -80 silence).
/// Music fades over two seconds unless asked to change at once; sound effects
/// switch at once. It stores nothing: the audio controllers apply the
/// player's toggles through it and silence both around full-screen ads.
///
/// | frame | SetMusic(false, false)                        | SetMusic(true, false) one second later |
/// |-------|-----------------------------------------------|----------------------------------------|
/// | N     | the fade to -80 dB is made                     |                                        |
/// | N+1.. | the volume falls (the tweens' default ease)   | the fall is killed where it is; the    |
/// |       |                                               | source keeps playing; a rise to 0 dB   |
/// | +2 s  | -80 dB reached: the source stops              | over two seconds starts from there     |

#include <memory>

#include "engine/di/inject.h"
#include "engine/scene/audio.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "foundations/optional/optional.h"

namespace engine::sdk {
class AudioMixer;
}
namespace engine::tween {
class TweenManager;
}

namespace Common::Audio {

class AudioExposer final : public engine::scene::Behaviour {
 public:
  static constexpr const char* SoundEffectVolume = "SoundEffectGroup_Volume";
  static constexpr const char* MusicVolume = "MusicGroup_Volume";
  static constexpr float MusicFadeDuration = 2;
  static constexpr float FullVolume = 0;
  static constexpr float Silence = -80;

  using Inject = engine::di::Deps<engine::di::Id<"Game/MainMusicAudioSource", engine::scene::AudioSource>,
                                  engine::tween::TweenManager>;
  void Construct(std::shared_ptr<engine::scene::AudioSource> musicSource,
                 std::shared_ptr<engine::tween::TweenManager> tweens);

  /// Set in the scene: the mixer that exposes the two parameters.
  void SetAudioMixer(std::shared_ptr<engine::sdk::AudioMixer> mixer) { AudioMixer = std::move(mixer); }

  bool SoundEffectEnabled() const { return soundEffectEnabled; }
  /// At once: 0 dB when on, -80 dB when off.
  void SoundEffectEnabled(bool enabled);
  bool MusicEnabled() const { return musicEnabled; }
  /// On: the source plays (enabled and started if need be) and the music rises
  /// to 0 dB; off: it falls to -80 dB and the source stops. `instant` skips the fade.
  void SetMusic(bool music, bool instant);

 protected:
  void OnDestroy() override;

 private:
  float CurrentMusicVolume() const;
  void SetMusicVolume(float decibels);
  void StartFade(float to, bool stopWhenDone);

  std::shared_ptr<engine::scene::AudioSource> musicSource;
  bool soundEffectEnabled = false;
  bool musicEnabled = false;
  Common::Optional<engine::tween::Tween> musicTween;
  std::shared_ptr<engine::sdk::AudioMixer> AudioMixer;
  std::shared_ptr<engine::tween::TweenManager> tweens_;
};

}  // namespace Common::Audio
