// Stand-in: leaves out the haptics of the light vibration; its requests are taken and nothing plays them.
#pragma once

#include "engine/di/inject.h"
#include "engine/rx/subject.h"
#include "platform/device_services/vibrations.h"

namespace Common::Vibrations::Runtime {

class UnplayedLightVibrations final : public ISimpleLightVibrationStream {
 public:
  using Interfaces = engine::di::Interfaces<ISimpleLightVibrationStream>;
  void Vibrate() override { requests.OnNext({}); }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<engine::rx::Unit> observer) override {
    return requests.SubscribeObserver(std::move(observer));
  }

 private:
  engine::rx::Subject<engine::rx::Unit> requests;
};

}  // namespace Common::Vibrations::Runtime
