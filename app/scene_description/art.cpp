/*
 * Puts packaged pictures on images in two ways. ShowPicture attaches a component that holds the
 * picture's key, and PictureAhead reads the sprite document at once and returns a catalog sprite.
 * AddPicture creates an image and then goes through ShowPicture.
 */
#include "app/scene_description/art.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/asset_loader.h"
#include "engine/io/data_paths.h"
#include "engine/io/json_parse.h"
#include "engine/scene/game_object.h"
#include "engine/scene/graphic.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/text.h"
#include "engine/scene/transform.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/sprite.h"
#include "shared/look/look.h"
#include "ui/widgets/images/packaged_picture.h"
#include "ui/widgets/images/panel_frames.h"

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

SpriteRef PictureAhead(SceneBuilder& b, std::string_view key) {
  SpriteCatalog& catalog = b.GetScene().Manager().Sprites();
  // An entry without a texture is only a declaration, such as the one made at the end of this
  // function, so it does not count as known and the next call tries the read again.
  if (SpriteRef known = catalog.Find(key); known && !known->texture.empty()) return known;
  // The document is small: read now, so the sprite is whole before anything draws it (a sprite filled in
  // later would not redraw an image that already shows it).
  auto assets = engine::io::AssetLoader::FromManifestFiles(engine::io::PackagedAssetManifests(), b.GetScene().Manager().Loop());
  if (assets) {
    auto handle = assets.Value()->LoadAsync(key);
    // Blocks the caller until the load has ended, whether it succeeded or not.
    handle->WaitForCompletion();
    if (handle->Succeeded()) {
      SpriteRef read;
      const nlohmann::json document = engine::io::ParseJsonOrDiscarded(handle->Text());
      if (catalog.AddFromDocument(key, document, &read) && read) return read;
    }
  }
  engine::core::Log::Warning("The picture \"" + std::string(key) + "\" is not packaged: a plain shape shows instead",
                             "SceneDescription");
  // Reached when the manifests, the load or the document failed. The sprite has a key but no
  // texture, so the caller still gets an entry from the catalog.
  Sprite declared;
  declared.key = std::string(key);
  return catalog.Define(std::move(declared));
}

void FramePanels(SceneBuilder& b, GameObject& root) { Misc::FramePanels(b, root, Look::Palette::kPanel, kCardFrameSprite); }

void PreloadInlinePictures(SceneBuilder& b) {
  GameObject& root = b.Object("InlinePictures");
  // Each picture gets an object with no image, just the component that holds its key. Another
  // inline picture has to be added to this list.
  for (const std::string_view key : {kOptionsInlineSprite}) {
    b.Object(std::string(key), &root).AddComponent<Misc::PackagedPicture>().key = std::string(key);
  }
}

void ShowPicture(Image& image, std::string_view key) {
  auto* picture = image.GetGameObject().GetComponent<Misc::PackagedPicture>();
  // An existing component is reused, so a second call replaces the key and does not add a second
  // component.
  if (!picture) picture = &image.GetGameObject().AddComponent<Misc::PackagedPicture>();
  picture->key = std::string(key);
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription::Art
