// Animator: parameters, the per-layer state machine and the behaviour callbacks.
//
// Index:
//   1. assets (controller, layers, states, transitions)
//   2. set-up and parameters
//   3. queries and forced states
//   4. the update: transitions, callbacks, clips

#include "engine/scene/animator.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/crc32.h"
#include "engine/core/log.h"
#include "engine/scene/detail/guarded.h"
#include "engine/scene/game_object.h"

namespace engine::scene {

namespace {
constexpr double kJustEntered = -1;  // lets an exit time of 0 fire at the first update after entering
}

// --- 1. Assets -------------------------------------------------------------------------

AnimatorTransition& AnimatorTransition::When(std::string_view parameter, AnimatorConditionMode mode, float threshold) {
  // Only the hash is stored, and Finalize checks destinations but not parameters. A condition on a
  // name the controller does not declare therefore never holds.
  conditions.push_back({mode, core::Crc32Id(parameter), threshold});
  return *this;
}

float AnimatorState::Length() const { return motion ? motion->Length() : length; }

// Names are matched exactly and the first match wins, so a second state of the same name cannot be
// reached by name. Finalize and Play both rely on -1 for an unknown name.
int AnimatorLayer::StateIndex(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == stateName) return static_cast<int>(i);
  }
  return -1;
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
  // The id must be taken before the next line moves the name away.
  const int32_t id = core::Crc32Id(name);
  parameters_.push_back({std::move(name), id, AnimatorParameterType::Trigger});
  return *this;
}

AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
  const int32_t id = core::Crc32Id(name);
  parameters_.push_back({std::move(name), id, AnimatorParameterType::Bool, 0, 0, defaultValue});
  return *this;
}

AnimatorController& AnimatorController::AddInt(std::string name, int defaultValue) {
  const int32_t id = core::Crc32Id(name);
  parameters_.push_back({std::move(name), id, AnimatorParameterType::Int, 0, defaultValue, false});
  return *this;
}

AnimatorController& AnimatorController::AddFloat(std::string name, float defaultValue) {
  const int32_t id = core::Crc32Id(name);
  parameters_.push_back({std::move(name), id, AnimatorParameterType::Float, defaultValue, 0, false});
  return *this;
}

AnimatorLayer& AnimatorController::AddLayer(std::string name) {
  // A deque keeps references to its elements valid when it grows at the end, so a layer returned
  // earlier can still be filled in after more are added.
  layers_.emplace_back();
  layers_.back().name = std::move(name);
  return layers_.back();
}

// Turns state names into indices and hashes once, so that updates need no string lookups. The
// results are written into the shared asset through a const_cast, which is why a const controller
// can be finalized. A throw leaves finalized_ false, and the next call checks everything again.
void AnimatorController::Finalize() const {
  if (finalized_) return;
  auto& layers = const_cast<std::deque<AnimatorLayer>&>(layers_);
  for (AnimatorLayer& layer : layers) {
    if (layer.states.empty()) throw std::invalid_argument("Animator controller '" + name_ + "': layer '" + layer.name + "' has no state");
    auto resolve = [&](AnimatorTransition& transition, const std::string& from) {
      transition.destinationIndex_ = layer.StateIndex(transition.destination);
      if (transition.destinationIndex_ < 0) {
        throw std::invalid_argument("Animator controller '" + name_ + "': the transition from '" + from + "' leads to '" +
                                    transition.destination + "', which layer '" + layer.name + "' does not have");
      }
    };
    for (AnimatorState& state : layer.states) {
      state.shortHash_ = core::Crc32Id(state.name);
      // For a layer "Base" with a state "Idle" this hashes "Base.Idle", which tells apart states
      // of the same name in different layers.
      state.fullHash_ = core::Crc32Id(layer.name + "." + state.name);
      for (AnimatorTransition& transition : state.transitions) resolve(transition, state.name);
    }
    for (AnimatorTransition& transition : layer.anyStateTransitions) resolve(transition, "Any State");
    // Index 0 exists because a layer without states was rejected above.
    layer.defaultIndex_ = layer.defaultState.empty() ? 0 : layer.StateIndex(layer.defaultState);
    if (layer.defaultIndex_ < 0) {
      throw std::invalid_argument("Animator controller '" + name_ + "': layer '" + layer.name + "' has no default state '" +
                                  layer.defaultState + "'");
    }
  }
  finalized_ = true;
}

// --- 2. Set-up and parameters --------------------------------------------------

Animator::~Animator() = default;

