/*
 * Plays a frame's audio events on a fixed set of SDL_mixer channels. Apply handles the events in
 * order, then sets the volume of every playing channel from its group's gain and its own volume.
 * The channels_ table mirrors the mixer's channels by index and records which source started each
 * sound. Sound files are loaded on first use and kept until the destructor. If the device does not
 * open, open_ stays false and Apply does nothing.
 */
#include "engine/render/audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/log.h"
#include "engine/sdk/audio_mixer.h"

namespace engine::render {

namespace {

constexpr float kSilence = -80;

/// Clip keys name files: letters, digits, '_', '-', '.' and '/' between
/// parts, nothing that climbs out of the sound folder.
bool SafeKey(std::string_view key) {
  if (key.empty() || key.front() == '/') return false;
  for (char c : key)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == '/')) return false;
  // Refuses two dots anywhere, so "../secret" fails here, and so does "a..b". "/etc/passwd"
  // already failed on its leading slash.
  return key.find("..") == std::string_view::npos;
}

void Silent(const char*, int, const char*, int, const char*, ...) {}

/// While it lives, the ALSA library (which SDL loads itself, when present)
/// keeps its errors to itself: without a sound card it writes a screenful
/// while SDL looks for a device. Later errors are printed again.
class QuietAlsa {
 public:
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  QuietAlsa() {
    // Loading is counted per process, so this handle and SDL's share one copy of the library, and
    // a handler set here covers SDL's calls too. Without the library both pointers stay null and
    // the class does nothing.
    library_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (library_) setHandler_ = reinterpret_cast<int (*)(Handler)>(dlsym(library_, "snd_lib_error_set_handler"));
    if (setHandler_) setHandler_(&Silent);
  }
  ~QuietAlsa() {
    // Null brings back the library's default handler. This comes before dlclose, while the
    // function pointer is still valid.
    if (setHandler_) setHandler_(nullptr);
    if (library_) dlclose(library_);
  }
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;

 private:
  void* library_ = nullptr;
  int (*setHandler_)(Handler) = nullptr;
};

void SoundIsOff(const std::string& reason) { core::Log::Info("sound is off: no audio device (" + reason + ")", "audio"); }

}  // namespace

// For example, -20 gives 0.1, and 6 would give about 2 but is capped at 1. The formula alone would
// leave 0.0001 at -80, so that level is cut to 0.
float DecibelsToGain(float decibels) {
  if (std::isnan(decibels)) return 1;
  if (decibels <= kSilence) return 0;
  return std::min(1.0f, std::pow(10.0f, decibels / 20.0f));
}

