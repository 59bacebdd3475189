#pragma once
/// GenericStateMachine: a table-driven state machine that screens and popups
/// run their own flows on. A subclass lists its transitions once; callers feed
/// it events; observers follow the current state, which a new subscriber
/// receives at once and later only when it changes.
///
/// Construction: the subclass's constructor calls InitMachine(initState) once,
/// which fills an empty row per state and calls InitDictionaryTransition (a
/// base constructor cannot reach the subclass's override). Using the machine
/// before that is a programming error (std::logic_error).
///
/// Re-entrancy: an event handled inside a state notification changes the
/// state at once; every subscriber then hears the inner state before the
/// outer notification goes on, and the outer value is not delivered further.
///
///   state A, subscribers s1, s2; s1 handles event e (A -e-> B) when it hears A:
///   s1 hears A, s1 hears B, s2 hears B            (s2 never hears A)

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "shared/utils/enum_values.h"
#include "engine/core/log.h"
#include "engine/rx/reactive_property.h"
#include "foundations/optional/optional.h"
#include "foundations/streams/observable_contract.h"
#include "platform/config/key_errors.h"

namespace Lettora::Scripts::Runtime::Utils {

template <ListedEnum TMachineState, ListedEnum TMachineEvent>
class GenericStateMachine : public Common::IObservable<TMachineState> {
 public:
  using TransitionResult = std::pair<TMachineState, Common::Optional<TMachineState>>;

  /// The end state the current state reaches on `machineEvent`, or empty. A
  /// current state without a row raises "GenericStateMachine - Unknown state {0} in state machine".
  Common::Optional<TMachineState> FindTransition(TMachineEvent machineEvent) const {
    const TMachineState current = CurrentState();
    const auto row = transitionDictionary.find(current);
    if (row == transitionDictionary.end()) {
      throw std::runtime_error("GenericStateMachine - Unknown state " + EnumName(current) + " in state machine");
    }
    const auto cell = row->second.find(machineEvent);
    if (cell == row->second.end()) return {};
    return Common::Optional<TMachineState>(cell->second, true);
  }

  /// Moves on `transitionEvent` when the current state has a transition for it
  /// (subscribers hear the new state when it differs); returns the state
  /// before the event and the new state, or empty when nothing changed.
  TransitionResult HandleTransitionEvent(TMachineEvent transitionEvent) {
    const Common::Optional<TMachineState> next = FindTransition(transitionEvent);
    const TMachineState before = CurrentState();
    if (next.HasValue()) machineState->SetValue(next.Value());
    return {before, next};
  }

  TMachineState CurrentState() const { return Property().Value(); }

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<TMachineState> observer) override {
    return Property().SubscribeObserver(std::move(observer));
  }

 protected:
  GenericStateMachine() = default;

  /// Once, from the subclass's constructor.
  void InitMachine(TMachineState initState) {
    if (machineState) throw std::logic_error("GenericStateMachine - InitMachine called twice");
    machineState = std::make_unique<engine::rx::ReactiveProperty<TMachineState>>(initState);
    for (const auto& [state, name] : EnumValues<TMachineState>::entries) transitionDictionary[state];
    InitDictionaryTransition();
  }

  /// The subclass adds its transitions here.
  virtual void InitDictionaryTransition() = 0;

  /// The last definition of a (state, event) pair wins; a repeat is logged as an error.
  void AddInstantTransition(TMachineState startState, TMachineEvent transitionEvent, TMachineState endState) {
    const auto row = transitionDictionary.find(startState);
    if (row == transitionDictionary.end()) {
      throw Common::KeyNotFoundException::ForKey(EnumName(startState));
    }
    if (row->second.count(transitionEvent)) {
      engine::core::Log::Error("GenericStateMachine - " + EnumName(startState) + " already possess transition for event " +
                               EnumName(transitionEvent));
    }
    row->second[transitionEvent] = endState;
  }

  /// startState -begin-> transitionState -end-> endState.
  void AddLongTransition(TMachineState startState, TMachineEvent beginTransitionEvent, TMachineState transitionState,
                         TMachineEvent endTransitionEvent, TMachineState endState) {
    AddInstantTransition(startState, beginTransitionEvent, transitionState);
    AddInstantTransition(transitionState, endTransitionEvent, endState);
  }

 private:
  const engine::rx::ReactiveProperty<TMachineState>& Property() const {
    if (!machineState) throw std::logic_error("GenericStateMachine used before InitMachine");
    return *machineState;
  }

  std::unique_ptr<engine::rx::ReactiveProperty<TMachineState>> machineState;
  std::map<TMachineState, std::map<TMachineEvent, TMachineState>> transitionDictionary;
};

}  // namespace Lettora::Scripts::Runtime::Utils
