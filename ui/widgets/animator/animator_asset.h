#pragma once
/// Animator controllers as packaged assets: a JSON document per controller,
/// found by its manifest key, built into the engine's AnimatorController with
/// the generated state behaviour of each state attached.
///
///   {"name": "ShowHide",
///    "parameters": [{"name": "Show", "type": "trigger"}, ...],
///    "layers": [{"name": "Base Layer", "default": "HiddenStart",
///      "states": [{"name": "Show", "clip": {"length": 0.25, "curves": [
///                    {"path": "", "property": "CanvasGroupAlpha", "curve": "easeInOut", "keys": [0, 0, 0.25, 1]}]},
///                  "transitions": [{"to": "Shown", "exitTime": 1}],
///                  "behaviour": {"enter": true, "exit": true}}, ...],
///      "anyState": [{"to": "Show", "when": ["Show"], "toSelf": false}]}]}
///
/// A state without a clip has a "length" in seconds. The layer's name as an
/// identifier (spaces removed: "Base Layer" → "BaseLayer") and the state's
/// name select the generated behaviour; "behaviour" overrides its callback
/// switches. Conditions are trigger or bool names (If), or objects
/// {"parameter", "mode": "If|IfNot|Greater|Less|Equals|NotEqual", "threshold"}.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/animator.h"
#include "foundations/result/result.h"

namespace engine::io {
class IAssetLoader;
}

namespace Kiv::AnimatorTools {

/// An animator asset that does not describe a valid controller.
class AnimatorAssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Manifest keys of the interface's controller assets.
inline constexpr std::string_view ShowHideAsset = "Animators/ShowHide";
inline constexpr std::string_view ButtonFeedbackAsset = "Animators/ButtonFeedback";
inline constexpr std::string_view TwoStatesButtonFeedbackAsset = "Animators/TwoStatesButtonFeedback";
inline constexpr std::string_view CommonButtonAsset = "Animators/CommonButton";

/// Builds and checks the controller (every transition's state exists).
/// Throws AnimatorAssetError naming the fault.
std::shared_ptr<const engine::scene::AnimatorController> ReadAnimatorController(const nlohmann::json& asset);

/// Loads the asset of `key` at once (blocking on its read) and builds it; the
/// loaded data is released either way. The error names the key.
Brovik::Common::Result<std::shared_ptr<const engine::scene::AnimatorController>, std::string> LoadAnimatorControllerNow(
    engine::io::IAssetLoader& loader, std::string_view key);

/// The same for a start-up that cannot go on without the asset: throws
/// AnimatorAssetError whose text names the key and the reason.
std::shared_ptr<const engine::scene::AnimatorController> RequireAnimatorController(engine::io::IAssetLoader& loader,
                                                                                  std::string_view key);

}  // namespace Kiv::AnimatorTools
