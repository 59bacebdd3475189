#pragma once
/// Plays the sounds that timelines ask for through their signals; every other
/// sound is played by the feature that owns the moment. While the multiple
/// bonus sound plays, the single bonus sound is silent, so the two never pile up.

#include <memory>

#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/rx/disposable.h"
#include "engine/rx/scheduler.h"
#include "engine/scene/audio.h"
#include "engine/scene/director.h"
#include "foundations/controllers/abstract_controller.h"
#include "platform/sound/audio_signals_exposer.h"

namespace Lettora::Scripts::Runtime::Audio {

class SFXController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<engine::di::Id<"AudioSignalReceiver", engine::scene::SignalReceiver>,
                                  engine::di::Id<"Game/AudioSignals", AudioSignalsExposer>, engine::rx::MainThreadScheduler>;
  SFXController(std::shared_ptr<engine::scene::SignalReceiver> receiver, std::shared_ptr<AudioSignalsExposer> sounds,
                std::shared_ptr<engine::rx::MainThreadScheduler> scheduler);

  /// Plays the source when there is one and it is enabled.
  static void PlayAudioSource(engine::scene::AudioSource* source);
  float DefaultSingleBonusVolume() const { return defaultSingleBonusVolume; }

 protected:
  void InitializeController() override;

 private:
  void OnMultipleBonus();
  void EndVolumeWatch();

  std::shared_ptr<engine::scene::SignalReceiver> receiver;
  std::shared_ptr<AudioSignalsExposer> sounds;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
  float defaultSingleBonusVolume = 1;
  engine::rx::SerialDisposable volumeWatch;
};

/// Binds SFXController, made at once.
class VelmoraAudioInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::Audio
