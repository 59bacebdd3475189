#pragma once
/// Test kit of the generated animator classes: an animator playing a
/// controller that has every state of a generated controller (each with its
/// generated state behaviour) and every parameter as a trigger, with the
/// receiver and dispatcher beside it. The controller has no transitions: a
/// test enters a state with EnterNow and takes the triggers set with TakeTriggers.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/animator.h"
#include "engine/scene/game_object.h"
#include "ui/widgets/animator/generated_animators.h"

namespace Kiv::testkit {

/// Each layer starts in a state "Idle" of no behaviour, so that nothing is heard until a test enters a state.
inline std::shared_ptr<engine::scene::AnimatorController> GeneratedController(std::string_view name) {
  auto controller = std::make_shared<engine::scene::AnimatorController>(std::string(name));
  for (const auto& parameter : GeneratedParameterManipulation::GeneratedParameters()) {
    if (parameter.controller == name) controller->AddTrigger(std::string(parameter.name));
  }
  std::map<std::string_view, engine::scene::AnimatorLayer*> layers;
  for (const auto& entry : GeneratedEventDispatcher::GeneratedStateBehaviours()) {
    if (entry.controller != name) continue;
    engine::scene::AnimatorLayer*& layer = layers[entry.layer];
    if (!layer) {
      layer = &controller->AddLayer(std::string(entry.layer));
      layer->AddState("Idle");
    }
    auto make = entry.make;
    layer->AddState(std::string(entry.state)).behaviours.push_back([make] { return make({}); });
  }
  if (controller->Layers().empty()) throw std::invalid_argument("no generated controller " + std::string(name));
  return controller;
}

/// The generated receiver and dispatcher of controller `name` on one object, over its animator.
template <class Receiver, class Dispatcher>
struct GeneratedAnimator {
  GeneratedAnimator(engine::scene::GameObject& object, std::string_view name) {
    animator = &object.AddComponent<engine::scene::Animator>();
    animator->SetRuntimeAnimatorController(GeneratedController(name));
    receiver = &object.AddComponent<Receiver>(*animator);
    dispatcher = &object.AddComponent<Dispatcher>();
  }

  engine::scene::Animator* animator = nullptr;
  Receiver* receiver = nullptr;
  Dispatcher* dispatcher = nullptr;
};

/// Enters `state` of `layer` ("BaseLayer", "FeedbackLayer") at once: its behaviour
/// tells the dispatcher on the animator's object before this returns.
inline void EnterNow(engine::scene::Animator& animator, std::string_view state, std::string_view layer = "BaseLayer") {
  const auto& layers = animator.RuntimeAnimatorController()->Layers();
  for (size_t i = 0; i < layers.size(); ++i) {
    if (layers[i].name == layer && animator.Play(state, static_cast<int>(i))) {
      animator.Advance(0);
      return;
    }
  }
  throw std::invalid_argument("no state " + std::string(layer) + "." + std::string(state));
}

/// The triggers set through `receiver` since the last call, by name in the
/// controller's order; they are reset.
template <class Receiver>
std::vector<std::string> TakeTriggers(const Receiver& receiver) {
  std::vector<std::string> set;
  for (const auto& parameter : Receiver::Parameters) {
    if (!receiver.animator->GetBool(parameter.id)) continue;
    set.emplace_back(parameter.name);
    receiver.animator->ResetTrigger(parameter.id);
  }
  return set;
}

}  // namespace Kiv::testkit
