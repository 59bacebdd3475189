/*
 * Builds animator controllers by joining a static table with two generated lists: the parameters
 * become triggers, the state behaviours become layers and zero-length states, and the table
 * supplies start states and transitions. Each state the table names must therefore be among the
 * generated states of the same controller, or the build throws. The header view at the end stands
 * apart and copies its injected model to the scene once a frame.
 */
#include "game/levels/gallery/level_menu_views.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/scene/game_object.h"

namespace Lettora::Scripts::Runtime::Levels::Components {

namespace {

using engine::scene::AnimatorController;
using engine::scene::AnimatorLayer;
using engine::scene::AnimatorState;

// With a passing state a step becomes two transitions: "Complete" goes from any state to Complete,
// then on to Completed. Without one, as for "UnlockedInstant", a single transition goes straight
// to the resting state.
struct Step {
  std::string_view trigger;
  std::string_view passing;  ///< the animation's own state, entered first (empty: none)
  std::string_view rest;     ///< the state it leads to
};

struct Instant {
  std::string_view controller;
  std::vector<std::string_view> starts;  ///< each layer's first state
  /// In the order the animator tries them when several triggers wait: the
  /// instant looks a row's Init sets come before the animations played after it.
  std::vector<Step> steps;
};

const std::vector<Instant>& Instants() {
  static const std::vector<Instant> kInstants = {
      {"LevelListItem",
       {"Unlocked", "Normal"},
       {{"UnlockedInstant", "", "Unlocked"},
        {"CompletedInstant", "", "Completed"},
        {"RewardedAdLockedInstant", "", "RewardedAdLocked"},
        {"RequiredCompletedLevelLockedInstant", "", "RequiredCompletedLevelLocked"},
        {"Complete", "Complete", "Completed"},
        {"RewardedAdUnlock", "RewardedAdUnlock", "Unlocked"},
        {"RequiredCompletedLevelUnlock", "RequiredCompletedLevelUnlock", "Unlocked"},
        {"FeedbackPressed", "", "PressedOver"}}},
      {"ListLevelMenu", {"Visible"}, {{"CompleteCategory", "CompleteCategory", "CategoryCompleted"}}},
      {"ShowHideLeftRight",
       {"HiddenStart"},
       {{"ShowFadeIn", "", "Shown"},
        {"ShowLeftToRight", "DummyTransitionShown", "Shown"},
        {"ShowRightToLeft", "DummyTransitionShown", "Shown"},
        {"HideFadeOut", "", "Hidden"},
        // A list that leaves by a swipe waits, hidden, for the list that comes in after it.
        {"HideLeftToRight", "HideLeftToRight", "DummyTransitionHidden"},
        {"HideRightToLeft", "HideRightToLeft", "DummyTransitionHidden"}}},
      {"CategoryListItem",
       {"DummyIdle"},
       {{"TransformInHeader", "DummyIdleToHeader", "DummyHeader"},
        {"InstantHeader", "", "DummyHeader"},
        {"Disappear", "DummyDisappear", "DummyDisappeared"},
        {"Appear", "DummyAppear", "DummyIdle"}}},
  };
  return kInstants;
}

}  // namespace

std::shared_ptr<const AnimatorController> InstantController(std::string_view name) {
  const auto& instants = Instants();
  const auto instant = std::find_if(instants.begin(), instants.end(), [name](const Instant& i) { return i.controller == name; });
  if (instant == instants.end()) throw std::invalid_argument("no instant animator controller " + std::string(name));
  auto controller = std::make_shared<AnimatorController>(std::string(name));
  // A trigger is added for each generated parameter of this controller, whether or not a step uses
  // it.
  for (const auto& parameter : Kiv::GeneratedParameterManipulation::GeneratedParameters()) {
    if (parameter.controller == name) controller->AddTrigger(std::string(parameter.name));
  }
  // Both maps keep raw pointers while more layers and states are added, so earlier ones must stay
  // where they are until the transitions are built.
  std::map<std::string_view, AnimatorLayer*> layers;
  std::map<std::string_view, std::pair<AnimatorLayer*, AnimatorState*>> states;
  for (const auto& entry : Kiv::GeneratedEventDispatcher::GeneratedStateBehaviours()) {
    if (entry.controller != name) continue;
    // A layer is created when its first state turns up, so layer indexes follow the order of the
    // generated list.
    AnimatorLayer*& layer = layers[entry.layer];
    if (!layer) layer = &controller->AddLayer(std::string(entry.layer));
    AnimatorState& state = layer->AddState(std::string(entry.state), 0);
    auto make = entry.make;
    state.behaviours.push_back([make] { return make({}); });
    // States are keyed by name alone, so a name has to be unique across the layers of one
    // controller.
    states[entry.state] = {layer, &state};
  }
  const auto find = [&states, name](std::string_view state) {
    const auto it = states.find(state);
    if (it == states.end()) throw std::invalid_argument(std::string(name) + " has no state " + std::string(state));
    return it->second;
  };
  // The state determines its layer, so "Unlocked" and "Normal" each set the default of their own
  // layer.
  for (std::string_view start : instant->starts) find(start).first->defaultState = std::string(start);
  for (const Step& step : instant->steps) {
    // The layer comes from the resting state, so the passing state has to be on that same layer.
    AnimatorLayer& layer = *find(step.rest).first;
    if (step.passing.empty()) {
      layer.AddAnyStateTransition(std::string(step.rest)).When(step.trigger);
      continue;
    }
    layer.AddAnyStateTransition(std::string(step.passing)).When(step.trigger);
    // ShowLeftToRight gives DummyTransitionShown its exit to Shown; ShowRightToLeft then finds
    // that exit and adds no second one. Steps that share a passing state must therefore share the
    // resting state too.
    AnimatorState& passing = *find(step.passing).second;
    // Two slides share the state they pass through.
    if (passing.transitions.empty()) passing.AddTransition(std::string(step.rest)).ExitTime(1);
  }
  controller->Finalize();
  return controller;
}

}  // namespace Lettora::Scripts::Runtime::Levels::Components

namespace Lettora::Scripts::Runtime::Levels {

// Nothing is drawn until Construct has supplied the model, and each unset reference is skipped on
// its own.
void LevelMenuHeaderView::LateUpdate() {
  if (!header) return;
  if (auto* t = categoryName.Get()) t->SetText(header->CategoryName);
  if (auto* t = progression.Get()) t->SetText(header->ProgressionText);
  if (auto* b = bar.Get()) b->SetLocalScale(header->ProgressionbarScale);
}

}  // namespace Lettora::Scripts::Runtime::Levels