int32_t Animator::StringToHash(std::string_view name) { return core::Crc32Id(name); }

void Animator::SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
  // Finalizing comes first: if it throws, the animator keeps its present controller, states and
  // parameters.
  if (controller) controller->Finalize();
  // During an update a behaviour of the present controller may be on the call stack, and Setup
  // would destroy it. The swap is parked until Advance finishes; a later call in the same update
  // replaces the parked controller.
  if (updating_ > 0) {
    pendingController_ = std::move(controller);
    pendingSwap_ = true;
    return;
  }
  controller_ = std::move(controller);
  Setup();
}

// Rebuilds the runtime side from controller_. New layers start with state -1, so the next update
// enters their default states. With a null controller both lists stay empty, and LayerCount
// returns 0.
void Animator::Setup() {
  layers_.clear();
  parameters_.clear();
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->Parameters()) {
    parameters_.push_back({p.id, p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
  }
  for (const AnimatorLayer& layer : controller_->Layers()) {
    Layer runtime;
    for (const AnimatorState& state : layer.states) {
      // Each state gets an entry, even without behaviours, so that Call can index this list by
      // state index.
      auto& instances = runtime.behaviours.emplace_back();
      for (const auto& make : state.behaviours) instances.push_back(make());
    }
    layers_.push_back(std::move(runtime));
  }
}

void Animator::ResetParameters() {
  if (!controller_) return;
  const auto& defaults = controller_->Parameters();
  // Entries pair up by position, since Setup filled parameters_ in the order of the controller's
  // list.
  for (size_t i = 0; i < parameters_.size() && i < defaults.size(); ++i) {
    parameters_[i].f = defaults[i].defaultFloat;
    parameters_[i].i = defaults[i].defaultInt;
    parameters_[i].b = defaults[i].defaultBool;
  }
}

// Forgets the running states without sending OnStateExit, and also drops a waiting Play. The
// behaviour instances are kept, so their own fields carry over into the next run.
void Animator::Rebind() {
  for (Layer& layer : layers_) {
    layer.state = layer.next = layer.pendingPlay = -1;
    layer.time = layer.nextTime = 0;
  }
  ResetParameters();
}

// Linear search; with two parameters of the same id, the one declared first is used.
Animator::Parameter* Animator::Find(int32_t id) {
  for (Parameter& p : parameters_) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

const Animator::Parameter* Animator::Find(int32_t id) const { return const_cast<Animator*>(this)->Find(id); }

// Lookup for the setters. Triggers and bools count as one group, so SetTrigger also works on a
// bool, though only a real trigger is cleared by Consume. On a mismatch it logs a warning and
// returns null, which makes the setter do nothing; the getters use Find and return false or 0
// silently.
Animator::Parameter* Animator::FindTyped(int32_t id, bool wantTriggerOrBool, const char* what) {
  Parameter* p = Find(id);
  const bool boolish = p && (p->type == AnimatorParameterType::Trigger || p->type == AnimatorParameterType::Bool);
  if (!p || boolish != wantTriggerOrBool) {
    core::Log::Warning(std::string("Animator on '") + Name() + "': no " + what + " parameter with id " + std::to_string(id),
                       "Scene");
    return nullptr;
  }
  return p;
}

void Animator::SetTrigger(int32_t id) {
  if (Parameter* p = FindTyped(id, true, "trigger")) p->b = true;
}
void Animator::ResetTrigger(int32_t id) {
  if (Parameter* p = FindTyped(id, true, "trigger")) p->b = false;
}
bool Animator::GetBool(int32_t id) const {
  const Parameter* p = Find(id);
  return p && p->b;
}
void Animator::SetBool(int32_t id, bool value) {
  if (Parameter* p = FindTyped(id, true, "bool")) p->b = value;
}
int Animator::GetInteger(int32_t id) const {
  const Parameter* p = Find(id);
  return p ? p->i : 0;
}
void Animator::SetInteger(int32_t id, int value) {
  if (Parameter* p = FindTyped(id, false, "int")) p->i = value;
}
float Animator::GetFloat(int32_t id) const {
  const Parameter* p = Find(id);
  return p ? p->f : 0;
}
void Animator::SetFloat(int32_t id, float value) {
  if (Parameter* p = FindTyped(id, false, "float")) p->f = value;
}
void Animator::SetTrigger(std::string_view name) { SetTrigger(core::Crc32Id(name)); }
void Animator::ResetTrigger(std::string_view name) { ResetTrigger(core::Crc32Id(name)); }
bool Animator::GetBool(std::string_view name) const { return GetBool(core::Crc32Id(name)); }
void Animator::SetBool(std::string_view name, bool value) { SetBool(core::Crc32Id(name), value); }
bool Animator::HasParameter(int32_t id) const { return Find(id) != nullptr; }

// --- 3. Queries and forced states --------------------------------------------------------------

int Animator::LayerCount() const { return static_cast<int>(layers_.size()); }

// Time as a fraction of the state's length: 3 seconds into a 2-second state gives 1.5. A state of
// zero length counts as finished as soon as its time is above 0, which avoids a division by zero.
double Animator::Normalized(const AnimatorState& state, double time) const {
  const double length = state.Length();
  if (length > 0) return time / length;
  return time > 0 ? 1 : 0;
}

// Needs a controller and valid indices, which the callers ensure. The name in the result points
// into the controller asset, so it must not be kept beyond that controller's life.
AnimatorStateInfo Animator::Info(int layer, int state, double time) const {
  const AnimatorState& s = controller_->Layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
  AnimatorStateInfo info;
  info.shortNameHash = s.ShortNameHash();
  info.fullPathHash = s.FullPathHash();
  info.name = &s.name;
  info.normalizedTime = static_cast<float>(Normalized(s, time));
  info.length = s.Length();
  info.speed = s.speed;
  info.loop = s.loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (!controller_ || layer < 0 || layer >= LayerCount()) return {};
  const Layer& l = layers_[static_cast<size_t>(layer)];
  // Before the first update the layer already reports its default state at time 0, although
  // OnStateEnter has not been sent yet.
  if (l.state < 0) return Info(layer, controller_->Layers()[static_cast<size_t>(layer)].defaultIndex_, 0);
  return Info(layer, l.state, l.time);
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < LayerCount() && layers_[static_cast<size_t>(layer)].next >= 0;
}

bool Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  if (!controller_ || layer < 0 || layer >= LayerCount()) return false;
  const int index = controller_->Layers()[static_cast<size_t>(layer)].StateIndex(stateName);
  if (index < 0) {
    core::Log::Warning("Animator on '" + Name() + "': no state '" + std::string(stateName) + "'", "Scene");
    return false;
  }
  Layer& l = layers_[static_cast<size_t>(layer)];
  // This only records the request, and AdvanceLayer carries it out. A second Play on the layer
  // before then replaces the first, while an unknown name has returned above and leaves an earlier
  // request standing.
  l.pendingPlay = index;
  l.pendingPlayNormalized = normalizedTime;
  return true;
}

// --- 4. The update -----------------------------------------------------------

void Animator::Tick(const FrameTime& time) {
  Advance(time.Delta(TimeKindOf(updateMode_)));
}

void Animator::EngineDisable() {
  if (!keepStateOnDisable_) Rebind();
  TickedBehaviour::EngineDisable();
}

void Animator::Advance(double seconds) {
  if (!controller_) return;
  // A counter rather than a flag, because a callback may call Advance again. Only the outermost
  // call brings it back to 0 and may carry out a waiting swap.
  ++updating_;
  const double dt = seconds * speed_;
  // Layers run in order and each is written right after it advances. A swap requested by one
  // layer's callback stops the rest, as their states are about to be discarded.
  for (size_t i = 0; i < layers_.size() && !pendingSwap_; ++i) {
    AdvanceLayer(static_cast<int>(i), dt);
    Write(static_cast<int>(i));
  }
  --updating_;
  if (pendingSwap_ && updating_ == 0) {
    pendingSwap_ = false;
    controller_ = std::move(pendingController_);
    Setup();
  }
}

// Sends one callback to the behaviours of one state, in the order they were added. Once a swap is
// waiting nothing more is sent, even to the remaining behaviours of the same state.
void Animator::Call(int layer, int state, Callback callback) {
  if (pendingSwap_) return;
  auto& instances = layers_[static_cast<size_t>(layer)].behaviours[static_cast<size_t>(state)];
  if (instances.empty()) return;
  const Layer& l = layers_[static_cast<size_t>(layer)];
  // The incoming state of a running transition has its own clock, so its behaviours must see
  // nextTime.
  const double time = state == l.next ? l.nextTime : l.time;
  // Taken once before the loop, so every behaviour gets the same snapshot even if an earlier one
  // changes the animator.
  const AnimatorStateInfo info = Info(layer, state, time);
  for (size_t i = 0; i < instances.size() && !pendingSwap_; ++i) {
    StateMachineBehaviour& b = *instances[i];
    detail::Guarded("Scene", [&] {
      switch (callback) {
        case Callback::Enter:
          b.OnStateEnter(*this, info, layer);
          break;
        case Callback::Update:
          b.OnStateUpdate(*this, info, layer);
          break;
        case Callback::Exit:
          b.OnStateExit(*this, info, layer);
          break;
        case Callback::Move:
          b.OnStateMove(*this, info, layer);
          break;
        case Callback::IK:
          b.OnStateIK(*this, info, layer);
          break;
      }
    });
  }
}

// All conditions must hold, and an empty list passes; AdvanceLayer separately refuses transitions
// with neither a condition nor an exit time. It changes nothing, so a trigger stays set when the
// transition fails on another condition or its exit time.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
  for (const AnimatorCondition& c : transition.conditions) {
    const Parameter* p = Find(c.parameter);
    if (!p) return false;
    const float value = p->type == AnimatorParameterType::Float ? p->f : static_cast<float>(p->i);
    switch (c.mode) {
      case AnimatorConditionMode::If:
        if (!p->b) return false;
        break;
      case AnimatorConditionMode::IfNot:
        if (p->b) return false;
        break;
      case AnimatorConditionMode::Greater:
        if (!(value > c.threshold)) return false;
        break;
      case AnimatorConditionMode::Less:
        if (!(value < c.threshold)) return false;
        break;
      case AnimatorConditionMode::Equals:
        if (value != c.threshold) return false;
        break;
      case AnimatorConditionMode::NotEqual:
        if (value == c.threshold) return false;
        break;
    }
  }
  return true;
}

