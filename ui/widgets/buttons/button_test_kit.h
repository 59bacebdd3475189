#pragma once
/// Test kit of the buttons: the seven vibration request streams in small,
/// bound with the real haptic controllers over a recording haptics package,
/// as a scene that holds feedback buttons needs them. For tests only.

#include <memory>

#include "engine/di/container.h"
#include "engine/rx/subject.h"
#include "engine/sdk/haptics.h"
#include "platform/device_services/vibrations.h"

namespace Common::Component::testkit {

/// A request stream: each Vibrate() is one request to its controller.
template <class I>
class RequestStream final : public I {
 public:
  void Vibrate() override { subject_.OnNext(engine::rx::Unit{}); }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<engine::rx::Unit> observer) override {
    return subject_.SubscribeObserver(std::move(observer));
  }

 private:
  engine::rx::Subject<engine::rx::Unit> subject_;
};

/// Binds the seven streams, the haptic controllers and `haptics` as the package.
inline void BindVibrations(engine::di::Container& c, std::shared_ptr<engine::sdk::RecordingHaptics> haptics) {
  using namespace Common::Vibrations::Runtime;
  c.Bind<engine::sdk::IHaptics>().FromInstance(std::move(haptics));
  c.Bind<IHapticFailureVibrationStream>().FromInstance(std::make_shared<RequestStream<IHapticFailureVibrationStream>>());
  c.Bind<IHapticSelectionVibrationStream>().FromInstance(
      std::make_shared<RequestStream<IHapticSelectionVibrationStream>>());
  c.Bind<IHapticSuccessVibrationStream>().FromInstance(std::make_shared<RequestStream<IHapticSuccessVibrationStream>>());
  c.Bind<IHapticWarningVibrationStream>().FromInstance(std::make_shared<RequestStream<IHapticWarningVibrationStream>>());
  c.Bind<ISimpleHeavyVibrationStream>().FromInstance(std::make_shared<RequestStream<ISimpleHeavyVibrationStream>>());
  c.Bind<ISimpleLightVibrationStream>().FromInstance(std::make_shared<RequestStream<ISimpleLightVibrationStream>>());
  c.Bind<ISimpleMediumVibrationStream>().FromInstance(std::make_shared<RequestStream<ISimpleMediumVibrationStream>>());
  c.Install<VibrationInstaller>();
}

}  // namespace Common::Component::testkit
