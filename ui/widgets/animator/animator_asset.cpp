/*
 * Reads an animator controller from JSON: parameters first, then each layer with its states,
 * clips, transitions and generated behaviours. Small readers handle one kind of object each and
 * throw AnimatorAssetError on a bad value. ReadAnimatorController finalizes the result and turns
 * other standard exceptions into that same error. The two loading functions sit on top: one
 * returns the failure as a Result, the other throws it.
 */
#include "ui/widgets/animator/animator_asset.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/io/assets.h"
#include "engine/io/json_read.h"
#include "engine/scene/animation_clip.h"
#include "engine/scene/animation_curve.h"
#include "ui/widgets/animator/generated_animators.h"

namespace Kiv::AnimatorTools {

namespace {

using engine::scene::AnimatorConditionMode;
using engine::scene::AnimatorController;
using engine::scene::AnimatorTransition;
using engine::scene::ClipProperty;
using nlohmann::json;

// Names must match exactly, including case; Lookup rejects a property that is not in this table.
const std::pair<std::string_view, ClipProperty> kProperties[] = {
    {"LocalPositionX", ClipProperty::LocalPositionX},       {"LocalPositionY", ClipProperty::LocalPositionY},
    {"LocalPositionZ", ClipProperty::LocalPositionZ},       {"LocalScaleX", ClipProperty::LocalScaleX},
    {"LocalScaleY", ClipProperty::LocalScaleY},             {"LocalScaleZ", ClipProperty::LocalScaleZ},
    {"LocalRotationZ", ClipProperty::LocalRotationZ},       {"AnchoredPositionX", ClipProperty::AnchoredPositionX},
    {"AnchoredPositionY", ClipProperty::AnchoredPositionY}, {"SizeDeltaX", ClipProperty::SizeDeltaX},
    {"SizeDeltaY", ClipProperty::SizeDeltaY},               {"CanvasGroupAlpha", ClipProperty::CanvasGroupAlpha},
    {"GraphicAlpha", ClipProperty::GraphicAlpha},           {"GraphicColorR", ClipProperty::GraphicColorR},
    {"GraphicColorG", ClipProperty::GraphicColorG},         {"GraphicColorB", ClipProperty::GraphicColorB},
    {"ImageFillAmount", ClipProperty::ImageFillAmount},     {"Active", ClipProperty::Active},
};

// A condition object that gives no mode is read as If.
const std::pair<std::string_view, AnimatorConditionMode> kModes[] = {
    {"If", AnimatorConditionMode::If},          {"IfNot", AnimatorConditionMode::IfNot},
    {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
    {"Equals", AnimatorConditionMode::Equals},  {"NotEqual", AnimatorConditionMode::NotEqual},
};

// The value type and the table size are deduced from the table; what only words the error. An
// unlisted property "Alpha" gives: unknown clip property "Alpha".
template <class T, size_t N>
T Lookup(const std::pair<std::string_view, T> (&table)[N], const std::string& name, const char* what) {
  for (const auto& [key, value] : table) {
    if (key == name) return value;
  }
  throw AnimatorAssetError(std::string("unknown ") + what + " \"" + name + "\"");
}

// Turns "Base Layer" into "BaseLayer". The parameter is a copy, so the caller's name keeps its
// spaces.
std::string Identifier(std::string name) {
  name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
  return name;
}

// Keys are a flat list of numbers: three for a constant curve, four for the others, as time,
// value, time, value. For example, [0, 1, 0.5, 0] without a kind is a line from 1 at time 0 to 0
// at time 0.5. A list that is too short throws; extra numbers are ignored.
engine::scene::AnimationCurve ReadCurve(const json& curve) {
  const std::string kind = curve.value("curve", "linear");
  const auto& keys = curve.at("keys");
  if (kind == "constant") {
    return engine::scene::AnimationCurve::Constant(keys.at(0).get<float>(), keys.at(1).get<float>(),
                                                   keys.at(2).get<float>());
  }
  const float t0 = keys.at(0).get<float>(), v0 = keys.at(1).get<float>();
  const float t1 = keys.at(2).get<float>(), v1 = keys.at(3).get<float>();
  if (kind == "linear") return engine::scene::AnimationCurve::Linear(t0, v0, t1, v1);
  if (kind == "easeInOut") return engine::scene::AnimationCurve::EaseInOut(t0, v0, t1, v1);
  throw AnimatorAssetError("unknown curve \"" + kind + "\"");
}

std::shared_ptr<const engine::scene::AnimationClip> ReadClip(const json& clip, const std::string& stateName) {
  const float length = clip.at("length").get<float>();
  // Negating the comparison makes NaN fail too, which length < 0 would let through. Zero is
  // accepted.
  if (!(length >= 0)) throw AnimatorAssetError("state " + stateName + ": a clip's length cannot be negative");
  auto result = std::make_shared<engine::scene::AnimationClip>(clip.value("name", stateName), length);
  for (const auto& curve : clip.value("curves", json::array())) {
    result->AddCurve(curve.value("path", ""),
                     Lookup(kProperties, curve.at("property").get<std::string>(), "clip property"), ReadCurve(curve));
  }
  return result;
}

void ReadTransition(const json& source, AnimatorTransition& transition) {
  // Set only when the key is present, so that a transition without an exit time stays distinct
  // from one whose exit time is 0.
  if (source.contains("exitTime")) transition.ExitTime(source.at("exitTime").get<float>());
  transition.Duration(source.value("duration", 0.0f));
  if (!source.value("toSelf", true)) transition.NotToSelf();
  for (const auto& condition : source.value("when", json::array())) {
    // A plain string is short for a condition that gives only a parameter name. The object form
    // adds a mode and a threshold, such as parameter "Speed", mode "Greater", threshold 0.5.
    if (condition.is_string()) {
      transition.When(condition.get<std::string>());
    } else {
      transition.When(condition.at("parameter").get<std::string>(),
                      Lookup(kModes, condition.value("mode", "If"), "condition mode"), condition.value("threshold", 0.0f));
    }
  }
  // Checked last, because it depends on what the steps above stored in the transition.
  if (!transition.hasExitTime && transition.conditions.empty()) {
    throw AnimatorAssetError("a transition to " + transition.destination + " has neither exit time nor condition");
  }
}

// Each flag passes its current value as the fallback, so a missing key keeps the default set by
// the flags type.
GeneratedEventDispatcher::StateBehaviourFlags ReadFlags(const json& source) {
  GeneratedEventDispatcher::StateBehaviourFlags flags;
  flags.enter = source.value("enter", flags.enter);
  flags.update = source.value("update", flags.update);
  flags.exit = source.value("exit", flags.exit);
  flags.move = source.value("move", flags.move);
  flags.ik = source.value("ik", flags.ik);
  return flags;
}

// Only fills the controller in; the caller still has to finalize it. A throw partway discards
// everything built so far.
std::shared_ptr<AnimatorController> Build(const json& asset) {
  const std::string name = asset.at("name").get<std::string>();
  auto controller = std::make_shared<AnimatorController>(name);
  for (const auto& parameter : asset.value("parameters", json::array())) {
    const std::string parameterName = parameter.at("name").get<std::string>();
    // A parameter without a type is a trigger.
    const std::string type = parameter.value("type", "trigger");
    if (type == "trigger") {
      controller->AddTrigger(parameterName);
    } else if (type == "bool") {
      controller->AddBool(parameterName, parameter.value("default", false));
    } else if (type == "int") {
      controller->AddInt(parameterName, engine::io::ReadJsonIntegerMemberOr<int32_t>(parameter, "default", 0));
    } else if (type == "float") {
      controller->AddFloat(parameterName, parameter.value("default", 0.0f));
    } else {
      throw AnimatorAssetError("parameter " + parameterName + ": unknown type \"" + type + "\"");
    }
  }
  for (const auto& layerSource : asset.at("layers")) {
    auto& layer = controller->AddLayer(layerSource.at("name").get<std::string>());
    layer.defaultState = layerSource.value("default", "");
    layer.ikPass = layerSource.value("ikPass", false);
    // The form without spaces serves only the lookup of generated behaviours; the layer itself
    // keeps its name as written.
    const std::string layerId = Identifier(layer.name);
    for (const auto& stateSource : layerSource.at("states")) {
      // The state's length is separate from its clip's and defaults to 1 even when a clip is
      // given.
      auto& state = layer.AddState(stateSource.at("name").get<std::string>(), stateSource.value("length", 1.0f));
      if (!(state.length >= 0)) throw AnimatorAssetError("state " + state.name + ": the length cannot be negative");
      state.speed = stateSource.value("speed", 1.0f);
      state.loop = stateSource.value("loop", false);
      if (stateSource.contains("clip")) state.motion = ReadClip(stateSource.at("clip"), state.name);
      for (const auto& t : stateSource.value("transitions", json::array())) {
        // The target is passed by name and is not compared here with the layer's states.
        ReadTransition(t, state.AddTransition(t.at("to").get<std::string>()));
      }
      // Matched by controller name, layer identifier and state name. Without a match the state
      // gets no behaviour, and its behaviour object is not read at all.
      if (const auto* generated = GeneratedEventDispatcher::FindGeneratedStateBehaviour(name, layerId, state.name)) {
        const auto flags = ReadFlags(stateSource.value("behaviour", json::object()));
        auto make = generated->make;
        // Stores a factory, not an instance, so make runs on each call. Both captures are copies
        // because the locals end with this iteration.
        state.behaviours.push_back([make, flags] { return make(flags); });
      }
    }
    for (const auto& t : layerSource.value("anyState", json::array())) {
      ReadTransition(t, layer.AddAnyStateTransition(t.at("to").get<std::string>()));
    }
  }
  return controller;
}

}  // namespace

std::shared_ptr<const AnimatorController> ReadAnimatorController(const json& asset) {
  std::shared_ptr<AnimatorController> controller;
  try {
    controller = Build(asset);
    // Finalized inside the try so that its exceptions are converted as well.
    controller->Finalize();
  } catch (const AnimatorAssetError&) {
    // Passed on unchanged; the handler below would build a new error from the message alone.
    throw;
  } catch (const std::exception& error) {
    // JSON type and key errors, missing states.
    throw AnimatorAssetError(error.what());
  }
  return controller;
}

// Blocks until the asset has loaded. Every return path releases the handle exactly once.
Brovik::Common::Result<std::shared_ptr<const AnimatorController>, std::string> LoadAnimatorControllerNow(
    engine::io::IAssetLoader& loader, std::string_view key) {
  using Out = Brovik::Common::Result<std::shared_ptr<const AnimatorController>, std::string>;
  auto handle = loader.LoadAsync(key);
  handle->WaitForCompletion();
  if (!handle->Succeeded()) {
    // The message is taken before the handle is released, so the result does not depend on it.
    std::string error = handle->Error();
    handle->Release();
    return Out::Err(std::move(error));
  }
  try {
    // The JSON comes from the handle, so the controller must be complete before the release.
    auto controller = ReadAnimatorController(handle->Json());
    handle->Release();
    return Out::Ok(std::move(controller));
  } catch (const AnimatorAssetError& error) {
    // Catching this one type is enough for bad content, since the reader converts other standard
    // exceptions to it. The asset's key is added because the reader's messages do not contain it.
    handle->Release();
    return Out::Err("animator asset " + std::string(key) + ": " + error.what());
  }
}

std::shared_ptr<const AnimatorController> RequireAnimatorController(engine::io::IAssetLoader& loader,
                                                                   std::string_view key) {
  auto loaded = LoadAnimatorControllerNow(loader, key);
  std::shared_ptr<const AnimatorController> controller;
  // The error is read only after unwrapping has failed, when the result is known to hold one.
  if (!loaded.TryUnwrap(controller)) throw AnimatorAssetError(loaded.UnsafeGetErr());
  return controller;
}

}  // namespace Kiv::AnimatorTools
