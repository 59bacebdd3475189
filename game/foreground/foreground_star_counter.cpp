/*
 * Waits for loading to complete, writes the Stars balance into the counter text and from then on
 * rewrites it on each change.
 */
#include "game/foreground/foreground_star_counter.h"

namespace Lettora::Scripts::Runtime::Foreground {

void ForegroundStarCounterController::InitializeController() {
  Disposable.Add(loadingCompleted->AsObservable().Subscribe([this](engine::rx::Unit) {
    // The loading stream may signal again; without this flag a second signal would add another
    // balance subscription.
    if (started) return;
    started = true;
    UpdateStars();
    // The property gives its current value at once, which UpdateStars has just written.
    Disposable.Add(currencies->CurrencyCurrentValue(Currencies::CurrencyType::Stars).AsObservable().Subscribe(
        [this](int32_t) { UpdateStars(); }));
  }));
}

void ForegroundStarCounterController::UpdateStars() {
  auto* text = exposer->CounterText.Get();
  if (!text) return;
  text->SetText(localization->GetNumberStringFormat(currencies->CurrencyCurrentValue(Currencies::CurrencyType::Stars).Value()));
}

}  // namespace Lettora::Scripts::Runtime::Foreground
