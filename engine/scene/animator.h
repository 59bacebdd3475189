#pragma once
/// Animator and AnimatorController: a state graph per controller asset, whose
/// transitions are driven by parameters addressed by int ids (the CRC-32 of
/// the name, core::Crc32Id), and state behaviours that hear the states'
/// enter / update / exit (and move / IK) callbacks.
///
/// Every callback fires during the animator's own update (the scene's
/// Animators pass, or Advance), never inside SetTrigger, Play or a setter:
///
/// | frame | call                           | what the animator does               |
/// |-------|--------------------------------|--------------------------------------|
/// | N     | enabled (or controller set)    | nothing yet                          |
/// | N     | Animators pass                 | enters each layer's default state:   |
/// |       |                                | OnStateEnter                         |
/// | M     | SetTrigger("Show")             | the trigger is set; no callback      |
/// | M     | next Animators pass (M, or M+1 | a transition whose conditions hold   |
/// |       | when called after it)          | fires and consumes its triggers:     |
/// |       |                                | OnStateExit (old), OnStateEnter (new)|
/// | M+k   | the state's time reaches a     | the exit-time transition fires the   |
/// |       | transition's exit time         | same way                             |
///
/// Per update and layer: at most one transition starts; a transition with a
/// duration enters the new state when it starts and exits the old one when
/// it ends (both states hear OnStateUpdate meanwhile); with no duration the
/// old state exits first, then the new one enters. Any-state transitions are
/// tried before the current state's own, each list in order. A state with no
/// clip lasts `length` seconds (1 by default); a state with a clip lasts the
/// clip and writes it onto the animator's object every update.
///
/// Disabling the animator forgets its states and resets its parameters to
/// their defaults (unless KeepStateOnDisable); enabling it enters the
/// default states again at its next update.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/animation_clip.h"
#include "engine/scene/scene.h"

namespace engine::scene {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
enum class AnimatorUpdateMode { Normal, UnscaledTime };
/// The engine's time kind an update mode counts (engine/core/time_kind.h).
inline core::TimeKind TimeKindOf(AnimatorUpdateMode mode) {
  return mode == AnimatorUpdateMode::UnscaledTime ? core::TimeKind::Unscaled : core::TimeKind::Scaled;
}

struct AnimatorStateInfo {
  int32_t shortNameHash = 0;  ///< Crc32Id of the state's name
  int32_t fullPathHash = 0;   ///< Crc32Id of "Layer.State"
  const std::string* name = nullptr;
  float normalizedTime = 0;   ///< grows past 1 in a looping state
  float length = 0;
  float speed = 1;
  bool loop = false;
  bool IsName(std::string_view stateName) const { return name && *name == stateName; }
};

/// Attached to a state of a controller; each animator gets its own instances.
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
  virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
  virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
  /// Only when the animator applies root motion.
  virtual void OnStateMove(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
  /// Only on layers with an IK pass.
  virtual void OnStateIK(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
};

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  int32_t parameter = 0;
  float threshold = 0;
};

struct AnimatorTransition {
  std::string destination;
  bool hasExitTime = false;
  float exitTime = 1;  ///< normalised; below 1 it is checked on every loop
  float duration = 0;  ///< seconds
  bool canTransitionToSelf = true;  ///< any-state transitions only
  std::vector<AnimatorCondition> conditions;

  AnimatorTransition& ExitTime(float normalized) {
    hasExitTime = true;
    exitTime = normalized;
    return *this;
  }
  AnimatorTransition& Duration(float seconds) {
    duration = seconds;
    return *this;
  }
  /// Holds while the trigger or bool is set (If) and consumes a trigger.
  AnimatorTransition& When(std::string_view parameter, AnimatorConditionMode mode = AnimatorConditionMode::If,
                           float threshold = 0);
  AnimatorTransition& NotToSelf() {
    canTransitionToSelf = false;
    return *this;
  }

 private:
  friend class AnimatorController;
  friend class Animator;
  int destinationIndex_ = -1;
};

struct AnimatorState {
  std::string name;
  float length = 1;  ///< seconds, when there is no clip
  float speed = 1;
  bool loop = false;
  std::shared_ptr<const AnimationClip> motion;
  std::deque<AnimatorTransition> transitions;
  std::vector<std::function<std::unique_ptr<StateMachineBehaviour>()>> behaviours;

  AnimatorTransition& AddTransition(std::string destination) {
    transitions.emplace_back();
    transitions.back().destination = std::move(destination);
    return transitions.back();
  }
  template <class B, class... Args>
  AnimatorState& AddBehaviour(Args... args) {
    behaviours.push_back([args...] { return std::make_unique<B>(args...); });
    return *this;
  }
  float Length() const;
  int32_t ShortNameHash() const { return shortHash_; }
  int32_t FullPathHash() const { return fullHash_; }

 private:
  friend class AnimatorController;
  int32_t shortHash_ = 0;
  int32_t fullHash_ = 0;
};

struct AnimatorLayer {
  std::string name;
  std::deque<AnimatorState> states;
  std::string defaultState;  ///< the first state when empty
  std::deque<AnimatorTransition> anyStateTransitions;
  bool ikPass = false;

