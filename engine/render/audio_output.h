#pragma once
/// Sound for the desktop front end: the scene's audio events of a frame
/// (SceneManager::AudioEvents) played through SDL_mixer, each in its mixer
/// group at the group's level from the engine's audio mixer.
///
/// | clip key     | group          | mixer parameter           |
/// |--------------|----------------|---------------------------|
/// | "music/..."  | music          | "MusicGroup_Volume"       |
/// | anything else| sound effects  | "SoundEffectGroup_Volume" |
///
/// A clip is the file <sound folder>/<key>.wav (the project synthesises them
/// at build time, tools/sound_synth). The group levels are decibels, 0
/// the full level and -80 (or less) silence; a channel plays at the source's
/// volume times its group's gain, both re-read every frame so a fade of the
/// mixer parameter is heard as it runs. Pitch is not applied.
///
/// Without an audio device (a server, CI) the output is silent: it opens the
/// device quietly (none of the sound libraries' own complaints on the
/// terminal), logs "sound is off: no audio device (<why>)" once and ignores
/// every event. Main thread only.

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/audio.h"

struct Mix_Chunk;

namespace engine::sdk {
class AudioMixer;
}

namespace engine::render {

enum class AudioGroup : uint8_t { Music, SoundEffects };

/// 10^(dB/20), 0 at -80 dB and below, at most 1; 1 for a value that is not a number.
float DecibelsToGain(float decibels);

class AudioOutput {
 public:
  static constexpr int kChannels = 16;

  /// `mixer` may be null (both groups at 0 dB); it must outlive the output.
  AudioOutput(std::filesystem::path soundFolder, const sdk::AudioMixer* mixer);
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  bool Available() const { return open_; }
  /// Plays, stops, pauses and resumes what the events say, then sets every
  /// playing channel's volume.
  void Apply(std::span<const scene::AudioEvent> events);
  static AudioGroup GroupOf(std::string_view clipKey);
  /// The gain of a group now (from the mixer's parameter).
  float GroupGain(AudioGroup group) const;
  /// The channel a source's last Play went to, -1 when none plays.
  int ChannelOf(const scene::AudioSource* source) const;
  /// SDL_mixer's volume of a channel (0..128), -1 without a device.
  int ChannelVolume(int channel) const;
  bool ChannelPlaying(int channel) const;

 private:
  struct Channel {
    const void* source = nullptr;  ///< compared only: the source may be gone
    AudioGroup group = AudioGroup::SoundEffects;
    float volume = 1;
  };
  Mix_Chunk* ChunkOf(const std::string& key);
  void Play(const scene::AudioEvent& event, bool oneShot);
  void ApplyVolumes();

  std::filesystem::path folder_;
  const sdk::AudioMixer* mixer_;
  bool open_ = false;
  std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
  std::vector<Channel> channels_;
};

}  // namespace engine::render
