/*
 * Shows the time left until a stored end time, redrawn once per unscaled second. SetTimer draws at
 * once, then Update calls Step whenever `nextStep` is reached, until the end time passes and
 * `running` turns false.
 */
#include "board/bonus_buttons/timer_discount_script.h"

#include <cmath>
#include <cstdio>

#include "engine/core/clocks.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace Lettora::Scripts::Runtime::Proto {

namespace {

const engine::core::Clocks& ClocksOf(const engine::scene::Component& component) {
  return component.GetGameObject().GetScene().Manager().Clocks();
}

}  // namespace

void TimerDiscountScript::SetTimer(engine::core::DateTime date) {
  endTime = date;
  // The end time is kept even when inactive, so OnEnable can start from it.
  if (!IsActiveAndEnabled()) return;
  running = true;
  Step();
}

void TimerDiscountScript::SetText(int32_t minutes, int32_t seconds) {
  char buffer[32];
  if (minutes >= 100) {
    std::snprintf(buffer, sizeof buffer, "+99:%02d", static_cast<int>(seconds));
  } else {
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", static_cast<int>(minutes), static_cast<int>(seconds));
  }
  if (auto* t = text.Get()) t->SetText(buffer);
}

void TimerDiscountScript::Step() {
  const engine::core::Clocks& clocks = ClocksOf(*this);
  const double total = (endTime - engine::core::DateTime::Now(clocks)).TotalSeconds();
  if (total <= 0) {
    if (auto* t = text.Get()) t->SetText("00:00");
    running = false;
    return;
  }
  const auto whole = static_cast<int64_t>(std::floor(total));
  const int64_t minutes = whole / 60;
  // Limited to 100, which is enough for SetText to choose "+99" and keeps a far end time within 32
  // bits.
  SetText(static_cast<int32_t>(minutes > 100 ? 100 : minutes), static_cast<int32_t>(whole % 60));
  nextStep = clocks.UnscaledTime() + 1.0;
}

void TimerDiscountScript::Update() {
  // The small tolerance keeps rounding in summed frame times from delaying a step by a frame.
  if (running && ClocksOf(*this).UnscaledTime() >= nextStep - 1e-9) Step();
}

}  // namespace Lettora::Scripts::Runtime::Proto