// Clears the triggers named by the transition's conditions and leaves bools alone. Parameters are
// shared by all layers, so a trigger used up by layer 0 is already off when layer 1 is checked in
// the same update.
void Animator::Consume(const AnimatorTransition& transition) {
  for (const AnimatorCondition& c : transition.conditions) {
    Parameter* p = Find(c.parameter);
    if (p && p->type == AnimatorParameterType::Trigger) p->b = false;
  }
}

bool Animator::ExitTimeCrossed(const AnimatorTransition& transition, const Layer& layer,
                               const AnimatorState& state) const {
  if (!transition.hasExitTime) return true;
  const double now = Normalized(state, layer.time);
  const double before = layer.previousNormalized;
  if (transition.exitTime >= 1 || !state.loop) {
    // True only in the update that passes the exit time. With exit time 1, going from 0.95 to 1.02
    // fires, but from 1.02 to 1.1 does not, so conditions that become true later have missed it.
    // The tolerance keeps a rounding error from delaying the crossing by an update.
    return before < transition.exitTime - detail::kPlaybackTolerance && now >= transition.exitTime - detail::kPlaybackTolerance;
  }
  // Below 1 in a looping state: once per loop, at that fraction.
  const double loops = std::floor(now - transition.exitTime + detail::kPlaybackTolerance);
  // With exit time 0.25, moving from 1.2 to 1.3 gives loops = 1 and a mark at 1.25, which is past
  // 1.2, so it fires. Moving on to 1.4 finds the same mark behind 1.3 and does not.
  return loops >= 0 && transition.exitTime + loops > before;
}

