#include "app/scene_description/sound_effects.h"

#include <string>

#include "engine/scene/director.h"
#include "platform/sound/audio_signals_exposer.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

namespace {

using engine::scene::AudioClip;
using engine::scene::AudioSource;
using engine::scene::GameObject;
using engine::scene::SceneBuilder;
using Audio::MultipleAudioSourcesExposer;

// The lengths are those of the synthesised clips (tools/sound_synth).
AudioSource& SfxEffect(SceneBuilder& b, GameObject& parent, const std::string& clip, float seconds, float volume = 1) {
  auto& source = b.Object(clip, &parent).AddComponent<AudioSource>();
  source.SetClip(std::make_shared<AudioClip>(AudioClip{"sfx/" + clip, seconds}));
  source.SetVolume(volume);
  return source;
}

// Two sources of one clip, so a quick repeat overlaps the one before instead of cutting it.
MultipleAudioSourcesExposer& SfxGroup(SceneBuilder& b, GameObject& parent, const std::string& clip, float seconds) {
  auto& group = b.Object(clip + " group", &parent).AddComponent<MultipleAudioSourcesExposer>();
  for (int i = 0; i < 2; ++i) group.AudioSources.push_back(&SfxEffect(b, group.GetGameObject(), clip, seconds));
  return group;
}

}  // namespace

void BuildSoundEffects(SceneBuilder& b) {
  GameObject& root = b.Object("Audio/SoundEffects");
  auto& sounds = root.AddComponent<Audio::AudioSignalsExposer>();
  auto& receiver = root.AddComponent<engine::scene::SignalReceiver>();
  using Signal = engine::scene::SignalAsset;
  sounds.SingleBonusReceivedSignal = std::make_shared<Signal>("SingleBonusReceived");
  sounds.MultipleBonusReceivedSignal = std::make_shared<Signal>("MultipleBonusReceived");
  sounds.AddStarSignal = std::make_shared<Signal>("AddStar");
  sounds.AddStar2Signal = std::make_shared<Signal>("AddStar2");
  sounds.EndGridSignal = std::make_shared<Signal>("EndGrid");
  sounds.OpenGiftBoxSignal = std::make_shared<Signal>("OpenGiftBox");

  sounds.SingleBonusAudioSource = &SfxEffect(b, root, "bonus_word", 0.33f, 0.8f);
  sounds.MultipleBonusAudioSource = &SfxEffect(b, root, "bonus_multiple", 0.51f);
  sounds.AddStarAudioSource = &SfxGroup(b, root, "star", 0.25f);
  sounds.AddStar2AudioSource = &SfxGroup(b, root, "star", 0.25f);
  sounds.EndGridAudioSource = &SfxEffect(b, root, "level_complete", 0.98f);
  sounds.OpenGiftBoxAudioSource = &SfxEffect(b, root, "gift", 0.46f);
  sounds.OpenGiftBox02 = &SfxEffect(b, root, "gift", 0.46f);
  sounds.Reveal02 = &SfxEffect(b, root, "star", 0.25f);
  sounds.FreeCoinSource = &SfxEffect(b, root, "coins", 0.24f);
  sounds.AddCoins = &SfxGroup(b, root, "coins", 0.24f);
  sounds.AddSinglePowerUp02 = &SfxEffect(b, root, "star", 0.25f);
  for (int count = 1; count <= 7; ++count) {
    sounds.SelectedLetters.push_back(&SfxGroup(b, root, "letter_" + std::to_string(count), 0.08f));
  }
  sounds.WordFound = &SfxEffect(b, root, "word_found", 0.57f);
  sounds.WordAlreadyFound = &SfxEffect(b, root, "already_found", 0.2f);
  sounds.InvalidWordSound = &SfxEffect(b, root, "wrong", 0.37f);
  sounds.BonusWordFoundSound = &SfxEffect(b, root, "bonus_word", 0.33f);
  sounds.BonusWordBarCompleteSound = &SfxEffect(b, root, "bar_complete", 0.6f);
  sounds.HintBonusSound = &SfxEffect(b, root, "star", 0.25f);
  sounds.RevealWordBonusSound = &SfxEffect(b, root, "star", 0.25f);
  sounds.AddBubbleToBonusSound = &SfxGroup(b, root, "tap", 0.06f);
  b.Bind("Game/AudioSignals", sounds);
  b.Bind("AudioSignalReceiver", receiver);
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