AudioOutput::AudioOutput(std::filesystem::path soundFolder, const sdk::AudioMixer* mixer)
    : folder_(std::move(soundFolder)), mixer_(mixer), channels_(kChannels) {
  // A named local, so it lasts until the constructor returns, by the early exits too.
  const QuietAlsa quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    SoundIsOff(SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    SoundIsOff(Mix_GetError());
    // Undone here because the destructor returns early while open_ is false.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
}

AudioOutput::~AudioOutput() {
  if (!open_) return;
  // Channels stop first, since they read from the chunks freed next; the chunks go before the
  // mixer closes.
  Mix_HaltChannel(-1);
  for (auto& [key, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioGroup AudioOutput::GroupOf(std::string_view clipKey) {
  return clipKey.starts_with("music/") ? AudioGroup::Music : AudioGroup::SoundEffects;
}

float AudioOutput::GroupGain(AudioGroup group) const {
  if (!mixer_) return 1;
  const auto value = mixer_->GetFloat(group == AudioGroup::Music ? "MusicGroup_Volume" : "SoundEffectGroup_Volume");
  // A parameter the mixer does not have counts as full level.
  return value ? DecibelsToGain(*value) : 1;
}

// Failures are stored as null too, so a bad key is warned about once and its file is not tried
// again on every play.
Mix_Chunk* AudioOutput::ChunkOf(const std::string& key) {
  if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  if (!SafeKey(key)) {
    core::Log::Warning("clip key is not a sound file name: " + key, "audio");
  } else {
    const std::string path = (folder_ / (key + ".wav")).string();
    chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) core::Log::Warning("cannot read sound " + path + ": " + Mix_GetError(), "audio");
  }
  chunks_.emplace(key, chunk);
  return chunk;
}

void AudioOutput::Play(const scene::AudioEvent& event, bool oneShot) {
  Mix_Chunk* chunk = ChunkOf(event.clip);
  // Checked before the previous sound is halted, so a clip that cannot be loaded leaves the
  // source's current one playing.
  if (!chunk) return;
  if (!oneShot) {
    // A source plays one clip at a time: Play restarts it.
    const int previous = ChannelOf(event.source);
    if (previous >= 0) {
      Mix_HaltChannel(previous);
      channels_[size_t(previous)] = {};
    }
  }
  // Channel -1 asks for the first free one. A loop count of -1 repeats without end and 0 plays
  // once; a one-shot never loops, whatever the event says.
  const int channel = Mix_PlayChannel(-1, chunk, event.loop && !oneShot ? -1 : 0);
  if (channel < 0 || channel >= kChannels) return;  // every channel busy: the sound is dropped
  // A one-shot is stored without a source, so ChannelOf cannot find it, and a later Stop, Pause or
  // Play of its source leaves it sounding.
  channels_[size_t(channel)] = {oneShot ? nullptr : event.source, GroupOf(event.clip), std::clamp(event.volume, 0.0f, 1.0f)};
}

void AudioOutput::Apply(std::span<const scene::AudioEvent> events) {
  if (!open_) return;
  for (const scene::AudioEvent& event : events) {
    switch (event.kind) {
      case scene::AudioEvent::Kind::Play: Play(event, false); break;
      case scene::AudioEvent::Kind::PlayOneShot: Play(event, true); break;
      case scene::AudioEvent::Kind::Stop:
        if (int channel = ChannelOf(event.source); channel >= 0) {
          Mix_HaltChannel(channel);
          channels_[size_t(channel)] = {};
        }
        break;
      case scene::AudioEvent::Kind::Pause:
        if (int channel = ChannelOf(event.source); channel >= 0) Mix_Pause(channel);
        break;
      case scene::AudioEvent::Kind::UnPause:
        if (int channel = ChannelOf(event.source); channel >= 0) Mix_Resume(channel);
        break;
    }
  }
  // Runs after the events, so a sound started in this call gets its own volume at once instead of
  // the one its channel had before.
  ApplyVolumes();
}

void AudioOutput::ApplyVolumes() {
  const float gains[2] = {GroupGain(AudioGroup::Music), GroupGain(AudioGroup::SoundEffects)};
  for (int i = 0; i < kChannels; ++i) {
    Channel& channel = channels_[size_t(i)];
    // Mix_Playing also counts paused channels, so a paused sound keeps its entry and can be
    // resumed. An ended one is cleared, which drops its source pointer.
    if (!Mix_Playing(i)) {
      channel = {};
      continue;
    }
    const float gain = gains[channel.group == AudioGroup::Music ? 0 : 1] * channel.volume;
    // A group at about -6.02 dB has gain 0.5; with a source volume of 0.5 that is 0.25 of 128, so
    // 32.
    Mix_Volume(i, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
  }
}

int AudioOutput::ChannelOf(const scene::AudioSource* source) const {
  if (!source || !open_) return -1;
  for (int i = 0; i < kChannels; ++i)
    if (channels_[size_t(i)].source == source && Mix_Playing(i)) return i;
  return -1;
}

// A volume of -1 makes SDL_mixer report the current value without changing it.
int AudioOutput::ChannelVolume(int channel) const { return open_ ? Mix_Volume(channel, -1) : -1; }

bool AudioOutput::ChannelPlaying(int channel) const { return open_ && Mix_Playing(channel) != 0; }

}  // namespace engine::render
