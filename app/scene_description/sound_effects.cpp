/*
 * Builds the scene's sound objects under "Audio/SoundEffects" and hangs them on one exposer
 * component. Single effects become plain audio sources, and effects that may repeat quickly become
 * groups of two sources. Two tables pair a member of the exposer with a clip name and a length in
 * seconds, and loops walk them to make the sources and fill the members. The signals are created
 * first, and the finished table and its receiver are bound by name at the end.
 */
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
  // Each call makes its own clip object, so sources that name the same clip share the "sfx/" path
  // but no state.
  source.SetClip(std::make_shared<AudioClip>(AudioClip{"sfx/" + clip, seconds}));
  source.SetVolume(volume);
  return source;
}

// Two sources of one clip, so a quick repeat overlaps the one before instead of cutting it.
MultipleAudioSourcesExposer& SfxGroup(SceneBuilder& b, GameObject& parent, const std::string& clip, float seconds) {
  auto& group = b.Object(clip + " group", &parent).AddComponent<MultipleAudioSourcesExposer>();
  // The sources are children of the group's own object, and the group keeps pointers to them, so
  // they have to live as long as it does.
  for (int i = 0; i < 2; ++i) group.AudioSources.push_back(&SfxEffect(b, group.GetGameObject(), clip, seconds));
  return group;
}

}  // namespace

void BuildSoundEffects(SceneBuilder& b) {
  GameObject& root = b.Object("Audio/SoundEffects");
  auto& sounds = root.AddComponent<Audio::AudioSignalsExposer>();
  // The receiver sits on the same object as the table. It gets no reactions here.
  auto& receiver = root.AddComponent<engine::scene::SignalReceiver>();
  using Signal = engine::scene::SignalAsset;
  sounds.SingleBonusReceivedSignal = std::make_shared<Signal>("SingleBonusReceived");
  sounds.MultipleBonusReceivedSignal = std::make_shared<Signal>("MultipleBonusReceived");
  sounds.AddStarSignal = std::make_shared<Signal>("AddStar");
  sounds.AddStar2Signal = std::make_shared<Signal>("AddStar2");
  sounds.EndGridSignal = std::make_shared<Signal>("EndGrid");
  sounds.OpenGiftBoxSignal = std::make_shared<Signal>("OpenGiftBox");

  using Exposer = Audio::AudioSignalsExposer;
  // Pointers to members let one loop fill differently named fields. To add a plain effect, add a
  // row. Several rows repeat a clip, such as "gift" for two fields, and each still gets a source
  // of its own.
  const struct {
    AudioSource* Exposer::*field;
    const char* clip;
    float seconds;
  } kSources[] = {
      {&Exposer::MultipleBonusAudioSource, "bonus_multiple", 0.51f}, {&Exposer::EndGridAudioSource, "level_complete", 0.98f},
      {&Exposer::OpenGiftBoxAudioSource, "gift", 0.46f},           {&Exposer::OpenGiftBox02, "gift", 0.46f},
      {&Exposer::Reveal02, "star", 0.25f},                         {&Exposer::FreeCoinSource, "coins", 0.24f},
      {&Exposer::AddSinglePowerUp02, "star", 0.25f},               {&Exposer::WordFound, "word_found", 0.57f},
      {&Exposer::WordAlreadyFound, "already_found", 0.2f},         {&Exposer::InvalidWordSound, "wrong", 0.37f},
      {&Exposer::BonusWordFoundSound, "bonus_word", 0.33f},        {&Exposer::BonusWordBarCompleteSound, "bar_complete", 0.6f},
      {&Exposer::HintBonusSound, "star", 0.25f},                   {&Exposer::RevealWordBonusSound, "star", 0.25f},
  };
  // Member access binds tighter than the pointer-to-member operator, so row.field is read first
  // and then applied to sounds.
  for (const auto& row : kSources) sounds.*row.field = &SfxEffect(b, root, row.clip, row.seconds);
  // Quieter, so the multiple bonus sound stands out when both are asked for.
  sounds.SingleBonusAudioSource = &SfxEffect(b, root, "bonus_word", 0.33f, 0.8f);
  const struct {
    MultipleAudioSourcesExposer* Exposer::*field;
    const char* clip;
    float seconds;
  } kGroups[] = {{&Exposer::AddStarAudioSource, "star", 0.25f},
                 {&Exposer::AddStar2AudioSource, "star", 0.25f},
                 {&Exposer::AddCoins, "coins", 0.24f},
                 {&Exposer::AddBubbleToBonusSound, "tap", 0.06f},
                 {&Exposer::AvatarOrCollectionRewardSounds, "bonus_word", 0.33f}};
  for (const auto& row : kGroups) sounds.*row.field = &SfxGroup(b, root, row.clip, row.seconds);
  // Seven groups in rising order: "letter_1" lands at index 0 and "letter_7" at index 6, so the
  // sound for n letters is at n - 1. Pushing in another order would break that mapping.
  for (int count = 1; count <= 7; ++count) {
    sounds.SelectedLetters.push_back(&SfxGroup(b, root, "letter_" + std::to_string(count), 0.08f));
  }
  b.Bind("Game/AudioSignals", sounds);
  b.Bind("AudioSignalReceiver", receiver);
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