void Animator::StartTransition(int index, const AnimatorTransition& transition) {
  Layer& l = layers_[static_cast<size_t>(index)];
  Consume(transition);
  const int destination = transition.destinationIndex_;
  if (transition.duration <= 0) {
    const int from = l.state;
    // Sent before the state and time change, so OnStateExit still sees the old state's final time.
    Call(index, from, Callback::Exit);
    l.state = destination;
    l.time = 0;
    l.previousNormalized = kJustEntered;
    Call(index, destination, Callback::Enter);
    return;
  }
  // next is set before the callback so that Call picks nextTime. The old state remains the current
  // one until AdvanceLayer completes the transition.
  l.next = destination;
  l.nextTime = 0;
  l.transitionTime = 0;
  l.transitionDuration = transition.duration;
  Call(index, destination, Callback::Enter);
}

// Moves one layer forward by dt, already scaled by the animator's speed. It takes the first case
// that applies: a requested Play, entering the default state, continuing a transition, or an
// ordinary step that may start one. The first two return at once, so no time passes in the state
// just entered.
void Animator::AdvanceLayer(int index, double dt) {
  Layer& l = layers_[static_cast<size_t>(index)];
  const AnimatorLayer& asset = controller_->Layers()[static_cast<size_t>(index)];
  if (l.pendingPlay >= 0) {
    const int target = l.pendingPlay;
    l.pendingPlay = -1;
    if (l.next >= 0) {
      Call(index, l.state, Callback::Exit);
      l.state = l.next;
      l.next = -1;
    }
    if (l.state >= 0) Call(index, l.state, Callback::Exit);
    l.state = target;
    // Play's time is a fraction: 0.5 in a 2-second state starts at 1 second.
    l.time = l.pendingPlayNormalized * asset.states[static_cast<size_t>(target)].Length();
    l.previousNormalized = kJustEntered;
    Call(index, target, Callback::Enter);
    return;
  }
  if (l.state < 0) {
    l.state = asset.defaultIndex_;
    l.time = 0;
    l.previousNormalized = kJustEntered;
    Call(index, l.state, Callback::Enter);
    return;
  }
  const AnimatorState& state = asset.states[static_cast<size_t>(l.state)];
  l.time += dt * state.speed;
  if (l.next >= 0) {
    const AnimatorState& next = asset.states[static_cast<size_t>(l.next)];
    l.nextTime += dt * next.speed;
    // The blend runs on dt alone, while each state's clock is also scaled by its own speed. A
    // state at speed 0 stands still, yet its transition still ends on time.
    l.transitionTime += dt;
    Call(index, l.state, Callback::Update);
    Call(index, l.next, Callback::Update);
    if (l.transitionTime >= l.transitionDuration - detail::kPlaybackTolerance && !pendingSwap_) {
      Call(index, l.state, Callback::Exit);
      l.state = l.next;
      l.time = l.nextTime;
      l.next = -1;
      // The new state takes over its clock from the blend, so exit times it passed meanwhile count
      // as crossed and do not fire now.
      l.previousNormalized = Normalized(next, l.time);
    }
    return;
  }
  const AnimatorTransition* chosen = nullptr;
  for (const AnimatorTransition& t : asset.anyStateTransitions) {
    if (!t.canTransitionToSelf && t.destinationIndex_ == l.state) continue;
    // The last test keeps a transition with neither exit time nor conditions from firing at every
    // update.
    if (ConditionsHold(t) && ExitTimeCrossed(t, l, state) && (t.hasExitTime || !t.conditions.empty())) {
      chosen = &t;
      break;
    }
  }
  if (!chosen) {
    for (const AnimatorTransition& t : state.transitions) {
      if ((t.hasExitTime || !t.conditions.empty()) && ConditionsHold(t) && ExitTimeCrossed(t, l, state)) {
        chosen = &t;
        break;
      }
    }
  }
  // Must follow the searches, which compare against the previous update's value, and precede
  // StartTransition, which may set it to kJustEntered for the new state.
  l.previousNormalized = Normalized(state, l.time);
  if (chosen) {
    StartTransition(index, *chosen);
    return;
  }
  Call(index, l.state, Callback::Update);
  // Move and IK are sent only here, so a layer gets neither during a timed transition nor in the
  // update that enters a state or starts a transition.
  if (applyRootMotion_) Call(index, l.state, Callback::Move);
  if (asset.ikPass) Call(index, l.state, Callback::IK);
}

