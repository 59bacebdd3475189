#pragma once
/// Haptic feedback on request: seven request streams (supplied by the game,
/// already filtered by the player's vibrations toggle), each turned by its
/// controller into one haptic of the haptics package, one call per request,
/// with no plain-vibration fall-back and no game-controller rumble.

#include <cstdint>
#include <memory>

#include "engine/di/container.h"
#include "engine/rx/types.h"
#include "engine/sdk/haptics.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"

namespace Common::Vibrations::Runtime {

/// How other parts of the game name a haptic kind.
enum class VibrationType : int32_t {
  Unknown = 0,
  HapticFailureVibration = 1,
  HapticSelectionVibration = 2,
  HapticSuccessVibration = 3,
  HapticWarningVibration = 4,
  SimpleLightVibration = 5,
  SimpleMediumVibration = 6,
  SimpleHeavyVibration = 7,
};

/// A request stream: Vibrate() pushes one request.
class IVibrationRequestStream : public virtual Common::IObservable<engine::rx::Unit> {
 public:
  virtual void Vibrate() = 0;
};

class IHapticSelectionVibrationStream : public IVibrationRequestStream {};
class IHapticSuccessVibrationStream : public IVibrationRequestStream {};
class IHapticWarningVibrationStream : public IVibrationRequestStream {};
class IHapticFailureVibrationStream : public IVibrationRequestStream {};
class ISimpleLightVibrationStream : public IVibrationRequestStream {};
class ISimpleMediumVibrationStream : public IVibrationRequestStream {};
class ISimpleHeavyVibrationStream : public IVibrationRequestStream {};

namespace detail {

/// Plays `Kind` for every request of `TStream`, for the controller's life.
template <class TStream, engine::sdk::HapticKind Kind>
class HapticController : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<TStream, engine::sdk::IHaptics>;

  HapticController(std::shared_ptr<TStream> stream, std::shared_ptr<engine::sdk::IHaptics> haptics)
      : stream_(std::move(stream)), haptics_(std::move(haptics)) {}

  /// Plays this controller's haptic once. (The haptics package is injected, so
  /// this is a member rather than a class-wide call.)
  void Vibrate() { haptics_->Play({Kind, false, false}); }

 protected:
  void InitializeController() override {
    stream_->Subscribe([this](const engine::rx::Unit&) { Vibrate(); }).AddTo(Disposable);
  }

 private:
  std::shared_ptr<TStream> stream_;
  std::shared_ptr<engine::sdk::IHaptics> haptics_;
};

}  // namespace detail

using engine::sdk::HapticKind;

class HapticSelectionVibrationController final
    : public detail::HapticController<IHapticSelectionVibrationStream, HapticKind::Selection> {
  using HapticController::HapticController;
};
class HapticSuccessVibrationController final
    : public detail::HapticController<IHapticSuccessVibrationStream, HapticKind::Success> {
  using HapticController::HapticController;
};
class HapticWarningVibrationController final
    : public detail::HapticController<IHapticWarningVibrationStream, HapticKind::Warning> {
  using HapticController::HapticController;
};
class HapticFailureVibrationController final
    : public detail::HapticController<IHapticFailureVibrationStream, HapticKind::Failure> {
  using HapticController::HapticController;
};
class SimpleLightVibrationController final
    : public detail::HapticController<ISimpleLightVibrationStream, HapticKind::LightImpact> {
  using HapticController::HapticController;
};
class SimpleMediumVibrationController final
    : public detail::HapticController<ISimpleMediumVibrationStream, HapticKind::MediumImpact> {
  using HapticController::HapticController;
};
class SimpleHeavyVibrationController final
    : public detail::HapticController<ISimpleHeavyVibrationStream, HapticKind::HeavyImpact> {
  using HapticController::HapticController;
};

/// Binds the seven controllers: medium, heavy, light, selection, success, warning, failure.
class VibrationInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Common::Vibrations::Runtime
