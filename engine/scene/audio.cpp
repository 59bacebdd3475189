/*
 * Tracks whether a source is playing and how far it has got, and queues an audio event for each
 * accepted play, stop or pause request. Requests update the flags first and then go through Emit,
 * which copies pitch, loop and volume as they are at that moment. Tick moves the clock, and a clip
 * that runs out there ends without a Stop event.
 */
#include "engine/scene/audio.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"

namespace engine::scene {

void AudioSource::Emit(AudioEvent::Kind kind, const AudioClip* clip, float volume) {
  AudioEvent event;
  event.kind = kind;
  event.source = this;
  if (clip) event.clip = clip->key;
  // Muting sends volume 0 rather than dropping the event, so playing state and play count behave
  // as usual.
  event.volume = mute_ ? 0 : volume;
  event.pitch = pitch_;
  event.loop = loop_;
  GetScene().Manager().PushAudioEvent(std::move(event));
}

void AudioSource::Play() {
  if (!IsActiveAndEnabled()) {
    core::Log::Warning("AudioSource on '" + Name() + "': cannot play while disabled", "Scene");
    return;
  }
  if (!clip_) return;
  playing_ = true;
  paused_ = false;
  time_ = 0;
  ++playCount_;
  Emit(AudioEvent::Kind::Play, clip_.get(), volume_);
}

void AudioSource::PlayOneShot(const AudioClipRef& clip, float volumeScale) {
  const AudioClip* which = clip ? clip.get() : clip_.get();
  if (!which || !IsActiveAndEnabled()) return;
  ++playCount_;
  Emit(AudioEvent::Kind::PlayOneShot, which, volume_ * volumeScale);
}

void AudioSource::PlayNext() {
  if (clips_.empty()) return;
  clip_ = clips_[next_ % clips_.size()];
  // With three clips the index runs 0, 1, 2, 0. It advances even if Play then refuses because the
  // source is disabled.
  next_ = (next_ + 1) % clips_.size();
  Play();
}

void AudioSource::Stop() {
  if (!playing_) return;
  playing_ = paused_ = false;
  time_ = 0;
  Emit(AudioEvent::Kind::Stop, clip_.get(), volume_);
}

void AudioSource::Pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  Emit(AudioEvent::Kind::Pause, clip_.get(), volume_);
}

void AudioSource::UnPause() {
  if (!playing_ || !paused_) return;
  paused_ = false;
  Emit(AudioEvent::Kind::UnPause, clip_.get(), volume_);
}

void AudioSource::Tick(const FrameTime& time) {
  if (!IsPlaying() || !clip_) return;
  time_ += static_cast<float>(time.unscaledDeltaTime) * pitch_;
  if (time_ < clip_->length) return;
  // The length check matters: subtracting a zero length would loop forever, so such a clip ends
  // even when looping.
  if (loop_ && clip_->length > 0) {
    while (time_ >= clip_->length) time_ -= clip_->length;
    return;
  }
  playing_ = false;
  time_ = 0;
}

void AudioSource::EngineEnable() {
  TickedBehaviour::EngineEnable();
  if (playOnAwake_) Play();
}

void AudioSource::EngineDisable() {
  Stop();
  TickedBehaviour::EngineDisable();
}

}  // namespace engine::scene
