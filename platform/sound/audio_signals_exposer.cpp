#include "platform/sound/audio_signals_exposer.h"

#include <algorithm>

namespace Lettora::Scripts::Runtime::Audio {

void MultipleAudioSourcesExposer::Play() {
  // An empty group has nothing to play; an index left past a shortened list starts over.
  if (AudioSources.empty()) return;
  if (currentIndex < 0 || currentIndex >= static_cast<int>(AudioSources.size())) currentIndex = 0;
  if (auto* source = AudioSources[static_cast<size_t>(currentIndex)]) source->Play();
  currentIndex = (currentIndex + 1) % static_cast<int>(AudioSources.size());
}

void AudioSignalsExposer::PlaySelectedLetter(int selectedLettersCount) {
  if (SelectedLetters.empty()) return;
  const int last = static_cast<int>(SelectedLetters.size()) - 1;
  if (auto* group = SelectedLetters[static_cast<size_t>(std::clamp(selectedLettersCount - 1, 0, last))]) group->Play();
}

}  // namespace Lettora::Scripts::Runtime::Audio
