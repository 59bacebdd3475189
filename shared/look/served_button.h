#pragma once
/// A plain engine button served under its id as an IButton: the menus' buttons
/// until the feedback buttons' vibrations are bound in the main scene.

#include <string>

#include "engine/scene/scene_builder.h"
#include "engine/scene/selectable.h"
#include "ui/widgets/buttons/button_wrapper.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

class ServedButton final : public Common::Component::Runtime::ButtonWrapper {
 public:
  using Interfaces = engine::di::Interfaces<Common::Component::Runtime::IButton>;
};

/// Adds one under `parent`, bound under `id` when the id is not empty.
inline ServedButton& AddServedButton(engine::scene::SceneBuilder& b, engine::scene::GameObject& parent,
                                     const std::string& name, const std::string& id, engine::scene::Vector2 position,
                                     engine::scene::Vector2 size = {240, 240}) {
  engine::scene::Button& button = b.AddButton(parent, name, engine::scene::UiRect::At(position, size));
  auto& served = button.GetGameObject().AddComponent<ServedButton>();
  served.Button = &button;
  if (!id.empty()) b.Bind(id, served);
  return served;
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