void Animator::Write(int index) {
  // Callbacks run just before this and may have asked for a swap, destroyed the animator or called
  // Rebind; the last leaves the state at -1, with nothing to sample.
  if (pendingSwap_ || IsDestroyed()) return;
  const Layer& l = layers_[static_cast<size_t>(index)];
  if (l.state < 0) return;
  const AnimatorLayer& asset = controller_->Layers()[static_cast<size_t>(index)];
  auto sample = [&](int stateIndex, double time, float weight) {
    const AnimatorState& s = asset.states[static_cast<size_t>(stateIndex)];
    if (!s.motion) return;
    float t = static_cast<float>(time);
    const float length = s.motion->Length();
    // At 5 seconds a looping 2-second clip is sampled at 1 second, while one that does not loop is
    // held at its end, 2.
    if (s.loop && length > 0) t = std::fmod(t, length);
    if (t > length) t = length;
    s.motion->SampleAnimation(GetGameObject(), t, weight);
  };
  sample(l.state, l.time, 1);
  if (l.next >= 0) {
    // The weight rises with the transition: 0.1 seconds into 0.4 gives 0.25. The old state is
    // sampled first at full weight and the new one over it, so the order matters.
    const float w = l.transitionDuration > 0 ? static_cast<float>(l.transitionTime / l.transitionDuration) : 1;
    sample(l.next, l.nextTime, w > 1 ? 1 : w);
  }
}

}  // namespace engine::scene
