/*
 * Drives the installed vibration controllers end to end: fake request streams and a recording
 * haptics service are bound into a container, and what the recorder logged is compared with what
 * was asked. A request travels from Vibrate() through a stream's subject to the subscriber set up
 * by the installer, and from there to the recorder. The test then disposes the container and
 * checks that this path is cut.
 */
#include "platform/device_services/vibrations.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/di/container.h"
#include "engine/rx/subject.h"

namespace Common::Vibrations::Runtime {
namespace {

using engine::sdk::HapticKind;
using engine::sdk::HapticRequest;

/// The game's request streams in small: each Vibrate() is one request.
template <class I>
class RequestStream final : public I {
 public:
  void Vibrate() override { subject_.OnNext(engine::rx::Unit{}); }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<engine::rx::Unit> observer) override {
    return subject_.SubscribeObserver(std::move(observer));
  }

 private:
  // One subject per stream object, so a request reaches only the observers of that one interface.
  engine::rx::Subject<engine::rx::Unit> subject_;
};

TEST(VibrationInstaller, EachRequestPlaysItsHapticOnce) {
  auto container = engine::di::Container::Create();
  auto haptics = std::make_shared<engine::sdk::RecordingHaptics>();
  container->Bind<engine::sdk::IHaptics>().FromInstance(haptics);
  auto selection = std::make_shared<RequestStream<IHapticSelectionVibrationStream>>();
  auto success = std::make_shared<RequestStream<IHapticSuccessVibrationStream>>();
  auto warning = std::make_shared<RequestStream<IHapticWarningVibrationStream>>();
  auto failure = std::make_shared<RequestStream<IHapticFailureVibrationStream>>();
  auto light = std::make_shared<RequestStream<ISimpleLightVibrationStream>>();
  auto medium = std::make_shared<RequestStream<ISimpleMediumVibrationStream>>();
  auto heavy = std::make_shared<RequestStream<ISimpleHeavyVibrationStream>>();
  container->Bind<IHapticSelectionVibrationStream>().FromInstance(selection);
  container->Bind<IHapticSuccessVibrationStream>().FromInstance(success);
  container->Bind<IHapticWarningVibrationStream>().FromInstance(warning);
  container->Bind<IHapticFailureVibrationStream>().FromInstance(failure);
  container->Bind<ISimpleLightVibrationStream>().FromInstance(light);
  container->Bind<ISimpleMediumVibrationStream>().FromInstance(medium);
  container->Bind<ISimpleHeavyVibrationStream>().FromInstance(heavy);
  container->Install<VibrationInstaller>();
  container->Start();

  // The pointers own nothing; the shared pointers above keep the streams alive, also past the
  // container's disposal.
  const struct {
    IVibrationRequestStream* stream;
    HapticKind kind;
  } cases[] = {{selection.get(), HapticKind::Selection}, {success.get(), HapticKind::Success},
               {warning.get(), HapticKind::Warning},     {failure.get(), HapticKind::Failure},
               {light.get(), HapticKind::LightImpact},   {medium.get(), HapticKind::MediumImpact},
               {heavy.get(), HapticKind::HeavyImpact}};
  for (const auto& c : cases) {
    // Without this the second case would still see the two Selection calls of the first.
    haptics->Clear();
    c.stream->Vibrate();
    c.stream->Vibrate();
    // Whole lists are compared, so a doubled subscription (four entries) fails just as a missed or
    // wrongly mapped request does.
    EXPECT_EQ(haptics->Calls(), (std::vector<HapticRequest>{{c.kind, false, false}, {c.kind, false, false}}));
  }

  container->Dispose();
  haptics->Clear();
  heavy->Vibrate();  // the controllers' subscriptions ended with the container
  EXPECT_TRUE(haptics->Calls().empty());
}

}  // namespace
}  // namespace Common::Vibrations::Runtime
