#include "app/scene_description/art.h"

#include "engine/scene/graphic.h"
#include "ui/widgets/images/packaged_picture.h"

namespace Lettora::Scripts::Runtime::SceneDescription::Art {

using namespace engine::scene;

Image& AddPicture(SceneBuilder& b, GameObject& parent, std::string name, const UiRect& rect, std::string_view key,
                  engine::core::Color fallback) {
  Image& image = b.AddImage(parent, std::move(name), rect, {}, fallback);
  image.SetRaycastTarget(false);
  image.SetPreserveAspect(true);
  ShowPicture(image, key);
  return image;
}

void PreloadInlinePictures(SceneBuilder& b) {
  GameObject& root = b.Object("InlinePictures");
  for (const std::string_view key : {kOptionsInlineSprite}) {
    b.Object(std::string(key), &root).AddComponent<Misc::PackagedPicture>().key = std::string(key);
  }
}

void ShowPicture(Image& image, std::string_view key) {
  auto* picture = image.GetGameObject().GetComponent<Misc::PackagedPicture>();
  if (!picture) picture = &image.GetGameObject().AddComponent<Misc::PackagedPicture>();
  picture->key = std::string(key);
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription::Art
