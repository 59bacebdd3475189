#include "platform/sound/sfx_controller.h"

#include <functional>

#include "engine/rx/every_update.h"
#include "foundations/controllers/binding_extensions.h"

namespace Lettora::Scripts::Runtime::Audio {

SFXController::SFXController(std::shared_ptr<engine::scene::SignalReceiver> receiver,
                             std::shared_ptr<AudioSignalsExposer> sounds,
                             std::shared_ptr<engine::rx::MainThreadScheduler> scheduler)
    : receiver(std::move(receiver)), sounds(std::move(sounds)), scheduler(std::move(scheduler)) {}

void SFXController::PlayAudioSource(engine::scene::AudioSource* source) {
  if (source && source->IsActiveAndEnabled()) source->Play();
}

void SFXController::InitializeController() {
  if (sounds->SingleBonusAudioSource) defaultSingleBonusVolume = sounds->SingleBonusAudioSource->Volume();
  auto on = [this](const AudioSignalsExposer::Signal& signal, std::function<void()> play) {
    if (!signal) return;  // a table without this signal: nothing asks for its sound
    receiver->OnSignal(*signal).Subscribe([play = std::move(play)](engine::rx::Unit) { play(); }).AddTo(Disposable);
  };
  auto* s = sounds.get();
  on(s->SingleBonusReceivedSignal, [s] { PlayAudioSource(s->SingleBonusAudioSource); });
  on(s->AddStarSignal, [s] {
    if (s->AddStarAudioSource) s->AddStarAudioSource->Play();
  });
  on(s->AddStar2Signal, [s] {
    if (s->AddStar2AudioSource) s->AddStar2AudioSource->Play();
  });
  on(s->EndGridSignal, [s] { PlayAudioSource(s->EndGridAudioSource); });
  on(s->OpenGiftBoxSignal, [s] { PlayAudioSource(s->OpenGiftBoxAudioSource); });
  on(s->MultipleBonusReceivedSignal, [this] { OnMultipleBonus(); });
  Disposable.Add(engine::rx::Disposable::Create([this] { EndVolumeWatch(); }));
}

void SFXController::OnMultipleBonus() {
  EndVolumeWatch();
  if (auto* single = sounds->SingleBonusAudioSource) single->SetVolume(0);
  PlayAudioSource(sounds->MultipleBonusAudioSource);
  volumeWatch.Set(engine::rx::EveryUpdate(*scheduler).Subscribe([this](int64_t) {
    const auto* multiple = sounds->MultipleBonusAudioSource;
    if (multiple && multiple->IsPlaying()) return;
    if (auto* single = sounds->SingleBonusAudioSource) single->SetVolume(defaultSingleBonusVolume);
    EndVolumeWatch();
  }));
}

void SFXController::EndVolumeWatch() { volumeWatch.Set(engine::rx::Disposable()); }

void VelmoraAudioInstaller::InstallBindings(engine::di::Container& container) {
  Common::BindingExtensions::BindController<SFXController>(container);
}

}  // namespace Lettora::Scripts::Runtime::Audio