  AnimatorState& AddState(std::string stateName, float length = 1) {
    states.emplace_back();
    states.back().name = std::move(stateName);
    states.back().length = length;
    return states.back();
  }
  AnimatorTransition& AddAnyStateTransition(std::string destination) {
    anyStateTransitions.emplace_back();
    anyStateTransitions.back().destination = std::move(destination);
    return anyStateTransitions.back();
  }
  int StateIndex(std::string_view stateName) const;

 private:
  friend class AnimatorController;
  friend class Animator;
  int defaultIndex_ = 0;
};

struct AnimatorParameter {
  std::string name;
  int32_t id = 0;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

/// The asset: parameters and layers. Build it, then hand it to animators as a
/// shared_ptr<const ...>; it is checked (every transition's destination
/// exists) when first given to an animator, and must not change after.
class AnimatorController {
 public:
  explicit AnimatorController(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  AnimatorController& AddTrigger(std::string name);
  AnimatorController& AddBool(std::string name, bool defaultValue = false);
  AnimatorController& AddInt(std::string name, int defaultValue = 0);
  AnimatorController& AddFloat(std::string name, float defaultValue = 0);
  AnimatorLayer& AddLayer(std::string name);

  const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
  const std::deque<AnimatorLayer>& Layers() const { return layers_; }
  /// Resolves state names; throws std::invalid_argument naming a missing state. Idempotent.
  void Finalize() const;

 private:
  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::deque<AnimatorLayer> layers_;
  mutable bool finalized_ = false;
};

class Animator : public TickedBehaviour {
 public:
  Animator() : TickedBehaviour(TickGroup::Animators) {}
  ~Animator() override;

  const std::shared_ptr<const AnimatorController>& RuntimeAnimatorController() const { return controller_; }
  /// Swaps the controller: states and parameters start over at the next
  /// update (a swap from inside a callback takes effect when the update ends).
  void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);

  void SetTrigger(int32_t id);
  void ResetTrigger(int32_t id);
  /// A bool or trigger parameter's value.
  bool GetBool(int32_t id) const;
  void SetBool(int32_t id, bool value);
  int GetInteger(int32_t id) const;
  void SetInteger(int32_t id, int value);
  float GetFloat(int32_t id) const;
  void SetFloat(int32_t id, float value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool HasParameter(int32_t id) const;
  static int32_t StringToHash(std::string_view name);

  int LayerCount() const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  /// Jumps to a state at the next update (exit of the old, enter of the new
  /// there): how tests force a state. False when the layer has no such state.
  bool Play(std::string_view stateName, int layer = 0, float normalizedTime = 0);
  /// Back to the default states and parameters at the next update.
  void Rebind();

  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  AnimatorUpdateMode UpdateMode() const { return updateMode_; }
  void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
  bool KeepStateOnDisable() const { return keepStateOnDisable_; }
  void SetKeepStateOnDisable(bool value) { keepStateOnDisable_ = value; }
  bool ApplyRootMotion() const { return applyRootMotion_; }
  void SetApplyRootMotion(bool value) { applyRootMotion_ = value; }

  /// One update of `seconds` (the scene's pass calls it once per frame).
  void Advance(double seconds);

 protected:
  void Tick(const FrameTime& time) override;
  void EngineDisable() override;

 private:
  struct Parameter {
    int32_t id;
    AnimatorParameterType type;
    float f;
    int i;
    bool b;
  };
  struct Layer {
    int state = -1;  ///< -1: enters the default state at the next update
    double time = 0;
    double previousNormalized = 0;
    int next = -1;  ///< destination of the running transition
    double nextTime = 0;
    double transitionTime = 0;
    double transitionDuration = 0;
    int pendingPlay = -1;
    float pendingPlayNormalized = 0;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours;
  };
  enum class Callback { Enter, Update, Exit, Move, IK };

  void Setup();
  void ResetParameters();
  Parameter* Find(int32_t id);
  const Parameter* Find(int32_t id) const;
  Parameter* FindTyped(int32_t id, bool wantTriggerOrBool, const char* what);
  void AdvanceLayer(int index, double seconds);
  bool ConditionsHold(const AnimatorTransition& transition) const;
  void Consume(const AnimatorTransition& transition);
  bool ExitTimeCrossed(const AnimatorTransition& transition, const Layer& layer, const AnimatorState& state) const;
  void StartTransition(int index, const AnimatorTransition& transition);
  void Call(int layer, int state, Callback callback);
  AnimatorStateInfo Info(int layer, int state, double time) const;
  double Normalized(const AnimatorState& state, double time) const;
  void Write(int layer);

  std::shared_ptr<const AnimatorController> controller_;
  std::shared_ptr<const AnimatorController> pendingController_;
  bool pendingSwap_ = false;
  std::vector<Parameter> parameters_;
  std::vector<Layer> layers_;
  float speed_ = 1;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
  bool keepStateOnDisable_ = false;
  bool applyRootMotion_ = false;
  int updating_ = 0;
};

}  // namespace engine::scene
