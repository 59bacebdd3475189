#pragma once
/// AudioSource: plays sound clips by key. The scene keeps no audio device:
/// each play and stop is appended to the scene manager's audio events of the
/// frame, which the front end drains and turns into sound; headless runs and
/// tests read them. A source counts its own playing time (unscaled, times its
/// pitch), so IsPlaying() ends when the clip's length has passed.
///
/// | frame | call          | effect                                                   |
/// |-------|---------------|----------------------------------------------------------|
/// | N     | Play()        | an event at once; IsPlaying() true                       |
/// | N+k   | Effects pass  | time advances; past the length (not looping) it stops    |
/// | N     | PlayOneShot() | an event at once; it does not change Clip() nor IsPlaying() |

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace engine::scene {

struct AudioClip {
  std::string key;
  float length = 1;  ///< seconds
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

struct AudioEvent {
  enum class Kind : uint8_t { Play, PlayOneShot, Stop, Pause, UnPause };
  Kind kind = Kind::Play;
  const AudioSource* source = nullptr;  ///< valid during the frame it was made in
  std::string clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
};

class AudioSource : public TickedBehaviour {
 public:
  AudioSource() : TickedBehaviour(TickGroup::Effects) {}

  const AudioClipRef& Clip() const { return clip_; }
  void SetClip(AudioClipRef clip) { clip_ = std::move(clip); }
  /// Several clips to take in turn with PlayNext (one after another, round).
  void SetClips(std::vector<AudioClipRef> clips) {
    clips_ = std::move(clips);
    next_ = 0;
  }
  float Volume() const { return volume_; }
  void SetVolume(float volume) { volume_ = core::Clamp01(volume); }
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch) { pitch_ = pitch; }
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool Mute() const { return mute_; }
  void SetMute(bool mute) { mute_ = mute; }
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool value) { playOnAwake_ = value; }

  /// Plays Clip() from the start (logged and ignored while disabled or without a clip).
  void Play();
  /// Plays a clip once over whatever plays (Clip() when null).
  void PlayOneShot(const AudioClipRef& clip = nullptr, float volumeScale = 1);
  /// Makes the next clip of SetClips the clip and plays it.
  void PlayNext();
  void Stop();
  void Pause();
  void UnPause();
  bool IsPlaying() const { return playing_ && !paused_; }
  /// Seconds into the clip.
  float Time() const { return time_; }
  /// Plays and one-shots since the source was made (tests and diagnostics).
  int PlayCount() const { return playCount_; }

 protected:
  void Tick(const FrameTime& time) override;
  void EngineEnable() override;
  void EngineDisable() override;

 private:
  void Emit(AudioEvent::Kind kind, const AudioClip* clip, float volume);
  AudioClipRef clip_;
  std::vector<AudioClipRef> clips_;
  size_t next_ = 0;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = false;
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0;
  int playCount_ = 0;
};

}  // namespace engine::scene
