/*
 * Polls the keyboard on each update for the back key, and turns each quit signal into a delayed
 * call of the quitter; both run on the main thread scheduler.
 */
#include "ui/flow/installer/back_and_quit.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/rx/delay_frame.h"
#include "engine/rx/every_update.h"
#include "engine/rx/select.h"
#include "engine/rx/where.h"

namespace Transitions {

engine::rx::Observable<engine::rx::Unit> WantToBackStream::Describe() {
  return engine::rx::EveryUpdate(*mainThreadScheduler) | engine::rx::Where([this](int64_t) {
           const Common::IKeyboard* keyboard = keyboardInput->CurrentKeyboard();
           // TakeBackKey may consume the press, so it is asked last: only for a fresh Escape press
           // with no advert playing. Without a taker the press goes through.
           return keyboard != nullptr && keyboard->EscapeWasPressedThisFrame() &&
                  !runningAdController->IsPlayingAd().Value() && !(taker && taker->TakeBackKey());
         }) |
         engine::rx::Select([](int64_t) { return engine::rx::Unit{}; });
}

void QuitApplicationController::InitializeController() {
  Disposable.Add((wantToQuit->AsObservable() | engine::rx::DelayFrame(1, *mainThreadScheduler))
                     .Subscribe([this](const WantToQuitApplicationSignal&) { QuitApplication(); }));
}

void QuitApplicationController::QuitApplication() {
  // The second handler catches what does not derive from std::exception, so nothing thrown reaches
  // the scheduler's frame.
  try {
    quitter->Quit();
  } catch (const std::exception& error) {
    engine::core::Log::Error(std::string("QuitApplicationController: exit has exception ") + error.what());
  } catch (...) {
    engine::core::Log::Error("QuitApplicationController: exit has exception unknown error");
  }
}

}  // namespace Transitions
