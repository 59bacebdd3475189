#pragma once
/// The game's table of short sounds: single sources, groups that take their
/// sources in turn, and the timeline signals that ask for some of them.

#include <memory>
#include <vector>

#include "engine/scene/audio.h"
#include "engine/scene/component.h"
#include "engine/scene/timeline.h"

namespace Lettora::Scripts::Runtime::Audio {

/// Plays its sources one after another, round and round, so a quick repeat
/// does not cut the previous sound short.
class MultipleAudioSourcesExposer final : public engine::scene::Behaviour {
 public:
  void Play();

  std::vector<engine::scene::AudioSource*> AudioSources;
  int currentIndex = 0;
};

class AudioSignalsExposer final : public engine::scene::Behaviour {
 public:
  using Source = engine::scene::AudioSource*;
  using Group = MultipleAudioSourcesExposer*;
  using Signal = std::shared_ptr<const engine::scene::SignalAsset>;

  /// The group of SelectedLetters for a selection of `selectedLettersCount`
  /// letters: one per count, the last one for every longer selection.
  void PlaySelectedLetter(int selectedLettersCount);

  Signal SingleBonusReceivedSignal, MultipleBonusReceivedSignal, AddStarSignal, AddStar2Signal, EndGridSignal,
      OpenGiftBoxSignal;
  Source FreeCoinSource = nullptr, SingleBonusAudioSource = nullptr, MultipleBonusAudioSource = nullptr;
  Group AddStarAudioSource = nullptr, AddStar2AudioSource = nullptr;
  Source EndGridAudioSource = nullptr, OpenGiftBoxAudioSource = nullptr, PrizeWheelOpening = nullptr;
  Group AddCoins = nullptr;
  Source OpenGiftBox02 = nullptr, Reveal02 = nullptr, AddSinglePowerUp02 = nullptr;
  std::vector<Group> SelectedLetters;
  Source ShuffleBonusSound = nullptr, RevealWordBonusSound = nullptr, HintBonusSound = nullptr, WordFound = nullptr,
         WordAlreadyFound = nullptr;
  Group AddBubbleToBonusSound = nullptr;
  Source InvalidWordSound = nullptr, BonusWordBarCompleteSound = nullptr, BonusWordFoundSound = nullptr,
         BottomBonusGain = nullptr;
  Group LeaderboardResultCollectTrophiesSounds = nullptr, AvatarOrCollectionRewardSounds = nullptr;
};

}  // namespace Lettora::Scripts::Runtime::Audio
