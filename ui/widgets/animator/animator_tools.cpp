/*
 * Gives receivers a checked way to their animator and runs synchronised scene actions. WaitAll
 * hands its listeners a pair of actions that count up and down; an action script runs the first at
 * once and keeps the second for Finish, and the count's return to zero fires OnFinished.
 */
#include "ui/widgets/animator/animator_tools.h"

#include <utility>

#include "foundations/result/argument_errors.h"

namespace Kiv::GeneratedParameterManipulation {

engine::scene::Animator& BaseReceiverScript::Required(const engine::scene::Ref<engine::scene::Animator>& animator) {
  engine::scene::Animator* target = animator.Get();
  if (target == nullptr) throw Brovik::Common::NullReferenceException();
  return *target;
}

}  // namespace Kiv::GeneratedParameterManipulation

namespace Kiv::SynchronizedTasks {

void SynchronizedActionScript::Invoke(std::function<void()> initialize, std::function<void()> finalize) {
  Brovik::Common::InvokeCallback(initialize);
  // Copied: a listener may rebind the event while it runs.
  const auto listeners = OnInvoke;
  for (const auto& listener : listeners) Brovik::Common::InvokeCallback(listener);
  // Stored after the listeners have run, so a Finish called from inside one still meets the
  // previous action.
  finalizeAction = std::move(finalize);
}

void SynchronizedActionScript::Finish() { Brovik::Common::InvokeCallback(finalizeAction); }

void WaitAllExtentionScript::WaitAll() {
  const auto listeners = evt;
  for (const auto& listener : listeners) {
    // Both lambdas hold a bare `this`, so the script must outlive the finalize actions its
    // listeners keep.
    Brovik::Common::InvokeCallback(
        listener, [this] { ++counter; },
        [this] {
          --counter;
          if (counter == 0) {
            const auto finished = OnFinished;
            for (const auto& action : finished) Brovik::Common::InvokeCallback(action);
          }
        });
  }
}

}  // namespace Kiv::SynchronizedTasks
