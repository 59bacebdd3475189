#pragma once
/// The small library under the generated animator code: the bases of the
/// receivers and dispatchers, the marker attributes of receiver operations,
/// the per-state callback switches of the state behaviours, and the wait-all
/// synchronisation of several scene actions.
///
/// Wait-all, as bound in a scene:
///
/// | call                          | counter | OnFinished            |
/// |-------------------------------|---------|-----------------------|
/// | WaitAll() with two listeners  | 0 → 2   |                       |
/// | first listener's Finish()     | 2 → 1   |                       |
/// | second listener's Finish()    | 1 → 0   | fires once            |
///
/// Neither WaitAll() nor Finish() resets anything: a second Finish() on the
/// same listener counts down again.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/scene/animator.h"
#include "engine/scene/component.h"

namespace Kiv::GeneratedParameterManipulation {

/// The base of every generated receiver.
class BaseReceiverScript : public engine::scene::Behaviour {
 protected:
  /// The receiver's animator; a receiver left without one is a scene
  /// authoring error, raised as a null reference at the call.
  static engine::scene::Animator& Required(const engine::scene::Ref<engine::scene::Animator>& animator);
};

/// Markers of receiver operations for editor tooling; no run-time effect.
struct KivClickableAttribute {};
struct KivClickableBoolAttribute {};
struct KivClickableFloatAttribute {};
struct KivClickableIntAttribute {};

/// One parameter of a generated receiver: its name and its id.
struct GeneratedParameter {
  std::string_view controller;
  std::string_view name;
  int32_t id;
};

}  // namespace Kiv::GeneratedParameterManipulation

/// A dispatcher base the library offers; no generated dispatcher derives from it.
class BaseDispatcherScript : public engine::scene::Behaviour {};

namespace Kiv::GeneratedEventDispatcher {

/// Which animator callbacks a state behaviour forwards (editable per state in
/// the controller asset). Construction switches on enter and exit only.
struct StateBehaviourFlags {
  bool enter = true;
  bool update = false;
  bool exit = true;
  bool move = false;
  bool ik = false;
  bool operator==(const StateBehaviourFlags&) const = default;
};

/// The generated state behaviour of one state of one controller, for the
/// loader of controller assets to attach.
struct GeneratedStateBehaviour {
  std::string_view controller;
  std::string_view layer;  ///< the layer's name as an identifier ("BaseLayer")
  std::string_view state;
  std::unique_ptr<engine::scene::StateMachineBehaviour> (*make)(const StateBehaviourFlags& flags);
};

}  // namespace Kiv::GeneratedEventDispatcher

namespace Kiv::SynchronizedTasks {

/// A scene event with two actions: initialize, then finalize later.
using InitAndFinishEvent = std::vector<std::function<void(std::function<void()>, std::function<void()>)>>;

/// One synchronised piece of scene work: Invoke starts it, Finish reports its end.
class SynchronizedActionScript : public engine::scene::Behaviour {
 public:
  /// Scene listeners started by Invoke.
  std::vector<std::function<void()>> OnInvoke;

  /// Runs `initialize`, fires OnInvoke, then keeps `finalize` for Finish().
  void Invoke(std::function<void()> initialize, std::function<void()> finalize);
  /// Runs the kept finalize action (a programming error before any Invoke).
  void Finish();

 private:
  std::function<void()> finalizeAction;
};

/// Fires OnFinished when every listener of `evt` invoked by WaitAll has finished.
class WaitAllExtentionScript : public engine::scene::Behaviour {
 public:
  InitAndFinishEvent evt;
  std::vector<std::function<void()>> OnFinished;

  void WaitAll();
  int32_t Counter() const { return counter; }

 private:
  int32_t counter = 0;
};

}  // namespace Kiv::SynchronizedTasks
