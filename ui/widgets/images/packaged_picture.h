#pragma once
/// PackagedPicture: puts a packaged picture (a sprite document of the asset
/// manifest, by key) on an image of its own object. The image keeps the
/// colour it was built with until the sprite has loaded, so a scene without
/// the assets (tests, a damaged install) still shows a plain shape; then it
/// is drawn untinted (`tint`), or in the image's own colour (`keepColour`). A sprite someone else put on the image first
/// wins: the picture is only a default. On an object without an image it
/// only loads the sprite into the catalog, for a text that shows it inline
/// (<sprite name="key">).
///
/// | frame | what happens                                                      |
/// |-------|-------------------------------------------------------------------|
/// | build | AddComponent; key set; the container injects the asset loader     |
/// | N     | Start: the scene's sprite catalog loads the key (at once if known)|
/// | N+k   | loaded: the image shows the sprite in `tint`; a failed load logs  |
/// |       | one warning and leaves the image as it was                        |

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/di/inject.h"
#include "engine/io/assets.h"
#include "engine/scene/component.h"

namespace engine::scene {
class GameObject;
class Image;
class SceneBuilder;
class SpriteHandle;
}  // namespace engine::scene

namespace Misc {

class PackagedPicture : public engine::scene::Behaviour {
 public:
  // Optional: a scene built without packaged assets keeps its plain shapes.
  using Inject = engine::di::Deps<engine::di::Optional<engine::io::IAssetLoader>>;
  void Construct(std::shared_ptr<engine::io::IAssetLoader> loader);

  /// The manifest key of the sprite document ("icons/coins").
  std::string key;
  engine::core::Color tint{1, 1, 1, 1};
  /// White art whose colour its owner sets (a star lit or not): the image keeps its colour, `tint` unused.
  bool keepColour = false;

  /// Whether the picture is on the image.
  bool Shown() const { return shown_; }

  void Start() override;

 private:
  void Show(engine::scene::SpriteHandle& handle);

  std::shared_ptr<engine::io::IAssetLoader> loader_;
  std::shared_ptr<engine::scene::SpriteHandle> load_;
  bool shown_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

/// An icon at the left end of a labelled button: `icon` (the button's child)
/// goes `side` square a little in from the left edge, the child text `label`
/// is narrowed to the room right of it (its right edge kept), so the picture
/// and the words never overlap; the icon is drawn just after the label, under
/// anything laid over the button's face later.
void PlaceBeforeLabel(engine::scene::Image& icon, engine::scene::GameObject& button, std::string_view label, float side);
/// A new image "Icon" under `button` showing the packaged picture `key` (clear
/// until it loads, taking no touch), placed before the label as above.
engine::scene::Image& AddPictureBeforeLabel(engine::scene::SceneBuilder& b, engine::scene::GameObject& button,
                                            std::string key, float side, std::string_view label = "Label");

}  // namespace Misc
