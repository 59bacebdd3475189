#pragma once
/// The countdown text inside a discount badge: what is left until the
/// discount ends, redrawn once a second of the scene's clock, "00:00" once
/// over (and then it stops). Runs only while the component is active and
/// enabled; enabling it starts again from the end time it holds.

#include <cstdint>

#include "engine/core/date_time.h"
#include "engine/scene/component.h"
#include "engine/scene/text.h"

namespace Lettora::Scripts::Runtime::Proto {

class TimerDiscountScript final : public engine::scene::Behaviour {
 public:
  TimerDiscountScript() { ReceiveUpdates(kUpdate); }

  engine::scene::Ref<engine::scene::Text> text;

  /// The local end time; restarts the countdown when active and enabled.
  void SetTimer(engine::core::DateTime date);
  /// "mm:ss", with "+99" for the minutes from 100 minutes on.
  void SetText(int32_t minutes, int32_t seconds);

  engine::core::DateTime EndTime() const { return endTime; }
  bool Running() const { return running; }

 protected:
  void OnEnable() override { SetTimer(endTime); }
  void OnDisable() override { running = false; }
  void OnDestroy() override { running = false; }
  void Update() override;

 private:
  void Step();

  // The minimum date reads as already over.
  engine::core::DateTime endTime = engine::core::DateTime::MinValue();
  bool running = false;
  double nextStep = 0;  ///< unscaled seconds of the scene's clock
};

}  // namespace Lettora::Scripts::Runtime::Proto
