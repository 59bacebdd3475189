/*
 * Turns the engine's frame updates into one shared stream of Escape presses. The constructor
 * builds the chain once, Enable changes a flag that the chain's filter reads, and subscribers
 * attach to the shared end.
 */
#include "foundations/scenes/back_key.h"

#include <typeinfo>
#include <utility>

#include "engine/rx/every_update.h"
#include "engine/rx/select.h"
#include "engine/rx/share.h"
#include "engine/rx/where.h"
#include "foundations/streams/stream_label.h"

namespace Common {

using engine::rx::Unit;

NativeBackStream::NativeBackStream(std::shared_ptr<engine::rx::MainThreadScheduler> scheduler,
                                   std::shared_ptr<IKeyboardInput> keyboardInput)
    : state_(std::make_shared<State>(State{true, std::move(keyboardInput)})) {
  auto presses = engine::rx::EveryUpdate(*scheduler) | engine::rx::Where([state = state_](int64_t) {
                   // A press made while disabled is dropped, not kept for later.
                   if (!state->_enabled) return false;
                   // Fetched anew in each test, because it may be null.
                   const IKeyboard* keyboard = state->keyboardInput->CurrentKeyboard();
                   return keyboard != nullptr && keyboard->EscapeWasPressedThisFrame();
                 }) |
                 engine::rx::Select([](int64_t) { return Unit{}; });
  // Share comes last, so all subscribers use one frame test.
  _observable = WithDevelopmentTrace(presses, typeid(*this)) | engine::rx::Share();
}

void NativeBackStream::Enable(bool enabled) { state_->_enabled = enabled; }

engine::rx::Disposable NativeBackStream::SubscribeObserver(engine::rx::ObserverPtr<Unit> observer) {
  return _observable.SubscribeObserver(std::move(observer));
}

}  // namespace Common
